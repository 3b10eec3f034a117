#include "sagres/DiarioFinanceiroNumeracao.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/ErroSagres.h"

#include "foundation/Tfrmaguarde.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Columns.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace sagres {

namespace {

// The notice stays up while its block is stored, also when storing fails.
class AvisoAberto
{
public:
    explicit AvisoAberto(AvisoGravacao &aviso) : m_aviso(aviso) { m_aviso.mostra(AvisoGravacao::kTexto); }
    ~AvisoAberto() { m_aviso.fecha(); }
    AvisoAberto(const AvisoAberto &) = delete;
    AvisoAberto &operator=(const AvisoAberto &) = delete;

private:
    AvisoGravacao &m_aviso;
};

// Postings with a ledger account, in the order that groups them: entity,
// type, day, event, key (the key of the table last, so equal rows always
// come in the same order), with the numbers they are about to lose.
QString SelecaoLancamentos(const CondicaoSql &periodo)
{
    return u"SELECT A.SEQUENCIA, A.UG, "_s + SelecaoTipoLancamento()
           + u", CAST(A.DATAE AS DATE) AS DATAE, A.EVENTO, A.CHAVE, A.SEQ_SAGRES FROM CONDIA_TCE A "
             "WHERE (NOT A.BALCO IS NULL)"_s
           + periodo.texto + u" ORDER BY 2, 3, 4, 5, 6, 1"_s;
}

enum class CL { SEQUENCIA, TIPO, DATAE, EVENTO, CHAVE, SEQ_SAGRES };
constexpr std::array<const char *, 6> kColunasLancamentos = {"SEQUENCIA", "TIPO", "DATAE",
                                                             "EVENTO",    "CHAVE", "SEQ_SAGRES"};
using ColunasLancamentos = fb::Columns<CL, kColunasLancamentos.size()>;

void GravaNumero(const NumeroPendente &p, fb::Statement &grava, fb::Transaction &tx)
{
    const fb::Result r = grava.execute({fb::Value(p.SEQ_SAGRES), p.SEQUENCIA}, &tx);
    if (r.rowsAffected != 1)
        throw ErroSagres(u"O lançamento %1 do diário (CONDIA_TCE) não pôde receber o número SAGRES %2: "
                         "ele foi excluído por outra estação durante a numeração. Nenhum número do mês foi "
                         "alterado; gere os arquivos novamente."_s
                             .arg(p.SEQUENCIA.toString(), QString::number(p.SEQ_SAGRES)));
}

// The group of each posting, counted from 0 in the order fetched.
std::vector<int> Agrupa(const fb::Result &lancamentos)
{
    std::vector<int> grupos;
    grupos.reserve(lancamentos.rows.size());
    const ColunasLancamentos c(lancamentos, kColunasLancamentos);
    AgrupamentoDiario agrupamento;
    int grupo = -1;
    for (const fb::Row &l : lancamentos.rows) {
        if (agrupamento.novoNumero(
                ChaveLancamento{c.of(l, CL::TIPO), c.of(l, CL::DATAE), c.of(l, CL::EVENTO), c.of(l, CL::CHAVE)}))
            ++grupo;
        grupos.push_back(grupo);
    }
    return grupos;
}

// Each posting with the number of its group, in key order: close to the
// order of the rows on disk, where the grouping order would read the pages
// of a large month many times over. A month numbered for the first time goes
// up the keys; a month numbered before goes down them. The first numbering
// makes every record a little longer and the engine keeps each old version
// on its record's page first, so about a third of the records, those met
// last on each page, no longer fit there and leave a piece on another page.
// Renumbered up the keys again, those pieces are dropped and stored anew in
// the same sweep and the engine writes the pages many times over (250,000
// postings: 100,000 page writes, against 3,000 for the first numbering);
// renumbered down the keys, 6,000 the second and third time, 13,000 the
// fourth.
std::vector<NumeroPendente> NumerosPorChave(const fb::Result &lancamentos, const std::vector<int> &grupos,
                                            int primeiro)
{
    const ColunasLancamentos c(lancamentos, kColunasLancamentos);
    std::vector<NumeroPendente> numeros;
    numeros.reserve(grupos.size());
    bool numeradoAntes = false;
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        numeros.push_back(NumeroPendente{c.of(lancamentos.rows[i], CL::SEQUENCIA), primeiro + grupos[i]});
        numeradoAntes = numeradoAntes || !c.of(lancamentos.rows[i], CL::SEQ_SAGRES).isNull();
    }
    std::sort(numeros.begin(), numeros.end(), [numeradoAntes](const NumeroPendente &a, const NumeroPendente &b) {
        return numeradoAntes ? a.SEQUENCIA.toDouble() > b.SEQUENCIA.toDouble()
                             : a.SEQUENCIA.toDouble() < b.SEQUENCIA.toDouble();
    });
    return numeros;
}

