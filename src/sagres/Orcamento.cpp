#include "sagres/Orcamento.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/Repetidos.h"

#include "foundation/TrechosSql.h"
#include "foundation/FuncoesTce.h"
#include "platform/fb/Columns.h"
#include "platform/fb/Snapshot.h"

#include <QStringList>

#include <array>
#include <utility>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

bool Vazio(const QString &texto)
{
    return foundation::TrimControl(texto).isEmpty();
}

// 1 January of the fiscal year.
QDate InicioDoAno(const ContextoExecucao &ctx)
{
    return QDate(ctx.AnoExercicio.toInt(), 1, 1);
}

// The law of a plan module: the original one ('NV'); of several, the one
// whose four years cover the fiscal year, then the latest.
QString LeiDoModulo(const QString &alias, const QString &modulo)
{
    return u"FROM PPA_CADASTRO %1 WHERE %1.TIPO_LANC = 'NV' AND %1.MODULO = '%2' "
           "ORDER BY IIF(:ANO BETWEEN %1.ANOINI AND %1.ANOINI + 3, 0, 1), %1.DTAPROV DESC NULLS LAST, "
           "%1.CODLEI DESC"_s
        .arg(alias, modulo);
}

const QString kTipoOrcamento = u"PPA/LDO"_s;

enum class CO { LEI, DTVIGENCIA_PPA, LEI_LDO, DTVIGENCIA_LDO };
constexpr std::array<const char *, 4> kColunasOrcamento = {"LEI", "DTVIGENCIA_PPA", "LEI_LDO", "DTVIGENCIA_LDO"};

void VerificaOrcamento(ArquivoSagres &arquivo, const ColunasLinha<CO, 4> &c)
{
    const struct { bool falha; const char16_t *erro; const char16_t *solucao; } verificacoes[] = {
        {!foundation::DataValida(c.valor(CO::DTVIGENCIA_PPA).toDate()), u"DATA DA APROVAÇÃO DO PPA INVALIDA",
         u"INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"},
        {!foundation::DataValida(c.valor(CO::DTVIGENCIA_LDO).toDate()), u"DATA DA APROVAÇÃO DA LDO INVALIDA",
         u"INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"},
        {Vazio(c.texto(CO::LEI)), u"NUMERO DA LEI ORCAMENTARIA INVALIDO",
         u"INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"},
        {Vazio(c.texto(CO::LEI_LDO)), u"NUMERO DA LEI LDO INVALIDO",
         u"INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"},
    };
    for (const auto &v : verificacoes)
        if (v.falha)
            arquivo.erro(1, kTipoOrcamento, QString(), QString::fromUtf16(v.erro), QString::fromUtf16(v.solucao));
}

enum class CU { UNIDADE, NOME, TIPO };
constexpr std::array<const char *, 3> kColunasUnidade = {"UNIDADE", "NOME", "TIPO"};

// The writer of the budget units, with its look-up of a unit without name.
class EscritorUnidades
{
public:
    explicit EscritorUnidades(ArquivoSagres &arquivo) : m_arquivo(arquivo) {}

    void executa()
    {
        // One line per unit with budget rows, whichever entities hold them:
        // the entity is not written, so it does not make lines of its own.
        PorLinha<CU>(m_arquivo, ConsultaUnidadeOrcamentaria(m_arquivo.ctx()), kColunasUnidade,
                     [&](const ColunasLinha<CU, 3> &c) { linha(c); });
    }

private:
    void linha(const ColunasLinha<CU, 3> &c)
    {
        const QString UNIDADE = c.texto(CU::UNIDADE), NOME = c.texto(CU::NOME), TIPO = c.texto(CU::TIPO);
        if (Vazio(UNIDADE))
            m_arquivo.erro(2, kTipo, QString(), u"CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"_s,
                           u"INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"_s);
        else if (TextoVazio(NOME))
            m_arquivo.erro(2, kTipo, chaveDaUnidade(UNIDADE), u"DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"_s,
                           u"INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"_s);
        if (Vazio(TIPO))
            m_arquivo.erro(2, kTipo, QString(),
                           u"TIPO DA NATUREZA JURÍDICA DA UNIDADE ORCAMENTARIA INVALIDO"_s,
                           u"INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, "
                           "RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS"_s);
        const CamposJanela &janela = m_arquivo.ctx().janela;
        m_arquivo.escreve(m_arquivo.linha()
                              .ug(0)
                              .codigo(UNIDADE, 5, CampoTce::UNIDADE)
                              .texto(NOME, 50)
                              .texto(janela.edNome, 60)
                              .numerico(janela.edCPF, 11)
                              .bruto(janela.cbAto.left(1), 1)
                              .bruto(TIPO, 1)
                              .zeros());
    }

