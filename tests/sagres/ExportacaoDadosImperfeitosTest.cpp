// The export of March on the generated year, then again with one value
// planted the way real host databases hold it: a NULL column, a row that a
// statement joins missing, a posting stamped with a time on the month's last
// day, a character Windows-1252 cannot hold, a sum longer than its field, a
// court code with letters. Against the run without it, no file loses a line
// without an entry under it in the validation log and its row in the error
// state, and the run never says "Arquivos Gerados Com Sucesso!" while any
// line was left out. The generated year has faults of its own (the run
// without a plant already ends with errors): the entry a lost line needs is
// one the plant added.

#include "AnoGeradoTeste.h"

#include "sagres/RegistroSagres.h"
#include "sagres/StatusJanela.h"

#include "platform/data/DataSet.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace {

using namespace Qt::Literals::StringLiterals;

const QString kSucesso = u"Arquivos Gerados Com Sucesso!"_s;

// An entry of the validation log: SEQ, TIPO and ID.
struct EntradaLog
{
    int SEQ;
    QString TIPO, ID;

    bool operator==(const EntradaLog &) const = default;
};

void PrintTo(const EntradaLog &e, std::ostream *os)
{
    *os << e.SEQ << '|' << e.TIPO.toStdString() << '|' << e.ID.toStdString();
}

// What a run left: each file's lines, its status row's state, the log's
// entries and the run's last message.
struct Execucao
{
    std::map<QString, std::vector<QByteArray>> linhas;   // by file, "Empenhos"
    std::map<QString, std::optional<sagres::StatusArquivo>> estados;
    std::vector<EntradaLog> log;
    QString mensagem;

    // Whether the log holds an entry under the file (its number in the run,
    // or a subject naming it, "EMPENHOS.TXT: ...") that `antes` did not hold.
    bool temEntradaNova(const sagres::EntradaRegistro &e, const Execucao &antes) const
    {
        const QString nome = e.arquivo.toUpper() + u':';
        return std::any_of(log.cbegin(), log.cend(), [&](const EntradaLog &l) {
            return (l.SEQ == e.ordem || l.TIPO.startsWith(nome))
                   && std::find(antes.log.cbegin(), antes.log.cend(), l) == antes.log.cend();
        });
    }
    // The rows the log tells left out of a file ("Empenhos.txt"), under a
    // subject cut to the log's 60 characters.
    int omitidas(const QString &arquivo) const
    {
        const QString TIPO = (arquivo.toUpper() + u": REGISTRO NÃO EXPORTADO"_s).left(60);
        return int(std::count_if(log.cbegin(), log.cend(), [&](const EntradaLog &l) { return l.TIPO == TIPO; }));
    }
    // Whether the log holds an entry of the subject that `antes` did not hold.
    bool temTipoNovo(const QString &TIPO, const Execucao &antes) const
    {
        return std::any_of(log.cbegin(), log.cend(), [&](const EntradaLog &l) {
            return l.TIPO == TIPO && std::find(antes.log.cbegin(), antes.log.cend(), l) == antes.log.cend();
        });
    }
};

// A run kept in a file, for the runs the cases share.
QDataStream &operator<<(QDataStream &s, const Execucao &e)
{
    s << quint32(e.linhas.size());
    for (const auto &[nome, linhas] : e.linhas) {
        s << nome << quint32(linhas.size());
        for (const QByteArray &linha : linhas)
            s << linha;
    }
    s << quint32(e.estados.size());
    for (const auto &[nome, estado] : e.estados)
        s << nome << qint8(estado ? char(*estado) : -1);
    s << quint32(e.log.size());
    for (const EntradaLog &l : e.log)
        s << qint32(l.SEQ) << l.TIPO << l.ID;
    return s << e.mensagem;
}

QDataStream &operator>>(QDataStream &s, Execucao &e)
{
    quint32 arquivos = 0, linhas = 0, entradas = 0;
    QString nome;
    s >> arquivos;
    for (quint32 i = 0; i < arquivos; ++i) {
        s >> nome >> linhas;
        std::vector<QByteArray> &l = e.linhas[nome];
        l.resize(linhas);
        for (QByteArray &linha : l)
            s >> linha;
    }
    s >> arquivos;
    for (quint32 i = 0; i < arquivos; ++i) {
        qint8 estado = -1;
        s >> nome >> estado;
        e.estados[nome] = estado < 0 ? std::nullopt : std::optional(sagres::StatusArquivo(estado));
    }
    s >> entradas;
    e.log.resize(entradas);
    for (EntradaLog &l : e.log) {
        qint32 SEQ = 0;
        s >> SEQ >> l.TIPO >> l.ID;
        l.SEQ = SEQ;
    }
    return s >> e.mensagem;
}

// The month's rows the plants pick: the unit's budget fichas, March 2016.
const QString kDoMes = u"B.EXTRA = 'N' AND B.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = 201001)"_s;
// The unit's extra-budget fichas.
const QString kExtraDoMes =
    u"B.EXTRA = 'S' AND B.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = 201001)"_s;
const QString kEmpenhoDoMes = u"(SELECT MIN(A.PKEMP) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
                              + kDoMes + u" AND A.VADEM > 0 AND A.DATAE BETWEEN '2016-03-01' AND '2016-03-31')"_s;
const QString kRateioDoMes =
    u"(SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
    + kDoMes
    + u" AND A.VADEM > 0 AND R.VALOR > 0 AND COALESCE(R.CHEQN, '') <> 'DESCONTO' "
      "AND R.DTLAN BETWEEN '2016-03-01' AND '2016-03-31')"_s;

// A file whose rows of a month the plant changes in number: rows added to
// the month's, or rows of one line (negative: lines of one row).
struct Acrescimo
{
    int mes;
    const char *arquivo;
    int linhas;
};

// The rows the plant adds to a file's month (`nome`, "Empenhos").
int Acrescidas(const std::vector<Acrescimo> &acrescimos, int mes, const QString &nome)
{
    int linhas = 0;
    for (const Acrescimo &a : acrescimos)
        if (a.mes == mes && nome == QLatin1String(a.arquivo))
            linhas += a.linhas;
    return linhas;
}

struct Plantio
{
    const char *nome;
    // The statements that plant the value, with their bound values.
    std::vector<std::pair<QString, fb::Params>> sql;
    // Subjects of the entries the plant must add: it was seen.
    std::vector<const char *> tipos;
    // Files whose lines must all be there, as in the run without the plant.
    std::vector<const char *> inteiros;
    // Where the month's rows change in number (a row without its date is
    // told by every month).
    std::vector<Acrescimo> acrescimos = {};
    // Files whose lines and log entries must be those of the run without the
    // plant: the plant changes what is stored, not what the court reads.
    std::vector<const char *> identicos{};
};

void PrintTo(const Plantio &p, std::ostream *os)
{
    *os << p.nome;
}

