/*
 * Tests the window that relates each accounting entity to its SAGRES code. The window lists the
 * TABEMPRESA entities with only the code editable, and on OK writes the codes while the host's
 * lock triggers are in place. The fixture installs those triggers, sets both lock dates and adds
 * entity 3. Each test then opens a fresh window, types codes through the grid model and clicks OK.
 * Results are read back as space-joined query rows: the codes, the two dates and a log of every
 * lock-date change, so a test can tell whether a save cleared and restored the dates or never
 * touched them.
 */
#include "RelacaoTeste.h"

#include "relations/TFSagreEntidade.h"
#include "relations/TravasContabeis.h"

#include "platform/fb/Transaction.h"

#include <QHeaderView>
#include <QToolButton>

using relations::TFSagreEntidade;

namespace {

// The confirmation shown after every successful save, including a save with nothing to write.
const QString kAlteracaoSalva = QStringLiteral("Alteração Salva Com Sucesso!");

// The host's lock, as the host enforces it: no entity row changes while a
// lock date is set; and a log of every change of the lock dates.
const char *const kTravaDoHost[] = {
    "CREATE EXCEPTION PERIODO_TRAVADO 'Período travado'",
    "CREATE TRIGGER TABEMPRESA_TRAVADA FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
    "IF (EXISTS (SELECT 1 FROM CADCLI WHERE TRAVA IS NOT NULL OR TRAVADIARIO IS NOT NULL)) "
    "THEN EXCEPTION PERIODO_TRAVADO; END",
    "CREATE TABLE LOG_TRAVAS (ID INTEGER, COLUNA VARCHAR(20), VALOR DATE)",
    "CREATE GENERATOR GEN_LOG_TRAVAS",
    "CREATE TRIGGER CADCLI_LOG FOR CADCLI AFTER UPDATE AS BEGIN "
    "IF (NEW.TRAVA IS DISTINCT FROM OLD.TRAVA) THEN "
    "INSERT INTO LOG_TRAVAS VALUES (GEN_ID(GEN_LOG_TRAVAS, 1), 'TRAVA', NEW.TRAVA); "
    "IF (NEW.TRAVADIARIO IS DISTINCT FROM OLD.TRAVADIARIO) THEN "
    "INSERT INTO LOG_TRAVAS VALUES (GEN_ID(GEN_LOG_TRAVAS, 1), 'TRAVADIARIO', NEW.TRAVADIARIO); END",
};

class EntidadeTeste : public RelacaoTeste
{
protected:
    void SetUp() override
    {
        // The base setup runs first, and the statements below build on its tables.
        RelacaoTeste::SetUp();
        // The triggers are created before the dates are set below, so setup's own UPDATE already
        // writes two rows to LOG_TRAVAS. Tests that compare Log() delete those rows first.
        for (const char *sql : kTravaDoHost)
            Sql(sql);
        // 31 March and 5 January: a day read as a month would show.
        Sql("UPDATE CADCLI SET TRAVA = '2016-03-31', TRAVADIARIO = '2016-01-05'");
        // Entity 3 is inserted, not updated, so the BEFORE UPDATE lock trigger does not stop it.
        // It starts without a code, which Codigos() shows as "3:".
        Sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'Fundo Municipal de Saúde', NULL)");
        IniciaModulo();
    }

    void TearDown() override
    {
        // The window is destroyed before the base teardown runs.
        janela.reset();
        RelacaoTeste::TearDown();
    }

    void Abre()
    {
        // Each call replaces any earlier window, so a test that changes the database and calls
        // Abre again gets a window built on the new data.
        janela = std::make_unique<TFSagreEntidade>();
        janela->show();
    }

    data::DataSetModel &Modelo() { return janela->Lista().modelo(); }
    // Types a code in the entity's row.
    void Digita(int empresa, const QVariant &codigo)
    {
        // Column 0 of the data set holds the entity number and model column 2 holds the code. The
        // value goes through the model's setData, as a grid edit would. A refusal fails the test
        // and names the entity. An entity with no row sets nothing and checks nothing.
        data::DataSet &ds = janela->Lista().dados();
        for (int r = 0; r < ds.rowCount(); ++r) {
            if (ds.value(r, 0).toInt() == empresa) {
                ASSERT_TRUE(Modelo().setData(Modelo().index(r, 2), codigo)) << empresa;
            }
        }
    }
    // Clicks the button the tests treat as OK, which is what starts the save.
    void Salva() { janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click(); }

