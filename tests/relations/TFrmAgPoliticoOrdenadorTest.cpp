/*
 * Drives the expense-authoriser register window through its widgets against a seeded database, and
 * checks both what the window shows and what RURAD_ORDENADOR holds afterwards. The fixture's SetUp
 * adds a third entity and two authorisers to the seed and then opens the window. Each test then
 * clicks, types and leaves boxes as a user would, and compares the messages recorded in
 * seams.messages with the expected texts. Banco flattens the stored rows into one comparable
 * string, and Novo performs the usual insert sequence. The last group of tests opens the entity
 * search dialog directly or through the seams.onModal hook.
 */
#include "CadastroTeste.h"

#include "relations/TFrmAgPoliticoOrdenador.h"
#include "relations/TFrmPesqUnidadeOrc.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

#include <functional>

using relations::TFrmAgPoliticoOrdenador;
using relations::TFrmPesqUnidadeOrc;

namespace {

const QString kChavePrimaria = QStringLiteral("Violação de Chave Primária! Registro já Existe...");
// Shown when the typed entity has no row in TABEMPRESA, both on leaving the entity box and on
// saving.
const QString kNaoEncontrada = QStringLiteral("Unidade Orçamentária não Encontrada!");
// The confirmation shown after a copy to every entity succeeds, following kPerguntaCopia.
const QString kCopiados = QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!");
// The question asked before copying; it is the only message when the user answers No.
const QString kPerguntaCopia =
    QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?");

// Entities 1 and 2 of the seed, a third one, and two authorisers.
const char *const kCenario[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL DE SAUDE', 201003)",
    "INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) "
    "VALUES ('11111111111', '1', 'ANA PREFEITA', '2016-01-10')",
    "INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) "
    "VALUES ('22222222222', '2', 'BRUNO PRESIDENTE', '2016-02-01')",
};

// Columns read from the list for each row. Lista joins them with '|', and DESCRICAO carries the
// entity's TABEMPRESA name, as the expected rows below show.
const QStringList kCampos = {QStringLiteral("CODIGO"), QStringLiteral("UNIDADE"), QStringLiteral("NOME"),
                             QStringLiteral("DESCRICAO")};

// Fixture with a window already opened on the seeded register. The helpers it uses (Clica,
// Escreve, Sai, Lista, Valores and the rest) come from CadastroTeste.
class OrdenadorTeste : public CadastroTeste<TFrmAgPoliticoOrdenador>
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the seed exists before the scenario rows, which refer to
        // entities 1 and 2, are inserted.
        CadastroTeste::SetUp();
        for (const char *sql : kCenario)
            Sql(sql);
        // Opened only after the scenario is inserted, so the list fetches all three entities'
        // data. The messages are then cleared so each test sees only its own.
        Abre();
        seams.messages.clear();
    }

    // The register as stored: CPF/entity/name/date, in key order.
    QString Banco() const
    {
        // One string per row, in key order. Rows are joined by spaces, as kAna + ' ' + kBruno
        // shows. A null name becomes empty and a null date becomes '-', so a row stored without a
        // date still renders, for example "88888888888/2/JA CADASTRADO/-".
        return Valores("SELECT CODIGO || '/' || UNIDADE || '/' || COALESCE(NOME, '') || '/' "
                       "|| COALESCE(CAST(DTPRESTACAO AS VARCHAR(10)), '-') FROM RURAD_ORDENADOR ORDER BY CODIGO, UNIDADE");
    }

    // Inserir and the four boxes typed; the entity box left.
    void Novo(const char *cpf, const char *nome, const char *entidade, QDate data = {})
    {
        // Inserir must come first, or the boxes typed below would edit no new row.
        Clica("BitInsirir");
        Escreve("DBEdit1", cpf);
        Escreve("DBEdit3", nome);
        // A default QDate leaves the date box alone. This is how the copy tests build an entry
        // without a sending date.
        if (data.isValid())
            C<QDateEdit>("EvDBDateEdit1")->setDate(data);
        // The entity is typed last and its box is left, so the lookup runs and fills DBText3
        // before the caller clicks Ok.
        Escreve("DBEdit2", entidade);
        Sai("DBEdit2");
    }
};

