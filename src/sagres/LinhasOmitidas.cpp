#include "sagres/LinhasOmitidas.h"

#include "sagres/EscritorSagres.h"

#include "platform/fb/Snapshot.h"

#include <QHash>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSolucaoEmpenho = u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"_s;
const QString kSolucaoLiquidacao = u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO"_s;
const QString kSolucaoPagamento = u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 3-PAGAMENTO"_s;
const QString kSolucaoFicha = u"INFORME NA FICHA DA DESPESA NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO"_s;
const QString kSolucaoFornecedor = u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s;
const QString kSolucaoConta = u"INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s;
const QString kSolucaoPlano = u"INFORME A CONTA NO PLANO DE CONTAS DO TCE, NO MODULO CONTAS MENU PLANO DE CONTAS"_s;

// What a row lacks, the first in this order: one entry per row tells the
// user what to correct first.
enum Causa {
    DataNula = 1, ValorNulo, SemFicha, FichaSemExtra, FichaSemEntidade, SemCredor, SemVinculo, SemCategoria,
    SemEmpenho, SemContaBancaria, SemFichaReceita, SemContaPlano, ContaSemTipo,
};

// The run's entity condition on `coluna`, letting through the rows whose
// entity is unknown (their ficha is missing): those are left out too.
QString Entidade(const ContextoExecucao &ctx, const QString &coluna)
{
    const QString condicao = CondicaoEmpresa(ctx, coluna);
    if (condicao.isEmpty())
        return condicao;
    return u" AND (%1 IS NULL OR %2)"_s.arg(coluna, condicao.mid(5));
}

// The commitment's causes shared by every table that joins it.
const QString kCausasEmpenho =
    u"WHEN B.FICHA IS NULL THEN 3 WHEN B.EXTRA IS NULL THEN 4 WHEN B.EMPRESA IS NULL THEN 5 "
    "WHEN C.CODIF IS NULL THEN 6 "_s;

// "FICHA [12] NÃO CADASTRADA" and the like, with where to correct it.
std::pair<QString, QString> Descreve(int causa, const fb::Row &r, const QString &solucaoValor)
{
    const auto texto = [&](int i) { return r[i].isNull() ? u"(VAZIO)"_s : r[i].toString().trimmed(); };
    // The columns every check selects after CAUSA: FICHA, CODIF, CONTA, CATEC.
    switch (causa) {
    case DataNula: return {u"DATA DO EMPENHO NÃO INFORMADA"_s, kSolucaoEmpenho};
    case ValorNulo: return {u"VALOR NÃO INFORMADO"_s, solucaoValor};
    case SemFicha: return {u"FICHA [%1] NÃO CADASTRADA"_s.arg(texto(2)), kSolucaoFicha};
    case FichaSemExtra:
        return {u"FICHA [%1] SEM A INDICAÇÃO DE DESPESA ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s.arg(texto(2)),
                kSolucaoFicha};
    case FichaSemEntidade: return {u"FICHA [%1] SEM ENTIDADE"_s.arg(texto(2)), kSolucaoFicha};
    case SemCredor: return {u"CREDOR [%1] NÃO CADASTRADO"_s.arg(texto(3)), kSolucaoFornecedor};
    case SemVinculo: return {u"VÍNCULO DE APLICAÇÃO DO EMPENHO NÃO CADASTRADO"_s, kSolucaoEmpenho};
    case SemCategoria:
        return {u"CATEGORIA ECONÔMICA [%1] DO EMPENHO NÃO CADASTRADA"_s.arg(texto(5)),
                u"INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"_s};
    case SemEmpenho: return {u"EMPENHO DO LANÇAMENTO NÃO CADASTRADO"_s, kSolucaoEmpenho};
    case SemContaBancaria: return {u"CONTA BANCÁRIA [%1] NÃO CADASTRADA"_s.arg(texto(4)), kSolucaoConta};
    case SemFichaReceita:
        return {u"FICHA DA RECEITA [%1] DA RETENÇÃO NÃO CADASTRADA"_s.arg(texto(2)),
                u"INFORME NO MODULO CONTAS MENU \"RECEITA\", FICHAS DA RECEITA"_s};
    case SemContaPlano: return {u"CONTA [%1] NÃO CADASTRADA NO PLANO DE CONTAS DO TCE"_s.arg(texto(4)), kSolucaoPlano};
    case ContaSemTipo:
        return {u"TIPO DE CONTA CORRENTE DA CONTA [%1] NÃO INFORMADO"_s.arg(texto(4)), kSolucaoPlano};
    default: return {};
    }
}

