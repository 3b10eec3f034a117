#pragma once

// What every connection of this program to the host system's Firebird
// databases has in common: the host's database user and its fixed password,
// and the Firebird client library that the configuration names.

#include "platform/fb/Attachment.h"

#include <QString>

#include <memory>

namespace fb { class Client; }

namespace foundation {

// The host database user's fixed password: the build's setting, unless the
// environment variable RURAD_HOST_PASSWORD gives another. The embedded
// engine (a database given as a plain path) does not ask for it.
QString SenhaBanco();

// The attachment options of every connection: the host's user, its password,
// SQL dialect 3, at the given database location.
fb::AttachmentOptions ParametrosComuns(const QString &database);

// A key of section [VRAX] of the configuration file, read anew; empty when
// the file or the key is missing.
QString LeConfiguracao(const QString &chave);

// The client library the configuration names in DLL; the reader's own default
// when the key is missing or empty (each reader has its own).
QString LeDLL(const QString &padrao);

// The client library, loaded (once per process); null when it can't be
// loaded, and then `motivo` (when given) gets the loader's reason.
std::shared_ptr<fb::Client> CarregaBiblioteca(const QString &dll, QString *motivo = nullptr);

} // namespace foundation
