/*
 * Exercises the pick-list windows over court table files written into the test folder. These are
 * TFLista for the general tables chosen by LISTA, TFListaOrc for budget revenue accounts,
 * TFListaCATEC for the sub-elements of one element, and a TFListaBase subclass whose search
 * throws. The tests drive each window with typed keys, button clicks and emitted grid or header
 * signals. They then read back the dataset through cdsDados, the dialog result, Escolhido, and the
 * messages recorded by seams. Fixtures write the table files, and set LISTA or ELEMENTO where
 * needed, before any window is shown.
 */
#include "../foundation/TabelasTeste.h"
#include "../support/ColunasEmVista.h"

#include "foundation/TFrmFundo.h"
#include "foundation/PaletaGrade.h"
#include "relations/TFLista.h"
#include "relations/TFListaCATEC.h"
#include "relations/TFListaOrc.h"
#include "platform/fb/Error.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using relations::TFLista;
using relations::TFListaBase;
using relations::TFListaCATEC;
using relations::TFListaOrc;

namespace {

// Reads the rows the dataset holds right now, so after a search it gives only the rows that
// passed, in grid order.
QStringList Coluna(TFListaBase &lista, const QString &campo)
{
    data::DataSet &ds = lista.cdsDados();
    QStringList valores;
    const int f = ds.fieldIndex(campo);
    for (int r = 0; r < ds.rowCount(); ++r)
        valores << ds.value(r, f).toString();
    return valores;
}

// Gives null when no push button has that object name; callers use the result without checking.
QPushButton *Botao(QWidget &janela, const char *nome)
{
    return janela.findChild<QPushButton *>(QLatin1String(nome));
}

// Keeps the messages in the order they were shown, so a test can compare the whole sequence,
// repeats included.
QStringList Textos(const ui::RecordingSeams &seams)
{
    QStringList textos;
    for (const ui::Message &m : seams.messages)
        textos << m.text;
    return textos;
}

// ---- TFLista: the four general tables ----------------------------------------

class TFListaTeste : public TabelasTeste
{
protected:
    // LISTA must be set before show, since the "99" test gets its error as soon as the window is
    // shown.
    void Abre(const char *modo)
    {
        lista.LISTA = QString::fromLatin1(modo);
        lista.show();
    }
    // Both boxes are cleared first because Digita adds to what a box holds. Enter is pressed only
    // in the description box, which searches without closing the window.
    void Pesquisa(const QString &codigo, const QString &descricao)
    {
        lista.edCodigo()->clear();
        lista.edPesquisa()->clear();
        Digita(lista.edCodigo(), codigo);
        Digita(lista.edPesquisa(), descricao);
        Tecla(lista.edPesquisa(), Qt::Key_Return);
    }

    TFLista lista;
};

// List "37" has no table file at first. Opening it writes RURAD_OBJMILENIO_2014.XML and shows
// codes 1 to 9, with the first row current and no message.
TEST_F(TFListaTeste, MissingGoalsTableIsWrittenAndShownWhole)
{
    Abre("37");
    EXPECT_EQ(Coluna(lista, QStringLiteral("CODIGO")).join(u' '), QStringLiteral("1 2 3 4 5 6 7 8 9"));
    EXPECT_EQ(lista.Escolhido(QStringLiteral("CODIGO")), QStringLiteral("1"));
    EXPECT_FALSE(LeArquivo(QStringLiteral("RURAD_OBJMILENIO_2014.XML")).isEmpty());
    EXPECT_TRUE(seams.messages.empty());
}

// Table "09" has four rows, as the empty search shows. The last search goes through the button
// with an upper-case "CONSIG" and finds 10000014.
TEST_F(TFListaTeste, SearchesByDescriptionByCodeAndByBoth)
{
    Abre("09");
    Pesquisa(QString(), QStringLiteral("dep"));
    EXPECT_EQ(Coluna(lista, QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("Depósitos")});
    Pesquisa(QStringLiteral("1000"), QStringLiteral("out"));
    EXPECT_EQ(Coluna(lista, QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("Outras Operações")});
    Pesquisa(QStringLiteral("10000015"), QString());
    EXPECT_EQ(Coluna(lista, QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("Débitos de Tesouraria")});
    Pesquisa(QString(), QString());
    EXPECT_EQ(Coluna(lista, QStringLiteral("CODIGO")).size(), 4);
    lista.edPesquisa()->setText(QStringLiteral("CONSIG"));
    Botao(lista, "BitPesquisar")->click();
    EXPECT_EQ(Coluna(lista, QStringLiteral("CODIGO")), QStringList{QStringLiteral("10000014")});
    EXPECT_TRUE(lista.isVisible()) << "Enter in a search box only searches";
}

// "d" leaves three rows with the first one current. Down in the search box only moves focus to the
// grid, the grid's Down moves to 20000012, and Return closes the window with mrOk.
TEST_F(TFListaTeste, EnterInTheGridGivesTheChosenCodeToTheCaller)
{
    Abre("10");
    Pesquisa(QString(), QStringLiteral("d"));
    EXPECT_EQ(Coluna(lista, QStringLiteral("CODIGO")).join(u' '), QStringLiteral("20000011 20000012 20000018"));
    Tecla(lista.edPesquisa(), Qt::Key_Down);
    EXPECT_EQ(lista.focusWidget(), lista.DBGrid1());
    Tecla(lista.DBGrid1(), Qt::Key_Down);
    Tecla(lista.DBGrid1(), Qt::Key_Return);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), ui::mrOk);
    EXPECT_EQ(lista.Escolhido(QStringLiteral("CODIGO")), QStringLiteral("20000012"));
}

