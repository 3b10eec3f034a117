#include "sagres/ContasBancarias.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ChavesTce.h"
#include "sagres/CodigosTce.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/Solucoes.h"

#include "foundation/TrechosSql.h"
#include "foundation/FuncoesTce.h"
#include "platform/fb/Columns.h"
#include "platform/fb/Snapshot.h"
#include "platform/ui/Seams.h"

#include <algorithm>
#include <array>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTipoConta = u"CADASTRO DE CONTA BANCARIA"_s;

// The bank accounts the court receives: never the cash accounts nor those
// without a court ledger account; outside January only those whose export
// month is the run's; the managing unit's entities unless consolidated.
CondicaoSql CondicaoContas(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    CondicaoSql mes = CondicaoMesExportacao(ctx, u"DESCON.DT_INSERIR"_s);
    return {u" WHERE DESCON.BALCO_TCE NOT LIKE '111110100%'"_s + mes.texto + filtroEmpresa
                + u" ORDER BY DESCON.EMPRESA, DESCON.CONTA"_s,
            std::move(mes.parametros)};
}

enum class CC { CONTA, BANCO, AGENCIA, RECUR, EMPRESA, DATA_ENCERRA, BALCO };
constexpr std::array<const char *, 7> kColunasConta = {
    "CONTA", "BANCO", "AGENCIA", "RECUR", "EMPRESA", "DATA_ENCERRA", "BALCO",
};
using ColunasConta = ColunasLinha<CC, kColunasConta.size()>;

