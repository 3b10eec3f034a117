/*
 * Tests TrataErro, which maps an error text to one or more message boxes and may request the
 * program's end, along with Protegido and MostraFalhaGravacao. Each test runs against a fresh
 * installation with a 2016 database created in SetUp. The recording seams capture every box and
 * every end request instead of showing or exiting. Trata resets the seams before each call, so a
 * test can feed several texts in turn. ErroDe obtains genuine server error texts, so the matching
 * is checked against what the server really says and not only against hand-written strings.
 */
#include "InstalacaoTeste.h"

#include "foundation/FuncoesTce.h"
#include "foundation/TrataErros.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/ui/RecordingSeams.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <vector>

namespace {

// One expected message box: the caption, icon and body text the recording seams should capture.
// Buttons are checked separately and must always be Ok.
struct Caixa
{
    QString caption;
    ui::Icon icon;
    QString text;
};

// Expected box bodies, copied verbatim from the module's messages; \r is their line break, and
// several end with a label to which the offending text, or a piece of it, is appended.
const QString kFK = QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                   "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
const QString kPK = QStringLiteral(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
const QString kCampoObrigatorio =
    QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");
const QString kColuna = QStringLiteral(
    "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do KELMOR...\r\rPode "
    "ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:");
const QString kChecagem = QStringLiteral(
    "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
    "anulação! \rA Operação será cancelada.\r\r Checagem:");
const QString kDeadlock = QStringLiteral(
    "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em contato "
    "com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r");
const QString kGenerico = QStringLiteral("Ocorreram Problemas...\r");
const QString kBloqueado = QStringLiteral("Operação não permitida, banco de dados bloqueado!");

// Shorthand for the common box: caption "Erro" with the error icon.
Caixa Erro(const QString &texto)
{
    return {QStringLiteral("Erro"), ui::Icon::Error, texto};
}

class TrataErrosTest : public ::testing::Test
{
protected:
    // Runs TrataErro and tells whether it ended the program.
    bool Trata(const QString &mensagem)
    {
        // Clearing both records and re-installing the seams lets one test call Trata repeatedly;
        // re-installing also puts the program back to running, so programEnd below reflects only
        // this call.
        seams.messages.clear();
        seams.endRequests.clear();
        ui::setSeams(&seams);   // the program running again
        foundation::TrataErro(mensagem);
        // An end request must carry a nonzero code and be the only one recorded; when no end is
        // reported, no request may have been recorded either.
        if (const std::optional<int> fim = ui::programEnd()) {
            EXPECT_NE(*fim, 0);
            EXPECT_EQ(seams.endRequests, std::vector<int>{*fim});
            return true;
        }
        EXPECT_TRUE(seams.endRequests.empty());
        return false;
    }

    void EsperaCaixas(const std::vector<Caixa> &esperadas)
    {
        ASSERT_EQ(seams.messages.size(), esperadas.size());
        for (std::size_t i = 0; i < esperadas.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seams.messages[i].caption, esperadas[i].caption);
            EXPECT_EQ(seams.messages[i].icon, esperadas[i].icon);
            EXPECT_EQ(seams.messages[i].text, esperadas[i].text);
            // Every box the module shows is expected to offer only an Ok button.
            EXPECT_EQ(seams.messages[i].buttons, ui::Buttons::Ok);
        }
    }

    // The error the host database gives for a statement.
    QString ErroDe(const QString &sql)
    {
        // Runs the statement on the year's database and returns the server's error text; a
        // statement that succeeds counts as a test failure and yields an empty string.
        try {
            inst.Conexao(banco).execute(sql);
        } catch (const fb::Error &e) {
            return e.text();
        }
        ADD_FAILURE() << "no error for " << sql.toStdString();
        return QString();
    }

    void SetUp() override
    {
        // Each test starts from a freshly written ini and a 2016 database; LockedDatabaseCheck
        // later rewrites the ini to make the lock check fail.
        inst.EscreveIni();
        banco = inst.CriaBancoAno("2016");
    }

    InstalacaoTeste inst;
    QString banco;
    ui::RecordingSeams seams;
};

// Each case gives an error text, the boxes expected in order, and whether the program must end. An
// FK_ name is quoted from its start up to and including the next double quote, or to the end of
// the text when there is none. PK_ together with UNIQUE INDEX yields only the primary key box. The
// unknown column text is upper-cased before being appended, and a text that matches nothing gets
// the generic box with the text appended.
TEST_F(TrataErrosTest, ErrorTextToBoxes)
{
    const QString fk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\" on table \"T\"");
    const QString pkUnico = QStringLiteral("attempt to store duplicate value (visible to active transactions) in "
                                           "unique index \"PK_Y\"");
    // Matched in lower case: "deadlock" ends the program after its warning box, and when other
    // tests also match, all their boxes are still shown before the end.
    const QString deadlock = QStringLiteral("deadlock\nupdate conflicts with concurrent update");
    // The check fires on Valor_Menor_Anulado and quotes from that name through its first double
    // quote, so the trailing text is dropped.
    const QString anulado = QStringLiteral("exception 7\nValor_Menor_Anulado \"x\" resto");
    const struct {
        const char *nome;
        QString texto;
        std::vector<Caixa> caixas;
        bool finaliza;
    } casos[] = {
        {"nothing known", QStringLiteral("algo deu errado"), {Erro(kGenerico + "algo deu errado")}, false},
        {"empty text", QString(), {Erro(kGenerico)}, false},
        {"deadlock in lower case ends the program", deadlock,
         {{QStringLiteral("Atenção"), ui::Icon::Warning, kDeadlock + deadlock}}, true},
        {"foreign key: constraint name to its quote", fk, {Erro(kFK + "\nFK_X\"")}, false},
        {"FK_ without a closing quote: to the end", QStringLiteral("erro fk_abc fim"), {Erro(kFK + "\nfk_abc fim")},
         false},
        {"PK_ and UNIQUE INDEX: one box, without the English text", pkUnico, {Erro(kPK)}, false},
        {"required field", QStringLiteral("Field 'CODIGO' must have a value"), {Erro(kCampoObrigatorio)}, false},
        {"unknown column", QStringLiteral("Column unknown\nXYZ"), {Erro(kColuna + "COLUMN UNKNOWN\nXYZ")}, false},
        {"amount below its annulment", anulado, {Erro(kChecagem + "\nValor_Menor_Anulado \"")}, false},
        {"several tests fire, each its box", fk + "\n" + pkUnico,
         {Erro(kFK + "\nFK_X\""), Erro(kPK)}, false},
        {"deadlock with another test: every box, then the end", "deadlock " + fk,
         {{QStringLiteral("Atenção"), ui::Icon::Warning, kDeadlock + "deadlock " + fk}, Erro(kFK + "\nFK_X\"")},
         true},
        {"locked sentence with capital accented letters is not recognised",
         QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"),
         {Erro(kGenerico + "OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!")}, false},
    };
    // Trata resets the seams for each case, so no case sees another's boxes.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Trata(c.texto), c.finaliza);
        EsperaCaixas(c.caixas);
    }
}

