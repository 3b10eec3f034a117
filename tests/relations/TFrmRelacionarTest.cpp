/*
 * Tests two link windows that share one fixture template: one ties resource-source links to codes
 * read from a table file, the other ties programmes to goal codes chosen from a pick list. Each
 * fixture seeds the database in SetUp, then Abre builds and shows a fresh window. Tests drive it
 * through model setData calls, F2 pick lists answered by a handler on seams.onModal, and buttons
 * clicked by object name. They then check row backgrounds, the title label, and the database.
 * Nothing typed reaches the database until btnOK is clicked, and every message or help request is
 * recorded in seams.
 */
#include "RelacaoTeste.h"

#include "relations/TFLista.h"
#include "relations/TFrmRelacionarFonte.h"
#include "relations/TFrmRelacionarPrograma.h"

#include <QLineEdit>
#include <QToolButton>

using relations::TFLista;
using relations::TFrmRelacionarFonte;
using relations::TFrmRelacionarPrograma;

namespace {

// Exact success text; tests compare the whole recorded message list against it.
const QString kSalvo = QStringLiteral("Informações Salvas Com Sucesso!");
// Seventeen spaces that come before any description in the title label; an empty label has no
// margin.
const QString kMargem(17, u' ');

// Janela is the window class under test; it must expose Lista(), whose model holds the grid's
// rows, styles and flags.
template<class Janela>
class VinculoTeste : public RelacaoTeste
{
protected:
    void TearDown() override
    {
        // The window is released before the base teardown runs, so it is gone by the time the base
        // fixture cleans up.
        janela.reset();
        RelacaoTeste::TearDown();
    }

    // Calling Abre a second time replaces the previous window, so a rewritten table file is read
    // by a brand-new window.
    void Abre()
    {
        IniciaModulo();
        janela = std::make_unique<Janela>();
        janela->resize(800, 500);
        janela->show();
    }

    relations::ListaRelacao &Lista() { return janela->Lista(); }
    data::DataSetModel &Modelo() { return Lista().modelo(); }
    // The template keyword is required because janela's type depends on the template parameter.
    QLabel *Titulo() { return janela->template findChild<QLabel *>(QStringLiteral("lblTitulo")); }
    QTableView *Grade() { return janela->template findChild<QTableView *>(QStringLiteral("DBGrid1")); }
    // A name that matches no button makes findChild return null, which is then dereferenced, so
    // names must match the form's object names.
    void Clica(const char *botao) { janela->template findChild<QPushButton *>(QLatin1String(botao))->click(); }
    // The row whose first column reads so.
    int Linha(const QString &primeira)
    {
        for (int r = 0; r < Modelo().rowCount(); ++r)
            if (Modelo().data(Modelo().index(r, 0)).toString() == primeira)
                return r;
        return -1;
    }
    // Moving the current index is what makes the window refresh its title label for the new row.
    void VaiPara(int linha) { Grade()->setCurrentIndex(Modelo().index(linha, 1)); }
    // With selecionada set, this returns the background a selected cell would get, without
    // selecting anything.
    QColor Fundo(int linha, int coluna, bool selecionada = false)
    {
        return Modelo().cellStyle(linha, coluna, selecionada).background.color();
    }
    QStringList Titulos()
    {
        QStringList titulos;
        for (int c = 0; c < Modelo().columnCount(); ++c)
            titulos << Modelo().headerData(c, Qt::Horizontal).toString();
        return titulos;
    }
    // Only row 0's flags are read, so this assumes the model has at least one row and that every
    // row has the same flags.
    QList<bool> Editaveis()
    {
        QList<bool> editaveis;
        for (int c = 0; c < Modelo().columnCount(); ++c)
            editaveis << bool(Modelo().flags(Modelo().index(0, c)) & Qt::ItemIsEditable);
        return editaveis;
    }