// The account's checks, in their order: the log keeps the first entry of an
// account.
void VerificaConta(ArquivoSagres &arquivo, const ColunasConta &c)
{
    const QString CONTA = c.texto(CC::CONTA);
    // A bank number made of zeros is wrong, except on the cash accounts.
    const QString banco = foundation::SoNumeros(c.texto(CC::BANCO));
    const bool bancoZero = !banco.isEmpty() && std::all_of(banco.cbegin(), banco.cend(), [](QChar d) { return d == u'0'; });
    if (bancoZero && !c.texto(CC::BALCO).startsWith(u"3111"_s))
        arquivo.erro(7, kTipoConta, CONTA, u"NUMERO DO BANCO INVALIDO"_s, kSolucaoConta);
    if (foundation::SoLetras(CONTA).size() > 1)
        arquivo.erro(7, kTipoConta, CONTA, u"CÓDIGO DA CONTA INVALIDO"_s,
                     u" VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO PARECER SER VALIDA, INFORME NO MODULO "
                     "CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s);
    if (foundation::TrimControl(c.texto(CC::AGENCIA)).isEmpty())
        arquivo.erro(7, kTipoConta, CONTA, u"NUMERO DA AGENCIA INVALIDO"_s, kSolucaoConta);
    if (foundation::TrimControl(c.texto(CC::RECUR)).size() < 5)
        arquivo.erro(7, kTipoConta, CONTA, u"TITULO DA CONTA INVALIDO"_s, kSolucaoConta);
}

// How one side of the extra-budget relation differs from the other.
struct LadoExtra
{
    int SEQ;
    QString TIPO;
    QString SOLUCAO;
    QString nome;             // "Receita Extra", as the user's message says it
    foundation::TabelaTce tabela;
    QString tabelaFicha;      // RECDIS or DESDIS
    QString juncao;           // the ficha's register it must be in
    QString condicaoInicial;  // the conditions before the entity condition
    QString condicaoFinal;    // and after it
    QString contaContabil;    // the court ledger account written
    QString erroCodigo;
    QString erroRelacionado;
    bool idDaFicha;           // a ficha without ledger account is named by its number
};

const LadoExtra &LadoReceita()
{
    static const LadoExtra lado{
        9, u"RELACIONAMENTO RECEITA EXTRA"_s,
        u"INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA"_s,
        u"Receita Extra"_s, foundation::TabelaTce::ReceitaExtra, u"RECDIS"_s,
        u" INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE"_s,
        u" WHERE "_s + foundation::Indicador(u"RECDIS.EXTRA"_s, 'S'), u" AND "_s + foundation::Indicador(u"RECDIS.EXP_TCE"_s, 'S'),
        u"CASE WHEN SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) = '3237' THEN '451120200' "
        "ELSE COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE) END"_s,
        u"CODIGO DA RECEITA EXTRA INVALIDO"_s, u"CODIGO RELACIONADO DA RECEITA INVALIDO"_s, true};
    return lado;
}

const LadoExtra &LadoDespesa()
{
    static const LadoExtra lado{
        10, u"RELACIONAMENTO DESPESA EXTRA"_s,
        u"INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA"_s,
        u"Despesa Extra"_s, foundation::TabelaTce::DespesaExtra, u"DESDIS"_s,
        u" INNER JOIN TABUNIDADE ON "_s + foundation::UnidadeDoCodlo(u"TABUNIDADE"_s, u"DESDIS.CODLO"_s),
        u" WHERE "_s + foundation::Indicador(u"DESDIS.EXTRA"_s, 'S') + u" AND "_s + foundation::Indicador(u"DESDIS.EXP_TCE"_s, 'S'), QString(),
        u"CASE WHEN (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3237') THEN '351120100' "
        "WHEN (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND "_s
            + foundation::Indicador(u"DESDIS.RPROC"_s, 'N')
            + u" THEN '531200000' WHEN (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND "_s
            + foundation::Indicador(u"DESDIS.RPROC"_s, 'S')
            + u" THEN '532200000' ELSE COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE) END"_s,
        u"CODIGO DA DESPESA EXTRA INVALIDO"_s, u"CODIGO RELACIONADO DA DESPESA INVALIDO"_s, false};
    return lado;
}

QString AvisoSemRelacionamento(const QString &nome)
{
    return u"Existem Registro Sem Relacionamento de "_s + nome
           + u" \r\rCaso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu >>\r"
             "Relacionamento das Tabelas >>\r        Relacionamento "_s
           + nome
           + u"\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\r"
             "Caso não tenha Relacionado Ainda Será Necessário Relacionar..."_s;
}

// Exported fichas without their court code cannot be related: the user is
// told, each is logged by its ledger account so the run ends with errors, and
// the file gets no line. The run's other files, flags and list stay as they are.
foundation::Consulta ConsultaSemCodigo(const LadoExtra &lado, const QString &filtro)
{
    const QString &T = lado.tabelaFicha;
    return {u"SELECT %1.FICHA, %1.BALCO FROM %1"_s.arg(T) + lado.juncao + lado.condicaoInicial + filtro
                + lado.condicaoFinal + u" AND (%1.COD_TCE IS NULL) ORDER BY %1.FICHA"_s.arg(T),
            {}};
}

bool FaltaCodigo(ArquivoSagres &arquivo, const LadoExtra &lado, const QString &filtro)
{
    const foundation::Consulta consulta = ConsultaSemCodigo(lado, filtro);
    const fb::Result semCodigo = arquivo.conexao().query(consulta.sql, consulta.parametros);
    if (semCodigo.rows.empty())
        return false;
    ui::messageBox(u"ATENÇÃO"_s, AvisoSemRelacionamento(lado.nome), ui::Icon::Information);
    enum class CS { BALCO };
    const fb::Columns<CS, 1> colunas(semCodigo, {"BALCO"});
    for (const fb::Row &ficha : semCodigo.rows)
        arquivo.erro(lado.SEQ, lado.TIPO, colunas.of(ficha, CS::BALCO).toString(), lado.erroCodigo, lado.SOLUCAO);
    return true;
}

// One line per entity, court code and court ledger account. Fichas that
// share them make one line; the lowest of them names the line in the log.
foundation::Consulta ConsultaRelacionamento(const LadoExtra &lado, const QString &filtro)
{
    const QString &T = lado.tabelaFicha;
    return {u"SELECT G.CODAUDESP, G.COD_TCE, G.BALCO_TCE, G.FICHA, F.BALCO FROM (SELECT TABEMPRESA.CODAUDESP, "
            "%1.COD_TCE, "_s.arg(T)
                + lado.contaContabil + u" AS BALCO_TCE, MIN(%1.FICHA) AS FICHA FROM %1"_s.arg(T) + lado.juncao
                + u" INNER JOIN EXTRA ON EXTRA.EXTRA = %1.FICHA_EXTRA AND EXTRA.EMPRESA = %1.EMPRESA "
                  "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = %1.EMPRESA"_s.arg(T)
                + lado.condicaoInicial + filtro + lado.condicaoFinal
                + u" GROUP BY 1, 2, 3) G INNER JOIN %1 F ON F.FICHA = G.FICHA "
                  "ORDER BY G.CODAUDESP, G.BALCO_TCE, G.COD_TCE"_s.arg(T),
            {}};
}

enum class CR { CODAUDESP, COD_TCE, BALCO_TCE, FICHA, BALCO };
constexpr std::array<const char *, 5> kColunasRelacionamento = {"CODAUDESP", "COD_TCE", "BALCO_TCE", "FICHA", "BALCO"};
using ColunasRelacionamento = ColunasLinha<CR, kColunasRelacionamento.size()>;

void RelacionamentoExtra(ArquivoSagres &arquivo, const LadoExtra &lado)
{
    const QString filtro = arquivo.filtroEmpresa(lado.tabelaFicha + u".EMPRESA"_s);
    if (FaltaCodigo(arquivo, lado, filtro))
        return;
    // The court's table is read only when there are lines to check.
    std::unique_ptr<foundation::CopiaTabelaTce> codigos;
    PorLinha<CR>(arquivo, ConsultaRelacionamento(lado, filtro), kColunasRelacionamento,
                 [&](const ColunasRelacionamento &c) {
        if (!codigos)
            codigos = CarregaCodigosTce(lado.tabela);
        const QString BALCO_TCE = c.texto(CR::BALCO_TCE), COD_TCE = c.texto(CR::COD_TCE);
        const QString BALCO = c.texto(CR::BALCO);
        if (foundation::TrimControl(BALCO_TCE).isEmpty())
            arquivo.erro(lado.SEQ, lado.TIPO, lado.idDaFicha ? c.texto(CR::FICHA) : QString(),
                         u"CODIGO DA CONTA CONTABIL INVALIDO"_s, lado.SOLUCAO);
        if (foundation::TrimControl(COD_TCE).isEmpty())
            arquivo.erro(lado.SEQ, lado.TIPO, BALCO, lado.erroCodigo, lado.SOLUCAO);
        else if (!codigos->Aceita({foundation::SoNumeros(COD_TCE)}))
            arquivo.erro(lado.SEQ, lado.TIPO, BALCO, lado.erroRelacionado, lado.SOLUCAO);
        arquivo.escreve(arquivo.linha()
                            .numerico(c.texto(CR::CODAUDESP), 6)
                            .bruto(foundation::ZerosEsquerda(BALCO_TCE, 25), 25)
                            .numerico(COD_TCE, 8)
                            .zeros());
    });
}

// The accounts a file sends, by the court's key: the managing unit and the
// account's twelve digits. Accounts the host keeps apart ("12.345-6" and
// "123456", or one number in two entities of the unit) are one account for
// the court, which refuses the second line.
class ContasDoTce
{
public:
    explicit ContasDoTce(ArquivoSagres &arquivo) : m_arquivo(arquivo) {}

    // `linha` holds the key's fields, the managing unit and the account.
    void envia(const LinhaSagres &linha, const fb::Value &EMPRESA, const QString &CONTA)
    {
        const QString conta = u"CONTA %1 DA ENTIDADE %2"_s.arg(foundation::TrimControl(CONTA),
                                                               EMPRESA.isNull() ? u"(VAZIO)"_s : EMPRESA.toString());
        const QString &chave = linha.texto();
        if (const QString *primeira = m_contas.anterior(chave, conta))
            ChaveRepetida(m_arquivo, conta, *primeira,
                          u"UG %1, CONTA %2"_s.arg(chave.chopped(12), chave.right(12)),
                          u"DEIXE UMA SÓ CONTA COM ESSE NÚMERO NA UNIDADE GESTORA NO MODULO CONTAS MENU CONTAS "
                          "CORRENTES, MANUTENCAO"_s);
    }

private:
    ArquivoSagres &m_arquivo;
    ChavesTce m_contas;
};

} // namespace