    // "(power) (organ) (unit)" of the unit with the court code `UNIDADE`,
    // looked up once per code; of several units with the code, the first
    // without a name, then by location code.
    QString chaveDaUnidade(const QString &UNIDADE)
    {
        return m_chave(UNIDADE, [&] {
            const fb::Result r = m_arquivo.conexao().query(
                u"SELECT FIRST 1 PODER, CODLO FROM TABUNIDADE WHERE CODAUDESP = ? "
                "ORDER BY IIF(COALESCE(TRIM(NOME), '') = '', 0, 1), CODLO"_s,
                {UNIDADE});
            if (r.rows.empty())
                return QString();
            enum class C { PODER, CODLO };
            const fb::Columns<C, 2> colunas(r, {"PODER", "CODLO"});
            const QString CODLO = colunas.of(r.rows[0], C::CODLO).toString();
            return u"(%1) (%2) (%3)"_s.arg(colunas.of(r.rows[0], C::PODER).toString(), CODLO.mid(1, 2),
                                           CODLO.mid(3, 2));
        });
    }

    static inline const QString kTipo = u"UNIDADE ORCAMENTARIA"_s;
    ArquivoSagres &m_arquivo;
    Repetidos<QString> m_chave;
};

enum class CP { PROGRAMA, NOME, OBJETIVOS, OBJ_MILENIO };
constexpr std::array<const char *, 4> kColunasPrograma = {"PROGRAMA", "NOME", "OBJETIVOS", "OBJ_MILENIO"};

void LinhaPrograma(ArquivoSagres &arquivo, const ColunasLinha<CP, 4> &c)
{
    const QString NOME = c.texto(CP::NOME), OBJETIVOS = c.texto(CP::OBJETIVOS);
    const QString tipo = u"PROGRAMAS"_s;
    if (TextoVazio(NOME))
        arquivo.erro(3, tipo, NOME, u"DENOMINACAO DO PROGRAMA INVALIDO"_s,
                     u"INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"_s);
    if (Vazio(c.texto(CP::OBJ_MILENIO)))
        arquivo.erro(3, tipo, NOME, u"OBJETIVO DO MILÊNIO INVALIDO"_s,
                     u"INFORME NO MENU \"RELACIONAMENTO DAS TABELAS\", "
                     "\"RELACIONAMENTO OBEJETIVO DO MILÊNIO / PROGRAMAS DO PPA\""_s);
    arquivo.escreve(arquivo.linha()
                        .ug(0)
                        .codigo(c.texto(CP::PROGRAMA), 4, CampoTce::PROGRAMA)
                        .textoSemQuebras(NOME, 70, 69)
                        .textoSemQuebras(TextoVazio(OBJETIVOS) ? u"NADA INFORMADO"_s : OBJETIVOS, 150)
                        .numerico(c.texto(CP::OBJ_MILENIO), 2)
                        .zeros());
}

enum class CA { PROJATIV, NOME, TIPO, DESCRI, UNIDADE };
constexpr std::array<const char *, 5> kColunasAcao = {"PROJATIV", "NOME", "TIPO", "DESCRI", "UNIDADE"};

void LinhaAcao(ArquivoSagres &arquivo, const ColunasLinha<CA, 5> &c)
{
    const QString NOME = c.texto(CA::NOME), PROJATIV = c.texto(CA::PROJATIV);
    if (TextoVazio(NOME))
        arquivo.erro(4, u"ACAO"_s, PROJATIV, u"DENOMINACAO DA ACAO INVALIDA"_s,
                     u"INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, ATIVIDADE"_s);
    arquivo.escreve(arquivo.linha()
                        .ug(0)
                        .codigo(PROJATIV, 4, CampoTce::PROJATIV)
                        .texto(NOME, 70)
                        .bruto(c.texto(CA::TIPO), 1)
                        .texto(c.texto(CA::DESCRI), 150)
                        .texto(c.texto(CA::UNIDADE), 50)
                        .zeros());
}

