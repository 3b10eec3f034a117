/*
 * Tests TFM9, the relations window whose four tabs (budget revenue, deductions, extra revenue,
 * extra expense) link fichas to court codes. SetUp runs the kCenario inserts and writes three
 * court tables. Each test opens the window on one tab with Abre and works on the visible tab's
 * ListaRelacao: it reads rows through Dados, types into the model with Digita, clicks widgets
 * found by name with C, and checks the database with Valores and the boxes captured in
 * seams.messages. Opening a tab can correct codes and save them, so many tests check messages and
 * changeCount right after Abre.
 */
#include "RelacaoTeste.h"
#include "../foundation/RegistroJanelaTeste.h"

#include "relations/TFListaOrc.h"
#include "relations/TFM9.h"

#include "foundation/TDMImg.h"
#include "foundation/TFrmFundo.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "foundation/TFrmPrincipalPB2015Menu.h"
#include "relations/Relacoes.h"
#include "platform/fb/Transaction.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

using foundation::TabelaTce;
using foundation::dm;

namespace {

using relations::ListaRelacao;
using relations::TFListaOrc;
using relations::TFM9;

// The text of every successful save's confirmation, compared exactly.
const QString kSalvo = QStringLiteral("Informações Salvas Com Sucesso!");
// Seventeen spaces that precede the code in the tab title labels.
const QString kMargem(17, u' ');

// Budget revenue (EXTRA 'N'), extra revenue and extra expense fichas of three
// entities, their revenue codes and units, and one deduction.
const char *const kCenario[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'Fundo Municipal de Saúde', 201003)",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.7.2.1', 'Transferências Correntes', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.1.1.2', 'Impostos', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('...', 'Sem código', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9510.01', 'Dedução da receita', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO, CODRE_ORIGEM) VALUES ('9.7.2.1', 'Dedução do FPM', 'S', '1.7.2.1')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('2.1.8.8', 'Consignações', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) VALUES (10, 1, '1.7.2.1', 'N', NULL)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) VALUES (11, 1, '1.1.1.2', 'N', '1721')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) VALUES (12, 2, '1.1.1.2', 'N', '')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) VALUES (13, 1, '1.7.2.1', 'N', '1.2.3.4.5.6.7.8.9')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) VALUES (14, 2, '...', 'N', '')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) VALUES (15, 1, '9510.01', 'N', NULL)",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 1, '218810100')",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (2, 1, '218820000')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, FICHA_EXTRA, COD_TCE) "
    "VALUES (20, 1, '2.1.8.8', 'S', '21881', 1, NULL)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, COD_TCE) VALUES (21, 2, '2.1.8.8', 'S', '32370', '1000')",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) VALUES (10, '9.7.2.1', '9510.1', NULL, 100)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '02', '01', '02001', 'SECRETARIA DE FINANÇAS')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '03', '01', '03001', 'FUNDO DE SAÚDE')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, FICHA_EXTRA, COD_TCE) "
    "VALUES (30, 1, '02001', 'S', '21882', 2, '2188')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC, COD_TCE) VALUES (31, 3, '03001', 'S', '32110', 'S', NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC, COD_TCE) VALUES (32, 3, '03001', 'S', '32111', 'N', '5312')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE) VALUES (33, 3, '03001', 'S', '32370', '3511')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC, COD_TCE) VALUES (34, 1, '02001', 'S', '32112', 'N', NULL)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (105, 'Consórcio Intermunicipal', 201105)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE) VALUES (35, 105, '02001', 'S', '32371', '3511')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE) VALUES (36, 10, '02001', 'S', '32372', '3511')",
};

// janela holds the window under test; each Abre replaces it with a fresh one.
class TFM9Teste : public RelacaoTeste
{
protected:
    void SetUp() override
    {
        RelacaoTeste::SetUp();
        for (const char *sql : kCenario)
            Sql(sql);
        EscreveTabela(TabelaTce::ReceitaOrcamentaria,
                      {QStringLiteral("CODIGO=\"1721\" DESCRICAO=\"Transferências Correntes\" ESCRITURADA=\"N\""),
                       QStringLiteral("CODIGO=\"17210101\" DESCRICAO=\"Cota-parte do FPM\" ESCRITURADA=\"S\""),
                       QStringLiteral("CODIGO=\"1112\" DESCRICAO=\"Impostos sobre o Patrimônio\" ESCRITURADA=\"N\""),
                       QStringLiteral("CODIGO=\"11120101\" DESCRICAO=\"IPTU\" ESCRITURADA=\"S\""),
                       QStringLiteral("CODIGO=\"97210101\" DESCRICAO=\"Dedução do FPM\" ESCRITURADA=\"S\"")});
        EscreveTabela(TabelaTce::ReceitaExtra, {QStringLiteral("CODIGO=\"10001\" DESCRICAO=\"Depósitos\""),
                                                QStringLiteral("CODIGO=\"2188\" DESCRICAO=\"Consignações\"")});
        EscreveTabela(TabelaTce::DespesaExtra, {QStringLiteral("CODIGO=\"2188\" DESCRICAO=\"Consignações\""),
                                                QStringLiteral("CODIGO=\"3511\" DESCRICAO=\"Restos\"")});
        IniciaModulo();
    }