// The tables each file reads, by writer.
const QHash<QString, QList<TabelaMes>> &TabelasDosEscritores()
{
    static const QHash<QString, QList<TabelaMes>> tabelas = {
        {u"Empenhos"_s, {TabelaMes::Empenhos}},
        {u"Estorno"_s, {TabelaMes::Empenhos}},
        {u"Liquidacao"_s, {TabelaMes::Liquidacoes}},
        {u"EstornoLiquidacao"_s, {TabelaMes::Liquidacoes}},
        {u"Pagamentos"_s, {TabelaMes::Pagamentos}},
        {u"EstornoPagamento"_s, {TabelaMes::Pagamentos}},
        {u"PagamentosRestos"_s, {TabelaMes::Pagamentos}},
        {u"EstornoPagamentoRestos"_s, {TabelaMes::Pagamentos}},
        {u"Retencao"_s, {TabelaMes::Retencoes}},
        {u"LancamentoContabil"_s, {TabelaMes::Lancamentos}},
        {u"Dotacao"_s, {TabelaMes::Fichas}},
    };
    return tabelas;
}

// The files of a sign: positive rows go to the first, negative to the
// second, a row without value to both.
QStringList PorSinal(const fb::Value &valor, const QString &positivo, const QString &negativo)
{
    if (valor.isNull())
        return {positivo, negativo};
    const fb::Decimal v = valor.toDecimal();
    if (v > fb::Decimal())
        return {positivo};
    if (v < fb::Decimal())
        return {negativo};
    return {};
}

} // namespace

void LinhasOmitidas::registra(ArquivoSagres &arquivo)
{
    const auto tabelas = TabelasDosEscritores().constFind(arquivo.entrada().escritor);
    if (tabelas == TabelasDosEscritores().cend())
        return;
    const QString TIPO = arquivo.entrada().arquivo.toUpper() + u": REGISTRO NÃO EXPORTADO"_s;
    for (TabelaMes tabela : *tabelas) {
        for (const LinhaOmitida &l : de(tabela)) {
            if (l.escritores.contains(arquivo.entrada().escritor))
                arquivo.erro(arquivo.entrada().ordem, TIPO, l.chave, l.falta + u" - NÃO FOI EXPORTADO"_s, l.solucao);
        }
    }
}

const QList<LinhaOmitida> &LinhasOmitidas::de(TabelaMes tabela)
{
    std::optional<QList<LinhaOmitida>> &linhas = m_tabelas[std::size_t(tabela)];
    if (!linhas)
        linhas = verifica(tabela);
    return *linhas;
}

QList<LinhaOmitida> LinhasOmitidas::verifica(TabelaMes tabela)
{
    switch (tabela) {
    case TabelaMes::Empenhos: return empenhos();
    case TabelaMes::Liquidacoes: return liquidacoes();
    case TabelaMes::Pagamentos: return pagamentos();
    case TabelaMes::Retencoes: return retencoes();
    case TabelaMes::Lancamentos: return lancamentos();
    case TabelaMes::Fichas: return fichas();
    case TabelaMes::Quantidade: break;
    }
    return {};
}

// Every check selects CHAVE, CAUSA, FICHA, CODIF, CONTA, CATEC and VALOR, in
// that order, and gives only the rows with a cause.

