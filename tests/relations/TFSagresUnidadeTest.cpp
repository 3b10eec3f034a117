/*
 * Tests the window that relates budget units to their SAGRES court code and type. The window lists
 * each unit whose code appears in one of three places: on a non-extra DESDIS ficha, as a
 * previous-year code of a commitment, or on a carried-over commitment still to be paid on 1
 * January. Every shown column is editable, and OK writes all the edits in one transaction. The
 * fixture loads a scenario in which each rule has units that pass and units that fail. Each test
 * then opens a window, edits rows found by CODLO through the model, and reads TABUNIDADE back. One
 * test rebuilds the listing with its own query and compares the two.
 */
#include "RelacaoTeste.h"

#include "relations/TFSagresUnidade.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>

using relations::TFSagresUnidade;

namespace {

// Shown after each save that succeeds, whether or not anything was written.
const QString kSalva = QStringLiteral("Alteração Salva Com Sucesso!");
// Shown when the year has no listed unit; the grid then stays empty.
const QString kNenhuma = QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!");

// Units in use in 2016 and units that are not. Entity 9 does not exist.
const char *const kCenario[] = {
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE) "
    "VALUES ('1', '002', '01', '02001', 'SECRETARIA DE FINANÇAS', '02001', '2 Prefeitura Municip')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '002', '02', '02002', 'SÓ EXTRA')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '003', '01', '03001', 'DE OUTRA ENTIDADE')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '004', '01', 'D''ÁGUA', 'DO ANO ANTERIOR')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '005', '01', '05001', 'A PAGAR')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '006', '01', '06001', 'PAGA')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '007', '01', '07001', 'OUTRA CONTA')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '008', '01', '08001', 'A PAGAR DEPOIS')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('2', '001', '01', '', 'SEM CÓDIGO')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '02001', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 1, '02002', 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 9, '03001', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (4, 1, '', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (5, 9, '02002', 'S', '32110100')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (6, 9, '02002', 'S', '32120100')",
    // A commitment of the year before on an existing entity's ficha.
    "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (1, 1, 'D''ÁGUA')",
    // Carried-over commitments: still to be paid on 1 January (listed), paid,
    // on another account, to be paid only from February.
    "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (2, 5, '05001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (3, 5, '06001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (4, 6, '07001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (5, 5, '08001')",
    "INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA) VALUES (2, '2', 10, '2015-12-31')",
    "INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA) VALUES (3, '3', 0, '2015-12-31')",
    "INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA) VALUES (4, '4', 10, '2015-12-31')",
    "INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA) VALUES (5, '5', 10, '2016-02-01')",
};

class UnidadeTeste : public RelacaoTeste
{
protected:
    void SetUp() override
    {
        RelacaoTeste::SetUp();
        // In kCenario, 02002 is used only on extra fichas, 03001 only by the missing entity 9, and
        // the empty code is filtered out, so none of these is listed. Fichas 5 and 6 also belong
        // to entity 9, so the carried-over units can reach the list only as still to be paid. Of
        // those, 05001 qualifies; 06001 has nothing to pay; 07001's ficha account does not start
        // with 3211; and 08001 is dated 2016-02-01.
        for (const char *sql : kCenario)
            Sql(sql);
        IniciaModulo();
    }

    void TearDown() override
    {
        janela.reset();
        RelacaoTeste::TearDown();
    }

    void Abre()
    {
        janela = std::make_unique<TFSagresUnidade>();
        janela->resize(900, 500);
        janela->show();
    }

    data::DataSetModel &Modelo() { return janela->Lista().modelo(); }
    data::DataSet &Dados() { return janela->Lista().dados(); }
    // Finds the data-set row whose CODLO field equals the code, or returns -1 when no row has it.
    int Linha(const QString &codlo)
    {
        for (int r = 0; r < Dados().rowCount(); ++r)
            if (Dados().value(r, Dados().fieldIndex(QStringLiteral("CODLO"))).toString() == codlo)
                return r;
        return -1;
    }
    // Reads column 0 of the model in display order.
    QStringList Listadas()
    {
        QStringList codigos;
        for (int r = 0; r < Modelo().rowCount(); ++r)
            codigos << Modelo().data(Modelo().index(r, 0)).toString();
        return codigos;
    }
    bool Digita(const QString &codlo, int coluna, const QVariant &valor)
    {
        // Returns setData's own result, so a test can check that a value was refused.
        return Modelo().setData(Modelo().index(Linha(codlo), coluna), valor);
    }
    void Salva() { janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click(); }

