#include "foundation/Configuracao.h"

#include "foundation/FuncoesTce.h"
#include "platform/Folders.h"
#include "platform/UserError.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <memory>

namespace foundation {

namespace {

const QString kArquivoIni = QStringLiteral("VRAX.INI");
const QString kSecao = QStringLiteral("VRAX");

QString g_pastaPrograma;   // empty: the folder of the running program

QString ComSeparador(const QString &texto, QChar separador)
{
    return texto.endsWith(separador) ? texto : texto + separador;
}

// A folder of this workstation: the configuration may have been written with
// Windows separators, which name no folder here.
QString Local(QString caminho)
{
    return caminho.replace(u'\\', u'/');
}

bool ExisteArquivo(const QString &caminho)
{
    return QFileInfo(ini::resolveFileName(caminho)).isFile();
}

// ---------------------------------------------------------------- reading the file

// The configuration as last read from one path. Every call of RetornaCaminho
// needs it, and parsing it each time is what slowed the windows that ask for a
// table's folder; it is read again when its size or modification time is not
// what it was. A file modified less than kRecente before it was read is read
// at every call until it is older: a second change within the same tick of
// the file system's clock would keep both its size and its time.
struct IniLido {
    bool existe = false;
    qint64 tamanho = 0;
    QDateTime modificado;
    QDateTime lido;
    std::shared_ptr<const ini::IniFile> ini;
};

constexpr qint64 kRecente = 2000;   // ms; coarser than any file system's clock

std::shared_ptr<const ini::IniFile> LeIni(const QString &caminho)
{
    static QMutex trava;
    static QHash<QString, IniLido> lidos;
    const QFileInfo info(ini::resolveFileName(caminho));
    const bool existe = info.isFile();
    const qint64 tamanho = existe ? info.size() : 0;
    const QDateTime modificado = existe ? info.lastModified().toUTC() : QDateTime();

    const QMutexLocker travado(&trava);
    IniLido &lido = lidos[caminho];
    const bool igual = lido.ini && lido.existe == existe && lido.tamanho == tamanho
                       && lido.modificado == modificado
                       && (!existe || modificado.msecsTo(lido.lido) >= kRecente);
    if (igual)
        return lido.ini;
    lido = IniLido{existe, tamanho, modificado, QDateTime::currentDateTimeUtc(),
                   std::make_shared<const ini::IniFile>(caminho)};
    return lido.ini;
}

// ---------------------------------------------------------------- DiretorioIni

// The user's own folder for the configuration; empty when %APPDATA% is not set
// (as on most Linux desktops), which leaves the program folder in use.
QString PastaDoUsuario()
{
    const QString appData = LeVariavelAmbiente(QStringLiteral("APPDATA"));
    if (TrimControl(appData).isEmpty())
        return QString();
    return platform::withTrailingSlash(appData) + QStringLiteral("Dornveld/VRAX_8/");
}

// Whether every user works on a private copy of the file: decided always by
// the copy in the program folder.
bool ModoPorUsuario()
{
    const auto ini = LeIni(PastaPrograma() + kArquivoIni);
    return TrimControl(ini->readString(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")))
        == QLatin1String("S");
}

// Makes the user's copy the first time only: later changes to the program
// folder's file never overwrite what the user has there. Whether the user's
// copy is there afterwards: when the folder cannot be made or the copy fails
// (Qt's copy leaves no part of a file behind), the program folder's file is
// the one read. That is no failure to tell: the resolver runs while windows
// paint, and the shared file holds the same settings.
bool CopiaParaUsuario(const QString &pastaUsuario, const QString &nomeArquivo)
{
    if (ExisteArquivo(pastaUsuario + nomeArquivo))
        return true;
    return platform::makeFolder(pastaUsuario)
           && QFile::copy(ini::resolveFileName(PastaPrograma() + nomeArquivo), pastaUsuario + nomeArquivo);
}

// ---------------------------------------------------------------- RetornaCaminho

struct ChavesVrax {
    QString ano;
    QString servidor;
    QString servidorKelmor;
    QString soServidor;
    QString caminhoBaseDados;
    QString diretorioServidor;
    QString caminhoBaseDadosKelmor;
    QString diretorioServidorKelmor;
};

ChavesVrax LeChaves()
{
    const auto ini = LeIni(DiretorioIni(kArquivoIni) + kArquivoIni);
    const auto le = [&ini](const char *chave, const QString &padrao = QString()) {
        return ini->readString(kSecao, QLatin1String(chave), padrao);
    };
    return ChavesVrax{le("Ano"), le("Servidor"), le("ServidorKELMOR"), le("SO_Servidor", QStringLiteral("WINDOWS")),
                      le("Caminho_Base_Dados"), le("Diretorio_Servidor"), le("Caminho_Base_Dados_KELMOR"),
                      le("Diretorio_Servidor_KELMOR")};
}

// The folder where the host system is installed: the path up to its first
// "VRAX_8" (in any case); the whole path when it has none. For the server the
// name is written in capitals, as the host system's programs write it; a
// folder of this workstation keeps the letters as configured, since here the
// case of a folder name matters.
QString CortaVrax8(const QString &caminho, bool emMaiusculas)
{
    const QString nome = QStringLiteral("VRAX_8");
    const qsizetype inicio = caminho.indexOf(nome, 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return caminho;
    return caminho.left(inicio) + (emMaiusculas ? nome : caminho.mid(inicio, nome.size()));
}

bool ModoServidor(const ChavesVrax &c)
{
    return !c.servidor.isEmpty();
}

QChar SeparadorServidor(const ChavesVrax &c)
{
    return c.soServidor == QLatin1String("LINUX") ? u'/' : u'\\';
}

// The folder under which the auxiliary-tables folder lies, as this
// workstation reaches it.
QString RaizKelmorLocal(const ChavesVrax &c)
{
    if (!ModoServidor(c))
        return Local(CortaVrax8(c.caminhoBaseDados, false));
    const QString rede = TrimControl(c.diretorioServidorKelmor).isEmpty() ? c.diretorioServidor
                                                                          : c.diretorioServidorKelmor;
    return Local(CortaVrax8(rede, false));
}

// "server:folder" of the auxiliary-tables databases, as the server sees it.
QString KelmorNoServidor(const ChavesVrax &c)
{
    const QString servidor = c.servidorKelmor.isEmpty() ? c.servidor : c.servidorKelmor;
    const QString pasta = c.caminhoBaseDadosKelmor.isEmpty() ? CortaVrax8(c.caminhoBaseDados, true)
                                                             : c.caminhoBaseDadosKelmor;
    const QChar separador = SeparadorServidor(c);
    return servidor + u':' + ComSeparador(pasta, separador) + QStringLiteral("KELMOR") + separador;
}

QString Resolve(const QString &codigo, const ChavesVrax &c)
{
    const bool servidor = ModoServidor(c);
    const QString pastaAno = QStringLiteral("ARQ") + c.ano;
    const QString anoLocal = Local((servidor ? c.diretorioServidor : c.caminhoBaseDados) + pastaAno + u'/');
    const QString kelmorLocal = platform::withTrailingSlash(RaizKelmorLocal(c)) + QStringLiteral("KELMOR/");
    if (codigo == QLatin1String("D"))
        return anoLocal;
    if (codigo == QLatin1String("B"))
        return servidor ? c.servidor + u':' + c.caminhoBaseDados + pastaAno + SeparadorServidor(c) : anoLocal;
    if (codigo == QLatin1String("TD"))
        return kelmorLocal;
    if (codigo == QLatin1String("TB"))
        return servidor ? KelmorNoServidor(c) : kelmorLocal;
    return QString();
}

} // namespace

void GaranteDiretorio(const QString &pasta)
{
    if (platform::makeFolder(pasta))
        return;
    throw platform::UserError(QStringLiteral("Não é possível criar o diretório: ") + pasta);
}

QString PastaPrograma()
{
    return platform::withTrailingSlash(g_pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : g_pastaPrograma);
}

void DefinePastaPrograma(const QString &pasta)
{
    g_pastaPrograma = pasta;
}

QString LeVariavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString DiretorioIni(const QString &nomeArquivo)
{
    const QString usuario = PastaDoUsuario();
    if (usuario.isEmpty() || !ModoPorUsuario())
        return PastaPrograma();
    return CopiaParaUsuario(usuario, nomeArquivo) ? usuario : PastaPrograma();
}

QString RetornaCaminho(const QString &codigo)
{
    const ChavesVrax chaves = LeChaves();
    const QString codigoMaiusculo = codigo.toUpper();
    const QString caminho = Resolve(codigoMaiusculo, chaves);
    // A share may still lack the folder; a local installation is left as it is.
    if (codigoMaiusculo == QLatin1String("TD") && ModoServidor(chaves))
        GaranteDiretorio(caminho);
    return caminho;
}

} // namespace foundation