    std::unique_ptr<Janela> janela;
};

// ---- resource sources ---------------------------------------------------------------------

class FonteTeste : public VinculoTeste<TFrmRelacionarFonte>
{
protected:
    // Five links in group '1', one of them ('004') with a NULL code, and one long host code in
    // group '2001'. The table file knows only codes 10, 11 and 13.
    void SetUp() override
    {
        VinculoTeste::SetUp();
        Sql("INSERT INTO VINCODIGO VALUES ('1', '001', 'Recursos Próprios', '10')");
        Sql("INSERT INTO VINCODIGO VALUES ('1', '002', 'Convênio Estadual', '12')");
        Sql("INSERT INTO VINCODIGO VALUES ('1', '003', 'Royalties', '1.2')");
        Sql("INSERT INTO VINCODIGO VALUES ('1', '006', 'Tesouro', '1.0')");
        Sql("INSERT INTO VINCODIGO VALUES ('1', '004', 'Sem Fonte', NULL)");
        Sql("INSERT INTO VINCODIGO VALUES ('2001', '0000000005', 'Código Longo do Host', '11')");
        EscreveTabela(foundation::TabelaTce::FonteRecurso,
                      {QStringLiteral("CODIGO=\"10\" DESCRICAO=\"Recursos Ordinários\""),
                       QStringLiteral("CODIGO=\"11\" DESCRICAO=\"Transferências\""),
                       QStringLiteral("CODIGO=\"13\" DESCRICAO=\"Operações de Crédito\"")});
    }
    // Matches on column 1 (the link code), since the group in column 0 repeats across rows.
    int LinhaDoCodigo(const QString &vincodigo)
    {
        for (int r = 0; r < Modelo().rowCount(); ++r)
            if (Modelo().data(Modelo().index(r, 1)).toString() == vincodigo)
                return r;
        return -1;
    }
};

TEST_F(FonteTeste, UnknownAndMissingCodesAreMarkedOnTheFirstColumnAndTheLabelShowsTheDescription)
{
    Abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("PnTitulo"))->text(),
              QStringLiteral("   Relação de Vinculos de Aplicação"));
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"), QStringLiteral("CODIGO"),
                                      QStringLiteral("DESCRICAO"), QStringLiteral("VINCODIGO_TCE")}));
    ASSERT_EQ(Modelo().rowCount(), 6);
    // Column 2 joins group and code with a space, keeping the host's full widths.
    EXPECT_EQ(Modelo().data(Modelo().index(5, 2)).toString(), QStringLiteral("2001 0000000005"))
        << "the host's widths, wider than the court's";

    // 12 is not in the table, nor is 1.2, looked up as 12; an empty code
    // never is; 1.0 is looked up as 10.
    // The first column, another column, and any column selected.
    const struct { const char *vinculo; int linha; QColor primeira, outra, selecionada; } casos[] = {
        {"001", 0, kCorImpar, kCorImpar, kCorSelecionada},
        {"002", 1, kCorMarcada, kCorPar, kCorMarcadaSelecionada},
        {"003", 2, kCorMarcada, kCorImpar, kCorMarcadaSelecionada},
        {"004", 3, kCorMarcada, kCorPar, kCorMarcadaSelecionada},
        {"006", 4, kCorImpar, kCorImpar, kCorSelecionada},
        {"0000000005", 5, kCorPar, kCorPar, kCorSelecionada},
    };
    // Unmarked rows alternate colors starting with kCorImpar at row 0, and only column 0 carries
    // the mark. For example, '002' (code 12, not in the table) sits at row 1: it gets kCorMarcada
    // in column 0 and kCorPar in column 4. When selected, its columns take the marked selection
    // color.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.vinculo);
        const int r = LinhaDoCodigo(QLatin1String(c.vinculo));
        ASSERT_EQ(r, c.linha);
        EXPECT_EQ(Fundo(r, 0), c.primeira);
        EXPECT_EQ(Fundo(r, 4), c.outra) << "only the first column shows it";
        for (int coluna : {0, 3, 4})
            EXPECT_EQ(Fundo(r, coluna, true), c.selecionada);
    }

    // '006' holds 1.0, which is looked up as 10, so its description shows. '002' (12) matches
    // nothing, so the label empties. The long row's code 11 shows its description.
    VaiPara(LinhaDoCodigo(QStringLiteral("006")));
    EXPECT_EQ(Titulo()->text(), kMargem + QStringLiteral("Recursos Ordinários"));
    VaiPara(LinhaDoCodigo(QStringLiteral("002")));
    EXPECT_EQ(Titulo()->text(), QString());
    VaiPara(LinhaDoCodigo(QStringLiteral("0000000005")));
    EXPECT_EQ(Titulo()->text(), kMargem + QStringLiteral("Transferências"));

    // Without the table's file (as seen when the table is read again, not on
    // every move) only empty codes are marked, and the label stays.
    QFile::remove(PastaTD() + foundation::Definicao(foundation::TabelaTce::FonteRecurso).arquivo);
    Lista().RecarregaTabela();
    const int doze = LinhaDoCodigo(QStringLiteral("002"));
    VaiPara(doze);
    EXPECT_EQ(Titulo()->text(), kMargem + QStringLiteral("Transferências"));
    // Code 12 is no longer marked once the file is gone, while the empty code of '004' still is.
    EXPECT_EQ(Fundo(doze, 0), kCorPar);
    EXPECT_EQ(Fundo(doze, 2, true), kCorSelecionada);
    EXPECT_EQ(Fundo(LinhaDoCodigo(QStringLiteral("004")), 0), kCorMarcada);

    // The file back and read again: the row is marked again and the label
    // follows, on the same row.
    EscreveTabela(foundation::TabelaTce::FonteRecurso, {QStringLiteral("CODIGO=\"10\" DESCRICAO=\"Recursos Ordinários\"")});
    Lista().RecarregaTabela();
    // The Right key changes only the column, so the row stays put and the window refreshes the
    // label against the reloaded table.
    Tecla(Grade(), Qt::Key_Right);
    EXPECT_EQ(Lista().dados().currentRow(), doze);
    EXPECT_EQ(Fundo(doze, 0), kCorMarcada);
    EXPECT_EQ(Titulo()->text(), QString());

    // A table that has 12 knows 1.2 as well.
    EscreveTabela(foundation::TabelaTce::FonteRecurso, {QStringLiteral("CODIGO=\"12\" DESCRICAO=\"Convênios\"")});
    Abre();
    // The fresh window reads a file holding only 12. Row 1 ('002') therefore shows kCorPar, and
    // row 2 ('003', whose 1.2 is looked up as 12) shows kCorImpar.
    EXPECT_EQ(Fundo(LinhaDoCodigo(QStringLiteral("002")), 0), kCorPar);
    EXPECT_EQ(Fundo(LinhaDoCodigo(QStringLiteral("003")), 0), kCorImpar);
    VaiPara(LinhaDoCodigo(QStringLiteral("003")));
    EXPECT_EQ(Titulo()->text(), kMargem + QStringLiteral("Convênios"));
    // No message was shown at any point, including while the table file was missing.
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(FonteTeste, TheLinksKeyCannotBeTypedOverAndTheCodeIsWrittenOnSalvar)
{
    Abre();
    // Only the last column (VINCODIGO_TCE) is editable.
    EXPECT_EQ(Editaveis(), (QList<bool>{false, false, false, false, true}));
    const int r = LinhaDoCodigo(QStringLiteral("002"));
    EXPECT_FALSE(Modelo().setData(Modelo().index(r, 0), QStringLiteral("12")));
    EXPECT_FALSE(Modelo().setData(Modelo().index(r, 1), QStringLiteral("12")));
    // The refused writes left no pending change behind.
    EXPECT_EQ(Lista().dados().changeCount(), 0);

    // Accepted in the code column and kept as typed, not rewritten as 12.
    EXPECT_TRUE(Modelo().setData(Modelo().index(r, 4), QStringLiteral("1.2")));
    EXPECT_EQ(Valores("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '002'"), QStringLiteral("12"))
        << "nothing written before Salvar";
    Clica("btnOK");
    // Each entry is group, code, a colon, then the stored code or nothing. '1002:1.2' shows the
    // text is saved exactly as typed.
    EXPECT_EQ(Valores("SELECT VINGRUPO || VINCODIGO || ':' || COALESCE(VINCODIGO_TCE, '') FROM VINCODIGO ORDER BY 1"),
              QStringLiteral("1001:10 1002:1.2 1003:1.2 1004: 1006:1.0 20010000000005:11"))
        << "the fourth link has no code, and no link was renamed";
    EXPECT_EQ(Textos(), QStringList{kSalvo});

    // A code the column cannot hold is refused and nothing is saved.
    seams.messages.clear();
    // Five characters, one more than the column allows.
    Modelo().setData(Modelo().index(r, 4), QStringLiteral("12345"));
    Clica("btnOK");
    EXPECT_EQ(Valores("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '002'"), QStringLiteral("1.2"));
    // Refused when typed, and again when the save tries to post it.
    ASSERT_EQ(seams.messages.size(), 2u);
    for (const ui::Message &m : seams.messages)
        EXPECT_TRUE(m.text.contains(QStringLiteral("aceita no máximo 4 caracteres"))) << m.text.toStdString();
}

