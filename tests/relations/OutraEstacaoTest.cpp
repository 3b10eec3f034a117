/*
 * Checks that each relation window which saves, when another workstation holds an uncommitted
 * change on a row the save writes, shows one conflict message captioned "Atenção", keeps the
 * program running and the edit pending, and stores the edit once the other commits. The fixture
 * loads kCenario, starts the data module and shortens the lock wait. Each Caso then shows its
 * window through Mostra and types the edit. It starts the other workstation's change, clicks the
 * save button, checks the outcome, commits the other change and clicks again. Two more tests cover
 * a commit made during the wait and emptying the authoriser register.
 */
#include "RelacaoTeste.h"
#include "EsperaBloqueio.h"

#include "relations/TFM9.h"
#include "relations/TFSagreEntidade.h"
#include "relations/TFSagresUnidade.h"
#include "relations/TFrmAgPoliticoOrdenador.h"
#include "relations/TFrmRelacionarCATEC.h"
#include "relations/TFrmRelacionarFonte.h"
#include "relations/TFrmRelacionarPrograma.h"
#include "relations/TFrmTipoFolha.h"
#include "relations/TfrmAcerto.h"
#include "relations/TfrmContaCorrentePI.h"

#include "platform/fb/Transaction.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <thread>

namespace {

using relations::ListaRelacao;
using relations::TFM9;
using relations::TFSagreEntidade;
using relations::TFSagresUnidade;
using relations::TFrmAgPoliticoOrdenador;
using relations::TFrmRelacionarCATEC;
using relations::TFrmRelacionarFonte;
using relations::TFrmRelacionarPrograma;
using relations::TFrmTipoFolha;
using relations::TfrmAcerto;
using relations::TfrmContaCorrentePI;

// Message tests match this text with contains, so text around it in the same box does not matter.
const QString kConflito = QStringLiteral("Outra estação de trabalho está alterando os mesmos registros.");

// One row for each window that saves, none of them needing a correction
// when its window opens.
const char *const kCenario[] = {
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '02', '01', '02001', 'SECRETARIA')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '02001', 'N')",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 1, '218810100')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, FICHA_EXTRA, COD_TCE) "
    "VALUES (30, 1, '02001', 'S', '21881', 1, '2188')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.7.2.1', 'Transferências', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('2.1.8.8', 'Consignações', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9.7.2.1', 'Dedução do FPM', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) VALUES (10, 1, '1.7.2.1', 'N', '1721')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, FICHA_EXTRA, COD_TCE) "
    "VALUES (20, 1, '2.1.8.8', 'S', '21881', 1, '2188')",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) VALUES (10, '9.7.2.1', '9510.1', NULL, 100)",
    "INSERT INTO VINCODIGO VALUES ('1', '001', 'Recursos Próprios', '10')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0001', 'Gestão', NULL)",
    "INSERT INTO TABCATEC (CATEC, NOME, ELEMENTO, DESDOBRO, COD_TCE) "
    "VALUES ('3.3.90.30.01', 'Combustíveis', '30', '01', NULL)",
    "INSERT INTO DESPES (PKEMP, CATEC) VALUES (1, '3.3.90.30.01')",
    "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, DT_INSERIR) "
    "VALUES ('1111-1', 1, '001', '0001-2', 'MOVIMENTO', '111111', NULL)",
    "INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES ('11111111111', '1', 'ANA', '2016-01-10')",
    "INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('01', 'EFETIVOS', '2016-03-01')",
};

