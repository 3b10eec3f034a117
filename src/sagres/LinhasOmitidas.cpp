#include "sagres/LinhasOmitidas.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/LancamentoContabil.h"
#include "sagres/Solucoes.h"

#include "foundation/Consulta.h"
#include "foundation/TrechosSql.h"

#include "platform/fb/Columns.h"
#include "platform/fb/Snapshot.h"

#include <QHash>

#include <functional>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSolucaoFicha = u"INFORME NA FICHA DA DESPESA NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO"_s;
const QString kSolucaoFichaReceita = u"INFORME NO MODULO CONTAS MENU \"RECEITA\", FICHAS DA RECEITA"_s;
const QString kSolucaoPlano = u"INFORME A CONTA NO PLANO DE CONTAS DO TCE, NO MODULO CONTAS MENU PLANO DE CONTAS"_s;
const QString kSolucaoLancamento = u"CORRIJA O LANÇAMENTO NO DIÁRIO DO MODULO CONTAS"_s;

// What a row lacks, the first in this order: one entry per row tells the
// user what to correct first.
enum Causa {
    DataNula = 1, ValorNulo, SemFicha, FichaSemExtra, FichaSemEntidade, SemCredor, SemVinculo, SemCategoria,
    SemEmpenho, SemContaBancaria, SemFichaReceita, SemContaPlano, ContaSemTipo, UnidadeRepetida, AcaoSemProjeto,
    SemDecreto, OrdenadorSemData, FichaSemCodigoReceita, SemRegistroExtra, SemCodigoReceita, SemUnidade,
    EntidadeSemCodigo, ContaSemContaTce, LancamentoSemTipo, LancamentoSemEntidade, DecretoNulo, EmpenhoSemValor,
    PagamentoDeOutraEntidade,
    SemData, ContaSemEntidade, RegistroSemData, AcaoSemPrograma, AcaoSemEntidade, LancamentoSemData,
    ExtraDeOutraEntidade, ReceitaSemValor, PagamentoExtraSemValor, TransferenciaSemValor, ReceitaSemData,
};

// A cause as the log tells it: the text, with the row's columns `colunas`
// in its %1 and %2, and where it is corrected (empty: the check's own place).
// `enviada`: the row goes in the files all the same, as the file reads it.
struct DescricaoCausa
{
    QString falta;
    QStringList colunas;
    QString solucao;
    bool enviada = false;
};