foundation::Consulta ConsultaCadastroContas(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    CondicaoSql contas = CondicaoContas(ctx, filtroEmpresa);
    return {u"SELECT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.EMPRESA, "
            "DESCON.CONTAC, DESCON.DATA_ENCERRA, DESCON.BALCO FROM DESCON"_s
                + contas.texto,
            std::move(contas.parametros)};
}

foundation::Consulta ConsultaContaFontePagadora(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    CondicaoSql contas = CondicaoContas(ctx, filtroEmpresa);
    return {u"SELECT DESCON.EMPRESA, DESCON.CONTA, COALESCE(VINCODIGO.VINCODIGO_TCE, '00') AS FONTE "
            "FROM DESCON LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESCON.VINGRUPO "
            "AND VINCODIGO.VINCODIGO = DESCON.VINCODIGO"_s
                + contas.texto,
            std::move(contas.parametros)};
}

foundation::Consulta ConsultaRelacionamentoReceitaExtra(const QString &filtroEmpresa)
{
    return ConsultaRelacionamento(LadoReceita(), filtroEmpresa);
}

foundation::Consulta ConsultaRelacionamentoDespesaExtra(const QString &filtroEmpresa)
{
    return ConsultaRelacionamento(LadoDespesa(), filtroEmpresa);
}

