/*
 * Tests the decree annex report of TFAnexoDecretos by building it on the decree scenario database
 * and reading its pages back as lines of text. Atos splits the body lines into acts, one per
 * heading that opens a page, and gives each act its one-text lines joined as searchable prose and
 * its multi-text lines as allocation lists. The fixture gives each test a fresh database and a
 * ui::RecordingSeams whose separator one test sets. Tests add rows with SQL before building, so
 * each case is checked against the amounts worked out in the scenario. The free functions for the
 * credit type, the heading and month names are checked directly.
 */
#include "AnexosTeste.h"

#include "annexes/TFAnexoDecretos.h"
#include "PdfReader.h"
#include "platform/fb/Snapshot.h"
#include "platform/report/Export.h"
#include "platform/report/RecordingOutput.h"
#include "platform/ui/RecordingSeams.h"

#include <QTemporaryDir>

namespace {

using annexes::EscolhaAnexo;
using annexes::kAlturaTopoDecretos;

// Fills only the entity, its code and the two dates; month, month text and year stay at their
// defaults, unlike the header's Marco, so these tests depend only on DtIni and DtFim.
EscolhaAnexo Periodo(QDate inicio, QDate fim, qint64 codEmp = 0, const QString &entidade = foundation::kItemConsolidado)
{
    EscolhaAnexo e;
    e.textoEntidade = entidade;
    e.CodEmp = codEmp;
    e.DtIni = inicio;
    e.DtFim = fim;
    return e;
}

// March 2016, consolidated, taken through Periodo so that every test's default period is set the
// same way.
EscolhaAnexo Marco()
{
    return Periodo(QDate(2016, 3, 1), QDate(2016, 3, 31));
}

// One act as read from its pages.
struct Ato
{
    // Lines in print order, the heading first, including lines of continuation pages that carry no
    // heading.
    std::vector<QStringList> linhas;   // every body line
    // Texts of one item only, so amounts in lists (several items on a line) never show up here; a
    // phrase that wraps is found again because each line break becomes one blank.
    QString texto;                     // the one-text lines joined by blanks: the memos' paragraphs again
    // Needed where an amount is padded: "R$         4.250,25" becomes "R$ 4.250,25", and a phrase
    // whose wrap falls inside the padding still matches.
    QString simples;                   // the same, runs of blanks made one (a line may break inside a run)

    // The lines of more than one text: the allocation lists.
    std::vector<QStringList> Listas() const
    {
        // A line counts here when it has two or more texts, even if some are empty, such as the
        // missing action name of ficha 121.
        std::vector<QStringList> l;
        for (const QStringList &linha : linhas)
            if (linha.size() > 1)
                l.push_back(linha);
        return l;
    }
    // The one-text lines, in order.
    QStringList Avulsas() const
    {
        // Exactly one text, an empty one included: a blank covering amount of kind 5 stays as ""
        // so EmOrdem can see its place.
        QStringList l;
        for (const QStringList &linha : linhas)
            if (linha.size() == 1)
                l << linha[0];
        return l;
    }
};

// The acts of a report: an act starts with the first body line of a page
// that is a heading.
std::vector<Ato> Atos(const report::Document &doc)
{
    // Pages are read with the decree top height rather than the annex default, so that the
    // header/body split matches this report.
    std::vector<Ato> atos;
    for (const PaginaLida &p : Le(doc, kAlturaTopoDecretos)) {
        for (size_t i = 0; i < p.corpo.size(); ++i) {
            const QStringList &linha = p.corpo[i];
            // A heading must be the first body line of its page and a single text; a line later on
            // a page that starts with "DECRETO Nº" does not open an act, so an act is recognised
            // only where it begins a page.
            const bool titulo = i == 0 && linha.size() == 1
                                && (linha[0].startsWith(QStringLiteral("DECRETO Nº"))
                                    || linha[0].startsWith(QStringLiteral("PORTARIA Nº")));
            // Body lines before any heading still open an act, so none are dropped; lines of a
            // continuation page, which starts with no heading, are added to the act of the page
            // before.
            if (titulo || atos.empty())
                atos.emplace_back();
            atos.back().linhas.push_back(linha);
        }
    }
    for (Ato &a : atos) {
        // Built after every line is collected, since an act's lines can arrive from several pages.
        a.texto = a.Avulsas().join(QLatin1Char(' '));
        a.simples = a.texto.simplified();
    }
    return atos;
}

// Whether `partes` appear in `todas` in this order, others between them.
bool EmOrdem(const QStringList &todas, const QStringList &partes)
{
    // Greedy subsequence match: each text of `todas` moves at most one step along `partes`. For
    // todas {a, x, b} and partes {a, b}, i reaches 2 and the result is true; an empty `partes` is
    // always true, and a part repeated in `partes` needs as many occurrences in `todas`.
    qsizetype i = 0;
    for (const QString &t : todas)
        if (i < partes.size() && t == partes[i])
            ++i;
    return i == partes.size();
}

// gtest builds a new fixture for each test, so rows a test inserts never reach another test.
class AnexoDecretos : public ::testing::Test
{
protected:
    // Builds on the fixture's attachment with the given choice; the result is empty when the
    // period has no decree, as the last period test expects.
    std::optional<report::Document> Relatorio(const EscolhaAnexo &e = Marco())
    {
        return annexes::TFAnexoDecretos(e).Relatorio(*b.banco);
    }
    // Statements run one by one in the order given on the same attachment, so later rows may rely
    // on earlier ones.
    void Executa(std::initializer_list<const char *> comandos)
    {
        for (const char *sql : comandos)
            b.banco->execute(QString::fromUtf8(sql));
    }

