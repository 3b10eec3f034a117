// Writes the revenue, extra-budget, transfer, supplier and authoriser files of
// one month of a large municipality's year (gerador_municipio) through the
// export's writers and, in the same run, fetches each writer's query with the
// Firebird layer alone. Prints both times and their ratio; the target is
// ReceitaOrcamentaria and Fornecedores at most 1.3 times their fetch.
//
//   receitas [scale] [month]      (defaults: 1, 3)
#include "MedicaoEscritor.h"

#include "sagres/Fornecedores.h"
#include "sagres/Receitas.h"

using namespace Qt::Literals::StringLiterals;
using namespace bancada;

int main(int argc, char **argv)
{
    const int mes = argc > 2 ? std::atoi(argv[2]) : 3;
    return Executa(argc, argv, [mes](fb::Attachment &att, const gerador::Opcoes &opcoes, const QString &raiz) {
        gerador::Ano ano;
        const double geracao = GeraAnoCompleto(att, opcoes, ano);
        std::printf("year %d at scale %.2f: %d creditors, generated in %.1f s; month %02d\n", ano.ano, opcoes.escala,
                    ano.credores, geracao, mes);

        RodadaMes rodada(att, ano, mes, raiz);
        const sagres::ContextoExecucao &ctx = rodada.ctx;
        sagres::ExecucaoSagres &execucao = rodada.execucao;
        Mede(u"ReceitaOrcamentaria"_s, sagres::ConsultaReceitaOrcamentaria(ctx, rodada.filtro("R.EMPRESA")), execucao);
        Mede(u"Fornecedores"_s,
             sagres::ConsultaFornecedores(ctx, rodada.filtro("D.EMPRESA"), rodada.filtro("P.EMPRESA")), execucao);
        Mede(u"ReceitaExtra"_s, sagres::ConsultaReceitaExtra(ctx, rodada.filtro("B.EMPRESA")), execucao);
        Mede(u"DespesaExtra"_s, sagres::ConsultaDespesaExtra(ctx, rodada.filtro("B.EMPRESA")), execucao);
        Mede(u"TransfRecebida"_s, sagres::ConsultaTransfRecebida(ctx), execucao);
        Mede(u"TransfConcedida"_s, sagres::ConsultaTransfConcedida(ctx), execucao);
        Mede(u"Ordenador"_s, sagres::ConsultaOrdenador(ctx, rodada.filtro("TABEMPRESA.EMPRESA")), execucao);
    });
}
