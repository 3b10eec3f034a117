#include "sagres/LogErros.h"

#include "sagres/DiscoSaida.h"
#include "sagres/LoteArquivos.h"

#include "foundation/Configuracao.h"
#include "platform/Folders.h"
#include "platform/data/DataPacket.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace sagres {

const QString LogErros::kNomeArquivo = QStringLiteral("LOG_ERROS.XML");

namespace {

constexpr int kLarguraTipo = 60;
constexpr int kLarguraId = 60;
constexpr int kLarguraErro = 256;
constexpr int kLarguraCorrigir = 250;

QString PastaDoPrograma(const PastasLog &p) { return p.programa.isEmpty() ? foundation::PastaPrograma() : p.programa; }
// The working folder of the moment: a dialog may have changed it since the start.
QString PastaTrabalho(const PastasLog &p)
{
    return p.trabalho.isEmpty() ? platform::withTrailingSlash(QDir::currentPath()) : p.trabalho;
}
QString PastaReserva(const PastasLog &p)
{
    if (!p.reserva.isEmpty())
        return p.reserva;
    return platform::withTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

// Cut to the field's width; control characters other than tab and line
// breaks become blanks, since the XML file of the log cannot hold them.
QString Armazenavel(const QString &texto, int largura = -1)
{
    QString r = largura >= 0 ? texto.left(largura) : texto;
    for (QChar &c : r) {
        if (c.unicode() < 32 && c != u'\t' && c != u'\r' && c != u'\n')
            c = u' ';
    }
    return r;
}

void Define(data::DataSet &ds)
{
    ds.setFieldDefs({
        data::FieldDef::integer(QStringLiteral("SEQ")),
        data::FieldDef::fixedText(QStringLiteral("STATUS"), 1).withLabel(QStringLiteral("...")),
        data::FieldDef::fixedText(QStringLiteral("TIPO"), kLarguraTipo),
        data::FieldDef::fixedText(QStringLiteral("ID"), kLarguraId).withLabel(QStringLiteral("CHAVE")),
        data::FieldDef::fixedText(QStringLiteral("ERRO"), kLarguraErro),
        data::FieldDef(QStringLiteral("SOLUCAO"), data::FieldType::Memo),
        data::FieldDef::text(QStringLiteral("CORRIGIR"), kLarguraCorrigir)
            .asCalculated().withLabel(QString::fromUtf8("SOLUÇÃO")),
    });
}

bool MesmaPasta(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() ? ca == QFileInfo(b).canonicalFilePath() : QDir::cleanPath(a) == QDir::cleanPath(b);
}

std::pair<QString, QString> Chave(const QString &tipo, const QString &id)
{
    return {tipo.left(kLarguraTipo).toCaseFolded(), id.left(kLarguraId).toCaseFolded()};
}

} // namespace

QString ArquivoConfiguracaoSagres()
{
    return foundation::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("RAVORUZORU.INI");
}

int PercentualPainelErros(const QString &arquivoIni)
{
    const ini::IniFile ini(arquivoIni);
    // The share the user left when the window last closed with the pane open.
    bool ok = false;
    const int guardado = ini.readString(QStringLiteral("RURAD_2014"), QStringLiteral("PNLERRO")).toInt(&ok);
    if (ok && guardado > 0 && guardado < 100)
        return guardado;
    const QString valor = ini.readString(QStringLiteral("RURAD"), QStringLiteral("PNLERRO"));
    if (valor.isEmpty() || valor == QLatin1String("99"))
        return 70;
    const int percentual = valor.toInt(&ok);
    return ok ? percentual : 70;
}

LogErros::LogErros(PastasLog pastas) : m_pastas(std::move(pastas))
{
    m_cds.setCalcFieldsHandler([](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("CORRIGIR"))
            .setValue(ds.fieldByName(QStringLiteral("SOLUCAO")).asString().left(kLarguraCorrigir));
    });
    m_cds.setAfterInsertHandler([this](data::DataSet &) { abrePainel(); });
}

LogErros::~LogErros()
{
    try {
        fecha();
    } catch (...) {
        // Nothing can be told to the user while the window goes away; the run
        // has already told of a log it could not save.
    }
}

void LogErros::definePainel(PainelErros painel, std::function<QString()> arquivoIni)
{
    m_painel = std::move(painel);
    m_arquivoIni = std::move(arquivoIni);
}

void LogErros::define()
{
    Define(m_cds);
}

