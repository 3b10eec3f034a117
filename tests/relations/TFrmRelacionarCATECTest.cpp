/*
 * Tests the window that relates each host classification in TABCATEC to a court code, and the
 * court description read from a sub-element table file. The grid lists the classifications that
 * commitments in DESPES name. Codes can be typed through the grid's delegate, picked from a list,
 * cleared, or filled in automatically. A save writes a row's code onto every classification
 * sharing its element and sub-element pair. The fixture seeds five classifications and five
 * commitments, writes the sub-element file when a test needs descriptions, and builds a fresh
 * window with Abre. Tests reset the window before reopening, so each opening fetches again.
 */
#include "RelacaoTeste.h"
#include "../support/ColunasEmVista.h"

#include "relations/TFListaCATEC.h"
#include "relations/TFrmRelacionarCATEC.h"

#include "foundation/PaletaGrade.h"

#include <QAction>
#include <QLineEdit>
#include <QStyledItemDelegate>

using relations::TFListaCATEC;
using relations::TFrmRelacionarCATEC;

namespace {

// The confirmation shown after a successful save.
const QString kAlterados = QStringLiteral("Arquivos alterados com sucesso!");
// The warning shown when a typed code's element and sub-element are not in the court table. The
// typed code is still kept.
const QString kNaoEncontrada = QStringLiteral("Categorias Econômicas não encontrada na tabela do TCE-PR!");

// Classifications in the host's dotted form. Commitments use 3.1.90.30.01,
// 3.3.90.30.01 (same element and host sub-element), 3.3.90.30.00 and, as
// their earlier classification, 3.3.90.39.07; 4.4.90.30.01 is of the same
// pair as the first two but no commitment uses it.
const char *const kCenario[] = {
    "INSERT INTO TABCATEC (CATEC, NOME, ELEMENTO, DESDOBRO, COD_TCE) "
    "VALUES ('3.1.90.30.01', 'Combustíveis (pessoal)', '30', '01', '3.1.90.30.01')",
    "INSERT INTO TABCATEC (CATEC, NOME, ELEMENTO, DESDOBRO, COD_TCE) "
    "VALUES ('3.3.90.30.01', 'Combustíveis', '30', '01', NULL)",
    "INSERT INTO TABCATEC (CATEC, NOME, ELEMENTO, DESDOBRO, COD_TCE) "
    "VALUES ('4.4.90.30.01', 'Combustíveis (obras)', '30', '01', '4.4.90.30.01')",
    "INSERT INTO TABCATEC (CATEC, NOME, ELEMENTO, DESDOBRO, COD_TCE) "
    "VALUES ('3.3.90.30.00', 'Material de consumo', '30', '00', '3.3.90.30.02')",
    "INSERT INTO TABCATEC (CATEC, NOME, ELEMENTO, DESDOBRO, COD_TCE) "
    "VALUES ('3.3.90.39.07', 'Serviços de terceiros', '39', '07', '3.3.90.39.99')",
    "INSERT INTO DESPES (PKEMP, CATEC) VALUES (1, '3.1.90.30.01')",
    "INSERT INTO DESPES (PKEMP, CATEC) VALUES (2, '3.3.90.30.01')",
    "INSERT INTO DESPES (PKEMP, CATEC) VALUES (3, '3.3.90.30.00')",
    "INSERT INTO DESPES (PKEMP, CATEC) VALUES (4, '3.3.90.30.00')",
    "INSERT INTO DESPES (PKEMP, CATEC_ANT) VALUES (5, '3.3.90.39.07')",
};

// Lines of the court sub-element file: each holds an element, a sub-element and its description.
// For example, code 3.3.90.30.05 maps to element 30, sub 05, "Explosivos".
const QStringList kSubElementos = {
    QStringLiteral("ELEMENTO=\"30\" SUB=\"01\" DESCRICAO=\"Combustíveis e Lubrificantes\""),
    QStringLiteral("ELEMENTO=\"30\" SUB=\"02\" DESCRICAO=\"Gêneros de Alimentação\""),
    QStringLiteral("ELEMENTO=\"30\" SUB=\"05\" DESCRICAO=\"Explosivos\""),
    QStringLiteral("ELEMENTO=\"39\" SUB=\"05\" DESCRICAO=\"Serviços Técnicos\""),
};

// Rows of the grid in CATEC order: 3.1.90.30.01, 3.3.90.30.00, 3.3.90.30.01, 3.3.90.39.07.
// 4.4.90.30.01 has no row because no commitment names it.
enum Linha { L3190, L33900, L3390, L3939 };  // grid order (ORDER BY CATEC)

class CATECTeste : public RelacaoTeste
{
protected:
    void SetUp() override
    {
        RelacaoTeste::SetUp();
        // Prepara runs the scenario inserts on top of the base fixture's database.
        Prepara(kCenario);
    }