const Plantio kPlantios[] = {
    {"ValorDaLiquidacaoNulo",
     {{u"UPDATE FIX_VIEWLIQ SET VADEM = NULL WHERE VADEM > 0 AND DATAE BETWEEN '2016-03-01' AND '2016-03-31' "
       "AND PKEMP = (SELECT MIN(L.PKEMP) FROM FIX_VIEWLIQ L INNER JOIN DESPES A ON A.PKEMP = L.PKEMP "
       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
           + kDoMes + u" AND L.VADEM > 0 AND L.DATAE BETWEEN '2016-03-01' AND '2016-03-31')"_s,
       {}}},
     {"LIQUIDACAO.TXT: REGISTRO NÃO EXPORTADO"},
     {},
     // Without value it may have been an annulment too.
     {{3, "EstornoLiquidacao", 1}}},
    // The commitment goes from Empenhos, its payments of the month from
    // Pagamentos: each with its entry.
    {"ValorDoEmpenhoNulo",
     {{u"UPDATE DESPES SET VADEM = NULL WHERE PKEMP = "_s + kEmpenhoDoMes, {}}},
     {"EMPENHOS.TXT: REGISTRO NÃO EXPORTADO", "PAGAMENTOS.TXT: REGISTRO NÃO EXPORTADO"},
     {},
     // Without value it may have been an annulment too; its two lines of one
     // liquidation are one entry.
     {{3, "Estorno", 1}, {3, "Pagamentos", -1}}},
    {"ContaBancariaDoPagamentoAusente",
     {{u"UPDATE RATEIO_PAGAMENTO SET CONTA = ? WHERE ID = "_s + kRateioDoMes, {u"999999999"_s}}},
     {"PAGAMENTOS.TXT: REGISTRO NÃO EXPORTADO"},
     {}},
    // A whole event of the 10th moved to the month's last day, at 10:30.
    {"LancamentoNoUltimoDiaComHora",
     {{u"UPDATE CONDIA_TCE SET DATAE = ? WHERE CHAVE = (SELECT FIRST 1 CHAVE FROM CONDIA_TCE "
       "WHERE DATAE >= '2016-03-10' AND DATAE < '2016-03-11' AND SEQ_SAGRES IS NOT NULL ORDER BY CHAVE)"_s,
       {QDateTime(QDate(2016, 3, 31), QTime(10, 30))}}},
     {},
     {"DiarioFinanceiro", "LancamentoContabil"}},
    {"CaractereForaDaPaginaDeCodigo",
     {{u"UPDATE DESPES SET PRODU = ? WHERE PKEMP = "_s + kEmpenhoDoMes,
       {u"SERVICO "_s + QChar(0x81) + u"DE "_s + QChar(0x9D) + u"LIMPEZA"_s}},
      {u"UPDATE DESFOR SET NOME = ? WHERE CODIF = (SELECT CODIF FROM DESPES WHERE PKEMP = "_s + kEmpenhoDoMes
           + u")"_s,
       {u"FORNECEDOR "_s + QChar(0x8F) + QChar(0x90)}}},
     {},
     {"Empenhos", "Fornecedores"}},
    // Two shares of the largest amount the column holds on one liquidation.
    {"SomaMaiorQueOCampo",
     {{u"UPDATE RATEIO_PAGAMENTO SET VALOR = 9999999999999.99 WHERE ID = "_s + kRateioDoMes, {}},
      {u"INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, EMPRESA) "
       "SELECT (SELECT MAX(ID) + 1 FROM RATEIO_PAGAMENTO), PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, EMPRESA "
       "FROM RATEIO_PAGAMENTO WHERE VALOR = 9999999999999.99"_s,
       {}}},
     {"PAGAMENTOS.TXT: VALOR MAIOR QUE O CAMPO"},
     {"Pagamentos"}},
    {"FuncaoComLetras",
     {{u"UPDATE DESDIS SET FUNCAO = 'FZ' WHERE FICHA = (SELECT FICHA FROM DESPES WHERE PKEMP = "_s + kEmpenhoDoMes
           + u")"_s,
       {}}},
     {"EMPENHOS.TXT: CODIGO DO TCE INVALIDO"},
     {"Empenhos"}},
    // NUL inside a history, TAB and DEL inside a supplier's name, and NULs as
    // the padding a fixed-length buffer leaves after a name and after every
    // court source: all of them blanks in the lines, or gone with the blanks
    // around a code.
    {"NulETabNosTextosENosCodigos",
     {{u"UPDATE DESPES SET PRODU = ? WHERE PKEMP = "_s + kEmpenhoDoMes,
       {u"SERVICO"_s + QChar(0) + u"DE LIMPEZA"_s + QString(3, QChar(0))}},
      {u"UPDATE DESFOR SET NOME = ? WHERE CODIF = (SELECT CODIF FROM DESPES WHERE PKEMP = "_s + kEmpenhoDoMes
           + u")"_s,
       {u"FORNECEDOR\tDA"_s + QChar(0x7F) + u"CIDADE"_s + QString(6, QChar(0))}},
      {u"UPDATE VINCODIGO SET VINCODIGO_TCE = VINCODIGO_TCE || ? WHERE CHAR_LENGTH(VINCODIGO_TCE) = 2"_s,
       {QString(2, QChar(0))}}},
     {},
     {"Empenhos", "Fornecedores"},
     {},
     {"Pagamentos", "PagamentosRestos", "RelacionamentoCCorrenteFontePagadora"}},
    // Names made only of what the cleaning removes or blanks: dashes, quotes,
    // slashes, no-break spaces. They go blank, so they are missing names.
    {"NomeSoDoQueALimpezaTira",
     {{u"UPDATE DESFOR SET NOME = ? WHERE CODIF = (SELECT CODIF FROM DESPES WHERE PKEMP = "_s + kEmpenhoDoMes
           + u")"_s,
       {u"- \"/\" -"_s + QChar(0xA0) + u"'\\"_s}},
      {u"UPDATE TABUNIDADE SET NOME = ? WHERE CODLO = (SELECT B.CODLO FROM DESPES A "
       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.PKEMP = "_s
           + kEmpenhoDoMes + u")"_s,
       {u"--"_s + QString(2, QChar(0xA0)) + u"/"_s}}},
     {"FORNECEDORES", "UNIDADE ORCAMENTARIA"},
     {"Fornecedores", "UnidadeOrcamentaria"},
     {}},
    // Court sources stored with one digit, bare or after a blank: written
    // zero-filled in every file, as the two-digit ones were.
    {"FonteDeUmDigito",
     {{u"UPDATE VINCODIGO SET VINCODIGO_TCE = IIF(VINCODIGO_TCE < '05', '', ' ') || SUBSTRING(VINCODIGO_TCE FROM 2) "
       "WHERE VINCODIGO_TCE STARTING WITH '0' AND CHAR_LENGTH(VINCODIGO_TCE) = 2"_s,
       {}}},
     {},
     {},
     {},
     {"Empenhos", "Pagamentos", "PagamentosRestos", "RelacionamentoCCorrenteFontePagadora"}},
    // A budget unit's court code typed with a dot: logged by every file that
    // writes it, the unit's own file included.
    {"UnidadeComPonto",
     {{u"UPDATE TABUNIDADE SET CODAUDESP = SUBSTRING(CODAUDESP FROM 1 FOR 2) || '.' || "
       "SUBSTRING(CODAUDESP FROM 4 FOR 2) WHERE CODLO = (SELECT B.CODLO FROM DESPES A "
       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.PKEMP = "_s
           + kEmpenhoDoMes + u")"_s,
       {}}},
     {"UNIDADEORCAMENTARIA.TXT: CODIGO DO TCE INVALIDO", "EMPENHOS.TXT: CODIGO DO TCE INVALIDO",
      "DOTACAO.TXT: CODIGO DO TCE INVALIDO"},
     {"UnidadeOrcamentaria", "Empenhos", "Dotacao"},
     {}},
    // A plan law, a bid number and the month's invoice numbers longer than
    // their fields: cut to the field, and each logged.
    {"NumerosMaioresQueOCampo",
     {{u"UPDATE PPA_CADASTRO SET LEI = '1234567' WHERE MODULO = 'PPA'"_s, {}},
      {u"UPDATE DESPES SET PROCLIC = '1234567/2016' WHERE PKEMP = "_s + kEmpenhoDoMes, {}},
      {u"UPDATE NOTA N SET NOTA = '12345678901234567' WHERE EXISTS (SELECT 1 FROM FIX_VIEWLIQ L "
       "WHERE L.PKEMP = N.PKEMP AND L.NUMSUB = N.NUMSUB AND L.DATAE BETWEEN '2016-03-01' AND '2016-03-31')"_s,
       {}}},
     {"ORCAMENTO.TXT: VALOR MAIOR QUE O CAMPO", "EMPENHOS.TXT: VALOR MAIOR QUE O CAMPO",
      "LIQUIDACAO.TXT: VALOR MAIOR QUE O CAMPO"},
     {"Orcamento", "Empenhos", "Liquidacao"},
     {}},
    // Movements without their date belong to no month: January tells them too.
    {"DataDaLiquidacaoNula",
     {{u"UPDATE FIX_VIEWLIQ SET DATAE = NULL WHERE PKEMP = "_s + kEmpenhoDoMes
           + u" AND NUMSUB = (SELECT MIN(L.NUMSUB) FROM FIX_VIEWLIQ L WHERE L.PKEMP = "_s + kEmpenhoDoMes
           + u" AND L.DATAE BETWEEN '2016-03-01' AND '2016-03-31')"_s,
       {}}},
     {"LIQUIDACAO.TXT: REGISTRO NÃO EXPORTADO"},
     {},
     {{1, "Liquidacao", 1}}},
    {"DataDoRateioNula",
     {{u"UPDATE RATEIO_PAGAMENTO SET DTLAN = NULL WHERE ID = "_s + kRateioDoMes, {}}},
     {"PAGAMENTOS.TXT: REGISTRO NÃO EXPORTADO"},
     {},
     {{1, "Pagamentos", 1}}},
    {"DataDaAlteracaoOrcamentariaNula",
     {{u"UPDATE DESALD SET DTLAN = NULL WHERE NLANC = (SELECT MIN(A.NLANC) FROM DESALD A "
       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
           + kDoMes + u" AND A.VALOR <> 0 AND A.DTLAN BETWEEN '2016-03-01' AND '2016-03-31')"_s,
       {}}},
     {"ATUALIZACAOORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"},
     {},
     {{1, "AtualizacaoOrcamentaria", 1}}},
    // A day-book event of four postings on four accounts, of an entity of
    // the unit: one line of the diary, four of the entries.
    {"DataDoLancamentoNula",
     {{u"UPDATE CONDIA_TCE SET DATAE = NULL WHERE DATAE >= '2016-03-01' AND DATAE < '2016-04-01' AND CHAVE = "
       "(SELECT FIRST 1 D.CHAVE FROM CONDIA_TCE D WHERE D.DATAE >= '2016-03-01' AND D.DATAE < '2016-04-01' "
       "AND D.SEQ_SAGRES IS NOT NULL AND D.IE < 32 AND D.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = "
       "201001) AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE N WHERE N.CHAVE = D.CHAVE AND N.BALCO IS NULL) "
       "ORDER BY D.CHAVE)"_s,
       {}}},
     {"DIARIOFINANCEIRO.TXT: REGISTRO NÃO EXPORTADO", "LANCAMENTOCONTABIL.TXT: REGISTRO NÃO EXPORTADO"},
     {},
     {{1, "DiarioFinanceiro", 1}, {1, "LancamentoContabil", 1}, {3, "LancamentoContabil", -3}}},
    // The flags typed in lower case mean what they say: no file changes.
    {"IndicadoresEmMinusculas",
     {{u"UPDATE DESDIS SET EXTRA = LOWER(EXTRA), EXP_TCE = LOWER(EXP_TCE)"_s, {}},
      {u"UPDATE RECDIS SET EXTRA = LOWER(EXTRA), EXP_TCE = LOWER(EXP_TCE)"_s, {}}},
     {},
     {"Dotacao", "AtualizacaoOrcamentaria", "Empenhos", "Estorno", "Liquidacao", "EstornoLiquidacao", "Pagamentos",
      "EstornoPagamento", "Retencao", "ReceitaOrcamentaria", "ReceitaExtra", "DespesaExtra",
      "RelacionamentoReceitaExtra", "RelacionamentoDespesaExtra", "CancelamentoRestos", "PagamentosRestos",
      "EstornoPagamentoRestos", "RetencaoRestos"}},
    // The carried-over flag of the extra-budget payments and the valid flag
    // of the revenue table typed in lower case mean what they say too: the
    // court reads the same lines.
    {"IndicadoresDeRestosEDeValidadeEmMinusculas",
     {{u"UPDATE DESDIS SET RPROC = LOWER(RPROC)"_s, {}}, {u"UPDATE RECTAB SET VALIDO = LOWER(VALIDO)"_s, {}}},
     {},
     {},
     {},
     {"DespesaExtra", "RelacionamentoDespesaExtra", "ReceitaOrcamentaria", "ReceitaPrevista"}},
    {"ContaBancariaSemEntidade",
     {{u"UPDATE DESCON SET EMPRESA = NULL WHERE CONTA = (SELECT MIN(C.CONTA) FROM DESCON C WHERE C.EMPRESA IN "
       "(SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = 201001) AND C.BALCO_TCE NOT LIKE '111110100%' "
       "AND C.BALCO NOT LIKE '3111%')"_s,
       {}}},
     {"SALDOMENSAL.TXT: REGISTRO NÃO EXPORTADO"},
     {}},
    // The chart's conta-corrente types as hosts write them.
    {"TipoDeContaCorrenteEmOutraForma",
     {{u"UPDATE CONPLA_TCE SET ESPECIFIC = '(1)Superavit financeiro' WHERE BALCO IN ('11381010', '11381011')"_s, {}},
      {u"UPDATE CONPLA_TCE SET ESPECIFIC = '1 - Superavit financeiro' WHERE BALCO IN ('11381012', '11381013')"_s,
       {}},
      {u"UPDATE CONPLA_TCE SET ESPECIFIC = '(01) Superavit financeiro' WHERE BALCO = '11381014'"_s, {}},
      {u"UPDATE CONPLA_TCE SET ESPECIFIC = '0 - Sem conta corrente' WHERE BALCO = '11381015'"_s, {}}},
     {},
     {"LancamentoContabil", "DiarioFinanceiro"}},
    // Every budget unit of March without its month: sent in January only.
    {"UnidadeSemMesDeEnvio",
     {{u"UPDATE TABUNIDADE SET DT_INSERIR = NULL WHERE DT_INSERIR BETWEEN '2016-03-01' AND '2016-03-31'"_s, {}}},
     {"UNIDADEORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"},
     {}},
    // The biddings keep their participants' documents in digits, the
    // suppliers with points, slash and hyphen: the suppliers only a bidding
    // brings in are sent all the same.
    {"DocumentoDoParticipanteSoComDigitos",
     {{u"UPDATE TCEPI_PARTICIPANTES SET DOCUMENTO = REPLACE(REPLACE(REPLACE(DOCUMENTO, '.', ''), '/', ''), '-', '')"_s,
       {}}},
     {},
     {"Fornecedores"}},
    {"AcaoDoPlanoSemPrograma",
     {{u"UPDATE PPA_ACOES SET CODPROG = NULL WHERE CODACAO = (SELECT MIN(CODACAO) FROM PPA_ACOES "
       "WHERE TIPO_LANC = 'NV')"_s,
       {}}},
     // The plan goes in January.
     {"PPA.TXT: REGISTRO NÃO EXPORTADO"},
     {},
     // The action is the only one of its lines, one for each year it has.
     {{1, "PPA", -2}}},
    // A revenue ficha of March without its revenue code, and a deduction
    // of March on a revenue code the revenue table does not hold: the
    // revenue file tells both fichas.
    {"ReceitaSemCodigoEDeducaoComCodigoAusente",
     {{u"UPDATE RECDIS SET CODRE = NULL WHERE FICHA = (SELECT MIN(A.FICHA) FROM FIX_RECEITA_NIVEL A "
       "INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE "_s
           + kDoMes + u" AND A.MES <> 0 AND SUBSTRING(B.CODRE FROM 1 FOR 4) <> '9510')"_s,
       {}},
      {u"UPDATE RECORC_DEDUCOES SET CODRE = '999999999999' WHERE FICHA = (SELECT MIN(A.FICHADEDUZ) FROM RECEIT A "
       "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ INNER JOIN RECDIS B ON B.FICHA = D.FICHA WHERE "_s
           + kDoMes
           + u" AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND A.DTLAN BETWEEN '2016-03-01' AND '2016-03-31')"_s,
       {}}},
     {"RECEITAORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"},
     {}},
    // The extra-budget account of a revenue ficha and that of an expense
    // ficha of March moved to another entity code: the fichas' movements
    // are told under each extra-budget file.
    {"RegistroExtraDeOutraEntidade",
     {{u"UPDATE EXTRA SET EMPRESA = 9999 WHERE EXISTS (SELECT 1 FROM RECDIS R WHERE R.FICHA_EXTRA = EXTRA.EXTRA "
       "AND R.EMPRESA = EXTRA.EMPRESA AND R.FICHA = (SELECT MIN(B.FICHA) FROM RECEIT A INNER JOIN RECDIS B "
       "ON B.FICHA = A.FICHA WHERE "_s
           + kExtraDoMes + u" AND A.DTLAN BETWEEN '2016-03-01' AND '2016-03-31'))"_s,
       {}},
      {u"UPDATE EXTRA SET EMPRESA = 9999 WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA_EXTRA = EXTRA.EXTRA "
       "AND D.EMPRESA = EXTRA.EMPRESA AND D.FICHA = (SELECT MIN(B.FICHA) FROM FIX_VIEWVAPAG A INNER JOIN DESDIS B "
       "ON B.FICHA = A.FICHA WHERE "_s
           + kExtraDoMes + u" AND NOT B.BALCO LIKE '3237%' AND A.DTPAG BETWEEN '2016-03-01' AND '2016-03-31'))"_s,
       {}}},
     {"RECEITAEXTRA.TXT: REGISTRO NÃO EXPORTADO", "DESPESAEXTRA.TXT: REGISTRO NÃO EXPORTADO"},
     {}},
    // Two budget revenue fichas of one entity collected every month without
    // their court code (and without forecast): a line each, blank where the
    // code goes, and told.
    {"ReceitaSemCodigoDoTce",
     {{u"INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) SELECT 8800001, MIN(EMPRESA), 'N', '1077.01.00' "
       "FROM TABEMPRESA WHERE CODAUDESP = 201001"_s,
       {}},
      {u"INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) SELECT 8800002, MIN(EMPRESA), 'N', '1078.01.00' "
       "FROM TABEMPRESA WHERE CODAUDESP = 201001"_s,
       {}},
      {u"INSERT INTO FIX_RECEITA_NIVEL (FICHA, N6, ORCADA_INICIAL, MES) VALUES (8800001, '1', 0, 150.00)"_s, {}},
      {u"INSERT INTO FIX_RECEITA_NIVEL (FICHA, N6, ORCADA_INICIAL, MES) VALUES (8800002, '1', 0, -20.00)"_s, {}}},
     {"RECEITAORCAMENTARIA.TXT: CODIGO DO TCE INVALIDO"},
     {"ReceitaOrcamentaria"},
     {{1, "ReceitaOrcamentaria", 2}, {3, "ReceitaOrcamentaria", 2}},
     {"ReceitaPrevista"}},
    // An extra-budget account registered without its court ledger account,
    // and an extra-budget revenue ficha and two expense fichas on it without
    // one of their own, with movements in January and March: a line each,
    // zeros where the account goes, and told.
    {"FichaExtraSemContaContabilDoTce",
     {{u"INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) SELECT 7707, MIN(EMPRESA), NULL FROM TABEMPRESA "
       "WHERE CODAUDESP = 201001"_s,
       {}},
      {u"INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) SELECT 8800003, MIN(EMPRESA), 'S', "
       "'2188.77', 7707 FROM TABEMPRESA WHERE CODAUDESP = 201001"_s,
       {}},
      {u"INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, FICHA_EXTRA) SELECT 8800004, MIN(EMPRESA), 'S', "
       "'2188.77', 'N', 7707 FROM TABEMPRESA WHERE CODAUDESP = 201001"_s,
       {}},
      {u"INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, FICHA_EXTRA) SELECT 8800005, MIN(EMPRESA), 'S', "
       "'2188.78', 'S', 7707 FROM TABEMPRESA WHERE CODAUDESP = 201001"_s,
       {}},
      {u"INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (8800003, '2016-01-15', 30.00)"_s, {}},
      {u"INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (8800003, '2016-03-15', 35.00)"_s, {}},
      {u"INSERT INTO FIX_VIEWVAPAG (FICHA, VAPAG, DTPAG) VALUES (8800004, 40.00, '2016-01-20')"_s, {}},
      {u"INSERT INTO FIX_VIEWVAPAG (FICHA, VAPAG, DTPAG) VALUES (8800005, 50.00, '2016-01-21')"_s, {}},
      {u"INSERT INTO FIX_VIEWVAPAG (FICHA, VAPAG, DTPAG) VALUES (8800004, 45.00, '2016-03-20')"_s, {}},
      {u"INSERT INTO FIX_VIEWVAPAG (FICHA, VAPAG, DTPAG) VALUES (8800005, 55.00, '2016-03-21')"_s, {}}},
     {"RECEITAEXTRA.TXT: CODIGO DO TCE INVALIDO", "DESPESAEXTRA.TXT: CODIGO DO TCE INVALIDO"},
     {"ReceitaExtra", "DespesaExtra"},
     {{1, "ReceitaExtra", 1}, {3, "ReceitaExtra", 1}, {1, "DespesaExtra", 2}, {3, "DespesaExtra", 2}},
     {"RelacionamentoReceitaExtra", "RelacionamentoDespesaExtra"}},
    // Movements of March entered without their amount: two receipts of one
    // extra-budget ficha on one day, an extra-budget payment, a transfer
    // between two entities of the unit, a collection and a deduction. Each
    // is a row of its own in the log; no line changes.
    {"MovimentoSemValor",
     {{u"INSERT INTO RECEIT (FICHA, DTLAN, VAREC) SELECT MIN(B.FICHA), '2016-03-18', NULL FROM RECDIS B "
       "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA WHERE "_s
           + kExtraDoMes,
       {}},
      {u"INSERT INTO RECEIT (FICHA, DTLAN, VAREC) SELECT FICHA, DTLAN, VAREC FROM RECEIT WHERE VAREC IS NULL"_s, {}},
      {u"INSERT INTO FIX_VIEWVAPAG (FICHA, VAPAG, DTPAG) SELECT MIN(B.FICHA), NULL, '2016-03-18' FROM DESDIS B "
       "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA WHERE "_s
           + kExtraDoMes + u" AND NOT B.BALCO LIKE '3237%'"_s,
       {}},
      {u"INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) "
       "SELECT (SELECT MAX(ID) + 1 FROM TRANSFENTIDADE), C.EMPRESA, (SELECT MAX(EMPRESA) FROM TABEMPRESA "
       "WHERE CODAUDESP = 201001), C.CONTA, C.CONTA, NULL, '2016-03-18' FROM DESCON C WHERE C.CONTA = "
       "(SELECT MIN(CONTA) FROM DESCON WHERE EMPRESA = (SELECT MIN(EMPRESA) FROM TABEMPRESA WHERE CODAUDESP = 201001))"_s,
       {}},
      {u"INSERT INTO RECEIT (FICHA, DTLAN, VAREC) SELECT MIN(B.FICHA), '2016-03-18', NULL FROM RECDIS B WHERE "_s
           + kDoMes + u" AND SUBSTRING(B.CODRE FROM 1 FOR 4) <> '9510'"_s,
       {}},
      {u"INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) SELECT MIN(D.FICHA), MIN(D.FICHA), '2016-03-18', NULL "
       "FROM RECORC_DEDUCOES D INNER JOIN RECDIS B ON B.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
       "WHERE "_s
           + kDoMes + u" AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND T.VALIDO = 'S'"_s,
       {}}},
     {"RECEITAEXTRA.TXT: REGISTRO NÃO EXPORTADO", "DESPESAEXTRA.TXT: REGISTRO NÃO EXPORTADO",
      "RECEITAORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"},
     {"ReceitaExtra", "DespesaExtra", "ReceitaOrcamentaria"},
     {{3, "ReceitaExtra", 2}, {3, "DespesaExtra", 2}, {3, "ReceitaOrcamentaria", 2}},
     {"TransfRecebida", "TransfConcedida", "Retencao"}},
    // Revenue entries without their date: a receipt of an extra-budget ficha
    // and a deduction. They belong to no month, so each month's run tells
    // them; no line changes.
    {"ReceitaSemData",
     {{u"INSERT INTO RECEIT (FICHA, DTLAN, VAREC) SELECT MIN(B.FICHA), NULL, 7.00 FROM RECDIS B "
       "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA WHERE "_s
           + kExtraDoMes,
       {}},
      {u"INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) SELECT MIN(D.FICHA), MIN(D.FICHA), NULL, -3.00 "
       "FROM RECORC_DEDUCOES D INNER JOIN RECDIS B ON B.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
       "WHERE "_s
           + kDoMes + u" AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND T.VALIDO = 'S'"_s,
       {}}},
     {"RECEITAEXTRA.TXT: REGISTRO NÃO EXPORTADO", "RECEITAORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"},
     {"ReceitaExtra", "ReceitaOrcamentaria"},
     {{1, "ReceitaExtra", 1}, {3, "ReceitaExtra", 1}, {1, "ReceitaOrcamentaria", 1}, {3, "ReceitaOrcamentaria", 1}}},
};