// Uses EXPECT_NE rather than ASSERT_NE because gtest's ASSERT macros can only return from void
// functions. A missing child is recorded as a failure, and the null pointer is still returned.
template<class T = QWidget>
T *Filho(QWidget &janela, const char *nome)
{
    T *c = janela.findChild<T *>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// The row of a list whose field holds the value becomes the current one.
void VaiPara(ListaRelacao &lista, const char *campo, const QString &valor)
{
    // The comparison trims the stored value, so a padded key such as '02001' still matches the
    // typed one.
    data::DataSet &ds = lista.dados();
    for (int r = 0; r < ds.rowCount(); ++r)
        if (ds.value(r, ds.fieldIndex(QLatin1String(campo))).toString().trimmed() == valor) {
            ds.setCurrentRow(r);
            return;
        }
    // Non-fatal: the current row stays where it was, so the caller goes on with whatever row was
    // current before.
    ADD_FAILURE() << "no row " << valor.toStdString();
}

// Edits a field of a list row, pending until saved.
void Edita(ListaRelacao &lista, const char *chave, const char *valorChave, const char *campo, const fb::Value &valor)
{
    VaiPara(lista, chave, QString::fromUtf8(valorChave));
    // ASSERT_TRUE works here because the function is void; a refused edit ends only this helper,
    // not the calling test.
    ASSERT_TRUE(lista.DefineNaLinha(QLatin1String(campo), valor));
}

// The edit is still in the list, waiting for a save.
bool Pendente(ListaRelacao &lista, const char *chave, const char *valorChave, const char *campo, const QString &valor)
{
    VaiPara(lista, chave, QString::fromUtf8(valorChave));
    // changeCount above zero shows the failed save did not drop the change set; the displayed text
    // is trimmed before it is compared with the typed value.
    return lista.dados().changeCount() > 0 && lista.Texto(QLatin1String(campo)).trimmed() == valor;
}

// A register's row loaded by a double click, "&Alterar", and a box typed over.
void AlteraCadastro(QWidget &janela, const char *valorChave, const char *caixa, const char *texto)
{
    // A reference dynamic_cast throws std::bad_cast if the window is not a JanelaCadastro, so only
    // register windows may use this helper.
    auto &cadastro = dynamic_cast<relations::JanelaCadastro &>(janela);
    VaiPara(cadastro.lista(), "CODIGO", QString::fromUtf8(valorChave));
    auto *grade = Filho<QTableView>(janela, "DBGrid1");
    // Emits the grid's signal directly for column 0 of the current row, rather than simulating a
    // mouse click, to load that row into the edit boxes.
    emit grade->doubleClicked(grade->model()->index(cadastro.lista().dados().currentRow(), 0));
    // The order matters: the row must be loaded before "Alterar", and the box is selected in full
    // so that Digita replaces its text instead of appending to it.
    Filho<QPushButton>(janela, "BitAlterar")->click();
    auto *e = Filho<QLineEdit>(janela, caixa);
    e->selectAll();
    Digita(e, QString::fromUtf8(texto));
}

// The edit counts as pending while BitOk is still enabled, meaning the window has not left edit
// mode, and the box still holds the typed text.
bool CadastroPendente(QWidget &janela, const char *caixa, const char *texto)
{
    return Filho<QPushButton>(janela, "BitOk")->isEnabled()
           && Filho<QLineEdit>(janela, caixa)->text() == QString::fromUtf8(texto);
}

class OutraEstacaoTeste : public RelacaoTeste
{
protected:
    void SetUp() override
    {
        RelacaoTeste::SetUp();
        Prepara(kCenario);
        // A positive lock timeout is required first, so that a blocked save gives up instead of
        // hanging the suite.
        ASSERT_GT(foundation::dm->Conexao.lockTimeout(), 0) << "a save never waits for ever";
        // The shortest wait there is, so the suite stays quick.
        foundation::dm->Conexao.setLockTimeout(1);
    }

    void TearDown() override
    {
        // The window is destroyed before the base TearDown resets the data module, so the window
        // never outlives the module it reads.
        janela.reset();
        RelacaoTeste::TearDown();
    }

public:
    // The window made, shown, and kept as the one under test.
    template<class Janela>
    Janela &Mostra(std::unique_ptr<Janela> nova)
    {
        // The reference is taken before the move, because nova is empty afterwards; it keeps the
        // concrete type for the caller.
        Janela &j = *nova;
        janela = std::move(nova);
        janela->resize(900, 600);
        janela->show();
        return j;
    }

    // Shows TFM9 restricted to one named page, so that AbaVisivel in the cases returns that page's
    // list.
    TFM9 &MostraAba(const char *pagina)
    {
        auto j = std::make_unique<TFM9>();
        j->MostraSoPagina(QLatin1String(pagina));
        return Mostra(std::move(j));
    }

    // Owns the window under test; assigning a new one or calling reset destroys the previous
    // window.
    std::unique_ptr<QWidget> janela;
};

// A window's save while another workstation changes a row it writes: what it
// takes to open it and type, the other's change, the button, and how to see
// the edit pending and stored.
struct Caso
{
    const char *descricao;
    // Shows the window and types the edit, returning the window that the other fields act on.
    std::function<QWidget &(OutraEstacaoTeste &)> abreEEdita;
    const char *outra;            // the other workstation's uncommitted change
    const char *salvar;           // the save button
    // True while the typed edit is still visible and unsaved in the window.
    std::function<bool(QWidget &)> pendente;
    const char *gravado;          // the stored value, read from the database
    const char *esperado;         // ... once the edit is stored
};

// A tab of the revenue and expense window: a court code typed on a ficha.
Caso NaAba(const char *descricao, const char *pagina, const char *ficha, const char *codigo, const char *outra,
           const char *gravado)
{
    // Always picks the list of the visible tab, so the edit and the later pending check both act
    // on the same list.
    const auto aba = [](QWidget &j) -> ListaRelacao & {
        auto &m9 = dynamic_cast<TFM9 &>(j);
        return m9.Lista(m9.AbaVisivel());
    };
    // The save button is always btnOK, and the expected stored value is the typed code. For
    // example, "extra revenue" types 10001 on ficha 20 and expects SELECT COD_TCE FROM RECDIS
    // WHERE FICHA = 20 to give 10001.
    return {descricao,
            [=](OutraEstacaoTeste &t) -> QWidget & {
                auto &j = t.MostraAba(pagina);
                Edita(aba(j), "FICHA", ficha, "COD_TCE", fb::Value(QString::fromUtf8(codigo)));
                return j;
            },
            outra, "btnOK",
            [=](QWidget &j) { return Pendente(aba(j), "FICHA", ficha, "COD_TCE", QString::fromUtf8(codigo)); },
            gravado, codigo};
}

TEST_F(OutraEstacaoTeste, ASaveMeetingAnotherWorkstationsChangeSaysSoKeepsEveryEditAndSavesOnTheNextTry)
{
    // A generic lambda, so one helper serves every window type that has Lista().
    const auto lista = [](auto &janela) -> ListaRelacao & { return janela.Lista(); };
    const Caso casos[] = {
        {"entities",
         [&](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TFSagreEntidade>());
             Edita(lista(j), "EMPRESA", "2", "CODAUDESP", fb::Value(qint64(502)));
             return j;
         },
         "UPDATE TABEMPRESA SET NOME = 'Câmara' WHERE EMPRESA = 2", "btnOK",
         [&](QWidget &j) { return Pendente(lista(dynamic_cast<TFSagreEntidade &>(j)), "EMPRESA", "2", "CODAUDESP", "502"); },
         "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2", "502"},
        {"budget units",
         [&](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TFSagresUnidade>());
             Edita(lista(j), "CODLO", "02001", "CODAUDESP", fb::Value(qint64(77)));
             return j;
         },
         "UPDATE TABUNIDADE SET NOME = 'SEC' WHERE CODLO = '02001'", "btnOK",
         [&](QWidget &j) { return Pendente(lista(dynamic_cast<TFSagresUnidade &>(j)), "CODLO", "02001", "CODAUDESP", "77"); },
         "SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '02001'", "77"},
        {"resource sources",
         [&](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TFrmRelacionarFonte>());
             Edita(lista(j), "VINCODIGO", "001", "VINCODIGO_TCE", fb::Value(QStringLiteral("12")));
             return j;
         },
         "UPDATE VINCODIGO SET VINCODIGONOME = 'Próprios' WHERE VINCODIGO = '001'", "btnOK",
         [&](QWidget &j) {
             return Pendente(lista(dynamic_cast<TFrmRelacionarFonte &>(j)), "VINCODIGO", "001", "VINCODIGO_TCE", "12");
         },
         "SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '001'", "12"},
        {"programmes",
         [&](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TFrmRelacionarPrograma>());
             Edita(lista(j), "PROGRAMA", "0001", "OBJ_MILENIO", fb::Value(qint64(3)));
             return j;
         },
         "UPDATE TABPROGRAMA SET NOME = 'Gestão Pública' WHERE PROGRAMA = '0001'", "btnOK",
         [&](QWidget &j) {
             return Pendente(lista(dynamic_cast<TFrmRelacionarPrograma &>(j)), "PROGRAMA", "0001", "OBJ_MILENIO", "3");
         },
         "SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '0001'", "3"},
        {"sub-elements",
         [&](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TFrmRelacionarCATEC>());
             Edita(lista(j), "CATEC", "3.3.90.30.01", "COD_TCE", fb::Value(QStringLiteral("3.3.90.30.05")));
             return j;
         },
         "UPDATE TABCATEC SET NOME = 'Combustível' WHERE CATEC = '3.3.90.30.01'", "btnOK",
         [&](QWidget &j) {
             return Pendente(lista(dynamic_cast<TFrmRelacionarCATEC &>(j)), "CATEC", "3.3.90.30.01", "COD_TCE",
                             "3.3.90.30.05");
         },
         "SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.30.01'", "3.3.90.30.05"},
        NaAba("extra revenue", "tReceita", "20", "10001", "UPDATE RECDIS SET EXP_TCE = 'S' WHERE FICHA = 20",
              "SELECT COD_TCE FROM RECDIS WHERE FICHA = 20"),
        NaAba("extra expense", "tDespesa", "30", "3511", "UPDATE DESDIS SET EXP_TCE = 'S' WHERE FICHA = 30",
              "SELECT COD_TCE FROM DESDIS WHERE FICHA = 30"),
        NaAba("budget revenue", "tabOrcamentaria", "10", "17210101", "UPDATE RECDIS SET EXP_TCE = 'S' WHERE FICHA = 10",
              "SELECT COD_TCE FROM RECDIS WHERE FICHA = 10"),
        NaAba("deductions", "tabDeducao", "10", "97210101", "UPDATE RECORC_DEDUCOES SET VALOR = 200 WHERE FICHA = 10",
              "SELECT COD_TCE FROM RECORC_DEDUCOES WHERE FICHA = 10"),
        {"bank accounts",
         [&](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TfrmContaCorrentePI>());
             // A date edit: the list shows 01/05/2016, while the CAST in the stored-value query
             // reads it back as 2016-05-01.
             Edita(lista(j), "CONTA", "1111-1", "DT_INSERIR", fb::Value(QDate(2016, 5, 1)));
             return j;
         },
         "UPDATE DESCON SET RECUR = 'MOVIMENTO GERAL' WHERE CONTA = '1111-1'", "btnOK",
         [&](QWidget &j) {
             return Pendente(lista(dynamic_cast<TfrmContaCorrentePI &>(j)), "CONTA", "1111-1", "DT_INSERIR",
                             QStringLiteral("01/05/2016"));
         },
         "SELECT CAST(DT_INSERIR AS VARCHAR(10)) FROM DESCON WHERE CONTA = '1111-1'", "2016-05-01"},
        {"export months",
         [&](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TfrmAcerto>());
             // This window has no list; the edit is the text typed into its two boxes, and the
             // pending check reads those boxes back.
             Filho<QLineEdit>(j, "Edit1")->setText(QStringLiteral("0001"));
             Filho<QComboBox>(j, "cboAno")->setEditText(QStringLiteral("05.2016"));
             return j;
         },
         "UPDATE TABPROGRAMA SET NOME = 'Gestão Pública' WHERE PROGRAMA = '0001'", "BitBtn1",
         [](QWidget &j) {
             return Filho<QLineEdit>(j, "Edit1")->text() == QLatin1String("0001")
                    && Filho<QComboBox>(j, "cboAno")->currentText() == QLatin1String("05.2016");
         },
         "SELECT CAST(DT_INSERIR AS VARCHAR(10)) FROM TABPROGRAMA WHERE PROGRAMA = '0001'", "2016-05-01"},
        {"authorisers",
         [](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TFrmAgPoliticoOrdenador>());
             AlteraCadastro(j, "11111111111", "DBEdit3", "ANA MARIA");
             return j;
         },
         "UPDATE RURAD_ORDENADOR SET DTPRESTACAO = '2016-01-11' WHERE CODIGO = '11111111111'", "BitOk",
         [](QWidget &j) { return CadastroPendente(j, "DBEdit3", "ANA MARIA"); },
         "SELECT NOME FROM RURAD_ORDENADOR WHERE CODIGO = '11111111111'", "ANA MARIA"},
        {"payroll groupings",
         [](OutraEstacaoTeste &t) -> QWidget & {
             auto &j = t.Mostra(std::make_unique<TFrmTipoFolha>());
             AlteraCadastro(j, "01", "DBEdit3", "EFETIVOS E ESTAVEIS");
             return j;
         },
         "UPDATE RURAD_TIPOFOLHA SET DATACAD = '2016-03-02' WHERE CODIGO = '01'", "BitOk",
         [](QWidget &j) { return CadastroPendente(j, "DBEdit3", "EFETIVOS E ESTAVEIS"); },
         "SELECT DESCRICAO FROM RURAD_TIPOFOLHA WHERE CODIGO = '01'", "EFETIVOS E ESTAVEIS"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // Destroys the previous case's window before the next one is made.
        janela.reset();
        QWidget &j = c.abreEEdita(*this);
        // Snapshot of the stored value before the save, compared later to prove the failed save
        // wrote nothing.
        const QString antes = Valores(c.gravado);
        // Cleared after the window opens, so only the messages from the save are counted.
        seams.messages.clear();
        // Starts the other workstation's uncommitted change on the row the save writes. It lives
        // until the end of this iteration.
        OutraEstacao outra(banco, c.outra);
        Filho<QPushButton>(j, c.salvar)->click();

        // Exactly one box; on failure every recorded text is printed, one per line.
        ASSERT_EQ(seams.messages.size(), 1u) << Textos().join(u'\n').toStdString();
        EXPECT_TRUE(seams.messages[0].text.contains(kConflito)) << seams.messages[0].text.toStdString();
        EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_TRUE(seams.endRequests.empty()) << "the program goes on";
        EXPECT_TRUE(c.pendente(j)) << "the edit waits for the next save";
        EXPECT_EQ(Valores(c.gravado), antes) << "nothing was saved";

        // Committing the other change releases the row, so the second click must save without any
        // conflict message.
        outra.Confirma();
        seams.messages.clear();
        Filho<QPushButton>(j, c.salvar)->click();
        EXPECT_FALSE(Textos().join(u'\n').contains(kConflito)) << Textos().join(u'\n').toStdString();
        // The stored value now equals the typed one, showing the kept edit was the one saved.
        EXPECT_EQ(Valores(c.gravado), QLatin1String(c.esperado));
        EXPECT_TRUE(seams.endRequests.empty());
    }
}

