#include "sagres/Empenhos.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ChavesTce.h"
#include "sagres/CodigosTce.h"
#include "sagres/ColunasLinha.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/DocumentoFornecedor.h"
#include "sagres/Repetidos.h"
#include "sagres/Solucoes.h"

#include "foundation/TrechosSql.h"
#include "foundation/FuncoesTce.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <memory>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTipo = u"EMPENHOS"_s;
const QString kSubElementoOutros = u"99"_s;

QString NumeroEAnoLicitacao(const QString &NUMLIC, const QString &anoExercicio);
bool LicitacaoPerdeDigitos(const QString &NUMLIC);

// Empty, or made of blanks and control characters only.
bool EmBranco(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() <= 32; });
}

// The key of the columns' values together, in one allocation: it is built
// at every row.
QString Chave(std::initializer_list<QStringView> partes)
{
    qsizetype tamanho = qsizetype(partes.size());
    for (QStringView parte : partes)
        tamanho += parte.size();
    QString chave;
    chave.reserve(tamanho);
    for (QStringView parte : partes)
        chave.append(parte).append(QChar(0x1f));
    return chave;
}

enum class CE {
    UNIDADE, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
    DESDOBRO, DESDOBRO_TCE, LICIT, NUMLIC, NEMPG, FICHA, TPEM, DATAE, VADEM, INSMF, PRODU, CODIF, OBRA,
    VINCODIGO_TCE, ORDENADOR,
};
constexpr std::array<const char *, 25> kColunasEmpenho = {
    "UNIDADE", "EMPRESA", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV", "CATEGORIA", "GRUPO",
    "MODALIDADE", "ELEMENTO", "DESDOBRO", "DESDOBRO_TCE", "LICIT", "NUMLIC", "NEMPG", "FICHA", "TPEM",
    "DATAE", "VADEM", "INSMF", "PRODU", "CODIF", "OBRA", "VINCODIGO_TCE", "ORDENADOR",
};
using ColunasEmpenho = ColunasLinha<CE, kColunasEmpenho.size()>;

// The sub-element written, and whether the court's table lacks both the
// commitment's sub-element and the element's "other" one.
struct SubElemento
{
    QString codigo;
    bool invalido = false;
};

// One commitment of the month: checked into the log, then written whatever
// the checks said.
class EscritorEmpenhos
{
public:
    explicit EscritorEmpenhos(ArquivoSagres &arquivo) : m_arquivo(arquivo) {}

    void executa()
    {
        const foundation::Consulta consulta =
            ConsultaEmpenhos(m_arquivo.ctx(), m_arquivo.filtroEmpresa(u"B.EMPRESA"_s));
        std::unique_ptr<ColunasEmpenho> colunas;
        m_arquivo.porLinha(consulta.sql, [&](data::DataSet &ds) {
            if (!colunas) {
                colunas = std::make_unique<ColunasEmpenho>(ds, kColunasEmpenho);
                carregaTabelas();
            }
            const DocumentoFornecedor documento = credor(*colunas);
            verifica(*colunas, documento);
            const QString sub = subElemento(*colunas);
            verificaRelacao(*colunas);
            escreve(*colunas, documento, sub);
        }, consulta.parametros);
    }

private:
    // Only a month with commitments reads the court's tables.
    void carregaTabelas()
    {
        m_elementos = CarregaCodigosTce(foundation::TabelaTce::ElementoDespesa);
        m_subElementos = CarregaCodigosTce(foundation::TabelaTce::SubElementoDespesa);
    }

    DocumentoFornecedor credor(const ColunasEmpenho &c);
    QString ficha(const ColunasEmpenho &c);
    QString classificacao(const ColunasEmpenho &c);
    void verifica(const ColunasEmpenho &c, const DocumentoFornecedor &credor);
    QString subElemento(const ColunasEmpenho &c);
    void verificaRelacao(const ColunasEmpenho &c);
    void escreve(const ColunasEmpenho &c, const DocumentoFornecedor &credor, const QString &subElemento);
    void verificaNumero(const ColunasEmpenho &c, const QString &DATAE, const QString &ugAno, const QString &numero);