// One of the plan's four years (n = 1 to 4) per entity, programme and
// project/activity: the value of the original actions and of the amendments
// in force by 1 January, and the physical target of the actions the
// amendments have not removed, each action's own target plus what its
// amendments add. Actions and amendments are those of the line's entity:
// another entity's action of the same programme and project is its own.
QString BlocoPPA(int n)
{
    return uR"(SELECT (SELECT FIRST 1 CAST(COALESCE(L.ANOINI, 0) AS INTEGER) %2) + %3 AS ANO,
  C.EMPRESA, B.PROGRAMA AS CODPROGRAMA, A.PROJATIV AS CODPROJATIVIDADE,
  SUM(COALESCE(A.ANO%1, 0)) + COALESCE((SELECT SUM(Z.ANO%1) FROM PPA_ACAOALT Z
    INNER JOIN PPA_ACOES Y ON Y.CODACAO = Z.CODACAO INNER JOIN PPA_PROGRAMA W ON W.CODPROG = Y.CODPROG
    INNER JOIN PPA_CADASTRO X ON X.CODLEI = Z.CODLEI
    WHERE W.PROGRAMA = B.PROGRAMA AND Y.PROJATIV = A.PROJATIV AND Y.EMPRESA = C.EMPRESA
      AND X.DTINIALT < :INICIO_ANO), 0) AS VALOR_ACAO,
  (SELECT SUM(COALESCE(Z.ANO%1, 0) + COALESCE((SELECT SUM(Y.ANO%1) FROM PPA_ACAOALT Y
      WHERE Y.CODACAO = Z.CODACAO AND Y.CODPROG = Z.CODPROG), 0))
    FROM PPA_ACOES Z INNER JOIN PPA_PROGRAMA V ON V.CODPROG = Z.CODPROG
    WHERE V.PROGRAMA = B.PROGRAMA AND Z.PROJATIV = A.PROJATIV AND Z.EMPRESA = C.EMPRESA
      AND Z.CODACAO NOT IN (SELECT Q.CODACAO FROM PPA_ACAOALT Q INNER JOIN PPA_CADASTRO K ON K.CODLEI = Q.CODLEI
        WHERE Q.SITUACAO = 'EX' AND K.DTINIALT IS NOT NULL AND K.DTINIALT <= :INICIO_ANO)) AS META_FISICA
FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG
  INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI
  INNER JOIN TABPROJATIV P ON P.PROJATIV = A.PROJATIV
WHERE (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND D.DTINIALT < :INICIO_ANO))
GROUP BY C.EMPRESA, B.PROGRAMA, A.PROJATIV)"_s
        .arg(n)
        .arg(LeiDoModulo(u"L"_s, u"PPA"_s))
        .arg(n - 1);
}

// The plan law's first year (ANOINI) gives the year of every line: one that is
// not a four-digit year whose plan covers the fiscal year sends years the
// court cannot place.
void VerificaPrimeiroAno(ArquivoSagres &arquivo, qint64 ano)
{
    const qint64 exercicio = arquivo.ctx().AnoExercicio.toInt();
    if (ano >= 1000 && ano <= 9999 && exercicio >= ano && exercicio <= ano + 3)
        return;
    arquivo.erro(arquivo.entrada().ordem, u"PPA"_s, u"LEI DO PPA"_s,
                 u"ANO INICIAL DO PPA [%1] NÃO É UM ANO DE QUATRO DÍGITOS DE UM PLANO QUE ABRANJA O EXERCÍCIO %2: "
                 "OS ANOS DO PPA FORAM ENVIADOS A PARTIR DELE"_s.arg(ano).arg(exercicio),
                 u"INFORME O ANO INICIAL NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"_s);
}

enum class CPPA { ANO, CODPROGRAMA, CODPROJATIVIDADE, VALOR_ACAO, META_FISICA };
constexpr std::array<const char *, 5> kColunasPPA = {"ANO", "CODPROGRAMA", "CODPROJATIVIDADE", "VALOR_ACAO",
                                                     "META_FISICA"};

enum class CD {
    UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC,
};
constexpr std::array<const char *, 10> kColunasDotacao = {
    "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DOTAC",
};

} // namespace

foundation::Consulta ConsultaOrcamento(const ContextoExecucao &ctx)
{
    // The plan's original law and the guidelines law; of several, the one
    // of this year's plan (see LeiDoModulo), never an arbitrary one.
    return {u"SELECT FIRST 1 P.LEI, P.DTAPROV AS DTVIGENCIA_PPA, "
            "(SELECT FIRST 1 G.LEI %1) AS LEI_LDO, (SELECT FIRST 1 G.DTAPROV %1) AS DTVIGENCIA_LDO %2"_s
                .arg(LeiDoModulo(u"G"_s, u"LDO"_s), LeiDoModulo(u"P"_s, u"PPA"_s)),
            fb::Params().set(u"ANO"_s, ctx.AnoExercicio.toInt())};
}

