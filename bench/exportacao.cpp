// Every file of one month of a large municipality's year (gerador_municipio)
// through the writers' frame, each measured against the bare fetch of its
// statements with the Firebird layer alone in the same run, both inside the
// run's snapshot, already open; then the whole month's run (the day-book's
// renumbering, the snapshot, the left-out-row checks, the 37 files in the
// run's order, the files and the log put in place) against the sum of those
// fetches plus the renumbering's bare fetch and prepared updates
// (PisoNumeracao) and the checks' time. Each round of that floor and each
// whole run starts from the same copy of the database. The run has "Não
// Exportar Arquivos Iniciais" unchecked, so every
// month writes the initial files too (the plan's, PPA.txt, only in January).
// Prints one table: file, lines, bare fetch, writer, ratio; then the whole
// run of the month's first export (the year as generated) against the month
// exported again (numbered before), with the bytes each renumbering wrote.
// Targets: a writer at most 1.3 times its fetch, the whole run at most 1.2
// times its floor, the month exported again at most 1.2 times its first export.
//
//   exportacao [scale] [month] [writers [rounds]]     (defaults: 1, 3)
//
// Given a comma-separated list of writers (Orcamento,Programas,...), only
// their files are measured, each the best of `rounds` (default 60), and the
// whole run is left out: the files of a millisecond, whose frame is most of
// their time, without the whole run's quarter of an hour.
#include "BytesEscritos.h"
#include "MedicaoEscritor.h"
#include "PisoNumeracao.h"

#include "sagres/ArquivoTXT.h"
#include "sagres/AtualizacaoOrcamentaria.h"
#include "sagres/ContasBancarias.h"
#include "sagres/DiarioFinanceiro.h"
#include "sagres/DiarioFinanceiroNumeracao.h"
#include "sagres/Empenhos.h"
#include "sagres/Fornecedores.h"
#include "sagres/LancamentoContabil.h"
#include "sagres/Liquidacoes.h"
#include "sagres/Orcamento.h"
#include "sagres/Receitas.h"
#include "sagres/Restos.h"
#include "sagres/SaldosBancarios.h"

#include "pcasp/IConexaoPCASP.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVRAX.h"

#include "platform/fb/Transaction.h"

#include <functional>
#include <map>
#include <optional>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace bancada;

namespace {

// The PCASP rules database read through its own attachment.
class ConexaoPCASP : public pcasp::IConexaoPCASP
{
public:
    explicit ConexaoPCASP(fb::Attachment &att) : m_att(att) {}
    void conecta() override {}
    fb::Result consulta(const QString &sql, const fb::Params &params) override { return m_att.query(sql, params); }
    void desconecta() override {}

private:
    fb::Attachment &m_att;
};

class SemAvisoGravacao : public sagres::AvisoGravacao
{
public:
    void mostra(const QString &) override {}
    void fecha() override {}
};

// A line of the table; a time of 0 or less is not measured there.
void Linha(const QString &arquivo, const QString &linhas, double busca, double escrita)
{
    const auto tempo = [](double s) { return s > 0 ? QString::number(s, 'f', 3) : u"-"_s; };
    const QString razao = busca > 0 && escrita > 0 ? QString::number(escrita / busca, 'f', 2) : u"-"_s;
    std::printf("%-38s %9s %10s %10s %7s\n", qPrintable(arquivo), qPrintable(linhas), qPrintable(tempo(busca)),
                qPrintable(tempo(escrita)), qPrintable(razao));
}

// The database file copied over `destino` and flushed to the disk: with
// forced writes on, the engine's first write would otherwise wait for the
// whole copy to reach the disk.
void CopiaBanco(const QString &origem, const QString &destino)
{
    QFile::remove(destino);
    if (!QFile::copy(origem, destino))
        throw std::runtime_error("cannot copy " + origem.toStdString());
    QFile copia(destino);
    if (!copia.open(QIODevice::ReadWrite) || ::fsync(copia.handle()) != 0)
        throw std::runtime_error("cannot flush " + destino.toStdString());
}

// The file steps every writer takes whatever its rows, each the best of
// `rodadas`, on a file of two lines: the old file deleted and the new one
// created, its lines written and the file closed, the file read back for its
// lines and size. Measured alone, and again with `antes` (the fetch of a
// small file's statement) run untimed before each round, as in a run, where
// the file steps follow the engine's work: the kernel's paths are then cold.
struct Moldura
{
    double criacao = 1e9, gravacao = 1e9, leitura = 1e9;
};

Moldura MedeMoldura(const QString &caminho, int rodadas, const std::function<void()> &antes = {})
{
    const QString linha(73, u'X');
    Moldura m;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        if (antes)
            antes();
        std::optional<sagres::ArquivoTXT> txt;
        m.criacao = std::min(m.criacao, Segundos([&] { txt.emplace(caminho); }));
        m.gravacao = std::min(m.gravacao, Segundos([&] {
            txt->escreveLinha(linha);
            txt->escreveLinha(linha);
            txt->fecha();
        }));
        txt.reset();
        m.leitura = std::min(m.leitura, Segundos([&] { sagres::LeConteudo(caminho); }));
    }
    return m;
}