    std::unique_ptr<TFSagresUnidade> janela;
};

TEST_F(UnidadeTeste, ListsTheUnitsInUseThatYearWithTheirCodesAndTypes)
{
    Abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relacionamento das Unidades Orçamentárias (VRAX - SAGRES)"));
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("PnTitulo"))->text(),
              QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]"));
    EXPECT_EQ(janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->text(), QStringLiteral("&OK"));

    // The budget unit, the previous year's unit of a commitment (apostrophe
    // and all), and the unit of a commitment still to be paid on 1 January.
    EXPECT_EQ(Listadas(), (QStringList{QStringLiteral("02001"), QStringLiteral("05001"), QStringLiteral("D'ÁGUA")}));
    EXPECT_TRUE(seams.messages.empty());

    data::DataSetModel &m = Modelo();
    QTableView *grade = janela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    const struct { const char *titulo; int largura; bool destaque; } colunas[] = {
        {"Unidade", 58, false}, {"Descrição da Unidade Orçamentária", 420, false}, {"Env. SAGRES", 105, true},
        {"Tipo", 206, true}};
    ASSERT_EQ(m.columnCount(), 4);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(colunas[c].titulo));
        // The given width, or the title's where it is wider ("Código SAGRES").
        EXPECT_GE(grade->columnWidth(c), colunas[c].largura);
        EXPECT_GE(grade->columnWidth(c), grade->horizontalHeader()->sectionSizeHint(c));
        EXPECT_TRUE(m.flags(m.index(0, c)) & Qt::ItemIsEditable) << "every shown column can be typed over";
        const QFont fonte = m.headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
        EXPECT_EQ(fonte.bold() && fonte.underline(), colunas[c].destaque);
    }
    // The court code shows as a number, so the stored CODAUDESP '02001' reads as 2001. The type
    // column shows CODTCE as stored.
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("2001"));
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), QStringLiteral("2 Prefeitura Municip"));
    // These rows use the default palette, not the entity window's light one.
    EXPECT_EQ(m.cellStyle(0, 0, false).background.color(), kCorImpar);
    EXPECT_EQ(m.cellStyle(1, 0, false).background.color(), kCorPar);
    EXPECT_EQ(m.cellStyle(1, 3, true).background.color(), kCorSelecionada);
    // Rows cannot be appended in this window either.
    EXPECT_FALSE(Dados().append());
    EXPECT_EQ(m.rowCount(), 3);
}

