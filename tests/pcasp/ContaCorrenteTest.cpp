// The conta-corrente layouts: the court's own chart "PB" and the default one,
// texts compared whole, trailing blanks included; the other states' charts
// through the types and modes they have, the rules their lists follow, what
// they share and where the fiscal year matters.

#include "BancoPCASPFalso.h"

#include "pcasp/ContaCorrente.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

using namespace pcasp;

namespace {

// The pieces the texts are made of: the posting's financial-surplus indicator
// (else its account's) and the unit's five-digit court code ("XXXXX" without one).
const QString isf = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
// Prefixing five zeros and keeping the right five pads the code, so '123' becomes '00123'. A NULL
// CODAUDESP makes the concatenation NULL, and COALESCE then gives 'XXXXX'.
const QString unidade = QStringLiteral("COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')");
// Each PB select list except type 10's expects a blank after these two columns.
const QString ugBalco = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO");

// a is the expected mode "A" column list, s the exact mode "S" select list, and g the exact mode
// "G" key text, trailing blanks included.
struct Layout
{
    int tipo;
    QStringList a;
    QString s;
    QString g;
};

// PB's types 0 to 10, built once. Type 0's G is a literal, so every posting of that type shares
// one key. Type 8's G puts two runs of seven zeros between the unit and the ISF.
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

// tipo is never read, because confere receives the type separately. Every type of a state without
// its own table is checked against these three texts.
const Layout padrao{-1, {"UG", "BALCO", "ISF"}, ugBalco + ", " + isf + " AS ISF ",
                    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + isf};

// An ASSERT failure here returns only from confere, so the calling loop goes on to the next type.
// G's type is not checked, only its text.
void confere(const QString &uf, int tipo, const Layout &esperado)
{
    SCOPED_TRACE(QStringLiteral("%1 tipo %2").arg(uf).arg(tipo).toStdString());
    // The year is fixed at 2016 for all three modes.
    const auto a = ContaCorrente(uf, QStringLiteral("2016"), tipo, QStringLiteral("A"));
    const auto s = ContaCorrente(uf, QStringLiteral("2016"), tipo, QStringLiteral("S"));
    const auto g = ContaCorrente(uf, QStringLiteral("2016"), tipo, QStringLiteral("G"));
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
    // The "pb" and "Pb" cases show that only an exact "PB" selects the court's chart. Negative
    // types, 11, 35, an unknown state and an empty one all get the default.
    for (const char *uf : {"SC", "pb", "Pb", "AL", "XX", ""})
        for (int tipo : {0, 1, 10, 11, 35, -5})
            confere(QString::fromLatin1(uf), tipo, padrao);
}

TEST(ContaCorrente, NoLayoutIsReportedAsSuch)
{
    // Modes are matched exactly: lowercase, a trailing blank or an empty mode give no layout. PB
    // has nothing for type 11 or -1, and SC rejects unknown modes as well.
    const struct { const char *uf; int tipo; const char *modo; } casos[] = {
        {"PB", 11, "A"}, {"PB", 11, "G"}, {"PB", -1, "G"}, {"PB", -1, "S"},
        {"PB", 0, "g"},  {"PB", 0, "a"},  {"PB", 0, "S "}, {"PB", 0, "G "}, {"PB", 0, ""},
        {"SC", 0, "g"},  {"SC", 3, "X"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ContaCorrente(QString::fromLatin1(c.uf), QStringLiteral("2016"), c.tipo, QString::fromLatin1(c.modo)),
                  std::nullopt)
            << c.uf << " " << c.tipo << " '" << c.modo << "'";
    // The standard chart has no "G" key for any type the accounting entries ask for.
    for (int tipo = 0; tipo <= 10; ++tipo)
        EXPECT_EQ(ContaCorrente(QStringLiteral("SP"), QStringLiteral("2016"), tipo, QStringLiteral("G")), std::nullopt)
            << tipo;
}

TEST(ContaCorrente, TheEngineAnswersForItsChartState)
{
    using namespace pcasp::teste;
    // The ESTADOS_PCASP row drives the engine. The year 2013 falls before exerc_inicial 2014, and
    // UTILIZA_PLANO_PADRAO "S" chooses the standard chart; both cases leave no G keys.
    const struct { const char *estado, *exercicio, *plano; bool temG; } casos[] = {
        {"PB", "2015", "N", true},   // the court's own chart
        {"PB", "2013", "N", false},  // the standard chart before 2014
        {"PB", "2015", "S", false},  // the standard chart by choice
        {"pb", "2015", "N", true},   // not PB: the default layout
        {"SC", "2015", "N", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.exercicio + " " + c.plano);
        // A new BancoPCASPFalso per case, so neither tables nor recorded queries carry over.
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
                // The engine's G text must equal the free function's answer for the engine's own
                // chart state and year.
                EXPECT_EQ(*g, ContaCorrente(motor.UF_PLANO(), QString::fromLatin1(c.exercicio), tipo, QStringLiteral("G")))
                    << tipo;
            }
        }
    }
}