// Banco's rendering of the two authorisers the scenario inserts. Tests compare whole snapshots
// against these.
const QString kAna = QStringLiteral("11111111111/1/ANA PREFEITA/2016-01-10");
const QString kBruno = QStringLiteral("22222222222/2/BRUNO PRESIDENTE/2016-02-01");

// ---- the register's commands ------------------------------------------------------------

TEST_F(OrdenadorTeste, OpensBrowsingWithTheListAndAlterarOrExcluirDoNothingBeforeARowIsLoaded)
{
    // The window starts in browsing mode, with the seeded list and the fixed title texts.
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Cadastro de Ordenador de Despesa"));
    EXPECT_EQ(C<QLabel>("pNome")->text(), QStringLiteral("  Cadastro de Ordenadores de Despesa"));
    EXPECT_EQ(Lista(kCampos), (QStringList{QStringLiteral("11111111111|1|ANA PREFEITA|Prefeitura Municipal de São João"),
                                           QStringLiteral("22222222222|2|BRUNO PRESIDENTE|Câmara Municipal de São João")}));
    EXPECT_FALSE(Editando());
    // While browsing, the search, copy and cancel buttons stay disabled.
    for (const char *botao : {"btnPasta1", "btnPasta2", "BitCancelar"})
        EXPECT_FALSE(C(botao)->isEnabled()) << botao;
    for (const char *botao : {"BitAlterar", "BitExcluir", "BitExcluirTodos", "BitSair"})
        EXPECT_TRUE(C(botao)->isEnabled()) << botao;

    // No row has been loaded yet, so neither command enters edit mode, asks anything or deletes a
    // row.
    Clica("BitAlterar");
    Clica("BitExcluir");
    EXPECT_FALSE(Editando());
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Banco(), kAna + u' ' + kBruno);
}

TEST_F(OrdenadorTeste, InsertAlterCancelAndDeleteReachTheTableAndTheList)
{
    // Entity 3 comes from the scenario, so leaving its box shows its TABEMPRESA name in DBText3.
    Novo("33333333333", "CARLA GESTORA", "3", QDate(2016, 3, 5));
    EXPECT_TRUE(Editando());
    EXPECT_TRUE(C("btnPasta1")->isEnabled());
    EXPECT_TRUE(C("btnPasta2")->isEnabled());
    EXPECT_EQ(C<QLabel>("DBText3")->text(), QStringLiteral("FUNDO MUNICIPAL DE SAUDE"));
    // Ok posts the insert, and the window returns to browsing with no message.
    Clica("BitOk");
    EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'\n').toStdString();
    EXPECT_FALSE(Editando());
    const QString carla = QStringLiteral("33333333333/3/CARLA GESTORA/2016-03-05");
    // Banco orders by CODIGO, so the new 333… row comes after Ana and Bruno.
    EXPECT_EQ(Banco(), kAna + u' ' + kBruno + u' ' + carla);
    EXPECT_EQ(Lista(kCampos).size(), 3);

    // Loading a row changes no mode; Alterar then edits it.
    CarregaLinha("CODIGO", QStringLiteral("22222222222"));
    // Loading Bruno's row fills the boxes and the entity description but does not enter edit mode.
    EXPECT_EQ(Texto("DBEdit3"), QStringLiteral("BRUNO PRESIDENTE"));
    EXPECT_EQ(C<QLabel>("DBText3")->text(), QStringLiteral("Câmara Municipal de São João"));
    EXPECT_FALSE(Editando());
    Clica("BitAlterar");
    EXPECT_TRUE(Editando());
    Escreve("DBEdit3", "BRUNO ALTERADO");
    // Cancel discards the typed name and shows the stored one again.
    Clica("BitCancelar");
    EXPECT_FALSE(Editando());
    EXPECT_EQ(Texto("DBEdit3"), QStringLiteral("BRUNO PRESIDENTE"));
    Clica("BitAlterar");
    Escreve("DBEdit3", "BRUNO ALTERADO");
    Clica("BitOk");
    // Only Bruno's name changes; his entity and date stay as stored.
    EXPECT_EQ(Banco(), kAna + QStringLiteral(" 22222222222/2/BRUNO ALTERADO/2016-02-01 ") + carla);
    EXPECT_TRUE(Lista(kCampos).contains(QStringLiteral("22222222222|2|BRUNO ALTERADO|Câmara Municipal de São João")));

    // Deleted at once, no question asked.
    Clica("BitExcluir");
    // Excluir removes the loaded row at once, without a confirmation message.
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Banco(), kAna + u' ' + carla);
    EXPECT_EQ(Lista(kCampos).size(), 2);
    EXPECT_FALSE(Editando());
}

