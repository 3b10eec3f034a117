// The entity picker, driven through the export window's entry point: what the
// grid shows, and which entity each way of leaving it gives.

#include "TfrmGeraArquivoTXTTeste.h"

#include "sagres/TFrmPesquisaEmpresa.h"
#include "sagres/TfrmGeraArquivoTXTDialogos.h"

#include "foundation/PaletaGrade.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

namespace {

// Fixture for the entity picker. SetUp adds a third entity with no CODAUDESP to the base data and
// then creates the foundation::Tdm held in modulo, so it exists before any test calls
// EscolheEntidade.
class PesquisaEmpresaTest : public JanelaGeracaoTest
{
protected:
    void SetUp() override
    {
        JanelaGeracaoTest::SetUp();
        // With a NULL CODAUDESP, entity 3 is still listed: the grid test counts 3 rows.
        Sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'Fundo Municipal de Saúde', NULL)");
        modulo = std::make_unique<foundation::Tdm>();
    }

    // Makes the entity's row current, then leaves the picker the given way.
    void Escolhe(int empresa, const char *como)
    {
        // The values are captured by copy because the handler runs later, when EscolheEntidade
        // shows the dialog modally; its return value stands in for the dialog's result.
        seams.onModal = [empresa, como](QDialog &dialogo) {
            auto *grade = dialogo.findChild<QTableView *>(QStringLiteral("gridpesquisa"));
            const QAbstractItemModel *modelo = grade->model();
            QModelIndex celula;
            // Searches column 0 for the entity code and takes column 1 of the matching row. With
            // no match the index stays invalid and the current row is left unchanged.
            for (int linha = 0; linha < modelo->rowCount(); ++linha)
                if (modelo->index(linha, 0).data().toInt() == empresa)
                    celula = modelo->index(linha, 1);
            if (celula.isValid())
                grade->setCurrentIndex(celula);
            const std::string acao = como;
            // The ways of leaving are the OK button, a double click on the cell (sent even with an
            // invalid index, as on an empty list), the back button BitBtn1, or, for any other
            // text, a rejection like the close box.
            if (acao == "ok")
                dialogo.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            else if (acao == "duplo clique")
                emit grade->doubleClicked(celula);
            else if (acao == "voltar")
                dialogo.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
            else
                dialogo.reject();   // the close box
            // Passes back the dialog's own result after the action.
            return dialogo.result();
        };
    }
};

TEST_F(PesquisaEmpresaTest, TheGridListsTheEntitiesByNameInTheLightPalette)
{
    bool visto = false;
    seams.onModal = [&](QDialog &dialogo) {
        visto = true;
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
        auto *grade = dialogo.findChild<QTableView *>(QStringLiteral("gridpesquisa"));
        const auto *modelo = qobject_cast<const data::DataSetModel *>(grade->model());
        EXPECT_EQ(modelo->rowCount(), 3);
        QStringList nomes, empresas;
        for (int linha = 0; linha < modelo->rowCount(); ++linha) {
            empresas << modelo->index(linha, 0).data().toString();
            nomes << modelo->index(linha, 1).data().toString();
        }
        // Sorting by name puts the rows in the order 2, 3, 1, not by code.
        EXPECT_EQ(empresas, (QStringList{"2", "3", "1"}));
        EXPECT_EQ(modelo->columnCount(), 3);
        // The third column, headed SAGRES, has a bold, underlined title; the name column's title
        // is not bold.
        EXPECT_EQ(modelo->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("SAGRES"));
        const QFont titulo = modelo->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>();
        EXPECT_TRUE(titulo.bold() && titulo.underline());
        EXPECT_FALSE(modelo->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        // Column widths in pixels: 346 for the name, 71 for the SAGRES column.
        EXPECT_EQ(grade->horizontalHeader()->sectionSize(1), 346);
        EXPECT_EQ(grade->horizontalHeader()->sectionSize(2), 71);
        // Odd and even records, and a selected cell, in the light colours.
        const int fundos[] = {15134703, 15726583, 15134703};
        // Rows 0 and 2 share one background and row 1 has the other, all with black text; a
        // selected cell gets a third colour.
        for (int linha = 0; linha < 3; ++linha) {
            EXPECT_EQ(modelo->index(linha, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
                      foundation::CorDoNumero(fundos[linha]));
            EXPECT_EQ(modelo->index(linha, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
        }
        EXPECT_EQ(modelo->cellStyle(1, 1, true).background.color(), foundation::CorDoNumero(10280695));
        // Cancelling makes EscolheEntidade return no entity.
        return int(ui::mrCancel);
    };
    EXPECT_EQ(sagres::EscolheEntidade(nullptr), std::nullopt);
    EXPECT_TRUE(visto);
    // Exactly one modal dialog, named FrmPesquisaEmpresa, was shown.
    EXPECT_EQ(seams.modals, std::vector<QString>{QStringLiteral("FrmPesquisaEmpresa")});
}

TEST_F(PesquisaEmpresaTest, ADoubleClickTakesTheEntityAsOkDoesAndGoingBackTakesNone)
{
    // Leaving with OK or a double click chooses the entity; going back or using the close box
    // chooses none.
    const struct { const char *como; bool escolhe; } casos[] = {
        {"ok", true}, {"duplo clique", true}, {"voltar", false}, {"fechar", false},
    };
    for (const auto &c : casos) {
        // SCOPED_TRACE names the case, and ASSERT_EQ stops the whole test at the first case whose
        // outcome differs.
        SCOPED_TRACE(c.como);
        Escolhe(2, c.como);
        const auto escolhida = sagres::EscolheEntidade(nullptr);
        ASSERT_EQ(escolhida.has_value(), c.escolhe);
        if (escolhida) {
            // The chosen entity carries its code, name and CODAUDESP as text.
            EXPECT_EQ(escolhida->EMPRESA, QStringLiteral("2"));
            EXPECT_EQ(escolhida->NOME, QStringLiteral("Câmara Municipal de São João"));
            EXPECT_EQ(escolhida->CODAUDESP, QStringLiteral("201002"));
        }
    }
}

TEST_F(PesquisaEmpresaTest, AnEmptyListGivesNoEntity)
{
    // With no rows, Escolhe finds no cell, so OK and the double click act on nothing.
    Sql("DELETE FROM TABEMPRESA");
    for (const char *como : {"ok", "duplo clique"}) {
        Escolhe(1, como);
        EXPECT_EQ(sagres::EscolheEntidade(nullptr), std::nullopt) << como;
    }
    // An empty list also shows no message.
    EXPECT_TRUE(seams.messages.empty());
}

} // namespace