namespace {

const QStringList modos{"A", "S", "G"};

// The year defaults to 2016. The call can throw ErroPCASP when a year rule applies.
std::optional<QVariant> forma(const char *uf, int tipo, const QString &modo, const char *ano = "2016")
{
    return ContaCorrente(QString::fromLatin1(uf), QString::fromLatin1(ano), tipo, modo);
}

QString texto(const char *uf, int tipo, const char *modo, const char *ano = "2016")
{
    const auto v = forma(uf, tipo, QString::fromLatin1(modo), ano);
    // "<nenhum>" lets two missing layouts compare equal while a missing one still differs from a
    // real text.
    return v ? v->toString() : QStringLiteral("<nenhum>");
}

QStringList chave(const char *uf, int tipo, const char *ano = "2016")
{
    const auto v = forma(uf, tipo, QStringLiteral("A"), ano);
    // An empty list stands for no layout.
    return v ? v->toStringList() : QStringList{};
}

// Both ends are included; de greater than ate gives an empty set.
QSet<int> faixa(int de, int ate)
{
    QSet<int> tipos;
    for (int t = de; t <= ate; ++t)
        tipos.insert(t);
    return tipos;
}

// The types of each chart with a table of its own, and those that also have a "G" form.
struct TiposDoPlano
{
    const char *uf;
    QSet<int> tipos;
    QSet<int> comG;
};

// The order matters: later code reads entry 6 as BA. The type sets hold for every year tested.
const std::vector<TiposDoPlano> &tiposDosPlanos()
{
    static const std::vector<TiposDoPlano> planos{
        {"RO", faixa(0, 4), {}},
        {"MT", faixa(0, 27), {}},
        {"PI", faixa(0, 21), faixa(1, 21)},
        {"RR", faixa(0, 21), faixa(1, 21)},
        {"PE", faixa(0, 7), faixa(0, 7)},
        {"SP", faixa(0, 35), {}},
        {"BA", faixa(0, 8) + faixa(19, 25) + faixa(27, 35) + QSet<int>{99}, {}},
        {"PR", {0, 2, 3, 9, 14, 15}, {0, 3}},
    };
    return planos;
}

// A text with its blanks taken out, for comparing lists whose spacing is free.
QString semBrancos(QString s)
{
    // Only spaces are removed, not tabs or line breaks.
    return s.remove(u' ');
}

} // namespace

TEST(ContaCorrenteOutrosPlanos, EachChartHasItsTypesAndModes)
{
    for (const TiposDoPlano &p : tiposDosPlanos())
        for (const char *ano : {"2013", "2014", "2016"})
            for (int tipo = -1; tipo <= 100; ++tipo)
                for (const QString &modo : modos) {
                    // For example, PI type 0 has an "A" and an "S" form but no "G" form, because
                    // its comG starts at 1.
                    const bool espera = p.tipos.contains(tipo) && (modo != u"G" || p.comG.contains(tipo));
                    const auto v = forma(p.uf, tipo, modo, ano);
                    EXPECT_EQ(v.has_value(), espera) << p.uf << " " << tipo << " " << modo.toStdString() << " " << ano;
                    if (v && modo == u"A") {
                        EXPECT_EQ(v->typeId(), QMetaType::QStringList);
                    } else if (v) {
                        EXPECT_EQ(v->typeId(), QMetaType::QString);
                    }
                }
    // PE, like PB, matches modes exactly.
    for (const QString &modo : {QStringLiteral("g"), QStringLiteral("S "), QString()})
        EXPECT_EQ(forma("PE", 0, modo), std::nullopt) << modo.toStdString();
}