// A save that fails keeps the user editing what was typed, says why, and
// writes nothing; corrected, the same entry is saved.
TEST_F(OrdenadorTeste, ASaveThatFailsSaysWhyAndKeepsTheEntryAsTyped)
{
    // Each case is a refused entry plus the single correction that makes the same entry saveable.
    struct Caso
    {
        const char *descricao;
        const char *cpf;
        const char *nome;
        const char *entidade;
        const char *aviso;           // a text the message holds
        // corrige names the box to change, and correcao is the text typed into it before leaving
        // it.
        const char *corrige;         // the box to correct, and its text
        const char *correcao;
    };
    // The first case shows the key takes in both CPF and entity. 11111111111 is refused under
    // entity 1 but saved once moved to entity 2. The cases run in order on one window, so that row
    // stays for the later cases.
    const Caso casos[] = {
        {"the CPF already registered for the entity", "11111111111", "NOVO ORDENADOR", "1", "Chave Primária", "DBEdit2",
         "2"},
        {"no CPF", "", "NOVO ORDENADOR", "1", "Obrigatório", "DBEdit1", "44444444444"},
        {"no entity", "55555555555", "NOVO ORDENADOR", "", "Obrigatório", "DBEdit2", "1"},
        // Stored, the sign would come back as "?".
        {"a character the database cannot hold", "66666666666", "JOSÉ ≥ SILVA", "1", "caractere \"≥\"", "DBEdit3",
         "JOSÉ SILVA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // Snapshot taken before typing, so the refused save can be checked to have written
        // nothing.
        const QString antes = Banco();
        const int linhas = Valores("SELECT COUNT(*) FROM RURAD_ORDENADOR").toInt();
        Novo(c.cpf, c.nome, c.entidade);
        // Cleared after Novo because leaving an empty or odd entity box may already warn. Only the
        // save's messages are examined.
        seams.messages.clear();
        Clica("BitOk");
        ASSERT_FALSE(seams.messages.empty());
        EXPECT_TRUE(seams.messages[0].text.contains(QString::fromUtf8(c.aviso))) << seams.messages[0].text.toStdString();
        // The failed save leaves the table exactly as before and keeps edit mode, with the typed
        // CPF and name intact.
        EXPECT_EQ(Banco(), antes);
        EXPECT_TRUE(Editando());
        EXPECT_EQ(Texto("DBEdit1"), QLatin1String(c.cpf));
        EXPECT_EQ(Texto("DBEdit3"), QString::fromUtf8(c.nome));

        // The correction is typed and its box left, so an entity correction is looked up before
        // the second Ok.
        Escreve(c.corrige, c.correcao);
        Sai(c.corrige);
        seams.messages.clear();
        Clica("BitOk");
        EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'\n').toStdString();
        EXPECT_FALSE(Editando());
        // The corrected entry is saved as exactly one new row.
        EXPECT_EQ(Valores("SELECT COUNT(*) FROM RURAD_ORDENADOR"), QString::number(linhas + 1));
    }
}

