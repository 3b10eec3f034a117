#include "sagres/Fornecedores.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ChavesTce.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/DocumentoFornecedor.h"
#include "sagres/Repetidos.h"
#include "sagres/Solucoes.h"

#include "foundation/TrechosSql.h"
#include "foundation/FuncoesTce.h"

#include <QHash>
#include <QSet>

#include <array>
#include <utility>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTipoFornecedor = u"FORNECEDORES"_s;

// The supplier's checks, in their order (the log keeps the first entry of a
// supplier); the row is written whatever they say.
void VerificaFornecedor(ArquivoSagres &arquivo, const DocumentoFornecedor &documento, const QString &NOME,
                        const QString &CODIF)
{
    const bool semNome = TextoVazio(NOME);
    // Fewer digits than a CPF has, letters, or zeros only.
    const bool marcado = documento.digitos > 0 && !documento.tipo.isEmpty() && !documento.valido;
    if (documento.digitos == 0 || (!semNome && documento.digitos < 11) || marcado)
        arquivo.erro(42, kTipoFornecedor, CODIF, u"CPF/CNPJ DO FORNECEDOR INVALIDO"_s, kSolucaoFornecedor);
    if (documento.digitos > 0 && semNome)
        arquivo.erro(42, kTipoFornecedor, CODIF, u"NOME DO FORNECEDOR INVALIDO"_s, kSolucaoFornecedor);
    if (documento.tipo.isEmpty())
        arquivo.erro(42, kTipoFornecedor, CODIF, u"TIPO DO FORNECEDOR INVALIDO"_s, kSolucaoFornecedor);
}

enum class CF { EMPRESA, INSMF, NOME, CODIF };
constexpr std::array<const char *, 4> kColunasFornecedor = {"EMPRESA", "INSMF", "NOME", "CODIF"};
using ColunasFornecedor = ColunasLinha<CF, kColunasFornecedor.size()>;

} // namespace

foundation::Consulta ConsultaFornecedores(const ContextoExecucao &ctx, const QString &filtroCompromisso,
                                          const QString &filtroLicitacao)
{
    // Commitments up to the end of the period; biddings homologated in it,
    // whose participants are met by the document's digits however either
    // table writes it.
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"L.DATAHOMO"_s);
    return {u"SELECT DISTINCT D.EMPRESA, A.INSMF, A.NOME, A.CODIF FROM DESFOR A "
            "INNER JOIN DESPES E ON E.CODIF = A.CODIF INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
            "WHERE E.DATAE < :SEGUINTE "_s
                + filtroCompromisso
                + u" UNION "
                  "SELECT DISTINCT P.EMPRESA, A.INSMF, A.NOME, A.CODIF FROM DESFOR A "
                  "INNER JOIN TCEPI_PARTICIPANTES P ON "_s
                + foundation::DigitosDocumento(u"P.DOCUMENTO"_s) + u" = "_s
                + foundation::DigitosDocumento(u"A.INSMF"_s)
                + u" INNER JOIN TCEPI_LICIT L ON P.EMPRESA = L.EMPRESA AND P.NUMERO = L.NUMERO "
                  "AND P.MODALIDADE = L.MODALIDADE "
                  "WHERE (L.DATAHOMO IS NOT NULL)"_s
                + periodo.texto + filtroLicitacao + u" GROUP BY 1, 2, 3, 4 ORDER BY 1, 4, 2, 3"_s,
            periodo.parametros};
}

foundation::Consulta ConsultaOrdenador(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // The register keeps the entity number in UNIDADE, as text.
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"O.DTPRESTACAO"_s);
    return {u"SELECT DISTINCT TABEMPRESA.CODAUDESP, O.CODIGO, O.NOME FROM RURAD_ORDENADOR O "
            "INNER JOIN TABEMPRESA ON "_s
                + foundation::OrdenadorDaEntidade(u"O.UNIDADE"_s, u"TABEMPRESA.EMPRESA"_s)
                + u" WHERE (O.DTPRESTACAO IS NOT NULL)"_s
                + periodo.texto + filtroEmpresa + u" ORDER BY 1, 2, 3"_s,
            periodo.parametros};
}

foundation::Consulta ConsultaAgrupamentoFolha(const ContextoExecucao &ctx)
{
    const CondicaoSql periodo = CondicaoPeriodo(ctx, u"F.DATACAD"_s);
    return {u"SELECT DISTINCT E.CODAUDESP, F.CODIGO, F.DESCRICAO FROM RURAD_TIPOFOLHA F "
            "INNER JOIN VIEWLIQ A ON A.TCMCE_TIPOFOLHA = F.CODIGO "
            "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
            "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
            "WHERE (F.DATACAD IS NOT NULL)"_s
                + periodo.texto + u" ORDER BY 1, 2, 3"_s,
            periodo.parametros};
}

