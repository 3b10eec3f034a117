#include "sagres/DiarioFinanceiro.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/DiarioFinanceiroNumeracao.h"
#include "sagres/ErroSagres.h"
#include "sagres/StatusSagres.h"

#include "foundation/FuncoesTce.h"

#include "platform/fb/Columns.h"
#include "platform/fb/Snapshot.h"

#include <QElapsedTimer>

using namespace Qt::Literals::StringLiterals;

namespace sagres {

namespace {

constexpr int kLarguraHistorico = 150;

// How often the numbering tells its progress and lets the window answer: a
// large month takes many seconds, and "Cancelar" must be heard meanwhile.
constexpr int kIntervaloProgressoMs = 200;

// The numbering's progress on the status line and the row bar. The window
// handles its messages every kIntervaloProgressoMs and at the end; a
// "Cancelar" pressed meanwhile stops the numbering at the next posting.
class ProgressoNumeracao
{
public:
    ProgressoNumeracao(const ContextoExecucao &ctx, SaidaStatus &status) : m_ctx(ctx), m_status(status) {}

    void inicia(int total)
    {
        m_total = total;
        m_status.iniciaLinhas(total);
        informa();
    }

    void avanca()
    {
        ++m_numerados;
        m_status.avancaLinha();
        if (m_numerados == m_total || m_relogio.hasExpired(kIntervaloProgressoMs))
            informa();
        else if (m_ctx.Parar)
            throw AbortoSilencioso();
    }

private:
    void informa()
    {
        m_status.legenda(TextoProgressoNumeracao(m_numerados, m_total));
        m_status.processaMensagens();
        m_relogio.start();
        if (m_ctx.Parar)
            throw AbortoSilencioso();
    }

    const ContextoExecucao &m_ctx;
    SaidaStatus &m_status;
    QElapsedTimer m_relogio;
    int m_total = 0;
    int m_numerados = 0;
};

HistoricosDiario LeHistoricos(fb::Snapshot &conexao, const ContextoExecucao &ctx)
{
    const foundation::Consulta consulta = ConsultaHistoricosDiario(ctx);
    const fb::Result r = conexao.query(consulta.sql, consulta.parametros);
    enum class C { SEQ_SAGRES, DISCRI };
    const fb::Columns<C, 2> colunas(r, {"SEQ_SAGRES", "DISCRI"});
    HistoricosDiario historicos;
    historicos.reserve(qsizetype(r.rows.size()));
    for (const fb::Row &linha : r.rows)
        historicos.insert(colunas.of(linha, C::SEQ_SAGRES).toInt(), colunas.of(linha, C::DISCRI).toString());
    return historicos;
}

} // namespace

foundation::Consulta ConsultaHistoricosDiario(const ContextoExecucao &ctx)
{
    // MIN skips null texts, so a number with any text gets the same one at
    // every run, whatever order the postings were stored in.
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"D.DATAE"_s);
    return {u"SELECT D.SEQ_SAGRES, MIN(D.DISCRI) AS DISCRI FROM CONDIA_TCE D WHERE (NOT D.SEQ_SAGRES IS NULL)"_s
                + periodo.texto + u" GROUP BY D.SEQ_SAGRES"_s,
            periodo.parametros};
}

foundation::Consulta ConsultaDiarioFinanceiro(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    const QString encerramento = ctx.dezembro() ? QString() : u" AND (A.IE < 32) "_s;
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DATAE"_s);
    // One line per entry and entity: the postings of an entry share its day,
    // not their time of day.
    return {u"SELECT DISTINCT A.SEQ_SAGRES, A.UG, CAST(A.DATAE AS DATE) AS DATAE, "_s + SelecaoTipoLancamento()
                + u" FROM CONDIA_TCE A WHERE (NOT A.BALCO IS NULL) AND (NOT A.SEQ_SAGRES IS NULL)"_s + periodo.texto
                + encerramento + filtroEmpresa + u" ORDER BY 1, 2, 3, 4"_s,
            periodo.parametros};
}

namespace {

void EscreveDiario(ArquivoSagres &arquivo, const fb::Result &linhas, const HistoricosDiario &historicos)
{
    arquivo.iniciaLinhas(int(linhas.rows.size()));
    enum class C { SEQ_SAGRES, UG, DATAE, TIPO };
    const fb::Columns<C, 4> colunas(linhas, {"SEQ_SAGRES", "UG", "DATAE", "TIPO"});
    for (const fb::Row &l : linhas.rows) {
        const int numero = colunas.of(l, C::SEQ_SAGRES).toInt();
        arquivo.escreve(arquivo.linha()
                            .ug(colunas.of(l, C::UG).toInt())
                            .numerico(QString::number(numero), 8)
                            .data(colunas.of(l, C::DATAE).toDate())
                            .bruto(u"1"_s, 1)
                            .bruto(colunas.of(l, C::TIPO).toString(), 1)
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
        return foundation::FormataTexto(kLarguraHistorico, u"HISTÓRICO NÃO INFORMADO"_s);
    return foundation::FormataTexto(
        kLarguraHistorico, foundation::LimpaTexto(foundation::RemoveQuebras(historico->left(kLarguraHistorico))));
}

QString TextoProgressoNumeracao(int numerados, int total)
{
    return u"Numerando os lançamentos do mês: %1 de %2"_s.arg(numerados).arg(total);
}

void NumeraDiario(fb::Transaction &tx, const ContextoExecucao &ctx, SaidaStatus &status, AvisoGravacao &aviso)
{
    ProgressoNumeracao progresso(ctx, status);
    NumeracaoDiario numeracao(tx, aviso);
    numeracao.aoIniciar = [&progresso](int total) { progresso.inicia(total); };
    numeracao.aoAvancar = [&progresso] { progresso.avanca(); };
    numeracao.executa(ctx);
}

void NumeraDiario(fb::Transaction &tx, const ContextoExecucao &ctx, SaidaStatus &status)
{
    AvisoAguarde aviso;
    NumeraDiario(tx, ctx, status, aviso);
}

// Another workstation numbering the same month after the run's numbering
// changes no line: the run reads the numbers of its snapshot, where either all
// of one numbering's numbers are or none.
void DiarioFinanceiro(ArquivoSagres &arquivo)
{
    const foundation::Consulta selecao = ConsultaDiarioFinanceiro(arquivo.ctx(), arquivo.filtroEmpresa(u"A.UG"_s));
    const HistoricosDiario historicos = LeHistoricos(arquivo.conexao(), arquivo.ctx());
    EscreveDiario(arquivo, arquivo.conexao().query(selecao.sql, selecao.parametros), historicos);
}

} // namespace sagres
