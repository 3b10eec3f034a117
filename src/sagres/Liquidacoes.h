#pragma once

// What happened in the month to the budget commitments after their issue:
// liquidations with their invoice and payroll grouping ("Liquidacao.txt"),
// liquidation annulments ("EstornoLiquidacao.txt"), payments by bank account
// and cheque ("Pagamentos.txt"), payment annulments ("EstornoPagamento.txt")
// and the amounts withheld from payments ("Retencao.txt").

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace sagres {

class ArquivoSagres;

// What a liquidation of the court's expense classification (the court code of
// its sub-element, "3.3.90.39.05") must bring besides its amount.
struct ExigenciasLiquidacao
{
    QString elemento;              // "39", characters 8 and 9
    bool notaFiscal = false;       // an invoice number
    bool folhaPagamento = false;   // the payroll grouping
};
// An invoice for services and equipment (elements 39 and 61), the
// sub-elements 27, 28 and 38 of element 36, 13 of element 30 and 99 of
// elements 32 and 35; the payroll grouping for the personnel classes
// 3.1.90.04, 3.1.90.11, 3.1.90.16 and 3.1.90.34 and for modality 91.
ExigenciasLiquidacao ExigenciasDaClassificacao(const QString &CATEC);

// The kind of withholding by the first four characters of its revenue code:
// "1113" gives "1", "1112" "2", "1210" "4", any other "5".
QString TipoRetencao(const QString &CODRE);

// The main queries, with the entity condition `filtroEmpresa` on the ficha's
// entity (B.EMPRESA for the liquidation files, C.EMPRESA for the others).
foundation::Consulta ConsultaLiquidacao(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaEstornoLiquidacao(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaPagamentos(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaEstornoPagamento(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaRetencao(const ContextoExecucao &ctx, const QString &filtroEmpresa);

// The writers of the registry.
void Liquidacao(ArquivoSagres &arquivo);
void EstornoLiquidacao(ArquivoSagres &arquivo);
void Pagamentos(ArquivoSagres &arquivo);
void EstornoPagamento(ArquivoSagres &arquivo);
void Retencao(ArquivoSagres &arquivo);

} // namespace sagres
