#include "sagres/AtualizacaoOrcamentaria.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/Receitas.h"
#include "sagres/Solucoes.h"

#include "foundation/TrechosSql.h"
#include "foundation/NaturezaAlteracao.h"
#include "foundation/FuncoesTce.h"

#include <array>
#include <utility>
#include <memory>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

// -1, 0 or 1: the sign of an amount (null is 0).
int Sinal(const fb::Value &valor)
{
    if (valor.isNull())
        return 0;
    const qint64 unidades = valor.toDecimal().units();
    return unidades < 0 ? -1 : unidades > 0 ? 1 : 0;
}

enum class CR { CODAUDESP, CODRE, TOTOR, FICHA };
constexpr std::array<const char *, 4> kColunasReceita = {"CODAUDESP", "CODRE", "TOTOR", "FICHA"};

enum class CT {
    EMPRESA, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DECRETO, IE, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
    VALOR, DOTAC,
};
constexpr std::array<const char *, 14> kColunasAlteracao = {
    "EMPRESA", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV", "DECRETO", "IE", "CATEGORIA", "GRUPO",
    "MODALIDADE", "ELEMENTO", "VALOR", "DOTAC",
};
using ColunasAlteracao = ColunasLinha<CT, kColunasAlteracao.size()>;

// One change of the month per dotation, decree and kind.
void LinhaAlteracao(ArquivoSagres &arquivo, const ColunasAlteracao &c)
{
    const QString DECRETO = c.texto(CT::DECRETO), IE = foundation::TrimControl(c.texto(CT::IE));
    const QString tipo = TipoAlteracao(IE, Sinal(c.valor(CT::DOTAC)) == 0, Sinal(c.valor(CT::VALOR)));
    if (tipo.isEmpty())
        arquivo.erro(arquivo.entrada().ordem, u"ATUALIZACAO ORCAMENTARIA"_s, DECRETO,
                     u"TIPO DE ALTERAÇÃO [%1] SEM CORRESPONDENTE NO TCE"_s.arg(IE),
                     u"INFORME O TIPO DA ALTERAÇÃO NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO"_s);
    arquivo.escreve(arquivo.linha()
                        .ug(c.valor(CT::EMPRESA).toInt())
                        .ano()
                        .programatica(c.texto(CT::UNIDADE), c.texto(CT::FUNCAO), c.texto(CT::SUBFUNCAO),
                                      c.texto(CT::PROGRAMA), c.texto(CT::PROJATIV))
                        .ato(DECRETO)
                        .numerico(tipo, 2)
                        .classificacao(c.texto(CT::CATEGORIA), c.texto(CT::GRUPO), c.texto(CT::MODALIDADE),
                                       c.texto(CT::ELEMENTO))
                        .valor(c.valor(CT::VALOR))
                        .zeros());
}

enum class CDec { DECRETO, LEI, DTLAN };
constexpr std::array<const char *, 3> kColunasDecreto = {"DECRETO", "LEI", "DTLAN"};

} // namespace

QString TipoAlteracao(const QString &IE, bool semDotacao, int sinalValor)
{
    switch (foundation::NaturezaAlteracao(IE)) {
    case foundation::kSuplementacao: return sinalValor > 0 ? (semDotacao ? u"8"_s : u"4"_s) : u"11"_s;
    case 2: return semDotacao ? u"9"_s : u"3"_s;
    case 3: return semDotacao ? u"7"_s : u"2"_s;
    case 4: return semDotacao ? u"6"_s : u"1"_s;
    case 5: return u"2"_s;
    case 8:
    case 9: return sinalValor > 0 ? u"13"_s : sinalValor < 0 ? u"12"_s : QString();
    }
    return QString();
}

foundation::Consulta ConsultaReceitaPrevista(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // The forecast, without the revenue codes 9510 (deductions), and the
    // deductions under their own court codes, of the same entities. A ficha
    // without its court code is a line of its own, named by the ficha; the
    // lines with a code carry no name, so a deduction equal to a forecast
    // line still goes once (UNION).
    fb::Params periodo;
    periodo.set(u"INICIO"_s, ctx.dtIni).set(u"FIM"_s, ctx.dtFim);
    const auto nome = [](const QString &codigo, const QString &rotulo, const QString &ficha) {
        return u"IIF(COALESCE(TRIM(%1), '') = '', '%2 ' || MIN(%3), NULL) AS FICHA"_s.arg(codigo, rotulo, ficha);
    };
    return {u"SELECT E.CODAUDESP, R.COD_TCE AS CODRE, SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR, "_s
                + nome(u"R.COD_TCE"_s, u"FICHA DA RECEITA"_s, u"R.FICHA"_s)
                + u" FROM RECEITA_NIVEL(:INICIO, :FIM) A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
            "WHERE (COALESCE(A.N6, '') <> '')"_s
                + filtroEmpresa
                + u" AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
                  "GROUP BY 1, "_s + PorCodigo(u"R.COD_TCE"_s, u"R.FICHA"_s)
                + u" UNION SELECT E.CODAUDESP, D.COD_TCE AS CODRE, SUM(D.VALOR) AS TOTOR, "_s
                + nome(u"D.COD_TCE"_s, u"FICHA DA DEDUÇÃO"_s, u"D.FICHA"_s)
                + u" FROM RECORC_DEDUCOES D "
                  "INNER JOIN RECDIS R ON R.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                  "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                  "WHERE "_s + foundation::Indicador(u"R.EXTRA"_s, 'N') + u" AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND "_s + foundation::Indicador(u"T.VALIDO"_s, 'S')
                + filtroEmpresa + u" GROUP BY 1, "_s + PorCodigo(u"D.COD_TCE"_s, u"D.FICHA"_s)
                + u" ORDER BY 1, 2, 3, 4"_s,
            std::move(periodo)};
}