    void TearDown() override
    {
        // The window is destroyed before the base teardown releases what it uses.
        janela.reset();
        RelacaoTeste::TearDown();
    }

    // The window as the menu entry makes it, shown.
    void Abre(const char *pagina)
    {
        // Assigning to janela destroys any previous window first. By the time show() returns, the
        // opening corrections, their save and any message have run, since the tests read
        // seams.messages right after Abre.
        janela = std::make_unique<TFM9>();
        janela->MostraSoPagina(QLatin1String(pagina));
        janela->resize(1000, 600);
        janela->show();
    }

    // Every helper below works on the list of whichever tab is visible.
    ListaRelacao &Lista() { return janela->Lista(janela->AbaVisivel()); }
    data::DataSet &Dados() { return Lista().dados(); }

    // The visible row of a ficha; -1 when it is not listed.
    int Linha(int ficha)
    {
        // Reads through the DataSet, so pending edits and the current filter are what it sees; the
        // first row whose FICHA matches wins.
        data::DataSet &ds = Dados();
        const int f = ds.fieldIndex(QStringLiteral("FICHA"));
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.value(r, f).toInt() == ficha)
                return r;
        return -1;
    }
    QString Valor(int ficha, const char *campo)
    {
        const int r = Linha(ficha);
        // Returns the marker "<ausente>" for a ficha that is not listed, so a comparison fails
        // visibly instead of reading row -1.
        return r < 0 ? QStringLiteral("<ausente>") : Dados().value(r, Dados().fieldIndex(QLatin1String(campo))).toString();
    }
    std::vector<int> Fichas()
    {
        std::vector<int> fichas;
        const int f = Dados().fieldIndex(QStringLiteral("FICHA"));
        for (int r = 0; r < Dados().rowCount(); ++r)
            fichas.push_back(Dados().value(r, f).toInt());
        // Sorted so comparisons ignore display order.
        std::sort(fichas.begin(), fichas.end());
        return fichas;
    }
    // Types a code into a ficha's COD_TCE cell.
    void Digita(int ficha, const QString &codigo)
    {
        // Goes through the model's setData, as typing in the grid would, so the change stays
        // pending in the DataSet (counted by changeCount) until saved. The last COD_TCE column
        // found is used; if there is none, the index is invalid and the ASSERT fails, returning
        // from Digita only.
        data::DataSetModel &m = Lista().modelo();
        int coluna = -1;
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.columns()[std::size_t(c)].field == QLatin1String("COD_TCE"))
                coluna = c;
        ASSERT_TRUE(m.setData(m.index(Linha(ficha), coluna), codigo));
    }
    int ColunaDe(const char *campo)
    {
        // First column bound to the field, or -1.
        const auto &colunas = Lista().modelo().columns();
        for (std::size_t c = 0; c < colunas.size(); ++c)
            if (colunas[c].field == QLatin1String(campo))
                return int(c);
        return -1;
    }
    template<class T = QPushButton>
    T *C(const char *nome) const
    {
        // Recursive lookup by objectName; a miss records a failure naming the widget and still
        // returns nullptr.
        T *c = janela->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    void Filtra(int item)
    {
        // Index 0 is the consolidated entry; BitAplicar is the "Filtrar" button.
        C<QComboBox>("cboEnt")->setCurrentIndex(item);
        C("BitAplicar")->click();
    }
    QString Tce(const char *sql) { return Valores(sql); }

    std::unique_ptr<TFM9> janela;
};

// ---- opening each tab --------------------------------------------------------------------

TEST_F(TFM9Teste, BudgetRevenueOpensWithItsCodesCorrectedAndSavedAndConfirmsEveryTime)
{
    Abre("tabOrcamentaria");
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relacionamento da Receita Orçamentária"));
    // Only the requested tab stays visible; every other tab is hidden.
    QTabWidget *abas = C<QTabWidget>("PageControl1");
    for (int i = 0; i < abas->count(); ++i)
        EXPECT_EQ(abas->isTabVisible(i), abas->widget(i)->objectName() == QLatin1String("tabOrcamentaria"));

    // A null code takes the revenue code and is then cut to its digits; a
    // dotted code of more than eight digits keeps its first eight; an empty
    // code stays empty; the 9510 fichas are not listed.
    EXPECT_EQ(Valores("SELECT COALESCE(COD_TCE, '<null>') FROM RECDIS WHERE FICHA BETWEEN 10 AND 15 ORDER BY FICHA"),
              QStringLiteral("1721 1721  12345678  <null>"));
    EXPECT_EQ(Fichas(), (std::vector<int>{10, 11, 12, 13, 14}));
    // The list is read again after the opening save, so nothing is pending.
    EXPECT_EQ(Dados().changeCount(), 0) << "reopened after the save";
    EXPECT_TRUE(C<QLabel>("lblCorrigido")->isVisibleTo(janela.get()));
    // Exactly one box: the save confirmation, with the Information icon.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(seams.messages[0].text, kSalvo);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);

    // Nothing left to correct: the label stays hidden, the confirmation comes all the same.
    janela.reset();
    seams.messages.clear();
    // The second opening finds every code already corrected, yet it still confirms the save.
    Abre("tabOrcamentaria");
    EXPECT_FALSE(C<QLabel>("lblCorrigido")->isVisibleTo(janela.get()));
    EXPECT_EQ(Textos(), QStringList{kSalvo});
}

