// The conta-corrente layouts: the court's own chart "PB" and the default one,
// texts compared whole, trailing blanks included.

#include "BancoPCASPFalso.h"

#include "pcasp/ContaCorrente.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

using namespace pcasp;

namespace {

// The pieces the texts are made of: the posting's financial-surplus indicator
// (else its account's) and the unit's five-digit court code ("XXXXX" without one).
const QString isf = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
const QString unidade = QStringLiteral("COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')");
const QString ugBalco = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO");

struct Layout
{
    int tipo;
    QStringList a;
    QString s;
    QString g;
};

const std::vector<Layout> &layoutsPB()
{
    static const std::vector<Layout> layouts{
        {0, {"UG", "BALCO"}, ugBalco + " ", "'Sem conta corrente'"},
        {1, {"UG", "BALCO", "ISF"}, ugBalco + ", " + isf + " AS ISF ", isf},
        {2, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}, ugBalco + ",CONDIA_TCE.CODLO, CONDIA_TCE.NDOC ",
         unidade + "||CONDIA_TCE.NDOC "},
        {3, {"UG", "BALCO", "VINGRUPO", "VINCODIGO"}, ugBalco + ",CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ",
         "CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO "},
        {4, {"UG", "BALCO", "CODRE"}, ugBalco + ",CONDIA_TCE.CODRE ", "REPLACE(CONDIA_TCE.CODRE,'.','') "},
        {5, {"UG", "BALCO", "CONTA", "ISF"}, ugBalco + ",CONDIA_TCE.CONTA," + isf + " AS ISF ",
         "CONDIA_TCE.CONTA||" + isf + " "},
        {6, {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC"},
         ugBalco + ",CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                   "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC ",
         "REPLACE(" + unidade + "||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||CONDIA_TCE.CDPROGRAMA"
                                "||CONDIA_TCE.CDPROJATIV||CONDIA_TCE.CDCATEC,'.','') "},
        {7, {"UG", "BALCO", "FORN_IDENT", "ISF"}, ugBalco + ",CONDIA_TCE.FORN_IDENT," + isf + " AS ISF ",
         "COALESCE(CONDIA_TCE.FORN_IDENT, '00000000000000')||" + isf + " "},
        {8, {"UG", "BALCO", "CODLO", "NDOC", "NUMLIQ", "ISF"},
         ugBalco + ",CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ," + isf + " AS ISF ",
         unidade + "||'0000000'||'0000000'||" + isf},
        {9, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}, ugBalco + ",CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ",
         unidade + "||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC "},
        {10, {"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"},
         ugBalco + ",CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.EXERC_COMPET",
         "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV "},
    };
    return layouts;
}

const Layout padrao{-1, {"UG", "BALCO", "ISF"}, ugBalco + ", " + isf + " AS ISF ",
                    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + isf};

void confere(const QString &uf, int tipo, const Layout &esperado)
{
    SCOPED_TRACE(QStringLiteral("%1 tipo %2").arg(uf).arg(tipo).toStdString());
    const auto a = ContaCorrente(uf, tipo, QStringLiteral("A"));
    const auto s = ContaCorrente(uf, tipo, QStringLiteral("S"));
    const auto g = ContaCorrente(uf, tipo, QStringLiteral("G"));
    ASSERT_TRUE(a && s && g);
    EXPECT_EQ(a->typeId(), QMetaType::QStringList);
    EXPECT_EQ(a->toStringList(), esperado.a);
    EXPECT_EQ(s->typeId(), QMetaType::QString);
    EXPECT_EQ(s->toString(), esperado.s);
    EXPECT_EQ(g->toString(), esperado.g);
}

} // namespace

TEST(ContaCorrente, EveryTypeAndModeOfTheCourtsChart)
{
    for (const Layout &l : layoutsPB())
        confere(QStringLiteral("PB"), l.tipo, l);
}

TEST(ContaCorrente, ChartsWithoutATableOfTheirOwnUseTheDefaultForEveryType)
{
    for (const char *uf : {"SC", "pb", "Pb", "AL", "XX", ""})
        for (int tipo : {0, 1, 10, 11, 35, -5})
            confere(QString::fromLatin1(uf), tipo, padrao);
}

TEST(ContaCorrente, NoLayoutIsReportedAsSuch)
{
    const struct { const char *uf; int tipo; const char *modo; } casos[] = {
        {"PB", 11, "A"}, {"PB", 11, "G"}, {"PB", -1, "G"}, {"PB", -1, "S"},
        {"PB", 0, "g"},  {"PB", 0, "a"},  {"PB", 0, "S "}, {"PB", 0, "G "}, {"PB", 0, ""},
        {"SC", 0, "g"},  {"SC", 3, "X"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ContaCorrente(QString::fromLatin1(c.uf), c.tipo, QString::fromLatin1(c.modo)), std::nullopt)
            << c.uf << " " << c.tipo << " '" << c.modo << "'";
    // The standard chart has no "G" key for any type the accounting entries ask for.
    for (int tipo = 0; tipo <= 10; ++tipo)
        EXPECT_EQ(ContaCorrente(QStringLiteral("SP"), tipo, QStringLiteral("G")), std::nullopt) << tipo;
}

TEST(ContaCorrente, TheEngineAnswersForItsChartState)
{
    using namespace pcasp::teste;
    const struct { const char *estado, *exercicio, *plano; bool temG; } casos[] = {
        {"PB", "2015", "N", true},   // the court's own chart
        {"PB", "2013", "N", false},  // the standard chart before 2014
        {"PB", "2015", "S", false},  // the standard chart by choice
        {"pb", "2015", "N", true},   // not PB: the default layout
        {"SC", "2015", "N", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.exercicio + " " + c.plano);
        BancoPCASPFalso banco;
        banco.tabela("ESTADOS_PCASP",
                     {"uf", "UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO", "exerc_inicial"},
                     {{c.estado, "N", "N", c.plano, "2014"}});
        const TPCASP motor(QString::fromLatin1(c.estado), std::make_unique<AcessoPCASPFalso>(banco),
                           QString::fromLatin1(c.exercicio));
        for (int tipo = 0; tipo <= 10; ++tipo) {
            const auto g = motor.ContaCorrente(tipo, QStringLiteral("G"));
            EXPECT_EQ(g.has_value(), c.temG) << tipo;
            if (g) {
                EXPECT_EQ(*g, ContaCorrente(motor.UF_PLANO(), tipo, QStringLiteral("G"))) << tipo;
            }
        }
    }
}
