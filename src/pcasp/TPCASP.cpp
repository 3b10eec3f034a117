#include "TPCASP.h"

#include "ContaCorrente.h"
#include "EstadosPCASP.h"
#include "TCatec.h"

namespace pcasp {

namespace {

// The state that stands for the standard set of tables and chart.
const QString ufPadrao = QStringLiteral("SP");

// The ledger-account column of the host's filters, in the PCASP database's filter texts.
const QString marcaConta = QStringLiteral("/*CONTA*/");
const QString colunaConta = QStringLiteral("BALCO");

QString texto(const fb::Result &r, std::size_t linha, const QString &coluna)
{
    return r.value(linha, coluna).toString();
}

// A row that is not there reads as empty texts, the way a lookup that finds
// nothing is not an error here.
QString primeiro(const fb::Result &r, const QString &coluna)
{
    return r.rows.empty() ? QString() : texto(r, 0, coluna);
}

QString filtro(const fb::Result &r, const QString &coluna)
{
    return primeiro(r, coluna).replace(marcaConta, colunaConta);
}

} // namespace

TPCASP::TPCASP(const QString &Estado, std::unique_ptr<IPCASPDataAccess> DataAccess, const QString &Exercicio)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FEstado(Estado)
{
    DefineUFs();
}

// Which state's revenue table, expense table and chart apply. Some states moved
// to their own only in 2014; before that they used the standard set whatever
// ESTADOS_PCASP says.
void TPCASP::DefineUFs()
{
    const fb::Result r = FDataAccess->ExecutaSQL(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                       "from ESTADOS_PCASP where uf = :UF"),
        fb::Params().set(QStringLiteral("UF"), FEstado));

    const auto escolhe = [&](std::initializer_list<const char *> padraoAte2013, const QString &flag) {
        if (umDe(FEstado, padraoAte2013) && ano() < 2014)
            return ufPadrao;
        return primeiro(r, flag) == u"S" ? ufPadrao : FEstado;
    };
    F_UF_RECEITA = escolhe({"RR", "PI", "PB"}, QStringLiteral("UTILIZA_RECEITA_PADRAO"));
    F_UF_DESPESA = escolhe({"RR", "PI", "PB"}, QStringLiteral("UTILIZA_DESPESA_PADRAO"));
    F_UF_PLANO = escolhe({"RR", "PI", "PB", "PE"}, QStringLiteral("UTILIZA_PLANO_PADRAO"));
    FUtilizaPlanoPadrao = F_UF_PLANO == ufPadrao;
}

int TPCASP::ano() const
{
    return anoDoExercicio(FExercicio);
}

// The first row of an account table for the key in the given state's table
// and the fiscal year: two filters with the ledger-account column put in, then
// two accounts. Empty texts when there is no row.
std::array<QString, 4> TPCASP::ConsultaContas(const QString &tabela, const QString &colunaChave,
                                              const QString &chave, const QString &uf,
                                              const std::array<QString, 4> &colunas)
{
    const fb::Result r = FDataAccess->ExecutaSQL(
        QStringLiteral("select %1 from %2 where %3 = :%3 and uf = :UF and ano = :ANO")
            .arg(QStringList(colunas.begin(), colunas.end()).join(u','), tabela, colunaChave),
        fb::Params()
            .set(colunaChave, chave)
            .set(QStringLiteral("UF"), uf)
            .set(QStringLiteral("ANO"), FExercicio));
    return {filtro(r, colunas[0]), filtro(r, colunas[1]), primeiro(r, colunas[2]), primeiro(r, colunas[3])};
}

TPCASPDespesaResult TPCASP::ContasDespesa(const QString &CATEC)
{
    // The zero text follows the entity's own state, the row the expense table's state.
    const QString chave = TCatec(CATEC).ToString(IndiceUF(FEstado));
    const auto [filtroDebito, filtroCredito, contaDebito, contaCredito] = ConsultaContas(
        QStringLiteral("TABCATEC"), QStringLiteral("CATEC"), chave, F_UF_DESPESA,
        {QStringLiteral("EMPENHO_DEBITO"), QStringLiteral("EMPENHO_CREDITO"), QStringLiteral("CONTA_VARIACAO"),
         QStringLiteral("CONTA_COMPETEN")});
    return {.ContaDebito = contaDebito, .FiltroDebito = filtroDebito,
            .ContaCredito = contaCredito, .FiltroCredito = filtroCredito};
}

TPCASPReceitaResult TPCASP::ContasReceita(const QString &CODRE)
{
    const QString codigo = TCodre(CODRE).ToString(IndiceUF(FEstado));
    const auto [filtroV, filtroC, contaV, contaC] = ConsultaContas(
        QStringLiteral("tabreceita"), QStringLiteral("codre"), codigo, F_UF_RECEITA,
        {QStringLiteral("FILTRO_VARIACAO"), QStringLiteral("FILTRO_COMPETEN"), QStringLiteral("CONTA_VARIACAO"),
         QStringLiteral("CONTA_COMPETEN")});
    return {.CONTA_BALCO_PATRIM_V = contaV, .CONTA_BALCO_PATRIM_C = contaC,
            .FILTRO_BALCO_PATRIM_V = filtroV, .FILTRO_BALCO_PATRIM_C = filtroC};
}

bool TPCASP::UtilizaPcasp()
{
    // Asked once: the answer stays for the engine's life.
    if (!FUtilizaPcasp)
        FUtilizaPcasp = ConsultaUtilizaPcasp();
    return *FUtilizaPcasp;
}

// The first PCASP year of the state against the fiscal year, compared as texts
// (so "999" counts as later than "2016"). A state without a row uses it.
bool TPCASP::ConsultaUtilizaPcasp()
{
    const fb::Result r = FDataAccess->ExecutaSQL(
        QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = :UF"),
        fb::Params().set(QStringLiteral("UF"), FEstado));
    return primeiro(r, QStringLiteral("exerc_inicial")) <= FExercicio;
}

bool TPCASP::UtilizaPcaspEstendido()
{
    const bool utiliza = UtilizaPcasp();
    return utiliza && UtilizaPlanoEstendido(FEstado);
}

int TPCASP::QuantidadeNiveis() const
{
    return pcasp::QuantidadeNiveis(FEstado);
}

int TPCASP::DigitosSubElemento(const QString &UF) const
{
    return int(MascaraSubdesdobro(IndiceUF(UF)).size());
}

// The account paired with a class-2 account in event 8.13-22 of the previous
// year: the row after its debit row.
QString TPCASP::ContaContrapartida(const QString &CONTA)
{
    const fb::Result r = FDataAccess->ExecutaSQL(
        QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' "
                       "AND ANO=:ANO AND UF = :UF ORDER BY GRUPO"),
        fb::Params()
            .set(QStringLiteral("ANO"), QString::number(ano() - 1))
            .set(QStringLiteral("UF"), F_UF_PLANO));

    const QString conta = QStringLiteral("CONTA");
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        if (texto(r, i, conta) != CONTA)
            continue;
        // A debit row without a row after it has no counterpart in the event.
        const bool temPar = texto(r, i, QStringLiteral("D_C")) == u"D" && i + 1 < r.rows.size();
        return temPar ? texto(r, i + 1, conta) : QString();
    }
    return QString();
}

std::optional<QVariant> TPCASP::ContaCorrente(int Tipo, const QString &Modo) const
{
    return pcasp::ContaCorrente(F_UF_PLANO, FExercicio, Tipo, Modo);
}

} // namespace pcasp