const QHash<int, DescricaoCausa> &Causas()
{
    static const QHash<int, DescricaoCausa> causas = {
        {DataNula, {u"DATA DO EMPENHO NÃO INFORMADA"_s, {}, kSolucaoEmpenho}},
        {ValorNulo, {u"VALOR NÃO INFORMADO"_s, {}, {}}},
        {SemFicha, {u"FICHA [%1] NÃO CADASTRADA"_s, {u"FICHA"_s}, kSolucaoFicha}},
        {FichaSemExtra,
         {u"FICHA [%1] SEM A INDICAÇÃO DE DESPESA ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s, {u"FICHA"_s}, kSolucaoFicha}},
        {FichaSemEntidade, {u"FICHA [%1] SEM ENTIDADE"_s, {u"FICHA"_s}, kSolucaoFicha}},
        {SemCredor, {u"CREDOR [%1] NÃO CADASTRADO"_s, {u"CODIF"_s}, kSolucaoFornecedor}},
        {SemVinculo, {u"VÍNCULO DE APLICAÇÃO DO EMPENHO NÃO CADASTRADO"_s, {}, kSolucaoEmpenho}},
        {SemCategoria,
         {u"CATEGORIA ECONÔMICA [%1] DO EMPENHO NÃO CADASTRADA"_s, {u"CATEC"_s},
          u"INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"_s}},
        {SemEmpenho, {u"EMPENHO DO LANÇAMENTO NÃO CADASTRADO"_s, {}, kSolucaoEmpenho}},
        {SemContaBancaria, {u"CONTA BANCÁRIA [%1] NÃO CADASTRADA"_s, {u"CONTA"_s}, kSolucaoConta}},
        {SemFichaReceita, {u"FICHA DA RECEITA [%1] DA RETENÇÃO NÃO CADASTRADA"_s, {u"FICHA"_s}, kSolucaoFichaReceita}},
        {SemContaPlano, {u"CONTA [%1] NÃO CADASTRADA NO PLANO DE CONTAS DO TCE"_s, {u"CONTA"_s}, kSolucaoPlano}},
        {ContaSemTipo, {u"TIPO DE CONTA CORRENTE DA CONTA [%1] NÃO INFORMADO"_s, {u"CONTA"_s}, kSolucaoPlano}},
        {UnidadeRepetida,
         {u"CÓDIGO DE LOCALIZAÇÃO [%1] TAMBÉM É DA UNIDADE %2, A ÚNICA ENVIADA COM ELE"_s,
          {u"CODLO"_s, u"PRIMEIRA"_s},
          u"DEIXE CADA CÓDIGO DE LOCALIZAÇÃO EM UMA SÓ UNIDADE NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
          "TABELA DA DESPESA, UNIDADE ORÇAMENTÁRIA"_s}},
        {AcaoSemProjeto,
         {u"PROJETO/ATIVIDADE [%1] DA AÇÃO NÃO CADASTRADO"_s, {u"PROJATIV"_s},
          u"INFORME O PROJETO/ATIVIDADE DA AÇÃO NO MODULO PPA/LDO MENU PROGRAMAS DO PPA"_s}},
        {SemDecreto, {u"DECRETO [%1] NÃO CADASTRADO"_s, {u"DECRETO"_s}, kSolucaoDecreto}},
        {DecretoNulo, {u"DECRETO NÃO INFORMADO"_s, {}, kSolucaoDecreto}},
        {OrdenadorSemData,
         {u"DATA DE ENVIO DO ORDENADOR NÃO INFORMADA"_s, {},
          u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS "
          "(POR UNIDADE ORÇAMENTÁRIA)"_s}},
        {FichaSemCodigoReceita, {u"CÓDIGO DA RECEITA DA FICHA NÃO INFORMADO"_s, {}, kSolucaoFichaReceita}},
        {SemRegistroExtra,
         {u"REGISTRO EXTRAORÇAMENTÁRIO [%1] DA FICHA NÃO CADASTRADO NA ENTIDADE"_s, {u"FICHA_EXTRA"_s}, {}}},
        {SemCodigoReceita,
         {u"CÓDIGO DA RECEITA [%1] DA FICHA NÃO CADASTRADO"_s, {u"CODRE"_s}, kSolucaoFichaReceita}},
        {SemUnidade, {u"UNIDADE ORÇAMENTÁRIA [%1] DA FICHA NÃO CADASTRADA"_s, {u"CODLO"_s}, kSolucaoFicha}},
        {EntidadeSemCodigo,
         {u"ENTIDADE [%1] NÃO CADASTRADA OU SEM CÓDIGO DO TCE"_s, {u"ENTIDADE"_s},
          u"INFORME O CÓDIGO DO TCE DA ENTIDADE NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, "
          "RELACIONAMENTO DAS ENTIDADES"_s}},
        {ContaSemContaTce, {u"CONTA CONTÁBIL DO TCE DA CONTA BANCÁRIA NÃO INFORMADA"_s, {}, kSolucaoConta}},
        {LancamentoSemTipo, {u"TIPO DO LANÇAMENTO NÃO INFORMADO"_s, {}, kSolucaoLancamento}},
        {LancamentoSemEntidade, {u"ENTIDADE DO LANÇAMENTO NÃO INFORMADA"_s, {}, kSolucaoLancamento}},
        {LancamentoSemData, {u"DATA DO LANÇAMENTO NÃO INFORMADA"_s, {}, kSolucaoLancamento}},
        {EmpenhoSemValor, {u"VALOR DO EMPENHO NÃO INFORMADO"_s, {}, kSolucaoEmpenho}},
        {PagamentoDeOutraEntidade,
         {u"PAGAMENTO REGISTRADO NA ENTIDADE [%1], O EMPENHO É DA ENTIDADE [%2]: FOI ENVIADO NA UNIDADE GESTORA "
          "DO EMPENHO"_s,
          {u"ENTIDADE_PAGAMENTO"_s, u"ENTIDADE"_s}, kSolucaoPagamento, true}},
        {SemData, {u"DATA DE %1 NÃO INFORMADA"_s, {u"DOCUMENTO"_s}, {}}},
        {RegistroSemData,
         {u"MÊS DE ENVIO AO TCE NÃO INFORMADO: FOI ENVIADO SÓ EM JANEIRO"_s, {},
          u"INFORME O MÊS NESSE MODULO, MENU UTILITÁRIOS, ACERTA INFORMAÇÕES GERAIS PARA IMPORTAÇÃO"_s}},
        {AcaoSemPrograma,
         {u"PROGRAMA DA AÇÃO NÃO CADASTRADO"_s, {},
          u"INFORME O PROGRAMA DA AÇÃO NO MODULO PPA/LDO MENU PROGRAMAS DO PPA"_s}},
        {AcaoSemEntidade,
         {u"ENTIDADE [%1] DA AÇÃO NÃO CADASTRADA"_s, {u"EMPRESA"_s},
          u"INFORME A ENTIDADE DA AÇÃO NO MODULO PPA/LDO MENU PROGRAMAS DO PPA"_s}},
        {ContaSemEntidade, {u"ENTIDADE DA CONTA BANCÁRIA NÃO INFORMADA"_s, {}, kSolucaoConta}},
        {ExtraDeOutraEntidade,
         {u"REGISTRO EXTRAORÇAMENTÁRIO [%1] DA FICHA CADASTRADO EM OUTRA ENTIDADE, NÃO NA ENTIDADE [%2] DA FICHA"_s,
          {u"FICHA_EXTRA"_s, u"ENTIDADE"_s}, {}}},
        {ReceitaSemValor,
         {u"VALOR DO LANÇAMENTO DA RECEITA NÃO INFORMADO"_s, {},
          u"INFORME O VALOR DO LANÇAMENTO NO MODULO CONTAS MENU \"RECEITA\""_s}},
        {PagamentoExtraSemValor, {u"VALOR DO PAGAMENTO NÃO INFORMADO"_s, {}, kSolucaoPagamento}},
        {ReceitaSemData,
         {u"DATA DO LANÇAMENTO DA RECEITA NÃO INFORMADA: NÃO PERTENCE A NENHUM MÊS"_s, {},
          u"INFORME A DATA DO LANÇAMENTO NO MODULO CONTAS MENU \"RECEITA\""_s}},
        {TransferenciaSemValor,
         {u"VALOR DA TRANSFERÊNCIA ENTRE ENTIDADES NÃO INFORMADO"_s, {},
          u"INFORME O VALOR DA TRANSFERÊNCIA NO MODULO CONTAS"_s}},
    };
    return causas;
}

// The run's entity condition on `coluna`, letting through the rows whose
// entity is unknown (their ficha is missing): those are left out too.
QString Entidade(const ContextoExecucao &ctx, const QString &coluna)
{
    const QString condicao = CondicaoEmpresa(ctx, coluna);
    if (condicao.isEmpty())
        return condicao;
    return u" AND (%1 IS NULL OR %2)"_s.arg(coluna, condicao.mid(5));
}

// The rows of a movement's month, and those without a date: they belong to
// no month, so every run tells them.
CondicaoSql PeriodoOuSemData(const ContextoExecucao &ctx, const QString &coluna)
{
    CondicaoSql periodo = CondicaoPeriodo(ctx, coluna);
    periodo.texto = u" AND (%1 IS NULL OR %2)"_s.arg(coluna, periodo.texto.mid(5));
    return periodo;
}

// Whether the ficha `alias` is a budget one, or may be (its flag is missing).
QString NaoExtra(const QString &alias)
{
    return u"("_s + foundation::IndicadorAusente(alias + u".EXTRA"_s) + u" OR "_s
           + foundation::Indicador(alias + u".EXTRA"_s, 'N') + u")"_s;
}

// The commitment's causes shared by every table that joins it.
const QString kCausasEmpenho = u"WHEN B.FICHA IS NULL THEN 3 WHEN "_s + foundation::IndicadorAusente(u"B.EXTRA"_s)
                               + u" THEN 4 WHEN B.EMPRESA IS NULL THEN 5 WHEN C.CODIF IS NULL THEN 6 "_s;

// A movement row without a key of its own, as the log names it: `nome`, the
// date `data` as dd/mm/yyyy and, for the second and later rows of one name
// and date, their number among them (`numero`), so each row is an entry.
QString NomeMovimento(const QString &nome, const QString &data, const QString &numero)
{
    return u"%1 || ' DE ' || LPAD(EXTRACT(DAY FROM %2), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM %2), 2, '0') "
           "|| '/' || EXTRACT(YEAR FROM %2) || IIF(%3 > 1, ' (' || %3 || ')', '')"_s.arg(nome, data, numero);
}

// The movements of `tabela` (alias A, dated A.`data`) without their amount
// A.`valor` that `condicao` (on A, after WHERE) chooses, one row each with
// CHAVE (`nome` and the date, as NomeMovimento), CAUSA `causa` and the
// check's other columns `colunas`.
QString MovimentosSemValor(const QString &tabela, const QString &data, const QString &valor, const QString &nome,
                           int causa, const QString &colunas, const QString &condicao)
{
    return u"SELECT "_s + NomeMovimento(u"M.NOME"_s, u"M.DATA"_s, u"M.NUMERO"_s)
           + u", %1, "_s.arg(causa) + colunas
           + u" FROM (SELECT %1 AS NOME, A.%2 AS DATA, ROW_NUMBER() OVER (PARTITION BY %1, A.%2) AS NUMERO "
             "FROM %3 A WHERE (A.%4 IS NULL) AND "_s.arg(nome, data, tabela, valor)
           + condicao + u") M"_s;
}

// The movements of `tabela` (alias A) without their date A.`data` that
// `condicao` (on A, after WHERE) chooses: they belong to no month, so every
// run tells them, one row each with CHAVE (`nome` and "SEM DATA", numbered
// among the rows of one name), CAUSA `causa` and the check's `colunas`.
QString MovimentosSemData(const QString &tabela, const QString &data, const QString &nome, int causa,
                          const QString &colunas, const QString &condicao)
{
    return u"SELECT M.NOME || ' SEM DATA' || IIF(M.NUMERO > 1, ' (' || M.NUMERO || ')', ''), %1, "_s.arg(causa)
           + colunas
           + u" FROM (SELECT %1 AS NOME, ROW_NUMBER() OVER (PARTITION BY %1) AS NUMERO FROM %2 A "
             "WHERE (A.%3 IS NULL) AND "_s.arg(nome, tabela, data)
           + condicao + u") M"_s;
}

// The rows of a check with a cause, in its order.
QString ComCausa(const QString &selecao)
{
    return u"SELECT * FROM ("_s + selecao + u") W WHERE W.CAUSA IS NOT NULL ORDER BY 1"_s;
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

// One row of a check's result, read by column name.
struct LinhaVerificada
{
    const fb::ColumnIndex &colunas;
    const fb::Row &linha;
    int causa;

    const fb::Value &operator[](const QString &coluna) const { return linha[std::size_t(colunas.require(coluna))]; }
};

// One host table's check: its statement (each row with CHAVE, CAUSA and the
// columns its causes name), where a value is corrected, the files that read
// the table, and which of them leave a row out (all of them when not given).
struct Verificacao
{
    std::function<foundation::Consulta(const ContextoExecucao &)> consulta;
    QString solucao;
    QStringList leitores;
    std::function<QStringList(const LinhaVerificada &)> escritores;
};

// --- The checks, one per host table ---------------------------------------

foundation::Consulta VerificaEmpenhos(const ContextoExecucao &ctx)
{
    // A commitment without date belongs to no month: every run tells it.
    const CondicaoSql periodo = PeriodoOuSemData(ctx, u"A.DATAE"_s);
    return {ComCausa(u"SELECT 'EMPENHO ' || TRIM(A.NEMPG) AS CHAVE, CASE WHEN A.DATAE IS NULL THEN 1 "
                     "WHEN A.VADEM IS NULL THEN 2 "_s
                     + kCausasEmpenho
                     + u"WHEN A.VADEM > 0 AND V.VINCODIGO IS NULL THEN 7 WHEN A.VADEM > 0 AND Y.CATEC IS NULL THEN 8 "
                       "END AS CAUSA, A.FICHA, A.CODIF, A.CATEC, A.VADEM AS VALOR "
                       "FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR C ON C.CODIF = A.CODIF "
                       "LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
                       "LEFT JOIN TABCATEC Y ON Y.CATEC = A.CATEC "
                       "WHERE "_s
                     + NaoExtra(u"B"_s) + periodo.texto + Entidade(ctx, u"B.EMPRESA"_s)),
            periodo.parametros};
}

QStringList EscritoresEmpenho(const LinhaVerificada &l)
{
    if (l.causa == SemVinculo || l.causa == SemCategoria)
        return {u"Empenhos"_s};
    return PorSinal(l[u"VALOR"_s], u"Empenhos"_s, u"Estorno"_s);
}

// A check of a table whose rows belong to a commitment (A.PKEMP): the
// commitment's causes after the table's own `causas`, then `depois`; each row
// named by the commitment (its key when the commitment is missing), `rotulo`
// and its `numero`.
struct PeloEmpenho
{
    QString tabela, data, rotulo, numero, causas, depois, colunas, juncoes, condicao;
};

foundation::Consulta VerificaPeloEmpenho(const ContextoExecucao &ctx, const PeloEmpenho &e)
{
    const CondicaoSql periodo = PeriodoOuSemData(ctx, u"A."_s + e.data);
    return {ComCausa(u"SELECT COALESCE('EMPENHO ' || TRIM(P.NEMPG), 'EMPENHO (CHAVE ' || A.PKEMP || ')') "
                     "|| ' %1 ' || %2 AS CHAVE, '%1' AS DOCUMENTO, CASE WHEN A.%4 IS NULL THEN %5 "
                     "%3WHEN P.PKEMP IS NULL THEN 9 "_s.arg(e.rotulo, e.numero, e.causas, e.data)
                         .arg(SemData)
                     + kCausasEmpenho + e.depois + u" END AS CAUSA, "_s + e.colunas + u" FROM "_s + e.tabela
                     + u" A LEFT JOIN DESPES P ON P.PKEMP = A.PKEMP LEFT JOIN DESDIS B ON B.FICHA = P.FICHA "
                       "LEFT JOIN DESFOR C ON C.CODIF = P.CODIF"_s
                     + e.juncoes + u" WHERE "_s + e.condicao + periodo.texto + Entidade(ctx, u"B.EMPRESA"_s)),
            periodo.parametros};
}

foundation::Consulta VerificaLiquidacoes(const ContextoExecucao &ctx)
{
    return VerificaPeloEmpenho(
        ctx, {u"VIEWLIQ"_s, u"DATAE"_s, u"LIQUIDAÇÃO"_s, u"COALESCE(CAST(A.NUMSUB AS VARCHAR(20)), '')"_s,
              u"WHEN A.VADEM IS NULL THEN 2 "_s, u"WHEN A.VADEM > 0 AND Y.CATEC IS NULL THEN 8"_s,
              u"P.FICHA, P.CODIF, P.CATEC, A.VADEM AS VALOR"_s, u" LEFT JOIN TABCATEC Y ON Y.CATEC = P.CATEC"_s,
              NaoExtra(u"B"_s) + u" AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL)"_s});
}

QStringList EscritoresLiquidacao(const LinhaVerificada &l)
{
    if (l.causa == SemCategoria)
        return {u"Liquidacao"_s};
    return PorSinal(l[u"VALOR"_s], u"Liquidacao"_s, u"EstornoLiquidacao"_s);
}

foundation::Consulta VerificaPagamentos(const ContextoExecucao &ctx)
{
    // Budget commitments' shares go to the payment files, those of
    // carried-over commitments (an extra-budget ficha on a 3211 account) to
    // the carried-over files.
    return VerificaPeloEmpenho(
        ctx, {u"RATEIO_PAGAMENTO"_s, u"DTLAN"_s, u"PAGAMENTO"_s,
              u"COALESCE(CAST(A.NUMSUB AS VARCHAR(20)), CAST(A.ID AS VARCHAR(20)))"_s,
              u"WHEN A.VALOR IS NULL THEN 2 "_s,
              u"WHEN A.VALOR > 0 AND "_s + foundation::Indicador(u"B.EXTRA"_s, 'N')
                  + u" AND P.VADEM IS NULL THEN %1 WHEN E.CONTA IS NULL THEN 10 WHEN G.VINCODIGO IS NULL THEN 7 "
                    "WHEN A.EMPRESA <> B.EMPRESA THEN %2"_s.arg(EmpenhoSemValor).arg(PagamentoDeOutraEntidade),
              u"P.FICHA, P.CODIF, A.CONTA, A.VALOR, IIF("_s + foundation::Indicador(u"B.EXTRA"_s, 'S')
                  + u", 1, 0) AS RESTOS, A.EMPRESA AS ENTIDADE_PAGAMENTO, B.EMPRESA AS ENTIDADE"_s,
              u" LEFT JOIN DESCON E ON E.CONTA = A.CONTA "
              "LEFT JOIN VINCODIGO G ON G.VINGRUPO = P.VINGRUPO AND G.VINCODIGO = P.VINCODIGO"_s,
              u"("_s + NaoExtra(u"B"_s) + u" OR B.BALCO LIKE '3211%')"_s});
}

QStringList EscritoresPagamento(const LinhaVerificada &l)
{
    QStringList escritores = l[u"RESTOS"_s].toInt() == 1
                                 ? PorSinal(l[u"VALOR"_s], u"PagamentosRestos"_s, u"EstornoPagamentoRestos"_s)
                                 : PorSinal(l[u"VALOR"_s], u"Pagamentos"_s, u"EstornoPagamento"_s);
    // The carried-over payments do not read the creditor.
    if (l.causa == SemCredor)
        escritores.removeAll(u"PagamentosRestos"_s);
    return escritores;
}

foundation::Consulta VerificaRetencoes(const ContextoExecucao &ctx)
{
    return VerificaPeloEmpenho(
        ctx, {u"RECEIT"_s, u"DTLAN"_s, u"RETENÇÃO"_s, u"COALESCE(CAST(A.NUMSUB AS VARCHAR(20)), '')"_s, QString(),
              u"WHEN D.FICHA IS NULL THEN 11"_s,
              u"IIF(B.FICHA IS NOT NULL AND D.FICHA IS NULL, A.FICHA, P.FICHA) AS FICHA, P.CODIF"_s,
              u" LEFT JOIN RECDIS D ON D.FICHA = A.FICHA"_s, u"A.PKEMP IS NOT NULL AND "_s + NaoExtra(u"B"_s)});
}

foundation::Consulta VerificaLancamentos(const ContextoExecucao &ctx)
{
    // One entry per account: every posting on it is left out. A posting
    // without entry kind is left out of every month but December's (it is no
    // opening or current entry), one without entity of every run; both are
    // named by their entry number.
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"D.DATAE"_s);
    const QString encerramento = ctx.dezembro() ? QString() : u" AND (D.IE < 32)"_s;
    const QString empresa = CondicaoEmpresa(ctx, u"D.UG"_s);
    const QString semEntidade = empresa.isEmpty() ? u"(1 = 0)"_s : u"(D.UG IS NULL)"_s;
    const QString semTipo = ctx.dezembro() ? u"(1 = 0)"_s : u"(D.IE IS NULL"_s + empresa + u")"_s;
    // A type the file cannot read (blank, a text without its number, a
    // number past the last type) leaves the postings out as a missing one.
    const QString tipo = foundation::TipoContaCorrente(u"P.ESPECIFIC"_s);
    // A posting without its date is never numbered, so it is in neither
    // file of any month: told by its event.
    return {u"SELECT DISTINCT 'CONTA ' || TRIM(D.BALCO) AS CHAVE, IIF(P.BALCO IS NULL, 12, 13) AS CAUSA, "
            "D.BALCO AS CONTA FROM CONDIA_TCE D LEFT JOIN CONPLA_TCE P ON P.BALCO = D.BALCO "
            "WHERE (D.SEQ_SAGRES IS NOT NULL) AND (P.BALCO IS NULL OR COALESCE("_s
                + tipo + u", -1) NOT BETWEEN 0 AND %1)"_s.arg(kTiposContaCorrente - 1)
                + periodo.texto + encerramento + empresa
                + u" UNION SELECT 'LANÇAMENTO ' || D.SEQ_SAGRES, CASE WHEN "_s + semEntidade
                + u" THEN 25 ELSE 24 END, CAST(NULL AS VARCHAR(20)) FROM CONDIA_TCE D "
                  "WHERE (D.SEQ_SAGRES IS NOT NULL) AND (D.BALCO IS NOT NULL)"_s
                + periodo.texto + u" AND ("_s + semEntidade + u" OR "_s + semTipo
                + u") UNION SELECT 'EVENTO ' || COALESCE(TRIM(D.EVENTO), '') || ' CHAVE ' || COALESCE(TRIM(D.CHAVE), ''), "
                  "%1, CAST(NULL AS VARCHAR(20)) FROM CONDIA_TCE D "
                  "WHERE (D.DATAE IS NULL) AND (D.BALCO IS NOT NULL)"_s.arg(LancamentoSemData)
                + Entidade(ctx, u"D.UG"_s) + u" ORDER BY 1"_s,
            periodo.parametros};
}

foundation::Consulta VerificaFichas(const ContextoExecucao &ctx)
{
    const CondicaoSql periodo = CondicaoMesExportacao(ctx, u"D.DT_INSERIR"_s);
    const QString semIndicador = foundation::IndicadorAusente(u"D.EXTRA"_s);
    return {u"SELECT 'FICHA ' || D.FICHA AS CHAVE, IIF("_s + semIndicador
                + u", 4, 5) AS CAUSA, D.FICHA FROM DESDIS D WHERE ("_s + semIndicador
                + u" OR D.EMPRESA IS NULL) AND "_s + NaoExtra(u"D"_s)
                + periodo.texto + u" ORDER BY D.FICHA"_s,
            periodo.parametros};
}

foundation::Consulta VerificaUnidades(const ContextoExecucao &)
{
    // Every unit after the first of its CODLO: the fichas on it are joined
    // to the first one only.
    return {u"SELECT 'UNIDADE (' || T.PODER || ') (' || T.ORGAO || ') (' || T.UNIDADE || ')' AS CHAVE, "
            "14 AS CAUSA, T.CODLO, (SELECT FIRST 1 '(' || U.PODER || ') (' || U.ORGAO || ') (' || U.UNIDADE || ')' "
            "FROM TABUNIDADE U WHERE U.CODLO = T.CODLO ORDER BY U.PODER, U.ORGAO, U.UNIDADE) AS PRIMEIRA "
            "FROM TABUNIDADE T WHERE (T.CODLO IS NOT NULL) AND NOT ("_s
                + foundation::UnidadeDoCodlo(u"T"_s, u"T.CODLO"_s) + u") ORDER BY T.PODER, T.ORGAO, T.UNIDADE"_s,
            {}};
}

foundation::Consulta VerificaAcoesPlano(const ContextoExecucao &ctx)
{
    // The actions the plan file reads (the original ones, and those of an
    // amendment in force by 1 January) without a project/activity it knows.
    fb::Params parametros;
    parametros.set(u"INICIO_ANO"_s, QDate(ctx.AnoExercicio.toInt(), 1, 1));
    return {ComCausa(u"SELECT 'AÇÃO ' || A.CODACAO || ' DO PROGRAMA ' || COALESCE(TRIM(B.PROGRAMA), '') AS CHAVE, "
                     "CASE WHEN B.CODPROG IS NULL THEN %1 WHEN C.EMPRESA IS NULL THEN %2 "
                     "WHEN P.PROJATIV IS NULL THEN 15 END AS CAUSA, A.PROJATIV, A.EMPRESA "
                     "FROM PPA_ACOES A LEFT JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
                     "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA "
                     "LEFT JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI LEFT JOIN TABPROJATIV P ON P.PROJATIV = A.PROJATIV "
                     "WHERE (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND D.DTINIALT < :INICIO_ANO))"_s
                         .arg(AcaoSemPrograma)
                         .arg(AcaoSemEntidade)),
            std::move(parametros)};
}

foundation::Consulta VerificaAlteracoes(const ContextoExecucao &ctx)
{
    // The budget-update file reads the changes of a decree in CADDECRETO,
    // with a value, on a ficha of the run's entities. Whether a decree is
    // in CADDECRETO is asked once per decree of the month (null among
    // them), not once per change.
    const CondicaoSql periodo = PeriodoOuSemData(ctx, u"B.DTLAN"_s);
    const CondicaoSql periodoDecretos = PeriodoOuSemData(ctx, u"M.DTLAN"_s);
    return {ComCausa(u"SELECT 'FICHA ' || B.FICHA || COALESCE(' DECRETO ' || B.DECRETO, '') "
                     "|| ' LANÇAMENTO ' || B.NLANC AS CHAVE, 'ALTERAÇÃO ORÇAMENTÁRIA' AS DOCUMENTO, "
                     "CASE WHEN B.DTLAN IS NULL THEN %1 WHEN C.FICHA IS NULL THEN 3 "_s.arg(SemData)
                     + u"WHEN C.EMPRESA IS NULL THEN 5 WHEN B.DECRETO IS NULL THEN 26 WHEN X.EXISTE = 0 "
                     "THEN 16 WHEN B.VALOR IS NULL THEN 2 END AS CAUSA, B.FICHA, B.DECRETO "
                     "FROM DESALD B LEFT JOIN DESDIS C ON C.FICHA = B.FICHA "
                     "INNER JOIN (SELECT D.DECRETO, IIF("_s
                     + foundation::DecretoExiste(u"D.DECRETO"_s)
                     + u", 1, 0) AS EXISTE FROM (SELECT M.DECRETO FROM DESALD M WHERE (1 = 1)"_s + periodoDecretos.texto
                     + u" UNION SELECT NULL FROM RDB$DATABASE) D) X ON X.DECRETO IS NOT DISTINCT FROM B.DECRETO "
                       "WHERE (1 = 1)"_s
                     + periodo.texto + Entidade(ctx, u"C.EMPRESA"_s)),
            periodo.parametros};
}

foundation::Consulta VerificaOrdenadores(const ContextoExecucao &ctx)
{
    // Without the date the register sends them in, they belong to no month:
    // every run of their entity tells it.
    return {u"SELECT 'ORDENADOR ' || TRIM(O.CODIGO) || ' ENTIDADE ' || TRIM(O.UNIDADE) AS CHAVE, 17 AS CAUSA "
            "FROM RURAD_ORDENADOR O INNER JOIN TABEMPRESA ON "_s
                + foundation::OrdenadorDaEntidade(u"O.UNIDADE"_s, u"TABEMPRESA.EMPRESA"_s)
                + u" WHERE (O.DTPRESTACAO IS NULL)"_s + CondicaoEmpresa(ctx, u"TABEMPRESA.EMPRESA"_s)
                + u" ORDER BY 1"_s,
            {}};
}

foundation::Consulta VerificaFichasReceita(const ContextoExecucao &ctx)
{
    // The forecast leaves out a ficha without revenue code (the code decides
    // whether it is a deduction), and a deduction whose revenue code the
    // revenue table does not hold; an extra-budget ficha is no forecast.
    const QString empresa = CondicaoEmpresa(ctx, u"R.EMPRESA"_s);
    return {u"SELECT 'FICHA DA RECEITA ' || R.FICHA AS CHAVE, 18 AS CAUSA, CAST(NULL AS VARCHAR(26)) AS CODRE "
            "FROM RECDIS R WHERE (R.CODRE IS NULL) AND (R.EXTRA IS NULL OR NOT "_s
                + foundation::Indicador(u"R.EXTRA"_s, 'S') + u")"_s
                + empresa
                + u" UNION SELECT DISTINCT 'FICHA DA DEDUÇÃO ' || D.FICHA, %1, D.CODRE FROM RECORC_DEDUCOES D "
                  "INNER JOIN RECDIS R ON R.FICHA = D.FICHA LEFT JOIN RECTAB T ON T.CODRE = D.CODRE "
                  "WHERE (T.CODRE IS NULL) AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND "_s
                      .arg(SemCodigoReceita)
                + foundation::Indicador(u"R.EXTRA"_s, 'N') + empresa + u" ORDER BY 1"_s,
            {}};
}

// The exported extra-budget fichas of one side that the relationship file
// leaves out: `juncao` joins the row the side needs, `juncaoNula` is null
// when it is missing (cause `causa`, naming the ficha's `coluna`).
foundation::Consulta VerificaFichasExtra(const ContextoExecucao &ctx, const QString &T, const QString &juncao,
                                         const QString &juncaoNula, const QString &coluna, int causa)
{
    return {ComCausa(u"SELECT 'FICHA ' || %1.FICHA AS CHAVE, CASE WHEN TABEMPRESA.EMPRESA IS NULL THEN 22 "
                     "WHEN %2 IS NULL THEN %3 WHEN EXTRA.EXTRA IS NULL THEN 19 END AS CAUSA, %1.FICHA_EXTRA, "
                     "%1.%4, %1.EMPRESA AS ENTIDADE FROM %1"_s.arg(T, juncaoNula, QString::number(causa), coluna)
                     + juncao
                     + u" LEFT JOIN EXTRA ON EXTRA.EXTRA = %1.FICHA_EXTRA AND EXTRA.EMPRESA = %1.EMPRESA "
                       "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = %1.EMPRESA "
                       "WHERE "_s.arg(T)
                     + foundation::Indicador(T + u".EXTRA"_s, 'S') + u" AND "_s
                     + foundation::Indicador(T + u".EXP_TCE"_s, 'S')
                     + CondicaoEmpresa(ctx, T + u".EMPRESA"_s)),
            {}};
}

// The extra-budget fichas of the run's entities with movements of the month
// (`movimentos`, dated `data`, the file's `condicao`) that the extra-budget
// file leaves out: their extra-budget account is not registered under the
// ficha's entity; one entry per ficha, its movements all go to one line of
// the file. Then each movement of the fichas the file reads that has no
// amount (`valor`, cause `semValor`, named `documento` with its date).
// `depois`: the file's other parts, with the same columns. `semData`: the
// cause of a movement without its date, told by every run (none: not told
// here).
foundation::Consulta VerificaMovimentosExtra(const ContextoExecucao &ctx, const QString &T,
                                             const QString &movimentos, const QString &data,
                                             const QString &condicao, const QString &valor,
                                             const QString &documento, int semValor,
                                             const QString &depois = QString(), int semData = 0)
{
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"A."_s + data);
    const QString daUnidade = foundation::Indicador(u"B.EXTRA"_s, 'S') + condicao + CondicaoEmpresa(ctx, u"B.EMPRESA"_s);
    // The movements of the fichas the file reads, and how the log names one.
    const QString daFichaLida = u"EXISTS (SELECT 1 FROM %1 B INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA "
                                "AND X.EMPRESA = B.EMPRESA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA "
                                "WHERE B.FICHA = A.FICHA AND "_s.arg(T)
                                + daUnidade + u")"_s;
    const QString nome = u"'FICHA ' || A.FICHA || ' %1'"_s.arg(documento);
    return {u"SELECT DISTINCT 'FICHA ' || B.FICHA AS CHAVE, CASE WHEN TABEMPRESA.EMPRESA IS NULL THEN %1 "
            "WHEN NOT EXISTS (SELECT 1 FROM EXTRA O WHERE O.EXTRA = B.FICHA_EXTRA) THEN %2 ELSE %3 END AS CAUSA, "
            "B.FICHA_EXTRA, B.EMPRESA AS ENTIDADE, CAST(NULL AS VARCHAR(20)) AS CONTA FROM %4 A "
            "INNER JOIN %5 B ON B.FICHA = A.FICHA "
            "LEFT JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
            "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA "
            "WHERE (X.EXTRA IS NULL OR TABEMPRESA.EMPRESA IS NULL) AND "_s.arg(EntidadeSemCodigo)
                .arg(SemRegistroExtra)
                .arg(ExtraDeOutraEntidade)
                .arg(movimentos, T)
                + daUnidade + periodo.texto + u" UNION ALL "_s
                + MovimentosSemValor(movimentos, data, valor, nome, semValor, u"NULL, NULL, NULL"_s,
                                     daFichaLida + periodo.texto)
                + (semData ? u" UNION ALL "_s
                                 + MovimentosSemData(movimentos, data, nome, semData, u"NULL, NULL, NULL"_s, daFichaLida)
                           : QString())
                + depois + u" ORDER BY 1"_s,
            periodo.parametros};
}

// The extra-budget payments' check (the 3237 fichas go to the revenue side)
// with the transfers between the typed unit's entities that the file leaves
// out: their origin account is not registered, or they have no amount.
foundation::Consulta VerificaMovimentosDespesaExtra(const ContextoExecucao &ctx)
{
    const CondicaoSql transferencias = CondicaoPeriodo(ctx, u"T.DTLAN"_s);
    foundation::Consulta consulta = VerificaMovimentosExtra(
        ctx, u"DESDIS"_s, u"VIEWVAPAG"_s, u"DTPAG"_s, u" AND (B.BALCO IS NULL OR NOT B.BALCO LIKE '3237%')"_s,
        u"VAPAG"_s, u"PAGAMENTO"_s, PagamentoExtraSemValor,
        u" UNION ALL SELECT 'TRANSFERÊNCIA ' || T.ID || ' DA ENTIDADE ' || T.ENTIDADEORIGEM "
        "|| ' PARA A ENTIDADE ' || T.ENTIDADEDESTINO, IIF(C.CONTA IS NULL, %1, %2), NULL, NULL, T.CONTAORIGEM "
        "FROM TRANSFENTIDADE T INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
        "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO LEFT JOIN DESCON C ON C.CONTA = T.CONTAORIGEM "
        "WHERE (O.CODAUDESP = :UNIDADE) AND (D.CODAUDESP = O.CODAUDESP) "
        "AND (C.CONTA IS NULL OR T.VALOR IS NULL)"_s.arg(SemContaBancaria).arg(TransferenciaSemValor)
            + transferencias.texto);
    consulta.parametros.set(u"UNIDADE"_s, UnidadeDigitada(ctx));
    return consulta;
}

// The budget revenue of the month that the revenue file leaves out: the
// collections on a ficha without revenue code (the code decides whether it is
// a deduction), and the deductions whose revenue code is not in the revenue
// table, one entry per ficha (its movements all go to one line of the file);
// then each revenue entry of the fichas the file reads that has no amount,
// and each one without its date, which no month's file reads.
foundation::Consulta VerificaMovimentosReceita(const ContextoExecucao &ctx)
{
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DTLAN"_s);
    const QString orcamentaria = foundation::Indicador(u"R.EXTRA"_s, 'N');
    const QString empresa = CondicaoEmpresa(ctx, u"R.EMPRESA"_s);
    // The entries the file reads: the collections on a budget ficha and the
    // deductions on a deduction ficha of a valid revenue code.
    const QString lidas =
        u"((A.FICHADEDUZ IS NULL AND EXISTS (SELECT 1 FROM RECDIS R WHERE R.FICHA = A.FICHA "
        "AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') AND "_s
        + orcamentaria + empresa
        + u")) OR EXISTS (SELECT 1 FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
          "INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE (D.FICHA = A.FICHADEDUZ) "
          "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND "_s + foundation::Indicador(u"T.VALIDO"_s, 'S')
        + u" AND "_s
        + orcamentaria + empresa + u"))"_s;
    const QString nome = u"IIF(A.FICHADEDUZ IS NULL, 'FICHA DA RECEITA ' || A.FICHA, "
                         "'FICHA DA DEDUÇÃO ' || A.FICHADEDUZ) || ' LANÇAMENTO'"_s;
    return {u"SELECT DISTINCT 'FICHA DA RECEITA ' || R.FICHA AS CHAVE, %1 AS CAUSA, "
            "CAST(NULL AS VARCHAR(26)) AS CODRE FROM RECEITA_NIVEL(:INICIO, :FIM) A "
            "INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE (R.CODRE IS NULL) AND (A.MES <> 0) AND "_s
                .arg(FichaSemCodigoReceita)
                + orcamentaria + empresa
                + u" UNION SELECT DISTINCT 'FICHA DA DEDUÇÃO ' || D.FICHA, %1, D.CODRE FROM RECEIT A "
                  "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                  "LEFT JOIN RECTAB T ON T.CODRE = D.CODRE WHERE (T.CODRE IS NULL) "
                  "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND "_s.arg(SemCodigoReceita)
                + orcamentaria + periodo.texto + empresa + u" UNION ALL "_s
                + MovimentosSemValor(u"RECEIT"_s, u"DTLAN"_s, u"VAREC"_s, nome, ReceitaSemValor, u"NULL"_s,
                                     lidas + periodo.texto)
                + u" UNION ALL "_s + MovimentosSemData(u"RECEIT"_s, u"DTLAN"_s, nome, ReceitaSemData, u"NULL"_s, lidas)
                + u" ORDER BY 1"_s,
            periodo.parametros};
}

foundation::Consulta VerificaTransferencias(const ContextoExecucao &ctx)
{
    // A transfer with the typed unit on one side is left out when the other
    // side's entity has no court code, the typed side's account is not
    // registered, or it has no amount.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"T.DTLAN"_s);
    periodo.parametros.set(u"UNIDADE"_s, UnidadeDigitada(ctx));
    return {ComCausa(u"SELECT 'TRANSFERÊNCIA ' || T.ID || ' DA ENTIDADE ' "
                     "|| COALESCE(CAST(T.ENTIDADEORIGEM AS VARCHAR(11)), '') || ' PARA A ENTIDADE ' "
                     "|| COALESCE(CAST(T.ENTIDADEDESTINO AS VARCHAR(11)), '') AS CHAVE, "
                     "IIF(D.CODAUDESP = :UNIDADE, 'TransfRecebida', 'TransfConcedida') AS ESCRITOR, "
                     "CASE WHEN D.CODAUDESP = :UNIDADE AND O.CODAUDESP IS NULL THEN 22 "
                     "WHEN O.CODAUDESP = :UNIDADE AND D.CODAUDESP IS NULL THEN 22 "
                     "WHEN D.CODAUDESP = :UNIDADE AND CD.CONTA IS NULL THEN 10 "
                     "WHEN O.CODAUDESP = :UNIDADE AND CO.CONTA IS NULL THEN 10 WHEN T.VALOR IS NULL THEN %1 "
                     "END AS CAUSA, "
                     "IIF(D.CODAUDESP = :UNIDADE, T.ENTIDADEORIGEM, T.ENTIDADEDESTINO) AS ENTIDADE, "
                     "IIF(D.CODAUDESP = :UNIDADE, T.CONTADESTINO, T.CONTAORIGEM) AS CONTA "
                     "FROM TRANSFENTIDADE T LEFT JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
                     "LEFT JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
                     "LEFT JOIN DESCON CO ON CO.CONTA = T.CONTAORIGEM LEFT JOIN DESCON CD ON CD.CONTA = T.CONTADESTINO "
                     "WHERE (D.CODAUDESP = :UNIDADE OR O.CODAUDESP = :UNIDADE) "
                     "AND (D.CODAUDESP IS DISTINCT FROM O.CODAUDESP)"_s.arg(TransferenciaSemValor)
                     + periodo.texto),
            std::move(periodo.parametros)};
}

foundation::Consulta VerificaContasBancarias(const ContextoExecucao &ctx)
{
    // The account files send the accounts of the month with a court ledger
    // account; every account file, those of the run's entities. Which files
    // would have read an account without entity: the register ones in its
    // month, the opening balance once it opened, the reconciliation with
    // items pending, the monthly balance always.
    const CondicaoSql mes = CondicaoMesExportacao(ctx, u"DESCON.DT_INSERIR"_s);
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"DESCON.DT_INSERIR"_s);
    const QString doMes = mes.texto.isEmpty() ? u"1 = 1"_s : mes.texto.mid(5);
    const QString empresa = CondicaoEmpresa(ctx, u"DESCON.EMPRESA"_s);
    const QString semEntidade = empresa.isEmpty() ? u"(1 = 0)"_s : u"(DESCON.EMPRESA IS NULL)"_s;
    return {u"SELECT 'CONTA ' || TRIM(DESCON.CONTA) AS CHAVE, IIF(%1, %2, 23) AS CAUSA, "
            "IIF(%3 AND COALESCE(DESCON.BALCO_TCE, '') NOT LIKE '111110100%', 1, 0) AS CADASTRO, IIF(DESCON.DTLAN < :SEGUINTE, 1, 0) AS SALDO, "
            "IIF(%1 AND DESCON.DT_INSERIR < :SEGUINTE AND EXISTS (SELECT 1 FROM CONCILIA(:FIM) C "
            "WHERE C.CONTA = DESCON.CONTA AND C.GRUPO <= 4), 1, 0) AS CONCILIACAO FROM DESCON "
            "WHERE %1 OR ((DESCON.BALCO_TCE IS NULL)"_s.arg(semEntidade, QString::number(ContaSemEntidade), doMes)
                + mes.texto + empresa + u") ORDER BY DESCON.CONTA"_s,
            std::move(periodo.parametros)};
}

