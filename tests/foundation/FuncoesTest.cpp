/*
 * Exercises the foundation helpers that act on data sets, widgets and the help file. OrdenaColuna
 * is driven by simulated header clicks on a three-row data set. Each click is checked through row
 * order, index name, current record and the count of index definitions. MontaFiltro is checked
 * twice: once for the condition text and bound patterns it builds, and once by running that
 * condition against a test database, so typed quotes and comment marks are seen to be matched as
 * plain characters. AbreAjuda, BloqueiaCampos/LiberaCampos and TipoDe are checked through recorded
 * message boxes and help requests, widget state and colour, and the kind reported for each widget.
 */
#include "InstalacaoTeste.h"

#include "foundation/Funcoes.h"
#include "platform/data/DataSet.h"
#include "platform/data/FieldBinding.h"
#include "platform/ui/RecordingSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

using foundation::MontaFiltro;
using foundation::OrdenaColuna;
using foundation::TipoComponente;
using foundation::TipoDe;

namespace {

// ------------------------------------------------------------------ OrdenaColuna

class OrdenaColunaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Codes 2, 3, 1 with the names Carla, Ana and Bruno make sorting by code and sorting by
        // name give different orders, so each click's result shows which field won.
        ds.setFieldDefs({data::FieldDef::integer(QStringLiteral("CODIGO")),
                         data::FieldDef::text(QStringLiteral("NOME"), 20)});
        ds.loadRows({{2, QStringLiteral("Carla")}, {3, QStringLiteral("Ana")}, {1, QStringLiteral("Bruno")}});
        ds.setRecNo(3);
    }

    // The codes in the order the rows are shown.
    std::vector<int> Ordem() const
    {
        std::vector<int> codigos;
        // Reads by row position, so the list follows the order the active index presents, not the
        // load order.
        for (int row = 0; row < ds.rowCount(); ++row)
            codigos.push_back(ds.value(row, 0).toInt());
        return codigos;
    }

    data::DataSet ds;
};

TEST_F(OrdenaColunaTest, ClicksSortAscendingThenToggleAndAnotherColumnStartsAscending)
{
    struct Clique
    {
        const char *campo;
        std::vector<int> ordem;
        const char *indice;
    };
    // The clicks run in sequence, so each depends on the index the one before left. Clicking
    // CODIGO twice flips Asc to Dec, a third click restores Asc, and switching to NOME starts
    // ascending again. Names sort as Ana (3), Bruno (1), Carla (2).
    const Clique cliques[] = {
        {"CODIGO", {1, 2, 3}, "idxCODIGOAsc"},
        {"CODIGO", {3, 2, 1}, "idxCODIGODec"},
        {"CODIGO", {1, 2, 3}, "idxCODIGOAsc"},
        {"NOME", {3, 1, 2}, "idxNOMEAsc"},
        {"NOME", {2, 1, 3}, "idxNOMEDec"},
        {"CODIGO", {1, 2, 3}, "idxCODIGOAsc"},
    };
    for (const Clique &c : cliques) {
        SCOPED_TRACE(c.indice);
        // Moving off the first record before each click lets the recNo check below show the sort
        // went back to record 1.
        ds.setRecNo(2);
        OrdenaColuna(&ds, QLatin1String(c.campo));
        EXPECT_EQ(Ordem(), c.ordem);
        EXPECT_EQ(ds.indexName(), QLatin1String(c.indice));
        EXPECT_EQ(ds.recNo(), 1) << "the grid goes to the first row";
        // Only the pair of the last clicked field is kept.
        ASSERT_EQ(ds.indexDefs().size(), 2u);
    }
}

