/*
 * Checks, window by window, whether making the window drops the data module's host connection, so
 * that its first query connects again with the configuration current at that moment. Each case
 * opens the connection, notes the connect count, makes the window, and checks the connected state.
 * It then shows the window and checks the count grew by one only for the windows that reconnect.
 */
#include "RelacaoTeste.h"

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

#include <functional>

using foundation::dm;

namespace {

class ReconexaoTeste : public RelacaoTeste
{
protected:
    void SetUp() override
    {
        RelacaoTeste::SetUp();
        // Starts the data module with no scenario rows, since only connection state is checked.
        IniciaModulo();
    }
};

// Lets each case hold its window's constructor as a std::function.
template<class Janela>
std::unique_ptr<QDialog> Cria()
{
    return std::make_unique<Janela>();
}

// The windows that drop the host connection when they are made, so that
// their first query connects anew with the configuration of that moment, and
// those that keep the connection they find.
TEST_F(ReconexaoTeste, OnlyTheWindowsThatReconnectDropTheConnectionWhenMade)
{
    struct Caso { const char *janela; std::function<std::unique_ptr<QDialog>()> cria; bool reconecta; };
    const Caso casos[] = {
        {"revenue and expense", Cria<relations::TFM9>, true},
        {"entities", Cria<relations::TFSagreEntidade>, true},
        {"resource sources", Cria<relations::TFrmRelacionarFonte>, true},
        {"programmes", Cria<relations::TFrmRelacionarPrograma>, true},
        {"bank-account months", Cria<relations::TfrmContaCorrentePI>, true},
        {"budget units", Cria<relations::TFSagresUnidade>, false},
        {"sub-elements", Cria<relations::TFrmRelacionarCATEC>, false},
        {"general months", Cria<relations::TfrmAcerto>, false},
        {"authorisers", Cria<relations::TFrmAgPoliticoOrdenador>, false},
        {"payroll groupings", Cria<relations::TFrmTipoFolha>, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.janela);
        // Opened before every case, so each window is made over a live connection.
        dm->Conexao.open();
        const int conexoes = dm->Conexao.connectCount();
        const std::unique_ptr<QDialog> janela = c.cria();
        // A window that reconnects shows up as disconnected right after construction.
        EXPECT_EQ(dm->Conexao.connected(), !c.reconecta);
        janela->show();
        EXPECT_TRUE(dm->Conexao.connected()) << "its first query connects";
        // Showing counts one connect for a reconnecting window: a count of 5 becomes 6, and stays
        // 5 otherwise.
        EXPECT_EQ(dm->Conexao.connectCount(), conexoes + (c.reconecta ? 1 : 0));
    }
}

} // namespace