void MostraMoldura(const char *quando, const Moldura &m)
{
    std::printf("the file frame %s: delete and create %.3f ms, write and close %.3f ms, read back %.3f ms, "
                "together %.3f ms\n",
                quando, m.criacao * 1e3, m.gravacao * 1e3, m.leitura * 1e3, (m.criacao + m.gravacao + m.leitura) * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    const int mes = argc > 2 ? std::atoi(argv[2]) : 3;
    const QStringList somente = argc > 3 ? QString::fromLatin1(argv[3]).split(u',') : QStringList();
    const int rodadasSomente = argc > 4 ? std::atoi(argv[4]) : 60;
    return Executa(argc, argv, [mes, &somente, rodadasSomente](fb::Attachment &geracaoAno, const gerador::Opcoes &opcoes, const QString &raiz) {
        gerador::Ano ano;
        const double geracao = Segundos([&] { ano = gerador::GeraAno(geracaoAno, opcoes); });
        gerador::GravaTabelasTce(foundation::RetornaCaminho(u"TD"_s));
        std::printf("year %d at scale %.2f: %d commitments, %d annulments, generated in %.1f s; month %02d\n", ano.ano,
                    opcoes.escala, ano.empenhos, ano.estornos, geracao, mes);

        // The PCASP engine of the accounting-entry file, on the rules database.
        const QString bancoPcasp = raiz + u"/VRAX_8/KELMOR/TCE_PCASP.FDB"_s;
        TestDatabase::copyTemplate(u"pcasp"_s, bancoPcasp);
        fb::Attachment attPcasp(TestDatabase::client(), TestDatabase::options(bancoPcasp));
        ConexaoPCASP conexaoPcasp(attPcasp);
        pcasp::TPCASP motor(u"PB"_s, std::make_unique<pcasp::TPCASPDataVRAX>(conexaoPcasp), QString::number(ano.ano));
        SemAvisoGravacao aviso;

        // The registry with the two writers that need the window's helpers
        // given theirs: the wait notice and the engine.
        std::vector<sagres::EntradaRegistro> registro = sagres::RegistroSagres();
        for (sagres::EntradaRegistro &e : registro) {
            if (e.gravacao)
                e.gravacao = [&aviso](fb::Transaction &tx, const sagres::ContextoExecucao &x,
                                      sagres::SaidaStatus &s) { sagres::NumeraDiario(tx, x, s, aviso); };
            else if (e.escritor == u"LancamentoContabil"_s)
                e.corpo = [&motor](sagres::ArquivoSagres &a) { sagres::LancamentoContabil(a, motor); };
        }

        const QString saida = raiz + u"/saida/"_s;
        QDir().mkpath(saida);
        sagres::ContextoExecucao ctx = Contexto(geracaoAno, ano, mes, saida);
        // The year as generated, no month numbered yet: where every first
        // export of the month starts.
        const QString nuncaNumerado = raiz + u"/nunca_numerado.fdb"_s;
        const fb::AttachmentOptions opcoesBanco = geracaoAno.options();
        geracaoAno.detach();
        CopiaBanco(opcoesBanco.location, nuncaNumerado);
        fb::Attachment att(TestDatabase::client(), opcoesBanco);
        ctx.janela.edEmpresa = u"1"_s;
        ctx.janela.chINICIAL = false;
        SemStatus status;
        sagres::LogErros log(sagres::PastasLog{saida, saida, saida});
        // The day-book's old record versions (the numbering rewrites the
        // month's postings) are collected before anything is measured: a
        // measure pays for no earlier run's garbage.
        const auto coleta = [](fb::Attachment &a) { a.query(u"SELECT COUNT(*) FROM CONDIA_TCE"_s); };
        // The run's writes (the postings numbered) once, then its snapshot,
        // where every file and every floor's fetch below reads; nothing
        // measured before the whole runs writes to the database again.
        const auto gravacoes = [&registro, &ctx](fb::Attachment &a, sagres::SaidaStatus &s) {
            fb::Transaction tx(a);
            for (const sagres::EntradaRegistro &e : registro)
                if (e.gravacao)
                    e.gravacao(tx, ctx, s);
            tx.commit();
        };
        coleta(att);
        gravacoes(att, status);
        coleta(att);
        auto execucao = std::make_unique<sagres::ExecucaoSagres>(ctx, status, log, att);
        const auto filtro = [&ctx](const char *coluna) { return sagres::CondicaoEmpresa(ctx, QLatin1String(coluna)); };
        // The main query of every writer.
        std::map<QString, foundation::Consulta> consultas = {
            {u"Orcamento"_s, sagres::ConsultaOrcamento(ctx)},
            {u"UnidadeOrcamentaria"_s, sagres::ConsultaUnidadeOrcamentaria(ctx)},
            {u"Programas"_s, sagres::ConsultaProgramas(ctx)},
            {u"Acao"_s, sagres::ConsultaAcao(ctx)},
            {u"CadastroContas"_s, sagres::ConsultaCadastroContas(ctx, filtro("DESCON.EMPRESA"))},
            {u"RelacionamentoCCorrenteFontePagadora"_s,
             sagres::ConsultaContaFontePagadora(ctx, filtro("DESCON.EMPRESA"))},
            {u"RelacionamentoReceitaExtra"_s, sagres::ConsultaRelacionamentoReceitaExtra(filtro("RECDIS.EMPRESA"))},
            {u"RelacionamentoDespesaExtra"_s, sagres::ConsultaRelacionamentoDespesaExtra(filtro("DESDIS.EMPRESA"))},
            {u"Decretos"_s, sagres::ConsultaDecretos(ctx)},
            {u"DiarioFinanceiro"_s, sagres::ConsultaDiarioFinanceiro(ctx, filtro("A.UG"))},
            {u"LancamentoContabil"_s, sagres::ConsultaLancamentoContabil(ctx, filtro("CONDIA_TCE.UG"), motor)},
            {u"Dotacao"_s, sagres::ConsultaDotacao(ctx)},
            {u"PPA"_s, sagres::ConsultaPPA(ctx)},
            {u"ReceitaPrevista"_s, sagres::ConsultaReceitaPrevista(ctx, filtro("R.EMPRESA"))},
            {u"AtualizacaoOrcamentaria"_s, sagres::ConsultaAtualizacaoOrcamentaria(ctx, filtro("C.EMPRESA"))},
            {u"Empenhos"_s, sagres::ConsultaEmpenhos(ctx, filtro("B.EMPRESA"))},
            {u"Estorno"_s, sagres::ConsultaEstorno(ctx, filtro("B.EMPRESA"))},
            {u"Liquidacao"_s, sagres::ConsultaLiquidacao(ctx, filtro("B.EMPRESA"))},
            {u"EstornoLiquidacao"_s, sagres::ConsultaEstornoLiquidacao(ctx, filtro("B.EMPRESA"))},
            {u"Pagamentos"_s, sagres::ConsultaPagamentos(ctx, filtro("C.EMPRESA"))},
            {u"EstornoPagamento"_s, sagres::ConsultaEstornoPagamento(ctx, filtro("C.EMPRESA"))},
            {u"Retencao"_s, sagres::ConsultaRetencao(ctx, filtro("C.EMPRESA"))},
            {u"ReceitaOrcamentaria"_s, sagres::ConsultaReceitaOrcamentaria(ctx, filtro("R.EMPRESA"))},
            {u"ReceitaExtra"_s, sagres::ConsultaReceitaExtra(ctx, filtro("B.EMPRESA"))},
            {u"DespesaExtra"_s, sagres::ConsultaDespesaExtra(ctx, filtro("B.EMPRESA"))},
            {u"TransfRecebida"_s, sagres::ConsultaTransfRecebida(ctx)},
            {u"TransfConcedida"_s, sagres::ConsultaTransfConcedida(ctx)},
            {u"CancelamentoRestos"_s, sagres::ConsultaCancelamentoRestos(ctx, filtro("B.EMPRESA"))},
            {u"PagamentosRestos"_s, sagres::ConsultaPagamentosRestos(ctx, filtro("C.EMPRESA"))},
            {u"EstornoPagamentoRestos"_s, sagres::ConsultaEstornoPagamentoRestos(ctx, filtro("C.EMPRESA"))},
            {u"RetencaoRestos"_s, sagres::ConsultaRetencaoRestos(ctx, filtro("C.EMPRESA"))},
            {u"ConciliacaoBancaria"_s, sagres::ConsultaConciliacaoBancaria(ctx, filtro("B.EMPRESA"))},
            {u"SaldoInicial"_s, sagres::ConsultaSaldoInicial(ctx, filtro("A.EMPRESA"))},
            {u"SaldoMensal"_s, sagres::ConsultaSaldoMensal(ctx, filtro("A.EMPRESA"))},
            {u"Fornecedores"_s, sagres::ConsultaFornecedores(ctx, filtro("D.EMPRESA"), filtro("P.EMPRESA"))},
            {u"Ordenador"_s, sagres::ConsultaOrdenador(ctx, filtro("TABEMPRESA.EMPRESA"))},
            {u"CodigoAgrupamentoFolhaPagamento"_s, sagres::ConsultaAgrupamentoFolha(ctx)},
        };

        // The plan goes in the January run only: in another month its file
        // has no fetch of its own in the floor.
        if (!ctx.janeiro())
            consultas.erase(u"PPA"_s);
        // The statements a writer runs before its main query, which the
        // floor fetches too: the extra-budget relation files first look for
        // fichas without their court code, the day-book reads its histories.
        const std::map<QString, foundation::Consulta> verificacoes = {
            {u"DiarioFinanceiro"_s, sagres::ConsultaHistoricosDiario(ctx)},
            {u"RelacionamentoReceitaExtra"_s, sagres::ConsultaSemCodigoReceitaExtra(filtro("RECDIS.EMPRESA"))},
            {u"RelacionamentoDespesaExtra"_s, sagres::ConsultaSemCodigoDespesaExtra(filtro("DESDIS.EMPRESA"))},
        };
        const auto consultasDe = [&](const QString &escritor) {
            std::vector<foundation::Consulta> lista;
            if (const auto v = verificacoes.find(escritor); v != verificacoes.end())
                lista.push_back(v->second);
            lista.push_back(consultas.at(escritor));
            return lista;
        };

        std::printf("\n%-38s %9s %10s %10s %7s\n", "file", "lines", "fetch (s)", "writer (s)", "ratio");
        // As the run: the left-out rows of every table are looked for before
        // the first file, so no file's measure carries them. Their time here,
        // with the numbering's old record versions already collected, is the
        // run's own reads: counted in the whole run's floor.
        const double omitidas = Segundos([&] { execucao->omissoes.verificaTodas(); });
        Linha(u"left-out-row checks (every table)"_s, u"-"_s, 0, omitidas);
        double buscas = 0, buscaDiario = 0;
        for (const sagres::EntradaRegistro &e : registro) {
            if (!somente.isEmpty()) {
                if (somente.contains(e.escritor)) {
                    const Medida m = MedeEscritor(e.escritor, consultasDe(e.escritor), *execucao, rodadasSomente, &e);
                    std::printf("%-38s %9zu %8.3f ms %8.3f ms %7.2f\n", qPrintable(e.arquivo), m.linhas,
                                m.busca * 1e3, m.escrita * 1e3, m.escrita / m.busca);
                }
                continue;
            }
            if (!consultas.contains(e.escritor)) {
                execucao->log.recria();
                const double escrita = Segundos([&] { sagres::ExecutaEscritor(e, *execucao); });
                Linha(e.arquivo, u"-"_s, 0, escrita);
                continue;
            }
            // A file of a few milliseconds is measured over more rounds: a
            // tenth of a millisecond of noise would be a tenth of its ratio.
            Medida m = MedeEscritor(e.escritor, consultasDe(e.escritor), *execucao, 5, &e);
            if (m.busca < 0.05)
                m = MedeEscritor(e.escritor, consultasDe(e.escritor), *execucao, 30, &e);
            if (e.escritor == u"DiarioFinanceiro"_s)
                buscaDiario = m.busca;
            buscas += m.busca;
            Linha(e.arquivo, QString::number(m.linhas), m.busca, m.escrita);
        }
        if (!somente.isEmpty()) {
            std::printf("\n");
            MostraMoldura("alone", MedeMoldura(saida + u"moldura.txt"_s, rodadasSomente));
            const auto primeira = consultasDe(somente.first());
            std::size_t linhas = 0;
            MostraMoldura("after a fetch", MedeMoldura(saida + u"moldura.txt"_s, rodadasSomente, [&] {
                              Busca(execucao->leitura(), primeira, linhas);
                          }));
            return;
        }

        // The whole month in the run's order, as the run calls the frame,
        // against the renumbering's floor. How long a renumbering takes
        // depends much on the state the earlier ones left the postings' pages
        // in: with forced writes every page the cache gives back is a write
        // to the disk, and how many there are varies from one renumbering to
        // the next by a factor of two. So every round of the floor and every
        // whole run starts from the same copy of the database, taken here
        // with the old versions collected.
        execucao.reset();
        coleta(att);
        const fb::AttachmentOptions banco = att.options();
        att.detach();
        const QString estado = raiz + u"/estado.fdb"_s;
        CopiaBanco(banco.location, estado);
        const PeriodoNumeracao periodoNumeracao{ctx.dtIni, ctx.dtFim};
        double numeracao = 1e9;
        int lancamentos = 0;
        // The best of the whole runs that start from `origem`.
        struct RodadaToda
        {
            double todo = 1e9, numeracao = 0, verificacoes = 0, colocacao = 0;
            long long escritos = 0; // bytes the renumbering wrote to the disk
            std::vector<double> partes;
            int entradasLog = 0;
        };
        const auto rodadaToda = [&](const QString &origem, RodadaToda &melhor) {
            CopiaBanco(origem, banco.location);
            fb::Attachment a(TestDatabase::client(), banco);
            SemStatus statusRodada;
            sagres::LogErros logRodada(sagres::PastasLog{saida, saida, saida});
            logRodada.recria();
            coleta(a);
            RodadaToda r;
            r.partes.resize(registro.size());
            // As the run: its writes, then its snapshot, the files, the snapshot's end.
            r.todo = Segundos([&] {
                const long long antes = BytesEscritos();
                r.numeracao = Segundos([&] { gravacoes(a, statusRodada); });
                r.escritos = BytesEscritos() - antes;
                sagres::ExecucaoSagres rodadaMes(ctx, statusRodada, logRodada, a);
                r.verificacoes = Segundos([&] { rodadaMes.omissoes.verificaTodas(); });
                for (std::size_t i = 0; i < registro.size(); ++i)
                    r.partes[i] = Segundos([&] { sagres::ExecutaEscritor(registro[i], rodadaMes); });
                rodadaMes.leitura().end();
                // The files and the log put in place together, one rename each.
                r.colocacao = Segundos([&] {
                    logRodada.preparaGravacao(rodadaMes.lote);
                    if (!rodadaMes.lote.substitui().empty())
                        throw std::runtime_error("a file of the run could not be put in place");
                });
            });
            r.entradasLog = logRodada.cdsXML_Erros().recordCount();
            if (r.todo < melhor.todo)
                melhor = r;
        };
        // The month exported again (numbered before, as `estado` is) and the
        // month's first export, from the year as generated.
        RodadaToda novamente, primeira;
        for (int rodada = 0; rodada < 3; ++rodada) {
            CopiaBanco(estado, banco.location);
            {
                fb::Attachment a(TestDatabase::client(), banco);
                coleta(a);
                numeracao = std::min(numeracao, PisoNumeracao(a, periodoNumeracao, true, lancamentos));
            }
            rodadaToda(estado, novamente);
            rodadaToda(nuncaNumerado, primeira);
        }
        const double todo = novamente.todo, numeracaoMelhor = novamente.numeracao,
                     verificacoesMelhor = novamente.verificacoes, colocacaoMelhor = novamente.colocacao;
        const std::vector<double> &melhores = novamente.partes;
        const int entradasLog = novamente.entradasLog;
        Linha(u"renumbering (fetch + prepared updates)"_s, QString::number(lancamentos), numeracao,
              numeracaoMelhor);
        const auto diario = std::find_if(registro.begin(), registro.end(), [](const sagres::EntradaRegistro &e) {
            return e.escritor == u"DiarioFinanceiro"_s;
        });
        Linha(u"DiarioFinanceiro.txt in the whole run"_s, u"-"_s, buscaDiario,
              melhores[std::size_t(diario - registro.begin())]);
        std::printf("\nthe files of the best whole run, where they took 10 ms or more:\n");
        for (std::size_t i = 0; i < registro.size(); ++i)
            if (melhores[i] >= 0.01)
                std::printf("  %-38s %10.3f\n", qPrintable(registro[i].arquivo), melhores[i]);
        // The floor of the whole run: every file's bare fetch, the
        // renumbering's fetch and prepared updates, and the left-out-row
        // checks as measured above. In the run they pay for collecting the
        // numbering's old record versions, as its first reader did before.
        std::printf("  %-38s %10.3f\n", "left-out-row checks", verificacoesMelhor);
        std::printf("  %-38s %10.3f\n", "files and log put in place", colocacaoMelhor);
        const double piso = buscas + numeracao + omitidas;
        std::printf("%-38s %9s %10.3f %10.3f %7.2f  (target <= 1.20)\n", "whole run (37 files)", "", piso, todo,
                    todo / piso);
        std::printf("of the floor: %.3f s bare fetches of the 37 files, %.3f s renumbering (%d postings), "
                    "%.3f s left-out-row checks\n",
                    buscas, numeracao, lancamentos, omitidas);
        std::printf("log entries of the run: %d\n", entradasLog);
        // Accountants export a month, correct it and export it again: each
        // export renumbers the month, and the next must cost what the first did.
        std::printf("\nthe month's first export:  whole run %.3f s, renumbering %.3f s, %.1f MB written by it\n",
                    primeira.todo, primeira.numeracao, double(primeira.escritos) / 1e6);
        std::printf("the month exported again:  whole run %.3f s, renumbering %.3f s, %.1f MB written by it\n",
                    novamente.todo, novamente.numeracao, double(novamente.escritos) / 1e6);
        std::printf("again / first: whole run %.2f (target <= 1.20), renumbering %.2f\n", novamente.todo / primeira.todo,
                    novamente.numeracao / primeira.numeracao);
    });
}