TEST_F(TFM9Teste, ExtraTabsListTheCourtAccountsAndSaveOnlyWhenSomeCodeIsMissing)
{
    struct Caso { const char *pagina; const char *titulo; std::vector<std::pair<int, const char *>> contas; };
    const Caso casos[] = {
        {"tReceita", "Relacionamento da Receita Extra Orçamentária", {{20, "218810100"}, {21, "451120200"}}},
        {"tDespesa", "Relacionamento da Despesa Extra Orçamentária",
         {{30, "218820000"}, {31, "532200000"}, {32, "531200000"}, {33, "351120100"}, {34, "531200000"},
          {35, "351120100"}, {36, "351120100"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        seams.messages.clear();
        Abre(c.pagina);
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
        // Only extra fichas of the tab's kind are listed: two revenue and seven expense.
        EXPECT_EQ(Dados().rowCount(), int(c.contas.size()));
        for (const auto &[ficha, conta] : c.contas) {
            // BALCOEMP is BALCO_TCE followed by "00", e.g. 218810100 gives 21881010000 for ficha
            // 20.
            EXPECT_EQ(Valor(ficha, "BALCO_TCE"), QLatin1String(conta)) << ficha;
            EXPECT_EQ(Valor(ficha, "BALCOEMP"), QLatin1String(conta) + QStringLiteral("00")) << ficha;
        }
        // Ficha 20, and fichas 31 and 34 on the expense tab, have a null code, which is what
        // triggers the save and its box.
        EXPECT_EQ(Textos(), QStringList{kSalvo}) << "a ficha of the kind has no court code";
    }

    // Every expense code present: no save, no message.
    Sql("UPDATE DESDIS SET COD_TCE = '5322' WHERE COD_TCE IS NULL");
    seams.messages.clear();
    // Every expense code is now filled, so the opening neither saves nor shows anything.
    Abre("tDespesa");
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(TFM9Teste, FiltrarListsAndCountsOnlyTheChosenEntity)
{
    Abre("tDespesa");
    QComboBox *entidades = C<QComboBox>("cboEnt");
    // Consolidated plus one entry per entity; entity 105 keeps its three digits, while the others
    // are shown zero-padded to two.
    ASSERT_EQ(entidades->count(), 5);
    EXPECT_EQ(entidades->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_EQ(entidades->itemText(3), QStringLiteral("03 - Fundo Municipal de Saúde"));
    EXPECT_EQ(entidades->itemText(4), QStringLiteral("105 - Consórcio Intermunicipal"));

    struct Caso { int item; std::vector<int> fichas; bool confirma; };
    const Caso casos[] = {
        {3, {31, 32, 33}, true},           // 31 has no code
        {1, {30, 34}, true},               // 34 has no code
        {2, {}, false},                    // no extra expense of entity 2
        {4, {35}, false},                  // 105, not 10
        {0, {30, 31, 32, 33, 34, 35, 36}, true},   // every entity again
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        seams.messages.clear();
        Filtra(c.item);
        EXPECT_EQ(Fichas(), c.fichas);
        // The box appears only when a listed ficha lacked a code and so was saved; an empty list
        // or a fully coded one stays silent.
        EXPECT_EQ(Textos(), c.confirma ? QStringList{kSalvo} : QStringList{});
    }

    // Budget revenue after Filtrar: the entity's null codes take the revenue
    // code as it is, dots included, and are saved at once.
    janela.reset();
    Sql("UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = 10");
    Abre("tabOrcamentaria");
    // Fichas 10 and 12 are emptied behind the open window, after the opening has already corrected
    // them.
    Sql("UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA IN (10, 12)");
    seams.messages.clear();
    Filtra(1);
    EXPECT_EQ(Fichas(), (std::vector<int>{10, 11, 13}));
    EXPECT_EQ(Valores("SELECT COALESCE(COD_TCE, '<null>') FROM RECDIS WHERE FICHA IN (10, 12) ORDER BY FICHA"),
              QStringLiteral("1.7.2.1 <null>"));
    EXPECT_EQ(Textos(), QStringList{kSalvo});

    // No entity chosen.
    C<QComboBox>("cboEnt")->setCurrentIndex(-1);
    seams.messages.clear();
    // Index -1 leaves no entity chosen, so Filtrar only warns, under an all-caps caption.
    C("BitAplicar")->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Selecione uma Entidade ..."));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
}

// Codes typed and not yet saved are saved before "Filtrar" reads the list
// again; a save that fails keeps them, and the list as it was. The
// confirmation says only that something was saved.
TEST_F(TFM9Teste, FiltrarSavesWhatWasTypedFirstAndConfirmsOnlyWhatItSaved)
{
    Sql("CREATE EXCEPTION E_FICHA_TRAVADA 'Ficha travada pelo teste'");
    // Any save that writes a non-empty code to ficha 12 fails with the exception's text.
    Sql("CREATE TRIGGER RECDIS_TRAVA FOR RECDIS BEFORE UPDATE AS BEGIN "
        "IF (NEW.FICHA = 12 AND NEW.COD_TCE <> '') THEN EXCEPTION E_FICHA_TRAVADA; END");
    Abre("tabOrcamentaria");
    struct Caso
    {
        const char *descricao;
        int ficha;                 // where a code is typed; 0: none
        int item;                  // the entity chosen
        const char *mensagem;      // what the only box says; null: no box
        std::vector<int> fichas;   // listed afterwards
        int pendentes;
        const char *banco;         // COD_TCE of fichas 11 and 12
    };
    // Case 1 (entity 1, nothing typed) lists 10, 11 and 13 with no box, and the database keeps 11
    // = 1721 and 12 empty. Case 2 saves 11120101 on ficha 11 before showing every entity. Case 3
    // fails on ficha 12: the list stays unfiltered with one edit pending, and the database is
    // unchanged.
    const Caso casos[] = {
        {"nothing typed, nothing to fill", 0, 1, nullptr, {10, 11, 13}, 0, "1721 "},
        {"a code typed on ficha 11", 11, 0, "Informações Salvas Com Sucesso!", {10, 11, 12, 13, 14}, 0, "11120101 "},
        {"a code the database refuses", 12, 2, "Ficha travada pelo teste", {10, 11, 12, 13, 14}, 1, "11120101 "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // The code is typed before Filtrar so it is still pending when Filtrar runs.
        if (c.ficha)
            Digita(c.ficha, QStringLiteral("11120101"));
        seams.messages.clear();
        Filtra(c.item);
        if (c.mensagem) {
            ASSERT_EQ(seams.messages.size(), 1u) << Textos().join(u'\n').toStdString();
            EXPECT_TRUE(seams.messages[0].text.contains(QString::fromUtf8(c.mensagem)))
                << seams.messages[0].text.toStdString();
        } else {
            EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'\n').toStdString();
        }
        EXPECT_EQ(Fichas(), c.fichas);
        EXPECT_EQ(Dados().changeCount(), c.pendentes);
        EXPECT_EQ(Valores("SELECT COD_TCE FROM RECDIS WHERE FICHA IN (11, 12) ORDER BY FICHA"), QLatin1String(c.banco));
    }
    // After the refused save the typed code is still in the list.
    EXPECT_EQ(Valor(12, "COD_TCE"), QStringLiteral("11120101")) << "the refused code is still there to correct";
}

TEST_F(TFM9Teste, DeductionsListTheNineCodesAndHaveNoExportFlagButtons)
{
    Abre("tabDeducao");
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relacionamento das Receitas de Dedução"));
    EXPECT_TRUE(seams.messages.empty());
    // The single deduction row comes from RECORC_DEDUCOES for ficha 10; CODRE and NOMRE come from
    // its RECTAB entry.
    ASSERT_EQ(Dados().rowCount(), 1);
    EXPECT_EQ(Valor(10, "CODRE"), QStringLiteral("9.7.2.1"));
    EXPECT_EQ(Valor(10, "NOMRE"), QStringLiteral("Dedução do FPM"));
    EXPECT_FALSE(C("BitMarcarDedu")->isVisibleTo(janela.get()));
    EXPECT_FALSE(Dados().append()) << "no row is ever added";
    EXPECT_EQ(Dados().rowCount(), 1);
    EXPECT_TRUE(seams.messages.empty());

    // Typing and then btnOK writes the code into RECORC_DEDUCOES, not into RECDIS.
    Digita(10, QStringLiteral("97210101"));
    C("btnOK")->click();
    EXPECT_EQ(Textos(), QStringList{kSalvo});
    EXPECT_EQ(Valores("SELECT COD_TCE FROM RECORC_DEDUCOES"), QStringLiteral("97210101"));

    // Ficha 10 belongs to entity 1, so filtering to entity 2 empties the list, and the title
    // switches to the plural wording.
    Filtra(2);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relacionamento das Receitas de Deduções"));
    EXPECT_EQ(Dados().rowCount(), 0);
}

// ---- automatic work ----------------------------------------------------------------------------

TEST_F(TFM9Teste, ClassificationFillsEmptyCodesWithTheFirstAnalyticAccountAndLeavesThemPending)
{
    Abre("tabOrcamentaria");
    seams.messages.clear();
    C("BitClassificar")->click();
    EXPECT_EQ(Valor(12, "COD_TCE"), QStringLiteral("11120101"));
    EXPECT_EQ(Valor(14, "COD_TCE"), QString()) << "a revenue code of dots alone matches nothing";
    EXPECT_EQ(Valor(11, "COD_TCE"), QStringLiteral("1721")) << "a ficha with a code is left alone";
    // One pending change: ficha 12 only.
    EXPECT_EQ(Dados().changeCount(), 1);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Relacionamento Automático Concluído com Sucesso!"));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::None);
    EXPECT_EQ(Valores("SELECT COD_TCE FROM RECDIS WHERE FICHA = 12"), QString()) << "pending until saved";

    // Without the table: nothing changes, the message all the same.
    C("btncancelar")->click();
    // With the budget revenue table file gone from PastaTD, classification has nothing to match
    // against.
    QFile::remove(PastaTD() + foundation::Definicao(TabelaTce::ReceitaOrcamentaria).arquivo);
    Abre("tabOrcamentaria");
    seams.messages.clear();
    C("BitClassificar")->click();
    EXPECT_EQ(Dados().changeCount(), 0);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Relacionamento Automático Concluído com Sucesso!")});
}

TEST_F(TFM9Teste, MarcarSetsEveryFlagPendingAndThePopUpAlsoSaves)
{
    Abre("tReceita");
    seams.messages.clear();
    // Every listed row gets EXP_TCE 'S' as a pending edit, with no box and no write to the
    // database.
    C("BitMarcarREC")->click();
    EXPECT_EQ(Valor(20, "EXP_TCE"), QStringLiteral("S"));
    EXPECT_EQ(Valor(21, "EXP_TCE"), QStringLiteral("S"));
    EXPECT_EQ(Dados().changeCount(), 2);
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Valores("SELECT COALESCE(EXP_TCE, '-') FROM RECDIS WHERE FICHA IN (20, 21)"), QStringLiteral("- -"));

    // The pop-up action sets the flags to 'N' and saves at once: a confirmation, N in the database
    // and nothing pending.
    janela->findChild<QAction *>(QStringLiteral("DesmarcarTodososItens1"))->trigger();
    EXPECT_EQ(Textos(), QStringList{kSalvo});
    EXPECT_EQ(Valores("SELECT EXP_TCE FROM RECDIS WHERE FICHA IN (20, 21)"), QStringLiteral("N N"));
    EXPECT_EQ(Dados().changeCount(), 0);

    // Nothing listed: the buttons change nothing and say nothing.
    Filtra(3);
    seams.messages.clear();
    C("BitMarcarREC")->click();
    EXPECT_EQ(Dados().changeCount(), 0);
    EXPECT_TRUE(seams.messages.empty());
}

// A correction the list cannot post stops the opening: no save, no
// confirmation, and the corrections made before it stay pending.
TEST_F(TFM9Teste, AFailingCorrectionStopsTheOpeningAndKeepsTheList)
{
    // CODRE is widened so a longer revenue code can be stored for ficha 16, whose COD_TCE is null.
    Sql("ALTER TABLE RECDIS ALTER CODRE TYPE VARCHAR(26)");
    Sql("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.7.2.1.01.02.03.04', 'Longa', 'S')");
    Sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (16, 1, '1.7.2.1.01.02.03.04', 'N')");
    Abre("tabOrcamentaria");
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("COD_TCE"))) << seams.messages[0].text.toStdString();
    // The database keeps all three original values: the opening never saved.
    EXPECT_EQ(Valores("SELECT COALESCE(COD_TCE, '<null>') FROM RECDIS WHERE FICHA IN (10, 13, 16) ORDER BY FICHA"),
              QStringLiteral("<null> 1.2.3.4.5.6.7.8.9 <null>"));
    EXPECT_EQ(Valor(10, "COD_TCE"), QStringLiteral("1721"));
    EXPECT_EQ(Valor(13, "COD_TCE"), QStringLiteral("12345678"));
    // Fichas 10 and 13 come before 16 and were corrected in the list; those two edits remain
    // pending.
    EXPECT_EQ(Dados().changeCount(), 2);
}

// When the save at the opening fails, the corrections stay pending for
// "Salvar" instead of being dropped by a reopen.
TEST_F(TFM9Teste, AFailedSaveAtTheOpeningKeepsTheCorrectionsForSalvar)
{
    Sql("CREATE EXCEPTION E_FICHA_TRAVADA 'Ficha travada pelo teste'");
    // Any update of ficha 13 fails, so the opening's save of its correction fails too.
    Sql("CREATE TRIGGER RECDIS_TRAVA FOR RECDIS BEFORE UPDATE AS BEGIN "
        "IF (NEW.FICHA = 13) THEN EXCEPTION E_FICHA_TRAVADA; END");
    Abre("tabOrcamentaria");
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("Ficha travada pelo teste")))
        << seams.messages[0].text.toStdString();
    EXPECT_EQ(Valores("SELECT COALESCE(COD_TCE, '<null>') FROM RECDIS WHERE FICHA IN (10, 13) ORDER BY FICHA"),
              QStringLiteral("<null> 1.2.3.4.5.6.7.8.9"));
    // Both corrections, 10 and 13, stay pending, and the label still says something was corrected.
    EXPECT_EQ(Dados().changeCount(), 2);
    EXPECT_EQ(Valor(10, "COD_TCE"), QStringLiteral("1721"));
    EXPECT_TRUE(C<QLabel>("lblCorrigido")->isVisibleTo(janela.get()));

    Sql("DROP TRIGGER RECDIS_TRAVA");
    seams.messages.clear();
    // With the trigger gone, btnOK saves both pending corrections.
    C("btnOK")->click();
    EXPECT_EQ(Textos(), QStringList{kSalvo});
    EXPECT_EQ(Valores("SELECT COD_TCE FROM RECDIS WHERE FICHA IN (10, 13) ORDER BY FICHA"),
              QStringLiteral("1721 12345678"));
}