QStringList EscritoresConta(const LinhaVerificada &l)
{
    QStringList escritores;
    if (l[u"CADASTRO"_s].toInt() == 1)
        escritores << u"CadastroContas"_s << u"RelacionamentoCCorrenteFontePagadora"_s;
    if (l.causa != ContaSemEntidade)
        return escritores;
    if (l[u"SALDO"_s].toInt() == 1)
        escritores << u"SaldoInicial"_s;
    if (l[u"CONCILIACAO"_s].toInt() == 1)
        escritores << u"ConciliacaoBancaria"_s;
    return escritores << u"SaldoMensal"_s;
}

foundation::Consulta VerificaRegistros(const ContextoExecucao &ctx)
{
    // Outside January a register row goes in the month its DT_INSERIR says:
    // without one it goes in no month but January. The rows each file would
    // have read: the units and actions with budget rows, every programme.
    if (ctx.janeiro())
        return {u"SELECT CAST(NULL AS VARCHAR(60)) AS CHAVE, 0 AS CAUSA FROM RDB$DATABASE WHERE 1 = 0"_s, {}};
    return {u"SELECT 'UNIDADE (' || T.PODER || ') (' || T.ORGAO || ') (' || T.UNIDADE || ')' AS CHAVE, "
            "%1 AS CAUSA, 'UnidadeOrcamentaria' AS ESCRITOR FROM TABUNIDADE T WHERE (T.DT_INSERIR IS NULL) "
            "AND (T.CODLO IS NOT NULL) AND ("_s.arg(RegistroSemData)
                + foundation::UnidadeDoCodlo(u"T"_s, u"T.CODLO"_s)
                + u") AND EXISTS (SELECT 1 FROM DESORC O WHERE O.CODLO = T.CODLO AND O.EMPRESA IS NOT NULL) "
                  "UNION ALL SELECT 'PROGRAMA ' || TRIM(P.PROGRAMA), %1, 'Programas' FROM TABPROGRAMA P "
                  "WHERE (P.DT_INSERIR IS NULL) AND (P.PROGRAMA IS NOT NULL) "
                  "UNION ALL SELECT 'AÇÃO ' || TRIM(A.PROJATIV), %1, 'Acao' FROM TABPROJATIV A "
                  "WHERE (A.DT_INSERIR IS NULL) AND EXISTS (SELECT 1 FROM DESORC O "
                  "WHERE O.PROJATIV = A.PROJATIV AND O.EMPRESA IS NOT NULL) ORDER BY 1"_s.arg(RegistroSemData),
            {}};
}

