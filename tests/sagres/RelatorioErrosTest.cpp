/*
 * Tests the error report built from a run's error log. LogDeTeste writes entries through LogErros
 * into a temporary folder. RelatorioErros turns its dataset and a header into a report::Document
 * whose pages hold text, rectangle and line items, and the helpers search the text items by label
 * in page order. The tests cover paging with the header on each page, one group per type and ID, a
 * long solution, an empty log, and VisualizaErros reading CADCLI and opening a preview.
 */
#include "sagres/LogErros.h"
#include "sagres/RelatorioErros.h"

#include "TestDatabase.h"

#include "foundation/ClientDataSet.h"
#include "foundation/SQLConnection.h"
#include "platform/report/Export.h"
#include "platform/report/RecordingOutput.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>


using namespace sagres;

namespace {

const CabecalhoErros kCabecalho{QString::fromUtf8("Exercício: 2014"), QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOÃO"),
                                QStringLiteral("RUA DA MATRIZ, 10"), QStringLiteral("08.888.888/0001-01")};

// A log of a run, written the way the writers write it.
class LogDeTeste
{
public:
    // All three log folders point at the same temporary folder, and recria starts the log empty.
    LogDeTeste() : m_log(PastasLog{pasta(), pasta(), pasta()}) { m_log.recria(); }

    // Returns itself so that entries can be chained; each one is written with level 1.
    LogDeTeste &erro(const QString &tipo, const QString &id, const QString &erro = QStringLiteral("Campo inválido."),
                     const QString &solucao = QStringLiteral("Corrija o cadastro."))
    {
        m_log.ESCREVE_ERRO(1, tipo, id, erro, solucao);
        return *this;
    }
    const data::DataSet &cds() { return m_log.cdsXML_Erros(); }

private:
    QString pasta() const { return m_dir.path() + QLatin1Char('/'); }
    // Declared before m_log, so the folder exists when m_log is built from pasta(); members are
    // built in declaration order.
    QTemporaryDir m_dir;
    LogErros m_log;
};

std::vector<const report::TextItem *> textos(const report::Page &page)
{
    // Keeps only the text items, in the page's item order.
    std::vector<const report::TextItem *> all;
    for (const report::Item &item : page.items)
        if (const auto *t = std::get_if<report::TextItem>(&item))
            all.push_back(t);
    return all;
}

// What follows each label, page by page in print order: the label's own text
// comes next in every band of the report.
QStringList depoisDe(const report::Document &doc, const QString &rotulo)
{
    // Collects the text right after each occurrence of the label. A label that is the last text of
    // its page adds nothing.
    QStringList valores;
    for (const report::Page &page : doc.pages) {
        const auto t = textos(page);
        for (size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i]->text == rotulo)
                valores << t[i + 1]->text;
    }
    return valores;
}

// The lines of the memo after a label, up to the next label of the report.
QString memoDepoisDe(const report::Page &page, const QString &rotulo, int ocorrencia = 0)
{
    const QStringList rotulos{"Erro:", QString::fromUtf8("Solução:"), "Tipo:", "ID:"};
    const auto t = textos(page);
    QStringList linhas;
    // Counts only matching labels, because the increment runs only when the text equals the label.
    // With ocorrencia 0 the first match is used, and a missing label gives an empty string.
    int vista = -1;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i]->text != rotulo || ++vista != ocorrencia)
            continue;
        // Stops at the next known label, so a memo wrapped over several text items is joined with
        // spaces.
        for (size_t j = i + 1; j < t.size() && !rotulos.contains(t[j]->text); ++j)
            linhas << t[j]->text;
        break;
    }
    return linhas.join(QLatin1Char(' '));
}

bool contem(const report::Page &page, const QString &texto)
{
    const auto t = textos(page);
    return std::any_of(t.begin(), t.end(), [&](const report::TextItem *i) { return i->text == texto; });
}

} // namespace