    // Concatenating with a NULL date makes the whole row NULL, which the tests expect as "<null>".
    // So clearing either date alone is enough to show here.
    QString Travas() const { return Valores("SELECT TRAVA || ' ' || TRAVADIARIO FROM CADCLI"); }
    QString Codigos() const
    {
        // COALESCE keeps an entity without a code in the string, as for example "3:".
        return Valores("SELECT EMPRESA || ':' || COALESCE(CODAUDESP, '') FROM TABEMPRESA ORDER BY EMPRESA");
    }
    // Rows come in generator order, so the log reads as the sequence of changes. A cleared date
    // shows as the column name and "=" with nothing after it.
    QString Log() const { return Valores("SELECT COLUNA || '=' || COALESCE(CAST(VALOR AS VARCHAR(10)), '') FROM LOG_TRAVAS ORDER BY ID"); }

    std::unique_ptr<TFSagreEntidade> janela;
};

TEST_F(EntidadeTeste, ListsTheEntitiesWithOnlyTheCodeEditableInTheLightPalette)
{
    Abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relacionamento das Entidades Contábeis (VRAX - SAGRES)"));
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("PnTitulo"))->text(),
              QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SAGRES"));
    EXPECT_EQ(janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->text(), QStringLiteral("&OK"));
    EXPECT_EQ(janela->findChild<QToolButton *>(QStringLiteral("spHelp"))->toolTip(),
              QStringLiteral("Abrir Arquivo de Ajuda"));

    data::DataSetModel &m = Modelo();
    QTableView *grade = janela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    // Only the code column is editable, and only its title is both bold and underlined.
    const struct { const char *titulo; int largura; bool editavel; bool destaque; } colunas[] = {
        {"Empresa", 62, false, false}, {"Descrição da Unidade", 412, false, false}, {"Código SAGRES", 105, true, true}};
    ASSERT_EQ(m.columnCount(), 3);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(colunas[c].titulo));
        // The given width, or the title's where it is wider ("Código SAGRES").
        EXPECT_GE(grade->columnWidth(c), colunas[c].largura);
        EXPECT_GE(grade->columnWidth(c), grade->horizontalHeader()->sectionSizeHint(c));
        EXPECT_EQ(bool(m.flags(m.index(0, c)) & Qt::ItemIsEditable), colunas[c].editavel);
        const QFont fonte = m.headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
        EXPECT_EQ(fonte.bold() && fonte.underline(), colunas[c].destaque);
    }
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("201001"));
    EXPECT_EQ(m.data(m.index(2, 1)).toString(), QStringLiteral("Fundo Municipal de Saúde"));
    // The light palette, not the default one of the other relation windows.
    const struct { int linha, coluna; bool selecionada; QColor fundo; } cores[] = {
        {0, 0, false, kCorClaraImpar}, {1, 0, false, kCorClaraPar}, {2, 1, false, kCorClaraImpar},
        {0, 2, true, kCorClaraSelecionada}, {1, 1, true, kCorClaraSelecionada},
    };
    for (const auto &c : cores) {
        EXPECT_EQ(m.cellStyle(c.linha, c.coluna, c.selecionada).background.color(), c.fundo)
            << c.linha << "," << c.coluna << "," << c.selecionada;
        EXPECT_EQ(m.cellStyle(c.linha, c.coluna, c.selecionada).foreground.color(), QColor(Qt::black));
    }

    // No entity is ever added here: such a row could never be written.
    EXPECT_FALSE(janela->Lista().dados().append());
    EXPECT_EQ(m.rowCount(), 3);
    // Listing the entities alone raises no message.
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(EntidadeTeste, SaveWritesTheCodesUnderTheHostsLockAndGivesBackExactlyTheDatesItFound)
{
    // Each case sets the dates as given and expects the final Travas() in antes and the log in
    // log. A date that was set is cleared and then written back. A date that was NULL is never
    // touched. So case two logs only TRAVADIARIO, and case three logs nothing.
    struct Caso { const char *travas; const char *antes; const char *log; };
    const Caso casos[] = {
        {"TRAVA = '2016-03-31', TRAVADIARIO = '2016-01-05'", "2016-03-31 2016-01-05",
         "TRAVA= TRAVADIARIO= TRAVA=2016-03-31 TRAVADIARIO=2016-01-05"},
        {"TRAVA = NULL, TRAVADIARIO = '2016-01-05'", "<null>", "TRAVADIARIO= TRAVADIARIO=2016-01-05"},
        {"TRAVA = NULL, TRAVADIARIO = NULL", "<null>", ""},
    };
    // Raised once per case so every save writes values that differ from the last. Case one writes
    // 101 to entity 3 and 201103 to entity 2; case two writes 102 and 201104.
    int codigo = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.travas);
        Sql(QStringLiteral("UPDATE CADCLI SET ") + QLatin1String(c.travas));
        Sql("DELETE FROM LOG_TRAVAS");
        // Read before the save, so the check afterwards compares against the exact value the case
        // set, NULL included.
        const QString diario = Valores("SELECT TRAVADIARIO FROM CADCLI");
        seams.messages.clear();
        Abre();
        ++codigo;
        Digita(3, codigo);
        Digita(2, 201002 + codigo);
        Salva();
        EXPECT_EQ(Codigos(), QStringLiteral("1:201001 2:%1 3:%2").arg(201002 + codigo).arg(codigo));
        EXPECT_EQ(Travas(), QLatin1String(c.antes));
        EXPECT_EQ(Valores("SELECT TRAVADIARIO FROM CADCLI"), diario);
        EXPECT_EQ(Log(), QLatin1String(c.log)) << "only the dates that were set are touched";
        // A successful save leaves no pending edits in the data set.
        EXPECT_EQ(janela->Lista().dados().changeCount(), 0);
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(seams.messages[0].text, kAlteracaoSalva);
        EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);

        // Nothing changed: the save still confirms, and the dates stay.
        seams.messages.clear();
        // The same window is saved again with nothing pending.
        Salva();
        EXPECT_EQ(Textos(), QStringList{kAlteracaoSalva});
        EXPECT_EQ(Valores("SELECT TRAVADIARIO FROM CADCLI"), diario);
    }
}

