/*
 * Tests the register window for payroll groupings through the CadastroTeste fixture. SetUp seeds
 * two groupings, opens the window and clears its messages. Tests then press buttons by object
 * name, type into edits, and compare the stored rows (Banco) and the listed codes (Codigos). The
 * cases cover insert, alter (including a key change), cancel and delete. They also cover refused
 * saves that keep the typed entry, double clicks during editing, re-reading the list, sorting by
 * title, and opening the window from the menu.
 */
#include "CadastroTeste.h"

#include "relations/TFrmTipoFolha.h"

#include <QHeaderView>
#include <QLabel>

#include <functional>

using relations::TFrmTipoFolha;

namespace {

// Exact texts expected when the code box or the description box is blank.
const QString kCodigoVazio = QStringLiteral("O Campo Código não pode Ficar Vázio!");
const QString kDescricaoVazia = QStringLiteral("O Campo Descrição não pode Ficar Vázio!");

class TipoFolhaTeste : public CadastroTeste<TFrmTipoFolha>
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Sql("INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('01', 'EFETIVOS', '2016-03-01')");
        Sql("INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('02', 'COMISSIONADOS', '2016-03-15')");
        Abre();
        // Cleared after opening, so each test sees only the messages its own steps cause.
        seams.messages.clear();
    }

    // The groupings as stored: code/description/date, by code.
    QString Banco() const
    {
        // A NULL description shows as nothing and a NULL date as '-'. Entries are joined by spaces
        // in code order, for example "05/ESTAGIARIOS/-".
        return Valores("SELECT CODIGO || '/' || COALESCE(DESCRICAO, '') || '/' "
                       "|| COALESCE(CAST(DATACAD AS VARCHAR(10)), '-') FROM RURAD_TIPOFOLHA ORDER BY CODIGO");
    }
    QStringList Codigos() const { return Lista({QStringLiteral("CODIGO")}); }

    void Novo(const char *codigo, const char *descricao, QDate data = {})
    {
        // Leaves the window inserting; the date is set only when one is given, otherwise the
        // editor keeps its default.
        Clica("BitInsirir");
        Escreve("DBEdit1", codigo);
        Escreve("DBEdit3", descricao);
        if (data.isValid())
            C<QDateEdit>("EvDBDateEdit1")->setDate(data);
    }
};

const QString kEfetivos = QStringLiteral("01/EFETIVOS/2016-03-01");
const QString kComissionados = QStringLiteral("02/COMISSIONADOS/2016-03-15");

TEST_F(TipoFolhaTeste, InsertAlterCancelAndDeleteReachTheTableAndTheList)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Cadastro do Código do Agrupamento da Folha"));
    EXPECT_EQ(C<QLabel>("pNome")->text(), QStringLiteral("  Agrupamento da Folha de Pagamento"));
    EXPECT_FALSE(Editando());
    // With no row loaded, Alterar and Excluir leave the window browsing.
    Clica("BitAlterar");
    Clica("BitExcluir");
    EXPECT_FALSE(Editando()) << "nothing loaded yet";
    EXPECT_EQ(Banco(), kEfetivos + u' ' + kComissionados);

    Novo("03", "TEMPORARIOS", QDate(2016, 4, 2));
    EXPECT_TRUE(Editando());
    Clica("BitOk");
    EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'\n').toStdString();
    EXPECT_FALSE(Editando());
    EXPECT_EQ(Banco(), kEfetivos + u' ' + kComissionados + QStringLiteral(" 03/TEMPORARIOS/2016-04-02"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));

    // Loads the row whose CODIGO is 02 into the edit boxes.
    CarregaLinha("CODIGO", QStringLiteral("02"));
    EXPECT_EQ(Texto("DBEdit3"), QStringLiteral("COMISSIONADOS"));
    Clica("BitAlterar");
    Escreve("DBEdit3", "OUTRA");
    Clica("BitCancelar");
    EXPECT_FALSE(Editando());
    EXPECT_EQ(Texto("DBEdit3"), QStringLiteral("COMISSIONADOS"));
    EXPECT_EQ(Banco(), kEfetivos + u' ' + kComissionados + QStringLiteral(" 03/TEMPORARIOS/2016-04-02"));

    // A new code through Alterar moves the row to it.
    Clica("BitAlterar");
    Escreve("DBEdit1", "20");
    Clica("BitOk");
    // Row 02 is gone and its description and date now sit under 20, which sorts after 03.
    EXPECT_EQ(Banco(), kEfetivos + QStringLiteral(" 03/TEMPORARIOS/2016-04-02 20/COMISSIONADOS/2016-03-15"));

    CarregaLinha("CODIGO", QStringLiteral("01"));
    // Deleting shows no message at all.
    Clica("BitExcluir");
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Banco(), QStringLiteral("03/TEMPORARIOS/2016-04-02 20/COMISSIONADOS/2016-03-15"));
    EXPECT_EQ(Codigos().size(), 2);
}

