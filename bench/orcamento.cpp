// Writes the budget files of a large municipality's year (gerador_municipio
// with its budget part) through the export's writers and, in the same run,
// fetches each writer's query with the Firebird layer alone: the dotations in
// January and the budget changes in December, each at most 1.3 times its
// fetch; the multi-year plan's statement (January) is printed with its time.
//
//   orcamento [scale]      (default: 1)
#include "MedicaoEscritor.h"
#include "gerador_orcamento.h"

#include "sagres/AtualizacaoOrcamentaria.h"
#include "sagres/Orcamento.h"

using namespace Qt::Literals::StringLiterals;
using namespace bancada;

int main(int argc, char **argv)
{
    return Executa(argc, argv, [](fb::Attachment &att, const gerador::Opcoes &opcoes, const QString &raiz) {
        gerador::Ano ano;
        const double geracao = Segundos([&] {
            gerador::GeraCadastros(att, ano, opcoes);
            gerador::GeraOrcamento(att, ano);
        });
        const auto conta = [&](const char *tabela) {
            return att.query(u"SELECT COUNT(*) FROM "_s + QLatin1String(tabela)).rows.at(0).at(0).toInt();
        };
        std::printf("year %d at scale %.2f: %d fichas, %d plan actions, %d decrees, %d budget changes "
                    "(%d in December), generated in %.1f s\n",
                    ano.ano, opcoes.escala, ano.fichas, conta("PPA_ACOES"), conta("CADDECRETO"), conta("DESALD"),
                    att.query(u"SELECT COUNT(*) FROM DESALD WHERE DTLAN >= ?"_s, {QDate(ano.ano, 12, 1)})
                        .rows.at(0).at(0).toInt(),
                    geracao);

        const QString saida = raiz + u"/saida/"_s;
        QDir().mkpath(saida);
        SemStatus status;
        sagres::LogErros log(sagres::PastasLog{saida, saida, saida});

        sagres::ContextoExecucao janeiro = Contexto(att, ano, 1, saida);
        sagres::ExecucaoSagres execucaoJaneiro(janeiro, status, log, att);
        Mede(u"Dotacao"_s, sagres::ConsultaDotacao(janeiro), execucaoJaneiro);
        Mede(u"PPA"_s, sagres::ConsultaPPA(janeiro), execucaoJaneiro);

        sagres::ContextoExecucao dezembro = Contexto(att, ano, 12, saida);
        sagres::ExecucaoSagres execucaoDezembro(dezembro, status, log, att);
        Mede(u"AtualizacaoOrcamentaria"_s,
             sagres::ConsultaAtualizacaoOrcamentaria(dezembro, sagres::CondicaoEmpresa(dezembro, u"C.EMPRESA"_s)),
             execucaoDezembro);
    });
}