    void TearDown() override
    {
        // The window and its datasets are destroyed before the base teardown runs.
        janela.reset();
        RelacaoTeste::TearDown();
    }

    void EscreveSubElementos(const QStringList &linhas = kSubElementos)
    {
        // Writes the file named by the sub-element table's definition, with its declared columns
        // and the given lines.
        EscreveArquivo(foundation::Definicao(foundation::TabelaTce::SubElementoDespesa).arquivo,
                       Utf8Declarado(foundation::Definicao(foundation::TabelaTce::SubElementoDespesa).colunas, linhas));
    }

    void Abre()
    {
        janela = std::make_unique<TFrmRelacionarCATEC>();
        // A fixed size, so tests other than the opening-size one do not depend on the window's own
        // size.
        janela->resize(1000, 500);
        janela->show();
    }

    data::DataSet &Dados() { return janela->Lista().dados(); }
    QString Valor(int linha, const char *campo)
    {
        const fb::Value &v = Dados().value(linha, Dados().fieldIndex(QLatin1String(campo)));
        // Null is shown as "<null>" so a cleared code can be told apart from an empty string.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // COD_TCE of every grid row, in grid order, joined by spaces.
    QString Codigos()
    {
        QStringList c;
        for (int r = 0; r < Dados().rowCount(); ++r)
            c << Valor(r, "COD_TCE");
        return c.join(u' ');
    }
    // COD_TCE of the host's rows, by CATEC.
    QString Gravados()
    {
        // Reads the table, not the grid, so it shows only what was saved. It includes
        // 4.4.90.30.01, which the grid does not list.
        return Valores("SELECT COALESCE(COD_TCE, '<null>') FROM TABCATEC ORDER BY CATEC");
    }

    // The user edits a row's code in the grid (the cell's editor, then the move away).
    void Digita(int linha, const QString &codigo)
    {
        QTableView *grade = janela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        // Column 4 holds COD_TCE. The editor is made and committed by the grid's own delegate, as
        // a cell edit would be.
        const QModelIndex indice = grade->model()->index(linha, 4);
        auto *delegado = static_cast<QStyledItemDelegate *>(grade->itemDelegate());
        std::unique_ptr<QWidget> editor(delegado->createEditor(grade->viewport(), QStyleOptionViewItem(), indice));
        auto *caixa = qobject_cast<QLineEdit *>(editor.get());
        // A failing ASSERT in this void helper ends only the helper, not the test.
        ASSERT_NE(caixa, nullptr);
        // The editor's mask needs eight digits in the 9.9.99.99.99 layout.
        EXPECT_EQ(caixa->inputMask(), QStringLiteral("9.9.99.99.99;_"));
        caixa->setText(codigo);
        // Writes the editor's text into the model, as leaving the cell does. This is where a typed
        // code is checked and described.
        delegado->setModelData(caixa, grade->model(), indice);
    }

    void Clica(const char *botao) { janela->findChild<QPushButton *>(QLatin1String(botao))->click(); }
    void Limpa(int linha)
    {
        // The clear action works on the current row, so the row is selected first.
        Dados().setCurrentRow(linha);
        janela->findChild<QAction *>(QStringLiteral("LimparaCategoriaTCE1"))->trigger();
    }

    std::unique_ptr<TFrmRelacionarCATEC> janela;
};

// The saved hand-written lines of TABCATEC, by CATEC:
// 3.1.90.30.01 3.3.90.30.00 3.3.90.30.01 3.3.90.39.07 4.4.90.30.01
const QString kGravadosAntes = QStringLiteral("3.1.90.30.01 3.3.90.30.02 <null> 3.3.90.39.99 4.4.90.30.01");

} // namespace

TEST_F(CATECTeste, ListsTheClassificationsOfTheCommitmentsWithTheirCourtDescriptions)
{
    EscreveSubElementos();
    Abre();
    // Four classifications are named by commitments; 4.4.90.30.01 is not.
    ASSERT_EQ(Dados().rowCount(), 4);
    EXPECT_EQ(Valor(L3190, "CATEC"), QStringLiteral("3.1.90.30.01"));
    EXPECT_EQ(Valor(L3939, "CATEC"), QStringLiteral("3.3.90.39.07"));
    // The description comes from the stored code's element and sub-element. For example,
    // 3.1.90.30.01 gives 30/01, "Combustíveis e Lubrificantes", and 3.3.90.30.02 gives 30/02.
    EXPECT_EQ(Valor(L3190, "NDESDO_TCE"), QStringLiteral("Combustíveis e Lubrificantes"));
    EXPECT_EQ(Valor(L33900, "NDESDO_TCE"), QStringLiteral("Gêneros de Alimentação"));
    EXPECT_EQ(Valor(L3939, "NDESDO_TCE"), QString());  // 39/99 is not in the table
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relacionamento das Categorias Econômicas - SAGRES"));
    EXPECT_TRUE(seams.messages.empty());
    // The grid refuses new rows.
    EXPECT_FALSE(Dados().append());
    EXPECT_EQ(Dados().rowCount(), 4);
}

// The list is the classifications that some commitment names, as its own or
// as its earlier one, each once, ordered by classification: the same rows in
// the same order as the two joined lists united, step by step as commitments
// are added.
TEST_F(CATECTeste, ListsEachClassificationACommitmentNamesOnceInOrder)
{
    // The reference query: the union of classifications joined through each commitment's own code
    // and through its earlier code. UNION drops duplicates.
    const char *const kPorJuncao =
        "SELECT DISTINCT T.CATEC FROM TABCATEC T INNER JOIN DESPES D ON D.CATEC = T.CATEC "
        "UNION SELECT DISTINCT T.CATEC FROM TABCATEC T INNER JOIN DESPES D ON D.CATEC_ANT = T.CATEC "
        "ORDER BY 1";
    // The cases accumulate: each insert stays for the cases after it. Once 4.4.90.30.01 becomes an
    // earlier code, it stays listed.
    const struct {
        const char *caso;
        const char *sql;           // nullptr: the scenario as it stands
        const char *esperadas;
    } casos[] = {
        {"scenario: own codes, an earlier one, one unused", nullptr,
         "3.1.90.30.01 3.3.90.30.00 3.3.90.30.01 3.3.90.39.07"},
        {"commitment with neither code", "INSERT INTO DESPES (PKEMP) VALUES (6)",
         "3.1.90.30.01 3.3.90.30.00 3.3.90.30.01 3.3.90.39.07"},
        {"unknown own and earlier codes",
         "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT) VALUES (7, '9.9.99.99.99', '8.8.88.88.88')",
         "3.1.90.30.01 3.3.90.30.00 3.3.90.30.01 3.3.90.39.07"},
        {"unknown own code, known earlier one",
         "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT) VALUES (8, '9.9.99.99.99', '4.4.90.30.01')",
         "3.1.90.30.01 3.3.90.30.00 3.3.90.30.01 3.3.90.39.07 4.4.90.30.01"},
        {"a commitment whose own and earlier codes are both listed",
         "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT) VALUES (10, '3.3.90.30.01', '3.1.90.30.01')",
         "3.1.90.30.01 3.3.90.30.00 3.3.90.30.01 3.3.90.39.07 4.4.90.30.01"},
        {"one classification as both codes of many commitments",
         "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT) VALUES (9, '3.3.90.39.07', '3.3.90.39.07')",
         "3.1.90.30.01 3.3.90.30.00 3.3.90.30.01 3.3.90.39.07 4.4.90.30.01"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.sql)
            Sql(c.sql);
        Abre();
        QStringList listadas;
        for (int r = 0; r < Dados().rowCount(); ++r)
            listadas << Valor(r, "CATEC");
        EXPECT_EQ(listadas.join(u' '), QString::fromUtf8(c.esperadas));
        // The grid must also equal the reference query on the current data, not just the expected
        // text.
        EXPECT_EQ(listadas.join(u' '), Valores(kPorJuncao));
        // Reset so the next Abre fetches after the next insert.
        janela.reset();
    }
}

// Opened at its own size, the grid shows all six columns with their titles
// even beside a name as long as the host allows; the court's description
// takes what the others leave.
TEST_F(CATECTeste, EveryColumnIsInViewAtTheOpeningSize)
{
    EscreveSubElementos();
    // A long name widens the name column to test that the other columns still fit.
    Sql("UPDATE TABCATEC SET NOME = 'Material de consumo para manutencao de bens imoveis e moveis' "
        "WHERE CATEC = '3.3.90.30.00'");
    // Opened without Abre's resize, so the window keeps its own size.
    janela = std::make_unique<TFrmRelacionarCATEC>();
    janela->show();
    ASSERT_LE(janela->width(), 1000) << "the window fits a 1024x768 screen";
    auto *grade = janela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    // Six columns in the grid's header.
    ASSERT_EQ(grade->horizontalHeader()->count(), 6);
    ASSERT_EQ(Dados().rowCount(), 4);
    EsperaColunasEmVista(grade, 5);
}

// Edits land on every host classification of the pair, in grid order; rows
// the user did not touch write nothing.
TEST_F(CATECTeste, SaveWritesOnlyTheEditedRowsOnTheirWholePair)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<int, const char *>> edicoes;
        QString gravados;
    };
    // Pair 30/01 covers 3.1.90.30.01, 3.3.90.30.01 and 4.4.90.30.01. In the first case, editing
    // row L3190 writes 3.1.90.30.05 onto all three, and untouched L3390 writes nothing back. In
    // the second, L3190 comes before L3390 in the grid, so L3390's 3.3.90.30.02 is written last
    // and wins.
    const Caso casos[] = {
        {"first of the pair edited, the later untouched row does not write its old code back",
         {{L3190, "3.1.90.30.05"}},
         QStringLiteral("3.1.90.30.05 3.3.90.30.02 3.1.90.30.05 3.3.90.39.99 3.1.90.30.05")},
        {"both edited: the later grid row wins", {{L3390, "3.3.90.30.02"}, {L3190, "3.1.90.30.05"}},
         QStringLiteral("3.3.90.30.02 3.3.90.30.02 3.3.90.30.02 3.3.90.39.99 3.3.90.30.02")},
        {"an unknown typed code is saved as typed", {{L3939, "3.3.90.39.42"}},
         QStringLiteral("3.1.90.30.01 3.3.90.30.02 <null> 3.3.90.39.42 4.4.90.30.01")},
    };
    EscreveSubElementos();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Restores kGravadosAntes, since the previous case's save changed the stored codes.
        Sql("UPDATE TABCATEC SET COD_TCE = NULL WHERE CATEC = '3.3.90.30.01'");
        Sql("UPDATE TABCATEC SET COD_TCE = CATEC WHERE CATEC IN ('3.1.90.30.01', '4.4.90.30.01')");
        Sql("UPDATE TABCATEC SET COD_TCE = '3.3.90.39.99' WHERE CATEC = '3.3.90.39.07'");
        ASSERT_EQ(Gravados(), kGravadosAntes);
        Abre();
        // Edits are applied in the listed order, but grid order decides which one wins.
        for (const auto &[linha, codigo] : caso.edicoes)
            Digita(linha, QLatin1String(codigo));
        seams.messages.clear();
        Clica("btnOK");
        EXPECT_EQ(Gravados(), caso.gravados);
        EXPECT_EQ(Textos(), QStringList{kAlterados});
        // Fetched again: the grid shows what was stored.
        EXPECT_EQ(Dados().changeCount(), 0);
        janela.reset();
    }
}