class ExportacaoDadosImperfeitos : public AnoGeradoTeste
{
protected:
    Execucao ExportaMarco() { return ExportaMes(3); }

    // The runs of January and March without a plant, by month, with the
    // database as they left it in place of the test's own. Every case would
    // make the same two runs: the first case of the test program's build
    // makes them, and the runs and the database are kept in the fixtures'
    // cache for the others.
    std::map<int, Execucao> ExportaLimpos()
    {
        std::map<int, Execucao> limpas;
        const QString pasta = TestDatabase::cachedFolder(u"exportacao-limpa"_s, ChaveLimpos(), [&](const QString &alvo) {
            // January first, as the year goes: its run sets the month of the
            // dotations and accounts that March then reads.
            for (int mes : {1, 3})
                limpas[mes] = ExportaMes(mes);
            if (HasFailure())
                throw std::runtime_error("the runs without a plant failed: nothing kept");
            inst.FechaConexoes();
            TestDatabase::copyFile(banco, alvo + u"/ano.fdb"_s);
            QFile f(alvo + u"/execucoes"_s);
            if (!f.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write the runs without a plant");
            QDataStream fluxo(&f);
            fluxo << limpas.at(1) << limpas.at(3);
        });
        if (!limpas.empty())
            return limpas;   // made here
        inst.FechaConexoes();
        TestDatabase::copyFile(pasta + u"/ano.fdb"_s, banco);
        QFile f(pasta + u"/execucoes"_s);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QDataStream fluxo(&f);
        fluxo >> limpas[1] >> limpas[3];
        return limpas;
    }

    // What the runs without a plant depend on: the generated year, the PCASP
    // database and the program that exports.
    static QByteArray ChaveLimpos()
    {
        static const QByteArray chave = [] {
            QCryptographicHash hash(QCryptographicHash::Sha1);
            hash.addData(gerador::ChaveAnoGerado(Opcoes()));
            hash.addData(TestDatabase::templatePath(u"pcasp"_s).toUtf8());
            hash.addData(TestDatabase::fileDigest(QCoreApplication::applicationFilePath()));
            return hash.result();
        }();
        return chave;
    }

    // The month exported through the window, and what the run left.
    Execucao ExportaMes(int mes)
    {
        Exporta(mes);
        Execucao e;
        for (const sagres::EntradaRegistro &entrada : sagres::RegistroSagres())
            e.linhas[entrada.arquivo.chopped(4)] = Linhas(entrada.arquivo.chopped(4));
        // The list's rows, named after the files.
        auto *lista = janela->findChild<QTreeWidget *>(u"lstStatus"_s);
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem &item = *lista->topLevelItem(i);
            for (const sagres::EntradaRegistro &entrada : sagres::RegistroSagres())
                if (item.text(0) == prefixo + entrada.arquivo)
                    e.estados[entrada.arquivo.chopped(4)] = sagres::EstadoDaLinha(item);
        }
        EXPECT_EQ(e.estados.size(), sagres::RegistroSagres().size());
        data::DataSet &log = janela->Log().cdsXML_Erros();
        for (log.first(); !log.eof(); log.next())
            e.log.push_back({log.fieldByName(u"SEQ"_s).asInteger(), log.fieldByName(u"TIPO"_s).asString().trimmed(),
                             log.fieldByName(u"ID"_s).asString().trimmed()});
        EXPECT_FALSE(seams.messages.empty());
        if (!seams.messages.empty())
            e.mensagem = seams.messages.back().text;
        Fecha();
        return e;
    }

