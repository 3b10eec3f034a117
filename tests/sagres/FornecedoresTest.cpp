/*
 * Tests the writers of the supplier, expense-authoriser and payroll-grouping files against a
 * database seeded by each test. Each test inserts rows, calls Executa with a writer name, then
 * checks three things: the fixed-width file through ConfereArquivo, the log entries under a log
 * type, and the final state string. The fixture sets March 2014 and the map from entity to unit
 * that every test relies on. The LinhaEsperada builders give the field layout each file's lines
 * must match. Flags set on m_ctx.janela inside a test stay set for every later Executa of that
 * test.
 */
#include "EscritoresTeste.h"

#include "sagres/Fornecedores.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// Solution text that closes every supplier log entry expected in the first test, after code 42,
// the supplier code and the error.
const QString kSolucaoFornecedor = u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s;

// March 2014 of managing unit 201009 (entities 1 and 2), with entity 3 of
// unit 301001 and entity 5 without a code; fichas 10, 20, 30 and 50 of
// entities 1, 2, 3 and 5.
class EscritoresCadastro : public EscritoresSagres
{
protected:
    // Empties the tables these tests write to, so each test starts from only the rows the fixture
    // and the test itself insert.
    EscritoresCadastro()
    {
        fb::Attachment &c = *m_conexao;
        for (const char *tabela : {"TABEMPRESA", "DESDIS", "DESFOR", "DESPES", "RURAD_ORDENADOR"})
            c.execute(u"DELETE FROM "_s + QLatin1String(tabela));
        // Entity 5 gets a null CODAUDESP, so its rows show how a missing unit code is written
        // ("000000" in the grouping file).
        const struct { int empresa; fb::Value codigo; int ficha; } entidades[] = {
            {1, 201009, 10}, {2, 201009, 20}, {3, 301001, 30}, {5, fb::Value(), 50},
        };
        for (const auto &e : entidades) {
            InsereLinha(c, "TABEMPRESA", {{"EMPRESA", e.empresa}, {"CODAUDESP", e.codigo}});
            // Each entity gets one ficha in DESDIS; a commitment's FICHA is what places it under
            // an entity and so under a unit, as ficha 30 leads to 301001 in the tests below.
            InsereLinha(c, "DESDIS", {{"FICHA", e.ficha}, {"EMPRESA", e.empresa}, {"EXTRA", u"N"_s}});
        }
        // Mirrors TABEMPRESA in the context. Entities 1 and 2 share 201009, which lets tests check
        // that two entities of one unit give a single line; entity 5 maps to an empty string.
        m_ctx.gestoras = {{1, u"201009"_s}, {2, u"201009"_s}, {3, u"301001"_s}, {5, QString()}};
    }

    // Inserts a supplier in DESFOR; NOME and INSMF are fb::Value so a case can pass null.
    void Fornecedor(int CODIF, const fb::Value &NOME, const fb::Value &INSMF)
    {
        InsereLinha(*m_conexao, "DESFOR", {{"CODIF", CODIF}, {"NOME", NOME}, {"INSMF", INSMF}});
    }
    // Inserts a commitment in DESPES; FICHA picks the entity (10, 20, 30, 50 for 1, 2, 3, 5) and
    // DATAE decides whether it falls up to the end of March 2014.
    void Empenho(int PKEMP, int FICHA, int CODIF, const QDate &DATAE)
    {
        InsereLinha(*m_conexao, "DESPES", {{"PKEMP", PKEMP}, {"FICHA", FICHA}, {"CODIF", CODIF}, {"DATAE", DATAE}});
    }
};

// One line of "Fornecedores.txt" (107 characters).
LinhaEsperada FornecedorEsperado(const QString &ug, const QString &documento, const QString &nome,
                                 const QString &tipo)
{
    // Widths 6+14+80+1+6 add up to the 107 characters. The document is numeric in 14, so an
    // 11-digit CPF gains three leading zeros. The name is blank-padded to 80, and the kind is raw,
    // so a blank kind stays a space.
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"cpf ou cnpj", "numerico", 14, documento},
        {"nome", "texto", 80, Branco(nome, 80)},
        {"tipo de pessoa", "bruto", 1, tipo},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// The document as typed decides the document field, the kind and the log