// A handler's failure of no type this program knows still gets a box that
// says so, and the program goes on.
TEST_F(TrataErrosTest, AFailureOfUnknownTypeIsToldAsSuch)
{
    ui::setSeams(&seams);
    // An int is no exception type the module handles, yet Protegido must still show the generic
    // box with "Erro desconhecido." and not end the program.
    foundation::Protegido([] { throw 42; });
    EXPECT_FALSE(ui::programEnd().has_value());
    EsperaCaixas({Erro(kGenerico + QStringLiteral("Erro desconhecido."))});
}

TEST_F(TrataErrosTest, RealDatabaseErrors)
{
    // A child table with a foreign key into RURAD_TIPOFOLHA, plus one parent row and one child
    // row: re-inserting the parent key then breaks the primary key, and deleting the parent breaks
    // the foreign key.
    inst.Conexao(banco).execute(
        QStringLiteral("CREATE TABLE FIX_FOLHA (TIPO VARCHAR(10), CONSTRAINT FK_FIX_FOLHA_TIPO FOREIGN KEY (TIPO) "
                       "REFERENCES RURAD_TIPOFOLHA (CODIGO))"));
    inst.Conexao(banco).execute(QStringLiteral("INSERT INTO RURAD_TIPOFOLHA (CODIGO) VALUES ('01')"));
    inst.Conexao(banco).execute(QStringLiteral("INSERT INTO FIX_FOLHA VALUES ('01')"));

    const QString duplicado = ErroDe(QStringLiteral("INSERT INTO RURAD_TIPOFOLHA (CODIGO) VALUES ('01')"));
    // The PK box depends on the constraint name appearing in the server's text, so this guards
    // against the wording changing.
    ASSERT_TRUE(duplicado.contains("PK_RURAD_TIPOFOLHA")) << duplicado.toStdString();
    EXPECT_FALSE(Trata(duplicado));
    EsperaCaixas({Erro(kPK)});

    const QString dependente = ErroDe(QStringLiteral("DELETE FROM RURAD_TIPOFOLHA WHERE CODIGO = '01'"));
    EXPECT_FALSE(Trata(dependente));
    EsperaCaixas({Erro(kFK + "\nFK_FIX_FOLHA_TIPO\"")});

    const QString coluna = ErroDe(QStringLiteral("UPDATE CADCLI SET NAO_EXISTE = 1"));
    EXPECT_FALSE(Trata(coluna));
    // The unknown column text is appended after ASCII-only upper-casing, hence UpperAscii rather
    // than a full upper-case conversion.
    EsperaCaixas({Erro(kColuna + foundation::UpperAscii(coluna))});
}