    void Planta(const std::vector<std::pair<QString, fb::Params>> &sql) const
    {
        for (const auto &[texto, parametros] : sql)
            inst.Conexao(banco).execute(texto, parametros);
    }

    // Every file that lost lines against `limpa` has an entry of its own
    // under it and its row in the error state, and the run did not say it
    // succeeded; the names of those files.
    static QStringList ConfereOmissoes(const Execucao &limpa, const Execucao &plantada)
    {
        QStringList perderam;
        for (const sagres::EntradaRegistro &entrada : sagres::RegistroSagres()) {
            const QString nome = entrada.arquivo.chopped(4);
            if (plantada.linhas.at(nome).size() >= limpa.linhas.at(nome).size())
                continue;
            perderam << nome;
            SCOPED_TRACE(nome.toStdString());
            EXPECT_TRUE(plantada.temEntradaNova(entrada, limpa));
            EXPECT_EQ(plantada.estados.at(nome), sagres::StatusArquivo::DadosIncorretos);
        }
        if (!perderam.isEmpty()) {
            EXPECT_NE(plantada.mensagem, kSucesso) << perderam.join(u", "_s).toStdString();
        }
        return perderam;
    }

    // Every file's rows of the month are its lines and the rows the log
    // tells left out, as many as without the plant but for its `acrescimos`;
    // and a run with anything in its log never says it succeeded.
    static void ConfereContagem(const Execucao &limpa, const Execucao &plantada, int mes,
                                const std::vector<Acrescimo> &acrescimos)
    {
        for (const sagres::EntradaRegistro &entrada : sagres::RegistroSagres()) {
            const QString nome = entrada.arquivo.chopped(4);
            const int acrescimo = Acrescidas(acrescimos, mes, nome);
            EXPECT_EQ(int(plantada.linhas.at(nome).size()) + plantada.omitidas(entrada.arquivo),
                      int(limpa.linhas.at(nome).size()) + limpa.omitidas(entrada.arquivo) + acrescimo)
                << "month " << mes << ": " << nome.toStdString();
        }
        for (const Execucao *e : {&limpa, &plantada})
            if (!e->log.empty()) {
                EXPECT_NE(e->mensagem, kSucesso) << "month " << mes;
            }
    }
};

