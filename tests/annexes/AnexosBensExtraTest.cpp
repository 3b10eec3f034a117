/*
 * Checks annexes IV, VI and VII against the rows of cenario_bens_extra.sql. The parameterised
 * suite AnexoPeriodo checks what the three annexes share: A4 landscape pages, the first four
 * header lines and a single "no data" page when nothing falls in the period. The AnexosBensExtra
 * suite compares the body rows that Corpo reads back with rows worked out for the scenario,
 * sometimes after inserting rows into FIX_RAZAO_EXTRA first. Every report is built from an
 * EscolhaAnexo made by Mes and is asked of the fixture's BancoAnexos attachment, with
 * ui::RecordingSeams alive beside it.
 */
#include "AnexosTeste.h"

#include "annexes/TFAnexoBens.h"
#include "annexes/TFAnexoExtra.h"
#include "annexes/TFAnexoExtraDetalhes.h"
#include "annexes/PeriodoAnexo.h"
#include "ReportFixtures.h"
#include "platform/ui/RecordingSeams.h"

#include <functional>

namespace {

using annexes::EscolhaAnexo;
using annexes::TFAnexo;

// Entity texts in the "code - name" form the chooser lists; Mes stores one as textoEntidade next
// to its code in CodEmp, and the header prints the part after the code in capitals.
const QString kPrefeitura = QStringLiteral("01 - Prefeitura Municipal de São João");
const QString kCamara = QStringLiteral("02 - Câmara Municipal de São João");
// Annexes VI and VII share this title, and VII adds " - DETALHADO", so a change here moves both
// expected titles.
const QString kTituloExtra =
    QStringLiteral("DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO");

// One parameter of AnexoPeriodo: the numeral used in test names and failure messages, a factory
// that builds the annex from a choice, and the title that doc.title and the third header line must
// show.
struct Anexo
{
    const char *nome;
    std::function<std::unique_ptr<TFAnexo>(const EscolhaAnexo &)> cria;
    QString titulo;
};

// Lets one table hold different annex classes behind the TFAnexo base; each call of the returned
// function makes a new instance for the choice it gets.
template<class A>
std::function<std::unique_ptr<TFAnexo>(const EscolhaAnexo &)> Cria()
{
    return [](const EscolhaAnexo &e) { return std::make_unique<A>(e); };
}

// The instantiation below names each test after nome, so the numerals must stay unique and usable
// in a test name.
const Anexo kAnexos[] = {
    {"IV", Cria<annexes::TFAnexoBens>(), QStringLiteral("BENS INCORPORADOS")},
    {"VI", Cria<annexes::TFAnexoExtra>(), kTituloExtra},
    {"VII", Cria<annexes::TFAnexoExtraDetalhes>(), kTituloExtra + QStringLiteral(" - DETALHADO")},
};

// gtest uses this overload to print a parameter, so a failure reads "ANEXO VI" and not the raw
// bytes of the struct.
void PrintTo(const Anexo &a, std::ostream *os)
{
    *os << "ANEXO " << a.nome;
}

// The period of a month as the chooser works it out.
EscolhaAnexo Mes(int mes, qint64 codEmp = 0, const QString &entidade = foundation::kItemConsolidado)
{
    // Fields not set below keep the defaults of EscolhaAnexo.
    EscolhaAnexo e;
    e.mes = mes;
    // The month is zero-padded to two digits, so Mes(3) gives "03 - Mês".
    e.textoMes = QStringLiteral("%1 - Mês").arg(mes, 2, 10, QLatin1Char('0'));
    e.textoEntidade = entidade;
    // With the default arguments (code 0 and kItemConsolidado) the choice is the consolidated view
    // of every entity.
    e.CodEmp = codEmp;
    // The period comes from PeriodoDoMes for 2016 and not from the calendar month: the January
    // tests below show it starting on the 2nd.
    const annexes::Periodo periodo = annexes::PeriodoDoMes(mes, 2016);
    e.DtIni = periodo.inicio;
    e.DtFim = periodo.fim;
    return e;
}

class AnexoPeriodo : public ::testing::TestWithParam<Anexo>
{
protected:
    // A new annex is built for each choice, so one test can ask for several reports with the same
    // parameter.
    report::Document Relatorio(const EscolhaAnexo &e) { return GetParam().cria(e)->Relatorio(*b.banco); }