TEST_F(OrdenaColunaTest, StartsFromWhateverOrderTheDataSetHad)
{
    // Index definitions but none selected: the first click sorts descending.
    ds.addIndex({QStringLiteral("porNome"), QStringLiteral("NOME"), false});
    OrdenaColuna(&ds, QStringLiteral("CODIGO"));
    EXPECT_EQ(Ordem(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(ds.indexName(), QStringLiteral("idxCODIGODec"));

    // Sorted by field names on the clicked field: the click reverses it.
    ds.clearIndexDefs();
    // A field-name sort on NOME counts as ascending on NOME, so clicking NOME gives Carla (2),
    // Bruno (1), Ana (3).
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    OrdenaColuna(&ds, QStringLiteral("NOME"));
    EXPECT_EQ(Ordem(), (std::vector<int>{2, 1, 3}));

    // Sorted by field names on another field: ascending on the clicked one.
    ds.clearIndexDefs();
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    OrdenaColuna(&ds, QStringLiteral("CODIGO"));
    EXPECT_EQ(Ordem(), (std::vector<int>{1, 2, 3}));
}

TEST_F(OrdenaColunaTest, DoesNothingWithoutAnOpenDataSet)
{
    // A null pointer must return quietly. A closed data set must then receive neither an index
    // definition nor an active index.
    OrdenaColuna(nullptr, QStringLiteral("CODIGO"));
    ds.close();
    OrdenaColuna(&ds, QStringLiteral("CODIGO"));
    EXPECT_TRUE(ds.indexDefs().empty());
    EXPECT_TRUE(ds.indexName().isEmpty());
}

// ------------------------------------------------------------------- MontaFiltro

// The words never go into the condition: each becomes a bound pattern.
TEST(MontaFiltro, BuildsTheConditionOfTheWords)
{
    // The condition starts with a blank so it can follow WHERE directly. Each further word is
    // joined with " AND " plus its own leading blank, which gives the two blanks.
    const QString um = QStringLiteral(" (Upper(NOME) like :FILTRO0)");
    const QString dois = um + QStringLiteral(" AND  (Upper(NOME) like :FILTRO1)");
    const QString tres = dois + QStringLiteral(" AND  (Upper(NOME) like :FILTRO2)");
    struct Caso
    {
        const char *palavras;
        QString condicao;
        QStringList padroes;
    };
    // The first word is matched as a prefix (ANA%), each later one anywhere (%SOUZA%), with blanks
    // around each word trimmed. An empty first word still yields a bare %, so an empty text
    // matches every row.
    const Caso casos[] = {
        {"ana", um, {QStringLiteral("ANA%")}},
        {"ana; souza", dois, {QStringLiteral("ANA%"), QStringLiteral("%SOUZA%")}},
        {"ana ;souza", dois, {QStringLiteral("ANA%"), QStringLiteral("%SOUZA%")}},
        {";abc", dois, {QStringLiteral("%"), QStringLiteral("%ABC%")}},
        {" jose ; da ;silva ", tres, {QStringLiteral("JOSE%"), QStringLiteral("%DA%"), QStringLiteral("%SILVA%")}},
        {"", um, {QStringLiteral("%")}},
        // Only a to z change case: accented letters stay as typed.
        {"joão", um, {QStringLiteral("JOãO%")}},
        {"d'ávila", um, {QStringLiteral("D'áVILA%")}},
        {"x'; ' or 1=1 --", dois, {QStringLiteral("X'%"), QStringLiteral("%' OR 1=1 --%")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.palavras);
        // A fresh Params per case keeps only this call's bindings, read back in the order named()
        // gives them.
        fb::Params parametros;
        EXPECT_EQ(MontaFiltro(QStringLiteral("NOME"), QString::fromUtf8(c.palavras), parametros), c.condicao);
        QStringList padroes;
        for (const auto &[nome, valor] : parametros.named())
            padroes << valor.toString();
        EXPECT_EQ(padroes, c.padroes);
    }
}

// Quotes, comment marks and accents typed by the user are only characters to
// look for: the query neither breaks nor widens.
TEST(MontaFiltro, AnApostropheSearchesInsteadOfBreakingTheQuery)
{
    // The three inserted names hold an apostrophe, SQL-like text and accented capitals, next to
    // the template's own rows. Companies 1 and 2 are those whose names contain MUNICIPAL.
    TestDatabase db;
    const auto banco = db.attach();
    banco->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (7, 'D''Avila Contabilidade')"));
    banco->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (8, 'X'' OR 1=1 -- Ltda')"));
    banco->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (9, 'CONCEIÇÃO D''ÁGUA')"));
    struct Caso
    {
        const char *palavras;
        std::vector<qint64> empresas;
    };
    // "d'avila" binds D'AVILA%, which matches the upper-cased 'D''Avila Contabilidade'. "' or 1=1
    // --" binds a prefix no name starts with, so it finds nothing. "conceição" keeps lowercase ç
    // and ã in its pattern, so it misses the stored capitals.
    const Caso casos[] = {
        {"d'avila", {7}},
        {"d'avila;contab", {7}},
        {"prefeitura; o'", {}},
        {"x' or 1=1 --", {8}},
        {"x'; ' or 1=1 --", {8}},
        {"' or 1=1 --", {}},
        {";municipal", {1, 2}},
        {"CONCEIÇÃO;D'ÁGUA", {9}},
        {"conceição", {}},   // the accented letters as typed
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.palavras);
        fb::Params parametros;
        const QString condicao = MontaFiltro(QStringLiteral("NOME"), QString::fromUtf8(c.palavras), parametros);
        std::vector<qint64> empresas;
        // Only the condition is pasted into the SQL, while the words travel as parameters, so the
        // rows returned show whether typed text changed the query.
        for (const fb::Row &row :
             banco->query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE") + condicao + QStringLiteral(" ORDER BY 1"),
                          parametros).rows)
            empresas.push_back(row[0].toInt());
        EXPECT_EQ(empresas, c.empresas);
    }
}

// --------------------------------------------------------------------- AbreAjuda

TEST(AbreAjuda, OpensTheTopicOrWarnsThatTheFileIsMissing)
{
    // The installation points the program folder at an empty temporary folder, so the help file is
    // absent at first. The seams record message boxes and help requests instead of showing them.
    InstalacaoTeste inst;
    ui::RecordingSeams seams;
    foundation::AbreAjuda(QStringLiteral("::/IDH_Topic190.htm"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("O Arquivo de Ajuda do VRAX 8.0 (VRAX9.chm), \r\nNão foi Encontrado, Faça uma Atualização "
                             "do Item \"Arquivo de Ajuda do VRAX 8.0\"."));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(seams.messages[0].owner, nullptr);
    EXPECT_TRUE(seams.helps.empty());

    // An empty file at the expected path is enough for the second call to open the topic. The help
    // request carries the file's path together with the topic.
    QFile ajuda(inst.T(QStringLiteral("%T/programa/VRAX9.chm")));
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.close();
    foundation::AbreAjuda(QStringLiteral("::/IDH_Topic1820.htm"));
    EXPECT_EQ(seams.messages.size(), 1u);
    ASSERT_EQ(seams.helps.size(), 1u);
    EXPECT_EQ(seams.helps[0], std::make_pair(ajuda.fileName(), QStringLiteral("::/IDH_Topic1820.htm")));
}

// ------------------------------------------------------ BloqueiaCampos / LiberaCampos

// A register window with one component of each kind; the data-aware ones are
// bound to a row whose values must survive both modes.
class ModosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.setFieldDefs({data::FieldDef::text(QStringLiteral("NOME"), 30), data::FieldDef::date(QStringLiteral("DATA")),
                         data::FieldDef::text(QStringLiteral("ATIVO"), 1)});
        // One row whose values are read back at the end, from both the widgets and the data set.
        ds.loadRows({{QStringLiteral("ANA"), QDate(2016, 3, 1), QStringLiteral("S")}});

        auto *layout = new QVBoxLayout(&form);
        auto *grupo = new QGroupBox(&form);   // containers are walked into
        auto *layoutGrupo = new QVBoxLayout(grupo);
        layout->addWidget(grupo);
        // poe names a widget so W can find it, and places it either in the form or inside the
        // group box, so the modes must reach widgets nested in a container.
        const auto poe = [&](QWidget *w, const char *nome, bool noGrupo = false) {
            w->setObjectName(QLatin1String(nome));
            (noGrupo ? layoutGrupo : layout)->addWidget(w);
            return w;
        };
        data::FieldBinding::bind(ds, QStringLiteral("NOME"),
                                 static_cast<QLineEdit *>(poe(new QLineEdit, "edNome", true)));
        data::FieldBinding::bind(ds, QStringLiteral("DATA"), static_cast<QDateEdit *>(poe(new QDateEdit, "edData")));
        data::FieldBinding::bind(ds, QStringLiteral("ATIVO"), static_cast<QCheckBox *>(poe(new QCheckBox, "chAtivo")),
                                 QStringLiteral("S"), QStringLiteral("N"));
        poe(new QCheckBox, "chSimples");
        poe(new QPlainTextEdit, "mmObs", true);
        static_cast<QLineEdit *>(poe(new QLineEdit, "edCpf"))->setInputMask(QStringLiteral("999.999.999-99"));
        poe(new QLineEdit, "edBusca");
        static_cast<QComboBox *>(poe(new QComboBox, "cbTipo"))->addItem(QStringLiteral("A"));
        poe(new QComboBox, "cbFixo")->setProperty("tag", 99);
        static_cast<QSpinBox *>(poe(new QSpinBox, "spQuantidade"))->setValue(5);
        poe(new QToolButton, "sbPesquisa");
        // Three buttons are declared TBitBtn through the classe property, and four plain buttons
        // have names that differ from them by case or a suffix. The table below fixes which mode
        // enables each one.
        for (const char *nome : {"BtnOk", "BTNCANCELAR", "btnNovo"})
            poe(new QPushButton, nome)->setProperty("classe", QStringLiteral("TBitBtn"));
        for (const char *nome : {"btnOK", "btncancelar", "BtnOK2", "BtnCancelar"})
            poe(new QPushButton, nome);
        // TRzBitBtn buttons placed inside the group box. btnPasta2 is enabled in edit mode like
        // BitOk and BitCancelar, while BitNovo is enabled in browse mode.
        for (const char *nome : {"BitOk", "BitCancelar", "btnPasta2", "BitNovo"})
            poe(new QPushButton, nome, true)->setProperty("classe", QStringLiteral("TRzBitBtn"));
    }

    // findChild searches all descendants by default, so grouped widgets are found too; an unknown
    // name gives nullptr.
    QWidget *W(const char *nome) { return form.findChild<QWidget *>(QLatin1String(nome)); }

    // Types into every plain text input, so clearing shows.
    void Digita()
    {
        for (const char *nome : {"edCpf", "edBusca"})
            static_cast<QLineEdit *>(W(nome))->setText(QStringLiteral("123"));
        static_cast<QPlainTextEdit *>(W("mmObs"))->setPlainText(QStringLiteral("nota"));
    }

    QString Texto(const char *nome)
    {
        QWidget *w = W(nome);
        if (auto edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        if (auto memo = qobject_cast<QPlainTextEdit *>(w))
            return memo->toPlainText();
        // Callers pass only line edits, plain text edits or QAbstractSpinBox subclasses such as
        // QDateEdit and QSpinBox.
        return qobject_cast<QAbstractSpinBox *>(w)->text();
    }

    data::DataSet ds;
    QWidget form;
};

TEST_F(ModosTest, EachKindFollowsItsRuleAndBoundValuesSurvive)
{
    // Read before any mode runs; it is the colour edit mode must restore.
    const QColor janela = QApplication::palette().color(QPalette::Base);
    struct Esperado
    {
        const char *nome;
        bool habilitadoNaEdicao;   // browse mode is the opposite
        bool pintado;              // grey in browse mode, the window colour in edit mode
        const char *limpo;         // the text left in both modes; null: not cleared
    };
    // Check boxes, the tool button and the push buttons are not checked for colour. Only mmObs,
    // edCpf and edBusca are cleared, and they are cleared in both modes.
    const Esperado esperados[] = {
        {"edNome", true, true, nullptr},      {"edData", true, true, nullptr},
        {"chAtivo", true, false, nullptr},    {"chSimples", true, false, nullptr},
        {"mmObs", true, true, ""},            {"edCpf", true, true, "..-"},   // only the mask's own characters
        {"edBusca", true, true, ""},          {"cbTipo", true, true, nullptr},
        {"sbPesquisa", true, false, nullptr}, {"BtnOk", true, false, nullptr},
        {"BTNCANCELAR", true, false, nullptr}, {"btnNovo", false, false, nullptr},
        {"btnOK", true, false, nullptr},      {"btncancelar", true, false, nullptr},
        {"BtnOK2", false, false, nullptr},    {"BtnCancelar", false, false, nullptr},
        {"BitOk", true, false, nullptr},      {"BitCancelar", true, false, nullptr},
        {"btnPasta2", true, false, nullptr},  {"BitNovo", false, false, nullptr},
    };
    // Browse, edit, then browse again: the last pass checks that leaving edit mode restores grey
    // and disabled state. Typing before each pass shows the clearing happens every time.
    for (const bool edicao : {false, true, false}) {
        SCOPED_TRACE(edicao ? "LiberaCampos" : "BloqueiaCampos");
        Digita();
        edicao ? foundation::LiberaCampos(form) : foundation::BloqueiaCampos(form);
        for (const Esperado &e : esperados) {
            SCOPED_TRACE(e.nome);
            QWidget *w = W(e.nome);
            EXPECT_EQ(w->isEnabled(), e.habilitadoNaEdicao == edicao);
            if (e.pintado) {
                EXPECT_EQ(w->palette().color(QPalette::Base), edicao ? janela : foundation::kCorBloqueado);
            }
            if (e.limpo) {
                EXPECT_EQ(Texto(e.nome), QLatin1String(e.limpo));
            }
        }
        // In browse mode the date edit is also made read-only, besides being disabled.
        EXPECT_EQ(static_cast<QDateEdit *>(W("edData"))->isReadOnly(), !edicao);
        // What is bound to the row, and what Qt builds inside a control, is never cleared.
        EXPECT_EQ(Texto("edNome"), QStringLiteral("ANA"));
        EXPECT_EQ(Texto("spQuantidade"), QStringLiteral("5"));
        EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA"));
        EXPECT_EQ(ds.fieldByName(QStringLiteral("DATA")).value().toDate(), QDate(2016, 3, 1));
        // A change count of 0 shows that clearing and recolouring never wrote into the bound row.
        EXPECT_EQ(ds.changeCount(), 0);
        // The combo box marked 99 keeps its state.
        EXPECT_TRUE(W("cbFixo")->isEnabled());
    }
}

TEST(TipoDe, TheKindPropertyWinsOverTheQtClass)
{
    data::DataSet ds;
    ds.setFieldDefs({data::FieldDef::text(QStringLiteral("NOME"), 10)});
    ds.createDataSet();
    QLineEdit vinculado, mascara, simples, declarado;
    data::FieldBinding::bind(ds, QStringLiteral("NOME"), &vinculado);
    mascara.setInputMask(QStringLiteral("99"));
    declarado.setProperty("classe", QStringLiteral("TDBEdit"));
    QPushButton botao, bitBtn;
    bitBtn.setProperty("classe", QStringLiteral("TBitBtn"));
    // A bound edit is DBEdit, a masked one MaskEdit and a bare one Edit. The classe property alone
    // makes an unbound edit DBEdit, and a button marked TBitBtn becomes BitBtn.
    EXPECT_EQ(TipoDe(vinculado), TipoComponente::DBEdit);
    EXPECT_EQ(TipoDe(mascara), TipoComponente::MaskEdit);
    EXPECT_EQ(TipoDe(simples), TipoComponente::Edit);
    EXPECT_EQ(TipoDe(declarado), TipoComponente::DBEdit);
    EXPECT_EQ(TipoDe(botao), TipoComponente::Button);
    EXPECT_EQ(TipoDe(bitBtn), TipoComponente::BitBtn);
}

} // namespace
