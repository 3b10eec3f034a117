// The budget and planning files: laws, budget units, programmes, actions,
// the multi-year plan and the dotations, line by line from their layouts.

#include "OrcamentoTeste.h"

#include "sagres/ErroSagres.h"
#include "sagres/Orcamento.h"

#include <tuple>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kZeros = u"000000"_s;
const QString kUG = u"201009"_s;   // the typed managing unit: none of these files has an entity's own

// Builds the expected header line of the budget file: UG, the year 2014, then the plan law's
// approval date and number, then the guidelines law's date and number, closing with six zeros.
// Dates are written ddmmyyyy, so 2013-12-20 becomes "20122013". The law field is the number padded
// to four digits followed by the year, so law 45 becomes "00452014".
LinhaEsperada LinhaOrcamento(const QString &dataPPA, const QString &leiPPA, const QString &dataLDO,
                             const QString &leiLDO)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, kUG},
        {"ano", "ano", 4, u"2014"_s},
        {"aprovacao do PPA", "data", 8, dataPPA},
        {"lei do PPA", "lei", 8, leiPPA},
        {"aprovacao da LDO", "data", 8, dataLDO},
        {"lei da LDO", "lei", 8, leiLDO},
        {"zeros", "zeros", 6, kZeros},
    });
}

// Expected line of the budget-unit file. The secretary's name, CPF and act type come from the
// window fields set in the fixture's constructor, so every unit line carries the same three
// values.
LinhaEsperada LinhaUnidade(const QString &unidade, const QString &nome, const QString &natureza)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, kUG},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"nome", "texto", 50, Branco(nome, 50)},
        {"secretario", "texto", 60, Branco(u"MARIA DA CONCEICAO"_s, 60)},
        {"cpf do secretario", "numerico", 11, u"12345678909"_s},
        {"tipo do ato", "bruto", 1, u"2"_s},
        {"natureza juridica", "bruto", 1, natureza},
        {"zeros", "zeros", 6, kZeros},
    });
}

// Expected line of the programmes file. The name and objectives are blank-padded to 70 and 150 so
// the expected text has the field's full width; the millennium goal is two digits.
LinhaEsperada LinhaPrograma(const QString &programa, const QString &nome, const QString &objetivos,
                            const QString &objetivoMilenio)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, kUG},
        {"programa", "numerico", 4, programa},
        {"nome", "texto sem quebras", 70, Branco(nome, 70)},
        {"objetivos", "texto sem quebras", 150, Branco(objetivos, 150)},
        {"objetivo do milenio", "numerico", 2, objetivoMilenio},
        {"zeros", "zeros", 6, kZeros},
    });
}

// Expected line of the actions file. The tipo column holds the court's code for the action type,
// which the actions test shows is not always the host's TIPO.
LinhaEsperada LinhaAcao(const QString &projativ, const QString &nome, const QString &tipo,
                        const QString &indicador, const QString &medida)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, kUG},
        {"projeto/atividade", "numerico", 4, projativ},
        {"nome", "texto", 70, Branco(nome, 70)},
        {"tipo", "bruto", 1, tipo},
        {"indicador", "texto", 150, Branco(indicador, 150)},
        {"unidade de medida", "texto", 50, Branco(medida, 50)},
        {"zeros", "zeros", 6, kZeros},
    });
}

// Expected line of the plan file, one per year, programme and action that has a value. Value and
// target are both 16-wide money fields with a comma decimal, as in "0000000001250,00".
LinhaEsperada LinhaPPA(const QString &ano, const QString &programa, const QString &projativ, const QString &valor,
                       const QString &meta)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, kUG},
        {"ano do plano", "numerico", 4, ano},
        {"programa", "numerico", 4, programa},
        {"projeto/atividade", "numerico", 4, projativ},
        {"valor financeiro", "valor", 16, valor},
        {"meta fisica", "valor", 16, meta},
        {"zeros", "zeros", 6, kZeros},
    });
}

// Expected dotation as its classification parts plus the summed value. Kept as a struct so a test
// can copy one and change only the value, as the March case does.
struct DotacaoEsperada
{
    QString unidade, funcao, subfuncao, programa, projativ, categoria, grupo, modalidade, elemento, valor;

    // The layout puts a six-zero filler between the action and the economic category as well as at
    // the end, so the line has two "zeros" fields. The widths add up to 62 characters.
    LinhaEsperada linha() const
    {
        return LinhaEsperada({
            {"unidade gestora", "UG", 6, kUG},
            {"ano", "ano", 4, u"2014"_s},
            {"unidade orcamentaria", "numerico", 5, unidade},
            {"funcao", "numerico", 2, funcao},
            {"subfuncao", "numerico", 3, subfuncao},
            {"programa", "numerico", 4, programa},
            {"projeto/atividade", "numerico", 4, projativ},
            {"zeros", "zeros", 6, kZeros},
            {"categoria economica", "bruto", 1, categoria},
            {"grupo de despesa", "bruto", 1, grupo},
            {"modalidade", "numerico", 2, modalidade},
            {"elemento", "numerico", 2, elemento},
            {"dotacao", "valor", 16, valor},
            {"zeros", "zeros", 6, kZeros},
        });
    }
};

// The January dotations of the secretary's fichas 10 and 11 (summed) and 14.
const DotacaoEsperada kMaterial{u"02010"_s, u"04"_s, u"122"_s, u"0002"_s, u"2001"_s, u"3"_s, u"3"_s,
                                u"90"_s, u"30"_s, u"0000000001500,25"_s};
// Equipment dotation of the secretary's unit 02010, category 4, group 4, element 52, worth 2000,00
// in January.
const DotacaoEsperada kEquipamento{u"02010"_s, u"10"_s, u"301"_s, u"0003"_s, u"1001"_s, u"4"_s, u"4"_s,
                                   u"90"_s, u"52"_s, u"0000000002000,00"_s};