// Escape pressed in a search box closes the window as well.
TEST_F(TFListaTeste, EscapeGoesBackAsCancel)
{
    Abre("01");
    Tecla(lista.edPesquisa(), Qt::Key_Escape);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), ui::mrCancel);
}

// seams.onModal plays the modal run: it shows the window, presses the key in its grid and returns
// the window's result. The key is pressed on the first row, so Escolhido gives 10000014 after a
// cancel too.
TEST_F(TFListaTeste, OverABackdropOkGivesTheCurrentCodeAndEscapeCancels)
{
    struct Caso
    {
        int tecla;
        int resultado;
    };
    for (const Caso caso : {Caso{Qt::Key_Return, ui::mrOk}, Caso{Qt::Key_Escape, ui::mrCancel}}) {
        seams.onModal = [&](QDialog &janela) {
            janela.show();
            Tecla(janela.findChild<QTableView *>(QStringLiteral("DBGrid1")), caso.tecla);
            return janela.result();
        };
        TFLista escolha;
        escolha.LISTA = QStringLiteral("09");
        EXPECT_EQ(foundation::AbreComFundo(escolha), caso.resultado);
        EXPECT_EQ(escolha.Escolhido(QStringLiteral("CODIGO")), QStringLiteral("10000014"));
    }
}

// The help text is compared whole, including its "\r" line breaks and the trailing space.
TEST_F(TFListaTeste, HelpButtonPointsToTheAuxiliaryTablesPackage)
{
    Abre("01");
    lista.findChild<QToolButton *>(QStringLiteral("spHelp"))->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\r"
                                                     "Arquivos Auxiliares (KELMOR)\r\rInstale o Aplicativo "));
}

// A truncated file gives one message naming it and no rows. The file is left byte for byte as it
// was, unlike the missing goals table, which gets written. Ok with no rows gives mrOk with no code
// chosen.
TEST_F(TFListaTeste, UnreadableTableIsReportedOnceAndLeftAlone)
{
    const QByteArray estragado("<DATAPACKET Version=\"2.0\"><ROWDATA>");
    EscreveArquivo(QStringLiteral("RURAD_FONTE_RECURSO_2014.XML"), estragado);
    Abre("01");
    Pesquisa(QStringLiteral("0"), QString());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(QLatin1String("RURAD_FONTE_RECURSO_2014.XML")));
    EXPECT_EQ(lista.cdsDados().rowCount(), 0);
    EXPECT_EQ(LeArquivo(QStringLiteral("RURAD_FONTE_RECURSO_2014.XML")), estragado);
    Botao(lista, "btnOK")->click();
    EXPECT_EQ(lista.result(), ui::mrOk);
    EXPECT_EQ(lista.Escolhido(QStringLiteral("CODIGO")), std::nullopt);
}

