/*
 * Tests the annex chooser window in two layers. Table-driven cases first check the pure helpers:
 * the month's period, reading a typed date, the click decision and the month and entity lines. The
 * AnexosTCE fixture then builds a 2016 database, opens the Tdm module and the window, and drives
 * them through the combo boxes, the date edits and mouse events sent to the list's viewport. It
 * observes message boxes through RecordingSeams, previews through SaidaObservada, and each row's
 * image role. A parameterized subclass repeats a run after the attachment is lost, in embedded and
 * server mode, and a final test opens the window from the main form's side bar.
 */
#include "AnexosTeste.h"
#include "../foundation/RegistroJanelaTeste.h"

#include "../foundation/ServidorTeste.h"

#include "annexes/Anexos.h"
#include "foundation/EditData.h"
#include "annexes/PeriodoAnexo.h"
#include "annexes/TfrmAnexosTCE.h"
#include "foundation/Tfrmaguarde.h"
#include "foundation/Tdm.h"
#include "foundation/TDMImg.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "platform/report/RecordingOutput.h"
#include "platform/ui/RecordingSeams.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>

using foundation::DataDigitada;
using foundation::EditData;
using foundation::frmaguarde;

namespace {


using annexes::DecisaoClique;
using annexes::Periodo;
using annexes::TfrmAnexosTCE;

// Arguments come in day, month, year order and are passed to QDate as year, month, day, so D(29,
// 2, 2016) is 29 February 2016.
QDate D(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

} // namespace

// Each case pairs a month with its expected Periodo; January alone starts on the 2nd, so {1, 2016}
// expects 2 Jan to 31 Jan, and February 2016 ends on the 29th because 2016 is a leap year.
TEST(PeriodoDoMes, runsFromTheFirstToTheLastDayAndJanuaryFromItsSecond)
{
    struct Caso { int mes, ano; Periodo esperado; };
    const Caso casos[] = {
        {1, 2016, {D(2, 1, 2016), D(31, 1, 2016)}},
        {2, 2016, {D(1, 2, 2016), D(29, 2, 2016)}},   // leap year
        {2, 2017, {D(1, 2, 2017), D(28, 2, 2017)}},
        {4, 2016, {D(1, 4, 2016), D(30, 4, 2016)}},
        {12, 2016, {D(1, 12, 2016), D(31, 12, 2016)}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(annexes::PeriodoDoMes(c.mes, c.ano), c.esperado) << c.mes << "/" << c.ano;
    // A month outside 1 to 12 must throw rather than yield a period.
    EXPECT_THROW(annexes::PeriodoDoMes(13, 2016), std::invalid_argument);
}

// Only the separators, or separators padded with spaces, count as empty; "15/03/" has digits but
// no year, so it is invalid. "29/02/2017" is invalid because 2017 is not a leap year. A QDate is
// expected only for Valida; the other states expect a null date.
TEST(DataDigitada, tellsEmptyFromHalfTypedAndImpossibleDates)
{
    struct Caso { const char *texto; DataDigitada::Estado estado; QDate data; };
    const Caso casos[] = {
        {"", DataDigitada::Vazia, {}},
        {"//", DataDigitada::Vazia, {}},            // an empty mask
        {"  /  /    ", DataDigitada::Vazia, {}},
        {"15/03/2016", DataDigitada::Valida, D(15, 3, 2016)},
        {"29/02/2016", DataDigitada::Valida, D(29, 2, 2016)},
        {"29/02/2017", DataDigitada::Invalida, {}},
        {"15/03/", DataDigitada::Invalida, {}},
        {"15/13/2016", DataDigitada::Invalida, {}},
    };
    for (const Caso &c : casos) {
        const DataDigitada d = foundation::LeDataDigitada(QLatin1String(c.texto));
        EXPECT_EQ(d.estado, c.estado) << c.texto;
        EXPECT_EQ(d.data, c.data) << c.texto;
    }
}

// In the cases, month 3 with fewer than two valid dates gives March's period, and two valid dates
// give the typed period with or without a month. Without a month, two dates pass only when
// precisaMes is false; when it is true the Mes warning is given. Fewer than two dates give
// MesOuPeriodo with focus on CBMES. An invalid date wins over everything else, and focus goes to
// its own edit.
TEST(DecideClique, takesThePeriodFromTheDatesOrTheMonthAndStopsWhenSomethingIsMissing)
{
    const DataDigitada vazia, ini{DataDigitada::Valida, D(10, 1, 2016)}, fim{DataDigitada::Valida, D(20, 6, 2016)};
    const DataDigitada errada{DataDigitada::Invalida, {}};
    const Periodo marco{D(1, 3, 2016), D(31, 3, 2016)}, digitado{D(10, 1, 2016), D(20, 6, 2016)};
    struct Caso {
        int mes; DataDigitada inicio, fim; bool precisaMes;
        DecisaoClique::Aviso aviso; DecisaoClique::Foco foco; Periodo periodo;
    };
    const Caso casos[] = {
        // month chosen
        {3, vazia, vazia, true, DecisaoClique::Nenhum, DecisaoClique::SemFoco, marco},
        {3, ini, vazia, true, DecisaoClique::Nenhum, DecisaoClique::SemFoco, marco},   // one date: the month's
        {3, vazia, fim, false, DecisaoClique::Nenhum, DecisaoClique::SemFoco, marco},
        {3, ini, fim, true, DecisaoClique::Nenhum, DecisaoClique::SemFoco, digitado},
        {3, ini, fim, false, DecisaoClique::Nenhum, DecisaoClique::SemFoco, digitado},
        // no month
        {0, vazia, vazia, true, DecisaoClique::MesOuPeriodo, DecisaoClique::CBMES, {}},
        {0, vazia, vazia, false, DecisaoClique::MesOuPeriodo, DecisaoClique::CBMES, {}},
        {0, ini, vazia, false, DecisaoClique::MesOuPeriodo, DecisaoClique::CBMES, {}},
        {0, ini, fim, false, DecisaoClique::Nenhum, DecisaoClique::SemFoco, digitado},
        {0, ini, fim, true, DecisaoClique::Mes, DecisaoClique::CBMES, {}},
        // a date typed wrong, whatever else
        {3, errada, fim, true, DecisaoClique::DataInvalida, DecisaoClique::evDataIni, {}},
        {0, ini, errada, false, DecisaoClique::DataInvalida, DecisaoClique::evDataFim, {}},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso &c = casos[i];
        // The year is fixed at 2016 for every case. The period is compared only when no warning is
        // expected, because a warned decision's period is not checked.
        const DecisaoClique d = annexes::DecideClique({c.mes, 2016, c.inicio, c.fim, c.precisaMes});
        EXPECT_EQ(d.aviso, c.aviso) << "case " << i;
        EXPECT_EQ(d.foco, c.foco) << "case " << i;
        if (c.aviso == DecisaoClique::Nenhum) {
            EXPECT_EQ(d.periodo, c.periodo) << "case " << i;
        }
    }
    // These exact texts reappear in the window tests, where they are expected in the information
    // box.
    EXPECT_EQ(annexes::TextoAviso(DecisaoClique::MesOuPeriodo),
              QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
    EXPECT_EQ(annexes::TextoAviso(DecisaoClique::Mes), QStringLiteral("Escolha o Mês de Referência !"));
    EXPECT_EQ(annexes::TextoAviso(DecisaoClique::DataInvalida), QStringLiteral("Data inválida!"));
}

// The expected names are the part after "NN - " in capitals, with accented letters left lowercase,
// for example "03 - Março" gives "MARçO". Month 0 with empty text expects an empty name and a null
// end date, and InicioExercicio is 1 January of ano for every month.
TEST(EscolhaAnexo, theMonthsEndAndNameAndTheEntityLine)
{
    // The month's end is a date of the fiscal year, February's in a leap year included.
    struct Caso { int numero; const char *item; const char *nome; QDate fim; };
    const Caso meses[] = {{1, "01 - Janeiro", "JANEIRO", QDate(2016, 1, 31)},
                          {2, "02 - Fevereiro", "FEVEREIRO", QDate(2016, 2, 29)},
                          {3, "03 - Março", "MARçO", QDate(2016, 3, 31)},
                          {9, "09 - Setembro", "SETEMBRO", QDate(2016, 9, 30)},
                          {12, "12 - Dezembro", "DEZEMBRO", QDate(2016, 12, 31)},
                          {0, "", "", QDate()}};
    for (const Caso &c : meses) {
        annexes::EscolhaAnexo e;
        e.mes = c.numero;
        e.textoMes = QString::fromUtf8(c.item);
        e.ano = 2016;
        EXPECT_EQ(e.NomeMes(), QString::fromUtf8(c.nome)) << c.item;
        EXPECT_EQ(e.FimDoMes(), c.fim) << c.item;
        EXPECT_EQ(e.InicioExercicio(), QDate(2016, 1, 1));
    }
    // ItemEntidade pads the code to two digits, so 1 becomes "01 - …", but 105 stays whole. Each
    // real entity is not consolidated, and its line is "ENTIDADE: " plus the name in the same
    // capitalization as the month names.
    struct Entidade { qint64 codigo; const char *nome; const char *item; const char *linha; };
    const Entidade entidades[] = {
        {1, "Prefeitura Municipal", "01 - Prefeitura Municipal", "ENTIDADE: PREFEITURA MUNICIPAL"},
        {2, "Câmara de São João", "02 - Câmara de São João", "ENTIDADE: CâMARA DE SãO JOãO"},
        {105, "Fundo Municipal", "105 - Fundo Municipal", "ENTIDADE: FUNDO MUNICIPAL"},
    };
    for (const Entidade &c : entidades) {
        const QString item = foundation::ItemEntidade(c.codigo, QString::fromUtf8(c.nome));
        EXPECT_EQ(item, QString::fromUtf8(c.item));
        annexes::EscolhaAnexo e;
        e.textoEntidade = item;
        e.CodEmp = c.codigo;
        EXPECT_FALSE(e.Consolidado()) << c.item;
        EXPECT_EQ(e.LinhaEntidade(), QString::fromUtf8(c.linha));
    }
    // Only textoEntidade is set, to kItemConsolidado; that text alone makes the choice
    // consolidated and gives the CONSOLIDADO line.
    annexes::EscolhaAnexo consolidado;
    consolidado.textoEntidade = foundation::kItemConsolidado;
    EXPECT_TRUE(consolidado.Consolidado());
    EXPECT_EQ(consolidado.LinhaEntidade(), QStringLiteral("ENTIDADE: CONSOLIDADO"));
}

namespace {

// Keeps what the run looked like while the preview was up.
class SaidaObservada : public report::RecordingOutput
{
public:
    // For each preview, records whether the wait window existed and was visible before handing the
    // document to the recording base. This lets a test prove that the annex was shown while the
    // wait window was still up.
    void preview(const report::Document &doc, QWidget *owner) override
    {
        aguardeVisivel.push_back(frmaguarde != nullptr && frmaguarde->isVisible());
        RecordingOutput::preview(doc, owner);
    }
    std::vector<bool> aguardeVisivel;
};

// SetUp builds the database before the window, because the entity combo already holds the
// scenario's three entities once the window is constructed and shown.
class AnexosTCE : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparaBanco();
        AbreJanela();
    }

    // banco keeps the database name so tests can later run SQL on it directly, such as inserting a
    // decree or dropping a procedure.
    void PreparaBanco()
    {
        inst.EscreveIni();
        banco = inst.CriaBancoAno(QStringLiteral("2016"));
        CarregaCenario(inst.Conexao(banco));
    }

    // The module is created, and its MEXER set to "2016", before the window. The bad-year test
    // changes MEXER and builds a new window to see a different year.
    void AbreJanela()
    {
        modulo = std::make_unique<foundation::Tdm>();
        modulo->MEXER = QStringLiteral("2016");
        janela = std::make_unique<TfrmAnexosTCE>();
        janela->show();
    }

    // A missing child is reported as a failure carrying its object name, and null is then returned
    // to the caller.
    template<class T>
    T *W(const char *nome) const
    {
        T *w = janela->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QTreeWidget *Lista() const { return W<QTreeWidget>("lstMunicipais"); }

    void EscolheMes(int indice) { W<QComboBox>("CBMES")->setCurrentIndex(indice); }

    // A left click released at a point of the list's rows area.
    void ClicaEm(QPoint ponto)
    {
        // Press and release go synchronously to the viewport, where the tree takes its item
        // clicks. The release carries NoButton because no button is held afterwards.
        QWidget *area = Lista()->viewport();
        QMouseEvent pressiona(QEvent::MouseButtonPress, ponto, area->mapToGlobal(ponto), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &pressiona);
        QMouseEvent solta(QEvent::MouseButtonRelease, ponto, area->mapToGlobal(ponto), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &solta);
    }
    // Clicks the centre of the row's visual rectangle. ClicaAbaixoDasLinhas uses a point 5 pixels
    // above the viewport's bottom, which the tests treat as outside every row.
    void ClicaAnexo(int linha) { ClicaEm(Lista()->visualItemRect(Lista()->topLevelItem(linha)).center()); }
    void ClicaAbaixoDasLinhas() { ClicaEm(QPoint(20, Lista()->viewport()->height() - 5)); }

    int Imagem(int linha) const
    {
        // The value stored under kPapelImagem is 0 for an untouched row, and the tests expect 2
        // once the annex has run.
        return Lista()->topLevelItem(linha)->data(0, TfrmAnexosTCE::kPapelImagem).toInt();
    }
    std::vector<int> Imagens() const
    {
        std::vector<int> v;
        for (int i = 0; i < Lista()->topLevelItemCount(); ++i)
            v.push_back(Imagem(i));
        return v;
    }

    // Members are destroyed in reverse order, so janela and modulo go before the recorders and
    // inst, which is destroyed last.
    InstalacaoTeste inst;
    QString banco;
    ui::RecordingSeams seams;
    SaidaObservada saida;
    std::unique_ptr<foundation::Tdm> modulo;
    std::unique_ptr<TfrmAnexosTCE> janela;
};

} // namespace

TEST_F(AnexosTCE, showsTheEntitiesTheMonthsAndTheEightAnnexesAllEnabled)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Anexos PB"));
    QComboBox *ent = W<QComboBox>("cboEnt");
    // The consolidated item comes first and is selected, with CodEmp 0. Selecting index 2 sets
    // CodEmp to that entity's code, 2.
    ASSERT_EQ(ent->count(), 3);
    EXPECT_EQ(ent->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_EQ(ent->itemText(1), QStringLiteral("01 - Prefeitura Municipal de São João"));
    EXPECT_EQ(ent->itemText(2), QStringLiteral("02 - Câmara Municipal de São João"));
    EXPECT_EQ(ent->currentIndex(), 0);
    EXPECT_EQ(janela->CodEmp, 0);
    ent->setCurrentIndex(2);
    EXPECT_EQ(janela->CodEmp, 2);

    QComboBox *mes = W<QComboBox>("CBMES");
    EXPECT_EQ(mes->currentIndex(), -1) << "nothing chosen at first";
    ASSERT_EQ(mes->count(), 12);
    EXPECT_EQ(mes->itemText(2), QStringLiteral("03 - Março"));
    EXPECT_EQ(mes->itemText(11), QStringLiteral("12 - Dezembro"));
    // Index 1 is February, and choosing it alone sets DtIni and DtFim at once to 1 to 29 February
    // 2016.
    EscolheMes(1);
    EXPECT_EQ(janela->DtIni, D(1, 2, 2016));
    EXPECT_EQ(janela->DtFim, D(29, 2, 2016));

    EXPECT_EQ(W<EditData>("evDataIni")->Data().estado, DataDigitada::Vazia);
    EXPECT_EQ(W<EditData>("evDataFim")->Data().estado, DataDigitada::Vazia);

    QTreeWidget *lista = Lista();
    EXPECT_EQ(lista->headerItem()->text(0), QStringLiteral("ANEXOS"));
    EXPECT_EQ(lista->headerItem()->text(1), QStringLiteral("DEMONSTRATIVOS"));
    ASSERT_EQ(lista->topLevelItemCount(), 8);
    const char *anexos[] = {"ANEXO I", "ANEXO II", "ANEXO III", "ANEXO IV", "ANEXO V", "ANEXO VI", "ANEXO VII",
                            "ANEXO VIII"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lista->topLevelItem(i)->text(0), QLatin1String(anexos[i]));
        EXPECT_TRUE(lista->topLevelItem(i)->flags() & Qt::ItemIsEnabled) << anexos[i];
    }
    EXPECT_EQ(lista->topLevelItem(4)->text(1), QStringLiteral("Quadro de Detalhamento da Despesa"));
    // Every row starts enabled and unflagged.
    EXPECT_EQ(Imagens(), std::vector<int>(8, 0));
}

TEST_F(AnexosTCE, aClickWithoutWhatTheAnnexNeedsSaysWhatIsMissingAndRunsNothing)
{
    struct Caso { int mes; const char *inicio; const char *fim; bool naLinha; const char *texto; const char *foco; };
    const Caso casos[] = {
        {-1, "", "", true, "Escolha o Mês de Referência ou Informe um Período !", "CBMES"},
        {-1, "", "", false, "Escolha o Mês de Referência ou Informe um Período !", "CBMES"},
        {-1, "01/03/2016", "", true, "Escolha o Mês de Referência ou Informe um Período !", "CBMES"},
        // ANEXO I reads the month, not the dates.
        {-1, "01/03/2016", "31/03/2016", true, "Escolha o Mês de Referência !", "CBMES"},
        {2, "01/03/20", "31/03/2016", true, "Data inválida!", "evDataIni"},
        {2, "01/03/2016", "31/02/2016", true, "Data inválida!", "evDataFim"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        seams.messages.clear();
        EscolheMes(c.mes);
        W<EditData>("evDataIni")->setText(QLatin1String(c.inicio));
        W<EditData>("evDataFim")->setText(QLatin1String(c.fim));
        c.naLinha ? ClicaAnexo(0) : ClicaAbaixoDasLinhas();
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(seams.messages[0].text, QString::fromUtf8(c.texto));
        EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
        ASSERT_NE(janela->focusWidget(), nullptr);
        EXPECT_EQ(janela->focusWidget()->objectName(), QLatin1String(c.foco));
    }
    // No warned click may preview or flag a row.
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(Imagens(), std::vector<int>(8, 0));
}

// A fiscal year the client row keeps in another form than four digits stops
// the month and every annex with its own message; nothing is built.
TEST_F(AnexosTCE, aBadFiscalYearIsToldAndRunsNothing)
{
    // For each unusable MEXER value, the old window is destroyed first so that the new one reads
    // the new year. Two error messages are expected, one from choosing the month and one from the
    // click. DtIni stays invalid because no period could be computed.
    for (const char *exercicio : {"20X6", "16", ""}) {
        SCOPED_TRACE(exercicio);
        janela.reset();
        modulo->MEXER = QLatin1String(exercicio);
        janela = std::make_unique<TfrmAnexosTCE>();
        janela->show();
        seams.messages.clear();
        EscolheMes(2);
        W<EditData>("evDataIni")->setText(QStringLiteral("01/02/2016"));
        W<EditData>("evDataFim")->setText(QStringLiteral("31/03/2016"));
        ClicaAnexo(3);
        const QString texto = QStringLiteral("O Exercício (%1) não é Válido!").arg(QLatin1String(exercicio));
        ASSERT_EQ(seams.messages.size(), 2u);
        for (const auto &m : seams.messages) {
            EXPECT_EQ(m.text, texto);
            EXPECT_EQ(m.icon, ui::Icon::Error);
        }
        EXPECT_FALSE(janela->DtIni.isValid());
        EXPECT_TRUE(saida.previewed.empty());
        EXPECT_EQ(Imagens(), std::vector<int>(8, 0));
    }
}

// With a month chosen, a click off the rows is silent. This contrasts with the no-month case,
// which warns.
TEST_F(AnexosTCE, aClickBesideTheRowsRunsNothing)
{
    EscolheMes(2);
    ClicaAbaixoDasLinhas();
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(Imagens(), std::vector<int>(8, 0));
}

TEST_F(AnexosTCE, aRunShowsTheAnnexBehindTheWaitWindowAndFlagsItsRow)
{
    // Index 2 is March, hence the "MARçO DE 2016" reference line, and entity 2 gives the entity
    // line of header row 3.
    EscolheMes(2);
    W<QComboBox>("cboEnt")->setCurrentIndex(2);
    ClicaAnexo(0);
    ASSERT_EQ(saida.previewed.size(), 1u) << (seams.messages.empty() ? "" : seams.messages[0].text.toStdString());
    // One true entry means the single preview ran while the wait window was visible; afterwards
    // frmaguarde is null again.
    EXPECT_EQ(saida.aguardeVisivel, std::vector<bool>{true});
    EXPECT_EQ(frmaguarde, nullptr) << "the wait window goes with the preview";
    const std::vector<PaginaLida> pagina = Le(saida.previewed[0]);
    EXPECT_EQ(pagina[0].cabecalho[3], QStringList({QStringLiteral("ENTIDADE: CâMARA MUNICIPAL DE SãO JOãO"),
                                                   QStringLiteral("REFERÊNCIA : MARçO DE 2016")}));
    EXPECT_EQ(Imagens(), std::vector<int>({2, 0, 0, 0, 0, 0, 0, 0}));

    ClicaAnexo(4);
    ClicaAnexo(0);
    EXPECT_EQ(saida.previewed.size(), 3u);
    EXPECT_EQ(Imagens(), std::vector<int>({2, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(AnexosTCE, thePeriodAnnexesRunOnTheDatesAndTheDecreeAnnexWarnsWhenThereIsNoDecree)
{
    // The scenario has no assets and no decree: ANEXO IV shows its no-data
    // page; ANEXO VIII says there is nothing, and its row is flagged all the same.
    W<EditData>("evDataIni")->setText(QStringLiteral("01/02/2016"));
    // No month is chosen here, so ANEXO IV (row 3) runs on the typed dates alone.
    W<EditData>("evDataFim")->setText(QStringLiteral("31/03/2016"));
    ClicaAnexo(3);
    ASSERT_EQ(saida.previewed.size(), 1u) << (seams.messages.empty() ? "" : seams.messages[0].text.toStdString());
    EXPECT_EQ(saida.previewed[0].title, QStringLiteral("BENS INCORPORADOS"));
    // ANEXO VIII gives an OK-only warning instead of a preview, and its row is still flagged.
    ClicaAnexo(7);
    EXPECT_EQ(saida.previewed.size(), 1u);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Nenhum Decreto encontrado no período selecionado!"));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(seams.messages[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(frmaguarde, nullptr);
    EXPECT_EQ(Imagens(), std::vector<int>({0, 0, 0, 2, 0, 0, 0, 2}));

    // With a decree in the period it is previewed on Letter paper.
    inst.Conexao(banco).execute(
        QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (8, '2016-03-10', 12)"));
    // The inserted decree, dated 10 March, lies inside 1 February to 31 March, so this run
    // previews. The message count stays at one, so no new warning is given.
    ClicaAnexo(7);
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_TRUE(saida.previewed[1].setup.size.isEquivalentTo(QPageSize(QPageSize::Letter)));
    EXPECT_EQ(seams.messages.size(), 1u);
}

TEST_F(AnexosTCE, bothDatesGiveThePeriodWhileTheMonthStillChoosesTheCommitments)
{
    // March is chosen, yet both typed dates set the period, as in DecideClique's case {3, ini,
    // fim}.
    EscolheMes(2);
    W<EditData>("evDataIni")->setText(QStringLiteral("01/01/2016"));
    W<EditData>("evDataFim")->setText(QStringLiteral("15/04/2016"));
    ClicaAnexo(1);
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(janela->DtIni, D(1, 1, 2016));
    EXPECT_EQ(janela->DtFim, D(15, 4, 2016));
    // The procedure, called at 15.04, also owes March's 00002.
    const std::vector<QStringList> corpo = Corpo(saida.previewed[0]);
    EXPECT_TRUE(std::any_of(corpo.begin(), corpo.end(), [](const QStringList &l) { return l.contains("00002"); }));

    // With one date cleared the month's period comes back, though no month changed.
    W<EditData>("evDataFim")->clear();
    // With only evDataIni still valid, the period falls back to March even though the month combo
    // did not change.
    ClicaAnexo(1);
    EXPECT_EQ(janela->DtIni, D(1, 3, 2016));
    EXPECT_EQ(janela->DtFim, D(31, 3, 2016));
}

TEST_F(AnexosTCE, aDatabaseErrorIsShownTheWaitWindowGoesAndTheRowIsNotFlagged)
{
    // Dropping the procedure used by ANEXO II makes its run fail. The message must name the
    // procedure, the wait window must be gone, and row 1 must stay unflagged.
    inst.Conexao(banco).execute(QStringLiteral("DROP PROCEDURE CALCULA_APAGAR"));
    EscolheMes(2);
    ClicaAnexo(1);
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(frmaguarde, nullptr);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(QLatin1String("CALCULA_APAGAR"))) << seams.messages[0].text.toStdString();
    EXPECT_EQ(Imagens(), std::vector<int>(8, 0));
}

namespace {

// The annex window in either mode: through the embedded engine, or as a
// workstation in server mode, the test's own attachments going through the
// same server.
class AnexosConexaoPerdida : public AnexosTCE, public ::testing::WithParamInterface<ModoBanco>
{
protected:
    // Replaces the base SetUp so the server starts between the database and the window. In server
    // mode the module then connects through the running server, and a failed start ends the test
    // with the server's output.
    void SetUp() override
    {
        PreparaBanco();
        if (GetParam() == ModoBanco::Servidor) {
            servidor = std::make_unique<ServidorDaInstalacao>(inst, banco);
            ASSERT_TRUE(servidor->servidor.running()) << servidor->servidor.output().toStdString();
        }
        AbreJanela();
    }

    // The program lets its attachments go while the server still runs.
    void TearDown() override
    {
        // Members of this derived class are destroyed before the base's, so without these resets
        // the server would stop while the window and module still held their attachments.
        janela.reset();
        modulo.reset();
    }

    // What an administrator's monitoring tool does to a workstation's attachment.
    void Encerra() const
    {
        // Asks the module's own attachment for its connection id, then deletes that row through
        // the test's separate connection, which ends the module's attachment from outside.
        const fb::Value anexo =
            modulo->Conexao.attachment().query(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).rows[0][0];
        inst.Conexao(banco).execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {anexo});
    }

    std::unique_ptr<ServidorDaInstalacao> servidor;
};

} // namespace

// The program's attachment ended from elsewhere (an administrator's
// monitoring tool) while the window sits idle, or (in server mode) the server
// restarted: the next click connects again by itself and shows the same
// annex; nothing has to be reopened.
TEST_P(AnexosConexaoPerdida, afterTheConnectionIsLostWhileIdleTheNextAnnexConnectsAgainAndShowsTheSamePages)
{
    EscolheMes(2);
    // Each PerdaDeConexao case first previews a baseline and records the connect count, then loses
    // the connection. It expects the next click to preview the same body with no message and
    // exactly one new connection. Only the previews are cleared per case; messages must stay empty
    // throughout.
    for (const PerdaDeConexao &p : PerdasDeConexao(servidor.get(), [&] { Encerra(); })) {
        SCOPED_TRACE(p.caso);
        saida.previewed.clear();
        ClicaAnexo(0);
        ASSERT_EQ(saida.previewed.size(), 1u) << (seams.messages.empty() ? "" : seams.messages[0].text.toStdString());
        const int conexoes = modulo->Conexao.connectCount();
        p.perde();

        ClicaAnexo(0);

        ASSERT_EQ(saida.previewed.size(), 2u) << (seams.messages.empty() ? "" : seams.messages[0].text.toStdString());
        EXPECT_TRUE(seams.messages.empty());
        EXPECT_EQ(Corpo(saida.previewed[1]), Corpo(saida.previewed[0]));
        EXPECT_EQ(modulo->Conexao.connectCount(), conexoes + 1) << "connected again once";
        EXPECT_EQ(frmaguarde, nullptr);
    }
}

// Runs the suite once with the embedded engine and once with the server, with NomeDoModo naming
// each instance.
INSTANTIATE_TEST_SUITE_P(Modos, AnexosConexaoPerdida, ::testing::Values(ModoBanco::Embutido, ModoBanco::Servidor),
                         NomeDoModo);

TEST_F(AnexosTCE, theSideBarButtonOpensTheChooser)
{
    // The subsystem registration, the image module and the main form all live for the test's
    // scope. Clicking SpeedButton2 must open the annex window as the active MDI child, maximized.
    const RegistroSubsistema registro(annexes::Registra);
    foundation::TDMImg imagens;
    foundation::TFrmPrincipalPB2015 principal;
    principal.show();
    QToolButton *botao = principal.findChild<QToolButton *>(QStringLiteral("SpeedButton2"));
    ASSERT_NE(botao, nullptr);
    EXPECT_TRUE(botao->isEnabled());
    botao->click();
    QMdiSubWindow *filha = principal.JanelaTrabalhoAtiva();
    ASSERT_NE(filha, nullptr);
    EXPECT_NE(qobject_cast<TfrmAnexosTCE *>(filha->widget()), nullptr);
    EXPECT_TRUE(filha->isMaximized());
}