// Adds the planning tables to the budget fixture. Each test starts with no laws, plan programmes,
// plan actions, amendments or programme texts, and inserts only the rows it needs.
class EscritoresPlanejamento : public EscritoresOrcamento
{
protected:
    // The tables are cleared before any insert so that rows inserted by one test never leak into
    // another.
    EscritoresPlanejamento()
    {
        for (const char *tabela : {"PPA_CADASTRO", "PPA_PROGRAMA", "PPA_ACOES", "PPA_ACAOALT", "TABPROGRAMA",
                                   "PPATABPROGRAMAS"})
            m_conexao->execute(u"DELETE FROM "_s + QLatin1String(tabela));
        // Typed with an accent, dots and a dash. The expected unit lines show them cleaned: "MARIA
        // DA CONCEICAO", "12345678909", and "2", the first character of "2 - Decreto".
        m_ctx.janela.edNome = u"Maria da Conceição"_s;
        m_ctx.janela.edCPF = u"123.456.789-09"_s;
        m_ctx.janela.cbAto = u"2 - Decreto"_s;
    }

public:
    // Inserts one law into PPA_CADASTRO. MODULO tells plan ("PPA") from guidelines ("LDO") laws,
    // and TIPO_LANC tells an original ("NV") from an amendment ("IN"). ANOINI, the plan's first
    // year, and DTINIALT, the amendment's start, stay null unless given.
    void Lei(int CODLEI, const fb::Value &LEI, const fb::Value &DTAPROV, const char *MODULO, const char *TIPO_LANC,
             const fb::Value &ANOINI = {}, const fb::Value &DTINIALT = {}) const
    {
        InsereLinha(*m_conexao, "PPA_CADASTRO",
                    {{"CODLEI", CODLEI}, {"LEI", LEI}, {"DTAPROV", DTAPROV}, {"MODULO", QString::fromLatin1(MODULO)},
                     {"TIPO_LANC", QString::fromLatin1(TIPO_LANC)}, {"ANOINI", ANOINI}, {"DTINIALT", DTINIALT}});
    }

    // The plan laws of the year: this plan's original law 45 (2014 to 2017),
    // the previous plan's law, an amendment of this plan, and two guidelines
    // laws, the latest 12345.
    void LeisDoAno() const
    {
        // Law 45 is the only original plan law whose ANOINI is 2014, so it is the one the budget
        // line must carry.
        Lei(1, u"0045"_s, QDate(2013, 12, 20), "PPA", "NV", 2014);
        // An amendment without ANOINI, in force from 2013-12-28. The PPA test applies its changes,
        // yet it must not replace law 45 in the budget line.
        Lei(2, u"0050"_s, QDate(2013, 12, 27), "PPA", "IN", fb::Value(), QDate(2013, 12, 28));
        Lei(3, u"0010"_s, QDate(2009, 12, 18), "PPA", "NV", 2010);
        // The earlier guidelines law. Law 12345 below was approved on 2013-07-01, later than this
        // one's 2012-07-02, so the budget line takes 12345.
        Lei(4, u"33"_s, QDate(2012, 7, 2), "LDO", "NV");
        Lei(5, u"12345"_s, QDate(2013, 7, 1), "LDO", "NV");
    }

protected:
    // A budget row of the entity (0: none) on unit 0200<CODLO> and the action.
    void Orcamento(int CODLO, int EMPRESA, const char *PROJATIV) const
    {
        // Inserts one budget row. CODLO 1 becomes "02001". EMPRESA 0 is stored as null, which lets
        // a test hold a row that belongs to no entity.
        InsereLinha(*m_conexao, "DESORC",
                    {{"CODLO", u"0200%1"_s.arg(CODLO)}, {"EMPRESA", EMPRESA ? fb::Value(EMPRESA) : fb::Value()},
                     {"PROJATIV", QString::fromLatin1(PROJATIV)}});
    }
};