// While an entry is typed, a double click on another authoriser of the list
// loads nothing: "&Ok" then stores what the boxes show.
TEST_F(OrdenadorTeste, ADoubleClickOnTheListNeverDropsTheEntryBeingTyped)
{
    // digita prepares an entry in one of the two editing modes before the double click.
    struct Caso { const char *descricao; std::function<void()> digita; const char *gravado; };
    const Caso casos[] = {
        {"while inserting", [this] { Novo("33333333333", "CARLA GESTORA", "3", QDate(2016, 3, 5)); },
         "33333333333/3/CARLA GESTORA/2016-03-05"},
        {"while altering",
         [this] {
             CarregaLinha("CODIGO", QStringLiteral("11111111111"));
             Clica("BitAlterar");
             Escreve("DBEdit3", "ANA ALTERADA");
         },
         "11111111111/1/ANA ALTERADA/2016-01-10"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // Cases run in sequence on the same window. The insert case is saved by its own Ok before
        // the alter case starts.
        c.digita();
        // Double-clicks Bruno's row in the list, then clicks Ok.
        DuploCliqueEOk(QStringLiteral("22222222222"));
        // What was typed is stored, not Bruno's row.
        EXPECT_TRUE(Banco().contains(QLatin1String(c.gravado))) << Banco().toStdString();
        EXPECT_TRUE(Banco().contains(kBruno)) << "the row double-clicked is untouched";
    }
}

// Bruno's row is deleted directly in the table while it is being altered in the window.
TEST_F(OrdenadorTeste, AChangeOfARowDeletedBehindTheWindowIsReportedAndKept)
{
    CarregaLinha("CODIGO", QStringLiteral("22222222222"));
    Clica("BitAlterar");
    Escreve("DBEdit3", "BRUNO ALTERADO");
    Sql("DELETE FROM RURAD_ORDENADOR WHERE CODIGO = '22222222222'");
    // The update finds no row, so one message is shown. The typed name is kept in edit mode, and
    // nothing is re-inserted.
    Clica("BitOk");
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(Editando());
    EXPECT_EQ(Texto("DBEdit3"), QStringLiteral("BRUNO ALTERADO"));
    EXPECT_EQ(Banco(), kAna);
}

// The entity is its number in TABEMPRESA, blanks aside; anything else is
// refused when the box is left and again when the row is saved.
TEST_F(OrdenadorTeste, TheEntityIsFoundByItsNumberOrEmptiedWithAMessage)
{
    // avisa marks inputs that empty the box and the description and show kNaoEncontrada. The
    // others rewrite the box to the stored entity number.
    struct Caso { const char *digitado; const char *unidade; const char *descricao; bool avisa; };
    // "abc" is not a number; "70" is a number with no entity; " 7 " is trimmed to 7; "03" is found
    // as 3 and rewritten; "1'" is refused rather than reaching the query.
    const Caso casos[] = {
        {"abc", "", "", true},
        {"7", "7", "SECRETARIA DE OBRAS", false},
        {"70", "", "", true},
        {" 7 ", "7", "SECRETARIA DE OBRAS", false},
        {"03", "3", "FUNDO MUNICIPAL DE SAUDE", false},
        {"1'", "", "", true},
    };
    // Entity 7 is added before Inserir so the lookups below can find it.
    Sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (7, 'SECRETARIA DE OBRAS', 201007)");
    // All cases type into the same insert, one after another.
    Clica("BitInsirir");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        seams.messages.clear();
        Escreve("DBEdit2", c.digitado);
        Sai("DBEdit2");
        EXPECT_EQ(Texto("DBEdit2"), QString::fromUtf8(c.unidade));
        EXPECT_EQ(C<QLabel>("DBText3")->text(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(Textos(), c.avisa ? QStringList{kNaoEncontrada} : QStringList{});
        if (c.avisa) {
            // The not-found message carries no icon.
            EXPECT_EQ(seams.messages[0].icon, ui::Icon::None);
        }
    }

    // Typed and saved without leaving the box: checked before the post.
    Escreve("DBEdit1", "66666666666");
    // The entity "x9" is typed without leaving its box, so only the check run on Ok can catch it.
    Escreve("DBEdit3", "SEM ENTIDADE");
    Escreve("DBEdit2", "x9");
    seams.messages.clear();
    Clica("BitOk");
    // The save is stopped with the same not-found message, and the window stays editing.
    EXPECT_EQ(Textos(), QStringList{kNaoEncontrada});
    EXPECT_TRUE(Editando());
    EXPECT_EQ(Banco(), kAna + u' ' + kBruno);
    // The list still opens: no entity that is not a number was stored.
    janela->lista().dados().close();
    janela->lista().dados().open();
    // Both seeded rows are still listed after reopening.
    EXPECT_EQ(Lista(kCampos).size(), 2);
}

// A row stored with its entity written otherwise ("01") keeps its key when
// only its name is changed: the check before the post does not rewrite it.
TEST_F(OrdenadorTeste, AStoredEntityThatIsFoundIsKeptAsStored)
{
    // Inserted with the entity written "01", not "1", to see how a stored form that differs from
    // the canonical number survives an update.
    Sql("INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME) VALUES ('12121212121', '01', 'DORA')");
    // Reopened so the list fetches the row just inserted.
    Abre();
    CarregaLinha("CODIGO", QStringLiteral("12121212121"));
    // "01" still finds entity 1's description.
    EXPECT_EQ(C<QLabel>("DBText3")->text(), QStringLiteral("Prefeitura Municipal de São João"));
    Clica("BitAlterar");
    Escreve("DBEdit3", "DORA ALTERADA");
    Clica("BitOk");
    EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'\n').toStdString();
    // Changing only the name leaves UNIDADE as the stored "01".
    EXPECT_EQ(Valores("SELECT UNIDADE || '/' || NOME FROM RURAD_ORDENADOR WHERE CODIGO = '12121212121'"),
              QStringLiteral("01/DORA ALTERADA"));
}

TEST_F(OrdenadorTeste, ExcluirTodosEmptiesTheRegisterOnlyWhenConfirmed)
{
    // A row is loaded first so the end of the test can check that clearing the table also forgets
    // it.
    CarregaLinha("CODIGO", QStringLiteral("11111111111"));
    // The queued answer is No: only the question is shown and nothing is deleted.
    seams.answers = {ui::mrNo};
    Clica("BitExcluirTodos");
    ASSERT_EQ(seams.messages.size(), 1u);
    // The question's caption, text, icon and buttons are checked in full.
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("VOD-UV"));
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?"));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Question);
    EXPECT_EQ(seams.messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(Banco(), kAna + u' ' + kBruno);

    seams.messages.clear();
    // With Yes, every row goes, and a success message follows the question.
    seams.answers = {ui::mrYes};
    Clica("BitExcluirTodos");
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?"),
                                     QStringLiteral("Operação Realizada com Sucesso!")}));
    EXPECT_EQ(Banco(), QString());
    EXPECT_TRUE(Lista(kCampos).isEmpty());

    // The authoriser loaded before is gone: nothing acts on it.
    seams.messages.clear();
    // The previously loaded row no longer exists, so Alterar and Excluir do nothing and the boxes
    // show no CPF.
    Clica("BitAlterar");
    EXPECT_FALSE(Editando());
    Clica("BitExcluir");
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Texto("DBEdit1"), QString());
}

