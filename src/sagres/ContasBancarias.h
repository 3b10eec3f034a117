#pragma once

// The registers that tie money to accounts: the entity's bank accounts
// ("CadastroContaBancaria.txt", 94 characters), each account with the court's
// resource source ("RelacionamentoCCorrenteFontePagadora.txt", 26), and each
// exported extra-budget revenue and expense ficha with its court ledger
// account and court code ("RelacionamentoReceitaExtra.txt",
// "RelacionamentoDespesaExtra.txt", 45).

#include "sagres/ContextoExecucao.h"

#include <QString>

namespace sagres {

class ArquivoSagres;

// The main queries, with the entity condition `filtroEmpresa` on
// DESCON.EMPRESA for the accounts and on RECDIS.EMPRESA or DESDIS.EMPRESA for
// the extra-budget fichas.
ConsultaSagres ConsultaCadastroContas(const ContextoExecucao &ctx, const QString &filtroEmpresa);
ConsultaSagres ConsultaContaFontePagadora(const ContextoExecucao &ctx, const QString &filtroEmpresa);
ConsultaSagres ConsultaRelacionamentoReceitaExtra(const QString &filtroEmpresa);
ConsultaSagres ConsultaRelacionamentoDespesaExtra(const QString &filtroEmpresa);
// The exported extra-budget fichas still without their court code, which
// stop their relation file before its main query runs.
ConsultaSagres ConsultaSemCodigoReceitaExtra(const QString &filtroEmpresa);
ConsultaSagres ConsultaSemCodigoDespesaExtra(const QString &filtroEmpresa);

// The writers of the registry.
void CadastroContas(ArquivoSagres &arquivo);
void RelacionamentoCCorrenteFontePagadora(ArquivoSagres &arquivo);
void RelacionamentoReceitaExtra(ArquivoSagres &arquivo);
void RelacionamentoDespesaExtra(ArquivoSagres &arquivo);

} // namespace sagres