TEST(RelatorioErros, everyPageHasTheClientHeaderTheTitleAndThePageCount)
{
    LogDeTeste log;
    // Sixty distinct six-digit IDs, 000001 to 000060, of one type, enough to fill five pages.
    for (int i = 1; i <= 60; ++i)
        log.erro(QStringLiteral("EMPENHO"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
    const report::Document doc = RelatorioErros(log.cds(), kCabecalho);

    ASSERT_EQ(doc.pages.size(), 5u);
    EXPECT_EQ(doc.title, QString::fromUtf8("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
    EXPECT_EQ(doc.setup.paperMm(), QSizeF(210, 297));
    EXPECT_EQ(doc.setup.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        for (const QString &texto : {kCabecalho.entidade, kCabecalho.endereco, kCabecalho.cgc, kCabecalho.exercicio,
                                     QString::fromUtf8("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"),
                                     QString::fromUtf8("Página %1 de 5").arg(p + 1)})
            EXPECT_TRUE(contem(doc.pages[p], texto)) << p << " " << texto.toStdString();
        // A group is kept together: every bar on a page has its error below it there.
        EXPECT_EQ(depoisDe(report::Document{doc.setup, {}, {doc.pages[p]}}, "ID:").size(),
                  depoisDe(report::Document{doc.setup, {}, {doc.pages[p]}}, "Erro:").size());
    }
}

TEST(RelatorioErros, oneBarPerSubjectAndKeyInTheOrderTheyWereLogged)
{
    LogDeTeste log;
    // Groups are keyed by type and ID without regard to letter case. Only the first error of a
    // repeated key is kept; "X" is a different key.
    log.erro("PPA/LDO", "", "Lei do PPA sem número.")
        .erro("UNIDADE ORCAMENTARIA", "01")
        .erro("PPA/LDO", "", "Lei da LDO sem data.")          // same subject and key: not logged again
        .erro("ppa/ldo", "")                                  // nor in other letter case
        .erro("UNIDADE ORCAMENTARIA", "02")
        .erro("PPA/LDO", "X")
        .erro("UNIDADE ORCAMENTARIA", "03");
    const report::Document doc = RelatorioErros(log.cds(), kCabecalho);

    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(depoisDe(doc, "Tipo:"), (QStringList{"PPA/LDO", "UNIDADE ORCAMENTARIA", "UNIDADE ORCAMENTARIA",
                                                   "PPA/LDO", "UNIDADE ORCAMENTARIA"}));
    EXPECT_EQ(depoisDe(doc, "ID:"), (QStringList{"", "01", "02", "X", "03"}));
    EXPECT_EQ(memoDepoisDe(doc.pages[0], "Erro:"), QString::fromUtf8("Lei do PPA sem número."));
    // The bar is shaded between two rules.
    int sombras = 0, regras = 0;
    for (const report::Item &item : doc.pages[0].items) {
        sombras += std::holds_alternative<report::RectItem>(item);
        regras += std::holds_alternative<report::LineItem>(item);
    }
    // One shaded rectangle per group bar: five bars.
    EXPECT_EQ(sombras, 5);
    EXPECT_EQ(regras, 2 * 5 + 1);   // and the footer's rule
}

TEST(RelatorioErros, aLongCorrectionIsPrintedWhole)
{
    QString solucao;
    // Builds a solution of exactly 300 characters, which is cut to that length below.
    for (int i = 1; solucao.size() < 300; ++i)
        solucao += QString::fromUtf8("Corrija o lançamento %1 no sistema. ").arg(i);
    solucao = solucao.left(300);
    ASSERT_EQ(solucao.size(), 300);
    LogDeTeste log;
    log.erro("EMPENHO", "000123", "Credor sem CPF/CNPJ.", solucao);
    const report::Document doc = RelatorioErros(log.cds(), kCabecalho);

    const QString impresso = memoDepoisDe(doc.pages[0], QString::fromUtf8("Solução:"));
    // Compared after simplified, so spaces introduced by wrapping the memo over several lines do
    // not matter.
    EXPECT_EQ(impresso.simplified(), solucao.simplified());
    EXPECT_GT(depoisDe(doc, QString::fromUtf8("Solução:")).size(), 0);
}

TEST(RelatorioErros, withoutRowsTheReportIsABlankPageWithItsHeader)
{
    LogDeTeste log;
    const report::Document doc = RelatorioErros(log.cds(), kCabecalho);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(contem(doc.pages[0], QString::fromUtf8("Página 1 de 1")));
    EXPECT_TRUE(depoisDe(doc, "Tipo:").isEmpty());
}

TEST(RelatorioErros, printingTakesTheHeaderFromTheClientRowAndOpensThePreview)
{
    TestDatabase db;
    // Only the address is changed, so the other header fields come from the database's existing
    // client row.
    db.attach()->execute(QStringLiteral("UPDATE CADCLI SET ENDERE = 'RUA DA MATRIZ, 10'"));
    foundation::TSQLConnection conexao;
    conexao.setDatabase(db.path());
    foundation::TClientDataSet qrCliente(conexao);
    qrCliente.setCommandText(QStringLiteral("SELECT * FROM CADCLI"));
    LogDeTeste log;
    log.erro("PPA/LDO", "");
    report::RecordingOutput saida;

    // The exercise year comes from this argument, giving "Exercício: 2016" in the header.
    VisualizaErros(log.cds(), qrCliente, QStringLiteral("2016"));

    ASSERT_EQ(saida.previewed.size(), 1u);
    const report::Page &page = saida.previewed[0].pages[0];
    for (const char *texto : {"PREFEITURA MUNICIPAL DE SÃO JOÃO", "RUA DA MATRIZ, 10", "08.888.888/0001-01",
                              "Exercício: 2016"})
        EXPECT_TRUE(contem(page, QString::fromUtf8(texto))) << texto;
    // The client query is closed again after printing.
    EXPECT_FALSE(qrCliente.active());
}