// The code and its description go at once; the database hears of it on "&Salvar".
TEST_F(CATECTeste, ClearedCodeSavesNullOnTheWholePair)
{
    EscreveSubElementos();
    Abre();
    ASSERT_EQ(Valor(L3190, "NDESDO_TCE"), QStringLiteral("Combustíveis e Lubrificantes"));
    // Clearing empties the code and the description in the grid at once and leaves one pending
    // change, but writes nothing yet.
    Limpa(L3190);
    EXPECT_EQ(Valor(L3190, "COD_TCE"), QStringLiteral("<null>"));
    EXPECT_EQ(Valor(L3190, "NDESDO_TCE"), QString());
    EXPECT_EQ(Dados().changeCount(), 1);
    EXPECT_EQ(Gravados(), kGravadosAntes);
    Clica("btnOK");
    // The save writes null onto the whole 30/01 pair. Pairs 30/00 and 39/07 keep their codes.
    EXPECT_EQ(Gravados(), QStringLiteral("<null> 3.3.90.30.02 <null> 3.3.90.39.99 <null>"));
}

// Any failing row: nothing written, the reason shown instead of the
// confirmation, the edits kept for another try and the list not fetched again.
TEST_F(CATECTeste, FailedSaveWritesNothingAndKeepsTheEdits)
{
    struct Caso
    {
        const char *nome;
        const char *preparo;
        QString motivo;
    };
    // The trigger refuses the update of row 3.3.90.39.07, since its element is 39. Nulling its
    // DESDOBRO instead leaves its pair matching no classification, and the message names that
    // classification.
    const Caso casos[] = {
        {"a trigger refuses element 39",
         "CREATE TRIGGER TABCATEC_RECUSA FOR TABCATEC BEFORE UPDATE AS BEGIN "
         "IF (NEW.ELEMENTO = '39') THEN EXCEPTION ERRO_CATEC; END",
         QStringLiteral("Elemento bloqueado")},
        {"the row's pair reaches no classification",
         "UPDATE TABCATEC SET DESDOBRO = NULL WHERE CATEC = '3.3.90.39.07'",
         QStringLiteral("3.3.90.39.07")},
    };
    // The exception is created once; only the first case adds a trigger that raises it.
    Sql("CREATE EXCEPTION ERRO_CATEC 'Elemento bloqueado'");
    EscreveSubElementos();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Sql(caso.preparo);
        Abre();
        // One edit on each side of the failing row. Nothing is stored, not even 3.1.90.30.05,
        // which shows the save is all or nothing.
        Digita(L3190, QStringLiteral("3.1.90.30.05"));
        Digita(L3939, QStringLiteral("3.3.90.39.05"));
        seams.messages.clear();
        Clica("btnOK");
        EXPECT_EQ(Gravados(), kGravadosAntes);
        ASSERT_FALSE(seams.messages.empty());
        EXPECT_FALSE(Textos().contains(kAlterados));
        EXPECT_TRUE(Textos().join(u'\n').contains(caso.motivo)) << Textos().join(u'\n').toStdString();
        EXPECT_EQ(Valor(L3190, "COD_TCE"), QStringLiteral("3.1.90.30.05"));
        EXPECT_EQ(Valor(L3939, "COD_TCE"), QStringLiteral("3.3.90.39.05"));
        // Both edits are still pending, so the user can try again.
        EXPECT_EQ(Dados().changeCount(), 2);
        janela.reset();
        // The refusing trigger is replaced by one that does nothing. The second case then fails
        // only for its own reason, and the drop at the end of each pass always finds a trigger.
        Sql("DROP TRIGGER TABCATEC_RECUSA");
        Sql("CREATE TRIGGER TABCATEC_RECUSA FOR TABCATEC BEFORE UPDATE AS BEGIN END");
    }
}