// ---- the save --------------------------------------------------------------------------------

TEST_F(TFM9Teste, AFailedSaveRollsBackShowsWhyAndKeepsEveryEditForTheNextSave)
{
    Abre("tabOrcamentaria");
    struct Passo { const char *descricao; std::function<void()> antes; QStringList mensagens;
                   const char *banco; int pendentes; };
    // The two lines of the box are separated by '\r'.
    const QString naoGravado = QStringLiteral("Ocorreram Problemas...\rO registro não foi gravado: ele não foi "
                                              "encontrado na tabela ou foi alterado por outro usuário.");
    // Step 1 saves nothing yet confirms. Step 2 fails because ficha 11 is gone; the rollback
    // leaves ficha 10 at 1721 too, and both edits stay pending. Step 3 restores ficha 11, and the
    // retried save writes both edits.
    const Passo passos[] = {
        {"nothing changed", [] {}, {kSalvo}, "1721 1721", 0},
        {"ficha 11 deleted behind the window",
         [this] {
             Digita(10, QStringLiteral("17210101"));
             Digita(11, QStringLiteral("1112"));
             Sql("DELETE FROM RECDIS WHERE FICHA = 11");
         },
         {naoGravado}, "1721", 2},
        {"ficha 11 back", [this] { Sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) "
                                       "VALUES (11, 1, '1.1.1.2', 'N', '1721')"); },
         {kSalvo}, "17210101 1112", 0},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.descricao);
        p.antes();
        seams.messages.clear();
        C("btnOK")->click();
        EXPECT_EQ(Textos(), p.mensagens);
        EXPECT_EQ(Valores("SELECT COD_TCE FROM RECDIS WHERE FICHA IN (10, 11) ORDER BY FICHA"),
                  QLatin1String(p.banco));
        EXPECT_EQ(Dados().changeCount(), p.pendentes);
    }
}