TEST_F(FonteTeste, F2PutsThePickedCodeOnTheLinkUntilSalvar)
{
    Abre();
    const int r = LinhaDoCodigo(QStringLiteral("002"));
    // F2 is pressed with the code column current on row '002'.
    Grade()->setCurrentIndex(Modelo().index(r, 4));
    QString titulo, status;
    // The handler receives the pick list once it opens. It records the list's title and status,
    // types 13, presses Return, and returns mrOk as the dialog's result.
    seams.onModal = [&](QDialog &d) {
        auto &lista = dynamic_cast<TFLista &>(d);
        titulo = lista.pNome()->text();
        status = lista.lblStatus()->text();
        lista.show();
        lista.edCodigo()->setText(QStringLiteral("13"));
        Tecla(lista.edCodigo(), Qt::Key_Return);
        return int(ui::mrOk);
    };
    Tecla(Grade(), Qt::Key_F2);
    EXPECT_EQ(titulo, QStringLiteral("01 - Relação de Vinculos de Aplicação"));
    // The status line shows the current link's group, code and description.
    EXPECT_EQ(status, QStringLiteral("1 002 - Convênio Estadual"));
    EXPECT_EQ(Modelo().data(Modelo().index(r, 4)).toString(), QStringLiteral("13"));
    EXPECT_EQ(Titulo()->text(), kMargem + QStringLiteral("Operações de Crédito"));
    // 13 is in the table, so row 1 loses its mark and shows its plain even color.
    EXPECT_EQ(Fundo(r, 0), kCorPar);
    EXPECT_EQ(Valores("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '002'"), QStringLiteral("12"));
    Clica("btnOK");
    EXPECT_EQ(Valores("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '002'"), QStringLiteral("13"));
    EXPECT_EQ(Textos(), QStringList{kSalvo});
}