// The grid's model gives no editable flag, and the dataset refuses both append and remove, so the
// count stays at the four rows of table "09".
TEST_F(TFListaTeste, GridNeitherEditsNorAddsNorRemovesRows)
{
    Abre("09");
    const QAbstractItemModel *modelo = lista.DBGrid1()->model();
    EXPECT_FALSE(modelo->flags(modelo->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(lista.cdsDados().append());
    EXPECT_FALSE(lista.cdsDados().remove());
    EXPECT_EQ(lista.cdsDados().rowCount(), 4);
}

// A pick list's handler that fails tells the user as every window does: a
// text written for the user as it stands, a database error translated.
class ListaQueFalha : public TFListaBase
{
public:
    // Monta builds the window's widgets. The empty FormShow means showing it loads nothing, so
    // only the click on BitPesquisar reaches the throwing Pesquisa.
    ListaQueFalha() : TFListaBase(nullptr, QStringLiteral("ListaQueFalha"), 560, true) { Monta(); }

protected:
    void FormShow() override {}
    void Pesquisa() override
    {
        throw fb::Error(QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESDIS_1\" on table \"DESDIS\""));
    }
};

// An unknown list name is reported under the caption "Erro", and the window stays open. The
// foreign-key error from the second window comes out as the dependent-records text followed by the
// constraint's name, and that window stays open too.
TEST_F(TFListaTeste, AFailingHandlerIsExplainedAndTheListStaysOpen)
{
    Abre("99");
    EXPECT_EQ(Textos(seams), QStringList{QStringLiteral("A lista \"99\" não existe.")});
    EXPECT_EQ(seams.messages.at(0).caption, QStringLiteral("Erro"));
    EXPECT_TRUE(lista.isVisible());

    seams.messages.clear();
    ListaQueFalha outra;
    outra.show();
    Botao(outra, "BitPesquisar")->click();
    EXPECT_EQ(Textos(seams),
              QStringList{QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                                         "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                                         "chave estrangeira:\nFK_DESDIS_1\"")});
    EXPECT_TRUE(outra.isVisible());
}

// ---- TFListaOrc: budget revenue accounts --------------------------------------

// The two court tables the module does not build, as the auxiliary-tables
// package installs them.
class ListasTeste : public TabelasTeste
{
protected:
    // This file is written in Windows-1252, unlike the sub-elements. The tests below treat
    // 11120000 and 97200000, the rows with ESCRITURADA="N", as summary accounts. 91000000 has no
    // DESCRICAO attribute and 95000000 an empty one, and the deductions test tells these two
    // apart.
    void EscreveReceitasOrcamentarias()
    {
        EscreveArquivo(
            QStringLiteral("RURAD_RECEITAORC_2014.XML"),
            Windows1252(foundation::Definicao(foundation::TabelaTce::ReceitaOrcamentaria).colunas,
                        {QStringLiteral("CODIGO=\"11120000\" DESCRICAO=\"Impostos sobre o Patrimônio\" "
                                        "SUPERIOR=\"11100000\" ESCRITURADA=\"N\""),
                         QStringLiteral("CODIGO=\"11120200\" DESCRICAO=\"IPTU\" SUPERIOR=\"11120000\" ESCRITURADA=\"S\""),
                         QStringLiteral("CODIGO=\"11120400\" DESCRICAO=\"IRRF\" SUPERIOR=\"11120000\" ESCRITURADA=\"S\""),
                         QStringLiteral("CODIGO=\"17210000\" DESCRICAO=\"Transferências da União\" ESCRITURADA=\"S\""),
                         QStringLiteral("CODIGO=\"91000000\" ESCRITURADA=\"S\""),
                         QStringLiteral("CODIGO=\"95000000\" DESCRICAO=\"\" ESCRITURADA=\"S\""),
                         QStringLiteral("CODIGO=\"97000000\" DESCRICAO=\"Dedução para o FUNDEB\" ESCRITURADA=\"S\""),
                         QStringLiteral("CODIGO=\"97200000\" DESCRICAO=\"Dedução do FPM\" ESCRITURADA=\"N\"")}));
    }