foundation::Consulta ConsultaUnidadeOrcamentaria(const ContextoExecucao &ctx)
{
    // One line per unit with budget rows, whichever entities hold them:
    // the entity is not written, so it does not make lines of its own. Of
    // units that share a CODLO, the budget rows are the first one's.
    CondicaoSql periodo = CondicaoMesExportacao(ctx, u"TABUNIDADE.DT_INSERIR"_s);
    return {u"SELECT DISTINCT TABUNIDADE.CODAUDESP AS UNIDADE, TABUNIDADE.NOME, "
            "SUBSTRING(TABUNIDADE.CODTCE FROM 1 FOR 1) AS TIPO FROM DESORC"_s
                + foundation::JuncaoUnidadeDoCodlo(u"TABUNIDADE"_s, u"DESORC.CODLO"_s, u"DESORC"_s)
                + u" WHERE (TABUNIDADE.CODLO IS NOT NULL) AND DESORC.EMPRESA IS NOT NULL"_s
                + periodo.texto + u" ORDER BY 1, 2, 3"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaProgramas(const ContextoExecucao &ctx)
{
    CondicaoSql periodo = CondicaoMesExportacao(ctx, u"A.DT_INSERIR"_s);
    return {u"SELECT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.OBJ_MILENIO FROM TABPROGRAMA A "
            "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA WHERE A.PROGRAMA IS NOT NULL"_s
                + periodo.texto + u" ORDER BY A.PROGRAMA, B.OBJETIVOS NULLS LAST"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaAcao(const ContextoExecucao &ctx)
{
    // One line per project/activity with budget rows, whichever entities hold them.
    CondicaoSql periodo = CondicaoMesExportacao(ctx, u"TABPROJATIV.DT_INSERIR"_s);
    return {u"SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, "
            "CASE WHEN TABPROJATIV.TIPO = '1' THEN '1' WHEN TABPROJATIV.TIPO = '2' THEN '2' ELSE '0' END AS TIPO, "
            "TABPROJATIV.INDICADOR AS DESCRI, TABPROJATIV.UNIDADE FROM TABPROJATIV "
            "INNER JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV WHERE DESORC.EMPRESA IS NOT NULL"_s
                + periodo.texto + u" ORDER BY 1, 2, 3, 4, 5"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaPPA(const ContextoExecucao &ctx)
{
    QStringList blocos;
    for (int n = 1; n <= 4; ++n)
        blocos << BlocoPPA(n);
    fb::Params parametros;
    parametros.set(u"INICIO_ANO"_s, InicioDoAno(ctx)).set(u"ANO"_s, ctx.AnoExercicio.toInt());
    return {blocos.join(u" UNION "_s) + u" ORDER BY 1, 2, 3, 4"_s, std::move(parametros)};
}

foundation::Consulta ConsultaDotacao(const ContextoExecucao &ctx)
{
    CondicaoSql periodo = CondicaoMesExportacao(ctx, u"D.DT_INSERIR"_s);
    return {u"SELECT D.EMPRESA, T.CODAUDESP AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
            "D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, SUM(COALESCE(D.DOTAC, 0)) AS DOTAC "
            "FROM DESDIS D"_s + foundation::JuncaoUnidadeDoCodlo(u"T"_s, u"D.CODLO"_s, u"DESDIS"_s) + u" "
            "WHERE D.EMPRESA IS NOT NULL AND "_s + foundation::Indicador(u"D.EXTRA"_s, 'N')
                + periodo.texto
                + u" GROUP BY D.EMPRESA, T.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
                  "D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"_s,
            std::move(periodo.parametros)};
}

void Orcamento(ArquivoSagres &arquivo)
{
    if (arquivo.ctx().janela.chINICIAL)
        return arquivo.pula();
    const int linhas = PorLinha<CO>(arquivo, ConsultaOrcamento(arquivo.ctx()), kColunasOrcamento, [&](const ColunasLinha<CO, 4> &c) {
        VerificaOrcamento(arquivo, c);
        arquivo.escreve(arquivo.linha()
                            .ug(0)
                            .ano()
                            .data(c.valor(CO::DTVIGENCIA_PPA).toDate())
                            .lei(c.texto(CO::LEI))
                            .data(c.valor(CO::DTVIGENCIA_LDO).toDate())
                            .lei(c.texto(CO::LEI_LDO), u"NUMERO DA LEI LDO"_s)
                            .zeros());
    });
    if (linhas == 0)
        arquivo.erro(1, kTipoOrcamento, QString(), u"DADOS DO ORÇAMENTO NÃO LOCALIADOS"_s,
                     u"INFORME NO MODULO PPA/LDO MENUS LEI DO PPA, LEI DA LDO"_s);
}

void UnidadeOrcamentaria(ArquivoSagres &arquivo)
{
    EscritorUnidades(arquivo).executa();
}

void Programas(ArquivoSagres &arquivo)
{
    // The plan may hold several texts for one programme: the court takes one
    // line per programme, with the first text in alphabetical order; a
    // different text after it is told, a repeated one is the same line.
    QString anterior;
    QString objetivos;
    PorLinha<CP>(arquivo, ConsultaProgramas(arquivo.ctx()), kColunasPrograma, [&](const ColunasLinha<CP, 4> &c) {
        const QString PROGRAMA = c.texto(CP::PROGRAMA), OBJETIVOS = c.texto(CP::OBJETIVOS);
        if (!anterior.isNull() && PROGRAMA == anterior) {
            if (OBJETIVOS != objetivos)
                arquivo.erro(3, u"PROGRAMAS"_s, u"PROGRAMA %1"_s.arg(foundation::TrimControl(PROGRAMA)),
                             u"PROGRAMA COM MAIS DE UM TEXTO DE OBJETIVOS: FOI ENVIADO SÓ O PRIMEIRO EM ORDEM "
                             "ALFABÉTICA"_s,
                             u"DEIXE UM SÓ TEXTO DE OBJETIVOS DO PROGRAMA NO MODULO PPA/LDO MENU CADASTRO, "
                             "TABELA DE PROGRAMAS"_s);
            return;
        }
        anterior = PROGRAMA;
        objetivos = OBJETIVOS;
        LinhaPrograma(arquivo, c);
    });
}

void Acao(ArquivoSagres &arquivo)
{
    PorLinha<CA>(arquivo, ConsultaAcao(arquivo.ctx()), kColunasAcao, [&](const ColunasLinha<CA, 5> &c) { LinhaAcao(arquivo, c); });
}

void PPA(ArquivoSagres &arquivo)
{
    // The plan goes in the January run only.
    if (!arquivo.ctx().janeiro())
        return arquivo.pula();
    bool primeira = true;
    PorLinha<CPPA>(arquivo, ConsultaPPA(arquivo.ctx()), kColunasPPA, [&](const ColunasLinha<CPPA, 5> &c) {
        // The lines go in year order: the first is of the plan's first year.
        if (primeira)
            VerificaPrimeiroAno(arquivo, c.valor(CPPA::ANO).toInt64());
        primeira = false;
        // A year without value sends no line.
        const fb::Value &valor = c.valor(CPPA::VALOR_ACAO);
        if (valor.isNull() || valor.toDecimal().units() == 0)
            return;
        arquivo.escreve(arquivo.linha()
                            .ug(0)
                            .numerico(c.texto(CPPA::ANO), 4)
                            .codigo(c.texto(CPPA::CODPROGRAMA), 4, CampoTce::PROGRAMA)
                            .codigo(c.texto(CPPA::CODPROJATIVIDADE), 4, CampoTce::PROJATIV)
                            .valor(valor)
                            .valor(c.valor(CPPA::META_FISICA))
                            .zeros());
    });
}

void Dotacao(ArquivoSagres &arquivo)
{
    // The file's largest: the fields of the typed unit and the year once.
    const QString inicio = arquivo.linha().ug(0).ano().texto();
    PorLinha<CD>(arquivo, ConsultaDotacao(arquivo.ctx()), kColunasDotacao, [&](const ColunasLinha<CD, 10> &c) {
        arquivo.escreve(arquivo.linha()
                            .literal(inicio)
                            .programatica(c.texto(CD::UNIDADE), c.texto(CD::FUNCAO), c.texto(CD::SUBFUNCAO),
                                          c.texto(CD::PROGRAMA), c.texto(CD::PROJATIV))
                            .bruto(c.texto(CD::CATEGORIA), 1)
                            .bruto(c.texto(CD::GRUPO), 1)
                            .numerico(c.texto(CD::MODALIDADE), 2)
                            .numerico(c.texto(CD::ELEMENTO), 2)
                            .valor(c.valor(CD::DOTAC))
                            .zeros());
    });
}

} // namespace sagres