// The other workstation commits while the save waits for its row: Firebird
// then refuses the save's update of a row changed meanwhile. The user hears
// of the conflict, nothing is lost, and the next save goes through.
TEST_F(OutraEstacaoTeste, AnotherWorkstationCommittingDuringTheWaitIsAConflictNotTheEndOfTheProgram)
{
    // Unlike the loop, the other workstation commits while the save is still blocked on the row,
    // not after the save has given up.
    auto &j = Mostra(std::make_unique<TFrmRelacionarPrograma>());
    Edita(j.Lista(), "PROGRAMA", "0001", "OBJ_MILENIO", fb::Value(qint64(3)));
    seams.messages.clear();
    OutraEstacao outra(banco, "UPDATE TABPROGRAMA SET NOME = 'Gestão Pública' WHERE PROGRAMA = '0001'");
    // The other commits as soon as the save is seen waiting for its row.
    std::thread confirma([&] {
        // Watches from a connection of its own, because the main thread is inside the click; it
        // commits only after it sees the save waiting.
        EXPECT_TRUE(EsperaBloqueio(*InstalacaoTeste::Abre(banco))) << "the save did not wait";
        outra.Confirma();
    });
    // Blocks until the save gives up or the row is released; the thread is joined only afterwards,
    // so its checks finish before the assertions below.
    Filho<QPushButton>(j, "btnOK")->click();
    confirma.join();

    EXPECT_TRUE(seams.endRequests.empty());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(kConflito)) << seams.messages[0].text.toStdString();
    // The refused update leaves the typed value 3 pending in the list.
    EXPECT_TRUE(Pendente(j.Lista(), "PROGRAMA", "0001", "OBJ_MILENIO", QStringLiteral("3")));

    seams.messages.clear();
    Filho<QPushButton>(j, "btnOK")->click();
    // Only the success box this time, and no conflict text.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
    // Both changes end up in the row: 3 from this window and the name from the other workstation,
    // read back as "3 Gestão Pública".
    EXPECT_EQ(Valores("SELECT OBJ_MILENIO || ' ' || NOME FROM TABPROGRAMA"), QStringLiteral("3 Gestão Pública"));
}