// The original law of the plan that covers the year and the latest
// guidelines law; an amendment law and an earlier plan change nothing.
TEST_F(EscritoresPlanejamento, OrcamentoComALeiDoPlanoDoAnoEAUltimaLdo)
{
    // The expected line below comes from this trace: plan date 2013-12-20 gives "20122013", law 45
    // gives "00452014", LDO date 2013-07-01 gives "01072013", and law 12345 plus 2014 overflows
    // the 8-wide field and is cut to "12345201".
    LeisDoAno();
    const LinhaEsperada esperada =
        LinhaOrcamento(u"20122013"_s, u"00452014"_s, u"01072013"_s, u"12345201"_s);

    // In January the initial files go without any user choice.
    DefineMes(1);
    Executa(u"Orcamento"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Orcamento.txt"_s), {esperada}));
    // The guidelines law 12345 keeps three digits of the year in its field.
    EXPECT_EQ(LogDe(u"ORCAMENTO.TXT: VALOR MAIOR QUE O CAMPO"_s),
              std::vector<EntradaLog>{Entrada(1, u"LINHA 1 / NUMERO DA LEI LDO"_s,
                                              u"O VALOR [12345] NÃO CABE NO CAMPO NUMERO DA LEI LDO DE 8 POSIÇÕES: "
                                              "FOI GRAVADO [12345201]"_s,
                                              u"CORRIJA O VALOR NO MODULO CONTAS: O TCE RECEBE NESSE CAMPO NO MÁXIMO "
                                              "8 POSIÇÕES"_s)});
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    DefineMes(2);   // "Não Exportar Arquivos Iniciais" checked by the month choice
    Executa(u"Orcamento"_s);
    EXPECT_EQ(Arquivo(u"Orcamento.txt"_s), QByteArray());
    EXPECT_EQ(EstadoFinal(), "estado 3");

    // Initial files still go after January once the box is cleared; the plan file does not.
    m_ctx.janela.chINICIAL = false;   // unchecked by the user: the laws go
    Executa(u"Orcamento"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Orcamento.txt"_s), {esperada}));
    Executa(u"PPA"_s);   // the plan goes in January only
    EXPECT_EQ(Arquivo(u"PPA.txt"_s), QByteArray());
    EXPECT_EQ(EstadoFinal(), "estado 3");
    EXPECT_EQ(LogDe(u"PPA/LDO"_s), std::vector<EntradaLog>{});
}

// Every failing check of the laws shares the subject and the empty key: the
// log keeps the first; the line is written as read.
TEST_F(EscritoresPlanejamento, OrcamentoVerificaDatasELeis)
{
    // The two solution texts: failures of the plan law point at the plan law's menu, failures of
    // the guidelines law at the guidelines law's menu.
    const QString solucaoPPA = u"INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"_s;
    const QString solucaoLDO = u"INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"_s;
    // Each case names its laws, the lines it expects (none when no law exists), the log it
    // expects, and the final state.
    const struct Caso {
        const char *nome;
        std::function<void(const EscritoresPlanejamento &)> leis;
        std::vector<LinhaEsperada> linhas;
        std::vector<EntradaLog> log;
        std::string estado;
    } casos[] = {
        {"sem leis", [](const EscritoresPlanejamento &) {}, {},
         {"1||DADOS DO ORÇAMENTO NÃO LOCALIADOS|INFORME NO MODULO PPA/LDO MENUS LEI DO PPA, LEI DA LDO"}, "estado 0"},
        {"lei do PPA sem data nem numero",
         [](const EscritoresPlanejamento &t) {
             // A plan law without date or number. The expected line writes its date as "30121899"
             // and its number as "0000" followed by the year.
             t.Lei(1, fb::Value(), fb::Value(), "PPA", "NV", 2014);
             t.Lei(4, u"33"_s, QDate(2013, 7, 2), "LDO", "NV");
         },
         {LinhaOrcamento(u"30121899"_s, u"00002014"_s, u"02072013"_s, u"00332014"_s)},
         {"1||DATA DA APROVAÇÃO DO PPA INVALIDA|" + solucaoPPA.toStdString()}, "estado 0 com colunas"},
        {"todas as verificacoes falham",
         [](const EscritoresPlanejamento &t) { t.Lei(1, fb::Value(), fb::Value(), "PPA", "NV", 2014); },
         {LinhaOrcamento(u"30121899"_s, u"00002014"_s, u"30121899"_s, u"00002014"_s)},
         {"1||DATA DA APROVAÇÃO DO PPA INVALIDA|" + solucaoPPA.toStdString()}, "estado 0 com colunas"},
        {"sem LDO",
         [](const EscritoresPlanejamento &t) { t.Lei(1, u"45"_s, QDate(2013, 12, 20), "PPA", "NV", 2014); },
         {LinhaOrcamento(u"20122013"_s, u"00452014"_s, u"30121899"_s, u"00002014"_s)},
         {"1||DATA DA APROVAÇÃO DA LDO INVALIDA|" + solucaoLDO.toStdString()}, "estado 0 com colunas"},
        {"numero da lei do PPA em branco",
         [](const EscritoresPlanejamento &t) {
             t.Lei(1, u"   "_s, QDate(2013, 12, 20), "PPA", "NV", 2014);
             t.Lei(4, u"33"_s, QDate(2013, 7, 2), "LDO", "NV");
         },
         {LinhaOrcamento(u"20122013"_s, u"00002014"_s, u"02072013"_s, u"00332014"_s)},
         {"1||NUMERO DA LEI ORCAMENTARIA INVALIDO|" + solucaoPPA.toStdString()}, "estado 0 com colunas"},
        {"numero da lei da LDO vazio",
         [](const EscritoresPlanejamento &t) {
             t.Lei(1, u"45"_s, QDate(2013, 12, 20), "PPA", "NV", 2014);
             t.Lei(4, u""_s, QDate(2013, 7, 2), "LDO", "NV");
         },
         {LinhaOrcamento(u"20122013"_s, u"00452014"_s, u"02072013"_s, u"00002014"_s)},
         {"1||NUMERO DA LEI LDO INVALIDO|" + solucaoLDO.toStdString()}, "estado 0 com colunas"},
    };
    DefineMes(1);
    // The cases share one fixture, so each one first empties the laws and rebuilds the log.
    // Without that, laws and entries from earlier cases would change later results.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        m_conexao->execute(u"DELETE FROM PPA_CADASTRO"_s);
        m_log.recria();
        // Inserts this case's laws through the fixture's own Lei, so the rows look exactly like
        // those of the other tests.
        caso.leis(*this);
        Executa(u"Orcamento"_s);
        EXPECT_TRUE(ConfereArquivo(Arquivo(u"Orcamento.txt"_s), caso.linhas));
        EXPECT_EQ(Log(u"PPA/LDO"_s), caso.log);
        EXPECT_EQ(EstadoFinal(), caso.estado);
    }
}

// A law number that is not an integer ends the run with its message; the
// file's row stays "Sendo Preenchido".
TEST_F(EscritoresPlanejamento, LeiQueNaoEhNumeroParaAGeracao)
{
    // The number "45/2013" cannot be read as an integer, unlike "0045" or "33".
    Lei(1, u"45/2013"_s, QDate(2013, 12, 20), "PPA", "NV", 2014);
    DefineMes(1);
    // FAIL returns from the test when no exception comes, so the checks after the catch run only
    // when the run did throw.
    try {
        Executa(u"Orcamento"_s);
        FAIL() << "a lei 45/2013 passou";
    } catch (const ErroSagres &e) {
        // The message must quote the bad value so the user can find the law.
        EXPECT_TRUE(e.text().contains(u"\"45/2013\""_s)) << e.text().toStdString();
    }
    EXPECT_FALSE(Existe(u"Orcamento.txt"_s)) << "a file that failed is not put in place";
    EXPECT_EQ(EstadoFinal(), "");
}

// One line per budget unit with budget rows, however many entities hold
// them; the name's look-up is bound and prefers the unit without a name.
TEST_F(EscritoresPlanejamento, UnidadesComOrcamentoUmaLinhaCadaEVerificadas)
{
    // Every unit below gets the same insertion date of 2014-01-01, so all of them fall in
    // January's export.
    fb::Attachment &c = *m_conexao;
    // ORGAO and UNIDADE are cut from CODLO: for "02003" the orgão is "020" and the unidade is
    // "03".
    const auto unidade = [&](const char *CODLO, const fb::Value &CODAUDESP, const fb::Value &NOME, const char *PODER,
                             const fb::Value &CODTCE) {
        InsereLinha(c, "TABUNIDADE", {{"CODLO", QString::fromLatin1(CODLO)}, {"CODAUDESP", CODAUDESP},
                                      {"NOME", NOME}, {"PODER", QString::fromLatin1(PODER)}, {"CODTCE", CODTCE},
                                      {"ORGAO", QString::fromLatin1(CODLO).left(3)},
                                      {"UNIDADE", QString::fromLatin1(CODLO).right(2)},
                                      {"DT_INSERIR", QDate(2014, 1, 1)}});
    };
    // A unit without CODAUDESP. Its expected line writes the unit code as "00000", and its legal
    // nature "3" matches its CODTCE.
    unidade("02003", fb::Value(), u"SEM CODIGO"_s, "02", u"3"_s);
    unidade("02005", u"3'0"_s, u"OUTRA COM O MESMO CODIGO"_s, "04", u"1"_s);   // no budget rows
    // Same CODAUDESP as 02005 but with no name and no CODTCE. The expected line for "3'0" has an
    // empty name and a blank legal nature, so the look-up settles on this unit and not on the
    // named 02005.
    unidade("02006", u"3'0"_s, fb::Value(), "03", fb::Value());
    // This unit's only budget row has no entity, and the test expects no line for code 4000.
    unidade("02007", u"4000"_s, u"SO DE ENTIDADE NULA"_s, "02", u"1"_s);
    // Units 02001 and 02002 have budget rows here, and the expected lines for 02010 and 02020 come
    // from them.
    Orcamento(1, 1, "2001");
    Orcamento(1, 2, "2001");   // two entities on one unit
    Orcamento(2, 2, "0003");
    Orcamento(3, 1, "1001");
    Orcamento(6, 1, "1001");
    Orcamento(7, 0, "2001");

    // January with all units inserted on 2014-01-01, so every unit with budget rows is a
    // candidate.
    DefineMes(1);
    Executa(u"UnidadeOrcamentaria"_s);

    // The lines come out ordered by unit code. "3'0" is blank-padded to the 5-wide field as "3'0
    // ".
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"UnidadeOrcamentaria.txt"_s),
                               {LinhaUnidade(u"00000"_s, u"SEM CODIGO"_s, u"3"_s),
                                LinhaUnidade(u"02010"_s, u"SECRETARIA DE ADMINISTRACAO"_s, u"1"_s),
                                LinhaUnidade(u"02020"_s, u"CAMARA"_s, u"2"_s),
                                LinhaUnidade(u"3'0  "_s, u""_s, u" "_s)}));
    // The unit without name is also without legal nature: that entry has the
    // empty key of the unit without code, which the log already holds.
    EXPECT_EQ(LogDe(u"UNIDADE ORCAMENTARIA"_s),
              (std::vector<EntradaLog>{
                  "2||CODIGO DA UNIDADE ORCAMENTARIA INVALIDO|"
                  "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA",
                  "2|(03) (20) (06)|DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO|"
                  "INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"}));
    // The court code is read as every file reads it: the one without code
    // goes as zeros, the one with a quote as typed, and each is told.
    const QString solucaoUnidade = u"INFORME O CÓDIGO DO TCE DA UNIDADE NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                                   "TABELA DA DESPESA, UNIDADE ORÇAMENTÁRIA"_s;
    // The court-code log has one entry per line, addressed by line number, so "LINHA 1" is the
    // unit without code and "LINHA 4" is the one with the quote.
    EXPECT_EQ(LogDe(u"UNIDADEORCAMENTARIA.TXT: CODIGO DO TCE INVALIDO"_s),
              (std::vector<EntradaLog>{
                  Entrada(2, u"LINHA 1 / UNIDADE ORCAMENTARIA"_s,
                          u"UNIDADE ORCAMENTARIA NÃO INFORMADO (GRAVADO [00000])"_s, solucaoUnidade),
                  Entrada(2, u"LINHA 4 / UNIDADE ORCAMENTARIA"_s,
                          u"UNIDADE ORCAMENTARIA [3'0] NÃO É UM CÓDIGO SÓ DE DÍGITOS (GRAVADO [3'0  ])"_s,
                          solucaoUnidade)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    DefineMes(3);   // the units whose export month is March
    Executa(u"UnidadeOrcamentaria"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"UnidadeOrcamentaria.txt"_s),
                               {LinhaUnidade(u"02020"_s, u"CAMARA"_s, u"2"_s)}));
}