TEST_F(CATECTeste, EmptyRelationSavesAndSaysNothing)
{
    // With no commitments, the grid is empty, and saving shows no message, not even kAlterados.
    Sql("DELETE FROM DESPES");
    Abre();
    Clica("btnOK");
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(CATECTeste, CancelWritesNothing)
{
    EscreveSubElementos();
    Abre();
    Digita(L3190, QStringLiteral("3.1.90.30.05"));
    // Automatic classification only changes the grid, so Cancel discards it along with the typed
    // code.
    Clica("BitClassificar");
    Clica("btncancelar");
    EXPECT_EQ(Gravados(), kGravadosAntes);
}

TEST_F(CATECTeste, TypedCodeIsCheckedAgainstTheCourtTable)
{
    EscreveSubElementos();
    Abre();
    // 30/05 is in the file, so the description fills in without a message.
    Digita(L3390, QStringLiteral("3.3.90.30.05"));
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Valor(L3390, "NDESDO_TCE"), QStringLiteral("Explosivos"));
    // 30/77 is not in the file. One warning is shown, the code is kept, and the description is
    // emptied.
    Digita(L3390, QStringLiteral("3.3.90.30.77"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(seams.messages[0].text, kNaoEncontrada);
    EXPECT_EQ(Valor(L3390, "COD_TCE"), QStringLiteral("3.3.90.30.77"));  // kept
    EXPECT_EQ(Valor(L3390, "NDESDO_TCE"), QString());
}

// Typed in the grid's own editor and confirmed with Enter: only a code with
// every digit of the mask replaces the cell's; a part of one is refused.
TEST_F(CATECTeste, ATypedCodeIsTakenOnlyWithAllItsDigits)
{
    struct Caso { const char *digitado; const char *codigo; };
    // The mask holds eight digits. Six or seven typed digits are refused, and the stored
    // 3.3.90.30.02 stays. All eight give 3.3.90.30.05.
    const Caso casos[] = {
        {"339030", "3.3.90.30.02"},
        {"3390305", "3.3.90.30.02"},
        {"33903005", "3.3.90.30.05"},
    };
    EscreveSubElementos();
    // Gives row L3390 a stored code, so a refused entry shows up as that code unchanged.
    Sql("UPDATE TABCATEC SET COD_TCE = '3.3.90.30.02' WHERE CATEC = '3.3.90.30.01'");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        Abre();
        QTableView *grade = janela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        const QModelIndex indice = grade->model()->index(L3390, 4);
        grade->setCurrentIndex(indice);
        grade->edit(indice);
        auto *caixa = grade->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(caixa, nullptr);
        // The editor is emptied and the cursor is put at its first position, so the digits fill
        // the mask from the start.
        caixa->selectAll();
        Tecla(caixa, Qt::Key_Delete);
        caixa->home(false);
        for (const QChar digito : QString::fromLatin1(c.digitado))
            Tecla(caixa, Qt::Key_0 + digito.digitValue(), QString(digito));
        Tecla(caixa, Qt::Key_Return);
        QApplication::processEvents();  // the editor commits after the key
        EXPECT_EQ(Valor(L3390, "COD_TCE"), QLatin1String(c.codigo));
        janela.reset();
    }
}

TEST_F(CATECTeste, PickComposesTheCodeFromTheClassificationAndTheCourtSubElement)
{
    EscreveSubElementos();
    Abre();
    // The pick dialog works on the current row, L3390, whose classification is 3.3.90.30.01.
    Dados().setCurrentRow(L3390);
    QString status, titulo;
    // Stands in for the modal run. It records the status and title, selects sub-element 05 and
    // returns Ok.
    seams.onModal = [&](QDialog &d) {
        auto &lista = static_cast<TFListaCATEC &>(d);
        lista.show();
        status = lista.lblStatus()->text();
        titulo = lista.pNome()->text();
        EXPECT_TRUE(lista.cdsDados().locate(QStringLiteral("SUB"), {fb::Value(QStringLiteral("05"))}));
        return int(ui::mrOk);
    };
    // F2 on the grid opens the pick list.
    Tecla(janela->findChild<QTableView *>(QStringLiteral("DBGrid1")), Qt::Key_F2);
    EXPECT_EQ(titulo, QStringLiteral(" Relação de Categorias Econômicas"));
    EXPECT_EQ(status, QStringLiteral("3.3.90.30.01 - ELEMENTO (30)  Combustíveis"));
    EXPECT_EQ(Valor(L3390, "COD_TCE"), QStringLiteral("3.3.90.30.05"));
    EXPECT_EQ(Valor(L3390, "NDESDO_TCE"), QStringLiteral("Explosivos"));
    EXPECT_EQ(Gravados(), kGravadosAntes);  // pending until the save
    Clica("btnOK");
    // The save spreads the picked code over the whole 30/01 pair.
    EXPECT_EQ(Gravados(), QStringLiteral("3.3.90.30.05 3.3.90.30.02 3.3.90.30.05 3.3.90.39.99 3.3.90.30.05"));
}

TEST(SubAutomatico, TakesTheSingleMatchOfThePrefixOrElseOfTheElement)
{
    struct Caso
    {
        QStringList tabela;  // "ELEMENTO/SUB"
        const char *elemento;
        const char *desdobro;
        const char *sub;
    };
    // The host sub-element is taken when the table holds its element with that sub. A one-digit
    // "1" counts as "01" only when 01 is present. Otherwise the result is the element's only sub,
    // if there is exactly one. In every other case the result is empty.
    const Caso casos[] = {
        {{"30/01", "30/02"}, "30", "00", ""},      // no prefix match, two of the element: unchanged
        {{"30/01", "30/02"}, "30", "01", "01"},
        {{"30/07"}, "30", "03", "07"},             // the element's only sub-element
        {{"30/07", "39/03"}, "39", "07", "03"},    // other elements do not count
        {{"30/01", "30/02"}, "36", "01", ""},      // element not in the table
        {{"30/01", "30/10", "30/11"}, "30", "1", "01"},  // a one-digit host sub-element is "01"
        {{"30/10", "30/11"}, "30", "1", ""},
        {{"30/01", "30/02"}, "30", "", ""},
        {{"30/05"}, "30", "", "05"},
        {{}, "30", "01", ""},
    };
    for (const Caso &caso : casos) {
        data::DataSet tabela;
        tabela.setFieldDefs({data::FieldDef::text(QStringLiteral("ELEMENTO"), 2),
                             data::FieldDef::text(QStringLiteral("SUB"), 3),
                             data::FieldDef::text(QStringLiteral("DESCRICAO"), 256)});
        std::vector<fb::Row> linhas;
        for (const QString &l : caso.tabela)
            linhas.push_back({fb::Value(l.section(u'/', 0, 0)), fb::Value(l.section(u'/', 1, 1)), fb::Value(l)});
        tabela.loadRows(std::move(linhas));
        EXPECT_EQ(TFrmRelacionarCATEC::SubAutomatico(tabela, QLatin1String(caso.elemento), QLatin1String(caso.desdobro)),
                  QLatin1String(caso.sub))
            << caso.tabela.join(u',').toStdString() << " " << caso.elemento << "/" << caso.desdobro;
    }
}

TEST_F(CATECTeste, AutomaticClassificationOverwritesAndLeavesUnmatchedRows)
{
    EscreveSubElementos();
    Abre();
    // Started on the last row to show the classification moves the current row back to the first.
    Dados().setCurrentRow(L3939);
    Clica("BitClassificar");
    // 30/01 takes 01 (its own code is classified again), 30/00 matches
    // neither the prefix nor a single element row, 39/07 takes the only 39.
    EXPECT_EQ(Codigos(), QStringLiteral("3.1.90.30.01 3.3.90.30.02 3.3.90.30.01 3.3.90.39.05"));
    EXPECT_EQ(Dados().currentRow(), 0);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Relacionamento Automático Concluído com Sucesso!")});
    // Automatic classification is only pending; the table is unchanged.
    EXPECT_EQ(Gravados(), kGravadosAntes);
}

TEST_F(CATECTeste, UnreadableTableIsToldOnceAndTheWindowWorksWithout)
{
    // Content that cannot be read as the table file.
    EscreveArquivo(foundation::Definicao(foundation::TabelaTce::SubElementoDespesa).arquivo, "isto não é um pacote");
    Abre();
    // The unreadable file is reported once, when the window opens. The grid still lists all four
    // rows, with null descriptions.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(Dados().rowCount(), 4);
    EXPECT_EQ(Valor(L3190, "NDESDO_TCE"), QStringLiteral("<null>"));
    Digita(L3390, QStringLiteral("3.3.90.30.77"));
    Clica("btnOK");  // fetches and reloads again: still one warning
    EXPECT_EQ(Textos(), (QStringList{seams.messages[0].text, kAlterados}));
}

// Column 1 stands for the columns that keep the grid's colours, 5 for the
// code, 6 for its description.
TEST_F(CATECTeste, ColoursByCodeFileSelectionAndColumn)
{
    // Indexes codigos: a code whose pair is in the file, one whose pair is not, and a code with no
    // digits.
    enum Codigo { Achado, NaoAchado, Nenhum };
    // proprio marks cases where the cell keeps its own background and has no brush. The other
    // values are the expected background colours, converted by CorDoNumero.
    const int fundoLinha1 = 12966618, laranja = 7124735, marcado = 8421631, vermelho = 255, proprio = -1;
    struct Caso
    {
        Codigo codigo;
        bool arquivo;
        bool selecionada;
        int coluna;
        int fundo;
        bool negrito;
    };
    // Read together, the cases give these rules. An empty code flags the code column even without
    // the file, while a code that is not found is flagged only when the file exists. A selected
    // row is bold, and an empty code turns its selected code cell vermelho. Column 1 unselected
    // keeps its own colours.
    const Caso casos[] = {
        {Achado, true, false, 1, proprio, false},     {Achado, true, false, 5, fundoLinha1, false},
        {Achado, true, false, 6, fundoLinha1, false}, {Achado, true, true, 1, laranja, true},
        {Achado, true, true, 5, laranja, true},       {NaoAchado, true, false, 5, marcado, false},
        {NaoAchado, true, false, 6, fundoLinha1, false}, {NaoAchado, true, true, 5, laranja, true},
        {NaoAchado, false, false, 5, fundoLinha1, false}, {Nenhum, true, false, 5, marcado, false},
        {Nenhum, false, false, 5, marcado, false},    {Nenhum, true, true, 5, vermelho, true},
        {Nenhum, true, true, 6, laranja, true},       {Nenhum, false, true, 1, laranja, true},
        {Nenhum, false, false, 1, proprio, false},
    };
    const char *codigos[] = {"3.1.90.30.01", "3.1.90.30.77", "...."};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << "código " << caso.codigo << ", arquivo " << caso.arquivo
                                        << ", selecionada " << caso.selecionada << ", coluna " << caso.coluna);
        // The file is removed before each case so the cases with arquivo false run without it.
        QFile::remove(PastaTD() + foundation::Definicao(foundation::TabelaTce::SubElementoDespesa).arquivo);
        if (caso.arquivo)
            EscreveSubElementos();
        // Only row L3190's stored code varies between cases.
        Sql(QStringLiteral("UPDATE TABCATEC SET COD_TCE = '%1' WHERE CATEC = '3.1.90.30.01'")
                .arg(QLatin1String(codigos[caso.codigo])));
        Abre();
        // Estilo takes zero-based columns, so column 1 is index 0.
        const data::CellStyle estilo = janela->Estilo(L3190, caso.coluna - 1, caso.selecionada);
        if (caso.fundo == proprio) {
            EXPECT_EQ(estilo.background.style(), Qt::NoBrush);
        } else {
            EXPECT_EQ(estilo.background.color(), foundation::CorDoNumero(caso.fundo));
            // Every explicitly coloured cell has black text.
            EXPECT_EQ(estilo.foreground.color(), QColor(Qt::black));
        }
        EXPECT_EQ(estilo.bold, caso.negrito);
        janela.reset();
    }
}