QList<LinhaOmitida> LinhasOmitidas::empenhos()
{
    // A commitment without date belongs to no month: every run tells it.
    const CondicaoSql periodo = CondicaoPeriodo(m_ctx, u"A.DATAE"_s);
    const fb::Result r = m_conexao.query(
        u"SELECT * FROM (SELECT 'EMPENHO ' || TRIM(A.NEMPG) AS CHAVE, CASE WHEN A.DATAE IS NULL THEN 1 "
        "WHEN A.VADEM IS NULL THEN 2 "_s
            + kCausasEmpenho
            + u"WHEN A.VADEM > 0 AND V.VINCODIGO IS NULL THEN 7 WHEN A.VADEM > 0 AND Y.CATEC IS NULL THEN 8 END "
              "AS CAUSA, A.FICHA, A.CODIF, CAST(NULL AS VARCHAR(20)) AS CONTA, A.CATEC, A.VADEM AS VALOR "
              "FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR C ON C.CODIF = A.CODIF "
              "LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
              "LEFT JOIN TABCATEC Y ON Y.CATEC = A.CATEC "
              "WHERE (A.DATAE IS NULL OR "_s
            + periodo.texto.mid(5) + u") AND (B.EXTRA IS NULL OR B.EXTRA = 'N')"_s + Entidade(m_ctx, u"B.EMPRESA"_s)
            + u") W WHERE W.CAUSA IS NOT NULL ORDER BY 1"_s,
        periodo.parametros);
    QList<LinhaOmitida> linhas;
    for (const fb::Row &row : r.rows) {
        const int causa = row[1].toInt();
        const auto [falta, solucao] = Descreve(causa, row, kSolucaoEmpenho);
        QStringList escritores = PorSinal(row[6], u"Empenhos"_s, u"Estorno"_s);
        if (causa == SemVinculo || causa == SemCategoria)
            escritores = {u"Empenhos"_s};
        linhas.append({row[0].toString(), falta, solucao, escritores});
    }
    return linhas;
}

QList<LinhaOmitida> LinhasOmitidas::liquidacoes()
{
    const CondicaoSql periodo = CondicaoPeriodo(m_ctx, u"A.DATAE"_s);
    const fb::Result r = m_conexao.query(
        u"SELECT * FROM (SELECT COALESCE('EMPENHO ' || TRIM(P.NEMPG), 'EMPENHO (CHAVE ' || A.PKEMP || ')') "
        "|| ' LIQUIDAÇÃO ' || COALESCE(CAST(A.NUMSUB AS VARCHAR(20)), '') AS CHAVE, CASE WHEN A.VADEM IS NULL THEN 2 "
        "WHEN P.PKEMP IS NULL THEN 9 "_s
            + kCausasEmpenho
            + u"WHEN A.VADEM > 0 AND Y.CATEC IS NULL THEN 8 END AS CAUSA, P.FICHA, P.CODIF, "
              "CAST(NULL AS VARCHAR(20)) AS CONTA, P.CATEC, A.VADEM AS VALOR "
              "FROM VIEWLIQ A LEFT JOIN DESPES P ON P.PKEMP = A.PKEMP LEFT JOIN DESDIS B ON B.FICHA = P.FICHA "
              "LEFT JOIN DESFOR C ON C.CODIF = P.CODIF LEFT JOIN TABCATEC Y ON Y.CATEC = P.CATEC "
              "WHERE (B.EXTRA IS NULL OR B.EXTRA = 'N') AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL)"_s
            + periodo.texto + Entidade(m_ctx, u"B.EMPRESA"_s) + u") W WHERE W.CAUSA IS NOT NULL ORDER BY 1"_s,
        periodo.parametros);
    QList<LinhaOmitida> linhas;
    for (const fb::Row &row : r.rows) {
        const int causa = row[1].toInt();
        const auto [falta, solucao] = Descreve(causa, row, kSolucaoLiquidacao);
        QStringList escritores = PorSinal(row[6], u"Liquidacao"_s, u"EstornoLiquidacao"_s);
        if (causa == SemCategoria)
            escritores = {u"Liquidacao"_s};
        linhas.append({row[0].toString(), falta, solucao, escritores});
    }
    return linhas;
}