// The select list names each key column of the posting, in order, unless the
// layout gives its own items; a key always begins with the entity and the account.
TEST(ContaCorrenteOutrosPlanos, TheSelectListFollowsTheKeyUnlessTheLayoutGivesItsOwn)
{
    // These are the types whose S text is expected to differ from the list derived from the key.
    const std::map<std::string, QSet<int>> proprios{
        {"RO", {1}},
        {"MT", {3, 4, 5, 11, 12, 15, 24, 25, 26, 27}},
        {"PI", faixa(1, 15) + QSet<int>{17, 20}},
        {"RR", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 20}},
        {"PR", {0}},
    };
    for (const TiposDoPlano &p : tiposDosPlanos())
        for (const char *ano : {"2013", "2016"})
            for (int tipo : p.tipos) {
                SCOPED_TRACE(std::string(p.uf) + " " + std::to_string(tipo) + " " + ano);
                const QStringList a = chave(p.uf, tipo, ano);
                // An ASSERT inside the test body ends the whole test, not only this iteration.
                ASSERT_GE(a.size(), 2);
                EXPECT_EQ(a.mid(0, 2), (QStringList{"UG", "BALCO"}));
                // The list is copied because removeDuplicates changes the list it runs on; it
                // returns the count removed, which must be zero.
                EXPECT_EQ(QStringList(a).removeDuplicates(), 0);
                QStringList itens;
                // A key UG,BALCO,CONTA maps to "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CONTA";
                // ISF maps to its COALESCE item.
                for (const QString &nome : a)
                    itens << (nome == u"ISF" ? QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF")
                                              : QStringLiteral("CONDIA_TCE.") + nome);
                const auto it = proprios.find(p.uf);
                const bool proprio = it != proprios.end() && it->second.contains(tipo);
                const QString s = texto(p.uf, tipo, "S", ano);
                // Unlike PB, these lists have a blank after the comma.
                EXPECT_TRUE(s.startsWith(QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO"))) << s.toStdString();
                if (proprio)
                    EXPECT_NE(semBrancos(s), semBrancos(itens.join(u','))) << s.toStdString();
                else
                    EXPECT_EQ(semBrancos(s), semBrancos(itens.join(u','))) << s.toStdString();
            }
}

TEST(ContaCorrenteOutrosPlanos, ChartsShareLayoutsWhereTheyTakeThemFromAnother)
{
    struct Par { const char *uf; int tipo; const char *origem; int tipoOrigem; };
    std::vector<Par> iguais;
    // Entry 6 is BA; type 99 is left out because SP has no such type.
    for (int t : tiposDosPlanos()[6].tipos - QSet<int>{99})
        iguais.push_back({"BA", t, "SP", t});
    for (int t : {9, 14, 15})
        iguais.push_back({"PR", t, "SP", t});
    // RR takes PI's layouts except types 2, 13, 15 and 16, and its 15 and 16 are PI's 16 and 15.
    for (int t : faixa(0, 21) - QSet<int>{2, 13, 15, 16})
        iguais.push_back({"RR", t, "PI", t});
    iguais.push_back({"RR", 15, "PI", 16});
    iguais.push_back({"RR", 16, "PI", 15});
    for (const Par &p : iguais)
        for (const char *ano : {"2013", "2014"})
            for (const char *modo : {"A", "S", "G"})
                EXPECT_EQ(texto(p.uf, p.tipo, modo, ano), texto(p.origem, p.tipoOrigem, modo, ano))
                    << p.uf << " " << p.tipo << " " << modo << " " << ano;

    // Bahia's own type, and the types of the standard chart it has not.
    EXPECT_EQ(chave("BA", 99), (QStringList{"UG", "BALCO", "FICHA_DES"}));
    EXPECT_EQ(forma("SP", 99, QStringLiteral("A")), std::nullopt);
    EXPECT_NE(texto("PR", 0, "S"), texto("SP", 0, "S"));
    EXPECT_NE(chave("PR", 3), chave("SP", 3));

    // Roraima's bank account has no rule for the cash account; its type 13 keys on the date.
    EXPECT_EQ(chave("RR", 2), chave("PI", 2));
    for (const char *modo : {"S", "G"}) {
        // PI's texts test for the cash account '111110100', while RR's use CONTA_TIPO with no
        // CASE.
        EXPECT_TRUE(texto("PI", 2, modo).contains(QStringLiteral("'111110100'"))) << modo;
        EXPECT_FALSE(texto("RR", 2, modo).contains(QStringLiteral("CASE"))) << modo;
        EXPECT_TRUE(texto("RR", 2, modo).contains(QStringLiteral("CONDIA_TCE.CONTA_TIPO"))) << modo;
        EXPECT_EQ(texto("RR", 13, modo), texto("PI", 13, modo)) << modo;
    }
    QStringList pi13 = chave("PI", 13);
    // RR's type 13 is PI's key with DTREF read from DATA_XML.
    pi13.replaceInStrings(QStringLiteral("DTREF"), QStringLiteral("DATA_XML"));
    EXPECT_NE(chave("PI", 13), chave("RR", 13));
    EXPECT_EQ(chave("RR", 13), pi13);
}

TEST(ContaCorrenteOutrosPlanos, SomeLayoutsDependOnTheFiscalYear)
{
    for (const char *uf : {"SP", "BA"}) {
        const QStringList ate2013 = chave(uf, 8, "2013");
        const QStringList desde2014 = chave(uf, 8, "2014");
        // 14 columns up to 2013; the two act columns added from 2014 make 16.
        EXPECT_EQ(ate2013.size(), 14) << uf;
        EXPECT_EQ(ate2013.last(), QStringLiteral("DATA_XML")) << uf;
        EXPECT_EQ(desde2014, (ate2013 + QStringList{"NUMEROATO", "TIPOATO"})) << uf;
        EXPECT_EQ(chave(uf, 8, "2016"), desde2014) << uf;
        EXPECT_TRUE(texto(uf, 8, "S", "2014").endsWith(QStringLiteral("CONDIA_TCE.TIPOATO "))) << uf;
        EXPECT_FALSE(texto(uf, 8, "S", "2013").contains(QStringLiteral("NUMEROATO"))) << uf;
    }

    EXPECT_EQ(texto("PE", 7, "G", "2014"), QStringLiteral("VINCODIGO.VINCODIGO_TCE "));
    EXPECT_EQ(texto("PE", 7, "G", "2016"), QStringLiteral("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "));
    const QString fonteDoTribunal = QStringLiteral("VINCODIGO.VINCODIGO_TCE");
    const QString fonteDoHost = QStringLiteral("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)");
    // For these types, PE's G reads the court's resource code in 2013 and 2014 and the host's code
    // in 2016; the texts otherwise differ only in blanks, and S is unaffected.
    for (int tipo : {2, 3, 4, 5, 7}) {
        for (const char *ano : {"2013", "2014"}) {
            EXPECT_TRUE(texto("PE", tipo, "G", ano).contains(fonteDoTribunal)) << tipo << " " << ano;
            EXPECT_FALSE(texto("PE", tipo, "G", ano).contains(fonteDoHost)) << tipo << " " << ano;
        }
        EXPECT_EQ(semBrancos(texto("PE", tipo, "G", "2016")),
                  semBrancos(texto("PE", tipo, "G", "2014").replace(fonteDoTribunal, fonteDoHost)))
            << tipo;
        EXPECT_EQ(texto("PE", tipo, "S", "2013"), texto("PE", tipo, "S", "2016")) << tipo;
    }
    for (int tipo : {0, 1, 6})
        EXPECT_EQ(texto("PE", tipo, "G", "2013"), texto("PE", tipo, "G", "2016")) << tipo;
}

TEST(ContaCorrenteOutrosPlanos, AYearThatIsNotANumberFailsOnlyWhereTheYearMatters)
{
    // The failing cases are exactly the year-dependent forms; SP 8 fails even with mode "X", so
    // its year is read before the mode is rejected. SP 36 has no layout and reads no year.
    const struct { const char *uf; int tipo; const char *modo; bool falha; } casos[] = {
        {"SP", 8, "A", true},  {"SP", 8, "S", true},  {"SP", 8, "X", true},  {"BA", 8, "A", true},
        {"BA", 8, "S", true},  {"PE", 2, "G", true},  {"PE", 3, "G", true},  {"PE", 4, "G", true},
        {"PE", 5, "G", true},  {"PE", 7, "G", true},
        {"PE", 2, "S", false}, {"PE", 2, "A", false}, {"PE", 0, "G", false}, {"PE", 6, "G", false},
        {"SP", 7, "A", false}, {"SP", 9, "S", false}, {"BA", 99, "S", false}, {"PI", 3, "G", false},
        {"PB", 2, "G", false}, {"SC", 2, "G", false}, {"SP", 36, "A", false},
    };
    for (const char *ano : {"", "20x4", "MMXIV", "2014.0"})
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.uf) + " " + std::to_string(c.tipo) + " " + c.modo + " '" + ano + "'");
            if (c.falha) {
                try {
                    // The result is discarded; only the throw matters.
                    forma(c.uf, c.tipo, QString::fromLatin1(c.modo), ano);
                    ADD_FAILURE() << "no error";
                } catch (const ErroPCASP &e) {
                    // A text for the user that names the year.
                    EXPECT_TRUE(e.mensagem().contains(u'"' + QString::fromLatin1(ano) + u'"'))
                        << e.mensagem().toStdString();
                }
            } else
                EXPECT_NO_THROW(forma(c.uf, c.tipo, QString::fromLatin1(c.modo), ano));
        }
}