// The same year exported twice gives the same files, the diary's entry
// numbers aside (each run of a month draws new ones): the runs below compare
// against the first.
TEST_F(ExportacaoDadosImperfeitos, DuasExportacoesDoMesmoAnoDaoOsMesmosArquivos)
{
    const Execucao primeira = ExportaMarco();
    const Execucao segunda = ExportaMarco();
    const auto semNumero = [](const QString &nome, QByteArray linha) {
        if (nome == u"DiarioFinanceiro"_s || nome == u"LancamentoContabil"_s)
            linha.replace(6, 8, "########");
        return linha.toStdString();
    };
    for (const auto &[nome, linhas] : primeira.linhas) {
        SCOPED_TRACE(nome.toStdString());
        const std::vector<QByteArray> &outras = segunda.linhas.at(nome);
        ASSERT_EQ(linhas.size(), outras.size());
        for (std::size_t i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(semNumero(nome, linhas[i]), semNumero(nome, outras[i])) << "line " << i + 1;
        EXPECT_EQ(primeira.estados.at(nome), segunda.estados.at(nome));
    }
    EXPECT_EQ(primeira.log, segunda.log);
    EXPECT_EQ(primeira.mensagem, segunda.mensagem);
}

class PlantioNoAnoGerado : public ExportacaoDadosImperfeitos, public ::testing::WithParamInterface<Plantio>
{
};

// The bytes no line may hold: the five Windows-1252 leaves undefined and the
// control codes (the line end is not part of the line).
bool ByteProibido(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

TEST_P(PlantioNoAnoGerado, NenhumaLinhaSomeSemEntradaNoLogNemSucessoDito)
{
    const Plantio &plantio = GetParam();
    const std::array<int, 2> meses = {1, 3};
    const std::map<int, Execucao> limpas = ExportaLimpos();
    Planta(plantio.sql);
    std::set<std::string> vistos;   // the subjects of the plant's entries
    for (int mes : meses) {
        SCOPED_TRACE(mes);
        const Execucao &limpa = limpas.at(mes);
        const Execucao plantada = ExportaMes(mes);
        ConfereContagem(limpa, plantada, mes, plantio.acrescimos);
        const QStringList perderam = ConfereOmissoes(limpa, plantada);
        for (const char *arquivo : plantio.inteiros)
            EXPECT_FALSE(perderam.contains(QLatin1String(arquivo))) << arquivo;
        // Every line has its file's width (Linhas checks it); none holds a
        // byte the court cannot read as text.
        for (const auto &[nome, linhas] : plantada.linhas)
            for (const QByteArray &linha : linhas)
                EXPECT_TRUE(std::none_of(linha.cbegin(), linha.cend(), ByteProibido))
                    << nome.toStdString() << ": " << linha.toStdString();
        for (const char *arquivo : plantio.identicos) {
            const QString nome = QLatin1String(arquivo);
            EXPECT_EQ(plantada.linhas.at(nome), limpa.linhas.at(nome)) << arquivo;
            const auto entrada = std::find_if(sagres::RegistroSagres().cbegin(), sagres::RegistroSagres().cend(),
                                              [&](const sagres::EntradaRegistro &e) { return e.arquivo.chopped(4) == nome; });
            ASSERT_NE(entrada, sagres::RegistroSagres().cend()) << arquivo;
            EXPECT_FALSE(plantada.temEntradaNova(*entrada, limpa)) << arquivo;
        }
        // A run whose log holds anything did not succeed.
        if (!plantada.log.empty()) {
            EXPECT_NE(plantada.mensagem, kSucesso);
        }
        for (const char *tipo : plantio.tipos)
            if (plantada.temTipoNovo(QString::fromUtf8(tipo), limpa))
                vistos.insert(tipo);
        // No file gains a line but for the rows planted: nothing is written
        // twice.
        for (const auto &[nome, linhas] : plantada.linhas)
            EXPECT_LE(int(linhas.size()),
                      int(limpa.linhas.at(nome).size()) + std::max(Acrescidas(plantio.acrescimos, mes, nome), 0))
                << nome.toStdString();
    }
    // Each planted row is seen in a month that reads it.
    for (const char *tipo : plantio.tipos)
        EXPECT_TRUE(vistos.count(tipo)) << tipo;
}

// A second budget unit with the CODLO of one the month's fichas use: their
// lines are written once, the unit found once, and the repeated unit told.
TEST_F(ExportacaoDadosImperfeitos, UnidadeOrcamentariaRepetidaNaoDobraLinhas)
{
    const Execucao limpa = ExportaMarco();
    Planta({{u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
             "SELECT FIRST 1 U.PODER, U.ORGAO, '99', U.CODLO, 'UNIDADE REPETIDA', U.CODAUDESP FROM TABUNIDADE U "
             "WHERE U.CODLO = (SELECT B.CODLO FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
             "WHERE A.PKEMP = "_s
                 + kEmpenhoDoMes + u")"_s,
             {}}});
    const Execucao plantada = ExportaMarco();

    ConfereOmissoes(limpa, plantada);
    for (const char *arquivo : {"Empenhos", "Dotacao", "AtualizacaoOrcamentaria", "Liquidacao", "Pagamentos"})
        EXPECT_EQ(plantada.linhas.at(QLatin1String(arquivo)).size(), limpa.linhas.at(QLatin1String(arquivo)).size())
            << arquivo;
    EXPECT_GT(plantada.log.size(), limpa.log.size());
    EXPECT_NE(plantada.mensagem, kSucesso);
}

INSTANTIATE_TEST_SUITE_P(Plantios, PlantioNoAnoGerado, ::testing::ValuesIn(kPlantios),
                         [](const ::testing::TestParamInfo<Plantio> &i) { return std::string(i.param.nome); });

} // namespace

namespace {

// A month of 2016: its first and last days as SQL literals.
struct MesPlantado
{
    int mes;
    QString inicio, fim;
};

MesPlantado Mes(int mes)
{
    const QDate inicio(2016, mes, 1);
    return {mes, inicio.toString(u"yyyy-MM-dd"_s), inicio.addMonths(1).addDays(-1).toString(u"yyyy-MM-dd"_s)};
}

// The managing unit's first budget commitment of the month.
QString EmpenhoDoMes(const MesPlantado &m)
{
    return u"(SELECT MIN(A.PKEMP) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s + kDoMes
           + u" AND A.VADEM > 0 AND A.DATAE BETWEEN '%1' AND '%2')"_s.arg(m.inicio, m.fim);
}

// The commitment of the month given the first one's number: the entity's
// last of the month.
QString EmpenhoRenumerado(const MesPlantado &m)
{
    return u"(SELECT MAX(A.PKEMP) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.VADEM > 0 "
           "AND A.DATAE BETWEEN '%2' AND '%3' AND A.PKEMP <> %1 AND B.EXTRA = 'N' AND B.EMPRESA = "
           "(SELECT D.EMPRESA FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.PKEMP = %1))"_s
        .arg(EmpenhoDoMes(m), m.inicio, m.fim);
}

// The lowest commitment key above `depoisDe` with a liquidation in the month
// on a budget ficha of the unit.
QString LiquidacaoDoMes(const MesPlantado &m, const QString &depoisDe = u"0"_s)
{
    return u"(SELECT MIN(L.PKEMP) FROM FIX_VIEWLIQ L INNER JOIN DESPES A ON A.PKEMP = L.PKEMP "
           "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
           + kDoMes
           + u" AND (B.BALCO IS NULL OR B.BALCO NOT LIKE '3211%') AND L.VADEM > 0 AND L.DATAE BETWEEN '%1' AND '%2' "
             "AND L.PKEMP > %3)"_s.arg(m.inicio, m.fim, depoisDe);
}

// Values of their own planted in the month: two commitments of one entity
// numbered alike, a liquidation stored in two rows under two payroll
// groupings, another under a grouping registered twice ("77" and
// "0000000077"), a decree without number, a budget payment and a carried-over
// payment reversal recorded under an entity of another managing unit.
std::vector<std::pair<QString, fb::Params>> PlantiosDoMes(const MesPlantado &m)
{
    const QString dia = u"2016-%1-20"_s.arg(m.mes, 2, 10, QChar(u'0'));
    const QString primeira = LiquidacaoDoMes(m), segunda = LiquidacaoDoMes(m, primeira);
    const QString daPrimeira = u"PKEMP = %1 AND DATAE BETWEEN '%2' AND '%3'"_s.arg(primeira, m.inicio, m.fim);
    return {
        {u"UPDATE DESPES SET NEMPG = (SELECT NEMPG FROM DESPES WHERE PKEMP = %1) WHERE PKEMP = %2"_s.arg(
             EmpenhoDoMes(m), EmpenhoRenumerado(m)),
         {}},
        {u"UPDATE FIX_VIEWLIQ SET TCMCE_TIPOFOLHA = '77' WHERE "_s + daPrimeira, {}},
        {u"INSERT INTO FIX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, TCMCE_TIPOFOLHA) SELECT FIRST 1 PKEMP, "
         "NUMSUB, NUMSUBA, DATAE, 10.00, '78' FROM FIX_VIEWLIQ WHERE VADEM > 0 AND "_s + daPrimeira,
         {}},
        {u"UPDATE FIX_VIEWLIQ SET TCMCE_TIPOFOLHA = '0000000077' WHERE PKEMP = %1 AND DATAE BETWEEN '%2' AND '%3'"_s
             .arg(segunda, m.inicio, m.fim),
         {}},
        {u"UPDATE RURAD_TIPOFOLHA SET DATACAD = ? WHERE CODIGO IN ('77', '0000000077', '78')"_s, {QDate::fromString(dia, u"yyyy-MM-dd"_s)}},
        {u"INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI) VALUES (NULL, ?, 7)"_s, {QDate::fromString(dia, u"yyyy-MM-dd"_s)}},
        {u"UPDATE RATEIO_PAGAMENTO SET EMPRESA = 99 WHERE ID = (SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R "
         "INNER JOIN DESPES A ON A.PKEMP = R.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
             + kDoMes
             + u" AND A.VADEM > 0 AND R.VALOR > 0 AND COALESCE(R.CHEQN, '') <> 'DESCONTO' "
               "AND R.DTLAN BETWEEN '%1' AND '%2')"_s.arg(m.inicio, m.fim),
         {}},
        {u"INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, EMPRESA) "
         "SELECT FIRST 1 (SELECT MAX(ID) + 1 FROM RATEIO_PAGAMENTO), R.PKEMP, R.NEMPG, R.NUMSUB, ?, -1.00, R.CONTA, "
         "NULL, 99 FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
         "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'S' AND B.BALCO LIKE '3211%' AND R.VALOR > 0 "
         "AND B.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = 201001) ORDER BY R.ID"_s,
         {QDate::fromString(dia, u"yyyy-MM-dd"_s)}},
    };
}

// Host rows a file of the month reads, each of which must be a line of it or
// an entry of its own in the log: `sql` counts them, with :INICIO, :FIM and
// %1 for the unit's entities.
struct Contagem
{
    const char *arquivo;
    QString sql;
};

const Contagem kContagens[] = {
    // Every account not of the cash; in January all, later those of the month.
    {"CadastroContaBancaria",
     u"SELECT COUNT(*) FROM DESCON WHERE (BALCO_TCE IS NULL OR BALCO_TCE NOT LIKE '111110100%') AND EMPRESA IN (%1) "
     "AND (EXTRACT(MONTH FROM CAST(:INICIO AS DATE)) = 1 OR DT_INSERIR BETWEEN :INICIO AND :FIM)"_s},
    // Commitments with a value or without one, on a budget ficha of the unit
    // or on none; those without date belong to every month.
    {"Empenhos",
     u"SELECT COUNT(*) FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA WHERE (A.DATAE IS NULL OR A.DATAE "
     "BETWEEN :INICIO AND :FIM) AND (A.VADEM > 0 OR A.VADEM IS NULL) AND (B.EXTRA IS NULL OR B.EXTRA = 'N') "
     "AND (B.EMPRESA IS NULL OR B.EMPRESA IN (%1))"_s},
    // A liquidation is its commitment, number and date, however many rows.
    {"Liquidacao",
     u"SELECT COUNT(*) FROM (SELECT DISTINCT A.PKEMP, A.NUMSUB, A.DATAE FROM VIEWLIQ A LEFT JOIN DESPES P "
     "ON P.PKEMP = A.PKEMP LEFT JOIN DESDIS B ON B.FICHA = P.FICHA WHERE A.DATAE BETWEEN :INICIO AND :FIM "
     "AND (A.VADEM > 0 OR A.VADEM IS NULL) AND (B.EXTRA IS NULL OR B.EXTRA = 'N') "
     "AND (B.BALCO IS NULL OR B.BALCO NOT LIKE '3211%') AND (B.EMPRESA IS NULL OR B.EMPRESA IN (%1)))"_s},
    // A decree is its number, however many rows repeat it; each entry
    // without a number is an act of its own.
    {"DecretoseOficios",
     u"SELECT COUNT(DISTINCT DECRETO) + COUNT(*) - COUNT(DECRETO) FROM CADDECRETO "
     "WHERE DTLAN BETWEEN :INICIO AND :FIM"_s},
};

} // namespace

// The month's host rows the court reads by one key, and the rules that gave
// wrong lines, with values of their own on the generated year, January and
// March exported through the window: every host row of a file is a line of it
// or an entry of the log, keys the court refuses are told naming both host
// rows, the payments and their reversals go under their commitment's managing
// unit, and a run with a log never says it succeeded.
TEST_F(ExportacaoDadosImperfeitos, ChavesRepetidasERegrasDoMesSaoAvisadasSemPerderLinha)
{
    fb::Attachment &att = inst.Conexao(banco);
    att.execute(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (99, 'OUTRA UNIDADE', 301001)"_s);
    for (const char *codigo : {"77", "0000000077", "78"})
        att.execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES (?, 'FOLHA PLANTADA', NULL)"_s,
                    {QString::fromLatin1(codigo)});
    // Two accounts of one entity that are one account for the court.
    for (const char *conta : {"9.876-5", "98765"})
        att.execute(u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, EMPRESA, BALCO, BALCO_TCE, VINGRUPO, "
                    "VINCODIGO, SALDOINICIAL) SELECT FIRST 1 ?, BANCO, AGENCIA, 'CONTA PLANTADA', EMPRESA, BALCO, "
                    "BALCO_TCE, VINGRUPO, VINCODIGO, 0 FROM DESCON WHERE BALCO_TCE NOT LIKE '111110100%' "
                    "AND BALCO NOT LIKE '3111%' AND EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = 201001) "
                    "ORDER BY CONTA"_s,
                    {QString::fromLatin1(conta)});
    const QString segundaConta =
        u"CONTA 98765 DA ENTIDADE "_s
        + att.query(u"SELECT EMPRESA FROM DESCON WHERE CONTA = '98765'"_s).rows.at(0).at(0).toString();
    // The plan's first year typed with two digits.
    att.execute(u"UPDATE PPA_CADASTRO SET ANOINI = 16 WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"_s);

    for (const int mes : {1, 3}) {
        SCOPED_TRACE(mes);
        const MesPlantado m = Mes(mes);
        Planta(PlantiosDoMes(m));
        if (mes == 3)
            Planta({{u"UPDATE DESCON SET DT_INSERIR = '2016-03-10' WHERE CONTA IN ('9.876-5', '98765')"_s, {}}});
        // The second of the two commitments numbered alike, as the log names it.
        const fb::Row renumerado =
            att.query(u"SELECT TRIM(NEMPG), DATAE, FICHA FROM DESPES WHERE PKEMP = "_s + EmpenhoRenumerado(m)).rows.at(0);
        const QString segundoEmpenho = u"EMPENHO %1 DE %2 FICHA %3"_s.arg(
            renumerado[0].toString(), renumerado[1].toDate().toString(u"dd/MM/yyyy"_s), renumerado[2].toString());
        const Execucao e = ExportaMes(mes);

        const auto tem = [&](const QString &TIPO, const QString &ID) {
            return std::find_if(e.log.cbegin(), e.log.cend(), [&](const EntradaLog &l) {
                       return l.TIPO == TIPO && l.ID == ID;
                   }) != e.log.cend();
        };
        const auto doTipo = [&](const QString &TIPO) {
            return std::count_if(e.log.cbegin(), e.log.cend(), [&](const EntradaLog &l) { return l.TIPO == TIPO; });
        };

        // The count: each host row a line or an entry of its own.
        for (const Contagem &c : kContagens) {
            const QString arquivo = QLatin1String(c.arquivo);
            fb::Params p;
            p.set(u"INICIO"_s, QDate::fromString(m.inicio, u"yyyy-MM-dd"_s));
            p.set(u"FIM"_s, QDate::fromString(m.fim, u"yyyy-MM-dd"_s));
            const qint64 linhasNoBanco =
                inst.Conexao(banco).query(c.sql.arg(entidades.join(u',')), p).rows.at(0).at(0).toInt64();
            // A repeated budget unit is told under the files that join units,
            // but leaves no row of theirs out.
            const QString omissao = arquivo.toUpper() + u".TXT: REGISTRO NÃO EXPORTADO"_s;
            const qint64 omitidas = std::count_if(e.log.cbegin(), e.log.cend(), [&](const EntradaLog &l) {
                return l.TIPO == omissao && !l.ID.startsWith(u"UNIDADE ("_s);
            });
            EXPECT_EQ(linhasNoBanco, qint64(e.linhas.at(arquivo).size()) + omitidas) << c.arquivo;
        }

        // Keys the court refuses: both lines go, the second host row named.
        EXPECT_TRUE(tem(u"CADASTROCONTABANCARIA.TXT: CHAVE REPETIDA"_s, segundaConta));
        EXPECT_TRUE(tem(u"RELACIONAMENTOCCORRENTEFONTEPAGADORA.TXT: CHAVE REPETIDA"_s, segundaConta));
        EXPECT_TRUE(tem(u"EMPENHOS.TXT: CHAVE REPETIDA"_s, segundoEmpenho)) << segundoEmpenho.toStdString();
        EXPECT_TRUE(tem(u"AGRUPAMENTO DA FOLHA DE PAGAMENTO"_s, u"AGRUPAMENTO 77"_s));
        const auto agrupamento77 = std::count_if(
            e.linhas.at(u"CodigoAgrupamentoFolhaPagamento"_s).cbegin(),
            e.linhas.at(u"CodigoAgrupamentoFolhaPagamento"_s).cend(),
            [](const QByteArray &l) { return l.startsWith("2010010000000077"); });
        EXPECT_EQ(agrupamento77, 2);

        // The rules: one line for the liquidation of two rows, its second
        // grouping told; the decree without number told; the plan's year
        // told in January, when the plan goes.
        EXPECT_EQ(std::count_if(e.log.cbegin(), e.log.cend(),
                                [](const EntradaLog &l) {
                                    return l.TIPO == u"LIQUIDACAO"_s && l.ID.contains(u" LIQUIDAÇÃO "_s);
                                }),
                  1);
        EXPECT_EQ(std::count_if(e.log.cbegin(), e.log.cend(),
                                [](const EntradaLog &l) {
                                    return l.TIPO == u"DECRETOS"_s && l.ID.startsWith(u"DECRETO SEM NÚMERO DE 20/"_s);
                                }),
                  1);
        EXPECT_EQ(tem(u"PPA"_s, u"LEI DO PPA"_s), mes == 1);

        // Payments and reversals under their commitment's managing unit, the
        // share of another entity told.
        for (const char *arquivo : {"Pagamentos", "EstornoPagamento", "PagamentosRestos", "EstornoPagamentoRestos"})
            for (const QByteArray &linha : e.linhas.at(QLatin1String(arquivo)))
                EXPECT_TRUE(linha.startsWith("201001")) << arquivo << ": " << linha.left(40).toStdString();
        EXPECT_EQ(doTipo(u"PAGAMENTOS.TXT: REGISTRO ENVIADO COM AJUSTE"_s), 1);
        EXPECT_EQ(doTipo(u"ESTORNOPAGAMENTORESTOS.TXT: REGISTRO ENVIADO COM AJUSTE"_s), 1);

        EXPECT_FALSE(e.log.empty());
        EXPECT_NE(e.mensagem, kSucesso);
    }
}