    // The amounts test sets its decimal separator before building; the other tests leave it as
    // constructed.
    ui::RecordingSeams seams;
    // The decree scenario replaces the header's default expenditure scenario.
    BancoAnexos b{QStringLiteral("cenario_decretos.sql")};
};

} // namespace

// The amounts below are worked out by hand in cenario_decretos.sql.
TEST_F(AnexoDecretos, aDecreeReadsAsTheActWithItsAllocationsCoveringAmountsAndAnnulments)
{
    // With no arguments this builds for March 2016, consolidated.
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    const std::vector<Ato> atos = Atos(*doc);
    // Three decrees are dated in March; the scenario's others are outside it.
    ASSERT_EQ(atos.size(), 3u);
    const Ato &a = atos[0];
    EXPECT_EQ(a.linhas.front(), L({"DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345"}));
    // Searched in the joined one-text lines, so the phrases may wrap anywhere in the page.
    for (const char *frase :
         {"Abre no orçamento vigente crédito adicional suplementar e da outras providências",
          "O(A) PREFEITO(A) MUNICIPAL DE SÃO JOÃO, no uso de suas atribuições legais.",
          // The amount is right-aligned in 17 characters.
          "Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional suplementar na importância de "
          "R$         4.250,25 distribuídos as seguintes dotações:",
          "Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos provenientes de:",
          "Artigo 3o.- Este decreto entra em vigor na data de sua publicação."})
        EXPECT_TRUE(a.texto.contains(QString::fromUtf8(frase))) << frase << "\n" << a.texto.toStdString();

    // Lines that appear several times in the expected lists are named once: an organ line, then a
    // resource and its binding under each allocation.
    const QStringList adm = L({"1", "02", "001", "SECRETARIA DE ADMINISTRAÇÃO"});
    const QStringList ordinarios = L({"100", "RECURSOS ORDINÁRIOS"});
    const QStringList proprios = L({"0100", "001", "RECURSOS PRÓPRIOS"});
    const QStringList educacao = L({"101", "RECEITAS DE IMPOSTOS - EDUCAÇÃO"});
    const QStringList vinculo = L({"0100", "020", "EDUCAÇÃO - 25%"});
    // Each allocation shows the organ, the ficha with its functional code, action and amount, the
    // economic category with its resource group, then the resource lines; received allocations
    // come before annulled ones.
    const std::vector<QStringList> listas = {
        // received
        adm,
        L({"110", "04.122.0002.2001", "MANUTENÇÃO DA ADMINISTRAÇÃO", "1.500,00"}),
        L({"33903000", "MATERIAL DE CONSUMO", "F.R. Grupo: ", "0", "100", "001"}),
        ordinarios, proprios,
        L({"1", "02", "002", "SECRETARIA DE EDUCAÇÃO"}),
        L({"120", "12.361.0010.1001", "CONSTRUÇÃO DE ESCOLAS", "2.000,00"}),
        L({"44905100", "OBRAS E INSTALAÇÕES", "F.R. Grupo: ", "0", "101", "001"}),
        educacao, vinculo,
        // Neither its project/activity nor its action exists: listed, and counted above.
        L({"121", "12.361.0010.7777", "", "750,25"}),
        L({"33903000", "MATERIAL DE CONSUMO", "F.R. Grupo: ", "0", "101", "001"}),
        educacao, vinculo,
        // annulled: kinds 1 and 3, not the -100,00 of kind 4
        adm,
        L({"111", "04.122.0002.2001", "MANUTENÇÃO DA ADMINISTRAÇÃO", "-1.500,00"}),
        L({"33903900", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", "F.R. Grupo: ", "0", "100", "001"}),
        ordinarios, proprios,
        L({"112", "04.122.0002.2001", "MANUTENÇÃO DA ADMINISTRAÇÃO", "-300,00"}),
        L({"31901100", "VENCIMENTOS E VANTAGENS FIXAS", "F.R. Grupo: ", "0", "100", "001"}),
        ordinarios, proprios,
    };
    // Compared as a whole, so the order, the count and every text of every list line are checked,
    // including empty ones.
    EXPECT_EQ(a.Listas(), listas);

    // Covering amounts of kinds 2, 3, 4 and 5 (blank: it sums to zero), then
    // the annulments, then the place, date and signatures.
    EXPECT_TRUE(EmOrdem(a.Avulsas(), L({"DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345", "2.750,25", "-300,00",
                                        "-100,00", "", "Anulação:", "SÃO JOÃO, 15 de março de 2016", "JOSÉ DA SILVA",
                                        "PREFEITO MUNICIPAL", "DADOS DE ENCERRAMENTO"})))
        << a.Avulsas().join(QStringLiteral(" | ")).toStdString();
    // The leading blank is part of the text, so the item must be exactly " DECRETA:".
    EXPECT_TRUE(a.Avulsas().contains(QStringLiteral(" DECRETA:")));
}

TEST_F(AnexoDecretos, eachDecreeIsOnItsOwnPagesWithItsOwnAmountAndCreditType)
{
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    // Letter, portrait, with equal margins of 6.35 on every side.
    EXPECT_TRUE(doc->setup.size.isEquivalentTo(QPageSize(QPageSize::Letter)));
    EXPECT_EQ(doc->setup.orientation, QPageLayout::Portrait);
    EXPECT_EQ(doc->setup.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));

    // Decrees 1 and 5 lie outside March.
    const std::vector<PaginaLida> paginas = Le(*doc, kAlturaTopoDecretos);
    // One page for each March decree, since each is short enough to fit on a single page.
    ASSERT_EQ(paginas.size(), 3u);
    const char *titulos[] = {"DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345",
                             // No law number: nothing after "LEI N."
                             "DECRETO Nº 13 , DE 20 DE MARÇO DE 2016 - LEI N.",
                             "DECRETO Nº 14 , DE 31 DE MARÇO DE 2016 - LEI N.346"};
    for (size_t p = 0; p < paginas.size(); ++p) {
        // Pages are traced from 1, matching the "Página" numbering.
        SCOPED_TRACE(p + 1);
        ASSERT_FALSE(paginas[p].corpo.empty());
        EXPECT_EQ(paginas[p].corpo.front(), L({titulos[p]}));
        // The header's first line has the page count, here always 3, to the right of the
        // municipality.
        const std::vector<QStringList> cabecalho = {
            L({"PREFEITURA MUNICIPAL DE SÃO JOÃO", QStringLiteral("Página %1 de 3").arg(p + 1).toUtf8().constData()}),
            L({"PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2016"}),
            L({"ENTIDADE: CONSOLIDADO", "EXERCÍCIO : 2016"}),
        };
        EXPECT_EQ(paginas[p].cabecalho, cabecalho);
    }

    const std::vector<Ato> atos = Atos(*doc);
    ASSERT_EQ(atos.size(), 3u);
    // 13: its own two allocations only, the first entered (ficha 130, no
    // dotation, kind EX) giving the type, though the list shows it second.
    EXPECT_TRUE(atos[1].texto.contains(QStringLiteral(
        "um crédito adicional extraordinário na importância de R$         6.000,00 distribuídos")))
        << atos[1].texto.toStdString();
    EXPECT_TRUE(atos[1].texto.contains(
        QStringLiteral("Abre no orçamento vigente crédito adicional extraordinário e da outras providências")));
    // Allocation lines are told apart by four texts with a dot in the second: "04.122.0002.2001"
    // has one, while an organ line such as {"1", "02", "001", ...} has none.
    std::vector<QString> fichas;
    for (const QStringList &l : atos[1].Listas())
        if (l.size() == 4 && l[1].contains(QLatin1Char('.')))
            fichas.push_back(l[0] + QLatin1Char(' ') + l[3]);
    // Ficha 121 is listed before 130, even though 130 was entered first and gives the credit type.
    EXPECT_EQ(fichas, std::vector<QString>({QStringLiteral("121 1.000,00"), QStringLiteral("130 5.000,00")}));
    EXPECT_TRUE(EmOrdem(atos[1].Avulsas(), L({"6.000,00", "Anulação:", "SÃO JOÃO, 20 de março de 2016"})));

    // 14 has no allocation: special credit, nothing listed, nothing to cover.
    EXPECT_TRUE(atos[2].simples.contains(
        QStringLiteral("um crédito adicional especial na importância de R$ 0,00 distribuídos")))
        << atos[2].texto.toStdString();
    // Neither an allocation nor a list line of any other kind is printed for a decree with no
    // allocation.
    EXPECT_TRUE(atos[2].Listas().empty());
    EXPECT_TRUE(atos[2].texto.contains(QStringLiteral("será coberto com recursos provenientes de:")));
    EXPECT_TRUE(atos[2].Avulsas().contains(QStringLiteral("Anulação:")));
}

TEST_F(AnexoDecretos, amountsFollowTheWorkstationsSeparators)
{
    struct Caso { QChar decimal; const char *artigo1; const char *lista; const char *cobertura; };
    // With '.' as decimal the grouping becomes ',', so 4.250,25 turns into 4,250.25 in the
    // article, the list and the covering amount alike.
    const Caso casos[] = {{u',', "R$         4.250,25 distribuídos", "1.500,00", "2.750,25"},
                          {u'.', "R$         4,250.25 distribuídos", "1,500.00", "2,750.25"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.artigo1);
        // Set before building, since the report reads the separator when it formats amounts.
        seams.separator = c.decimal;
        const Ato a = Atos(*Relatorio())[0];
        EXPECT_TRUE(a.texto.contains(QString::fromUtf8(c.artigo1))) << a.texto.toStdString();
        // Index 1 is the first ficha line, index 0 being its organ; its last text is the amount.
        EXPECT_EQ(a.Listas()[1].last(), QLatin1String(c.lista));
        EXPECT_TRUE(a.Avulsas().contains(QLatin1String(c.cobertura)));
    }
}

TEST_F(AnexoDecretos, aLongDecreeRunsOverPagesUnderThePageHeaderAndTheNextStartsOnAPageOfItsOwn)
{
    // 40 more allocations of 10,00 to decree 12, on ficha 113.
    for (int i = 0; i < 40; ++i)
        b.banco->execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR) VALUES (?, 113, 12, 2, 10.00)"),
                         {qint64(100 + i)});
    // Forty more rows push decree 12's allocation list well past one page.
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    const std::vector<PaginaLida> paginas = Le(*doc, kAlturaTopoDecretos);
    // With decrees 13 and 14 on a page each, at least five pages means decree 12 now runs over
    // three or more.
    ASSERT_GE(paginas.size(), 5u);
    // Every page, continuation pages included, carries the header with its own number and the
    // final total.
    for (size_t p = 0; p < paginas.size(); ++p) {
        ASSERT_GE(paginas[p].cabecalho.size(), 1u);
        EXPECT_EQ(paginas[p].cabecalho[0][1], QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size()));
    }
    const std::vector<Ato> atos = Atos(*doc);
    ASSERT_EQ(atos.size(), 3u);
    // 4.250,25 + 40 x 10,00
    EXPECT_TRUE(atos[0].texto.contains(QStringLiteral("R$         4.650,25 distribuídos"))) << atos[0].texto.toStdString();
    // Counts ficha lines of 113 only; lines of four texts with a first text other than 113 are
    // left out.
    int alocacoes = 0;
    for (const QStringList &l : atos[0].Listas())
        alocacoes += l.size() == 4 && l[0] == QLatin1String("113") ? 1 : 0;
    EXPECT_EQ(alocacoes, 40);
    // Kind 2 now covers 2.750,25 + 400,00.
    EXPECT_TRUE(EmOrdem(atos[0].Avulsas(), L({"3.150,25", "-300,00", "-100,00", "", "Anulação:"})))
        << atos[0].Avulsas().join(QStringLiteral(" | ")).toStdString();
    // The later acts each begin a page.
    EXPECT_EQ(paginas[paginas.size() - 2].corpo.front(), L({"DECRETO Nº 13 , DE 20 DE MARÇO DE 2016 - LEI N."}));
    // Together with the line above, decrees 13 and 14 each open the page after the previous act,
    // even though decree 12's last page may have room left.
    EXPECT_EQ(paginas.back().corpo.front(), L({"DECRETO Nº 14 , DE 31 DE MARÇO DE 2016 - LEI N.346"}));
}