TEST_F(EntidadeTeste, ACodeChangedBehindTheWindowFailsTheWholeSaveAndLeavesTheDatesAndEditsAsTheyWere)
{
    Abre();
    Digita(3, 501);
    Digita(2, 502);
    // Another workstation gives entity 2 a code meanwhile.
    Sql("UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL");
    Sql("UPDATE TABEMPRESA SET CODAUDESP = 999 WHERE EMPRESA = 2");
    Sql("UPDATE CADCLI SET TRAVA = '2016-03-31', TRAVADIARIO = '2016-01-05'");
    Sql("DELETE FROM LOG_TRAVAS");

    // Entity 2's stored code is no longer the one the window read, so the save fails. The whole
    // transaction goes back with it, entity 3's code included.
    Salva();
    EXPECT_EQ(Codigos(), QStringLiteral("1:201001 2:999 3:")) << "entity 3's code went back with the rest";
    EXPECT_EQ(Travas(), QStringLiteral("2016-03-31 2016-01-05"));
    EXPECT_EQ(Log(), QString()) << "the clearing was rolled back";
    EXPECT_EQ(janela->Lista().dados().changeCount(), 2) << "both edits wait for the next save";
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_NE(seams.messages[0].text, kAlteracaoSalva) << "the reason is shown, not a confirmation";
    EXPECT_FALSE(seams.messages[0].text.isEmpty());

    // Once the other change is undone, the same edits go through.
    Sql("UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL");
    // With 201002 stored again, entity 2 matches what the window read, and the edits still pending
    // are written.
    Sql("UPDATE TABEMPRESA SET CODAUDESP = 201002 WHERE EMPRESA = 2");
    Sql("UPDATE CADCLI SET TRAVA = '2016-03-31', TRAVADIARIO = '2016-01-05'");
    seams.messages.clear();
    Salva();
    EXPECT_EQ(Codigos(), QStringLiteral("1:201001 2:502 3:501"));
    EXPECT_EQ(Travas(), QStringLiteral("2016-03-31 2016-01-05"));
    EXPECT_EQ(Textos(), QStringList{kAlteracaoSalva});
}