QList<LinhaOmitida> LinhasOmitidas::pagamentos()
{
    // Budget commitments' shares go to the payment files, those of
    // carried-over commitments (an extra-budget ficha on a 3211 account) to
    // the carried-over files.
    const CondicaoSql periodo = CondicaoPeriodo(m_ctx, u"A.DTLAN"_s);
    const fb::Result r = m_conexao.query(
        u"SELECT * FROM (SELECT COALESCE('EMPENHO ' || TRIM(P.NEMPG), 'EMPENHO (CHAVE ' || A.PKEMP || ')') "
        "|| ' PAGAMENTO ' || COALESCE(CAST(A.NUMSUB AS VARCHAR(20)), CAST(A.ID AS VARCHAR(20))) AS CHAVE, "
        "CASE WHEN A.VALOR IS NULL THEN 2 WHEN P.PKEMP IS NULL THEN 9 "_s
            + kCausasEmpenho
            + u"WHEN E.CONTA IS NULL THEN 10 WHEN G.VINCODIGO IS NULL THEN 7 END AS CAUSA, P.FICHA, P.CODIF, "
              "A.CONTA, P.CATEC, A.VALOR, IIF(B.EXTRA = 'S', 1, 0) AS RESTOS "
              "FROM RATEIO_PAGAMENTO A LEFT JOIN DESPES P ON P.PKEMP = A.PKEMP "
              "LEFT JOIN DESDIS B ON B.FICHA = P.FICHA LEFT JOIN DESFOR C ON C.CODIF = P.CODIF "
              "LEFT JOIN DESCON E ON E.CONTA = A.CONTA "
              "LEFT JOIN VINCODIGO G ON G.VINGRUPO = P.VINGRUPO AND G.VINCODIGO = P.VINCODIGO "
              "WHERE (B.EXTRA IS NULL OR B.EXTRA = 'N' OR B.BALCO LIKE '3211%')"_s
            + periodo.texto + Entidade(m_ctx, u"B.EMPRESA"_s) + u") W WHERE W.CAUSA IS NOT NULL ORDER BY 1"_s,
        periodo.parametros);
    QList<LinhaOmitida> linhas;
    for (const fb::Row &row : r.rows) {
        const int causa = row[1].toInt();
        const auto [falta, solucao] = Descreve(causa, row, kSolucaoPagamento);
        QStringList escritores = row[7].toInt() == 1
                                     ? PorSinal(row[6], u"PagamentosRestos"_s, u"EstornoPagamentoRestos"_s)
                                     : PorSinal(row[6], u"Pagamentos"_s, u"EstornoPagamento"_s);
        // The carried-over payments do not read the creditor.
        if (causa == SemCredor)
            escritores.removeAll(u"PagamentosRestos"_s);
        linhas.append({row[0].toString(), falta, solucao, escritores});
    }
    return linhas;
}