TEST(ContaCorrenteOutrosPlanos, TextsOfTheirOwn)
{
    EXPECT_TRUE(texto("PE", 0, "G").startsWith(QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE")));
    EXPECT_TRUE(texto("PE", 0, "G").endsWith(QStringLiteral("END  AS ISF ")));
    // PE type 0's G ends with type 1's G text, followed by its alias.
    EXPECT_TRUE(texto("PE", 0, "G").endsWith(texto("PE", 1, "G") + QStringLiteral("  AS ISF ")));

    // Mato Grosso joins the element and its sub-item in one column, keyed as two.
    EXPECT_EQ(chave("MT", 11).mid(7), (QStringList{"CDCATEC", "SUBDESDOBRO"}));
    EXPECT_TRUE(texto("MT", 11, "S").trimmed().endsWith(
        QStringLiteral("CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC")));
    EXPECT_FALSE(texto("MT", 11, "S").contains(QStringLiteral("CONDIA_TCE.CDCATEC,")));
}

TEST(ContaCorrenteOutrosPlanos, TheEngineGivesItsFiscalYear)
{
    using namespace pcasp::teste;
    for (const char *exercicio : {"2014", "2016"}) {
        BancoPCASPFalso banco;
        banco.tabela("ESTADOS_PCASP",
                     {"uf", "UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO", "exerc_inicial"},
                     {{"PE", "N", "N", "N", "2014"}});
        // PE's type 7 G differs between 2014 and 2016, so equality in both years shows the engine
        // passed its own fiscal year.
        const TPCASP motor(QStringLiteral("PE"), std::make_unique<AcessoPCASPFalso>(banco),
                           QString::fromLatin1(exercicio));
        ASSERT_EQ(motor.UF_PLANO(), QStringLiteral("PE"));
        EXPECT_EQ(motor.ContaCorrente(7, QStringLiteral("G")), (forma("PE", 7, QStringLiteral("G"), exercicio)));
    }
}