// ---- copy to every entity ----------------------------------------------------------------

TEST_F(OrdenadorTeste, CopyingRegistersTheAuthoriserForEveryEntityInOneTransaction)
{
    // Each case copies one entry typed with no entity and checks the rows stored for its CPF
    // afterwards.
    struct Caso
    {
        const char *descricao;
        // antes prepares a conflict: an existing row for the CPF, or a trigger.
        const char *antes;       // SQL run first, or null
        const char *cpf;
        QDate data;
        QStringList mensagens;
        // The CPF's rows, ordered by entity. An empty string means nothing was stored.
        const char *banco;       // the CPF's rows afterwards: entity/name/date
        // editando is true only when the copy fails and the window must keep the entry.
        bool editando;
    };
    // Matches the text of the RECUSA_TESTE exception created below, which the third case's trigger
    // raises.
    const QString erroTeste = QStringLiteral("Entidade 2 recusada pelo teste");
    // The first case copies to entities 1, 2 and 3. The second skips entity 2, whose old row keeps
    // its name and no date ('-'). In the third, the trigger refuses entity 2 and entity 1's copy
    // is not kept either, so nothing is stored.
    const Caso casos[] = {
        {"three entities, none holding the CPF", nullptr, "77777777777", QDate(2016, 4, 1),
         {kPerguntaCopia, kCopiados}, "1/COPIADO/2016-04-01 2/COPIADO/2016-04-01 3/COPIADO/2016-04-01", false},
        {"entity 2 already holds it", "INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME) "
                                     "VALUES ('88888888888', '2', 'JA CADASTRADO')",
         "88888888888", QDate(2016, 4, 2), {kPerguntaCopia, kCopiados},
         "1/COPIADO/2016-04-02 2/JA CADASTRADO/- 3/COPIADO/2016-04-02", false},
        {"a trigger refusing entity 2",
         "CREATE TRIGGER RECUSA_ENTIDADE_2 FOR RURAD_ORDENADOR BEFORE INSERT AS BEGIN "
         "IF (NEW.UNIDADE = '2') THEN EXCEPTION RECUSA_TESTE; END",
         "99999999999", QDate(2016, 4, 1), {kPerguntaCopia}, "", true},
    };
    // The exception is created once, before the loop. The trigger that raises it is only added by
    // the third case.
    Sql("CREATE EXCEPTION RECUSA_TESTE 'Entidade 2 recusada pelo teste'");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        if (c.antes)
            Sql(c.antes);
        // The entity box is left empty: the copy covers every entity regardless.
        Novo(c.cpf, "COPIADO", "", c.data);
        seams.messages.clear();
        Clica("btnPasta2");
        QStringList esperado = c.mensagens;
        // The database error's full wording is not fixed. It is only required to contain the
        // exception text, and is then appended to the expected list.
        if (c.editando) {
            ASSERT_EQ(seams.messages.size(), 2u);
            EXPECT_TRUE(seams.messages[1].text.contains(erroTeste)) << seams.messages[1].text.toStdString();
            esperado << seams.messages[1].text;
        }
        EXPECT_EQ(Textos(), esperado);
        // The first message, the question, uses the application's fixed caption.
        EXPECT_EQ(seams.messages[0].caption, QStringLiteral("VOD-UV"));
        EXPECT_EQ(Valores(QStringLiteral("SELECT UNIDADE || '/' || NOME || '/' || "
                                         "COALESCE(CAST(DTPRESTACAO AS VARCHAR(10)), '-') FROM RURAD_ORDENADOR "
                                         "WHERE CODIGO = '%1' ORDER BY UNIDADE").arg(QLatin1String(c.cpf)).toUtf8()),
                  QLatin1String(c.banco));
        EXPECT_EQ(Editando(), c.editando);
        if (c.editando) {
            EXPECT_EQ(Texto("DBEdit1"), QLatin1String(c.cpf));
            Clica("BitCancelar");
        } else {
            // After a successful copy, the list shows one row for this CPF per entity, three in
            // all.
            EXPECT_EQ(Lista(kCampos).filter(QLatin1String(c.cpf)).size(), 3);
        }
    }
    // Across all cases, the two seeded authorisers are never touched.
    EXPECT_EQ(Valores("SELECT COUNT(*) FROM RURAD_ORDENADOR WHERE CODIGO IN ('11111111111', '22222222222')"),
              QStringLiteral("2"));
}