    ArquivoSagres &m_arquivo;
    std::unique_ptr<foundation::CopiaTabelaTce> m_elementos;
    std::unique_ptr<foundation::CopiaTabelaTce> m_subElementos;
    Repetidos<int> m_ug;
    Repetidos<int> m_ficha;
    Repetidos<QString> m_classificacao;
    Repetidos<int, DocumentoFornecedor> m_credor;
    Repetidos<QString> m_ordenador;
    Repetidos<QString, bool> m_ordenadorValido;
    Repetidos<QString, bool> m_elementoValido;
    Repetidos<QString, SubElemento> m_subElemento;
    Repetidos<qint64> m_data;
    Repetidos<QString> m_licitacao;
    ChavesTce m_numeros;
};

// Field 22: the creditor's CPF or CNPJ, or its code when it has none.
DocumentoFornecedor EscritorEmpenhos::credor(const ColunasEmpenho &c)
{
    return m_credor(c.valor(CE::CODIF).toInt(),
                    [&] { return DocumentoDoFornecedor(c.texto(CE::INSMF), c.texto(CE::CODIF)); });
}

// The checks before the sub-element, in their order: the log keeps the first
// entry of a commitment.
void EscritorEmpenhos::verifica(const ColunasEmpenho &c, const DocumentoFornecedor &credor)
{
    const QString NEMPG = c.texto(CE::NEMPG);
    if (!credor.valido)
        m_arquivo.erro(15, kTipo, c.texto(CE::CODIF), u"CPF/CNPJ DO CREDOR INVALIDO"_s,
                       kSolucaoFornecedor);
    const QString ELEMENTO = c.texto(CE::ELEMENTO);
    const bool valido = m_elementoValido(ELEMENTO, [&] {
        return m_elementos->Aceita({foundation::FormataNumero(ELEMENTO, 2)});
    });
    if (!valido)
        m_arquivo.erro(14, kTipo, NEMPG,
                       u"ELEMENTO INFORMADO NO EMPENHO - ["_s + ELEMENTO + u"] "_s + u"NÃO É VÁLIDO"_s,
                       kSolucaoEmpenho);
    if (!m_ordenadorValido(c.texto(CE::ORDENADOR),
                           [&] { return DocumentoValido(c.texto(CE::ORDENADOR), TipoDocumento::Cpf); }))
        m_arquivo.erro(15, kTipo, NEMPG, u"CPF DO ORDENADOR INVALIDO PARA ENTIDADE: "_s + c.texto(CE::EMPRESA),
                       u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS "
                       "(POR UNIDADE ORÇAMENTÁRIA)"_s);
}

// The court's sub-element: the one related to the expense classification
// (characters 11 and 12 of its court code), else the host's own. It goes as
// the two-digit code the court's table holds for the element; a code the table
// lacks becomes "99", the element's "other" sub-element.
QString EscritorEmpenhos::subElemento(const ColunasEmpenho &c)
{
    const QString elemento = c.texto(CE::ELEMENTO), DESDOBRO = c.texto(CE::DESDOBRO);
    const QString DESDOBRO_TCE = c.texto(CE::DESDOBRO_TCE);
    const QString chave = Chave({elemento, DESDOBRO, DESDOBRO_TCE});
    const SubElemento resultado = m_subElemento(chave, [&] {
        const QString doTce = foundation::TrimControl(DESDOBRO_TCE.mid(10, 2));
        const QString sub = doTce.isEmpty() ? DESDOBRO : doTce;
        if (!m_subElementos->Existe())
            return SubElemento{sub, false};
        const QString codigo = foundation::FormataNumero(sub, 2);
        if (m_subElementos->Localiza({elemento, codigo}))
            return SubElemento{codigo, false};
        return SubElemento{kSubElementoOutros, !m_subElementos->Localiza({elemento, kSubElementoOutros})};
    });
    if (resultado.invalido)
        m_arquivo.erro(15, kTipo, c.texto(CE::NEMPG),
                       u"SUBELEMENTO INFORMADO NO EMPENHO - ["_s + elemento + u" ("_s + kSubElementoOutros
                           + u") ] "_s + u"NÃO É VÁLIDO"_s,
                       kSolucaoEmpenho);
    return resultado.codigo;
}

