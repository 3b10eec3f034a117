#pragma once

// Where the accountant corrects a host row, as the validation log tells it:
// one text per screen of the accounting module, shared by every file that
// sends the user there.

#include <QString>

namespace sagres {

inline const QString kSolucaoEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
inline const QString kSolucaoLiquidacao = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO");
inline const QString kSolucaoPagamento = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 3-PAGAMENTO");
inline const QString kSolucaoFornecedor =
    QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
inline const QString kSolucaoConta = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
inline const QString kSolucaoDecreto =
    QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, 1-SUPLEMENTACAO");

} // namespace sagres
