#include "sagres/LancamentoContabil.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/DiarioFinanceiroNumeracao.h"
#include "sagres/ErroSagres.h"

#include "foundation/TrechosSql.h"
#include "foundation/FuncoesTce.h"

#include "pcasp/uIPCASP.h"

#include "platform/fb/Snapshot.h"

#include <QStringList>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace sagres {

namespace {

// The key expression of each type, or the types the chart leaves without one.
struct ExpressoesContaCorrente
{
    QStringList expressoes;   // by type, 0 to 10
    QStringList faltando;     // the types without an expression
};

ExpressoesContaCorrente LeExpressoes(const pcasp::IPCASP &pcasp)
{
    ExpressoesContaCorrente r;
    for (int tipo = 0; tipo < kTiposContaCorrente; ++tipo) {
        // Each type's own expression or none: never the type before it.
        const auto g = pcasp.ContaCorrente(tipo, u"G"_s);
        const QString expressao = g ? g->toString() : QString();
        r.expressoes << expressao;
        if (expressao.trimmed().isEmpty())
            r.faltando << QString::number(tipo);
    }
    return r;
}

void RegistraChavesAusentes(ArquivoSagres &arquivo, const QString &plano, const QStringList &faltando)
{
    arquivo.erro(arquivo.entrada().ordem, u"LANCAMENTO CONTABIL"_s, plano,
                 u"O PLANO DE CONTAS \"%1\" NÃO DEFINE A CHAVE DE CONTA CORRENTE DOS TIPOS %2: "
                 "O ARQUIVO LANCAMENTOCONTABIL.TXT FICOU VAZIO"_s.arg(plano, faltando.join(u", "_s)),
                 u"VERIFIQUE NO BANCO PCASP (TABELA ESTADOS_PCASP) O PLANO DE CONTAS DO ESTADO DA ENTIDADE "
                 "E O EXERCÍCIO INICIAL DO PCASP: O ARQUIVO EXIGE AS CHAVES DOS TIPOS 0 A 10"_s);
}

// The balance of a group: a null credit or debit counts as zero, so it never
// drops the other side of the posting.
const QString kSaldo = u"SUM(COALESCE(CONDIA_TCE.CREDI, 0) - COALESCE(CONDIA_TCE.DEBIT, 0))"_s;

// One branch of the union: the postings of one conta-corrente type, grouped
// by entity, number, account, key, type and indicator, with a balance that
// rounds to a cent other than zero.
QString Ramo(const QString &expressao, int tipo, const QString &condicoes)
{
    // The unit is looked up for each posting, so only for the types whose
    // key shows it: it is at most one row, and joins nothing else.
    const QString unidade =
        expressao.contains(u"TABUNIDADE"_s, Qt::CaseInsensitive)
            ? u"LEFT JOIN TABUNIDADE ON "_s + foundation::UnidadeDoCodlo(u"TABUNIDADE"_s, u"CONDIA_TCE.CODLO"_s)
            : QString();
    return u"SELECT   CONDIA_TCE.UG,   CONDIA_TCE.SEQ_SAGRES,   CONDIA_TCE.BALCO,   ("_s + expressao
           + u") AS CONTACORRENTE, %1 AS TIPO, "
             "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "_s.arg(tipo)
           + kSaldo
           + u" AS VALOR FROM CONDIA_TCE INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "_s + unidade
           + u" WHERE "_s
           + condicoes + u" AND ("_s + foundation::TipoContaCorrente(u"CONPLA_TCE.ESPECIFIC"_s)
           + u" = %1) "_s.arg(tipo)
           + u"GROUP BY 1, 2, 3, 4, 5, 6 HAVING CAST("_s + kSaldo + u" AS NUMERIC(14,2)) <> 0 "_s;
}

foundation::Consulta Uniao(const ContextoExecucao &ctx, const QString &filtroEmpresa, const QStringList &expressoes)
{
    const QString encerramento = ctx.dezembro() ? QString() : u" AND (CONDIA_TCE.IE < 32) "_s;
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"CONDIA_TCE.DATAE"_s);
    const QString condicoes = u"(NOT CONDIA_TCE.SEQ_SAGRES IS NULL)"_s + periodo.texto + encerramento
                              + filtroEmpresa + u" "_s;
    QStringList ramos;
    for (int tipo = 0; tipo < kTiposContaCorrente; ++tipo)
        ramos << Ramo(expressoes[tipo], tipo, condicoes);
    return {ramos.join(u" UNION "_s) + u" ORDER BY 1, 2, 3, 4, 5, 6"_s, periodo.parametros};
}

