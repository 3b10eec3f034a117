#pragma once

// Where the host system's data lives. The module keeps no record of its own:
// it reads the host's configuration file "VRAX.INI" (section [VRAX]) and
// derives every data folder and database location from it at every call, so
// a change to the file applies at once (the file is parsed again only when
// its size or modification time changed).
//
// Folders of this workstation end with "/" and never hold a "\"; locations
// that the database server reads ("B" and "TB" with a server) keep the
// server's own separator, "/" for a Linux server and "\" otherwise.
// A configuration file that exists but cannot be read raises ini::Error.

#include <QString>

namespace foundation {

// The folder of the running program, ending with "/". Tests put another one
// in its place with DefinePastaPrograma; an empty text goes back to the real one.
QString PastaPrograma();
void DefinePastaPrograma(const QString &pasta);

// The value of the environment variable; empty when it is unset or empty.
QString LeVariavelAmbiente(const QString &nome);

// The folder (ending with "/") that holds the configuration file to read:
// the program folder, or, when [VRAX] TERMINAL_SERVICES is "S", the user's
// private copy under %APPDATA%, made from the program folder's file the first
// time and never refreshed. Any failure to make that copy falls back to the
// program folder. Callers append the file name themselves.
QString DiretorioIni(const QString &nomeArquivo);

// The location of a code ("D", "B", "TD", "TB", in any case), ending with its
// separator so that callers append a bare file name; empty for another code.
//   D  the year's data folder, as this workstation reaches it
//   B  the folder of the year's database, "server:path" with a server
//   TD the auxiliary-tables folder, as this workstation reaches it; with a
//      server it is created when missing (GaranteDiretorio; when that fails,
//      platform::UserError naming the folder)
//   TB the folder of the auxiliary-tables databases, "server:path" with a server
QString RetornaCaminho(const QString &codigo);

// Creates the folder with every missing folder above it, unless it exists.
// Throws platform::UserError "Não é possível criar o diretório: " followed by
// the folder when the system refuses (a file in the way, no permission).
void GaranteDiretorio(const QString &pasta);

} // namespace foundation