void Fornecedores(ArquivoSagres &arquivo)
{
    if (arquivo.ctx().janela.chFORNECEDOR)
        return arquivo.pula();
    const QString compromisso = arquivo.filtroEmpresa(u"D.EMPRESA"_s);
    const foundation::Consulta consulta =
        ConsultaFornecedores(arquivo.ctx(), compromisso, arquivo.filtroEmpresa(u"P.EMPRESA"_s));
    // A supplier comes once for each entity it dealt with: its checks (the
    // log keeps one entry per supplier) and the fields after the managing unit
    // are worked out at its first line. It is written once per managing unit:
    // the entities of one unit would give identical lines.
    Repetidos<int> ug;
    Repetidos<int> fornecedor;
    QSet<std::pair<QString, int>> escritos;
    PorLinha<CF>(arquivo, consulta, kColunasFornecedor, [&](const ColunasFornecedor &c) {
        const int EMPRESA = c.valor(CF::EMPRESA).toInt(), CODIF = c.valor(CF::CODIF).toInt();
        const QString unidade = ug(EMPRESA, [&] { return arquivo.linha().ug(EMPRESA).texto(); });
        if (escritos.contains({unidade, CODIF}))
            return;
        escritos.insert({unidade, CODIF});
        const QString campos = fornecedor(CODIF, [&] {
            const QString CODIF = c.texto(CF::CODIF), NOME = c.texto(CF::NOME);
            const DocumentoFornecedor documento = DocumentoDoFornecedor(c.texto(CF::INSMF), CODIF);
            VerificaFornecedor(arquivo, documento, NOME, CODIF);
            return arquivo.linha().literal(documento.campo).texto(NOME, 80).bruto(documento.tipo, 1).zeros().texto();
        });
        arquivo.escreve(arquivo.linha().literal(unidade).literal(campos));
    });
}

void Ordenador(ArquivoSagres &arquivo)
{
    enum class CO { CODAUDESP, CODIGO, NOME };
    static constexpr std::array<const char *, 3> kColunas = {"CODAUDESP", "CODIGO", "NOME"};
    const foundation::Consulta consulta =
        ConsultaOrdenador(arquivo.ctx(), arquivo.filtroEmpresa(u"TABEMPRESA.EMPRESA"_s));
    PorLinha<CO>(arquivo, consulta, kColunas, [&](const ColunasLinha<CO, 3> &c) {
        const QString CODIGO = c.texto(CO::CODIGO);
        if (!DocumentoValido(CODIGO, TipoDocumento::Cpf))
            arquivo.erro(arquivo.entrada().ordem, u"ORDENADOR"_s, CODIGO, u"CPF DO ORDENADOR INVALIDO"_s,
                         u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS "
                         "(POR UNIDADE ORÇAMENTÁRIA)"_s);
        arquivo.escreve(arquivo.linha()
                            .numerico(c.texto(CO::CODAUDESP), 6)
                            .numerico(CODIGO, 11)
                            .texto(c.texto(CO::NOME), 50)
                            .zeros());
    });
}

void CodigoAgrupamentoFolhaPagamento(ArquivoSagres &arquivo)
{
    enum class CA { CODAUDESP, CODIGO, DESCRICAO };
    static constexpr std::array<const char *, 3> kColunas = {"CODAUDESP", "CODIGO", "DESCRICAO"};
    // Codes the register keeps apart ("1", "0000000001") can be one code for
    // the court: both lines go, and the user is told which codes meet.
    // One code registered twice with two descriptions meets itself too.
    ChavesTce codigos;
    PorLinha<CA>(arquivo, ConsultaAgrupamentoFolha(arquivo.ctx()), kColunas, [&](const ColunasLinha<CA, 3> &c) {
        const QString CODIGO = c.texto(CA::CODIGO);
        LinhaSagres linha = arquivo.linha();
        const QString chave = linha.numerico(c.texto(CA::CODAUDESP), 6).numerico(CODIGO, 10).texto();
        const QString codigoTce = chave.right(10);
        if (const QString *anterior = codigos.anterior(chave, CODIGO)) {
            const QString primeiro = *anterior;
            arquivo.erro(arquivo.entrada().ordem, u"AGRUPAMENTO DA FOLHA DE PAGAMENTO"_s,
                         u"AGRUPAMENTO %1"_s.arg(foundation::TrimControl(CODIGO)),
                         u"OS CÓDIGOS [%1] E [%2] SÃO O MESMO CÓDIGO [%3] PARA O TCE"_s.arg(
                             foundation::TrimControl(primeiro), foundation::TrimControl(CODIGO), codigoTce),
                         u"DEIXE UM SÓ DELES NESSE MODULO, MENU CADASTROS, "
                         "CADASTRO DO CÓDIGO DO AGRUPAMENTO DA FOLHA"_s);
        }
        arquivo.escreve(linha.bruto(c.texto(CA::DESCRICAO), 80).zeros());
    });
}

} // namespace sagres