foundation::Consulta ConsultaAtualizacaoOrcamentaria(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // A change counts once, however many rows of CADDECRETO repeat its decree.
    // The unit is looked up per change, not chosen per CODLO: with the
    // decrees and the CODLOs both read apart, the engine pairs every decree
    // with every CODLO before it reads a change, twenty times slower.
    const QString colunas = u"C.EMPRESA, T.CODAUDESP, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, B.DECRETO, "
                            "B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.CREDITO"_s;
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"B.DTLAN"_s);
    return {u"SELECT C.EMPRESA, T.CODAUDESP AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, B.DECRETO, "
            "B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.CREDITO, SUM(COALESCE(B.VALOR, 0)) AS VALOR, "
            "SUM(COALESCE(C.DOTAC, 0)) AS DOTAC FROM DESDIS C INNER JOIN DESALD B ON B.FICHA = C.FICHA"_s
                + foundation::JuncaoDecretoExiste(u"B.DECRETO"_s) + u" LEFT JOIN TABUNIDADE T ON "_s
                + foundation::UnidadeDoCodlo(u"T"_s, u"C.CODLO"_s) + u" WHERE (1 = 1)"_s + periodo.texto + filtroEmpresa
                + u" GROUP BY "_s + colunas + u" HAVING (SUM(B.VALOR) <> 0) ORDER BY "_s + colunas,
            std::move(periodo.parametros)};
}

void ReceitaPrevista(ArquivoSagres &arquivo)
{
    if (arquivo.ctx().janela.chINICIAL)
        return arquivo.pula();
    PorLinha<CR>(arquivo, ConsultaReceitaPrevista(arquivo.ctx(), arquivo.filtroEmpresa(u"R.EMPRESA"_s)),
                 kColunasReceita, [&](const ColunasLinha<CR, 4> &c) {
                     arquivo.escreve(arquivo.linha()
                                         .numerico(c.texto(CR::CODAUDESP), 6)
                                         .ano()
                                         .receita(c.texto(CR::CODRE), 10)
                                         .valor(c.valor(CR::TOTOR))
                                         .zeros(),
                                     c.texto(CR::FICHA));
                 });
}

void AtualizacaoOrcamentaria(ArquivoSagres &arquivo)
{
    PorLinha<CT>(arquivo, ConsultaAtualizacaoOrcamentaria(arquivo.ctx(), arquivo.filtroEmpresa(u"C.EMPRESA"_s)),
                 kColunasAlteracao, [&](const ColunasAlteracao &c) { LinhaAlteracao(arquivo, c); });
}

foundation::Consulta ConsultaDecretos(const ContextoExecucao &ctx)
{
    // A decree that names no law is authorised by the budget law. Every
    // decree of the month goes, also one stored without its number, once
    // however many rows repeat it, with the date and law of its first entry.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"DTLAN"_s);
    return {u"SELECT DECRETO, COALESCE(LEI, (SELECT MAX(P.LEI) FROM PARAMORC P)) AS LEI, DTLAN FROM "_s
                + foundation::AtosDecreto(periodo.texto) + u" D ORDER BY DECRETO, DTLAN, 2"_s,
            std::move(periodo.parametros)};
}

void Decretos(ArquivoSagres &arquivo)
{
    PorLinha<CDec>(arquivo, ConsultaDecretos(arquivo.ctx()), kColunasDecreto, [&](const ColunasLinha<CDec, 3> &c) {
        const QString DECRETO = c.texto(CDec::DECRETO), LEI = c.texto(CDec::LEI);
        if (foundation::TrimControl(LEI).isEmpty())
            arquivo.erro(14, u"DECRETOS"_s, DECRETO, u"NUMERO DA LEI INVALIDO"_s,
                         kSolucaoDecreto);
        // Without its number the act goes as number 0, which the court
        // cannot tell from any other decree without one.
        if (c.valor(CDec::DECRETO).isNull())
            arquivo.erro(14, u"DECRETOS"_s,
                         u"DECRETO SEM NÚMERO DE %1 LEI %2"_s.arg(
                             c.valor(CDec::DTLAN).toDate().toString(u"dd/MM/yyyy"_s), foundation::TrimControl(LEI)),
                         u"NÚMERO DO DECRETO NÃO INFORMADO: FOI ENVIADO [%1]"_s.arg(
                             FormataAto(QString(), arquivo.ctx().AnoExercicio)),
                         kSolucaoDecreto);
        arquivo.escreve(arquivo.linha()
                            .ug(0)
                            .ano()
                            .ato(DECRETO)
                            .ato(LEI, CampoTce::LEI)
                            .data(c.valor(CDec::DTLAN).toDate())
                            .literal(u"1"_s)
                            .zeros(),
                        u"DECRETO "_s + DECRETO);
    });
}

} // namespace sagres
