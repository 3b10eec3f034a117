/*
 * Gathers what every Firebird connection shares: the password, the attachment options built from
 * it, keys of the VRAX.INI configuration file, and the loading of the client library. A load
 * failure becomes a null result.
 */
#include "foundation/ParametrosConexao.h"

#include "foundation/Configuracao.h"
#include "platform/fb/Client.h"
#include "platform/fb/Error.h"
#include "platform/ini/IniFile.h"

namespace foundation {

namespace {

const QString kArquivoIni = QStringLiteral("VRAX.INI");

} // namespace

QString SenhaBanco()
{
    const QString doAmbiente = LeVariavelAmbiente(QStringLiteral("RURAD_HOST_PASSWORD"));
    // An empty environment variable counts as unset, so the build's setting is used.
    return doAmbiente.isEmpty() ? QStringLiteral(RURAD_HOST_PASSWORD) : doAmbiente;
}

fb::AttachmentOptions ParametrosComuns(const QString &database)
{
    fb::AttachmentOptions o;
    o.location = database;
    o.user = QStringLiteral("MLBFVVD1");
    o.password = SenhaBanco();
    o.dialect = 3;
    return o;
}

QString LeConfiguracao(const QString &chave)
{
    // The file is opened on every call, so an edit to it counts without a restart. Its folder
    // comes from DiretorioIni.
    const ini::IniFile ini(DiretorioIni(kArquivoIni) + kArquivoIni);
    return ini.readString(QStringLiteral("VRAX"), chave);
}

QString LeDLL(const QString &padrao)
{
    const QString dll = LeConfiguracao(QStringLiteral("DLL"));
    return dll.isEmpty() ? padrao : dll;
}

std::shared_ptr<fb::Client> CarregaBiblioteca(const QString &dll, QString *motivo)
{
    try {
        return fb::Client::load(dll);
    } catch (const fb::Error &e) {
        if (motivo)
            *motivo = e.text();
        return nullptr;
    }
}

} // namespace foundation