TEST_F(AnexoDecretos, decreesNumberedZeroOrNoneShowNoAllocationsAndAHugeAmountIsNotPadded)
{
    // Allocations carrying decree 0 belong to no act.
    b.banco->execute(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (0, '2016-03-02', 340)"));
    // A decree with no number at all, unlike the one numbered 0 above.
    b.banco->execute(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (NULL, '2016-03-03', 341)"));
    b.banco->execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR) VALUES (30, 110, 0, 2, 99.00)"));
    // 17 characters once formatted.
    b.banco->execute(
        QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR) VALUES (31, 120, 14, 2, 12345678901.23)"));
    // The 99,00 allocation of decree 0 and the huge allocation of decree 14 are both dated by
    // their rows.
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    const std::vector<Ato> atos = Atos(*doc);
    // Five acts: the NULL and 0 decrees are added to March's 12, 13 and 14.
    ASSERT_EQ(atos.size(), 5u);
    // Nulls sort first.
    EXPECT_EQ(atos[0].linhas.front(), L({"DECRETO Nº  , DE 03 DE MARÇO DE 2016 - LEI N.341"}));
    EXPECT_EQ(atos[1].linhas.front(), L({"DECRETO Nº 0 , DE 02 DE MARÇO DE 2016 - LEI N.340"}));
    // Both acts without a usable number show the special type and R$ 0,00, and neither takes the
    // 99,00 allocated to decree 0.
    for (const Ato &a : {atos[0], atos[1]}) {
        EXPECT_TRUE(a.Listas().empty());
        EXPECT_TRUE(a.simples.contains(QStringLiteral("adicional especial na importância de R$ 0,00 distribuídos")))
            << a.texto.toStdString();
        EXPECT_FALSE(a.texto.contains(QStringLiteral("99,00")));
    }
    // A huge amount is not padded (and so cannot be broken from "R$"); the
    // ficha, without dotation and of kind ES, gives a special credit.
    EXPECT_TRUE(atos[4].simples.contains(QStringLiteral("adicional especial na importância de R$12.345.678.901,23 "
                                                        "distribuídos")))
        << atos[4].texto.toStdString();
}

// Duplicate register rows for decrees 12 and 13 must not repeat their acts or allocations.
TEST_F(AnexoDecretos, aDecreeEnteredTwiceInTheRegisterIsOneActWithItsAllocationsOnce)
{
    // Decree 12 also entered on 18.03 with another law, decree 13 again on its
    // own date without a law: still one act each, dated as first entered.
    b.banco->execute(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (12, '2016-03-18', 399)"));
    b.banco->execute(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (13, '2016-03-20', 0)"));
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    const std::vector<Ato> atos = Atos(*doc);
    // Still three acts, so the register rows are taken once per decree number.
    ASSERT_EQ(atos.size(), 3u);
    EXPECT_EQ(atos[0].linhas.front(), L({"DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345"}));
    EXPECT_TRUE(atos[0].texto.contains(QStringLiteral("R$         4.250,25 distribuídos"))) << atos[0].texto.toStdString();
    // Fichas 110, 120 and 121 received, 111 and 112 annulled: each listed once.
    int alocacoes = 0;
    // Five ficha lines, by the same dot rule as in the page test: three received and two annulled,
    // none doubled by the repeated register row.
    for (const QStringList &l : atos[0].Listas())
        alocacoes += l.size() == 4 && l[1].contains(QLatin1Char('.')) ? 1 : 0;
    EXPECT_EQ(alocacoes, 5);
    // The place and date line keeps the first entered date, 15 March, not the 18th of the second
    // row.
    EXPECT_TRUE(atos[0].Avulsas().contains(QStringLiteral("SÃO JOÃO, 15 de março de 2016")));
    EXPECT_EQ(atos[1].linhas.front(), L({"DECRETO Nº 13 , DE 20 DE MARÇO DE 2016 - LEI N."}));
    EXPECT_EQ(atos[2].linhas.front(), L({"DECRETO Nº 14 , DE 31 DE MARÇO DE 2016 - LEI N.346"}));
}

TEST_F(AnexoDecretos, theWordingFollowsTheKindOfTheMunicipalitysOwnEntityNotTheChosenOne)
{
    // `decreto` says whether decree wording ("DECRETA:") or ordinance wording ("resolve:") is
    // expected.
    struct Caso { const char *atualiza; bool decreto; };
    const Caso casos[] = {
        {"UPDATE TABEMPRESA SET TIPO = '1' WHERE EMPRESA = 1", true},
        {"UPDATE TABEMPRESA SET TIPO = '2' WHERE EMPRESA = 1", false},
        {"UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 1", false},
        // The client row's entity has no row: ordinances.
        {"UPDATE CADCLI SET EMPRESA = 9", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.atualiza);
        // The database keeps the previous case's changes across iterations, so both rows go back
        // to the kind-1 baseline before each case applies its own update.
        b.banco->execute(QStringLiteral("UPDATE TABEMPRESA SET TIPO = '1' WHERE EMPRESA = 1"));
        b.banco->execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
        b.banco->execute(QString::fromUtf8(c.atualiza));
        // The chamber (kind 2) is chosen: its name heads the page, its kind does not count.
        const std::optional<report::Document> doc =
            Relatorio(Periodo(QDate(2016, 3, 1), QDate(2016, 3, 31), 2,
                              QStringLiteral("02 - Câmara Municipal de São João")));
        ASSERT_TRUE(doc.has_value());
        // The third header line shows the chosen entity's name, not the consolidated one.
        EXPECT_EQ(Le(*doc, kAlturaTopoDecretos)[0].cabecalho[2],
                  L({"ENTIDADE: CâMARA MUNICIPAL DE SãO JOãO", "EXERCÍCIO : 2016"}));
        const Ato a = Atos(*doc)[0];
        // The heading word switches with the wording, while the number, date and law stay the
        // same.
        EXPECT_EQ(a.linhas.front()[0], c.decreto ? QStringLiteral("DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345")
                                                 : QStringLiteral("PORTARIA Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345"));
        EXPECT_EQ(a.Avulsas().contains(QStringLiteral(" DECRETA:")), c.decreto);
        EXPECT_EQ(a.Avulsas().contains(QStringLiteral(" resolve:")), !c.decreto);
        EXPECT_TRUE(a.texto.contains(c.decreto
                                         ? QStringLiteral("Artigo 3o.- Este decreto entra em vigor na data de sua publicação.")
                                         : QStringLiteral("Artigo 3o.- Esta portaria entra em vigor na data de sua publicação.")))
            << a.texto.toStdString();
    }
}

TEST_F(AnexoDecretos, withoutADecreeInThePeriodItWarnsAndShowsNoDocument)
{
    const EscolhaAnexo junho = Periodo(QDate(2016, 6, 1), QDate(2016, 6, 30));
    // June has no decree, so no document is built.
    EXPECT_FALSE(Relatorio(junho).has_value());
    // January by month starts on the 2nd: decree 1 of the 1st is not in it.
    EXPECT_FALSE(Relatorio(Periodo(QDate(2016, 1, 2), QDate(2016, 1, 31))).has_value());
    // Starting on the 1st brings decree 1 in, so the same month now gives a document.
    EXPECT_TRUE(Relatorio(Periodo(QDate(2016, 1, 1), QDate(2016, 1, 31))).has_value());
}

TEST_F(AnexoDecretos, exportedToPdfReadsBackWithItsAccents)
{
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    // The temporary folder and the PDF inside it are removed when `pasta` goes out of scope.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Decretos.pdf"));
    ASSERT_TRUE(report::exportPdf(*doc, arquivo));
    const testpdf::Pdf pdf = testpdf::read(arquivo);
    // The exported file has the same three pages as the document.
    ASSERT_EQ(pdf.pages.size(), 3u);
    for (const testpdf::Page &p : pdf.pages) {
        // 612 by 792 points is 8.5 by 11 inches at 72 points per inch: Letter in portrait; a
        // tolerance of 1 allows for rounding.
        EXPECT_NEAR(p.size.width(), 612, 1) << "Letter";
        EXPECT_NEAR(p.size.height(), 792, 1) << "portrait";
        EXPECT_TRUE(p.text.contains(QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2016")));
    }
    // The first page is decree 12, so its accented texts must survive export.
    const QString primeira = pdf.pages.front().text;
    for (const char *texto : {"DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345", "SÃO JOÃO, 15 de março de 2016",
                              "JOSÉ DA SILVA", "Anulação:", "SECRETARIA DE EDUCAÇÃO", "EDUCAÇÃO - 25%",
                              "atribuições legais.", "4.250,25"})
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(texto))) << texto;
    // The second page is decree 13, whose credit is extraordinary.
    EXPECT_TRUE(pdf.pages[1].text.contains(QStringLiteral("extraordinário")));
}

TEST(TipoCredito, suppliesAFichaWithADotationAndOtherwiseFollowsItsKind)
{
    using annexes::FichaCredito;
    // `zero` is default-constructed; `cem` is built from 10000 with 2 as its second argument, and
    // its negation is also tried.
    const fb::Decimal zero, cem(10000, 2);
    struct Caso { std::optional<FichaCredito> ficha; const char *tipo; };
    // The table shows the rule: a ficha with a positive dotation is supplemented whatever its
    // kind; a zero or negative dotation follows the kind (EX extraordinary, OR supplemented, ES or
    // blank special); no ficha at all gives special.
    const Caso casos[] = {
        {std::nullopt, " especial "},
        {FichaCredito{cem, QStringLiteral("EX")}, " suplementar "},
        {FichaCredito{cem, QString()}, " suplementar "},
        {FichaCredito{zero, QStringLiteral("OR")}, " suplementar "},
        {FichaCredito{zero, QStringLiteral("EX")}, " extraordinário "},
        {FichaCredito{zero, QStringLiteral("ES")}, " especial "},
        {FichaCredito{zero, QString()}, " especial "},
        {FichaCredito{-cem, QStringLiteral("EX")}, " extraordinário "},
    };
    // Each result is compared with its surrounding blanks, so the type fits between "adicional"
    // and "na".
    for (const Caso &c : casos)
        EXPECT_EQ(annexes::TipoCredito(c.ficha), QString::fromUtf8(c.tipo)) << c.tipo;
}

TEST(TituloDecreto, writesTheMonthInPortugueseUpperCasedWithItsCedilla)
{
    struct Caso { bool decreto; fb::Value numero; QDate data; fb::Value lei; const char *titulo; };
    // The day is always two digits; a missing law leaves nothing after "LEI N.", and a missing
    // number leaves two blanks before the comma.
    const Caso casos[] = {
        {true, qint64(12), QDate(2016, 3, 15), qint64(345), "DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345"},
        {false, qint64(7), QDate(2016, 1, 5), qint64(1), "PORTARIA Nº 7 , DE 05 DE JANEIRO DE 2016 - LEI N.1"},
        {true, qint64(40), QDate(2016, 12, 31), fb::Value(), "DECRETO Nº 40 , DE 31 DE DEZEMBRO DE 2016 - LEI N."},
        {true, fb::Value(), QDate(2016, 2, 29), qint64(2), "DECRETO Nº  , DE 29 DE FEVEREIRO DE 2016 - LEI N.2"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(annexes::TituloDecreto(c.decreto, c.numero, c.data, c.lei), QString::fromUtf8(c.titulo));

    const char *meses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto",
                           "setembro", "outubro", "novembro", "dezembro"};
    // The month names are lower case; only the heading writes them in upper case.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(annexes::NomeMesPorExtenso(m), QString::fromUtf8(meses[m - 1]));
    // A month outside 1 to 12 gives an empty name instead of failing.
    EXPECT_EQ(annexes::NomeMesPorExtenso(0), QString());
    EXPECT_EQ(annexes::NomeMesPorExtenso(13), QString());
}


// The kind of change is text: a blank, missing or unknown kind neither stops
// the report nor makes an annulment; it covers the credit, its amounts on a
// line of their own before the known kinds (as the court's files send it:
// not a supplementation).
TEST_F(AnexoDecretos, aBlankOrUnknownKindOfChangeCoversTheCreditOnALineOfItsOwn)
{
    // Three rows of decree 12 with kinds blank, unknown and NULL; all are dated in March so that
    // they belong to the act.
    Executa({
             "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (17, 113, 12, ' ', 25.00, '2016-03-15')",
             "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (18, 111, 12, 'X', -10.00, '2016-03-15')",
             "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (19, 112, 12, NULL, -5.00, '2016-03-15')",
         });
    // The report must still be built despite the unknown kinds.
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    // Decree 12 remains the first act of March.
    const Ato a = Atos(*doc)[0];
    // Received: the blank kind's 25,00 among the allocations and in the amount.
    EXPECT_TRUE(a.simples.contains(QStringLiteral("na importância de R$ 4.275,25 distribuídos"))) << a.texto.toStdString();
    // The blank kind's positive 25,00 is listed as a received allocation of ficha 113; the
    // covering line that follows sums 25,00 - 10,00 - 5,00 = 10,00 and comes before the known
    // kinds.
    EXPECT_NE(std::find(a.linhas.begin(), a.linhas.end(),
                        L({"113", "04.122.0002.2001", "MANUTENÇÃO DA ADMINISTRAÇÃO", "25,00"})),
              a.linhas.end());
    // Covering: 25,00 - 10,00 - 5,00 of no known kind, then kinds 2 to 5.
    EXPECT_TRUE(EmOrdem(a.Avulsas(), L({"DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345", "10,00", "2.750,25",
                                        "-300,00", "-100,00", "", "Anulação:"})))
        << a.Avulsas().join(QStringLiteral(" | ")).toStdString();
    // Annulled: kinds 1 and 3 only.
    for (const QStringList &linha : a.Listas())
        EXPECT_FALSE(linha.contains(QStringLiteral("-10,00")) || linha.contains(QStringLiteral("-5,00")))
            << linha.join(u'|').toStdString();
}

// The credit type comes from the decree's first allocation by entry, also
// when its ficha has no category or project/activity, and that allocation
// counts in the amount.
TEST_F(AnexoDecretos, theFirstAllocationByEntryGivesTheCreditTypeEvenWithoutCategoryOrProject)
{
    // Ficha 122 has a dotation of 500,00 and kind ES but no project/activity; its row of kind 1 is
    // entered before ficha 130's.
    Executa({
             "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CFPRO, PROJATIV, EXTRA, DOTAC, CREDITO) "
             "VALUES (122, 1, '1', '02', '002', '02002', '12.361.0010.0000', NULL, 'N', 500.00, 'ES')",
             "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (15, '2016-03-25', 347)",
             "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (40, 122, 15, '1', 200.00, '2016-03-25')",
             "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (41, 130, 15, '2', 300.00, '2016-03-25')",
         });
    // Decree 15 is dated 25 March, so it is built within the default period.
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    const std::vector<Ato> atos = Atos(*doc);
    // Decree 15 comes after March's three decrees.
    ASSERT_EQ(atos.size(), 4u);
    EXPECT_EQ(atos[3].linhas.front(), L({"DECRETO Nº 15 , DE 25 DE MARÇO DE 2016 - LEI N.347"}));
    // Ficha 122 has a dotation: supplemented (ficha 130 alone would give extraordinary).
    EXPECT_TRUE(atos[3].simples.contains(QStringLiteral("crédito adicional suplementar na importância de R$ 500,00 "
                                                        "distribuídos")))
        << atos[3].texto.toStdString();
}

// A decree stored without its date is an act of the period its changes are
// dated in, its date blank; a repeat without date leaves a dated decree's
// heading as it is.
TEST_F(AnexoDecretos, aDecreeWithoutDateIsListedInThePeriodOfItsChangesWithItsDateBlank)
{
    // Decree 16 has no date but a change dated in March; decree 17's change is dated February,
    // outside the period; decree 12 is entered again without a date.
    Executa({
             "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (16, NULL, 350)",
             "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (50, 110, 16, '1', 100.00, '2016-03-10')",
             "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (17, NULL, 351)",
             "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (51, 110, 17, '1', 70.00, '2016-02-10')",
             "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (12, NULL, 345)",
         });
    // Decree 17 must not appear, because its only change lies outside March.
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    const std::vector<Ato> atos = Atos(*doc);
    // Each heading is joined on '|' so a heading split into several texts would show in the
    // comparison.
    QStringList titulos;
    for (const Ato &a : atos)
        titulos << a.linhas.front().join(u'|');
    // Decree 12 keeps its dated heading despite the undated row; decree 16's blank date leaves "DE
    // -", with two blanks.
    EXPECT_EQ(titulos, L({"DECRETO Nº 12 , DE 15 DE MARÇO DE 2016 - LEI N.345",
                          "DECRETO Nº 13 , DE 20 DE MARÇO DE 2016 - LEI N.",
                          "DECRETO Nº 14 , DE 31 DE MARÇO DE 2016 - LEI N.346",
                          "DECRETO Nº 16 , DE  - LEI N.350"}));
    // Checked after the headings so that a wrong count still prints which acts were built.
    ASSERT_EQ(atos.size(), 4u);
    EXPECT_TRUE(atos[3].simples.contains(QStringLiteral("na importância de R$ 100,00 distribuídos")))
        << atos[3].texto.toStdString();
    // The place line keeps the town and comma even though the date after them is empty.
    EXPECT_TRUE(atos[3].Avulsas().contains(QStringLiteral("SÃO JOÃO, "))) << atos[3].texto.toStdString();
}

// Amounts are summed exactly: six of 9.999.999.999.999,99 and 0,10 and 0,20
// make 60.000.000.000.000,24 (a double would give ,25).
TEST_F(AnexoDecretos, theAmountsAreSummedExactly)
{
    // A decree of its own, so its total is not mixed with the scenario's amounts.
    b.banco->execute(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (18, '2016-03-28', 348)"));
    const char *valores[] = {"9999999999999.99", "9999999999999.99", "9999999999999.99", "9999999999999.99",
                             "9999999999999.99", "9999999999999.99", "0.10", "0.20"};
    // Entry numbers from 60 keep clear of the scenario's own entries and of the other tests' rows.
    int nlanc = 60;
    // Each value is bound as a parsed decimal, so the rows are stored exactly: six times
    // 9.999.999.999.999,99 is 59.999.999.999.999,94, and 0,10 plus 0,20 brings it to ,24.
    for (const char *valor : valores)
        b.banco->execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) "
                                        "VALUES (?, 120, 18, '2', ?, '2016-03-28')"),
                         {nlanc++, *fb::Decimal::parse(QLatin1String(valor))});
    const std::optional<report::Document> doc = Relatorio();
    ASSERT_TRUE(doc.has_value());
    const std::vector<Ato> atos = Atos(*doc);
    // Decree 18 is the fourth act, after 12, 13 and 14.
    ASSERT_EQ(atos.size(), 4u);
    const Ato &a = atos[3];
    EXPECT_TRUE(a.simples.contains(QStringLiteral("na importância de R$60.000.000.000.000,24 distribuídos")))
        << a.texto.toStdString();
    // Beyond the article, the covering amount must also read the exact sum; it is checked
    // alongside the "Anulação:" heading.
    EXPECT_TRUE(EmOrdem(a.Avulsas(), L({"Anulação:"})) && a.Avulsas().contains(QStringLiteral("60.000.000.000.000,24")))
        << a.Avulsas().join(QStringLiteral(" | ")).toStdString();
}

// Another workstation commits a decree of the period and an allocation of
// decree 12 while the report is being built: the report is the database as it
// was when the build began, the act list and every act's amounts alike.
TEST_F(AnexoDecretos, aDecreeCommittedWhileTheReportIsBuiltIsNotInIt)
{
    // The snapshot reads the fixture's database as it is now; later work on other attachments is
    // invisible to it until it ends.
    fb::Snapshot leitura(*b.banco);
    // A second attachment to the same test database stands for the other workstation.
    const auto outraEstacao = b.db.attach();
    outraEstacao->execute(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (19, '2016-03-25', 349)"));
    outraEstacao->execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) "
                                         "VALUES (90, 120, 19, 2, 700.00, '2016-03-25')"));
    outraEstacao->execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) "
                                         "VALUES (91, 120, 12, 2, 100.00, '2016-03-15')"));

    // Built through the snapshot, not the fixture's attachment, so both the act list and the
    // amounts come from the earlier state.
    const std::optional<report::Document> durante = annexes::TFAnexoDecretos(Periodo(QDate(2016, 3, 1), QDate(2016, 3, 31))).Relatorio(leitura);
    ASSERT_TRUE(durante.has_value());
    const std::vector<Ato> atos = Atos(*durante);
    ASSERT_EQ(atos.size(), 3u);
    // Still 4.250,25: allocation 91 of decree 12, made after the snapshot, is not counted.
    EXPECT_TRUE(atos[0].simples.contains(QStringLiteral("na importância de R$ 4.250,25 distribuídos")))
        << atos[0].texto.toStdString();
    for (const Ato &a : atos)
        EXPECT_FALSE(a.linhas.front().join(QLatin1Char(' ')).startsWith(QStringLiteral("DECRETO Nº 19")));
    // Ending the snapshot lets the next build see the other attachment's rows.
    leitura.end();

    // The next report sees both.
    const std::vector<Ato> depois = Atos(*Relatorio());
    // Decree 19 now appears as a fourth act.
    ASSERT_EQ(depois.size(), 4u);
    // 4.250,25 + 100,00 = 4.350,25, the allocation added on the other attachment.
    EXPECT_TRUE(depois[0].simples.contains(QStringLiteral("na importância de R$ 4.350,25 distribuídos")))
        << depois[0].texto.toStdString();
}