// The checks by table, in TabelaMes order.
const std::array<Verificacao, std::size_t(TabelaMes::Quantidade)> &Verificacoes()
{
    const auto escritor = [](const LinhaVerificada &l) { return QStringList{l[u"ESCRITOR"_s].toString().trimmed()}; };
    static const std::array<Verificacao, std::size_t(TabelaMes::Quantidade)> verificacoes = {{
        {VerificaEmpenhos, kSolucaoEmpenho, {u"Empenhos"_s, u"Estorno"_s}, EscritoresEmpenho},
        {VerificaLiquidacoes, kSolucaoLiquidacao, {u"Liquidacao"_s, u"EstornoLiquidacao"_s}, EscritoresLiquidacao},
        {VerificaPagamentos, kSolucaoPagamento,
         {u"Pagamentos"_s, u"EstornoPagamento"_s, u"PagamentosRestos"_s, u"EstornoPagamentoRestos"_s},
         EscritoresPagamento},
        {VerificaRetencoes, kSolucaoEmpenho, {u"Retencao"_s}, {}},
        {VerificaLancamentos, kSolucaoPlano, {u"LancamentoContabil"_s, u"DiarioFinanceiro"_s},
         [](const LinhaVerificada &l) {
             // An account without its type leaves the posting out of the
             // entries only; the day-book does not read the chart.
             if (l.causa == SemContaPlano || l.causa == ContaSemTipo)
                 return QStringList{u"LancamentoContabil"_s};
             return QStringList{u"LancamentoContabil"_s, u"DiarioFinanceiro"_s};
         }},
        {VerificaFichas, kSolucaoFicha, {u"Dotacao"_s}, {}},
        {VerificaUnidades, {},
         {u"UnidadeOrcamentaria"_s, u"Dotacao"_s, u"AtualizacaoOrcamentaria"_s, u"Empenhos"_s, u"Estorno"_s,
          u"Liquidacao"_s, u"EstornoLiquidacao"_s, u"Pagamentos"_s, u"EstornoPagamento"_s, u"Retencao"_s,
          u"CancelamentoRestos"_s, u"PagamentosRestos"_s, u"EstornoPagamentoRestos"_s, u"RetencaoRestos"_s,
          u"LancamentoContabil"_s, u"RelacionamentoDespesaExtra"_s},
         {}},
        {VerificaAcoesPlano, {}, {u"PPA"_s}, {}},
        {VerificaAlteracoes, kSolucaoFicha, {u"AtualizacaoOrcamentaria"_s}, {}},
        {VerificaOrdenadores, {}, {u"Ordenador"_s}, {}},
        {VerificaFichasReceita, {}, {u"ReceitaPrevista"_s}, {}},
        {[](const ContextoExecucao &ctx) {
             return VerificaFichasExtra(ctx, u"RECDIS"_s, u" LEFT JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE"_s,
                                u"RECTAB.CODRE"_s, u"CODRE"_s, SemCodigoReceita);
         },
         kSolucaoFichaReceita, {u"RelacionamentoReceitaExtra"_s}, {}},
        {[](const ContextoExecucao &ctx) {
             return VerificaFichasExtra(ctx, u"DESDIS"_s,
                                u" LEFT JOIN TABUNIDADE ON "_s
                                    + foundation::UnidadeDoCodlo(u"TABUNIDADE"_s, u"DESDIS.CODLO"_s),
                                u"TABUNIDADE.CODLO"_s, u"CODLO"_s, SemUnidade);
         },
         kSolucaoFicha, {u"RelacionamentoDespesaExtra"_s}, {}},
        {VerificaTransferencias, {}, {u"TransfRecebida"_s, u"TransfConcedida"_s}, escritor},
        {VerificaRegistros, {}, {u"UnidadeOrcamentaria"_s, u"Programas"_s, u"Acao"_s}, escritor},
        {VerificaContasBancarias, {},
         {u"CadastroContas"_s, u"RelacionamentoCCorrenteFontePagadora"_s, u"ConciliacaoBancaria"_s,
          u"SaldoInicial"_s, u"SaldoMensal"_s},
         EscritoresConta},
        {[](const ContextoExecucao &ctx) {
             return VerificaMovimentosExtra(ctx, u"RECDIS"_s, u"RECEIT"_s, u"DTLAN"_s, {}, u"VAREC"_s,
                                            u"LANÇAMENTO"_s, ReceitaSemValor, {}, ReceitaSemData);
         },
         kSolucaoFichaReceita, {u"ReceitaExtra"_s}, {}},
        {VerificaMovimentosDespesaExtra, kSolucaoFicha, {u"DespesaExtra"_s}, {}},
        {VerificaMovimentosReceita, kSolucaoFichaReceita, {u"ReceitaOrcamentaria"_s}, {}},
    }};
    return verificacoes;
}

} // namespace