QList<LinhaOmitida> LinhasOmitidas::retencoes()
{
    const CondicaoSql periodo = CondicaoPeriodo(m_ctx, u"A.DTLAN"_s);
    const fb::Result r = m_conexao.query(
        u"SELECT * FROM (SELECT COALESCE('EMPENHO ' || TRIM(P.NEMPG), 'EMPENHO (CHAVE ' || A.PKEMP || ')') "
        "|| ' RETENÇÃO ' || COALESCE(CAST(A.NUMSUB AS VARCHAR(20)), '') AS CHAVE, CASE WHEN P.PKEMP IS NULL THEN 9 "_s
            + kCausasEmpenho
            + u"WHEN D.FICHA IS NULL THEN 11 END AS CAUSA, "
              "IIF(B.FICHA IS NOT NULL AND D.FICHA IS NULL, A.FICHA, P.FICHA) AS FICHA, P.CODIF, CAST(NULL AS VARCHAR(20)) AS CONTA, "
              "P.CATEC, A.VAREC AS VALOR FROM RECEIT A LEFT JOIN DESPES P ON P.PKEMP = A.PKEMP "
              "LEFT JOIN DESDIS B ON B.FICHA = P.FICHA LEFT JOIN DESFOR C ON C.CODIF = P.CODIF "
              "LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
              "WHERE A.PKEMP IS NOT NULL AND (B.EXTRA IS NULL OR B.EXTRA = 'N')"_s
            + periodo.texto + Entidade(m_ctx, u"B.EMPRESA"_s) + u") W WHERE W.CAUSA IS NOT NULL ORDER BY 1"_s,
        periodo.parametros);
    QList<LinhaOmitida> linhas;
    for (const fb::Row &row : r.rows) {
        const int causa = row[1].toInt();
        const auto [falta, solucao] = Descreve(causa, row, kSolucaoEmpenho);
        linhas.append({row[0].toString(), falta, solucao, {u"Retencao"_s}});
    }
    return linhas;
}

QList<LinhaOmitida> LinhasOmitidas::lancamentos()
{
    // One entry per account: every posting on it is left out.
    const CondicaoSql periodo = CondicaoPeriodo(m_ctx, u"D.DATAE"_s);
    const QString encerramento = m_ctx.dezembro() ? QString() : u" AND (D.IE < 32)"_s;
    const fb::Result r = m_conexao.query(
        u"SELECT DISTINCT 'CONTA ' || TRIM(D.BALCO) AS CHAVE, IIF(P.BALCO IS NULL, 12, 13) AS CAUSA, "
        "CAST(NULL AS INTEGER) AS FICHA, CAST(NULL AS INTEGER) AS CODIF, D.BALCO AS CONTA, "
        "CAST(NULL AS INTEGER) AS CATEC, CAST(NULL AS INTEGER) AS VALOR "
        "FROM CONDIA_TCE D LEFT JOIN CONPLA_TCE P ON P.BALCO = D.BALCO "
        "WHERE (D.SEQ_SAGRES IS NOT NULL) AND (P.BALCO IS NULL OR P.ESPECIFIC IS NULL)"_s
            + periodo.texto + encerramento + CondicaoEmpresa(m_ctx, u"D.UG"_s) + u" ORDER BY 1"_s,
        periodo.parametros);
    QList<LinhaOmitida> linhas;
    for (const fb::Row &row : r.rows) {
        const auto [falta, solucao] = Descreve(row[1].toInt(), row, kSolucaoPlano);
        linhas.append({row[0].toString(), falta, solucao, {u"LancamentoContabil"_s}});
    }
    return linhas;
}

QList<LinhaOmitida> LinhasOmitidas::fichas()
{
    const CondicaoSql periodo = CondicaoMesExportacao(m_ctx, u"D.DT_INSERIR"_s);
    const fb::Result r = m_conexao.query(
        u"SELECT 'FICHA ' || D.FICHA AS CHAVE, IIF(D.EXTRA IS NULL, 4, 5) AS CAUSA, D.FICHA, "
        "CAST(NULL AS INTEGER) AS CODIF, CAST(NULL AS VARCHAR(20)) AS CONTA, CAST(NULL AS INTEGER) AS CATEC, "
        "D.DOTAC AS VALOR FROM DESDIS D WHERE (D.EXTRA IS NULL OR D.EMPRESA IS NULL) "
        "AND (D.EXTRA IS NULL OR D.EXTRA = 'N')"_s
            + periodo.texto + u" ORDER BY D.FICHA"_s,
        periodo.parametros);
    QList<LinhaOmitida> linhas;
    for (const fb::Row &row : r.rows) {
        const auto [falta, solucao] = Descreve(row[1].toInt(), row, kSolucaoFicha);
        linhas.append({row[0].toString(), falta, solucao, {u"Dotacao"_s}});
    }
    return linhas;
}

} // namespace sagres
