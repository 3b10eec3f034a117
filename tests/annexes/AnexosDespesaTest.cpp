/*
 * Checks annexes I, II, III and V, the expense lists, against cenario_despesa.sql, and a few other
 * scenarios that CarregaCenario loads on top of it. The parameterised AnexoDespesa suite checks
 * the shared page setup, the header repeated on every page of a long report, and the "no data"
 * page. The AnexosDespesa suite compares body rows, read through Corpo and ComecamPor, with sums
 * worked out by hand or taken from SUM queries on the same database. It also checks that the
 * grouped amounts from LeValoresEmpenhos and AcrescentaValores agree with the sub-selects in
 * kValoresUmAUm, that sums are exact decimals, and that the decimal separator from
 * ui::RecordingSeams is followed.
 */
#include "AnexosTeste.h"

#include "annexes/TFAnexoEmpenhos.h"
#include "annexes/TFAnexoQDD.h"
#include "annexes/TFAnexoRestos.h"
#include "annexes/TFAnexoRestosFornecedor.h"
#include "PdfReader.h"
#include "ReportFixtures.h"
#include "platform/fb/Snapshot.h"
#include "platform/report/Export.h"
#include "platform/ui/RecordingSeams.h"

#include <QTemporaryDir>

#include <functional>

namespace {

using annexes::EscolhaAnexo;
using annexes::TFAnexo;

// The first header line of every page starts with this client name in capitals.
const QString kCliente = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");

// A total line: its caption and its sums.
QStringList T(const QString &legenda, QStringList somas)
{
    // The caption goes first and the sums follow it, which is how Corpo returns a total row.
    somas.prepend(legenda);
    return somas;
}

struct Anexo
{
    const char *nome;
    std::function<std::unique_ptr<TFAnexo>(const EscolhaAnexo &)> cria;
    QString titulo;
    QString referencia;
};

template<class A>
std::function<std::unique_ptr<TFAnexo>(const EscolhaAnexo &)> Cria()
{
    // Each call builds a new annex of type A for the given choice.
    return [](const EscolhaAnexo &e) { return std::make_unique<A>(e); };
}

// The test of the end date takes kAnexos[1] and kAnexos[2] as annexes II and III, so the order of
// this table matters.
const Anexo kAnexos[] = {
    {"I", Cria<annexes::TFAnexoEmpenhos>(), QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"),
     QStringLiteral("REFERÊNCIA : MARçO DE 2016")},
    {"II", Cria<annexes::TFAnexoRestos>(), QStringLiteral("RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO"),
     QStringLiteral("EXERCÍCIO : 2016")},
    {"III", Cria<annexes::TFAnexoRestosFornecedor>(), QStringLiteral("RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR"),
     QStringLiteral("EXERCÍCIO : 2016")},
    {"V", Cria<annexes::TFAnexoQDD>(), QStringLiteral("QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)"),
     QStringLiteral("EXERCÍCIO : 2016")},
};

class AnexoDespesa : public ::testing::TestWithParam<Anexo>
{
protected:
    // The default BancoAnexos scenario, which the comments below name cenario_despesa.sql.
    report::Document Relatorio(const EscolhaAnexo &escolha) { return GetParam().cria(escolha)->Relatorio(*b.banco); }

    ui::RecordingSeams seams;
    BancoAnexos b;
};

// Prints a parameter as "ANEXO II" in gtest failure messages.
void PrintTo(const Anexo &a, std::ostream *os)
{
    *os << "ANEXO " << a.nome;
}

// 120 more commitments of 10,00 in January, each on a ficha of its own of
// the town hall and still to be paid, so every report runs over several pages.
void AcrescentaEmpenhos(fb::Attachment &banco)
{
    // One hundred and twenty commitments are enough for the consolidated report to need a second
    // page, which the header test asserts with ASSERT_GE.
    for (int i = 0; i < 120; ++i) {
        // Primary keys 1000 to 1119 are reused as ficha numbers, so each commitment gets a ficha
        // of its own.
        const int pkemp = 1000 + i;
        // "1" followed by i padded to four digits: i = 7 gives "10007", a number the scenario does
        // not use.
        const QString numero = QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0'));
        // A town hall ficha (EMPRESA 1) that is not extra-budget, so the chamber's report below
        // stays at one page.
        banco.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CFPRO, "
                                     "PROJATIV, EXTRA) VALUES (?, 1, '1', '02', '01', '02001', '04.122.0002.2001', "
                                     "'2001', 'N')"),
                      {pkemp});
        banco.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, "
                                     "CATEC) VALUES (?, ?, '2016-01-05', ?, 5, 10.00, 'N', '0100', '33903000')"),
                      {pkemp, numero, pkemp});
        // A row in FIX_CALCULA_APAGAR marks the commitment as still to be paid, so annexes II and
        // III list it as well.
        banco.execute(QStringLiteral("INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA) "
                                     "VALUES (?, ?, 10.00, '2016-01-05')"),
                      {pkemp, numero});
    }
}

} // namespace