// Programme names are cleaned of accents and punctuation, missing objectives are written as "NADA
// INFORMADO", and a missing millennium goal is written as "00" and logged.
TEST_F(EscritoresPlanejamento, ProgramasComNomeCortadoObjetivosEVerificacoes)
{
    // Longer than the 70-wide name field, so the expected name is shorter than what was typed.
    const QString longo = QString(60, u'A') + u"BCDEFGHIJKLMNOP"_s;   // 75 characters
    InsereLinha(*m_conexao, "TABPROGRAMA", {{"PROGRAMA", u"0002"_s}, {"NOME", longo}, {"OBJ_MILENIO", 3},
                                            {"DT_INSERIR", QDate(2014, 1, 1)}});
    // Inserted in March, so this programme is the only one expected again in the March run.
    InsereLinha(*m_conexao, "TABPROGRAMA", {{"PROGRAMA", u"0005"_s}, {"NOME", u"Saúde-Básica"_s},
                                            {"DT_INSERIR", QDate(2014, 3, 1)}});
    // No NOME, so the expected line has an empty name and the log gets the nameless-programme
    // entry with an empty key.
    InsereLinha(*m_conexao, "TABPROGRAMA", {{"PROGRAMA", u"0007"_s}, {"OBJ_MILENIO", 1},
                                            {"DT_INSERIR", QDate(2014, 1, 1)}});
    // Line breaks typed in a name or in the objectives: a line feed goes, a
    // carriage return is a blank after the cleaning.
    InsereLinha(*m_conexao, "TABPROGRAMA", {{"PROGRAMA", u"0009"_s}, {"NOME", u"Educação\nBásica"_s},
                                            {"OBJ_MILENIO", 2}, {"DT_INSERIR", QDate(2014, 1, 1)}});
    // Two plan texts for programme 5, the same text typed twice for 9: one
    // line per programme, the text first in alphabetical order; a second,
    // different text is told.
    InsereLinha(*m_conexao, "PPATABPROGRAMAS", {{"PROGRAMA", u"0009"_s}, {"OBJETIVOS", u"Vagas\r\nem creches\n"_s}});
    InsereLinha(*m_conexao, "PPATABPROGRAMAS", {{"PROGRAMA", u"0009"_s}, {"OBJETIVOS", u"Vagas\r\nem creches\n"_s}});
    // "Ampliar o acesso" sorts before "Reduzir filas", so it is the text sent for programme 5 and
    // the other one is only logged.
    InsereLinha(*m_conexao, "PPATABPROGRAMAS", {{"PROGRAMA", u"0005"_s}, {"OBJETIVOS", u"Reduzir filas"_s}});
    InsereLinha(*m_conexao, "PPATABPROGRAMAS", {{"PROGRAMA", u"0005"_s}, {"OBJETIVOS", u"Ampliar o acesso"_s}});

    DefineMes(1);
    Executa(u"Programas"_s);

    // "Saúde-Básica" turns into "SAUDEBASICA": accents go, the hyphen is dropped and the text is
    // upper-cased. The null OBJ_MILENIO becomes "00".
    const LinhaEsperada saude = LinhaPrograma(u"0005"_s, u"SAUDEBASICA"_s, u"AMPLIAR O ACESSO"_s, u"00"_s);
    // Programme 9's "Vagas\r\nem creches\n" becomes "VAGAS EM CRECHES": the carriage return
    // becomes the blank between the words and the line feeds disappear.
    EXPECT_TRUE(ConfereArquivo(
        Arquivo(u"Programas.txt"_s),
        {LinhaPrograma(u"0002"_s, QString(60, u'A') + u"BCDEFGHIJ"_s, u"NADA INFORMADO"_s, u"03"_s),
         saude, LinhaPrograma(u"0007"_s, u""_s, u"NADA INFORMADO"_s, u"01"_s),
         LinhaPrograma(u"0009"_s, u"EDUCACAOBASICA"_s, u"VAGAS EM CRECHES"_s, u"02"_s)}));
    const EntradaLog doisTextos =
        "3|PROGRAMA 0005|PROGRAMA COM MAIS DE UM TEXTO DE OBJETIVOS: FOI ENVIADO SÓ O PRIMEIRO EM ORDEM ALFABÉTICA|"
        "DEIXE UM SÓ TEXTO DE OBJETIVOS DO PROGRAMA NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS";
    // The millennium-goal entry is keyed by the name as typed, not as cleaned. Programme 9's
    // repeated identical text produces no entry.
    EXPECT_EQ(Log(u"PROGRAMAS"_s),
              (std::vector<EntradaLog>{
                  "3|Saúde-Básica|OBJETIVO DO MILÊNIO INVALIDO|INFORME NO MENU \"RELACIONAMENTO DAS TABELAS\", "
                  "\"RELACIONAMENTO OBEJETIVO DO MILÊNIO / PROGRAMAS DO PPA\"",
                  doisTextos,
                  "3||DENOMINACAO DO PROGRAMA INVALIDO|INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"}));

    // The log is rebuilt so that only the March run's entries are compared.
    DefineMes(3);
    m_log.recria();
    Executa(u"Programas"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Programas.txt"_s), {saude}));
    EXPECT_EQ(LogDe(u"PROGRAMAS"_s), (std::vector<EntradaLog>{
                                         "3|Saúde-Básica|OBJETIVO DO MILÊNIO INVALIDO|INFORME NO MENU "
                                         "\"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO OBEJETIVO DO MILÊNIO / "
                                         "PROGRAMAS DO PPA\"",
                                         doisTextos}));
}

// One line per action with budget rows, in code order, with the type translated to the court's
// code.
TEST_F(EscritoresPlanejamento, AcoesComOrcamentoUmaLinhaCadaComOTipoDoTribunal)
{
    // Each action gets its own insertion date so the March run can pick out the one inserted that
    // month.
    const auto acao = [&](const char *PROJATIV, const fb::Value &NOME, int TIPO, const fb::Value &INDICADOR,
                          const fb::Value &UNIDADE, const QDate &DT_INSERIR) {
        InsereLinha(*m_conexao, "TABPROJATIV", {{"PROJATIV", QString::fromLatin1(PROJATIV)}, {"NOME", NOME},
                                                {"TIPO", TIPO}, {"INDICADOR", INDICADOR}, {"UNIDADE", UNIDADE},
                                                {"DT_INSERIR", DT_INSERIR}});
    };
    acao("2001", u"Manutenção da Secretaria"_s, 2, u"Percentual de atendimento"_s, u"Percentual"_s,
         QDate(2014, 1, 1));
    // No name, indicator or unit of measure. The line is still written with blanks, and only the
    // missing name is logged.
    acao("1001", fb::Value(), 1, fb::Value(), fb::Value(), QDate(2014, 1, 1));
    // Host type 3 is expected as "0" in the file, while types 1 and 2 go through unchanged.
    acao("0003", u"Operação Especial"_s, 3, u"Dívida paga"_s, u"R$"_s, QDate(2014, 3, 1));
    // Has no budget row, so it is absent from the expected lines.
    acao("2002", u"Sem orçamento"_s, 2, fb::Value(), fb::Value(), QDate(2014, 1, 1));
    Orcamento(1, 1, "2001");
    Orcamento(1, 2, "2001");   // two entities on one action
    Orcamento(1, 1, "1001");
    Orcamento(2, 2, "0003");

    DefineMes(1);
    Executa(u"Acao"_s);

    // Accents in the name and the indicator are removed and the text is upper-cased, while "R$"
    // keeps its sign.
    const LinhaEsperada especial = LinhaAcao(u"0003"_s, u"OPERACAO ESPECIAL"_s, u"0"_s, u"DIVIDA PAGA"_s, u"R$"_s);
    // Action 2001 has budget rows for two entities and still yields one line.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Acao.txt"_s),
                               {especial, LinhaAcao(u"1001"_s, u""_s, u"1"_s, u""_s, u""_s),
                                LinhaAcao(u"2001"_s, u"MANUTENCAO DA SECRETARIA"_s, u"2"_s,
                                          u"PERCENTUAL DE ATENDIMENTO"_s, u"PERCENTUAL"_s)}));
    EXPECT_EQ(Log(u"ACAO"_s),
              std::vector<EntradaLog>{"4|1001|DENOMINACAO DA ACAO INVALIDA|"
                                      "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, ATIVIDADE"});

    // Only action 0003, inserted in March, is expected in this month.
    DefineMes(3);
    Executa(u"Acao"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Acao.txt"_s), {especial}));
}