// A save's failure: Firebird's conflict with another workstation (its text
// says "deadlock") is explained as such and leaves the program running, for
// the user's edits are still pending; the same text reaching TrataErro
// outside a save still ends it; other failures are explained as ever.
TEST_F(TrataErrosTest, ASavesConflictWithAnotherWorkstationNeverEndsTheProgram)
{
    // Note the "-" before "update", which differs from the hand-written deadlock text in
    // ErrorTextToBoxes.
    const QString conflito = QStringLiteral("deadlock\n-update conflicts with concurrent update");
    const Caixa caixaConflito{QStringLiteral("Atenção"), ui::Icon::Warning,
                              QStringLiteral("Atenção!!! \r\rOutra estação de trabalho está alterando os mesmos "
                                             "registros.\r\rNada foi salvo: as alterações continuam na tela. Tente "
                                             "salvar novamente.")};
    struct Caso { const char *descricao; fb::Error erro; std::vector<Caixa> caixas; };
    // Each fb::Error carries status codes besides its text. The update conflict and the lock
    // time-out are both expected to give the same conflict box, while any other code falls back to
    // the usual text matching, here the PK box.
    const Caso casos[] = {
        {"update conflict", fb::Error(conflito, {isc_deadlock, isc_update_conflict}), {caixaConflito}},
        {"lock time-out", fb::Error(QStringLiteral("lock time-out on wait transaction"), {isc_lock_timeout}),
         {caixaConflito}},
        {"a refused key", fb::Error(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_X\""), {1}),
         {Erro(kPK)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        seams.messages.clear();
        ui::setSeams(&seams);
        // MostraFalhaGravacao is expected never to request an end, even for a deadlock.
        foundation::MostraFalhaGravacao(c.erro);
        EXPECT_FALSE(ui::programEnd().has_value());
        EXPECT_TRUE(seams.endRequests.empty());
        EsperaCaixas(c.caixas);
    }
    // The same deadlock text through TrataErro must still end the program, so the leniency belongs
    // to MostraFalhaGravacao alone.
    EXPECT_TRUE(Trata(conflito)) << "outside a save, a deadlock still ends the program";
}

// The host's maintenance lock is read from the year's database through a
// connection of the check's own, naming who locked it.
TEST_F(TrataErrosTest, LockedDatabaseCheck)
{
    // Sets the lock flag in CADCLI, together with the name of whoever locked it and their message.
    inst.Conexao(banco).execute(QStringLiteral(
        "UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'JOSÉ', BLOQMSG = 'Fechamento do mês'"));
    const QString mensagem = QStringLiteral("exception 3\nE_BLOQUEIO\n") + kBloqueado;
    const QString caixaBloqueio = QStringLiteral(
        "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
        "cancelada.\r\rUsuário responsável pelo bloqueio: JOSÉ\rMensagem do usuário: Fechamento do mês\r\rErro:");

    EXPECT_FALSE(Trata(mensagem));
    EsperaCaixas({Erro(caixaBloqueio + mensagem)});

    // While the database is locked, any error text, even one that names no lock, gets the lock box
    // with the text appended.
    const QString catastrofica = QStringLiteral("Falha catastrófica");
    EXPECT_FALSE(Trata(catastrofica));
    EsperaCaixas({Erro(caixaBloqueio + catastrofica)});

    // Not locked: the message as received, and no generic box.
    inst.Conexao(banco).execute(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'N'"));
    EXPECT_FALSE(Trata(mensagem));
    EsperaCaixas({Erro(mensagem)});

    // The check cannot reach the database: the generic box instead, naming
    // what kept the check from being made.
    const struct
    {
        const char *ini;
        // This fragment must appear in the box, so the box shows why the check failed.
        const char *motivo;   // a piece of the reason
    } falhas[] = {
        {"Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2015\n", "VRAX2015.FDB"},
        {"Servidor=127.0.0.1/1\nCaminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\n", "127.0.0.1"},
        {"Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\nDLL=/nao/existe/libcliente.so\n",
         "Não foi possível carregar a biblioteca cliente do Firebird \"/nao/existe/libcliente.so\""},
    };
    // Each ini makes the lock check fail in a different way: a 2015 database that SetUp never
    // created, a server address on port 1, and a client library path that does not exist. Each box
    // must start with the generic prefix and the message, followed by the explanation that the
    // lock could not be verified.
    for (const auto &f : falhas) {
        SCOPED_TRACE(f.ini);
        inst.EscreveIni(QString::fromUtf8(f.ini));
        EXPECT_FALSE(Trata(mensagem));
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Erro"));
        const QString &texto = seams.messages[0].text;
        EXPECT_TRUE(texto.startsWith(kGenerico + mensagem
                                     + QStringLiteral("\r\rNão foi possível verificar se o banco de dados está "
                                                      "bloqueado para manutenção: ")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(f.motivo))) << texto.toStdString();
    }
}

// The lock as the host raises it: an exception of its own, from a trigger,
// whose accented text comes back through the connection's character set.
TEST_F(TrataErrosTest, LockRaisedByTheHostIsRecognised)
{
    // Raises the lock the host's way: a named exception carrying the lock sentence, thrown by a
    // trigger before any insert while CADCLI's flag is 'S'.
    fb::Attachment &db = inst.Conexao(banco);
    db.execute(QStringLiteral("CREATE EXCEPTION E_BLOQUEIO '") + kBloqueado + QStringLiteral("'"));
    db.execute(QStringLiteral("CREATE TRIGGER FIX_BLOQUEIO FOR RURAD_TIPOFOLHA BEFORE INSERT AS BEGIN "
                              "IF ((SELECT BLOQBANCO FROM CADCLI) = 'S') THEN EXCEPTION E_BLOQUEIO; END"));
    db.execute(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'ANA', BLOQMSG = 'Backup'"));

    const QString erro = ErroDe(QStringLiteral("INSERT INTO RURAD_TIPOFOLHA (CODIGO) VALUES ('09')"));
    // The accented sentence must survive the connection's character set, or the recognition below
    // could not match it.
    ASSERT_TRUE(erro.contains(kBloqueado)) << erro.toStdString();
    EXPECT_FALSE(Trata(erro));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.startsWith(
        QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!")));
    // The box is expected to end with the lock's details followed by the full server error text.
    EXPECT_TRUE(seams.messages[0].text.endsWith(QStringLiteral("Usuário responsável pelo bloqueio: ANA\r"
                                                               "Mensagem do usuário: Backup\r\rErro:") + erro));
}

} // namespace