foundation::Consulta ConsultaSemCodigoReceitaExtra(const QString &filtroEmpresa)
{
    return ConsultaSemCodigo(LadoReceita(), filtroEmpresa);
}

foundation::Consulta ConsultaSemCodigoDespesaExtra(const QString &filtroEmpresa)
{
    return ConsultaSemCodigo(LadoDespesa(), filtroEmpresa);
}

void CadastroContas(ArquivoSagres &arquivo)
{
    const QDate inicio = arquivo.ctx().dtIni;
    const foundation::Consulta consulta =
        ConsultaCadastroContas(arquivo.ctx(), arquivo.filtroEmpresa(u"DESCON.EMPRESA"_s));
    ContasDoTce contas(arquivo);
    PorLinha<CC>(arquivo, consulta, kColunasConta, [&](const ColunasConta &c) {
        VerificaConta(arquivo, c);
        // "1" for an account never closed or closed by the month's first day.
        const QDate encerramento = c.valor(CC::DATA_ENCERRA).toDate();
        const bool encerrada = !encerramento.isValid() || inicio >= encerramento;
        LinhaSagres linha = arquivo.linha();
        contas.envia(linha.ug(c.valor(CC::EMPRESA).toInt()).numerico(c.texto(CC::CONTA), 12), c.valor(CC::EMPRESA),
                     c.texto(CC::CONTA));
        arquivo.escreve(linha
                            .bruto(encerrada ? u"1"_s : u"0"_s, 1)
                            .numerico(c.texto(CC::BANCO), 3)
                            .numerico(c.texto(CC::AGENCIA), 6)
                            .texto(c.texto(CC::RECUR), 60)
                            .zeros());
    });
}

void RelacionamentoCCorrenteFontePagadora(ArquivoSagres &arquivo)
{
    enum class CF { EMPRESA, CONTA, FONTE };
    constexpr std::array<const char *, 3> kColunas = {"EMPRESA", "CONTA", "FONTE"};
    const foundation::Consulta consulta =
        ConsultaContaFontePagadora(arquivo.ctx(), arquivo.filtroEmpresa(u"DESCON.EMPRESA"_s));
    bool primeira = true;
    ContasDoTce contas(arquivo);
    PorLinha<CF>(arquivo, consulta, kColunas, [&](const ColunasLinha<CF, 3> &c) {
        // The managing unit's own line opens a file with accounts.
        if (primeira) {
            arquivo.escreve(arquivo.linha().ug(0).literal(u"000000000000"_s).bruto(u"00"_s, 2).zeros());
            primeira = false;
        }
        LinhaSagres linha = arquivo.linha();
        contas.envia(linha.ug(c.valor(CF::EMPRESA).toInt()).numerico(c.texto(CF::CONTA), 12), c.valor(CF::EMPRESA),
                     c.texto(CF::CONTA));
        arquivo.escreve(linha.codigo(c.texto(CF::FONTE), 2, CampoTce::FONTE).zeros());
    });
}

void RelacionamentoReceitaExtra(ArquivoSagres &arquivo)
{
    RelacionamentoExtra(arquivo, LadoReceita());
}

void RelacionamentoDespesaExtra(ArquivoSagres &arquivo)
{
    RelacionamentoExtra(arquivo, LadoDespesa());
}

} // namespace sagres