TEST_F(FonteTeste, HelpOpensItsTopic)
{
    // An empty help file is created first so that the window has a help file to open.
    QFile ajuda(instalacao.T(QStringLiteral("%T/programa/VRAX9.chm")));
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.close();
    Abre();
    janela->findChild<QToolButton *>(QStringLiteral("spHelp"))->click();
    ASSERT_EQ(seams.helps.size(), 1u);
    EXPECT_EQ(seams.helps[0].second, QStringLiteral("::/IDH_Topic210.htm"));
}

// ---- programmes -------------------------------------------------------------------------------

class ProgramaTeste : public VinculoTeste<TFrmRelacionarPrograma>
{
protected:
    void SetUp() override
    {
        VinculoTeste::SetUp();
        // Two programmes, the first with no goal and the second with goal 2. No goal table file is
        // written, so the window starts without one.
        Sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0001', 'Gestão', NULL)");
        Sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0002', 'Educação', 2)");
    }

    // F2 on the row, the pick list searched for the code and answered.
    void Escolhe(int linha, const char *codigo, int resposta = ui::mrOk)
    {
        // Both parameters are captured by reference, which is valid only because the F2 press runs
        // the handler before Escolhe returns.
        VaiPara(linha);
        seams.onModal = [&](QDialog &d) {
            auto &lista = dynamic_cast<TFLista &>(d);
            titulo = lista.pNome()->text();
            status = lista.lblStatus()->text();
            lista.show();
            lista.edCodigo()->setText(QLatin1String(codigo));
            Tecla(lista.edCodigo(), Qt::Key_Return);
            return resposta;
        };
        Tecla(Grade(), Qt::Key_F2);
    }
    // A missing goal reads as 0, in programme order, so "0 2" means the first programme has none
    // and the second has 2.
    QString Objetivos() { return Valores("SELECT COALESCE(OBJ_MILENIO, 0) FROM TABPROGRAMA ORDER BY PROGRAMA"); }

    // Last pick list title and status, filled by Escolhe's handler.
    QString titulo, status;
};