// The entity relation's save clears and restores the host's lock dates in
// the same transaction as the changes: a failure after them undoes them all.
TEST_F(TFM9Teste, TheWindowsStepsRunInsideTheSavesTransaction)
{
    // TRAVA is set first so that a rollback restoring it is visible.
    Sql("UPDATE CADCLI SET TRAVA = '2016-03-31'");
    Abre("tabOrcamentaria");
    // Passing &tx makes the statement run in the save's own transaction.
    const auto limpa = [](fb::Transaction &tx) { tx.attachment().execute(QStringLiteral("UPDATE CADCLI SET TRAVA = NULL"), {}, &tx); };
    struct Caso { const char *descricao; relations::PassosSalvar passos; bool salvo; const char *trava; const char *codigo; };
    // In the first case the second step throws after limpa: Salva returns false, TRAVA returns to
    // 2016-03-31 and ficha 10 stays 1721. In the second case everything commits.
    const Caso casos[] = {
        {"a failing step after the changes",
         {limpa, [](fb::Transaction &) { throw data::Error(QStringLiteral("Falha de teste")); }}, false, "2016-03-31", "1721"},
        {"both steps", {limpa, [](fb::Transaction &tx) {
             tx.attachment().execute(QStringLiteral("UPDATE CADCLI SET TRAVADIARIO = '2016-01-31'"), {}, &tx); }},
         true, "<null>", "17210101"},
    };
    // Typed once: the failed first case keeps the edit pending, so the second case is what saves
    // it.
    Digita(10, QStringLiteral("17210101"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        seams.messages.clear();
        // Salva takes the datasets to save, the confirmation mode and the extra steps to run
        // inside its transaction.
        EXPECT_EQ(janela->Salva({&Lista().dados()}, relations::JanelaRelacao::ConfirmaSalvo, c.passos), c.salvo);
        EXPECT_EQ(Textos(), c.salvo ? QStringList{kSalvo} : QStringList{QStringLiteral("Falha de teste")});
        EXPECT_EQ(Valores("SELECT COALESCE(CAST(TRAVA AS VARCHAR(10)), '<null>') FROM CADCLI"), QLatin1String(c.trava));
        EXPECT_EQ(Valores("SELECT COD_TCE FROM RECDIS WHERE FICHA = 10"), QLatin1String(c.codigo));
    }
    EXPECT_EQ(Valores("SELECT CAST(TRAVADIARIO AS VARCHAR(10)) FROM CADCLI"), QStringLiteral("2016-01-31"));
}

// ---- F2 ---------------------------------------------------------------------------------------

TEST_F(TFM9Teste, F2PicksACodeThatStaysPendingUntilSavedAndVoltarDropsIt)
{
    Abre("tabOrcamentaria");
    seams.messages.clear();
    QTableView *grade = C<QTableView>("wwDBGrid4");
    // F2 acts on the current row, so ficha 10 is selected first.
    Dados().setCurrentRow(Linha(10));

    struct Escolha { const char *descricao; const char *codigo; const char *pesquisa; int resultado; const char *fica; };
    const Escolha escolhas[] = {
        {"Voltar in the pick list", "", "", ui::mrCancel, "1721"},
        {"OK on a list filtered to nothing", "", "nada assim", ui::mrOk, "1721"},
        {"OK on an analytic account", "", "Cota", ui::mrOk, "17210101"},
    };
    for (const Escolha &e : escolhas) {
        SCOPED_TRACE(e.descricao);
        QString preset, status, titulo;
        seams.onModal = [&](QDialog &d) {
            auto &lista = dynamic_cast<TFListaOrc &>(d);
            preset = lista.edCodigo()->text();
            status = lista.lblStatus()->text();
            titulo = lista.pNome()->text();
            lista.show();
            lista.edCodigo()->setText(QLatin1String(e.codigo));
            lista.edPesquisa()->setText(QString::fromUtf8(e.pesquisa));
            // Return in the search field applies the filter before the dialog's result is
            // returned.
            Tecla(lista.edPesquisa(), Qt::Key_Return);
            return e.resultado;
        };
        Tecla(grade, Qt::Key_F2);
        // The preset is the first four characters of ficha 10's revenue code 1.7.2.1.
        EXPECT_EQ(preset, QStringLiteral("1.7.")) << "the first four characters, dots and all";
        EXPECT_EQ(status, QStringLiteral("1.7.2.1 - Transferências Correntes"));
        EXPECT_EQ(titulo, QStringLiteral("Código da Receita Orçamentária"));
        EXPECT_EQ(Valor(10, "COD_TCE"), QLatin1String(e.fica));
    }
    // Only the one pick made, on ficha 10, is pending.
    EXPECT_EQ(Dados().changeCount(), 1);
    EXPECT_EQ(C<QLabel>("lblTitulo2")->text(), kMargem + QStringLiteral("17210101  Cota-parte do FPM"));
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Valores("SELECT COD_TCE FROM RECDIS WHERE FICHA = 10"), QStringLiteral("1721"));

    C("btncancelar")->click();
    // btncancelar ("Voltar") closes the window without saving the pick.
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(Valores("SELECT COD_TCE FROM RECDIS WHERE FICHA = 10"), QStringLiteral("1721"));

    // Nothing listed: F2 opens nothing.
    Abre("tabDeducao");
    // Entity 2 has no deduction, so the grid is empty and F2 must open nothing.
    Filtra(2);
    seams.modals.clear();
    Tecla(C<QTableView>("wwDBGrid5"), Qt::Key_F2);
    EXPECT_TRUE(seams.modals.empty());
}