    // The rows are deliberately out of order (99, 10, 11, 01), so opening order and sorting can be
    // told apart. The element 39 row must never appear while ELEMENTO is "30".
    void EscreveSubElementos()
    {
        EscreveArquivo(QStringLiteral("RURAD_SUBELEMDESP_2013.XML"),
                       Utf8Declarado(foundation::Definicao(foundation::TabelaTce::SubElementoDespesa).colunas,
                                     {QStringLiteral("ELEMENTO=\"30\" SUB=\"99\" DESCRICAO=\"Outros Materiais\""),
                                      QStringLiteral("ELEMENTO=\"30\" SUB=\"10\" DESCRICAO=\"Material Odontológico\""),
                                      QStringLiteral("ELEMENTO=\"30\" SUB=\"11\" DESCRICAO=\"Material Químico\""),
                                      QStringLiteral("ELEMENTO=\"30\" SUB=\"01\" DESCRICAO=\"Combustíveis e Lubrificantes\""),
                                      QStringLiteral("ELEMENTO=\"39\" SUB=\"01\" DESCRICAO=\"Consultoria\"")}));
    }
};

class TFListaOrcTeste : public ListasTeste
{
protected:
    // ListasTeste adds no SetUp of its own, so the base fixture's SetUp is called directly before
    // the file is written.
    void SetUp() override
    {
        TabelasTeste::SetUp();
        EscreveReceitasOrcamentarias();
    }

    TFListaOrc lista;
};

// With code "9" and the code box disabled, 91000000, which has no description, is left out. Focus
// goes to the description box, where "fpm" then keeps only 97200000.
TEST_F(TFListaOrcTeste, DeductionsListTheCodesOfNineThatHaveADescription)
{
    lista.edCodigo()->setText(QStringLiteral("9"));
    lista.edCodigo()->setEnabled(false);
    lista.show();
    EXPECT_EQ(Coluna(lista, QStringLiteral("CODIGO")).join(u' '), QStringLiteral("95000000 97000000 97200000"));
    EXPECT_EQ(lista.focusWidget(), lista.edPesquisa());
    Digita(lista.edPesquisa(), QStringLiteral("fpm"));
    Tecla(lista.edPesquisa(), Qt::Key_Return);
    EXPECT_EQ(Coluna(lista, QStringLiteral("CODIGO")), QStringList{QStringLiteral("97200000")});
}

// The caret position of 4 is the length of the preset "1112".
TEST_F(TFListaOrcTeste, RevenueCodePrefixFiltersAndKeepsTheCaretAtItsEnd)
{
    lista.edCodigo()->setText(QStringLiteral("1112"));
    lista.show();
    EXPECT_EQ(Coluna(lista, QStringLiteral("CODIGO")).join(u' '), QStringLiteral("11120000 11120200 11120400"));
    EXPECT_EQ(lista.focusWidget(), lista.edCodigo());
    EXPECT_EQ(lista.edCodigo()->cursorPosition(), 4);
    EXPECT_TRUE(seams.messages.empty());
}

// The first row, 11120000, is a summary account, so cancel, Return and Escape each show the
// refusal and keep the window open. After Down, the current row is 11120200 and cancel closes the
// window without a fourth message.
TEST_F(TFListaOrcTeste, SummaryAccountCannotBeChosenNorLeft)
{
    lista.edCodigo()->setText(QStringLiteral("1112"));
    lista.show();
    const QString recusa = QStringLiteral("Conta Sintética não pode ser Relacionada!");
    Botao(lista, "btncancelar")->click();
    Tecla(lista.DBGrid1(), Qt::Key_Return);
    Tecla(lista.DBGrid1(), Qt::Key_Escape);
    EXPECT_EQ(Textos(seams), QStringList({recusa, recusa, recusa}));
    EXPECT_TRUE(lista.isVisible());

    Tecla(lista.DBGrid1(), Qt::Key_Down);
    EXPECT_EQ(lista.Escolhido(QStringLiteral("CODIGO")), QStringLiteral("11120200"));
    Botao(lista, "btncancelar")->click();
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), ui::mrCancel);
    EXPECT_EQ(seams.messages.size(), 3u);
}

// Row 0 (11120000) is a summary row. Unselected rows 1 and 2 show the two alternating colours.
// Only a selected summary cell is bold, and the summary row's unselected text stays black on the
// teal.
TEST_F(TFListaOrcTeste, SummaryRowsAreDrawnTealAndBoldWhenSelected)
{
    lista.show();
    const auto *modelo = qobject_cast<const data::DataSetModel *>(lista.DBGrid1()->model());
    ASSERT_TRUE(modelo);
    const auto fundo = [&](int linha, bool selecionada) {
        return modelo->cellStyle(linha, 0, selecionada).background.color();
    };
    EXPECT_EQ(fundo(0, false), QColor(0, 128, 128)) << "summary row 11120000";
    EXPECT_EQ(fundo(1, false), QColor(249, 249, 247)) << "second row";
    EXPECT_EQ(fundo(2, false), QColor(218, 218, 197)) << "third row";
    EXPECT_EQ(fundo(0, true), QColor(255, 182, 108));
    EXPECT_TRUE(modelo->cellStyle(0, 0, true).bold);
    EXPECT_FALSE(modelo->cellStyle(1, 0, true).bold);
    EXPECT_EQ(modelo->cellStyle(0, 0, false).foreground.color(), QColor(Qt::black));
}