// The key as the court takes it: the default unit where the posting had
// none, without dots.
QString ContaCorrente(const QString &chave, const QString &unidade)
{
    QString texto = chave;
    return foundation::RemovePontos(texto.replace(u"XXXXX"_s, unidade));
}

// "1" for the financial-surplus indicator "F" of the accounts 1138 and 2188.
QString IndicadorSuperavit(const QString &BALCO, const QString &ISF)
{
    const QString grupo = BALCO.left(4);
    const bool contaComIndicador = grupo == u"1138"_s || grupo == u"2188"_s;
    return contaComIndicador && ISF == u"F"_s ? u"1"_s : u"2"_s;
}

void EscreveLancamentos(ArquivoSagres &arquivo, const foundation::Consulta &consulta, const QString &unidade)
{
    enum class C { UG, SEQ_SAGRES, BALCO, CONTACORRENTE, TIPO, ISF, VALOR };
    constexpr std::array<const char *, 7> kColunas = {"UG", "SEQ_SAGRES", "BALCO", "CONTACORRENTE", "TIPO", "ISF",
                                                      "VALOR"};
    PorLinha<C>(arquivo, consulta, kColunas, [&](const ColunasLinha<C, 7> &c) {
        const fb::Decimal valor = c.valor(C::VALOR).toDecimal();
        if (valor == fb::Decimal())
            return;
        const QString balco = c.texto(C::BALCO);
        arquivo.escreve(arquivo.linha()
                            .ug(c.valor(C::UG).toInt())
                            .numerico(c.texto(C::SEQ_SAGRES), 8)
                            .bruto(foundation::ZerosEsquerda(balco, 25), 25)
                            .bruto(valor > fb::Decimal() ? u"2"_s : u"1"_s, 1)
                            .valor(valor < fb::Decimal() ? -valor : valor)
                            .bruto(ContaCorrente(c.texto(C::CONTACORRENTE), unidade), 30)
                            .bruto(foundation::ZerosEsquerda(foundation::SoNumeros(c.texto(C::TIPO)), 2), 2)
                            .bruto(IndicadorSuperavit(balco, c.texto(C::ISF)), 1)
                            .zeros());
    });
}

} // namespace

QString UnidadePadrao(fb::Snapshot &conexao, const QString &edEmpresa)
{
    bool numero = false;
    const int empresa = foundation::TrimControl(edEmpresa).toInt(&numero);
    if (!numero)
        throw ErroSagres(u"O código da entidade \"%1\" não é um número: informe o código da entidade "
                         "antes de gerar os arquivos."_s.arg(edEmpresa));
    const fb::Result r = conexao.query(u"SELECT MIN(TABUNIDADE.CODAUDESP) AS CODAUDESP FROM DESDIS "
                                       "INNER JOIN TABUNIDADE ON "_s
                                           + foundation::UnidadeDoCodlo(u"TABUNIDADE"_s, u"DESDIS.CODLO"_s)
                                           + u" "
                                             "WHERE DESDIS.EMPRESA = ?"_s,
                                       {fb::Value(empresa)});
    return foundation::ZerosEsquerda(r.rows.empty() ? QString() : r.rows[0][0].toString(), 5);
}

void LancamentoContabil(ArquivoSagres &arquivo, const pcasp::IPCASP &pcasp)
{
    const ExpressoesContaCorrente chaves = LeExpressoes(pcasp);
    if (!chaves.faltando.isEmpty())
        return RegistraChavesAusentes(arquivo, pcasp.UF_PLANO(), chaves.faltando);
    const QString unidade = UnidadePadrao(arquivo.conexao(), arquivo.ctx().janela.edEmpresa);
    EscreveLancamentos(arquivo, Uniao(arquivo.ctx(), arquivo.filtroEmpresa(u"CONDIA_TCE.UG"_s), chaves.expressoes),
                       unidade);
}

foundation::Consulta ConsultaLancamentoContabil(const ContextoExecucao &ctx, const QString &filtroEmpresa,
                                                const pcasp::IPCASP &pcasp)
{
    return Uniao(ctx, filtroEmpresa, LeExpressoes(pcasp).expressoes);
}

void LancamentoContabil(ArquivoSagres &arquivo)
{
    const pcasp::IPCASP *PCASP_OBJ = arquivo.ctx().PCASP_OBJ;
    if (!PCASP_OBJ)
        throw ErroSagres(u"O motor PCASP não foi carregado, e sem ele o arquivo LancamentoContabil.txt não "
                         "pode ser gerado. Verifique o banco PCASP (TCE_PCASP.FDB) e abra o programa novamente."_s);
    LancamentoContabil(arquivo, *PCASP_OBJ);
}

} // namespace sagres