// The plan of 2014 to 2017 with an amendment law in force before the year:
// it adds to an action's value and target, brings an action of its own and
// removes another, whose target is then none (written as zero).
TEST_F(EscritoresPlanejamento, PPAComLeiDeAlteracaoEAcaoSemMeta)
{
    // The laws give the plan (law 1, ANOINI 2014) and the amendment (law 2) that the actions and
    // changes below refer to.
    LeisDoAno();
    for (const char *projativ : {"2001", "1001", "0003"})
        InsereLinha(*m_conexao, "TABPROJATIV", {{"PROJATIV", QString::fromLatin1(projativ)}, {"NOME", u"ACAO"_s}});
    // CODPROG is the plan's internal key, and PROGRAMA is the code written to the file: 10 becomes
    // "0002" and 20 becomes "0005".
    InsereLinha(*m_conexao, "PPA_PROGRAMA", {{"CODPROG", 10}, {"PROGRAMA", u"0002"_s}});
    InsereLinha(*m_conexao, "PPA_PROGRAMA", {{"CODPROG", 20}, {"PROGRAMA", u"0005"_s}});
    // Inserts one plan action with its four yearly values. ANO3 is always zero and ANO4 always
    // null, so neither 2016 nor 2017 produces a line.
    const auto acao = [&](int CODACAO, int CODPROG, int EMPRESA, int CODLEI, const char *PROJATIV,
                          const char *TIPO_LANC, const fb::Value &ANO1, const fb::Value &ANO2) {
        InsereLinha(*m_conexao, "PPA_ACOES",
                    {{"CODACAO", CODACAO}, {"CODPROG", CODPROG}, {"EMPRESA", EMPRESA}, {"CODLEI", CODLEI},
                     {"PROJATIV", QString::fromLatin1(PROJATIV)}, {"TIPO_LANC", QString::fromLatin1(TIPO_LANC)},
                     {"ANO1", ANO1}, {"ANO2", ANO2}, {"ANO3", 0}, {"ANO4", fb::Value()}});
    };
    // Worked total for 2014: 1000.00 here, plus 50.00 from action 103 of the amendment, plus
    // 200.00 from the "AL" change of law 2, gives the expected 1250,00. ANO2 gives the 2015 line
    // of 1100,00.
    acao(100, 10, 1, 1, "2001", "NV", Valor("1000.00"), Valor("1100.00"));
    acao(101, 20, 2, 1, "1001", "NV", Valor("500.50"), fb::Value());
    acao(102, 20, 1, 1, "0003", "NV", Valor("300.00"), fb::Value());
    // Same entity, programme and project/activity as action 100, so its value joins that line and
    // does not make a new one.
    acao(103, 10, 1, 2, "2001", "IN", Valor("50.00"), fb::Value());   // brought by the amendment
    // Actions without a project/activity the host knows: left out, and told.
    InsereLinha(*m_conexao, "PPA_ACOES", {{"CODACAO", 104}, {"CODPROG", 10}, {"EMPRESA", 1}, {"CODLEI", 1},
                                          {"TIPO_LANC", u"NV"_s}, {"ANO1", Valor("70.00")}});
    // The project/activity 9999 is not in TABPROJATIV, so this action is logged and left out.
    acao(105, 20, 1, 1, "9999", "NV", Valor("80.00"), fb::Value());
    // An "AL" change adds its ANO1 to the action's 2014 value and target.
    InsereLinha(*m_conexao, "PPA_ACAOALT", {{"CODACAO", 100}, {"CODLEI", 2}, {"CODPROG", 10}, {"SITUACAO", u"AL"_s},
                                            {"ANO1", Valor("200.00")}});
    // An "EX" change removes action 102: its 300,00 value is still sent, but its target is sent as
    // zero.
    InsereLinha(*m_conexao, "PPA_ACAOALT", {{"CODACAO", 102}, {"CODLEI", 2}, {"CODPROG", 20}, {"SITUACAO", u"EX"_s}});

    DefineMes(1);
    Executa(u"PPA"_s);

    // By year, entity, programme and action; years without value send no line.
    EXPECT_TRUE(ConfereArquivo(
        Arquivo(u"PPA.txt"_s),
        {LinhaPPA(u"2014"_s, u"0002"_s, u"2001"_s, u"0000000001250,00"_s, u"0000000001250,00"_s),
         LinhaPPA(u"2014"_s, u"0005"_s, u"0003"_s, u"0000000000300,00"_s, u"0000000000000,00"_s),
         LinhaPPA(u"2014"_s, u"0005"_s, u"1001"_s, u"0000000000500,50"_s, u"0000000000500,50"_s),
         LinhaPPA(u"2015"_s, u"0002"_s, u"2001"_s, u"0000000001100,00"_s, u"0000000001100,00"_s)}));
    // The same solution text serves both unknown project/activity cases. An action with no
    // PROJATIV is shown as "(VAZIO)".
    const QString solucao = u"INFORME O PROJETO/ATIVIDADE DA AÇÃO NO MODULO PPA/LDO MENU PROGRAMAS DO PPA"_s;
    EXPECT_EQ(Log(u"PPA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{
                  Entrada(5, u"AÇÃO 104 DO PROGRAMA 0002"_s,
                          u"PROJETO/ATIVIDADE [(VAZIO)] DA AÇÃO NÃO CADASTRADO - NÃO FOI EXPORTADO"_s, solucao),
                  Entrada(5, u"AÇÃO 105 DO PROGRAMA 0005"_s,
                          u"PROJETO/ATIVIDADE [9999] DA AÇÃO NÃO CADASTRADO - NÃO FOI EXPORTADO"_s, solucao)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// Two entities with the same programme and action: each line has its own
// entity's value, target and amendments, never the other's.
TEST_F(EscritoresPlanejamento, PPAComAMetaEAsAlteracoesDaPropriaEntidade)
{
    // The change below uses law 2, which LeisDoAno inserts.
    LeisDoAno();
    InsereLinha(*m_conexao, "TABPROJATIV", {{"PROJATIV", u"2001"_s}, {"NOME", u"ACAO"_s}});
    InsereLinha(*m_conexao, "PPA_PROGRAMA", {{"CODPROG", 10}, {"PROGRAMA", u"0002"_s}});
    // Two entities on the same programme and action, with 2014 values of 1000.00 and 30.00.
    for (const auto &[CODACAO, EMPRESA, ANO1] : {std::tuple{100, 1, "1000.00"}, std::tuple{200, 2, "30.00"}})
        InsereLinha(*m_conexao, "PPA_ACOES", {{"CODACAO", CODACAO}, {"CODPROG", 10}, {"EMPRESA", EMPRESA},
                                              {"CODLEI", 1}, {"PROJATIV", u"2001"_s}, {"TIPO_LANC", u"NV"_s},
                                              {"ANO1", Valor(ANO1)}});
    // A change only for entity 2's action 200. Its line expects 30.00 + 5.00 = 35,00, while entity
    // 1's line stays at 1000,00.
    InsereLinha(*m_conexao, "PPA_ACAOALT", {{"CODACAO", 200}, {"CODLEI", 2}, {"CODPROG", 10}, {"SITUACAO", u"AL"_s},
                                            {"ANO1", Valor("5.00")}});

    DefineMes(1);
    Executa(u"PPA"_s);

    EXPECT_TRUE(ConfereArquivo(
        Arquivo(u"PPA.txt"_s),
        {LinhaPPA(u"2014"_s, u"0002"_s, u"2001"_s, u"0000000001000,00"_s, u"0000000001000,00"_s),
         LinhaPPA(u"2014"_s, u"0002"_s, u"2001"_s, u"0000000000035,00"_s, u"0000000000035,00"_s)}));
}

// Units that share a CODLO: the budget rows of a CODLO are the unit's with
// the lowest key, never both (a second unit would double every dotation of
// its fichas); each other unit is told under the files that join units. The
// second unit on 02001 comes after the secretary's key, the one on 02002
// before the chamber's, so the chamber's fichas go under the older unit.
TEST_F(EscritoresPlanejamento, CodloDeDuasUnidadesEhDaPrimeiraEAOutraEhAvisada)
{
    // Unlike the earlier unit helper, this one takes PODER, ORGAO and UNIDADE apart from CODLO, so
    // a unit's key can differ from its code.
    const auto unidade = [&](const char *PODER, const char *ORGAO, const char *UNIDADE, const char *CODLO,
                             const char *CODAUDESP, const char *NOME, const char *CODTCE) {
        InsereLinha(*m_conexao, "TABUNIDADE",
                    {{"PODER", QString::fromLatin1(PODER)}, {"ORGAO", QString::fromLatin1(ORGAO)},
                     {"UNIDADE", QString::fromLatin1(UNIDADE)}, {"CODLO", QString::fromLatin1(CODLO)},
                     {"CODAUDESP", QString::fromLatin1(CODAUDESP)}, {"NOME", QString::fromLatin1(NOME)},
                     {"CODTCE", QString::fromLatin1(CODTCE)}, {"DT_INSERIR", QDate(2014, 1, 1)}});
    };
    // Shares CODLO 02001 with the secretary. Its key "(03) (020) (01)" sorts after the secretary's
    // "(02) (020) (01)", so the secretary keeps the code.
    unidade("03", "020", "01", "02001", "3010", "DUPLICADA", "9");
    // Shares CODLO 02002 with the chamber. Its key "(01) (010) (09)" sorts before the chamber's
    // "(01) (020) (02)", so this unit takes the code and its CODAUDESP 1090 becomes the unit
    // "01090".
    unidade("01", "010", "09", "02002", "1090", "CAMARA ANTIGA", "2");
    Orcamento(1, 1, "2001");
    Orcamento(2, 2, "2002");
    DefineMes(1);

    // Builds the expected log entry for a unit left out. It names the left-out unit, the shared
    // CODLO and the unit that kept the code.
    const auto entrada = [](int seq, const char *unidade, const char *codlo, const char *primeira) {
        return Entrada(seq, u"UNIDADE %1"_s.arg(QLatin1String(unidade)),
                       u"CÓDIGO DE LOCALIZAÇÃO [%1] TAMBÉM É DA UNIDADE %2, A ÚNICA ENVIADA COM ELE - NÃO FOI EXPORTADO"_s
                           .arg(QLatin1String(codlo), QLatin1String(primeira)),
                       u"DEIXE CADA CÓDIGO DE LOCALIZAÇÃO EM UMA SÓ UNIDADE NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                       "TABELA DA DESPESA, UNIDADE ORÇAMENTÁRIA"_s);
    };
    const DotacaoEsperada material = kMaterial, equipamento = kEquipamento;
    // The chamber's dotation as it comes out here: same classification as in the January dotation
    // test, but under the unit "01090" instead of "02020".
    const DotacaoEsperada camara{u"01090"_s, u"01"_s, u"031"_s, u"0001"_s, u"2002"_s, u"3"_s, u"1"_s,
                                 u"90"_s, u"11"_s, u"0000000000000,00"_s};
    // Both files that join units must choose the same unit for each CODLO and log the same
    // left-out units, each under its own sequence number.
    const struct
    {
        const char *escritor;
        int seq;
        std::vector<LinhaEsperada> linhas;
    } casos[] = {
        {"UnidadeOrcamentaria", 2,
         {LinhaUnidade(u"01090"_s, u"CAMARA ANTIGA"_s, u"2"_s),
          LinhaUnidade(u"02010"_s, u"SECRETARIA DE ADMINISTRACAO"_s, u"1"_s)}},
        {"Dotacao", 6, {material.linha(), equipamento.linha(), camara.linha()}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escritor);
        const QString escritor = QString::fromLatin1(c.escritor);
        // The log is rebuilt for each file so that only that file's entries are compared.
        m_log.recria();
        Executa(escritor);
        EXPECT_TRUE(ConfereArquivo(Arquivo(escritor + u".txt"_s), c.linhas));
        // The subject is the upper-cased file name, so "Dotacao" logs under "DOTACAO.TXT: REGISTRO
        // NÃO EXPORTADO".
        EXPECT_EQ(Log(escritor.toUpper() + u".TXT: REGISTRO NÃO EXPORTADO"_s),
                  (std::vector<EntradaLog>{entrada(c.seq, "(01) (020) (02)", "02002", "(01) (010) (09)"),
                                           entrada(c.seq, "(03) (020) (01)", "02001", "(02) (020) (01)")}));
        EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
    }
}

// The unit is chosen once per CODLO of the fichas, yet every ficha keeps its
// row whatever its CODLO: none, blank, or one on no unit (no unit then); on
// a unit, that unit.
TEST_F(EscritoresOrcamento, CadaFichaFicaComSuaLinhaQualquerQueSejaSeuCodlo)
{
    // Runs the dotation query directly instead of a file, so the test can check each row's unit
    // before the rows are summed.
    DefineMes(1);
    const struct
    {
        // CODLO is the value given to ficha 12, and unidade is the unit expected on the row that
        // ficha yields, null when no unit matches.
        fb::Value CODLO;
        fb::Value unidade;
    } casos[] = {
        {fb::Value(), fb::Value()},
        {fb::Value(u""_s), fb::Value()},
        {fb::Value(u"09999"_s), fb::Value()},
        {fb::Value(u"02001"_s), fb::Value(u"2010"_s)},
    };
    for (const auto &c : casos) {
        // A null CODLO has no text of its own, so the trace prints "null" for it.
        SCOPED_TRACE(c.CODLO.isNull() ? u"null"_s.toStdString() : c.CODLO.toString().toStdString());
        // Only ficha 12 changes between cases. The other fichas keep the same CODLO in every case.
        m_conexao->execute(u"UPDATE DESDIS SET CODLO = ? WHERE FICHA = 12"_s, {c.CODLO});
        const foundation::Consulta consulta = ConsultaDotacao(m_ctx);
        const fb::Result r = m_conexao->query(consulta.sql, consulta.parametros);
        // Columns are found by name, so the check does not depend on the order in which the query
        // lists them.
        const std::size_t EMPRESA = std::size_t(r.indexOf(u"EMPRESA"_s)), UNIDADE = std::size_t(r.indexOf(u"UNIDADE"_s));
        std::vector<std::pair<int, QString>> linhas;
        for (const fb::Row &row : r.rows)
            linhas.emplace_back(row[EMPRESA].toInt(), row[UNIDADE].isNull() ? u"(nula)"_s : row[UNIDADE].toString());
        const QString camara = c.unidade.isNull() ? u"(nula)"_s : c.unidade.toString();
        // Every case expects three rows. Only the entity 2 row follows ficha 12's CODLO, while the
        // two entity 1 rows stay on unit 2010.
        EXPECT_EQ(linhas, (std::vector<std::pair<int, QString>>{{1, u"2010"_s}, {1, u"2010"_s}, {2, camara}}));
    }
}

// January sends every budget dotation, summed per entity and classification;
// another month those whose export month it is. Extra-budget fichas never go.
TEST_F(EscritoresOrcamento, DotacaoDoOrcamentoEmJaneiroEAsDoMesDepois)
{
    // January expects the three budget dotations, including the chamber's zero dotation, which is
    // still sent.
    const DotacaoEsperada material = kMaterial, equipamento = kEquipamento;
    const DotacaoEsperada camara{u"02020"_s, u"01"_s, u"031"_s, u"0001"_s, u"2002"_s, u"3"_s, u"1"_s,
                                 u"90"_s, u"11"_s, u"0000000000000,00"_s};

    DefineMes(1);
    Executa(u"Dotacao"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Dotacao.txt"_s), {material.linha(), equipamento.linha(), camara.linha()}));

    DefineMes(3);
    Executa(u"Dotacao"_s);
    // In March only the material classification is expected again, now worth 500,25. Copying
    // kMaterial keeps every other field the same.
    DotacaoEsperada materialDeMarco = material;
    materialDeMarco.valor = u"0000000000500,25"_s;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Dotacao.txt"_s), {materialDeMarco.linha(), camara.linha()}));
    // The final state after the March run differs from the "estado 0 com colunas" of the January
    // runs in the other tests.
    EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");
}

} // namespace
