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

#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <ostream>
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
    // Whether the log holds an entry of the subject that `antes` did not hold.
    bool temTipoNovo(const QString &TIPO, const Execucao &antes) const
    {
        return std::any_of(log.cbegin(), log.cend(), [&](const EntradaLog &l) {
            return l.TIPO == TIPO && std::find(antes.log.cbegin(), antes.log.cend(), l) == antes.log.cend();
        });
    }
};

// The month's rows the plants pick: the unit's budget fichas, March 2016.
const QString kDoMes = u"B.EXTRA = 'N' AND B.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = 201001)"_s;
const QString kEmpenhoDoMes = u"(SELECT MIN(A.PKEMP) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
                              + kDoMes + u" AND A.VADEM > 0 AND A.DATAE BETWEEN '2016-03-01' AND '2016-03-31')"_s;
const QString kRateioDoMes =
    u"(SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
    + kDoMes
    + u" AND A.VADEM > 0 AND R.VALOR > 0 AND COALESCE(R.CHEQN, '') <> 'DESCONTO' "
      "AND R.DTLAN BETWEEN '2016-03-01' AND '2016-03-31')"_s;

struct Plantio
{
    const char *nome;
    // The statements that plant the value, with their bound values.
    std::vector<std::pair<QString, fb::Params>> sql;
    // Subjects of the entries the plant must add: it was seen.
    std::vector<const char *> tipos;
    // Files whose lines must all be there, as in the run without the plant.
    std::vector<const char *> inteiros;
    // What the files do not do yet, when the case waits for it.
    const char *pendente = nullptr;
    // The months exported, each without and then with the plant.
    std::vector<int> meses{3};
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
     {}},
    // The commitment goes from Empenhos, its payments of the month from
    // Pagamentos: each with its entry.
    {"ValorDoEmpenhoNulo",
     {{u"UPDATE DESPES SET VADEM = NULL WHERE PKEMP = "_s + kEmpenhoDoMes, {}}},
     {"EMPENHOS.TXT: REGISTRO NÃO EXPORTADO", "PAGAMENTOS.TXT: REGISTRO NÃO EXPORTADO"},
     {}},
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
     nullptr,
     {1, 3},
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
     nullptr,
     {1, 3}},
    // Court sources stored with one digit, bare or after a blank: written
    // zero-filled in every file, as the two-digit ones were.
    {"FonteDeUmDigito",
     {{u"UPDATE VINCODIGO SET VINCODIGO_TCE = IIF(VINCODIGO_TCE < '05', '', ' ') || SUBSTRING(VINCODIGO_TCE FROM 2) "
       "WHERE VINCODIGO_TCE STARTING WITH '0' AND CHAR_LENGTH(VINCODIGO_TCE) = 2"_s,
       {}}},
     {},
     {},
     nullptr,
     {1, 3},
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
     nullptr,
     {1, 3}},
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
     nullptr,
     {1, 3}},
};

class ExportacaoDadosImperfeitos : public AnoGeradoTeste
{
protected:
    // March exported through the window, and what the run left.
    Execucao ExportaMarco() { return ExportaMes(3); }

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
    if (plantio.pendente)
        GTEST_SKIP() << plantio.pendente;
    std::vector<Execucao> limpas, plantadas;
    for (int mes : plantio.meses)
        limpas.push_back(ExportaMes(mes));
    Planta(plantio.sql);
    for (int mes : plantio.meses)
        plantadas.push_back(ExportaMes(mes));

    for (std::size_t m = 0; m < plantio.meses.size(); ++m) {
        SCOPED_TRACE("mes " + std::to_string(plantio.meses[m]));
        const Execucao &limpa = limpas[m], &plantada = plantadas[m];
        const QStringList perderam = ConfereOmissoes(limpa, plantada);
        for (const char *arquivo : plantio.inteiros)
            EXPECT_FALSE(perderam.contains(QLatin1String(arquivo))) << arquivo;
        // No file gains a line: nothing planted is written twice.
        for (const auto &[nome, linhas] : plantada.linhas)
            EXPECT_LE(linhas.size(), limpa.linhas.at(nome).size()) << nome.toStdString();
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
    }
    // Each subject the plant must add is new in one of its months at least.
    for (const char *tipo : plantio.tipos)
        EXPECT_TRUE(std::any_of(plantadas.cbegin(), plantadas.cend(), [&](const Execucao &e) {
            return e.temTipoNovo(QString::fromUtf8(tipo), limpas[&e - plantadas.data()]);
        })) << tipo;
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