TEST_P(AnexoDespesa, isA4LandscapeWithTheCommonHeaderOnEveryPage)
{
    AcrescentaEmpenhos(*b.banco);
    // The chamber's report, which none of the added commitments reach.
    const report::Document doc = Relatorio(Marco(2, QStringLiteral("02 - Câmara Municipal de São João")));
    EXPECT_TRUE(doc.setup.size.isEquivalentTo(QPageSize(QPageSize::A4)));
    EXPECT_EQ(doc.setup.orientation, QPageLayout::Landscape);
    // 297 by 210 mm is A4 with the long side across.
    EXPECT_EQ(doc.setup.paperMm(), QSizeF(297, 210));
    EXPECT_EQ(doc.setup.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
    EXPECT_EQ(doc.title, GetParam().titulo);

    // The added rows are the town hall's; the chamber's report stays short.
    ASSERT_EQ(doc.pages.size(), 1u);
    const std::vector<PaginaLida> paginas = Le(doc);
    // Only the first four header lines are compared; the column captions come after them.
    const std::vector<QStringList> cabecalho(paginas[0].cabecalho.begin(), paginas[0].cabecalho.begin() + 4);
    const std::vector<QStringList> esperado = {
        {kCliente, QStringLiteral("Página 1 de 1")},
        {QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2016")},
        {GetParam().titulo},
        // Upper-casing touches a to z only.
        {QStringLiteral("ENTIDADE: CâMARA MUNICIPAL DE SãO JOãO"), GetParam().referencia},
    };
    EXPECT_EQ(cabecalho, esperado);

    // The consolidated report does take the 120 added commitments and runs over two or more pages.
    const report::Document longo = Relatorio(Marco());
    ASSERT_GE(longo.pages.size(), 2u);
    const std::vector<PaginaLida> lidas = Le(longo);
    for (size_t p = 0; p < lidas.size(); ++p) {
        // Pages are numbered from 1 in the trace, as in the counter.
        SCOPED_TRACE(p + 1);
        // Four common lines plus at least one line of captions.
        ASSERT_GE(lidas[p].cabecalho.size(), 5u);
        // The counter carries the page and the total page count, for example "Página 2 de 3", so
        // it needs every page laid out first.
        EXPECT_EQ(lidas[p].cabecalho[0],
                  QStringList({kCliente, QStringLiteral("Página %1 de %2").arg(p + 1).arg(lidas.size())}));
        EXPECT_EQ(lidas[p].cabecalho[2], QStringList{GetParam().titulo});
        EXPECT_EQ(lidas[p].cabecalho[3],
                  QStringList({QStringLiteral("ENTIDADE: CONSOLIDADO"), GetParam().referencia}));
        EXPECT_FALSE(lidas[p].corpo.empty());
        // The last header line, the captions, must be the same on every page.
        EXPECT_EQ(lidas[p].cabecalho.back(), lidas[0].cabecalho.back()) << "the captions repeat";
    }
}

TEST_P(AnexoDespesa, withoutRowsIsOnePageSayingSo)
{
    // No entity 03 has commitments.
    const report::Document doc = Relatorio(Marco(3, QStringLiteral("03 - Outra")));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(reporttest::texts(doc.pages[0]), QStringList{annexes::kSemDados});
    EXPECT_EQ(doc.setup.orientation, QPageLayout::Landscape);
}

INSTANTIATE_TEST_SUITE_P(Anexos, AnexoDespesa, ::testing::ValuesIn(kAnexos),
                         [](const auto &info) { return std::string(info.param.nome); });

namespace {

class AnexosDespesa : public ::testing::Test
{
protected:
    ui::RecordingSeams seams;
    BancoAnexos b;
};

} // namespace

// The sums below are worked out by hand in cenario_despesa.sql.
TEST_F(AnexosDespesa, anexoIGroupsByUnitProjectAndElementWithTheirTotalsAndPrintsZeros)
{
    // Consolidated March over the plain scenario.
    const report::Document doc = annexes::TFAnexoEmpenhos(Marco()).Relatorio(*b.banco);
    const QString z = QStringLiteral("0,00");
    const QString elemento = QStringLiteral("TOTAL DO ELEMENTO");
    const QString projeto = QStringLiteral("TOTAL DO PROJETO ATIVIDADE");
    const QString unidade = QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA");
    const QString banco = QStringLiteral("BANCO DO BRASIL S/A"), antonio = QStringLiteral("ANTÔNIO SERVIÇOS ME");
    const QString maria = QStringLiteral("MARIA DAS DORES"), zelia = QStringLiteral("ZÉLIA COMÉRCIO LTDA");
    // Rows nest as unit, project, creditor rows, then the element, project and unit totals. The
    // columns are committed, annulled, liquidated, paid and still to pay; zeros print as 0,00
    // here. One row's worked figure: 300,00 − 100,00 − 250,00 = −50,00 for the commitment paid
    // beyond what is left.
    const std::vector<QStringList> esperado = {
        {"01001", "CÂMARA MUNICIPAL"},
        {"2003", "MANUTENÇÃO DA CÂMARA"},
        {banco, "00001", "02/01/2016", "31901100", "50.000,00", z, "50.000,00", "49.999,99", "0,01"},
        T(elemento, {"50.000,00", z, "50.000,00", "49.999,99", "0,01"}),
        {antonio, "00002", "15/03/2016", "33903900", "800,00", z, z, z, "800,00"},
        T(elemento, {"800,00", z, z, z, "800,00"}),
        T(projeto, {"50.800,00", z, "50.000,00", "49.999,99", "800,01"}),
        T(unidade, {"50.800,00", z, "50.000,00", "49.999,99", "800,01"}),
        {"02001", "SECRETARIA DE ADMINISTRAÇÃO"},
        {"0001", "AMORTIZAÇÃO DA DÍVIDA"},
        {banco, "00009", "20/01/2016", "46907100", "5.000,00", z, "5.000,00", "5.000,00", z},
        T(elemento, {"5.000,00", z, "5.000,00", "5.000,00", z}),
        T(projeto, {"5.000,00", z, "5.000,00", "5.000,00", z}),
        {"0002", "SENTENÇAS JUDICIAIS"},
        {maria, "00010", "01/02/2016", "33909100", "750,25", z, z, z, "750,25"},
        T(elemento, {"750,25", z, z, z, "750,25"}),
        T(projeto, {"750,25", z, z, z, "750,25"}),
        {"2001", "MANUTENÇÃO DA ADMINISTRAÇÃO"},
        {zelia, "00001", "10/01/2016", "33903000", "1.000,00", "100,00", "800,00", "650,00", "450,00"},
        {zelia, "00001", "20/02/2016", "33903000", "200,00", z, "200,00", "150,00", "50,00"},
        T(elemento, {"1.200,00", "100,00", "1.000,00", "800,00", "500,00"}),
        // Listed under its earlier category; paid beyond what is left.
        {maria, "00007", "15/02/2016", "33903900", "300,00", "100,00", "200,00", "250,00", "-50,00"},
        {antonio, "00016", "01/03/2016", "33903900", "700,00", z, "700,00", "300,00", "400,00"},
        {antonio, "00017", "01/03/2016", "33903900", "400,00", z, z, z, "400,00"},
        {antonio, "00004", "03/03/2016", "33903900", "2.500,50", z, z, z, "2.500,50"},
        T(elemento, {"3.900,50", "100,00", "900,00", "550,00", "3.250,50"}),
        T(projeto, {"5.100,50", "200,00", "1.900,00", "1.350,00", "3.750,50"}),
        {"9999", "RESERVA DE CONTINGÊNCIA"},
        {antonio, "00011", "10/03/2016", "33903900", "100,00", z, z, z, "100,00"},
        T(elemento, {"100,00", z, z, z, "100,00"}),
        T(projeto, {"100,00", z, z, z, "100,00"}),
        T(unidade, {"10.950,75", "200,00", "6.900,00", "6.350,00", "4.600,75"}),
        {"02002", "SECRETARIA DE EDUCAÇÃO"},
        {"1001", "CONSTRUÇÃO DE ESCOLAS"},
        {QStringLiteral("CONSTRUTORA BOA OBRA LTDA"), "00012", "10/02/2016", "44905100", "10.000,00", z, "4.000,00",
         "3.500,00", "6.500,00"},
        T(elemento, {"10.000,00", z, "4.000,00", "3.500,00", "6.500,00"}),
        T(projeto, {"10.000,00", z, "4.000,00", "3.500,00", "6.500,00"}),
        {"2002", "MANUTENÇÃO DO ENSINO"},
        {zelia, "00013", "31/03/2016", "33903000", "1.234.567,89", z, z, z, "1.234.567,89"},
        T(elemento, {"1.234.567,89", z, z, z, "1.234.567,89"}),
        T(projeto, {"1.234.567,89", z, z, z, "1.234.567,89"}),
        T(unidade, {"1.244.567,89", z, "4.000,00", "3.500,00", "1.241.067,89"}),
        T(QStringLiteral("TOTAL GERAL"), {"1.306.318,64", "200,00", "60.900,00", "59.849,99", "1.246.468,65"}),
    };
    EXPECT_EQ(Corpo(doc), esperado);
}

TEST_F(AnexosDespesa, amountsFollowTheWorkstationsSeparators)
{
    struct Caso { QChar decimal; const char *total; const char *negativo; };
    // The comma case uses dots for thousands and the dot case uses commas, so both separators
    // swap.
    for (const Caso c : {Caso{u',', "1.306.318,64", "-50,00"}, Caso{u'.', "1,306,318.64", "-50.00"}}) {
        // The report reads the decimal separator through the recording seams, not from the system
        // locale.
        seams.separator = c.decimal;
        const report::Document doc = annexes::TFAnexoEmpenhos(Marco()).Relatorio(*b.banco);
        // ComecamPor keeps only the body rows whose first cell is the caption.
        const std::vector<QStringList> geral = ComecamPor(doc, QStringLiteral("TOTAL GERAL"));
        ASSERT_EQ(geral.size(), 1u);
        EXPECT_EQ(geral[0][1], QLatin1String(c.total));
        const std::vector<QStringList> maria = ComecamPor(doc, QStringLiteral("MARIA DAS DORES"));
        // The creditor has two rows in annex I; the second is the one with the negative balance.
        ASSERT_EQ(maria.size(), 2u);
        EXPECT_EQ(maria[1].last(), QLatin1String(c.negativo));
    }
}

TEST_F(AnexosDespesa, anexoIOfOneEntityListsOnlyItsCommitments)
{
    const report::Document doc =
        annexes::TFAnexoEmpenhos(Marco(2, QStringLiteral("02 - Câmara Municipal de São João")))
            .Relatorio(*b.banco);
    const std::vector<QStringList> corpo = Corpo(doc);
    ASSERT_FALSE(corpo.empty());
    EXPECT_EQ(corpo.front(), QStringList({"01001", "CÂMARA MUNICIPAL"}));
    // The chamber's grand total equals its unit total in the consolidated list.
    EXPECT_EQ(corpo.back(), T(QStringLiteral("TOTAL GERAL"), {"50.800,00", "0,00", "50.000,00", "49.999,99", "800,01"}));
}

TEST_F(AnexosDespesa, anexoIIListsWhatIsStillToPayAndBlanksZeros)
{
    // Columns: number, date, functional code, element, creditor, a reference, then the amounts,
    // where zeros are left blank.
    const report::Document doc = annexes::TFAnexoRestos(Marco()).Relatorio(*b.banco);
    const QString adm = QStringLiteral("04.122.0002.2001");
    // 7 owes nothing by the procedure: its committed amount is blank.
    const std::vector<QStringList> esperado = {
        {"00001", "02/01/2016", "01.031.0001.2003", "31901100", "BANCO DO BRASIL S/A", "", "0,01", "", "50.000,00",
         "49.999,99", "0,01"},
        {"00001", "10/01/2016", adm, "33903000", "ZÉLIA COMÉRCIO LTDA", "012/2016", "450,00", "100,00", "800,00",
         "650,00", "450,00"},
        {"00007", "15/02/2016", adm, "33903900", "MARIA DAS DORES", "", "", "100,00", "200,00", "250,00", "-50,00"},
        {"00004", "03/03/2016", adm, "33903900", "ANTÔNIO SERVIÇOS ME", "007/2016", "2.500,50", "", "", "",
         "2.500,50"},
        {"00012", "10/02/2016", "12.361.0010.1001", "44905100", "CONSTRUTORA BOA OBRA LTDA", "003/2016", "6.500,00",
         "", "4.000,00", "3.500,00", "6.500,00"},
        {"00013", "31/03/2016", "12.361.0010.2002", "33903000", "ZÉLIA COMÉRCIO LTDA", "", "1.234.567,89", "", "",
         "", "1.234.567,89"},
        T(QStringLiteral("Total Geral"), {"1.244.018,40", "200,00", "55.000,00", "54.399,99", "1.243.968,40"}),
    };
    EXPECT_EQ(Corpo(doc), esperado);
}

TEST_F(AnexosDespesa, anexoIIIOrdersByCreditorAndTakesTheExtraBudget3211Fichas)
{
    const report::Document doc = annexes::TFAnexoRestosFornecedor(Marco()).Relatorio(*b.banco);
    std::vector<QStringList> corpo = Corpo(doc);
    // Seven commitments and the total row.
    ASSERT_EQ(corpo.size(), 8u);
    QStringList credores;
    // The last row is the total, so it is left out of the creditor list.
    for (size_t i = 0; i + 1 < corpo.size(); ++i)
        credores << corpo[i][0];
    // Rows are ordered by creditor name, and a creditor with two commitments appears twice in a
    // row.
    EXPECT_EQ(credores, QStringList({"ANTÔNIO SERVIÇOS ME", "ANTÔNIO SERVIÇOS ME", "BANCO DO BRASIL S/A",
                                     "CONSTRUTORA BOA OBRA LTDA", "MARIA DAS DORES", "ZÉLIA COMÉRCIO LTDA",
                                     "ZÉLIA COMÉRCIO LTDA"}));
    // The extra-budget commitment on a 3211 account, with its blank annulled column.
    EXPECT_NE(std::find(corpo.begin(), corpo.end(),
                        QStringList({"ANTÔNIO SERVIÇOS ME", "00016", "01/03/2016", "400,00", "", "700,00", "300,00",
                                     "400,00"})),
              corpo.end());
    // The blank first amount column matches annex II's entry for this commitment.
    EXPECT_NE(std::find(corpo.begin(), corpo.end(),
                        QStringList({"MARIA DAS DORES", "00007", "15/02/2016", "", "100,00", "200,00", "250,00",
                                     "-50,00"})),
              corpo.end());
    EXPECT_EQ(corpo.back(),
              T(QStringLiteral("Total Geral"), {"1.244.418,40", "200,00", "55.700,00", "54.699,99", "1.244.368,40"}));
}

TEST_F(AnexosDespesa, anexoIIAndIIITakeTheEndDateToTheProcedure)
{
    // At 15.04.2016 the procedure also finds 15 (March's, dated 15.04 by the procedure).
    EscolhaAnexo abril = Marco();
    // The end date moves beyond March while the start stays, so the procedure is asked about 15
    // April.
    abril.DtFim = QDate(2016, 4, 15);
    // Annexes II and III, the two that use the procedure.
    for (const Anexo &a : {kAnexos[1], kAnexos[2]}) {
        SCOPED_TRACE(a.nome);
        const report::Document doc = a.cria(abril)->Relatorio(*b.banco);
        const std::vector<QStringList> corpo = Corpo(doc);
        // Commitment 00002 does not appear in March's lists and must appear in both with this end
        // date.
        EXPECT_TRUE(std::any_of(corpo.begin(), corpo.end(), [](const QStringList &l) { return l.contains("00002"); }));
    }
}

namespace {

// Annex V of March over cenario_despesa.sql.
std::vector<QStringList> QddDeMarco()
{
    // Rows nest as power, unit, project and ficha lines, with three columns by action type and a
    // total. The power line's total is more than its three columns: 10.000,00 + 1.239.367,39 +
    // 5.750,25 = 1.255.117,64, and the other 100,00 is the reserve that shows only in the total.
    return {
        {"1", "PODER EXECUTIVO", "10.000,00", "1.239.367,39", "5.750,25", "1.255.217,64"},
        {"02001", "SECRETARIA DE ADMINISTRAÇÃO", "", "4.799,50", "5.750,25", "10.649,75"},
        {"04.122.0002.2001", "MANUTENÇÃO DA ADMINISTRAÇÃO", "", "4.799,50", "", "4.799,50"},
        // Net of its annulments, the commitment without resource group included.
        {"0010", "33903000", "MATERIAL DE CONSUMO", "", "2.299,00", "", "2.299,00"},
        {"0010", "33903900", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", "", "2.500,50", "", "2.500,50"},
        {"28.843.0000.0001", "AMORTIZAÇÃO DA DÍVIDA", "", "", "5.000,00", "5.000,00"},
        {"0011", "46907100", "PRINCIPAL DA DÍVIDA CONTRATUAL", "", "", "5.000,00", "5.000,00"},
        {"28.846.0000.0002", "SENTENÇAS JUDICIAIS", "", "", "750,25", "750,25"},
        {"0012", "33909100", "SENTENÇAS JUDICIAIS", "", "", "750,25", "750,25"},
        // A type outside 1 to 4 shows only in the total.
        {"99.999.9999.9999", "RESERVA DE CONTINGÊNCIA", "", "", "", "100,00"},
        {"0013", "33903900", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", "", "", "", "100,00"},
        {"02002", "SECRETARIA DE EDUCAÇÃO", "10.000,00", "1.234.567,89", "", "1.244.567,89"},
        {"12.361.0010.1001", "CONSTRUÇÃO DE ESCOLAS", "10.000,00", "", "", "10.000,00"},
        {"0020", "44905100", "OBRAS E INSTALAÇÕES", "10.000,00", "", "", "10.000,00"},
        {"12.361.0010.2002", "MANUTENÇÃO DO ENSINO", "", "1.234.567,89", "", "1.234.567,89"},
        {"0021", "33903000", "MATERIAL DE CONSUMO", "", "1.234.567,89", "", "1.234.567,89"},
        {"2", "PODER LEGISLATIVO", "", "50.800,00", "", "50.800,00"},
        {"01001", "CÂMARA MUNICIPAL", "", "50.800,00", "", "50.800,00"},
        {"01.031.0001.2003", "MANUTENÇÃO DA CÂMARA", "", "50.800,00", "", "50.800,00"},
        {"0030", "31901100", "VENCIMENTOS E VANTAGENS FIXAS", "", "50.000,00", "", "50.000,00"},
        {"0030", "33903900", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", "", "800,00", "", "800,00"},
        T(QStringLiteral("TOTAL"), {"10.000,00", "1.290.167,39", "5.750,25", "1.306.017,64"}),
    };
}

} // namespace

TEST_F(AnexosDespesa, anexoVSplitsByActionTypeWithGroupSumsOnTheHeadings)
{
    // Consolidated March over the plain scenario.
    const report::Document doc = annexes::TFAnexoQDD(Marco()).Relatorio(*b.banco);
    const std::vector<QStringList> esperado = QddDeMarco();
    EXPECT_EQ(Corpo(doc), esperado);
}

TEST(ValoresPorTipo, putsTheAmountInTheColumnOfTheActionType)
{
    // Any non-zero amount will do; z is the zero amount.
    const fb::Decimal v(12345, 2);
    const fb::Decimal z;
    struct Caso { const char *tipo; std::vector<fb::Decimal> esperado; };
    // Types 1 and 2 each have their own column, 3 and 4 share the third, and any other type, the
    // empty one included, falls in none of them.
    const Caso casos[] = {{"1", {v, z, z}}, {"2", {z, v, z}}, {"3", {z, z, v}}, {"4", {z, z, v}},
                          {"5", {z, z, z}}, {"", {z, z, z}}};
    for (const Caso &c : casos)
        EXPECT_EQ(annexes::ValoresPorTipo(QLatin1String(c.tipo), v), c.esperado) << c.tipo;
}

TEST_F(AnexosDespesa, anexoIExportedToPdfReadsBackWithItsAccents)
{
    const report::Document doc = annexes::TFAnexoEmpenhos(Marco()).Relatorio(*b.banco);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Report.pdf"));
    // exportPdf returns false when it cannot write the file.
    ASSERT_TRUE(report::exportPdf(doc, arquivo));
    const testpdf::Pdf pdf = testpdf::read(arquivo);
    // One PDF page for each page of the document.
    ASSERT_EQ(pdf.pages.size(), doc.pages.size());
    EXPECT_EQ(pdf.title, QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"));
    for (const testpdf::Page &p : pdf.pages) {
        // Landscape: each page is wider than it is tall.
        EXPECT_GT(p.size.width(), p.size.height()) << "landscape";
        EXPECT_TRUE(p.text.contains(QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2016")));
        EXPECT_TRUE(p.text.contains(QStringLiteral("REFERÊNCIA : MARçO DE 2016")));
    }
    const QString primeira = pdf.pages.front().text;
    // Accented capitals and lower case from the first page must come back as the same characters
    // when the PDF is read.
    for (const char *texto : {"PREFEITURA MUNICIPAL DE SÃO JOÃO", "CÂMARA MUNICIPAL", "ZÉLIA COMÉRCIO LTDA",
                              "TOTAL DA UNIDADE ORÇAMENTÁRIA", "Saldo", "à Pagar", "1.234.567,89"})
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(texto))) << texto;
    // The grand total is printed on the last page only.
    EXPECT_TRUE(pdf.pages.back().text.contains(QStringLiteral("1.306.318,64")));
}

namespace {

// The commitment lists' amounts as the host's own annexes word them: one
// sub-select per column, a liquidation or payment matched by "the
// commitment or its parent" (an OR no index serves), dated up to :FIM.
const QString kValoresUmAUm = QStringLiteral(
    "SELECT A.PKEMP, "
    "COALESCE((SELECT -SUM(N.VADEM) FROM DESPES N WHERE (N.PKEMPA = A.PKEMP) AND (N.VADEM < 0) "
    "  AND (N.DATAE <= :FIM)), 0) AS ANULADO, "
    "COALESCE((SELECT SUM(X.VADEM) FROM VIEWLIQ X INNER JOIN DESPES Y ON Y.PKEMP = X.PKEMP "
    "  WHERE ((Y.PKEMP = A.PKEMP) OR (Y.PKEMPA = A.PKEMP)) AND (X.DATAE <= :FIM)), 0) AS LIQUIDADO, "
    "COALESCE((SELECT SUM(X.VALOR) FROM RATEIO_PAGAMENTO X INNER JOIN DESPES Y ON Y.PKEMP = X.PKEMP "
    "  WHERE ((Y.PKEMP = A.PKEMP) OR (Y.PKEMPA = A.PKEMP)) AND (X.DTLAN <= :FIM)), 0) AS PAGO, "
    "COALESCE(A.VADEM, 0) "
    "+ COALESCE((SELECT SUM(F.VADEM) FROM DESPES F WHERE (F.PKEMPA = A.PKEMP) AND (F.REFORCO = 'S') "
    "  AND (F.DATAE <= :FIM)), 0) "
    "- COALESCE((SELECT -SUM(N.VADEM) FROM DESPES N WHERE (N.PKEMPA = A.PKEMP) AND (N.VADEM < 0) "
    "  AND (N.DATAE <= :FIM)), 0) "
    "- COALESCE((SELECT SUM(X.VALOR) FROM RATEIO_PAGAMENTO X INNER JOIN DESPES Y ON Y.PKEMP = X.PKEMP "
    "  WHERE ((Y.PKEMP = A.PKEMP) OR (Y.PKEMPA = A.PKEMP)) AND (X.DTLAN <= :FIM)), 0) AS APAGAR "
    "FROM DESPES A WHERE A.VADEM > 0 ORDER BY A.PKEMP");

} // namespace

// Besides the scenario's child commitment 3 (liquidated itself, its parent 1
// paid), a grandchild (70, child of 3: counts for 3, not for 1), a row that
// names itself as its parent (71: its rows count once), an annulment that
// is liquidated (72, child of 4), a payment of no commitment and the year
// before's commitments: the one grouped pass gives every commitment exactly
// the amounts the sub-selects give, at every date.
TEST_F(AnexosDespesa, theGroupedAmountsAreThoseOfOneSubSelectPerCommitment)
{
    // Adds the previous year's commitments, so commitments dated 2015 take part too.
    CarregaCenario(*b.banco, QStringLiteral("cenario_despesa_anterior.sql"));
    for (const char *sql : {
             "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC) "
             "VALUES (70, 3, '00001', '2016-03-02', 10, 1, 50.00, 'S', '0100', '33903000')",
             "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC) "
             "VALUES (71, 71, '00071', '2016-02-02', 10, 1, 80.00, 'S', '0100', '33903000')",
             "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC) "
             "VALUES (72, 4, '00004', '2016-03-04', 10, 2, -500.50, 'N', '0100', '33903900')",
             "INSERT INTO FIX_VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (70, '2016-03-03', 30.00)",
             "INSERT INTO FIX_VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (71, '2016-02-03', 80.00)",
             "INSERT INTO FIX_VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (72, '2016-03-05', 0.10)",
             "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (70, 70, '2016-03-04', 20.00)",
             "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (71, 71, '2016-02-04', 0.20)",
             "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (72, 999, '2016-02-04', 7.00)",
         })
        b.banco->execute(QString::fromUtf8(sql));

    // Before the year, the end of February (29 in 2016), the end of March and the end of the year.
    for (const QDate fim : {QDate(2015, 12, 31), QDate(2016, 2, 29), QDate(2016, 3, 31), QDate(2016, 12, 31)}) {
        SCOPED_TRACE(fim.toString(Qt::ISODate).toStdString());
        fb::Params p;
        p.set(QStringLiteral("FIM"), fim);
        // The reference values come from the per-commitment sub-selects, run with :FIM set to this
        // date.
        const annexes::Dados esperado(b.banco->query(kValoresUmAUm, p));
        // Same rows and same order (VADEM > 0, by PKEMP) as the reference query, so row r of one
        // matches row r of the other.
        fb::Result linhas = b.banco->query(
            QStringLiteral("SELECT PKEMP, COALESCE(VADEM, 0) AS VALOR_EMPENHO FROM DESPES WHERE VADEM > 0 "
                           "ORDER BY PKEMP"));
        fb::Snapshot leitura(*b.banco);
        // LeValoresEmpenhos reads the amounts of every commitment in one grouped pass up to the
        // date, and AcrescentaValores adds them as columns to these rows.
        annexes::AcrescentaValores(linhas, annexes::LeValoresEmpenhos(leitura, fim));
        const annexes::Dados agrupado(std::move(linhas));
        // Both sides must hold the same commitments before they are compared row by row.
        ASSERT_EQ(agrupado.Linhas(), esperado.Linhas());
        const QStringList colunas = {"ANULADO", "LIQUIDADO", "PAGO", "APAGAR"};
        // On a mismatch the PKEMP is printed, to name the commitment.
        for (int r = 0; r < esperado.Linhas(); ++r)
            EXPECT_EQ(agrupado.ValoresDaLinha(r, colunas), esperado.ValoresDaLinha(r, colunas))
                << "PKEMP " << esperado.Inteiro(r, QStringLiteral("PKEMP"));
    }

    // The cases worked out by hand, at 31.03.2016: 1 counts its child 3's
    // liquidation and payment, not its grandchild 70's; 3 counts 70's and
    // its reinforcement; 71 counts itself once.
    fb::Result linhas = b.banco->query(QStringLiteral(
        "SELECT PKEMP, COALESCE(VADEM, 0) AS VALOR_EMPENHO FROM DESPES WHERE PKEMP IN (1, 3, 4, 71) ORDER BY PKEMP"));
    fb::Snapshot leitura(*b.banco);
    // The same grouped pass, at the end of March, over the four commitments of the worked cases.
    annexes::AcrescentaValores(linhas, annexes::LeValoresEmpenhos(leitura, QDate(2016, 3, 31)));
    const annexes::Dados d(std::move(linhas));
    // Turns four decimal texts into the expected ANULADO, LIQUIDADO, PAGO and APAGAR values; each
    // text must parse.
    const auto v = [](const char *a, const char *l, const char *p, const char *s) {
        return std::vector<fb::Decimal>{*fb::Decimal::parse(QLatin1String(a)), *fb::Decimal::parse(QLatin1String(l)),
                                        *fb::Decimal::parse(QLatin1String(p)), *fb::Decimal::parse(QLatin1String(s))};
    };
    const QStringList colunas = {"ANULADO", "LIQUIDADO", "PAGO", "APAGAR"};
    // Rows follow PKEMP order, so rows 0 to 3 are commitments 1, 3, 4 and 71.
    EXPECT_EQ(d.ValoresDaLinha(0, colunas), v("100.00", "800.00", "650.00", "450.00"));
    EXPECT_EQ(d.ValoresDaLinha(1, colunas), v("0", "230.00", "170.00", "80.00"));
    // The 500,50 annulled and the 0,10 liquidated belong to 72, which names 4 as its parent, so
    // they count for 4.
    EXPECT_EQ(d.ValoresDaLinha(2, colunas), v("500.50", "0.10", "0", "2000.00"));
    // 71 is both the commitment and, through its own parent key and REFORCO 'S', its own
    // reinforcement: 80,00 + 80,00 − 0,20 = 159,80, while its liquidation counts once at 80,00.
    EXPECT_EQ(d.ValoresDaLinha(3, colunas), v("0", "80.00", "0.20", "159.80"));
}

// The year before's commitments live in DESPES with their own dates: March's
// list of the year's commitments shows none of them, the list by supplier
// every one still owed, whatever its month, with what was annulled,
// liquidated and paid on it up to March's end, in either year.
TEST_F(AnexosDespesa, periodsGoByDateSoCarriedOverCommitmentsAreInAnexoIIIAndNotInAnexoI)
{
    CarregaCenario(*b.banco, QStringLiteral("cenario_despesa_anterior.sql"));
    // March's annex I, after the previous year's scenario is loaded.
    const std::vector<QStringList> anexoI = Corpo(annexes::TFAnexoEmpenhos(Marco()).Relatorio(*b.banco));
    for (const QStringList &l : anexoI)
        EXPECT_FALSE(l.contains(QStringLiteral("00060")) || l.contains(QStringLiteral("00061"))) << l.join(u'|').toStdString();
    // The grand total is the one of the plain scenario, so none of the 2015 commitments reached
    // annex I.
    EXPECT_EQ(anexoI.back(), T(QStringLiteral("TOTAL GERAL"), {"1.306.318,64", "200,00", "60.900,00", "59.849,99",
                                                               "1.246.468,65"}));

    const std::vector<QStringList> anexoIII = Corpo(annexes::TFAnexoRestosFornecedor(Marco()).Relatorio(*b.banco));
    const QString antonio = QStringLiteral("ANTÔNIO SERVIÇOS ME");
    // Both 2015 commitments are still owed and appear in annex III, with what was done on them up
    // to the end of March.
    for (const QStringList &linha : {QStringList({antonio, "00060", "10/02/2015", "500,00", "", "", "", "500,00"}),
                                     QStringList({antonio, "00061", "20/11/2015", "810,00", "40,00", "300,00",
                                                  "150,00", "810,00"})})
        EXPECT_NE(std::find(anexoIII.begin(), anexoIII.end(), linha), anexoIII.end()) << linha.join(u'|').toStdString();
    // The eight rows of the plain scenario plus the two carried-over commitments.
    EXPECT_EQ(anexoIII.size(), 10u);
    EXPECT_EQ(anexoIII.back(), T(QStringLiteral("Total Geral"), {"1.245.728,40", "240,00", "56.000,00", "54.849,99",
                                                                 "1.245.678,40"}));
}

// A commitment whose unit, project/activity, category, power or creditor
// the host lacks is listed under "NÃO INFORMADO", and the totals keep it.
TEST_F(AnexosDespesa, aMissingNameIsPrintedAsNotInformedAndTheCommitmentCounts)
{
    // Adds commitments whose unit, project/activity, category, power or creditor has no name in
    // the database.
    CarregaCenario(*b.banco, QStringLiteral("cenario_despesa_sem_nomes.sql"));
    const QString z = QStringLiteral("0,00"), n = annexes::kNaoInformado;
    const std::vector<QStringList> anexoI = Corpo(annexes::TFAnexoEmpenhos(Marco()).Relatorio(*b.banco));
    // The six rows of the commitment without a unit and the seven at the end of the list must both
    // be there.
    ASSERT_GE(anexoI.size(), 13u);
    // A commitment with no unit or project sorts first, with a blank code and kNaoInformado in
    // place of both names.
    const std::vector<QStringList> semUnidade = {
        {"", n},
        {"", n},
        {"MARIA DAS DORES", "00063", "21/03/2016", "33903000", "10,00", z, z, z, "10,00"},
        T(QStringLiteral("TOTAL DO ELEMENTO"), {"10,00", z, z, z, "10,00"}),
        T(QStringLiteral("TOTAL DO PROJETO ATIVIDADE"), {"10,00", z, z, z, "10,00"}),
        T(QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA"), {"10,00", z, z, z, "10,00"}),
    };
    // The first six body rows.
    EXPECT_EQ(std::vector<QStringList>(anexoI.begin(), anexoI.begin() + 6), semUnidade);
    // A unit code the database does not know keeps its code and gets kNaoInformado as its name;
    // the grand total grows by 10,00 + 123,45 over the plain scenario's.
    const std::vector<QStringList> unidadeDesconhecida = {
        {"03001", n},
        {"8888", n},
        {n, "00062", "20/03/2016", "33903600", "123,45", z, z, z, "123,45"},
        T(QStringLiteral("TOTAL DO ELEMENTO"), {"123,45", z, z, z, "123,45"}),
        T(QStringLiteral("TOTAL DO PROJETO ATIVIDADE"), {"123,45", z, z, z, "123,45"}),
        T(QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA"), {"123,45", z, z, z, "123,45"}),
        T(QStringLiteral("TOTAL GERAL"), {"1.306.452,09", "200,00", "60.900,00", "59.849,99", "1.246.602,10"}),
    };
    // The last seven body rows, the grand total included.
    EXPECT_EQ(std::vector<QStringList>(anexoI.end() - 7, anexoI.end()), unidadeDesconhecida);

    const std::vector<QStringList> anexoII = Corpo(annexes::TFAnexoRestos(Marco()).Relatorio(*b.banco));
    EXPECT_NE(std::find(anexoII.begin(), anexoII.end(),
                        QStringList({"00062", "20/03/2016", "04.122.0003.8888", "33903600", n, "", "123,45", "", "", "",
                                     "123,45"})),
              anexoII.end());
    const std::vector<QStringList> anexoIII = Corpo(annexes::TFAnexoRestosFornecedor(Marco()).Relatorio(*b.banco));
    ASSERT_FALSE(anexoIII.empty());
    // The commitment with no creditor name is the first row of the list by creditor.
    EXPECT_EQ(anexoIII.front(), QStringList({n, "00062", "20/03/2016", "123,45", "", "", "", "123,45"}));

    const std::vector<QStringList> anexoV = Corpo(annexes::TFAnexoQDD(Marco()).Relatorio(*b.banco));
    // The ficha without power, unit or functional code first, under three
    // headings of its own; the unknown unit within power 1, after 02002.
    std::vector<QStringList> esperadoV = QddDeMarco();
    // The unknown unit's rows go just before the legislative power, at the end of power 1.
    const auto poder2 = std::find(esperadoV.begin(), esperadoV.end(),
                                  QStringList({"2", "PODER LEGISLATIVO", "", "50.800,00", "", "50.800,00"}));
    ASSERT_NE(poder2, esperadoV.end());
    esperadoV.insert(poder2, {{"03001", n, "", "", "", "123,45"},
                              {"04.122.0003.8888", n, "", "", "", "123,45"},
                              {"0050", "33903600", n, "", "", "", "123,45"}});
    // The ficha with no power, unit or code goes before everything, under three headings of its
    // own.
    esperadoV.insert(esperadoV.begin(), {{"", n, "", "", "", "10,00"},
                                         {"", n, "", "", "", "10,00"},
                                         {"", n, "", "", "", "10,00"},
                                         {"0051", "33903000", "MATERIAL DE CONSUMO", "", "", "", "10,00"}});
    // Index 4 is power 1's line after the four rows inserted at the front; its total takes the
    // unknown unit's 123,45: 1.255.217,64 + 123,45 = 1.255.341,09.
    esperadoV[4] = QStringList({"1", "PODER EXECUTIVO", "10.000,00", "1.239.367,39", "5.750,25", "1.255.341,09"});
    // The grand total takes both: 1.306.017,64 + 123,45 + 10,00 = 1.306.151,09.
    esperadoV.back() = T(QStringLiteral("TOTAL"), {"10.000,00", "1.290.167,39", "5.750,25", "1.306.151,09"});
    EXPECT_EQ(anexoV, esperadoV);
}

// Sums are exact: six amounts of 9.999.999.999.999,99 and 0,10 and 0,20
// make 60.000.000.000.000,24, which a double would print ,25.
TEST_F(AnexosDespesa, sumsAreExactWhereADoubleWouldMissACent)
{
    // Ficha 70 of entity 3, so the "03 - Outra" report below sees only the commitments added here.
    b.banco->execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CFPRO, "
                                    "PROJATIV, EXTRA) VALUES (70, 3, '1', '02', '01', '02001', '04.122.0002.2001', "
                                    "'2001', 'N')"));
    // Six times 9.999.999.999.999,99 is 59.999.999.999.999,94; with 0,10 and 0,20 this makes
    // 60.000.000.000.000,24.
    const char *valores[] = {"9999999999999.99", "9999999999999.99", "9999999999999.99", "9999999999999.99",
                             "9999999999999.99", "9999999999999.99", "0.10", "0.20"};
    // Keys from 80 up, which the inserts of this test leave free.
    int pkemp = 80;
    for (const char *valor : valores) {
        b.banco->execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, "
                                        "VINGRUPO, CATEC) VALUES (?, ?, '2016-03-01', 70, 1, ?, 'N', '0100', "
                                        "'33903000')"),
                         {pkemp, QString::number(pkemp), *fb::Decimal::parse(QLatin1String(valor))});
        ++pkemp;
    }
    const std::vector<QStringList> corpo =
        Corpo(annexes::TFAnexoEmpenhos(Marco(3, QStringLiteral("03 - Outra"))).Relatorio(*b.banco));
    const QString soma = QStringLiteral("60.000.000.000.000,24"), z = QStringLiteral("0,00");
    ASSERT_FALSE(corpo.empty());
    EXPECT_EQ(corpo.back(), T(QStringLiteral("TOTAL GERAL"), {soma, z, z, z, soma}));
    // All eight commitments share one element, so its total must equal the grand total.
    EXPECT_EQ(ComecamPor(annexes::TFAnexoEmpenhos(Marco(3, QStringLiteral("03 - Outra")))
                             .Relatorio(*b.banco),
                         QStringLiteral("TOTAL DO ELEMENTO")),
              std::vector<QStringList>({T(QStringLiteral("TOTAL DO ELEMENTO"), {soma, z, z, z, soma})}));
}

namespace {

// A sum in cents as the annexes print it under a comma separator: 1.234,56.
QString Impresso(qint64 centavos)
{
    // Whole units; the cents are added after the separator.
    QString inteiro = QString::number(centavos / 100);
    // Inserts a dot every three digits from the right, stopping before the first so no dot leads:
    // 1234567 becomes "1.234.567".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    // The cents are padded to two digits, so 5 cents gives ",05".
    return inteiro + u',' + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

// The consolidated annexes take every commitment of the period, whatever its
// ficha or entity: a ficha without entity goes under its own unit, a
// commitment whose ficha is missing under "NÃO INFORMADO" headings, and the
// grand totals are the database's sums. An entity's annex takes neither.
TEST_F(AnexosDespesa, consolidatedTotalsAreTheDatabasesSumsWhateverTheFichaOrEntity)
{
    // Adds commitments whose ficha has no entity, and one whose ficha is missing from DESDIS.
    CarregaCenario(*b.banco, QStringLiteral("cenario_despesa_sem_entidade.sql"));
    // Sums VADEM in whole cents on the database side and prints it the way the annexes do, so it
    // can be compared with a report cell.
    const auto soma = [&](const QString &sql) {
        return Impresso(b.banco->query(QStringLiteral("SELECT CAST(SUM(VADEM) * 100 AS BIGINT) FROM DESPES ") + sql)
                            .rows.at(0).at(0).toInt64());
    };
    const QString n = annexes::kNaoInformado, z = QStringLiteral("0,00");

    // Annex I: the commitments (not the annulments) with a resource group,
    // from 1 January to the end of March.
    const report::Document anexoI = annexes::TFAnexoEmpenhos(Marco()).Relatorio(*b.banco);
    const std::vector<QStringList> geralI = ComecamPor(anexoI, QStringLiteral("TOTAL GERAL"));
    ASSERT_EQ(geralI.size(), 1u);
    // Cell 1 of the grand total row is the committed column.
    EXPECT_EQ(geralI[0].at(1), soma(QStringLiteral("WHERE VADEM > 0 AND VINGRUPO IS NOT NULL "
                                                   "AND DATAE BETWEEN '2016-01-01' AND '2016-03-31'")));
    const std::vector<QStringList> corpoI = Corpo(anexoI);
    const std::vector<QStringList> semFicha = {
        {"", n},
        {"", n},
        {"MARIA DAS DORES", "00065", "23/03/2016", "33903000", "7,25", z, z, z, "7,25"},
    };
    // std::search needs the three rows next to each other: the two headings, then the commitment
    // under them.
    EXPECT_TRUE(std::search(corpoI.begin(), corpoI.end(), semFicha.begin(), semFicha.end()) != corpoI.end());
    // A commitment with an annulment of 5,00 still owes 45,50 − 5,00 = 40,50.
    EXPECT_NE(std::find(corpoI.begin(), corpoI.end(),
                        QStringList({"MARIA DAS DORES", "00064", "22/03/2016", "33903000", "45,50", "5,00", z, z,
                                     "40,50"})),
              corpoI.end());

    // Annex V: every commitment and annulment up to the end of March but
    // those of the extra-budget fichas.
    const std::vector<QStringList> totalV =
        ComecamPor(annexes::TFAnexoQDD(Marco()).Relatorio(*b.banco), QStringLiteral("TOTAL"));
    ASSERT_EQ(totalV.size(), 1u);
    // The last cell of the TOTAL row is the total column, which includes annulments and excludes
    // only extra-budget fichas.
    EXPECT_EQ(totalV[0].back(), soma(QStringLiteral("WHERE DATAE <= '2016-03-31' "
                                                    "AND FICHA NOT IN (SELECT FICHA FROM DESDIS WHERE EXTRA = 'S')")));

    // Entity 1's annexes: its fichas' commitments only.
    const std::vector<QStringList> geralEntidade =
        ComecamPor(annexes::TFAnexoEmpenhos(Marco(1, QStringLiteral("01 - Prefeitura"))).Relatorio(*b.banco),
                   QStringLiteral("TOTAL GERAL"));
    ASSERT_EQ(geralEntidade.size(), 1u);
    // For a single entity, only commitments on fichas whose DESDIS row names that entity are
    // counted.
    EXPECT_EQ(geralEntidade[0].at(1), soma(QStringLiteral("WHERE VADEM > 0 AND VINGRUPO IS NOT NULL AND DATAE "
                                                          "BETWEEN '2016-01-01' AND '2016-03-31' AND FICHA IN "
                                                          "(SELECT FICHA FROM DESDIS WHERE EMPRESA = 1)")));
}
