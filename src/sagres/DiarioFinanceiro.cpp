#include "sagres/DiarioFinanceiro.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/DiarioFinanceiroNumeracao.h"
#include "sagres/EscritorSagres.h"

#include "foundation/FuncoesTce.h"

#include "platform/fb/Attachment.h"

using namespace Qt::Literals::StringLiterals;

namespace sagres {

namespace {

constexpr int kLarguraHistorico = 150;

// The numbering drives the row bar as well; postings to number are not yet
// rows to export, so the run's "something exported" stays as it was.
void BarraDaNumeracao(ArquivoSagres &arquivo, int total)
{
    const bool exportar = arquivo.ctx().ARQUIVOEXPORTAR;
    arquivo.iniciaLinhas(total);
    arquivo.ctx().ARQUIVOEXPORTAR = exportar;
}

HistoricosDiario LeHistoricos(fb::Attachment &conexao, const ContextoExecucao &ctx, fb::Transaction &tx)
{
    // MIN skips null texts, so a number with any text gets the same one at
    // every run, whatever order the postings were stored in.
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"D.DATAE"_s);
    const fb::Result r = conexao.query(u"SELECT D.SEQ_SAGRES, MIN(D.DISCRI) AS DISCRI FROM CONDIA_TCE D "
                                       "WHERE (NOT D.SEQ_SAGRES IS NULL)"_s
                                           + periodo.texto + u" GROUP BY D.SEQ_SAGRES"_s,
                                       periodo.parametros, &tx);
    HistoricosDiario historicos;
    historicos.reserve(qsizetype(r.rows.size()));
    for (const fb::Row &linha : r.rows)
        historicos.insert(linha[0].toInt(), linha[1].toString());
    return historicos;
}

} // namespace

ConsultaSagres ConsultaDiarioFinanceiro(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    const QString encerramento = ctx.dezembro() ? QString() : u" AND (A.IE < 32) "_s;
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DATAE"_s);
    return {u"SELECT DISTINCT A.SEQ_SAGRES, A.UG, A.DATAE, "_s + SelecaoTipoLancamento()
                + u" FROM CONDIA_TCE A WHERE (NOT A.BALCO IS NULL) AND (NOT A.SEQ_SAGRES IS NULL)"_s + periodo.texto
                + encerramento + filtroEmpresa + u" ORDER BY 1, 2, 3, 4"_s,
            periodo.parametros};
}

namespace {

void EscreveDiario(ArquivoSagres &arquivo, const fb::Result &linhas, const HistoricosDiario &historicos)
{
    arquivo.iniciaLinhas(int(linhas.rows.size()));
    const int SEQ_SAGRES = linhas.indexOf(u"SEQ_SAGRES"_s);
    const int UG = linhas.indexOf(u"UG"_s);
    const int DATAE = linhas.indexOf(u"DATAE"_s);
    const int TIPO = linhas.indexOf(u"TIPO"_s);
    for (const fb::Row &l : linhas.rows) {
        const int numero = l[SEQ_SAGRES].toInt();
        arquivo.escreve(arquivo.linha()
                            .ug(l[UG].toInt())
                            .numerico(QString::number(numero), 8)
                            .data(l[DATAE].toDate())
                            .bruto(u"1"_s, 1)
                            .bruto(l[TIPO].toString(), 1)
                            .literal(CampoHistorico(historicos, numero))
                            .zeros());
        arquivo.avancaLinha();
    }
}

} // namespace

QString CampoHistorico(const HistoricosDiario &historicos, int numero)
{
    const auto historico = historicos.constFind(numero);
    if (historico == historicos.cend())
        return FormataTexto(kLarguraHistorico, u"HISTÓRICO NÃO INFORMADO"_s);
    return FormataTexto(kLarguraHistorico, LimpaTexto(RemoveQuebras(historico->left(kLarguraHistorico))));
}

void DiarioFinanceiro(ArquivoSagres &arquivo, AvisoGravacao &aviso)
{
    const ConsultaSagres selecao = ConsultaDiarioFinanceiro(arquivo.ctx(), arquivo.filtroEmpresa(u"A.UG"_s));
    NumeracaoDiario numeracao(arquivo.conexao(), aviso);
    numeracao.aoIniciar = [&arquivo](int total) { BarraDaNumeracao(arquivo, total); };
    numeracao.aoAvancar = [&arquivo] { arquivo.avancaLinha(); };
    // Read before the numbers are committed: another workstation numbering the
    // same month cannot slip other numbers into this file.
    HistoricosDiario historicos;
    fb::Result linhas;
    numeracao.executa(arquivo.ctx(), [&](fb::Transaction &tx) {
        historicos = LeHistoricos(arquivo.conexao(), arquivo.ctx(), tx);
        linhas = arquivo.conexao().query(selecao.sql, selecao.parametros, &tx);
    });
    EscreveDiario(arquivo, linhas, historicos);
}

void DiarioFinanceiro(ArquivoSagres &arquivo)
{
    AvisoAguarde aviso;
    DiarioFinanceiro(arquivo, aviso);
}

} // namespace sagres