// Advances the generator by `quantos` and gives the first of the numbers
// drawn: the numbers one draw per group would give, never interleaved with
// another workstation's. With nothing to number the generator is left alone.
int SorteiaNumeros(fb::Attachment &conexao, fb::Transaction &tx, int quantos)
{
    if (quantos == 0)
        return 0;
    const fb::Result r = conexao.query(u"SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, CAST(? AS INTEGER)) AS INTEGER) "
                                       "AS COD FROM RDB$DATABASE"_s,
                                       {fb::Value(quantos)}, &tx);
    return r.rows.at(0).at(0).toInt() - quantos + 1;
}

} // namespace

QString SelecaoTipoLancamento()
{
    return u"CASE WHEN (A.IE < 4) THEN '1' WHEN ((A.IE >= 4) AND (A.IE < 32)) THEN '2' "
           "WHEN (A.IE >= 32) THEN '3' ELSE '0' END AS \"TIPO\""_s;
}

const QString AvisoGravacao::kTexto = u"Aguarde\rSalvando Registros..."_s;

AvisoAguarde::AvisoAguarde() = default;
AvisoAguarde::~AvisoAguarde() = default;

void AvisoAguarde::mostra(const QString &texto)
{
    m_janela = std::make_unique<foundation::Tfrmaguarde>(QApplication::activeWindow());
    m_janela->lblCaption->setText(texto);
    m_janela->show();
    m_janela->repaint();
    // Paint only: the numbering's progress lets the clicks through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AvisoAguarde::fecha()
{
    m_janela.reset();
}

bool AgrupamentoDiario::novoNumero(const ChaveLancamento &chave)
{
    if (m_anterior && *m_anterior == chave)
        return false;
    m_anterior = chave;
    return true;
}

NumeracaoDiario::NumeracaoDiario(fb::Transaction &tx, AvisoGravacao &aviso)
    : m_tx(tx), m_conexao(tx.attachment()), m_aviso(aviso)
{
}

ResultadoNumeracao NumeracaoDiario::executa(const ContextoExecucao &ctx)
{
    fb::Transaction &tx = m_tx;
    // Postings without a ledger account lose their numbers here; every other
    // posting of the month gets its new number below, which spares a second
    // update of each row.
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"DATAE"_s);
    m_conexao.execute(u"UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE (BALCO IS NULL) AND (NOT SEQ_SAGRES IS NULL)"_s
                          + periodo.texto,
                      periodo.parametros, &tx);
    const CondicaoSql periodoA = CondicaoPeriodo(ctx, u"A.DATAE"_s);
    const fb::Result lancamentos = m_conexao.query(SelecaoLancamentos(periodoA), periodoA.parametros, &tx);
    const std::vector<int> grupos = Agrupa(lancamentos);
    if (aoIniciar)
        aoIniciar(int(grupos.size()));

    ResultadoNumeracao resultado;
    resultado.lancamentos = int(grupos.size());
    resultado.numeros = grupos.empty() ? 0 : grupos.back() + 1;
    const int primeiro = SorteiaNumeros(m_conexao, tx, resultado.numeros);
    guarda(NumerosPorChave(lancamentos, grupos, primeiro));
    return resultado;
}

void NumeracaoDiario::guarda(const std::vector<NumeroPendente> &numeros)
{
    fb::Transaction &tx = m_tx;
    fb::Statement grava(m_conexao, u"UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?"_s);
    // A notice for every full block of 1,500 and one for the rest, even when
    // nothing is left.
    const auto bloco = [&](std::size_t inicio, std::size_t fim) {
        AvisoAberto aviso(m_aviso);
        for (std::size_t i = inicio; i < fim; ++i) {
            GravaNumero(numeros[i], grava, tx);
            if (aoAvancar)
                aoAvancar();
        }
    };
    std::size_t gravados = 0;
    for (; numeros.size() - gravados >= std::size_t(kBloco); gravados += kBloco)
        bloco(gravados, gravados + kBloco);
    bloco(gravados, numeros.size());
}

} // namespace sagres