// entry; one supplier per case, each with a commitment of the month.
TEST_F(EscritoresCadastro, DocumentoETipoDoFornecedorNaLinhaENoLog)
{
    // The expected document is the digits of INSMF left-padded to 14. When INSMF has no digit, the
    // supplier code is padded instead: the fifth case has CODIF 605, giving "00000000000605". Kind
    // 1 goes with 11 digits, 2 with 14, and a blank with any other count. Names come out
    // upper-cased and unaccented ("João" becomes "JOAO").
    const struct {
        const char *caso;
        fb::Value NOME, INSMF;
        QString documento, nome, tipo, erro;
    } casos[] = {
        {"CPF pontuado", u"João da Silva"_s, u"123.456.789-09"_s, u"00012345678909"_s, u"JOAO DA SILVA"_s, u"1"_s, {}},
        {"CNPJ pontuado", u"Papelaria Central"_s, u"08.888.888/0001-01"_s, u"08888888000101"_s,
         u"PAPELARIA CENTRAL"_s, u"2"_s, {}},
        {"CNPJ sem pontuacao", u"Construtora Alfa"_s, u"12345678000190"_s, u"12345678000190"_s,
         u"CONSTRUTORA ALFA"_s, u"2"_s, {}},
        {"CPF sem pontuacao", u"Maria Souza"_s, u"12345678909"_s, u"00012345678909"_s, u"MARIA SOUZA"_s, u"1"_s, {}},
        {"sem documento", u"Sem Documento"_s, fb::Value(), u"00000000000605"_s, u"SEM DOCUMENTO"_s, u" "_s,
         u"CPF/CNPJ DO FORNECEDOR INVALIDO"_s},
        {"so pontuacao", u"So Pontuacao"_s, u"  -  "_s, u"00000000000606"_s, u"SO PONTUACAO"_s, u" "_s,
         u"CPF/CNPJ DO FORNECEDOR INVALIDO"_s},
        {"documento sem nome", fb::Value(), u"98.765.432/0001-10"_s, u"98765432000110"_s, QString(), u"2"_s,
         u"NOME DO FORNECEDOR INVALIDO"_s},
        {"CPF incompleto", u"Incompleto"_s, u"123.456.789"_s, u"00000123456789"_s, u"INCOMPLETO"_s, u" "_s,
         u"CPF/CNPJ DO FORNECEDOR INVALIDO"_s},
        {"doze digitos", u"Doze Digitos"_s, u"12.345.678/0001"_s, u"00123456780001"_s, u"DOZE DIGITOS"_s, u" "_s,
         u"TIPO DO FORNECEDOR INVALIDO"_s},
    };
    std::vector<LinhaEsperada> linhas;
    std::vector<EntradaLog> log;
    // Codes start at 601, so the n-th case has code 600+n, which the document fallback and the log
    // key depend on.
    int CODIF = 600;
    for (const auto &caso : casos) {
        ++CODIF;
        Fornecedor(CODIF, caso.NOME, caso.INSMF);
        // Every commitment is on ficha 10 (entity 1) in March, so each supplier lands in unit
        // 201009.
        Empenho(CODIF, 10, CODIF, QDate(2014, 3, 10));
        linhas.push_back(FornecedorEsperado(u"201009"_s, caso.documento, caso.nome, caso.tipo));
        // Only cases with an error expect a log entry, in the form 42|code|error|solution;
        // "documento sem nome" still expects a file line, with a blank name.
        if (!caso.erro.isEmpty())
            log.push_back((u"42|%1|%2|"_s.arg(CODIF).arg(caso.erro) + kSolucaoFornecedor).toStdString());
    }
    ASSERT_EQ(CODIF, 609);   // the codes above are the cases' own

    Executa(u"Fornecedores"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Fornecedores.txt"_s), linhas));
    EXPECT_EQ(Log(u"FORNECEDORES"_s), log);
    // With errors logged the run is expected to end in state 0, not the state 1 that the clean run
    // of the next test gives.
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// Suppliers with a commitment up to the end of the month, and bidders of a
// bidding homologated in the month matched by the document's digits, with or
// without points, slash and hyphen on either side; one line per managing
// unit, however many of its entities dealt with the supplier.
TEST_F(EscritoresCadastro, FornecedoresDeEmpenhosAteOFimDoMesEDeLicitacoesDoMes)
{
    // Same text as the first bidding's participant document, so supplier 703 is matched with
    // identical punctuation.
    const QString cnpj = u"22.222.222/0001-22"_s;
    Fornecedor(701, u"Papelaria"_s, u"08.888.888/0001-01"_s);
    // Supplier 701 has commitments in January and on the last day of March; both fall up to the
    // end of the month, yet the file holds one line for it.
    Empenho(1, 10, 701, QDate(2014, 1, 5));
    Empenho(2, 10, 701, QDate(2014, 3, 31));    // the same supplier again
    Fornecedor(702, u"De Abril"_s, u"11.111.111/0001-11"_s);
    // April 1 is after the month, so supplier 702 is left out.
    Empenho(3, 10, 702, QDate(2014, 4, 1));
    Fornecedor(703, u"Licitante"_s, cnpj);
    Empenho(4, 10, 703, QDate(2014, 2, 1));     // entity 1; the bidding is entity 2's
    // Ficha 30 is entity 3 of unit 301001, so supplier 704 appears only in the consolidated run.
    Fornecedor(704, u"Outra Unidade"_s, u"44.444.444/0001-44"_s);
    Empenho(5, 30, 704, QDate(2014, 3, 5));
    // Supplier 705 has no commitment and bid only in a bidding homologated in February, so it is
    // left out.
    Fornecedor(705, u"Licitante Antigo"_s, u"33.333.333/0001-33"_s);
    // Stored without punctuation while its bidding document has it, to check the digits-only
    // match.
    Fornecedor(706, u"Sem Pontos"_s, u"55555555000155"_s);
    const struct { int empresa; const char *numero; QDate homologacao; const char *documento; } licitacoes[] = {
        {2, "1/2014", QDate(2014, 3, 10), "22.222.222/0001-22"},
        {1, "2/2014", QDate(2014, 2, 20), "33.333.333/0001-33"},
        {2, "3/2014", QDate(2014, 3, 12), "55.555.555/0001-55"},
    };
    for (const auto &l : licitacoes) {
        const QString numero = QString::fromLatin1(l.numero);
        // Each participant row repeats its bidding's EMPRESA, NUMERO and MODALIDADE, so the two
        // rows belong together.
        InsereLinha(*m_conexao, "TCEPI_LICIT", {{"EMPRESA", l.empresa}, {"NUMERO", numero}, {"MODALIDADE", u"01"_s},
                                                {"DATAHOMO", l.homologacao}});
        InsereLinha(*m_conexao, "TCEPI_PARTICIPANTES", {{"EMPRESA", l.empresa}, {"NUMERO", numero},
                                                        {"MODALIDADE", u"01"_s},
                                                        {"DOCUMENTO", QString::fromLatin1(l.documento)}});
    }

    Executa(u"Fornecedores"_s);

    const LinhaEsperada papelaria = FornecedorEsperado(u"201009"_s, u"08888888000101"_s, u"PAPELARIA"_s, u"2"_s);
    const LinhaEsperada licitante = FornecedorEsperado(u"201009"_s, u"22222222000122"_s, u"LICITANTE"_s, u"2"_s);
    const LinhaEsperada semPontos = FornecedorEsperado(u"201009"_s, u"55555555000155"_s, u"SEM PONTOS"_s, u"2"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Fornecedores.txt"_s), {papelaria, licitante, semPontos}));
    // No errors were logged, so the state is 1.
    EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");

    // Consolidation adds the other units' entities, here the 301001 supplier; the three 201009
    // lines are expected unchanged.
    m_ctx.janela.chConsolidado = true;
    Executa(u"Fornecedores"_s);
    EXPECT_TRUE(ConfereArquivo(
        Arquivo(u"Fornecedores.txt"_s),
        {papelaria, licitante, semPontos,
         FornecedorEsperado(u"301001"_s, u"44444444000144"_s, u"OUTRA UNIDADE"_s, u"2"_s)}));

    // "Não Exportar Fornecedor": the file is there, empty.
    m_ctx.janela.chFORNECEDOR = true;
    // chConsolidado is still true here, so the file stays empty even with every unit included;
    // state 3 and an empty log go with this skip.
    Executa(u"Fornecedores"_s);
    EXPECT_EQ(Arquivo(u"Fornecedores.txt"_s), QByteArray());
    EXPECT_EQ(EstadoFinal(), "estado 3");
    EXPECT_EQ(Log(u"FORNECEDORES"_s), std::vector<EntradaLog>{});
}

// One line of "Ordenador.txt" (73 characters).
LinhaEsperada OrdenadorEsperado(const QString &ug, const QString &cpf, const QString &nome)
{
    // Widths 6+11+50+6 make the 73 characters; the CPF is numeric in 11, so the 11 digits given
    // appear as they are.
    return LinhaEsperada({
        {"unidade gestora", "numerico", 6, ug},
        {"cpf", "numerico", 11, cpf},
        {"nome", "texto", 50, Branco(nome, 50)},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// Authorisers registered in the month, tied to their entity by its number
// (blanks and leading zeros aside); one registered for two entities of the
// unit is one line, and one whose entity is not a number is not sent and does
// not end the run.
TEST_F(EscritoresCadastro, OrdenadoresDoMesPelaEntidadeDoCadastro)
{
    // The CPF registered for both entity 1 and entity 2 (both 201009) gives one line. " 02 "
    // counts as entity 2 once blanks and leading zeros go, while "ABC" and "2A" match no entity.
    // The February row falls outside the month.
    const struct { const char *cpf, *unidade, *nome; QDate data; } ordenadores[] = {
        {"11111111111", "1", "Prefeito de Março", QDate(2014, 3, 1)},
        {"11111111111", "2", "Prefeito de Março", QDate(2014, 3, 5)},
        {"22222222222", "2", "Presidente da Câmara", QDate(2014, 3, 31)},
        {"33333333333", "1", "De Fevereiro", QDate(2014, 2, 28)},
        {"44444444444", "ABC", "Entidade que nao e numero", QDate(2014, 3, 10)},
        {"55555555555", "3", "Outra Unidade", QDate(2014, 3, 10)},
        {"66666666666", " 02 ", "Zeros a Esquerda", QDate(2014, 3, 10)},
        {"77777777777", "2A", "Numero e Letra", QDate(2014, 3, 10)},
    };
    for (const auto &o : ordenadores)
        InsereLinha(*m_conexao, "RURAD_ORDENADOR", {{"CODIGO", QString::fromLatin1(o.cpf)},
                                                    {"UNIDADE", QString::fromLatin1(o.unidade)},
                                                    {"NOME", QString::fromUtf8(o.nome)}, {"DTPRESTACAO", o.data}});
    // Lines expected without consolidation, in which 33333333333, 44444444444, 55555555555 and
    // 77777777777 are absent; "Março" becomes "MARCO".
    const std::vector<LinhaEsperada> daUnidade = {
        OrdenadorEsperado(u"201009"_s, u"11111111111"_s, u"PREFEITO DE MARCO"_s),
        OrdenadorEsperado(u"201009"_s, u"22222222222"_s, u"PRESIDENTE DA CAMARA"_s),
        OrdenadorEsperado(u"201009"_s, u"66666666666"_s, u"ZEROS A ESQUERDA"_s),
    };

    Executa(u"Ordenador"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Ordenador.txt"_s), daUnidade));
    // The entities that match nothing do not fail the run: the state is still 1.
    EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");

    // Consolidation also brings entity 3's authoriser, under unit 301001.
    m_ctx.janela.chConsolidado = true;
    Executa(u"Ordenador"_s);
    std::vector<LinhaEsperada> todas = daUnidade;
    todas.push_back(OrdenadorEsperado(u"301001"_s, u"55555555555"_s, u"OUTRA UNIDADE"_s));
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Ordenador.txt"_s), todas));
}

// An authoriser without the date the register sends it in belongs to no
// month: every run of its entity tells it, and the file ends with errors.
TEST_F(EscritoresCadastro, OrdenadorSemDataEhAvisadoEmCadaGeracaoDaEntidade)
{
    // The two rows without DTPRESTACAO belong to entity 1 (typed "01") and entity 3.
    const struct { const char *cpf, *unidade, *nome; QDate data; } ordenadores[] = {
        {"11111111111", "1", "Prefeito", QDate(2014, 3, 1)},
        {"88888888888", "01", "Sem Data", QDate()},
        {"99999999999", "3", "Sem Data de Outra Unidade", QDate()},
    };
    for (const auto &o : ordenadores)
        InsereLinha(*m_conexao, "RURAD_ORDENADOR", {{"CODIGO", QString::fromLatin1(o.cpf)},
                                                    {"UNIDADE", QString::fromLatin1(o.unidade)},
                                                    {"NOME", QString::fromUtf8(o.nome)}, {"DTPRESTACAO", o.data}});
    // Expected entry with code 36, keyed by the CPF and the entity as typed, so "01" stays "01" in
    // the key.
    const auto entrada = [](const char *chave) {
        return Entrada(36, QString::fromLatin1(chave),
                       u"DATA DE ENVIO DO ORDENADOR NÃO INFORMADA - NÃO FOI EXPORTADO"_s,
                       u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS "
                       "(POR UNIDADE ORÇAMENTÁRIA)"_s);
    };
    const QString TIPO = u"ORDENADOR.TXT: REGISTRO NÃO EXPORTADO"_s;

    // Without consolidation only entity 1 is run, so only its undated authoriser is logged while
    // the dated one is still written; the log entry makes the state 0.
    Executa(u"Ordenador"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Ordenador.txt"_s),
                               {OrdenadorEsperado(u"201009"_s, u"11111111111"_s, u"PREFEITO"_s)}));
    EXPECT_EQ(Log(TIPO), (std::vector<EntradaLog>{entrada("ORDENADOR 88888888888 ENTIDADE 01")}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    // Recreating the log before the consolidated run keeps the next expectation to that run's
    // entries, which list the entity-1 row again beside entity 3's.
    m_log.recria();
    m_ctx.janela.chConsolidado = true;
    Executa(u"Ordenador"_s);
    EXPECT_EQ(Log(TIPO), (std::vector<EntradaLog>{entrada("ORDENADOR 88888888888 ENTIDADE 01"),
                                                  entrada("ORDENADOR 99999999999 ENTIDADE 3")}));
}

// One line of "CodigoAgrupamentoFolhaPagamento.txt" (102 characters).
LinhaEsperada AgrupamentoEsperado(const QString &ug, const QString &codigo, const QString &descricao)
{
    // Widths 6+10+80+6 make the 102 characters. The code is numeric in 10, so "1" becomes
    // "0000000001", and the description is raw, keeping its case and accents.
    return LinhaEsperada({
        {"unidade gestora", "numerico", 6, ug},
        {"codigo do agrupamento", "numerico", 10, codigo},
        {"descricao", "bruto", 80, Branco(descricao, 80)},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// A grouping registered in the month goes once for each managing-unit code
// whose liquidations use it, whatever the entity condition; one unused, or
// registered in another month, does not go.
TEST_F(EscritoresCadastro, AgrupamentosDoMesUmaLinhaPorUnidadeQueOsUsa)
{
    // A long accented description, to check that the raw field keeps it as typed and padded by
    // Branco.
    const QString descricao = u"Folha de Pagamento dos Servidores Efetivos - Educação Básica"_s;
    // Code 2 is registered in March but never used, and code 3 is used but was registered in
    // February; neither goes.
    const struct { const char *codigo; QString descricao; QDate data; } agrupamentos[] = {
        {"1", descricao, QDate(2014, 3, 5)},
        {"2", u"Comissionados"_s, QDate(2014, 3, 6)},
        {"3", u"De Fevereiro"_s, QDate(2014, 2, 10)},
    };
    for (const auto &a : agrupamentos)
        InsereLinha(*m_conexao, "RURAD_TIPOFOLHA", {{"CODIGO", QString::fromLatin1(a.codigo)},
                                                    {"DESCRICAO", a.descricao}, {"DATACAD", a.data}});
    // Liquidations of commitments on fichas of entities 1, 2, 3 and 5.
    const struct { int pkemp, ficha, numsub; const char *agrupamento; } liquidacoes[] = {
        {21, 10, 1, "1"}, {21, 10, 2, "1"}, {22, 20, 1, "1"}, {23, 30, 1, "1"}, {24, 50, 1, "1"}, {25, 10, 1, "3"},
    };
    for (const auto &l : liquidacoes) {
        // UPDATE OR INSERT matching PKEMP lets commitment 21 be listed twice (sub-liquidations 1
        // and 2) while keeping one DESPES row for it.
        m_conexao->execute(u"UPDATE OR INSERT INTO DESPES (PKEMP, FICHA) VALUES (?, ?) MATCHING (PKEMP)"_s,
                           {l.pkemp, l.ficha});
        // Every liquidation is dated 20 March; TCMCE_TIPOFOLHA names the grouping it uses.
        InsereLinha(*m_conexao, "FIX_VIEWLIQ", {{"PKEMP", l.pkemp}, {"NUMSUB", l.numsub},
                                                {"DATAE", QDate(2014, 3, 20)},
                                                {"TCMCE_TIPOFOLHA", QString::fromLatin1(l.agrupamento)}});
    }

    Executa(u"CodigoAgrupamentoFolhaPagamento"_s);

    // Entity 5's null unit code comes out as "000000"; 201009 appears once although entities 1 and
    // 2 and two sub-liquidations use code 1.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"CodigoAgrupamentoFolhaPagamento.txt"_s),
                               {AgrupamentoEsperado(u"000000"_s, u"0000000001"_s, descricao),
                                AgrupamentoEsperado(u"201009"_s, u"0000000001"_s, descricao),
                                AgrupamentoEsperado(u"301001"_s, u"0000000001"_s, descricao)}));
    // No warning was logged, so the state is 1.
    EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");
}

// Codes the register keeps apart that the court reads as one ("1" and
// "0000000001"): both lines go, and the code that meets an earlier one is
// told; the same code in another managing unit meets nothing.
TEST_F(EscritoresCadastro, AgrupamentosQueViramOMesmoCodigoSaoAvisados)
{
    // "1", "0000000001" and "01" all become 0000000001 once padded; all three are registered in
    // March.
    const struct { const char *codigo, *descricao; } agrupamentos[] = {
        {"1", "Efetivos"}, {"0000000001", "Efetivos de Novo"}, {"01", "Outra Unidade"},
    };
    for (const auto &a : agrupamentos)
        InsereLinha(*m_conexao, "RURAD_TIPOFOLHA", {{"CODIGO", QString::fromLatin1(a.codigo)},
                                                    {"DESCRICAO", QString::fromLatin1(a.descricao)},
                                                    {"DATACAD", QDate(2014, 3, 5)}});
    // Fichas 10 and 20 put the first two codes in unit 201009, where they collide; ficha 30 puts
    // "01" alone in 301001.
    const struct { int pkemp, ficha; const char *agrupamento; } liquidacoes[] = {
        {21, 10, "1"}, {22, 20, "0000000001"}, {23, 30, "01"},
    };
    for (const auto &l : liquidacoes) {
        InsereLinha(*m_conexao, "DESPES", {{"PKEMP", l.pkemp}, {"FICHA", l.ficha}});
        InsereLinha(*m_conexao, "FIX_VIEWLIQ", {{"PKEMP", l.pkemp}, {"NUMSUB", 1}, {"DATAE", QDate(2014, 3, 20)},
                                                {"TCMCE_TIPOFOLHA", QString::fromLatin1(l.agrupamento)}});
    }

    Executa(u"CodigoAgrupamentoFolhaPagamento"_s);

    // Both colliding lines are still written, with the same padded code and each with its own
    // description.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"CodigoAgrupamentoFolhaPagamento.txt"_s),
                               {AgrupamentoEsperado(u"201009"_s, u"0000000001"_s, u"Efetivos de Novo"_s),
                                AgrupamentoEsperado(u"201009"_s, u"0000000001"_s, u"Efetivos"_s),
                                AgrupamentoEsperado(u"301001"_s, u"0000000001"_s, u"Outra Unidade"_s)}));
    // Entry code 37 is keyed by the code as registered ("AGRUPAMENTO 1") and names both raw codes
    // and the padded one; nothing is logged for 301001.
    EXPECT_EQ(Log(u"AGRUPAMENTO DA FOLHA DE PAGAMENTO"_s),
              (std::vector<EntradaLog>{Entrada(
                  37, u"AGRUPAMENTO 1"_s, u"OS CÓDIGOS [0000000001] E [1] SÃO O MESMO CÓDIGO [0000000001] PARA O TCE"_s,
                  u"DEIXE UM SÓ DELES NESSE MODULO, MENU CADASTROS, CADASTRO DO CÓDIGO DO AGRUPAMENTO DA FOLHA"_s)}));
    // The warning alone makes the state 0, even though every line was written.
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

} // namespace
