// Writes the reconciliation and balance files of a large municipality's
// accounts (gerador_municipio: its registers and bank side) through the
// export's writers and, in the same run, fetches each writer's query with the
// Firebird layer alone. Prints both times and their ratio; the target is a
// writer at most 1.3 times its fetch.
//
//   bancos [scale] [month]      (defaults: 1, 12)
#include "MedicaoEscritor.h"
#include "gerador_bancos.h"

#include "sagres/SaldosBancarios.h"

using namespace Qt::Literals::StringLiterals;
using namespace bancada;

int main(int argc, char **argv)
{
    const int mes = argc > 2 ? std::atoi(argv[2]) : 12;
    return Executa(argc, argv, [mes](fb::Attachment &att, const gerador::Opcoes &opcoes, const QString &raiz) {
        gerador::Ano ano;
        const double geracao = Segundos([&] {
            gerador::GeraCadastros(att, ano, opcoes);
            gerador::GeraBancos(att, opcoes);
        });
        std::printf("year %d at scale %.2f: bank side generated in %.1f s; month %02d\n", ano.ano, opcoes.escala,
                    geracao, mes);

        RodadaMes rodada(att, ano, mes, raiz);
        rodada.ctx.janela.chINICIAL = false;   // the opening balances are written too
        Mede(u"ConciliacaoBancaria"_s, sagres::ConsultaConciliacaoBancaria(rodada.ctx, rodada.filtro("B.EMPRESA")),
             rodada.execucao);
        Mede(u"SaldoMensal"_s, sagres::ConsultaSaldoMensal(rodada.ctx, rodada.filtro("A.EMPRESA")), rodada.execucao);
        Mede(u"SaldoInicial"_s, sagres::ConsultaSaldoInicial(rodada.ctx, rodada.filtro("A.EMPRESA")), rodada.execucao);
    });
}