// Emptying the authoriser register waits no longer than a save, and a
// conflict leaves the register as it was and the program running.
TEST_F(OutraEstacaoTeste, EmptyingTheAuthoriserRegisterMeetsAnotherWorkstationLikeASave)
{
    auto &j = Mostra(std::make_unique<TFrmAgPoliticoOrdenador>());
    seams.messages.clear();
    // The update has no WHERE, so it touches every authoriser row, including the one the emptying
    // must delete.
    OutraEstacao outra(banco, "UPDATE RURAD_ORDENADOR SET NOME = 'ANA MARIA'");
    Filho<QPushButton>(j, "BitExcluirTodos")->click();
    EXPECT_TRUE(Textos().join(u'\n').contains(kConflito)) << Textos().join(u'\n').toStdString();
    EXPECT_FALSE(Textos().contains(QStringLiteral("Operação Realizada com Sucesso!")));
    EXPECT_TRUE(seams.endRequests.empty());
    // The conflict left the register unchanged: the single scenario code is still there.
    EXPECT_EQ(Valores("SELECT CODIGO FROM RURAD_ORDENADOR"), QStringLiteral("11111111111"));

    outra.Confirma();
    seams.messages.clear();
    Filho<QPushButton>(j, "BitExcluirTodos")->click();
    // With the other change committed, the second click deletes every row.
    EXPECT_EQ(Valores("SELECT COUNT(*) FROM RURAD_ORDENADOR"), QStringLiteral("0"));
}

} // namespace