// A classification without the court's sub-element, reported once for all
// its commitments.
void EscritorEmpenhos::verificaRelacao(const ColunasEmpenho &c)
{
    if (!EmBranco(c.texto(CE::DESDOBRO_TCE)))
        return;
    m_arquivo.erro(15, kTipo,
                   c.texto(CE::CATEGORIA) + u'.' + c.texto(CE::GRUPO) + u'.' + c.texto(CE::MODALIDADE) + u'.'
                       + c.texto(CE::ELEMENTO),
                   u"SUB ELEMENTO DO TCE NÃO INFORMADO"_s,
                   u"INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE SUBELEMENTOS"_s);
}

// Fields 3 to 8: the budget unit and the programme classification of the ficha.
QString EscritorEmpenhos::ficha(const ColunasEmpenho &c)
{
    return m_ficha(c.valor(CE::FICHA).toInt(), [&] {
        return m_arquivo.linha()
            .programatica(c.texto(CE::UNIDADE), c.texto(CE::FUNCAO), c.texto(CE::SUBFUNCAO), c.texto(CE::PROGRAMA),
                          c.texto(CE::PROJATIV))
            .texto();
    });
}

// Fields 9 to 12: the economic category, group, modality and element.
QString EscritorEmpenhos::classificacao(const ColunasEmpenho &c)
{
    const QString CATEGORIA = c.texto(CE::CATEGORIA), GRUPO = c.texto(CE::GRUPO),
                  MODALIDADE = c.texto(CE::MODALIDADE), ELEMENTO = c.texto(CE::ELEMENTO);
    const QString chave = Chave({CATEGORIA, GRUPO, MODALIDADE, ELEMENTO});
    return m_classificacao(chave, [&] {
        return m_arquivo.linha().classificacao(CATEGORIA, GRUPO, MODALIDADE, ELEMENTO).texto();
    });
}

void EscritorEmpenhos::escreve(const ColunasEmpenho &c, const DocumentoFornecedor &credor,
                               const QString &subElemento)
{
    const int EMPRESA = c.valor(CE::EMPRESA).toInt();
    const QString ORDENADOR = c.texto(CE::ORDENADOR);
    const QDate data = c.valor(CE::DATAE).toDate();
    const qint64 dia = data.isValid() ? data.toJulianDay() : std::numeric_limits<qint64>::min();
    const QString DATAE = m_data(dia, [&] { return foundation::FormataData(data); });
    const QString NUMLIC = c.texto(CE::NUMLIC);
    const HistoricoEmpenho historico = PartesHistorico(c.texto(CE::PRODU));
    const QString NEMPG = c.texto(CE::NEMPG);
    const QString ug = m_ug(EMPRESA, [&] { return m_arquivo.linha().ug(EMPRESA).texto(); });
    LinhaSagres linha = m_arquivo.linha();
    linha.literal(ug)
        .literal(DATAE.right(4))
        .literal(ficha(c))
        .literal(classificacao(c))
        .codigo(subElemento, 2, CampoTce::SUBELEMENTO)
        .bruto(ModalidadeLicitacao(c.texto(CE::LICIT)), 2)
        .literal(m_licitacao(NUMLIC, [&] {
            const QString numero = NumeroEAnoLicitacao(NUMLIC, m_arquivo.ctx().AnoExercicio);
            return m_arquivo.linha()
                .brutoDe(numero, 9, CampoTce::LICITACAO, NUMLIC, LicitacaoPerdeDigitos(NUMLIC))
                .texto();
        }))
        .empenho(NEMPG);
    verificaNumero(c, DATAE, ug + DATAE.right(4), linha.texto().right(7));
    m_arquivo.escreve(
        linha
            .bruto(TipoEmpenho(c.texto(CE::TPEM)), 1)
            .literal(DATAE)
            .valor(c.valor(CE::VADEM))
            .bruto(historico.parte1, 255)
            .bruto(historico.parte2, 255)
            .literal(credor.campo)
            .bruto(ClasseObjeto(c.texto(CE::GRUPO), c.texto(CE::ELEMENTO)), 1)
            .bruto(c.texto(CE::OBRA), 8)
            .codigo(c.texto(CE::VINCODIGO_TCE), 2, CampoTce::FONTE)
            .literal(m_ordenador(ORDENADOR, [&] { return m_arquivo.linha().numerico(ORDENADOR, 11).texto(); }))
            .zeros(),
        u"EMPENHO "_s + NEMPG);
}

