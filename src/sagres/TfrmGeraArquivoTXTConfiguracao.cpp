/*
 * Keeps the export window's settings in an INI file and the error grid's column layout in a file
 * beside the program. The choices and the text editor are string keys of the [PCEPB] section, and
 * the error pane's share is an integer key of its own section. Each function opens its own
 * ini::IniFile on the path it is given, so no state is kept between calls. The column layout is
 * the header's saved state, written through QSaveFile.
 */
#include "sagres/TfrmGeraArquivoTXTConfiguracao.h"

#include "foundation/Configuracao.h"
#include "platform/UserError.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>

namespace sagres {

namespace {

// The section shared by the choices and the editor key.
const QString kSecao = QStringLiteral("PCEPB");

} // namespace

EscolhasSalvas LeEscolhas(const QString &arquivoIni)
{
    const ini::IniFile ini(arquivoIni);
    auto le = [&](const char *chave) { return ini.readString(kSecao, QLatin1String(chave)); };
    // Positional aggregate initialisation: the keys must stay in the order of the fields of
    // EscolhasSalvas.
    return {le("NOME"), le("CPF"), le("TIPO"), le("CAMINHO"), le("UNIDADE")};
}

void GravaEscolhas(const QString &arquivoIni, const EscolhasSalvas &e)
{
    ini::IniFile ini(arquivoIni);
    ini.writeString(kSecao, QStringLiteral("NOME"), e.NOME);
    ini.writeString(kSecao, QStringLiteral("CPF"), e.CPF);
    ini.writeString(kSecao, QStringLiteral("TIPO"), e.TIPO);
    ini.writeString(kSecao, QStringLiteral("CAMINHO"), e.CAMINHO);
    ini.writeString(kSecao, QStringLiteral("UNIDADE"), e.UNIDADE);
}

QString LeEditorTexto(const QString &arquivoIni)
{
    return ini::IniFile(arquivoIni).readString(kSecao, QStringLiteral("BLOCO_NOTAS"));
}

void GravaEditorTexto(const QString &arquivoIni, const QString &editor)
{
    ini::IniFile(arquivoIni).writeString(kSecao, QStringLiteral("BLOCO_NOTAS"), editor);
}

void GravaPercentualPainel(const QString &arquivoIni, int percentual)
{
    // Written under a different section from the keys of [PCEPB].
    ini::IniFile(arquivoIni).writeInteger(QStringLiteral("RURAD_2014"), QStringLiteral("PNLERRO"), percentual);
}

QString NomeExecutavel()
{
    // Upper-casing comes first, so ".exe" in any case is caught; for example "rurad.exe" becomes
    // "RURAD". A name without that ending is kept whole.
    QString nome = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
    if (nome.endsWith(QLatin1String(".EXE")))
        nome.chop(4);
    return nome;
}

QString ArquivoLayoutGrade(const QString &nomeGrade)
{
    return foundation::PastaPrograma() + NomeExecutavel() + u'_' + nomeGrade + QStringLiteral(".GRD");
}

bool CarregaLayoutGrade(QHeaderView &cabecalho, const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Gives false when the file's bytes are not a header state the view accepts.
    return cabecalho.restoreState(f.readAll());
}

void SalvaLayoutGrade(const QHeaderView &cabecalho, const QString &arquivo)
{
    // The layout before is kept whole unless the new one was written whole.
    QSaveFile f(arquivo);
    const QByteArray estado = cabecalho.saveState();
    // The write count is checked as well, since write may store fewer bytes than asked. Only
    // commit replaces the target; when any step fails, the temporary file is dropped.
    if (f.open(QIODevice::WriteOnly) && f.write(estado) == estado.size() && f.commit())
        return;
    throw platform::UserError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.\rA largura e a ordem "
                                             "das colunas da grade não foram guardadas.")
                                  .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
}

} // namespace sagres
