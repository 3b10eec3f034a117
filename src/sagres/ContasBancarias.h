#pragma once

// The registers that tie money to accounts: the entity's bank accounts
// ("CadastroContaBancaria.txt", 94 characters), each account with the court's
// resource source ("RelacionamentoCCorrenteFontePagadora.txt", 26), and each
// exported extra-budget revenue and expense ficha with its court ledger
// account and court code ("RelacionamentoReceitaExtra.txt",
// "RelacionamentoDespesaExtra.txt", 45).

#include "sagres/ContextoExecucao.h"

#include "foundation/Consulta.h"

#include <QString>

namespace sagres {

class ArquivoSagres;

// The main queries, with the entity condition `filtroEmpresa` on
// DESCON.EMPRESA for the accounts and on RECDIS.EMPRESA or DESDIS.EMPRESA for
// the extra-budget fichas.
foundation::Consulta ConsultaCadastroContas(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaContaFontePagadora(const ContextoExecucao &ctx, const QString &filtroEmpresa);
foundation::Consulta ConsultaRelacionamentoReceitaExtra(const QString &filtroEmpresa);
foundation::Consulta ConsultaRelacionamentoDespesaExtra(const QString &filtroEmpresa);
// The exported extra-budget fichas still without their court code, which
// stop their relation file before its main query runs.
foundation::Consulta ConsultaSemCodigoReceitaExtra(const QString &filtroEmpresa);
foundation::Consulta ConsultaSemCodigoDespesaExtra(const QString &filtroEmpresa);

// The writers of the registry.
void CadastroContas(ArquivoSagres &arquivo);
void RelacionamentoCCorrenteFontePagadora(ArquivoSagres &arquivo);
void RelacionamentoReceitaExtra(ArquivoSagres &arquivo);
void RelacionamentoDespesaExtra(ArquivoSagres &arquivo);

} // namespace sagres