void LinhasOmitidas::registra(ArquivoSagres &arquivo)
{
    const QString &escritor = arquivo.entrada().escritor;
    const QString TIPO = arquivo.entrada().arquivo.toUpper() + u": REGISTRO NÃO EXPORTADO"_s;
    const QString TIPO_ENVIADA = arquivo.entrada().arquivo.toUpper() + u": REGISTRO ENVIADO COM AJUSTE"_s;
    const auto &verificacoes = Verificacoes();
    for (std::size_t t = 0; t < verificacoes.size(); ++t) {
        if (!verificacoes[t].leitores.contains(escritor))
            continue;
        for (const LinhaOmitida &l : de(TabelaMes(t))) {
            if (!l.escritores.contains(escritor))
                continue;
            if (l.enviada)
                arquivo.erro(arquivo.entrada().ordem, TIPO_ENVIADA, l.chave, l.falta, l.solucao);
            else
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

void LinhasOmitidas::verificaTodas()
{
    for (std::size_t t = 0; t < m_tabelas.size(); ++t)
        de(TabelaMes(t));
}

QList<LinhaOmitida> LinhasOmitidas::verifica(TabelaMes tabela)
{
    const Verificacao &v = Verificacoes()[std::size_t(tabela)];
    const foundation::Consulta consulta = v.consulta(m_ctx);
    const fb::Result r = m_conexao.query(consulta.sql, consulta.parametros);
    const fb::ColumnIndex colunas(r.columns);
    QList<LinhaOmitida> linhas;
    for (const fb::Row &row : r.rows) {
        const LinhaVerificada linha{colunas, row, row[std::size_t(colunas.require(u"CAUSA"_s))].toInt()};
        const DescricaoCausa causa = Causas().value(linha.causa);
        QString falta = causa.falta;
        for (const QString &coluna : causa.colunas) {
            const fb::Value &valor = linha[coluna];
            falta = falta.arg(valor.isNull() ? u"(VAZIO)"_s : valor.toString().trimmed());
        }
        linhas.append({linha[u"CHAVE"_s].toString(), falta, causa.solucao.isEmpty() ? v.solucao : causa.solucao,
                       v.escritores ? v.escritores(linha) : v.leitores, causa.enviada});
    }
    return linhas;
}

} // namespace sagres