// A row without its sending date would never be sent: the copy refuses it
// as it refuses a missing CPF or name, before asking.
TEST_F(OrdenadorTeste, CopyingNeedsACpfANameADateAndAYes)
{
    // resposta is queued as the answer to the copy question. The first three cases never reach the
    // question.
    struct Caso { const char *cpf; const char *nome; QDate data; int resposta; QStringList mensagens; };
    const QDate data(2016, 4, 1);
    // A CPF or name made only of blanks counts as missing.
    const Caso casos[] = {
        {"  ", "COPIADO", data, ui::mrYes,
         {QStringLiteral("Preencha o CPF do Ordenador Antes de Continuar!, Operação Cancelada.")}},
        {"12312312312", " ", data, ui::mrYes,
         {QStringLiteral("Preencha o Nome do Ordenador Antes de Continuar!, Operação Cancelada.")}},
        {"12312312312", "COPIADO", QDate(), ui::mrYes,
         {QStringLiteral("Preencha a Data de Envio do Ordenador Antes de Continuar!, Operação Cancelada.")}},
        {"12312312312", "COPIADO", data, ui::mrNo, {kPerguntaCopia}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cpf);
        Novo(c.cpf, c.nome, "", c.data);
        seams.messages.clear();
        seams.answers = {c.resposta};
        Clica("btnPasta2");
        EXPECT_EQ(Textos(), c.mensagens);
        // Every refusal keeps the entry in edit mode and stores nothing.
        EXPECT_TRUE(Editando());
        EXPECT_EQ(Banco(), kAna + u' ' + kBruno);
        // Cancel ends the insert so the next case starts from browsing.
        Clica("BitCancelar");
    }
}

// ---- the entity search ----------------------------------------------------------------