TEST_F(ProgramaTeste, F2WritesTheGoalsTableAndThePickedCodeWaitsForSalvar)
{
    Abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Informe o Objetivo do Milênio"));
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("PROGRAMA"), QStringLiteral("NOME"), QStringLiteral("OBJ_MILENIO")}));
    EXPECT_EQ(Editaveis(), (QList<bool>{false, true, true})) << "the programme's code is the host's key";
    // No table file yet: only the empty code is marked, and the label says nothing.
    EXPECT_EQ(Fundo(0, 0), kCorMarcada);
    EXPECT_EQ(Fundo(1, 0), kCorPar);
    VaiPara(1);
    // Without a table the label shows "..." after the margin.
    EXPECT_EQ(Titulo()->text(), kMargem + QStringLiteral("..."));

    // Cancelled, or confirmed on a search that found nothing: nothing changes.
    Escolhe(0, "3", ui::mrCancel);
    Escolhe(0, "77");
    EXPECT_EQ(Lista().dados().changeCount(), 0);

    Escolhe(0, "3");
    EXPECT_EQ(titulo, QStringLiteral("37 - Tipos de Objetivo do Milênio"));
    EXPECT_EQ(status, QStringLiteral("0001 - Gestão"));
    EXPECT_EQ(Modelo().data(Modelo().index(0, 2)).toString(), QStringLiteral("3"));
    EXPECT_EQ(Objetivos(), QStringLiteral("0 2")) << "pending until Salvar";
    // The pick list wrote the table; the window reads it at once.
    EXPECT_EQ(Titulo()->text(), kMargem + QStringLiteral("Igualdade entre Sexos e Valorização da Mulher"));
    EXPECT_EQ(Fundo(0, 0), kCorImpar);
    // The database is changed behind the window's back. After the save this value is still NULL
    // (read as 0), proving row 0002 was not rewritten.
    Sql("UPDATE TABPROGRAMA SET OBJ_MILENIO = NULL WHERE PROGRAMA = '0002'");

    Clica("btnOK");
    EXPECT_EQ(Objetivos(), QStringLiteral("3 0")) << "only the changed column of the changed row is written";
    EXPECT_EQ(Textos(), QStringList{kSalvo});

    // A pick thrown away with "Voltar" writes nothing.
    Escolhe(1, "9");
    // Voltar closes the window with mrCancel, dropping the pending pick on row 1.
    Clica("btncancelar");
    EXPECT_EQ(janela->result(), ui::mrCancel);
    EXPECT_EQ(Objetivos(), QStringLiteral("3 0"));
}

TEST_F(ProgramaTeste, AProgrammeListedOnceButStoredTwiceFailsItsSaveVisibly)
{
    // Dropping the key lets a second '0002' row be stored, yet the window lists it only once.
    Sql("ALTER TABLE TABPROGRAMA DROP CONSTRAINT PK_TABPROGRAMA");
    Sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0002', 'Educação', 2)");
    Abre();
    ASSERT_EQ(Modelo().rowCount(), 2);
    EXPECT_TRUE(Modelo().setData(Modelo().index(1, 2), 5));
    Clica("btnOK");
    // The update meets two rows and fails: both keep 2, the change stays pending, and one error
    // message appears instead of the success text.
    EXPECT_EQ(Valores("SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '0002'"), QStringLiteral("2 2"));
    EXPECT_EQ(Lista().dados().changeCount(), 1);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_NE(seams.messages[0].text, kSalvo);
    EXPECT_FALSE(seams.messages[0].text.isEmpty());
}

TEST_F(ProgramaTeste, TheNameIsEditableAndTheHelpButtonDoesNothing)
{
    QFile ajuda(instalacao.T(QStringLiteral("%T/programa/VRAX9.chm")));
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.close();
    Abre();
    // Unlike the source window, this one requests no help even when the help file exists, and it
    // shows no message either.
    janela->findChild<QToolButton *>(QStringLiteral("spHelp"))->click();
    EXPECT_TRUE(seams.helps.empty());
    EXPECT_TRUE(seams.messages.empty());

    EXPECT_TRUE(Modelo().setData(Modelo().index(0, 1), QStringLiteral("Gestão Pública")));
    Clica("btnOK");
    EXPECT_EQ(Valores("SELECT NOME FROM TABPROGRAMA ORDER BY PROGRAMA"), QStringLiteral("Gestão Pública Educação"));
}

} // namespace