// The log emptied for a new run.
void LogErros::esvazia()
{
    if (m_cds.active())
        m_cds.close();
    define();
    m_cds.createDataSet();
    m_chaves.clear();
    m_comErro = false;
    m_painelAberto = false;
}

void LogErros::recria()
{
    // The rows of the last run that ended go where its files are, before
    // anything of this run is kept.
    grava();
    esvazia();
    if (m_painel)
        m_painel(100);
}

void LogErros::preparaGravacao(LoteArquivos &lote)
{
    m_pendente = true;
    const QString programa = PastaDoPrograma(m_pastas);
    const QString trabalho = PastaTrabalho(m_pastas);
    if (!MesmaPasta(programa, trabalho)) {
        data::DataSet vazio;
        Define(vazio);
        vazio.createDataSet();
        try {
            lote.inclui(salvaTemporario(programa, vazio));
        } catch (const data::Error &) {
            // The empty log holds nothing to lose; the rows below are the log.
        }
    }
    // After the empty log: where both go to the reserve folder, the rows are
    // what stays there.
    const QString linhas = salvaTemporario(trabalho, m_cds);
    lote.inclui(linhas);
    m_ultimoArquivo = linhas;
    m_pendente = false;
}

void LogErros::grava()
{
    if (!m_cds.active() || !m_pendente)
        return;
    LoteArquivos lote;
    preparaGravacao(lote);
    const std::vector<FalhaSubstituicao> falhas = lote.substitui();
    if (!falhas.empty()) {
        m_pendente = true;
        throw data::Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                              .arg(falhas.front().arquivo, falhas.front().motivo));
    }
}

void LogErros::limpaSobras() const
{
    LoteArquivos::LimpaSobras({PastaDoPrograma(m_pastas) + kNomeArquivo, PastaTrabalho(m_pastas) + kNomeArquivo,
                               PastaReserva(m_pastas) + kNomeArquivo});
}

void LogErros::fecha()
{
    if (!m_cds.active())
        return;
    grava();
    m_cds.close();
}

namespace {

// The packet saved under the temporary name of `arquivo`; a failure names
// the file as the user knows it.
void SalvaComoTemporario(data::DataSet &conteudo, const QString &arquivo)
{
    const QString temporario = LoteArquivos::Temporario(arquivo);
    try {
        data::savePacket(conteudo, temporario);
    } catch (const data::Error &e) {
        throw data::Error(QString(e.text()).replace(temporario, arquivo));
    }
}

} // namespace

QString LogErros::salvaTemporario(const QString &pasta, data::DataSet &conteudo)
{
    try {
        SalvaComoTemporario(conteudo, pasta + kNomeArquivo);
        return pasta + kNomeArquivo;
    } catch (const data::Error &) {
        const QString reserva = PastaReserva(m_pastas);
        if (reserva == pasta || !platform::makeFolder(reserva))
            throw;
        SalvaComoTemporario(conteudo, reserva + kNomeArquivo);
        return reserva + kNomeArquivo;
    }
}

// Only the first entry of a run opens the pane: a size the user chooses while
// the run goes on stays.
void LogErros::abrePainel()
{
    if (!m_painel || m_painelAberto)
        return;
    m_painelAberto = true;
    int percentual = 70;
    try {
        percentual = PercentualPainelErros(m_arquivoIni());
    } catch (const ini::Error &) {
        // An unreadable settings file leaves the pane at its usual size.
    }
    m_painel(percentual);
}

void LogErros::ESCREVE_ERRO(int SEQ, const QString &TIPO, const QString &ID, const QString &Erro,
                            const QString &Solucao)
{
    m_comErro = true;
    const auto chave = Chave(TIPO, ID);
    if (m_chaves.contains(chave))
        return;
    if (!m_cds.append())
        throw data::Error(QStringLiteral("O log de erros não aceitou a entrada \"%1\".").arg(Erro));
    m_cds.fieldByName(QStringLiteral("SEQ")).setValue(SEQ);
    m_cds.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("E"));
    m_cds.fieldByName(QStringLiteral("TIPO")).setValue(Armazenavel(TIPO, kLarguraTipo));
    m_cds.fieldByName(QStringLiteral("ID")).setValue(Armazenavel(ID, kLarguraId));
    m_cds.fieldByName(QStringLiteral("ERRO")).setValue(Armazenavel(Erro, kLarguraErro));
    m_cds.fieldByName(QStringLiteral("SOLUCAO")).setValue(Armazenavel(Solucao));
    m_cds.post();
    m_chaves.insert(chave);
}

} // namespace sagres