// An empty box is refused before anything is posted; a duplicate code is
// refused by the table. Either way the user goes on editing what was typed.
// While a grouping is typed, a double click on another one loads nothing.
TEST_F(TipoFolhaTeste, ADoubleClickOnTheListNeverDropsTheEntryBeingTyped)
{
    struct Caso { const char *descricao; std::function<void()> digita; const char *gravado; };
    const Caso casos[] = {
        {"while inserting", [this] { Novo("03", "ESTAGIARIOS", QDate(2016, 3, 20)); }, "03/ESTAGIARIOS/2016-03-20"},
        {"while altering",
         [this] {
             CarregaLinha("CODIGO", QStringLiteral("01"));
             Clica("BitAlterar");
             Escreve("DBEdit3", "EFETIVOS E ESTAVEIS");
         },
         "01/EFETIVOS E ESTAVEIS/2016-03-01"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        c.digita();
        // Double clicks row 02 and confirms; the entry typed before it is what gets saved.
        DuploCliqueEOk(QStringLiteral("02"));
        EXPECT_TRUE(Banco().contains(QLatin1String(c.gravado))) << Banco().toStdString();
        EXPECT_TRUE(Banco().contains(kComissionados)) << "the row double-clicked is untouched";
    }
}

TEST_F(TipoFolhaTeste, ASaveThatIsRefusedKeepsTheEntryAsTyped)
{
    struct Caso
    {
        const char *codigo;
        const char *descricao;
        QString mensagem;        // the whole text, or a part of it for the table's
        const char *foco;
        const char *corrige;
        const char *correcao;
    };
    // A code of three spaces counts as blank. The duplicate code 01 is refused by the table, whose
    // text is only checked as a part, so focus is not checked for it.
    const Caso casos[] = {
        {"   ", "NOVA", kCodigoVazio, "DBEdit1", "DBEdit1", "07"},
        {"08", "  ", kDescricaoVazia, "DBEdit3", "DBEdit3", "NOVA"},
        {"01", "REPETIDA", QStringLiteral("Violação de Chave Primária! Registro já Existe..."), nullptr, "DBEdit1", "09"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        const int linhas = Valores("SELECT COUNT(*) FROM RURAD_TIPOFOLHA").toInt();
        Novo(c.codigo, c.descricao);
        // Focus starts on the code box, so moving it to the description box in the second case
        // proves the window moved it.
        C<QLineEdit>("DBEdit1")->setFocus();
        seams.messages.clear();
        Clica("BitOk");
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_TRUE(seams.messages[0].text.contains(c.mensagem)) << seams.messages[0].text.toStdString();
        if (c.foco) {
            EXPECT_EQ(seams.messages[0].text, c.mensagem);
            EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
            EXPECT_EQ(QApplication::focusWidget(), C<QWidget>(c.foco));
        }
        EXPECT_TRUE(Editando());
        EXPECT_EQ(Texto("DBEdit1"), QLatin1String(c.codigo));
        EXPECT_EQ(Texto("DBEdit3"), QLatin1String(c.descricao));
        // An unchanged row count shows nothing was posted.
        EXPECT_EQ(Valores("SELECT COUNT(*) FROM RURAD_TIPOFOLHA").toInt(), linhas);

        Escreve(c.corrige, c.correcao);
        seams.messages.clear();
        Clica("BitOk");
        EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'\n').toStdString();
        EXPECT_FALSE(Editando());
        EXPECT_EQ(Valores("SELECT COUNT(*) FROM RURAD_TIPOFOLHA").toInt(), linhas + 1);
    }
    // The refused duplicate did not overwrite the existing grouping 01.
    EXPECT_EQ(Valores("SELECT DESCRICAO FROM RURAD_TIPOFOLHA WHERE CODIGO = '01'"), QStringLiteral("EFETIVOS"));
}

TEST_F(TipoFolhaTeste, OkWhileBrowsingReadsTheListAgain)
{
    // Inserted behind the window's back; inserting and then cancelling does not re-read the list.
    Sql("INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO) VALUES ('05', 'ESTAGIARIOS')");
    Clica("BitInsirir");
    Clica("BitCancelar");
    EXPECT_EQ(Codigos().size(), 2) << "the list is as it was read at the opening";
    // "&Ok" is locked while browsing; the save behind it is what runs.
    janela->findChild<QPushButton *>(QStringLiteral("BitOk"))->setEnabled(true);
    Clica("BitOk");
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("05")}));
    EXPECT_EQ(Banco(), kEfetivos + u' ' + kComissionados + QStringLiteral(" 05/ESTAGIARIOS/-"));
}

TEST_F(TipoFolhaTeste, TitleClicksSortAndTheCadastrosEntryOpensTheRegister)
{
    QHeaderView *titulos = C<QTableView>("DBGrid1")->horizontalHeader();
    const QStringList descricao = {QStringLiteral("DESCRICAO")};
    // The first click on the description title sorts ascending and the second sorts descending.
    emit titulos->sectionClicked(1);
    EXPECT_EQ(Lista(descricao), (QStringList{QStringLiteral("COMISSIONADOS"), QStringLiteral("EFETIVOS")}));
    emit titulos->sectionClicked(1);
    EXPECT_EQ(Lista(descricao), (QStringList{QStringLiteral("EFETIVOS"), QStringLiteral("COMISSIONADOS")}));

    int linhas = 0;
    EXPECT_TRUE(AbrePeloMenu(QStringLiteral("Cadastro do Código do Agrupamento da Folha"), [&](TFrmTipoFolha &cadastro) {
        linhas = cadastro.lista().dados().rowCount();
        Fotografa(cadastro, QStringLiteral("TFrmTipoFolha"));
    }));
    EXPECT_EQ(linhas, 2);
    // The data set is closed again once the window opened from the menu is gone.
    EXPECT_FALSE(foundation::dm->cdsTipo.active());
}

} // namespace