// Every unit whose code is on one of the three lists, each unit once (two
// units may share a code), in the order of the code: the rows the list of
// codes and the look-up of the units by it give, step by step as rows are
// added.
TEST_F(UnidadeTeste, ListsEachUnitOfTheThreeListsOnce)
{
    // Builds the same three lists as one IN over a UNION. The first gives units on non-extra
    // fichas of an existing entity. The second gives previous-year codes of commitments on fichas
    // of an existing entity. The third gives carried-over codes on a 3211 account with something
    // to pay at 2016-01-01. UNION drops repeated codes, and the outer query lists every unit that
    // holds one.
    const char *const kPelaLista =
        "SELECT T.PODER || '/' || T.ORGAO || '/' || T.UNIDADE FROM TABUNIDADE T WHERE T.CODLO IN ("
        "SELECT TABUNIDADE.CODLO FROM TABUNIDADE INNER JOIN DESDIS ON DESDIS.CODLO = TABUNIDADE.CODLO "
        "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
        "WHERE DESDIS.EXTRA = 'N' AND TABUNIDADE.CODLO IS NOT NULL AND TABUNIDADE.CODLO <> '' "
        "UNION SELECT DESPES.CODLO_ANT FROM DESPES INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESPES.CODLO_ANT "
        "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
        "WHERE DESPES.CODLO_ANT IS NOT NULL AND DESPES.CODLO_ANT <> '' "
        "UNION SELECT DESPES.CODLO_ANT FROM CALCULA_APAGAR(DATE '2016-01-01') A "
        "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
        "WHERE DESDIS.BALCO LIKE '3211%' AND A.VADEM > 0 AND DESPES.CODLO_ANT IS NOT NULL AND DESPES.CODLO_ANT <> '') "
        "ORDER BY T.CODLO, T.PODER, T.ORGAO, T.UNIDADE";
    // Cases run cumulatively. CÂMARA shares 02001 and follows it, ordered by PODER. 06001 comes in
    // once from three commitments on entity 1's fichas. 07001 stays out because ficha 3 is on the
    // missing entity 9. Neither the unknown code nor the blank one adds a row, even though unit
    // 2/001/01 has an empty code.
    const struct {
        const char *caso;
        const char *sql;           // nullptr: the scenario as it stands
        const char *esperadas;     // PODER/ORGAO/UNIDADE
    } casos[] = {
        {"scenario", nullptr, "1/002/01 1/005/01 1/004/01"},
        {"a second unit with a listed code",
         "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('3', '001', '01', '02001', 'CÂMARA')",
         "1/002/01 3/001/01 1/005/01 1/004/01"},
        {"a previous unit on commitments of two fichas",
         "EXECUTE BLOCK AS BEGIN "
         "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (10, 1, '06001'); "
         "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (11, 2, '06001'); "
         "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (12, 2, '06001'); END",
         "1/002/01 3/001/01 1/005/01 1/006/01 1/004/01"},
        {"a previous unit only on a ficha of a missing entity",
         "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (13, 3, '07001')",
         "1/002/01 3/001/01 1/005/01 1/006/01 1/004/01"},
        {"a previous unit that is no unit, and a blank one",
         "EXECUTE BLOCK AS BEGIN "
         "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (14, 1, '99999'); "
         "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT) VALUES (15, 1, '  '); END",
         "1/002/01 3/001/01 1/005/01 1/006/01 1/004/01"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.sql)
            Sql(c.sql);
        Abre();
        QStringList listadas;
        for (int r = 0; r < Dados().rowCount(); ++r) {
            const auto campo = [&](const char *nome) {
                return Dados().value(r, Dados().fieldIndex(QLatin1String(nome))).toString();
            };
            listadas << campo("PODER") + u'/' + campo("ORGAO") + u'/' + campo("UNIDADE");
        }
        EXPECT_EQ(listadas.join(u' '), QString::fromUtf8(c.esperadas));
        // The window's rows must match the query's rows one for one, order included.
        EXPECT_EQ(listadas.join(u' '), Valores(kPelaLista));
        // Dropped before the next case's SQL runs, so the next window is built fresh.
        janela.reset();
    }
}

TEST_F(UnidadeTeste, TheChosenTypeIsStoredCutToTwentyAndEveryTypedColumnIsWritten)
{
    Abre();
    // The type column offers the nine legal natures.
    QTableView *grade = janela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    // Row 05001, column 3 is the type. Editing it makes the grid open a combo box as its editor.
    const QModelIndex tipo = Modelo().index(Linha(QStringLiteral("05001")), 3);
    grade->setCurrentIndex(tipo);
    grade->edit(tipo);
    auto *lista = grade->findChild<QComboBox *>();
    ASSERT_NE(lista, nullptr);
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->itemText(i);
    EXPECT_EQ(itens, TFSagresUnidade::Tipos());
    EXPECT_EQ(itens.size(), 9);
    EXPECT_EQ(itens[8], QStringLiteral("9 Fundo Previdenciário"));
    grade->closePersistentEditor(tipo);

    // This text is longer than twenty characters and is expected back as its first twenty, "2
    // Prefeitura Municip".
    EXPECT_TRUE(Digita(QStringLiteral("05001"), 3, QStringLiteral("2 Prefeitura Municipal/Secretarias")));
    EXPECT_TRUE(Digita(QStringLiteral("D'ÁGUA"), 2, 99999));
    EXPECT_TRUE(Digita(QStringLiteral("D'ÁGUA"), 1, QStringLiteral("SECRETARIA D'ÁGUA")));
    // Column 0 edits the unit's own CODLO, which is then stored as 02001A.
    EXPECT_TRUE(Digita(QStringLiteral("02001"), 0, QStringLiteral("02001A")));
    Salva();
    // Reads units 002/01, 002/02, 004/01 and 005/01. 02002 is not listed, so it is left as it was.
    EXPECT_EQ(Valores("SELECT CODLO || '|' || NOME || '|' || COALESCE(CODAUDESP, '') || '|' || COALESCE(CODTCE, '') "
                      "FROM TABUNIDADE WHERE ORGAO IN ('002', '004', '005') ORDER BY ORGAO, UNIDADE"),
              QStringLiteral("02001A|SECRETARIA DE FINANÇAS|02001|2 Prefeitura Municip "
                             "02002|SÓ EXTRA|| "
                             "D'ÁGUA|SECRETARIA D'ÁGUA|99999| "
                             "05001|A PAGAR||2 Prefeitura Municip"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, kSalva);
    // Unlike the entity window's confirmation, this one carries no icon.
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::None);
    EXPECT_EQ(Dados().changeCount(), 0);
}