TEST_F(OrdenadorTeste, TheEntitySearchFindsByNumberStartOrWords)
{
    // The doubled quote stores the name with an apostrophe, which the "d'agua" case searches for.
    Sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (4, 'SECRETARIA D''AGUA E SAUDE', 201004)");
    using Opcao = TFrmPesqUnidadeOrc::Opcao;
    struct Caso { Opcao opcao; const char *texto; const char *achadas; };
    // Codigo matches the number exactly. ComecaCom matches the name's start regardless of case.
    // Contem requires every ';'-separated word, so "municipal;prefeitura" finds only entity 1,
    // while "municipal" alone finds 1, 2 and 3. An empty Contem finds all four.
    const Caso casos[] = {
        {Opcao::Codigo, "2", "2"},
        {Opcao::Codigo, "abc", ""},
        {Opcao::ComecaCom, "fundo", "3"},
        {Opcao::ComecaCom, "saude", ""},
        {Opcao::Contem, "SAUDE", "3 4"},
        {Opcao::Contem, "municipal;prefeitura", "1"},
        {Opcao::Contem, "municipal", "1 2 3"},
        {Opcao::Contem, "d'agua", "4"},
        {Opcao::Contem, "", "1 2 3 4"},
    };
    TFrmPesqUnidadeOrc pesquisa;
    pesquisa.show();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        pesquisa.DefineOpcao(c.opcao);
        auto *caixa = pesquisa.findChild<QLineEdit *>(QStringLiteral("MaskEdit1"));
        caixa->setText(QString::fromUtf8(c.texto));
        // Return in the search box runs the search.
        Tecla(caixa, Qt::Key_Return);
        data::DataSet &ds = pesquisa.Query1().dados();
        QStringList achadas;
        for (int r = 0; r < ds.rowCount(); ++r)
            achadas << ds.value(r, ds.fieldIndex(QStringLiteral("CODLO"))).toString();
        // Sorted so the comparison does not depend on the query's order.
        std::sort(achadas.begin(), achadas.end());
        EXPECT_EQ(achadas.join(u' '), QLatin1String(c.achadas));
        // No search, including one that finds nothing, shows a message.
        EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'\n').toStdString();
    }
    // The status line after the last, empty search reports the first of four rows.
    EXPECT_EQ(pesquisa.findChild<QLabel *>(QStringLiteral("Panel0"))->text(), QStringLiteral(" Registro 1 de 4"));
}

// Enter searches from the search box and chooses from the list; anywhere
// else in the dialog it is no command.
TEST_F(OrdenadorTeste, EnterOnAnOptionOfTheSearchClicksNoButton)
{
    TFrmPesqUnidadeOrc pesquisa;
    pesquisa.show();
    QStringList clicados;
    // Each button's click is recorded by name, so any click caused by the keys below would show
    // up.
    for (QPushButton *botao : pesquisa.findChildren<QPushButton *>())
        QObject::connect(botao, &QPushButton::clicked, &pesquisa,
                         [&clicados, botao] { clicados << botao->objectName(); });
    // Return is pressed on every option of the search dialog.
    for (QRadioButton *opcao : pesquisa.findChildren<QRadioButton *>())
        Tecla(opcao, Qt::Key_Return);
    EXPECT_TRUE(clicados.isEmpty()) << clicados.join(u' ').toStdString();
    EXPECT_TRUE(pesquisa.isVisible());
}

