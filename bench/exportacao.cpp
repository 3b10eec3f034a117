// Writes the commitment, liquidation, payment and retention files (this
// year's and carried over) of one month of a large municipality's year
// (gerador_municipio) through the export's writers and, in the same run,
// fetches each writer's query with the Firebird layer alone. Prints both
// times and their ratio; the target is a writer at most 1.3 times its fetch.
//
//   exportacao [scale] [month]      (defaults: 1, 3)
#include "MedicaoEscritor.h"

#include "sagres/Empenhos.h"
#include "sagres/Liquidacoes.h"
#include "sagres/Restos.h"

using namespace Qt::Literals::StringLiterals;
using namespace bancada;

int main(int argc, char **argv)
{
    const int mes = argc > 2 ? std::atoi(argv[2]) : 3;
    return Executa(argc, argv, [mes](fb::Attachment &att, const gerador::Opcoes &opcoes, const QString &raiz) {
        gerador::Ano ano;
        const double geracao = Segundos([&] { ano = gerador::GeraAno(att, opcoes); });
        gerador::GravaTabelasTce(RetornaCaminho(u"TD"_s));
        std::printf("year %d at scale %.2f: %d commitments, %d annulments, generated in %.1f s; month %02d\n", ano.ano,
                    opcoes.escala, ano.empenhos, ano.estornos, geracao, mes);

        const QString saida = raiz + u"/saida/"_s;
        QDir().mkpath(saida);
        sagres::ContextoExecucao ctx = Contexto(att, ano, mes, saida);
        SemStatus status;
        sagres::LogErros log(sagres::PastasLog{saida, saida, saida});
        sagres::ExecucaoSagres execucao(ctx, status, log, att);
        const QString filtro = sagres::CondicaoEmpresa(ctx, u"B.EMPRESA"_s);
        Mede(u"Empenhos"_s, sagres::ConsultaEmpenhos(ctx, filtro), execucao);
        Mede(u"Estorno"_s, sagres::ConsultaEstorno(ctx, filtro), execucao);
        const QString fichaC = sagres::CondicaoEmpresa(ctx, u"C.EMPRESA"_s);
        Mede(u"Liquidacao"_s, sagres::ConsultaLiquidacao(ctx, filtro), execucao);
        Mede(u"EstornoLiquidacao"_s, sagres::ConsultaEstornoLiquidacao(ctx, filtro), execucao);
        Mede(u"Pagamentos"_s, sagres::ConsultaPagamentos(ctx, fichaC), execucao);
        Mede(u"EstornoPagamento"_s, sagres::ConsultaEstornoPagamento(ctx, fichaC), execucao);
        Mede(u"Retencao"_s, sagres::ConsultaRetencao(ctx, fichaC), execucao);
        Mede(u"CancelamentoRestos"_s, sagres::ConsultaCancelamentoRestos(ctx, filtro), execucao);
        Mede(u"PagamentosRestos"_s, sagres::ConsultaPagamentosRestos(ctx, fichaC), execucao);
        Mede(u"EstornoPagamentoRestos"_s, sagres::ConsultaEstornoPagamentoRestos(ctx, fichaC), execucao);
        Mede(u"RetencaoRestos"_s, sagres::ConsultaRetencaoRestos(ctx, fichaC), execucao);
    });
}