// ---- colours and the title label --------------------------------------------------------------

TEST_F(TFM9Teste, CourtCodesAreMarkedByEachTabsRuleAndTheTitleShowsTheirDescription)
{
    struct Caso { const char *pagina; int ficha; const char *codigo; bool marcada; const char *titulo; };
    // Each tab has its own rule. Extra revenue leaves 1000 unmarked, since 10001 begins with it,
    // but marks "abc". Extra expense marks 218, which no code equals exactly. Budget revenue marks
    // 11121 and the empty code.
    const Caso casos[] = {
        {"tReceita", 21, "1000", false, ""},              // a code begins with it, none equals it
        {"tReceita", 20, "2188", false, "2188  Consignações"},
        {"tReceita", 20, "abc", true, ""},                // no digit at all
        {"tDespesa", 30, "2188", false, "2188  Consignações"},
        {"tDespesa", 30, "218", true, ""},                // exact rule
        {"tabOrcamentaria", 10, "1721", false, "1721  Transferências Correntes"},  // 17210101 is analytic
        {"tabOrcamentaria", 10, "1112", false, "1112  Impostos sobre o Patrimônio"},
        {"tabOrcamentaria", 10, "11121", true, ""},
        {"tabOrcamentaria", 10, "", true, ""},
        {"tabDeducao", 10, "9721", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pagina) + " " + c.codigo);
        Abre(c.pagina);
        Digita(c.ficha, QString::fromUtf8(c.codigo));
        // Falls back to row 0 when the ficha is not listed.
        Dados().setCurrentRow(-1 < Linha(c.ficha) ? Linha(c.ficha) : 0);
        // Refreshes the tab's title label from the current row.
        Lista().AtualizaTitulo();
        const int linha = Linha(c.ficha), codigo = ColunaDe("COD_TCE"), outra = ColunaDe("FICHA");
        // Rows alternate colours, and row 0 is record 1, so it takes kCorImpar.
        const QColor comum = linha % 2 == 0 ? kCorImpar : kCorPar;   // the first row is record 1
        EXPECT_EQ(Lista().modelo().cellStyle(linha, codigo, false).background.color(),
                  c.marcada ? kCorMarcada : comum);
        EXPECT_EQ(Lista().modelo().cellStyle(linha, outra, false).background.color(), comum);
        // When the row is selected, a marked code colours the other cells of the row too.
        EXPECT_EQ(Lista().modelo().cellStyle(linha, outra, true).background.color(),
                  c.marcada ? kCorMarcadaSelecionada : kCorSelecionada);
        // Each tab has its own title label.
        const char *painel = std::string(c.pagina) == "tReceita" ? "lblTituloREC"
                             : std::string(c.pagina) == "tDespesa" ? "lblTituloDESP"
                             : std::string(c.pagina) == "tabOrcamentaria" ? "lblTitulo2" : "lblTitulo3";
        EXPECT_EQ(C<QLabel>(painel)->text(), *c.titulo ? kMargem + QString::fromUtf8(c.titulo) : QString());
        C("btncancelar")->click();
    }

    // Without the file every code is marked and the title keeps its text.
    QFile::remove(PastaTD() + foundation::Definicao(TabelaTce::DespesaExtra).arquivo);
    Abre("tDespesa");
    const int linha = Linha(30);
    Dados().setCurrentRow(linha);
    EXPECT_EQ(Lista().modelo().cellStyle(linha, ColunaDe("COD_TCE"), false).background.color(), kCorMarcada);
    // Without the expense table file the code is marked, and the label shows "..." after the
    // margin.
    EXPECT_EQ(C<QLabel>("lblTituloDESP")->text(), kMargem + QStringLiteral("..."));
}