TEST_F(UnidadeTeste, ACourtCodeOutsideZeroToNinetyNineThousandIsRefusedWhenTyped)
{
    Abre();
    // The court code must lie in 0 to 99999, both ends included. Each accepted value replaces the
    // last, so 99999 remains.
    const struct { int codigo; bool aceito; } casos[] = {{100000, false}, {-1, false}, {0, true}, {99999, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        seams.messages.clear();
        EXPECT_EQ(Digita(QStringLiteral("05001"), 2, c.codigo), c.aceito);
        EXPECT_EQ(seams.messages.empty(), c.aceito) << "a refused value is explained";
    }
    EXPECT_EQ(Modelo().data(Modelo().index(Linha(QStringLiteral("05001")), 2)).toString(), QStringLiteral("99999"));
}

TEST_F(UnidadeTeste, ARowThatFailsRollsTheWholeSaveBackKeepsTheEditsAndSaysWhy)
{
    Abre();
    EXPECT_TRUE(Digita(QStringLiteral("02001"), 2, 111));
    EXPECT_TRUE(Digita(QStringLiteral("05001"), 2, 555));
    // Another workstation removes unit 05001 meanwhile.
    Sql("DELETE FROM TABUNIDADE WHERE CODLO = '05001'");
    // Writing the deleted unit fails, so the whole save rolls back. 02001 keeps its old code, and
    // both edits stay pending.
    Salva();
    EXPECT_EQ(Valores("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '02001'"), QStringLiteral("02001"));
    EXPECT_EQ(Dados().changeCount(), 2);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_NE(seams.messages[0].text, kSalva);

    // Put back, the same edits are written.
    Sql("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('1', '005', '01', '05001', 'A PAGAR')");
    seams.messages.clear();
    // The edits left pending by the failed save are written now, with no retyping.
    Salva();
    EXPECT_EQ(Valores("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO IN ('02001', '05001') ORDER BY CODLO"),
              QStringLiteral("111 555"));
    EXPECT_EQ(Textos(), QStringList{kSalva});
}

TEST_F(UnidadeTeste, MoreUnitsThanAnInListTakesAreListedAndSaved)
{
    // Adds 1600 listed units on entity 2, with codes X'00001 to X'01600, each holding an
    // apostrophe. ORGAO takes U mod 1000 and UNIDADE takes U / 1000, so U = 600 gives 600/00 and U
    // = 1600 gives 600/01 with no clash.
    Sql("EXECUTE BLOCK AS DECLARE U INTEGER = 1; BEGIN WHILE (U <= 1600) DO BEGIN "
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) "
        "VALUES ('3', LPAD(MOD(:U, 1000), 3, '0'), LPAD(:U / 1000, 2, '0'), 'X''' || LPAD(:U, 5, '0'), 'UNIDADE ' || :U); "
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1000 + :U, 2, 'X''' || LPAD(:U, 5, '0'), 'N'); "
        "U = U + 1; END END");
    Abre();
    // The 1600 added units plus the scenario's three listed ones.
    EXPECT_EQ(Modelo().rowCount(), 1603);
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(Digita(QStringLiteral("X'01600"), 2, 1600));
    Salva();
    EXPECT_EQ(Valores("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = 'X''01600'"), QStringLiteral("1600"));
    EXPECT_EQ(Textos(), QStringList{kSalva});
}

TEST_F(UnidadeTeste, AYearWithoutUnitsOrWithoutANumberSaysSoAndLeavesTheGridEmpty)
{
    // The cases add up. The second still runs with DESDIS empty, yet it expects the year's message
    // rather than kNenhuma.
    struct Caso { const char *sql; QString mensagem; };
    const Caso casos[] = {
        {"DELETE FROM DESDIS", kNenhuma},
        {"UPDATE CADCLI SET MEXER = '20X6'", QStringLiteral("O Exercício (20X6) não é Válido!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        Sql(c.sql);
        seams.messages.clear();
        Abre();
        EXPECT_EQ(Modelo().rowCount(), 0);
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].text, c.mensagem);
        // The caption is the application's display name.
        EXPECT_EQ(seams.messages[0].caption, QApplication::applicationDisplayName());
        // Nothing to write: the save confirms all the same.
        seams.messages.clear();
        Salva();
        EXPECT_EQ(Textos(), QStringList{kSalva});
    }
}

} // namespace