    ui::RecordingSeams seams;
    BancoAnexos b{QStringLiteral("cenario_bens_extra.sql")};
};

} // namespace

TEST_P(AnexoPeriodo, isA4LandscapeWithTheCommonHeaderAndOnePageSayingSoWithoutRows)
{
    // The chamber's March, so the entity line of the header names the chamber and not the
    // consolidated view.
    const report::Document doc = Relatorio(Mes(3, 2, kCamara));
    EXPECT_TRUE(doc.setup.size.isEquivalentTo(QPageSize(QPageSize::A4)));
    EXPECT_EQ(doc.setup.orientation, QPageLayout::Landscape);
    // 6.35 mm on every side.
    EXPECT_EQ(doc.setup.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
    EXPECT_EQ(doc.title, GetParam().titulo);
    // Le splits each page into its header lines and body lines.
    const std::vector<PaginaLida> paginas = Le(doc);
    ASSERT_EQ(paginas.size(), 1u);
    // The client in capitals with the page counter, the year line, the annex title, then the
    // entity and year. Only a to z are upper-cased, so "â" and "ã" stay lower case in the entity
    // name.
    const std::vector<QStringList> esperado = {
        {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QStringLiteral("Página 1 de 1")},
        {QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2016")},
        {GetParam().titulo},
        {QStringLiteral("ENTIDADE: CâMARA MUNICIPAL DE SãO JOãO"), QStringLiteral("EXERCÍCIO : 2016")},
    };
    // Only the first four header lines are compared, because the column captions after them differ
    // from annex to annex.
    EXPECT_EQ(std::vector<QStringList>(paginas[0].cabecalho.begin(), paginas[0].cabecalho.begin() + 4), esperado);

    // June has neither incorporations nor ledger rows; a period typed the
    // wrong way round is taken as it is and finds nothing either.
    EscolhaAnexo invertido = Mes(3);
    // After the swap DtIni falls after DtFim, and the report must still come out as the one-page
    // "no data" document.
    std::swap(invertido.DtIni, invertido.DtFim);
    for (const EscolhaAnexo &e : {Mes(6), invertido}) {
        const report::Document vazio = Relatorio(e);
        ASSERT_EQ(vazio.pages.size(), 1u);
        // kSemDados must be the only text on the page: no header and no totals.
        EXPECT_EQ(reporttest::texts(vazio.pages[0]), QStringList{annexes::kSemDados});
        EXPECT_EQ(vazio.setup.orientation, QPageLayout::Landscape);
    }
}

// Each test name ends with the annex numeral, as in Anexos/AnexoPeriodo.isA4...../IV.
INSTANTIATE_TEST_SUITE_P(Anexos, AnexoPeriodo, ::testing::ValuesIn(kAnexos),
                         [](const auto &info) { return std::string(info.param.nome); });

namespace {

class AnexosBensExtra : public ::testing::Test
{
protected:
    ui::RecordingSeams seams;
    BancoAnexos b{QStringLiteral("cenario_bens_extra.sql")};
};

} // namespace

// The lines and sums below are worked out by hand in cenario_bens_extra.sql.
TEST_F(AnexosBensExtra, anexoIVListsEachAssetOnceByKindWithGroupTotalsAndBlanksZeros)
{
    // Consolidated March, so the assets of both entities and the one whose sector names no
    // department are listed.
    const report::Document doc = annexes::TFAnexoBens(Mes(3)).Relatorio(*b.banco);
    const std::vector<QStringList> esperado = {
        L({"BENS IMÓVEIS"}),
        L({"TERRENO DO CENTRO ADMINISTRATIVO", "05/03/2016", "150.000,00"}),
        // Revalued within the period (counted) and after it (not).
        L({"EDIFÍCIO DA CÂMARA MUNICIPAL", "10/03/2016", "82.000,00"}),
        L({"TOTAL DO GRUPO:", "BENS IMÓVEIS", "232.000,00"}),
        L({"BENS MÓVEIS"}),
        // Two incorporations: one line, at the first date, the value once.
        L({"COMPUTADOR DESKTOP CORE I5", "02/03/2016", "5.000,00"}),
        // Written off after the period.
        L({"MESA DE REUNIÃO", "12/03/2016", "900,00"}),
        L({"CADEIRA GIRATÓRIA", "15/03/2016", "450,00"}),
        // Its sector names no department: only in the consolidated view.
        L({"IMPRESSORA LASER", "18/03/2016", "1.200,00"}),
        L({"DOAÇÃO - LIVROS DA BIBLIOTECA", "22/03/2016", ""}),
        L({"TOTAL DO GRUPO:", "BENS MÓVEIS", "7.550,00"}),
        L({"TOTAL GERAL", "239.550,00"}),
    };
    // Corpo collects the body rows of every page in order, so both the row order and the group
    // totals are checked.
    EXPECT_EQ(Corpo(doc), esperado);
}

TEST_F(AnexosBensExtra, anexoIVOfOneEntityOrOfJanuary)
{
    // Each case pairs a choice with the full body it must produce.
    struct Caso { EscolhaAnexo escolha; std::vector<QStringList> esperado; };
    const Caso casos[] = {
        {Mes(3, 1, kPrefeitura),
         {L({"BENS IMÓVEIS"}), L({"TERRENO DO CENTRO ADMINISTRATIVO", "05/03/2016", "150.000,00"}),
          L({"TOTAL DO GRUPO:", "BENS IMÓVEIS", "150.000,00"}), L({"BENS MÓVEIS"}),
          L({"COMPUTADOR DESKTOP CORE I5", "02/03/2016", "5.000,00"}), L({"MESA DE REUNIÃO", "12/03/2016", "900,00"}),
          L({"DOAÇÃO - LIVROS DA BIBLIOTECA", "22/03/2016", ""}), L({"TOTAL DO GRUPO:", "BENS MÓVEIS", "5.900,00"}),
          L({"TOTAL GERAL", "155.900,00"})}},
        {Mes(3, 2, kCamara),
         {L({"BENS IMÓVEIS"}), L({"EDIFÍCIO DA CÂMARA MUNICIPAL", "10/03/2016", "82.000,00"}),
          L({"TOTAL DO GRUPO:", "BENS IMÓVEIS", "82.000,00"}), L({"BENS MÓVEIS"}),
          L({"CADEIRA GIRATÓRIA", "15/03/2016", "450,00"}), L({"TOTAL DO GRUPO:", "BENS MÓVEIS", "450,00"}),
          L({"TOTAL GERAL", "82.450,00"})}},
        // January runs from its 2nd: the incorporation of the 1st is not listed.
        {Mes(1),
         {L({"BENS MÓVEIS"}), L({"ESTANTE DE AÇO", "15/01/2016", "300,00"}),
          L({"TOTAL DO GRUPO:", "BENS MÓVEIS", "300,00"}), L({"TOTAL GERAL", "300,00"})}},
    };
    for (const Caso &c : casos) {
        // Puts the entity and month texts on every failure, since the three cases share one
        // EXPECT.
        SCOPED_TRACE(c.escolha.textoEntidade.toStdString() + " " + c.escolha.textoMes.toStdString());
        EXPECT_EQ(Corpo(annexes::TFAnexoBens(c.escolha).Relatorio(*b.banco)), c.esperado);
    }
}

TEST_F(AnexosBensExtra, anexoVISumsEachFichaUnderItsEntityAndLeavesOutRowsWithoutFicha)
{
    const std::vector<QStringList> prefeitura = {
        L({"0001", "Prefeitura Municipal de São João", "1.200,00", "3.250,50", "3.000,00", "1.450,50"}),
        L({"0501", "CONSIGNAÇÕES - INSS", "1.000,00", "2.500,00", "3.000,00", "500,00"}),
        L({"0502", "CONSIGNAÇÕES - IRRF", "200,00", "750,50", "0,00", "950,50"}),
    };
    const std::vector<QStringList> camara = {
        L({"0002", "Câmara Municipal de São João", "300,00", "1.634,56", "234,56", "1.700,00"}),
        L({"0601", "CONSIGNAÇÕES - INSS", "300,00", "400,00", "0,00", "700,00"}),
        L({"0602", "DEPÓSITOS DIVERSOS", "0,00", "1.234,56", "234,56", "1.000,00"}),
    };
    // The consolidated list puts the town hall's rows before the chamber's, and each column of the
    // total adds the two entity lines, for example 1.200,00 + 300,00 = 1.500,00.
    std::vector<QStringList> todas = prefeitura;
    todas.insert(todas.end(), camara.begin(), camara.end());
    todas.push_back(L({"TOTAL", "1.500,00", "4.885,06", "3.234,56", "3.150,50"}));
    EXPECT_EQ(Corpo(annexes::TFAnexoExtra(Mes(3)).Relatorio(*b.banco)), todas);

    // With CodEmp 2 only the chamber's rows are kept, and the total repeats its entity line.
    std::vector<QStringList> soCamara = camara;
    soCamara.push_back(L({"TOTAL", "300,00", "1.634,56", "234,56", "1.700,00"}));
    EXPECT_EQ(Corpo(annexes::TFAnexoExtra(Mes(3, 2, kCamara)).Relatorio(*b.banco)), soCamara);
}

TEST_F(AnexosBensExtra, anexoVIIHeadsEachEntityOnceWithTheSumsOfItsOwnRows)
{
    // The last column of each row is the first plus the second minus the third: 1.000,00 +
    // 2.500,00 − 0,00 = 3.500,00 on the first ledger row, and 1.000,00 + 2.500,00 − 3.000,00 =
    // 500,00 on its account line.
    const std::vector<QStringList> prefeitura = {
        L({"1", "Prefeitura Municipal de São João", "1.200,00", "3.250,50", "3.000,00", "1.450,50"}),
        L({"21881010100", "CONSIGNAÇÕES - INSS", "1.000,00", "2.500,00", "3.000,00", "500,00"}),
        L({"0501", "05/03/2016", "RETENÇÃO INSS FOLHA FEVEREIRO", "1.000,00", "2.500,00", "0,00", "3.500,00"}),
        L({"0501", "20/03/2016", "RECOLHIMENTO INSS", "0,00", "0,00", "3.000,00", "-3.000,00"}),
        L({"21881010200", "CONSIGNAÇÕES - IRRF", "200,00", "750,50", "0,00", "950,50"}),
        L({"0502", "10/03/2016", "RETENÇÃO IRRF", "200,00", "750,50", "0,00", "950,50"}),
    };
    const std::vector<QStringList> camara = {
        L({"2", "Câmara Municipal de São João", "300,00", "1.634,56", "234,56", "1.700,00"}),
        L({"21881010100", "CONSIGNAÇÕES - INSS", "300,00", "400,00", "0,00", "700,00"}),
        L({"0601", "07/03/2016", "RETENÇÃO INSS CÂMARA", "300,00", "400,00", "0,00", "700,00"}),
        L({"21881019900", "DEPÓSITOS DIVERSOS", "0,00", "1.234,56", "234,56", "1.000,00"}),
        L({"0602", "25/03/2016", "CAUÇÃO CONTRATO 3/2016", "0,00", "1.234,56", "234,56", "1.000,00"}),
    };
    std::vector<QStringList> todas = prefeitura;
    todas.insert(todas.end(), camara.begin(), camara.end());
    todas.push_back(L({"TOTAL", "1.500,00", "4.885,06", "3.234,56", "3.150,50"}));
    EXPECT_EQ(Corpo(annexes::TFAnexoExtraDetalhes(Mes(3)).Relatorio(*b.banco)), todas);

    std::vector<QStringList> soPrefeitura = prefeitura;
    soPrefeitura.push_back(L({"TOTAL", "1.200,00", "3.250,50", "3.000,00", "1.450,50"}));
    EXPECT_EQ(Corpo(annexes::TFAnexoExtraDetalhes(Mes(3, 1, kPrefeitura)).Relatorio(*b.banco)),
              soPrefeitura);
}

TEST_F(AnexosBensExtra, theLedgerIsAskedForThePeriodFromJanuarysSecond)
{
    // A row of the 1st of January is outside the month; one of the 2nd is in.
    b.banco->execute(QStringLiteral("INSERT INTO FIX_RAZAO_EXTRA VALUES (1, 501, '21881010100', "
                                    "'CONSIGNAÇÕES - INSS', '2016-01-01', 'SALDO DE ABERTURA', 10.00, 0, 0, 10.00)"));
    // Only this row, dated the 2nd, is counted: the expected lines show 0,00 in the first column
    // and 20,00 in the second, not the 10,00 of the 1st.
    b.banco->execute(QStringLiteral("INSERT INTO FIX_RAZAO_EXTRA VALUES (1, 501, '21881010100', "
                                    "'CONSIGNAÇÕES - INSS', '2016-01-02', 'RETENÇÃO JANEIRO', 0, 20.00, 0, 20.00)"));
    EXPECT_EQ(Corpo(annexes::TFAnexoExtra(Mes(1)).Relatorio(*b.banco)),
              std::vector<QStringList>({L({"0001", "Prefeitura Municipal de São João", "0,00", "20,00", "0,00", "20,00"}),
                                        L({"0501", "CONSIGNAÇÕES - INSS", "0,00", "20,00", "0,00", "20,00"}),
                                        L({"TOTAL", "0,00", "20,00", "0,00", "20,00"})}));
}

// Within an entity the fichas follow their titles, not their numbers: the
// chamber's ficha 600, "RETENÇÕES JUDICIAIS", comes after 601 and 602.
TEST_F(AnexosBensExtra, anexoVIOrdersTheFichasOfAnEntityByTitle)
{
    // A chamber ficha whose number comes before 601 but whose title sorts after theirs.
    b.banco->execute(QStringLiteral("INSERT INTO FIX_RAZAO_EXTRA VALUES (2, 600, '21881019800', "
                                    "'RETENÇÕES JUDICIAIS', '2016-03-12', 'RETENÇÃO JUDICIAL', 0.00, 10.00, 0.00, "
                                    "10.00)"));
    // The chamber's line and the total grow by the new 10,00: 1.634,56 + 10,00 = 1.644,56 and
    // 1.700,00 + 10,00 = 1.710,00.
    const std::vector<QStringList> esperado = {
        L({"0002", "Câmara Municipal de São João", "300,00", "1.644,56", "234,56", "1.710,00"}),
        L({"0601", "CONSIGNAÇÕES - INSS", "300,00", "400,00", "0,00", "700,00"}),
        L({"0602", "DEPÓSITOS DIVERSOS", "0,00", "1.234,56", "234,56", "1.000,00"}),
        L({"0600", "RETENÇÕES JUDICIAIS", "0,00", "10,00", "0,00", "10,00"}),
        L({"TOTAL", "300,00", "1.644,56", "234,56", "1.710,00"}),
    };
    EXPECT_EQ(Corpo(annexes::TFAnexoExtra(Mes(3, 2, kCamara)).Relatorio(*b.banco)), esperado);
}