// ---- from the menu ---------------------------------------------------------------------------

TEST_F(TFM9Teste, TheMenuEntriesOpenTheWindowWithTheirTitleAndTab)
{
    // Kept alive for the whole test, before any main window is built, as in the other fixture.
    foundation::TDMImg imagens;
    const auto item = [](foundation::TFrmPrincipalPB2015 &principal, const QString &caption) -> QAction * {
        for (QAction *menu : principal.menuBar()->actions())
            for (QAction *acao : menu->menu()->actions())
                if (acao->text() == caption)
                    return acao;
        return nullptr;
    };
    struct Caso { const char *entrada; const char *titulo; const char *pagina; bool comFundo; };
    // The titles are read from pNome, with three leading spaces; the deduction entry opens without
    // a backdrop.
    const Caso casos[] = {
        {"Relacionamento Receita Orçamentária", "   Relacionamento da Receita Orçamentária", "tabOrcamentaria", true},
        {"Relacionamento das Receitas de Dedução", "   Relacionamento das Receitas de Deduções", "tabDeducao", false},
        {"Relacionamento Receita Extra", "   Relacionamento da Receita Extra", "tReceita", true},
        {"Relacionamento Despesa Extra", "   Relacionamento da Despesa Extra", "tDespesa", true},
    };

    // Until the relations register their windows the entries are there, disabled.
    {
        // Scoped so this unregistered window is gone before registration.
        foundation::TFrmPrincipalPB2015 antes;
        for (const Caso &c : casos) {
            QAction *entrada = item(antes, QString::fromUtf8(c.entrada));
            ASSERT_NE(entrada, nullptr) << c.entrada;
            EXPECT_FALSE(entrada->isEnabled()) << c.entrada;
        }
    }

    // The registration lasts until the end of the test.
    const RegistroSubsistema registro(relations::Registra);
    foundation::TFrmPrincipalPB2015 principal;
    principal.show();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        QAction *entrada = item(principal, QString::fromUtf8(c.entrada));
        ASSERT_NE(entrada, nullptr);
        EXPECT_TRUE(entrada->isEnabled());
        QString titulo, pagina;
        bool comFundo = false;
        seams.onModal = [&](QDialog &d) {
            auto &janela = dynamic_cast<TFM9 &>(d);
            comFundo = foundation::FrmFundo != nullptr;
            janela.resize(1000, 560);
            janela.show();
            titulo = janela.pNome()->text();
            auto *abas = janela.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
            // Concatenates the names of every visible tab, so a single visible tab yields exactly
            // its name.
            for (int i = 0; i < abas->count(); ++i)
                if (abas->isTabVisible(i))
                    pagina += abas->widget(i)->objectName();
            if (std::string(c.pagina) == "tabOrcamentaria")
                Fotografa(janela, QStringLiteral("TFM9_tabOrcamentaria"));
            return int(ui::mrCancel);
        };
        entrada->trigger();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(pagina, QLatin1String(c.pagina));
        EXPECT_EQ(comFundo, c.comFundo);
    }
}