TEST_F(EntidadeTeste, OtherWorkstationsNeverSeeTheLockDatesEmpty)
{
    // The save's steps, one by one, watched from a second attachment.
    const auto outra = InstalacaoTeste::Abre(banco);
    const auto travas = [&outra] {
        const fb::Result r = outra->query(QStringLiteral("SELECT TRAVA, TRAVADIARIO FROM CADCLI"));
        return r.rows.front()[0].toDate().toString(Qt::ISODate) + u' ' + r.rows.front()[1].toDate().toString(Qt::ISODate);
    };
    const QString antes = travas();
    ASSERT_EQ(antes, QStringLiteral("2016-03-31 2016-01-05"));
    // A second attachment runs the save's steps by hand inside one transaction, while the first
    // attachment watches from outside it.
    const auto propria = InstalacaoTeste::Abre(banco);
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma);
        fb::Transaction tx(*propria);
        relations::TravasContabeis trava;
        // Libera clears the dates within tx only. The same transaction sees TRAVA as NULL, while
        // the other attachment still reads the old dates.
        trava.Libera(tx);
        EXPECT_EQ(propria->query(QStringLiteral("SELECT TRAVA FROM CADCLI"), {}, &tx).rows.front()[0].isNull(), true);
        EXPECT_EQ(travas(), antes);
        // This code update passes the host's trigger because the dates are already cleared inside
        // tx.
        propria->execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 7 WHERE EMPRESA = 3"), {}, &tx);
        EXPECT_EQ(travas(), antes);
        trava.Restaura(tx);
        EXPECT_EQ(travas(), antes);
        // Either way the dates are those found: put back, or never cleared.
        confirma ? tx.commit() : tx.rollback();
        EXPECT_EQ(travas(), antes);
    }
    // Entity 3 keeps 7 from the committed first pass; the rolled-back second pass wrote the same
    // value.
    EXPECT_EQ(Codigos(), QStringLiteral("1:201001 2:201002 3:7"));
}

TEST_F(EntidadeTeste, VoltarDropsTheEditsAndHelpOpensItsTopic)
{
    // The help file is created empty before the window opens. The click is then expected to record
    // one help request, for topic 200.
    QFile ajuda(instalacao.T(QStringLiteral("%T/programa/VRAX9.chm")));
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.close();
    Abre();
    janela->findChild<QToolButton *>(QStringLiteral("spHelp"))->click();
    ASSERT_EQ(seams.helps.size(), 1u);
    EXPECT_EQ(seams.helps[0].second, QStringLiteral("::/IDH_Topic200.htm"));

    Digita(3, 77);
    // Voltar discards the typed code. The window hides with mrCancel, nothing is written and no
    // message asks for confirmation.
    janela->findChild<QPushButton *>(QStringLiteral("btncancelar"))->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), ui::mrCancel);
    EXPECT_EQ(Codigos(), QStringLiteral("1:201001 2:201002 3:"));
    EXPECT_EQ(Travas(), QStringLiteral("2016-03-31 2016-01-05"));
    EXPECT_TRUE(seams.messages.empty());

    // The close box leaves the same way.
    Abre();
    Digita(3, 77);
    // close() returns true, so the pending edit does not hold the close box back.
    EXPECT_TRUE(janela->close());
    EXPECT_EQ(janela->result(), ui::mrCancel);
    EXPECT_EQ(Codigos(), QStringLiteral("1:201001 2:201002 3:"));
    EXPECT_TRUE(seams.messages.empty());
}

} // namespace