// The court knows a commitment by its managing unit, year and number: two
// commitments of the unit written with one number are one for it.
void EscritorEmpenhos::verificaNumero(const ColunasEmpenho &c, const QString &DATAE, const QString &ugAno,
                                      const QString &numero)
{
    // Named as the accountant finds it: number, day ("ddmmyyyy" written) and ficha.
    const QString empenho = u"EMPENHO "_s + foundation::TrimControl(c.texto(CE::NEMPG)) + u" DE "_s + DATAE.left(2)
                            + u'/' + DATAE.mid(2, 2) + u'/' + DATAE.right(4) + u" FICHA "_s + c.texto(CE::FICHA);
    if (const QString *primeiro = m_numeros.anterior(ugAno + numero, empenho))
        ChaveRepetida(m_arquivo, empenho, *primeiro,
                      u"UG %1, ANO %2, EMPENHO %3"_s.arg(ugAno.chopped(4), ugAno.right(4), numero),
                      u"DÊ A CADA EMPENHO DA UNIDADE GESTORA UM NÚMERO SÓ SEU NO MODULO CONTAS MENU \"DESPESA\", "
                      "1-EMPENHOS"_s);
}

enum class CS { EMPRESA, UNIDADE, NUMEST, NEMPG, DATAE, VADEM, PRODU, DTLIQ };
constexpr std::array<const char *, 8> kColunasEstorno = {
    "EMPRESA", "UNIDADE", "NUMEST", "NEMPG", "DATAE", "VADEM", "PRODU", "DTLIQ",
};
using ColunasEstorno = ColunasLinha<CS, kColunasEstorno.size()>;

void LinhaEstorno(ArquivoSagres &arquivo, const ColunasEstorno &c)
{
    arquivo.escreve(arquivo.linha()
                        .ug(c.valor(CS::EMPRESA).toInt())
                        .ano()
                        .codigo(c.texto(CS::UNIDADE), 5, CampoTce::UNIDADE)
                        .numerico(c.texto(CS::NUMEST), 7)
                        .empenho(c.texto(CS::NEMPG))
                        .data(c.valor(CS::DATAE).toDate())
                        .valor(c.valor(CS::VADEM))
                        .bruto(MotivoEstorno(c.texto(CS::PRODU)), 120)
                        .bruto(foundation::DataValida(c.valor(CS::DTLIQ).toDate()) ? u"S"_s : u"N"_s, 1)
                        .zeros());
}

// The text without line breaks. Most histories have none, and the commitment
// file cleans thousands of them: those are not copied.
QString SemQuebras(const QString &texto)
{
    const bool temQuebra =
        std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return temQuebra ? foundation::RemoveQuebras(texto) : texto;
}