// ---- help, reconnect --------------------------------------------------------------------------

TEST_F(TFM9Teste, HelpOpensTheTabsTopic)
{
    struct Caso { const char *pagina; const char *topico; };
    const Caso casos[] = {{"tabOrcamentaria", "::/IDH_Topic810.htm"}, {"tReceita", "::/IDH_Topic820.htm"},
                          {"tDespesa", "::/IDH_Topic830.htm"}, {"tabDeducao", nullptr}};
    // An empty help file is created at the installation path so the help button has a file to
    // open.
    QFile ajuda(instalacao.T(QStringLiteral("%T/programa/VRAX9.chm")));
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.close();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        Abre(c.pagina);
        seams.helps.clear();
        seams.messages.clear();
        C<QToolButton>("spHelp")->click();
        if (c.topico) {
            // seams.helps records each request as a pair whose second element is the topic.
            ASSERT_EQ(seams.helps.size(), 1u);
            EXPECT_EQ(seams.helps[0].second, QLatin1String(c.topico));
        } else {
            // The deduction tab has no topic: neither help nor a message box.
            EXPECT_TRUE(seams.helps.empty());
            EXPECT_TRUE(seams.messages.empty());
        }
    }
}

TEST_F(TFM9Teste, AWindowMadeWhileARunHoldsTheConnectionDoesNotReconnect)
{
    dm->Conexao.open();
    const int conexoes = dm->Conexao.connectCount();
    {
        // While the guard holds the connection in use, building a window must keep it connected
        // without connecting again.
        const foundation::TSQLConnection::UseGuard emUso(dm->Conexao);
        TFM9 durante;
        EXPECT_TRUE(dm->Conexao.connected());
        EXPECT_EQ(dm->Conexao.connectCount(), conexoes);
    }
    TFM9 depois;
    // Once the guard is released, a newly built window must leave the connection disconnected.
    EXPECT_FALSE(dm->Conexao.connected()) << "reconnected when the window loads";
}

} // namespace
