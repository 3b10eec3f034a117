/*
 * Builds, once per process, the table the run walks to write the court files. Monta lists one
 * EntradaRegistro per file through Entrada, and RegistroSagres hands out a reference to that
 * single static vector. Each entry pairs an order number with the writer's name, the file name,
 * the status caption and the callable that writes the body. The DiarioFinanceiro entry alone also
 * carries a second callable, which takes the transaction, the context and the status output and
 * calls NumeraDiario.
 */
#include "sagres/RegistroSagres.h"

#include "sagres/AtualizacaoOrcamentaria.h"
#include "sagres/ContasBancarias.h"
#include "sagres/DiarioFinanceiro.h"
#include "sagres/Empenhos.h"
#include "sagres/Fornecedores.h"
#include "sagres/LancamentoContabil.h"
#include "sagres/Liquidacoes.h"
#include "sagres/Orcamento.h"
#include "sagres/Receitas.h"
#include "sagres/Restos.h"
#include "sagres/SaldosBancarios.h"

namespace sagres {

namespace {

// Decodes the three C strings as UTF-8, which accented captions such as "4. AÇÃO" need, and moves
// the callables into the entry; left at their defaults, both callables are null.
EntradaRegistro Entrada(int ordem, const char *escritor, const char *arquivo, const char *legenda,
                        CorpoEscritor corpo = nullptr, GravacaoPrevia gravacao = nullptr)
{
    return EntradaRegistro{ordem, QString::fromUtf8(escritor), QString::fromUtf8(arquivo),
                           QString::fromUtf8(legenda), std::move(corpo), std::move(gravacao)};
}

// Entries go by their first number, 1 to 37 with none skipped or repeated. The numbers inside the
// captions keep their own numbering, which skips and repeats (two captions begin with 11., two
// with 34., two with 46.), so changing the order never means changing a caption. Every entry here
// is given a body.
std::vector<EntradaRegistro> Monta()
{
    // LancamentoContabil goes in through a lambda that calls it with the file alone, and
    // DiarioFinanceiro's second callable through one that forwards the transaction, context and
    // status to NumeraDiario.
    return {
        Entrada(1, "Orcamento", "Orcamento.txt", "1. ORCAMENTO", Orcamento),
        Entrada(2, "UnidadeOrcamentaria", "UnidadeOrcamentaria.txt", "2. UNIDADE ORCAMENTARIA", UnidadeOrcamentaria),
        Entrada(3, "Programas", "Programas.txt", "3. PROGRAMAS", Programas),
        Entrada(4, "Acao", "Acao.txt", "4. AÇÃO", Acao),
        Entrada(5, "PPA", "PPA.txt", "5. PPA", PPA),
        Entrada(6, "Dotacao", "Dotacao.txt", "6. DOTAÇÃO", Dotacao),
        Entrada(7, "CadastroContas", "CadastroContaBancaria.txt", "8. CADASTRO DE CONTA BANCÁRIA", CadastroContas),
        Entrada(8, "RelacionamentoCCorrenteFontePagadora", "RelacionamentoCCorrenteFontePagadora.txt",
                "9. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA", RelacionamentoCCorrenteFontePagadora),
        Entrada(9, "RelacionamentoReceitaExtra", "RelacionamentoReceitaExtra.txt",
                "11. RELACIONAMENTO RECEITA EXTRA", RelacionamentoReceitaExtra),
        Entrada(10, "RelacionamentoDespesaExtra", "RelacionamentoDespesaExtra.txt",
                "11. RELACIONAMENTO DESPESA EXTRA", RelacionamentoDespesaExtra),
        Entrada(11, "ReceitaPrevista", "ReceitaPrevista.txt", "13. RECEITA PREVISTA ", ReceitaPrevista),
        Entrada(12, "AtualizacaoOrcamentaria", "AtualizacaoOrcamentaria.txt", "14. ATUALIZACAO ORCAMENTARIA ",
                AtualizacaoOrcamentaria),
        Entrada(13, "Decretos", "DecretoseOficios.txt", "15. DECRETOS E OFICIOS", Decretos),
        Entrada(14, "Empenhos", "Empenhos.txt", "16. EMPENHOS ", Empenhos),
        Entrada(15, "Estorno", "Estorno.txt", "17. ESTORNO ", Estorno),
        Entrada(16, "Liquidacao", "Liquidacao.txt", "18. LIQUIDACAO ", Liquidacao),
        Entrada(17, "EstornoLiquidacao", "EstornoLiquidacao.txt", "19. ESTORNO LIQUIDACAO", EstornoLiquidacao),
        Entrada(18, "Pagamentos", "Pagamentos.txt", "20. PAGAMENTOS ", Pagamentos),
        Entrada(19, "EstornoPagamento", "EstornoPagamento.txt", "21. ESTORNO DE PAGAMENTO", EstornoPagamento),
        Entrada(20, "Retencao", "Retencao.txt", "22. RETENCAO ", Retencao),
        Entrada(21, "ReceitaOrcamentaria", "ReceitaOrcamentaria.txt", "23. RECEITAORCAMENTARIA",
                ReceitaOrcamentaria),
        Entrada(22, "ReceitaExtra", "ReceitaExtra.txt", "24. RECEITAEXTRA", ReceitaExtra),
        Entrada(23, "DespesaExtra", "DespesaExtra.txt", "25. DESPESAEXTRA", DespesaExtra),
        Entrada(24, "TransfRecebida", "TransfRecebida.txt", "26. TRANSFRECEBIDA", TransfRecebida),
        Entrada(25, "TransfConcedida", "TransfConcedida.txt", "27. TRANSFCONCEDIDA", TransfConcedida),
        Entrada(26, "CancelamentoRestos", "CancelamentoRestos.txt", "28. CANCELAMENTORESTO", CancelamentoRestos),
        Entrada(27, "PagamentosRestos", "PagamentosRestos.txt", "29. PAGAMENTOSRESTOS", PagamentosRestos),
        Entrada(28, "EstornoPagamentoRestos", "EstornoPagamentoRestos.txt", "30. ESTORNO PAGAMENTOS RESTO ",
                EstornoPagamentoRestos),
        Entrada(29, "RetencaoRestos", "RetencaoRestos.txt", "31. RETENCAO RESTOS", RetencaoRestos),
        Entrada(30, "ConciliacaoBancaria", "ConciliacaoBancaria.txt", "32. CONCILIACAOBANCARIA", ConciliacaoBancaria),
        Entrada(31, "SaldoInicial", "SaldoInicial.txt", "33. SALDOINICIAL", SaldoInicial),
        Entrada(32, "SaldoMensal", "SaldoMensal.txt", "34. SALDOMENSAL", SaldoMensal),
        Entrada(33, "DiarioFinanceiro", "DiarioFinanceiro.txt", "35. DIARIOFINANCEIRO", DiarioFinanceiro,
                [](fb::Transaction &tx, const ContextoExecucao &ctx, SaidaStatus &s) { NumeraDiario(tx, ctx, s); }),
        Entrada(34, "LancamentoContabil", "LancamentoContabil.txt", "34. LANCAMENTO CONTABIL",
                [](ArquivoSagres &a) { LancamentoContabil(a); }),
        Entrada(35, "Fornecedores", "Fornecedores.txt", "46. FORNECEDORES", Fornecedores),
        Entrada(36, "Ordenador", "Ordenador.txt", "47. ORDENADORES ", Ordenador),
        Entrada(37, "CodigoAgrupamentoFolhaPagamento", "CodigoAgrupamentoFolhaPagamento.txt",
                "46. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO ", CodigoAgrupamentoFolhaPagamento),
    };
}

} // namespace

// The function-local static is built by the first call, exactly once even if several threads call
// at the same time, and it lives until the program ends. Callers get a const reference, so they
// cannot add, drop or reorder entries.
const std::vector<EntradaRegistro> &RegistroSagres()
{
    static const std::vector<EntradaRegistro> registro = Monta();
    return registro;
}

} // namespace sagres