// Without the file the list opens empty after one message, and Ok still closes the window with
// mrOk and no code chosen.
TEST_F(TFListaOrcTeste, MissingFileSaysSoAndChoosesNothing)
{
    QFile::remove(PastaTD() + QStringLiteral("RURAD_RECEITAORC_2014.XML"));
    lista.show();
    EXPECT_EQ(Textos(seams), QStringList{QStringLiteral("Erro, Arquivo não Encontrado!")});
    EXPECT_EQ(lista.cdsDados().rowCount(), 0);
    Botao(lista, "btnOK")->click();
    EXPECT_EQ(lista.result(), ui::mrOk);
    EXPECT_EQ(lista.Escolhido(QStringLiteral("CODIGO")), std::nullopt);
}

// ---- TFListaCATEC: sub-elements of one element --------------------------------

class TFListaCATECTeste : public ListasTeste
{
protected:
    // ELEMENTO is set before each test shows the window; the element 39 row stays out of every
    // list below.
    void SetUp() override
    {
        TabelasTeste::SetUp();
        EscreveSubElementos();
        lista.ELEMENTO = QStringLiteral("30");
    }

    QString Subs() { return Coluna(lista, QStringLiteral("SUB")).join(u' '); }

    TFListaCATEC lista;
};

// DESDOBRO "1" makes the row with SUB "01" current. The rows keep the file's order, and the grid
// shows three columns.
TEST_F(TFListaCATECTeste, OpensOnTheRowsSubElementWithinItsElement)
{
    lista.DESDOBRO = QStringLiteral("1");
    lista.show();
    EXPECT_EQ(Subs(), QStringLiteral("99 10 11 01"));
    EXPECT_EQ(lista.Escolhido(QStringLiteral("SUB")), QStringLiteral("01"));
    EXPECT_EQ(lista.DBGrid1()->model()->columnCount(), 3);
    EXPECT_TRUE(seams.messages.empty());
}

// No sub matches "5", so the current row stays the first in file order, "99".
TEST_F(TFListaCATECTeste, UnknownSubElementLeavesTheFirstRowCurrent)
{
    lista.DESDOBRO = QStringLiteral("5");
    lista.show();
    EXPECT_EQ(lista.Escolhido(QStringLiteral("SUB")), QStringLiteral("99"));
}

// Each keystroke refilters by code prefix: "1" keeps 10 and 11, and "10" keeps 10. Two backspaces
// empty the box and bring all four rows back. Down in the code box moves focus to the grid.
TEST_F(TFListaCATECTeste, CodeBoxFiltersAtEveryKeystroke)
{
    lista.show();
    Digita(lista.edCodigo(), QStringLiteral("1"));
    EXPECT_EQ(Subs(), QStringLiteral("10 11"));
    Digita(lista.edCodigo(), QStringLiteral("0"));
    EXPECT_EQ(Subs(), QStringLiteral("10"));
    Tecla(lista.edCodigo(), Qt::Key_Backspace);
    Tecla(lista.edCodigo(), Qt::Key_Backspace);
    EXPECT_EQ(Subs(), QStringLiteral("99 10 11 01"));
    Digita(lista.edPesquisa(), QStringLiteral("lubri"));
    Tecla(lista.edPesquisa(), Qt::Key_Return);
    EXPECT_EQ(Subs(), QStringLiteral("01"));
    Tecla(lista.edCodigo(), Qt::Key_Down);
    EXPECT_EQ(lista.focusWidget(), lista.DBGrid1());
}

// A code set before show is searched when the window opens, without any keystroke.
TEST_F(TFListaCATECTeste, PresetCodeIsSearchedAtShow)
{
    lista.edCodigo()->setText(QStringLiteral("1"));
    lista.show();
    EXPECT_EQ(Subs(), QStringLiteral("10 11"));
}