// Whether the bid number keeps fewer digits than the host holds before its
// "/": its form keeps the last five of them.
bool LicitacaoPerdeDigitos(const QString &NUMLIC)
{
    const QString texto = foundation::TrimControl(NUMLIC);
    const qsizetype barra = texto.indexOf(u'/');
    return barra > 5;
}

// The bid number and its year, before the field's cut to nine characters.
QString NumeroEAnoLicitacao(const QString &NUMLIC, const QString &anoExercicio)
{
    // Blanks around the text are storage, not part of the number.
    const QString texto = foundation::TrimControl(NUMLIC);
    if (texto.isEmpty())
        return u"000000000"_s;
    const qsizetype barra = texto.indexOf(u'/');
    if (barra < 0)
        return foundation::ZerosEsquerda(texto, 5) + anoExercicio;
    const QString numero = texto.left(barra).right(5);
    const QString ano = foundation::TrimControl(texto.mid(barra + 1, 10));
    const bool anoCompleto = ano.size() == 4 && foundation::SoNumeros(ano) == ano
                             && (ano.startsWith(u"19"_s) || ano.startsWith(u"20"_s));
    if (anoCompleto)
        return foundation::ZerosEsquerda(numero, 5) + ano;
    if (ano.startsWith(u'0') || ano.startsWith(u'1'))
        return foundation::ZerosEsquerda(numero + u"20"_s + ano, 9);
    if (ano.startsWith(u'9'))
        return foundation::ZerosEsquerda(numero + u"19"_s + ano, 9);
    return numero;
}

} // namespace

foundation::Consulta ConsultaEmpenhos(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // Of several spending authorisers of the entity, the one registered last
    // from 1 January up to the end of the period; the code breaks a tie, so a
    // file written twice is the same file. The register keeps the entity
    // number in UNIDADE as text.
    // Both files take the period on the commitment's date.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DATAE"_s);
    periodo.parametros.set(u"INICIO_ANO"_s, ctx.dtFim.isValid() ? QDate(ctx.dtFim.year(), 1, 1) : QDate());
    return {u"SELECT T.CODAUDESP AS UNIDADE, B.EMPRESA, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
            "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, Y.COD_TCE AS DESDOBRO_TCE, A.LICIT, "
            "A.PROCLIC AS NUMLIC, A.NEMPG, A.FICHA, A.TPEM, A.DATAE, A.VADEM, C.INSMF, A.PRODU, O.NUMERO, O.ANO, "
            "C.CODIF, COALESCE((RIGHT('0000'||A.CODOBRA, 4)||O.ANO), '00000000') AS OBRA, V.VINCODIGO_TCE, "
            "(SELECT FIRST 1 G.CODIGO FROM RURAD_ORDENADOR G WHERE G.DTPRESTACAO >= :INICIO_ANO "
            "AND G.DTPRESTACAO < :SEGUINTE AND "_s
                + foundation::OrdenadorDaEntidade(u"G.UNIDADE"_s, u"B.EMPRESA"_s)
                + u" ORDER BY G.DTPRESTACAO DESC, G.CODIGO) AS ORDENADOR "
            "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
            "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
            "INNER JOIN TABCATEC Y ON Y.CATEC = A.CATEC LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
            ""_s + foundation::JuncaoUnidadeDoCodlo(u"T"_s, u"B.CODLO"_s, u"DESDIS"_s) + u" "
            "WHERE (A.VADEM > 0) AND "_s + foundation::Indicador(u"B.EXTRA"_s, 'N')
                + filtroEmpresa + periodo.texto + u" ORDER BY A.NEMPG, A.PKEMP"_s,
            std::move(periodo.parametros)};
}