TEST_F(OrdenadorTeste, TheSearchOkTakesTheEntityAndVoltarEmptiesIt)
{
    // The search fills the entity box of a new row, so insert mode comes first.
    Clica("BitInsirir");
    struct Caso { const char *texto; int resultado; const char *unidade; const char *descricao; };
    // Ok after a search that found nothing empties the entity. Cancel (Voltar) empties it even
    // when FUNDO was found.
    const Caso casos[] = {
        {"PREF", ui::mrOk, "1", "Prefeitura Municipal de São João"},
        {"nada assim", ui::mrOk, "", ""},
        {"FUNDO", ui::mrOk, "3", "FUNDO MUNICIPAL DE SAUDE"},
        {"FUNDO", ui::mrCancel, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // Replaces the modal run. The hook shows the dialog, types the text, runs the search, and
        // returns the case's result as if a button had closed it.
        seams.onModal = [&](QDialog &d) {
            auto &pesquisa = dynamic_cast<TFrmPesqUnidadeOrc &>(d);
            pesquisa.show();
            pesquisa.findChild<QLineEdit *>(QStringLiteral("MaskEdit1"))->setText(QString::fromUtf8(c.texto));
            pesquisa.Pesquisa();
            return c.resultado;
        };
        Clica("btnPasta1");
        EXPECT_EQ(Texto("DBEdit2"), QLatin1String(c.unidade));
        EXPECT_EQ(C<QLabel>("DBText3")->text(), QString::fromUtf8(c.descricao));
    }
    // Each of the four clicks opened exactly one modal dialog, of the search class.
    EXPECT_EQ(seams.modals, std::vector<QString>(4, QStringLiteral("TFrmPesqUnidadeOrc")));
}

// ---- list and keyboard -----------------------------------------------------------------

TEST_F(OrdenadorTeste, TitleClicksSortTheListAndTheKeysMoveThroughTheBoxes)
{
    // ZECA has the lowest CPF, so in key order it comes first. Sorting by name moves it last.
    Sql("INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME) VALUES ('00000000000', '3', 'ZECA')");
    Abre();
    QHeaderView *titulos = C<QTableView>("DBGrid1")->horizontalHeader();
    const QStringList nome = {QStringLiteral("NOME")};
    // A second click on the same title reverses the order.
    emit titulos->sectionClicked(1);
    EXPECT_EQ(Lista(nome), (QStringList{QStringLiteral("ANA PREFEITA"), QStringLiteral("BRUNO PRESIDENTE"),
                                        QStringLiteral("ZECA")}));
    emit titulos->sectionClicked(1);
    EXPECT_EQ(Lista(nome), (QStringList{QStringLiteral("ZECA"), QStringLiteral("BRUNO PRESIDENTE"),
                                        QStringLiteral("ANA PREFEITA")}));

    Clica("BitInsirir");
    // Inserir puts the focus on the CPF box.
    EXPECT_EQ(QApplication::focusWidget(), C<QWidget>("DBEdit1"));
    struct Passo { int tecla; const char *foco; };
    // Return or Enter moves forward from CPF to name, date and entity. Down and Up move between
    // the name and the date.
    const Passo passos[] = {{Qt::Key_Return, "DBEdit3"}, {Qt::Key_Down, "EvDBDateEdit1"}, {Qt::Key_Up, "DBEdit3"},
                            {Qt::Key_Enter, "EvDBDateEdit1"}, {Qt::Key_Return, "DBEdit2"}};
    for (const Passo &p : passos) {
        // Return and Enter carry the "\r" text a real key press has; the arrows carry none.
        Tecla(QApplication::focusWidget(), p.tecla, p.tecla == Qt::Key_Down || p.tecla == Qt::Key_Up
                                                        ? QString() : QStringLiteral("\r"));
        EXPECT_EQ(QApplication::focusWidget(), C<QWidget>(p.foco)) << p.foco;
    }
    // The Enter pressed in the name box moved the focus without leaving any character behind.
    EXPECT_EQ(Texto("DBEdit3"), QString()) << "Enter types nothing";
}

TEST_F(OrdenadorTeste, TheCadastrosEntryOpensTheRegisterOverABackdrop)
{
    QStringList lista;
    // Opens the register from its menu caption and inspects it inside the callback, while it is
    // still open.
    EXPECT_TRUE(AbrePeloMenu(QStringLiteral("Cadastro de Ordenadores de Despesas (por Entidade)"),
                             [&](TFrmAgPoliticoOrdenador &cadastro) {
                                 // Texto reads NOME of the list's current row, which is Ana's when
                                 // the register opens.
                                 lista = QStringList{cadastro.lista().Texto(QStringLiteral("NOME"))};
                                 // Fotografa captures the open register under the class's name.
                                 Fotografa(cadastro, QStringLiteral("TFrmAgPoliticoOrdenador"));
                             }));
    EXPECT_EQ(lista, QStringList{QStringLiteral("ANA PREFEITA")});
    // Once the menu-opened register is done, the data module's ORDENADOR dataset is left closed.
    EXPECT_FALSE(foundation::dm->cdsORDENADOR.active());
}

} // namespace