// Column 1 is SUB; each click on its title reverses the previous order, starting ascending.
TEST_F(TFListaCATECTeste, ColumnTitlesSortAlternately)
{
    lista.show();
    QHeaderView *titulos = lista.DBGrid1()->horizontalHeader();
    emit titulos->sectionClicked(1);
    EXPECT_EQ(Subs(), QStringLiteral("01 10 11 99"));
    emit titulos->sectionClicked(1);
    EXPECT_EQ(Subs(), QStringLiteral("99 11 10 01"));
    emit titulos->sectionClicked(1);
    EXPECT_EQ(Subs(), QStringLiteral("01 10 11 99"));
}

// Down makes the second row in file order current, SUB "10". A double-click on it closes the
// window with mrOk and gives both fields.
TEST_F(TFListaCATECTeste, DoubleClickGivesSubAndDescriptionToTheCaller)
{
    lista.show();
    Tecla(lista.DBGrid1(), Qt::Key_Down);
    emit lista.DBGrid1()->doubleClicked(lista.DBGrid1()->currentIndex());
    EXPECT_EQ(lista.result(), ui::mrOk);
    EXPECT_EQ(lista.Escolhido(QStringLiteral("SUB")), QStringLiteral("10"));
    EXPECT_EQ(lista.Escolhido(QStringLiteral("DESCRICAO")), QStringLiteral("Material Odontológico"));
}

// The missing file is reported once. Typing in the code box later neither loads rows nor repeats
// the message, and Return in the grid gives mrOk with no sub.
TEST_F(TFListaCATECTeste, MissingFileNamesThePackageAndListsNothing)
{
    QFile::remove(PastaTD() + QStringLiteral("RURAD_SUBELEMDESP_2013.XML"));
    lista.DESDOBRO = QStringLiteral("1");
    lista.show();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
                                                     "Arquivos Auxiliares (KELMOR)\r\rInstale a Atualização "));
    Digita(lista.edCodigo(), QStringLiteral("1"));
    EXPECT_EQ(lista.cdsDados().rowCount(), 0);
    EXPECT_EQ(seams.messages.size(), 1u);
    Tecla(lista.DBGrid1(), Qt::Key_Return);
    EXPECT_EQ(lista.result(), ui::mrOk);
    EXPECT_EQ(lista.Escolhido(QStringLiteral("SUB")), std::nullopt);
}

} // namespace

namespace {

// ---- every list at its opening size ---------------------------------------------

class ListasAbertas : public ListasTeste
{
protected:
    // Both court files are written, so each of the three lists opens with rows.
    void SetUp() override
    {
        TabelasTeste::SetUp();
        EscreveReceitasOrcamentarias();
        EscreveSubElementos();
    }
};

// Each column the list shows lies inside the grid's viewport as the list
// opens, and the description takes what the codes leave.
TEST_F(ListasAbertas, EveryColumnIsInViewAndTheDescriptionStretches)
{
    TFLista fontes;
    fontes.LISTA = QStringLiteral("01");
    TFListaOrc receitas;
    TFListaCATEC subElementos;
    subElementos.ELEMENTO = QStringLiteral("30");
    // Each window is paired with the number of columns its grid must show: two for fontes, four
    // for receitas, three for subElementos.
    const std::pair<TFListaBase *, int> casos[] = {{&fontes, 2}, {&receitas, 4}, {&subElementos, 3}};
    for (const auto &[lista, colunas] : casos) {
        SCOPED_TRACE(lista->objectName().toStdString());
        lista->show();
        QTableView *grade = lista->DBGrid1();
        QHeaderView *cabecalho = grade->horizontalHeader();
        ASSERT_EQ(cabecalho->count(), colunas);
        ASSERT_GT(grade->model()->rowCount(), 0);
        // The description column is found by its header, "DESCRICAO" in any case or "Descrição",
        // ignoring spaces; if several match, the last one counts.
        int descricao = -1;
        for (int c = 0; c < colunas; ++c) {
            const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
            if (titulo.trimmed().compare(QStringLiteral("DESCRICAO"), Qt::CaseInsensitive) == 0
                || titulo.trimmed() == QStringLiteral("Descrição"))
                descricao = c;
        }
        ASSERT_GE(descricao, 0);
        EsperaColunasEmVista(grade, descricao);
    }
}

} // namespace