foundation::Consulta ConsultaEstorno(const ContextoExecucao &ctx, const QString &filtroEmpresa)
{
    // Ordered, so that the same month gives the same file at every run.
    CondicaoSql periodo = CondicaoPeriodo(ctx, u"A.DATAE"_s);
    return {u"SELECT B.EMPRESA, T.CODAUDESP AS UNIDADE, (SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) "
            "AS NUMEST, A.NEMPG, A.DATAE, A.VADEM, A.PRODU, A.DTLIQ FROM DESPES A "
            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
            ""_s + foundation::JuncaoUnidadeDoCodlo(u"T"_s, u"B.CODLO"_s, u"DESDIS"_s)
                + u" WHERE A.VADEM < 0 AND "_s + foundation::Indicador(u"B.EXTRA"_s, 'N') + filtroEmpresa + periodo.texto
                + u" ORDER BY A.NEMPG, A.PKEMP"_s,
            std::move(periodo.parametros)};
}

void Empenhos(ArquivoSagres &arquivo)
{
    EscritorEmpenhos(arquivo).executa();
}

void Estorno(ArquivoSagres &arquivo)
{
    PorLinha<CS>(arquivo, ConsultaEstorno(arquivo.ctx(), arquivo.filtroEmpresa(u"B.EMPRESA"_s)), kColunasEstorno,
                 [&](const ColunasEstorno &c) { LinhaEstorno(arquivo, c); });
}

// The tables of a few short codes are read at every commitment: a scan of
// them costs less than hashing the code.
QString TipoEmpenho(const QString &TPEM)
{
    static const std::array<std::pair<QString, QString>, 5> tipos = {{
        {u"OR"_s, u"1"_s}, {u"AD"_s, u"1"_s}, {u"ES"_s, u"2"_s}, {u"RD"_s, u"2"_s}, {u"GL"_s, u"3"_s},
    }};
    for (const auto &[codigo, tipo] : tipos)
        if (TPEM == codigo)
            return tipo;
    return QString();
}

QString ClasseObjeto(const QString &GRUPO, const QString &ELEMENTO)
{
    if (GRUPO == u"1"_s)
        return u"6"_s;
    static const std::array<std::pair<QString, QString>, 6> classes = {{
        {u"35"_s, u"1"_s}, {u"36"_s, u"1"_s}, {u"39"_s, u"1"_s},
        {u"30"_s, u"3"_s}, {u"52"_s, u"3"_s}, {u"51"_s, u"4"_s},
    }};
    for (const auto &[elemento, classe] : classes)
        if (ELEMENTO == elemento)
            return classe;
    return u"7"_s;
}

QString ModalidadeLicitacao(const QString &LICIT)
{
    static const std::array<std::pair<QString, QString>, 6> modalidades = {{
        {u"PREG"_s, u"00"_s}, {u"CONCORR"_s, u"01"_s}, {u"TOMADA"_s, u"02"_s},
        {u"CONVITE"_s, u"03"_s}, {u"CONCURSO"_s, u"04"_s}, {u"LEIL"_s, u"05"_s},
    }};
    for (const auto &[palavra, codigo] : modalidades)
        if (LICIT.contains(palavra))
            return codigo;
    return u"09"_s;
}

QString NumeroLicitacao(const QString &NUMLIC, const QString &anoExercicio)
{
    return foundation::FormataTexto(9, NumeroEAnoLicitacao(NUMLIC, anoExercicio));
}

HistoricoEmpenho PartesHistorico(const QString &PRODU)
{
    const QString texto = foundation::LimpaTexto(SemQuebras(PRODU));
    const auto parte = [&](qsizetype inicio) {
        const QString p = texto.mid(inicio, 255);
        return p.isEmpty() ? u"NADA INFORMADO"_s : p;
    };
    return {parte(0), parte(255)};
}

QString MotivoEstorno(const QString &PRODU)
{
    // Only a missing history is "not informed": one the cleaning empties
    // (blanks, dashes, quotes) is sent as it comes out, blank.
    if (PRODU.isEmpty())
        return u"NAO INFORMADO"_s;
    return foundation::LimpaTexto(SemQuebras(PRODU)).left(120);
}

} // namespace sagres
