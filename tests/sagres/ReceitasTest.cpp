/*
 * Tests the five revenue and extra-budget writers against a fixed March 2014 data set.
 * EscritoresReceita fills the entity, revenue, deduction, extra-budget, payment and transfer
 * tables, a test may add rows, and then Executa runs a writer by name. Each test compares the
 * resulting text file with lines built by the three Esperada helpers and checks the log and the
 * final state. Tests that run several writers call m_log.recria between runs so that each log is
 * checked alone. The last test calls TipoReceitaOrcamentaria and TipoMovimentoExtra directly.
 */
#include "EscritoresTeste.h"

#include "sagres/Receitas.h"

#include "platform/fb/Decimal.h"

#include <map>
#include <tuple>
#include <utility>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// March 2014 of managing unit 201009 (entities 1 and 2; entity 2 is none of
// 1, 3 and 4), with entity 3 of unit 301001, entity 4 of unit 401001 (of
// kind 2) and entity 5 without a code: the month's revenue and deductions,
// extra-budget receipts and payments, and transfers between entities, with
// rows of February and April around them.
class EscritoresReceita : public EscritoresSagres
{
protected:
    EscritoresReceita()
    {
        fb::Attachment &c = *m_conexao;
        // Only these four tables are emptied before the inserts below.
        for (const char *tabela : {"TABEMPRESA", "RECDIS", "DESDIS", "DESCON"})
            c.execute(u"DELETE FROM "_s + QLatin1String(tabela));
        // Entity 5's code is a null value, and entity 4 is the only one of kind 2. Each entity
        // also gets one DESCON account named after itself, entity 3's being "3-3", the form the
        // transfers below use for CONTAORIGEM and CONTADESTINO.
        const struct { int empresa; fb::Value codigo; int tipo; } entidades[] = {
            {1, 201009, 1}, {2, 201009, 1}, {3, 301001, 1}, {4, 401001, 2}, {5, fb::Value(), 1},
        };
        for (const auto &e : entidades) {
            InsereLinha(c, "TABEMPRESA", {{"EMPRESA", e.empresa}, {"CODAUDESP", e.codigo}, {"TIPO", e.tipo}});
            InsereLinha(c, "DESCON", {{"CONTA", u"%1-%1"_s.arg(e.empresa)}, {"EMPRESA", e.empresa},
                                      {"VINGRUPO", u"1"_s}, {"VINCODIGO", u"001"_s}});
        }
        // m_ctx.gestoras repeats each entity's CODAUDESP as text, with an empty string for entity
        // 5; change it together with the table above or the two disagree.
        m_ctx.gestoras = {{1, u"201009"_s}, {2, u"201009"_s}, {3, u"301001"_s}, {4, u"401001"_s}, {5, QString()}};

        // Budget revenue fichas: 103 and 104 are deduction fichas (host code 9510).
        const struct { int ficha, empresa; const char *CODRE, *COD_TCE; } receitas[] = {
            {100, 1, "1112.04.00", "1112.04.00"}, {101, 2, "1722.01.01", "1722.01.01.00"},
            {102, 3, "1112.02.00", "1112.02.00"}, {103, 1, "9510.01.00", "9510.01.00"},
            {104, 3, "9510.02.00", "9510.02.00"},
        };
        for (const auto &r : receitas)
            InsereLinha(c, "RECDIS", {{"FICHA", r.ficha}, {"EMPRESA", r.empresa}, {"EXTRA", u"N"_s},
                                      {"CODRE", QString::fromLatin1(r.CODRE)},
                                      {"COD_TCE", QString::fromLatin1(r.COD_TCE)}});
        // Ficha 100's three rows, 60.00 + 40.00 + 0, give its single expected line of 100,00.
        // Ficha 101's -30.00 becomes 30,00 of type 2, and ficha 102 of entity 3 shows only in the
        // consolidated file.
        const struct { int ficha; const char *mes; } coletas[] = {
            {100, "60.00"}, {100, "40.00"}, {100, "0"}, {101, "-30.00"}, {102, "70.00"}, {103, "25.00"},
            {110, "500.00"},   // an extra-budget ficha
        };
        for (const auto &r : coletas)
            InsereLinha(c, "FIX_RECEITA_NIVEL", {{"FICHA", r.ficha}, {"N6", u"1"_s}, {"MES", Valor(r.mes)}});
        // Deductions: of ficha 103 only the row that deducts from 9510 counts.
        const struct { int ficha; const char *ref, *CODRE, *COD_TCE; } deducoes[] = {
            {103, "9510.01.00", "9511.01", "9511120400"}, {104, "9510.02.00", "9511.02", "9511020000"},
            {103, "1112.04.00", "9511.03", "9511030000"},
        };
        for (const auto &d : deducoes) {
            InsereLinha(c, "RECORC_DEDUCOES", {{"FICHA", d.ficha}, {"CODRE_REF", QString::fromLatin1(d.ref)},
                                               {"CODRE", QString::fromLatin1(d.CODRE)},
                                               {"COD_TCE", QString::fromLatin1(d.COD_TCE)}});
            InsereLinha(c, "RECTAB", {{"CODRE", QString::fromLatin1(d.CODRE)}, {"VALIDO", u"S"_s}});
        }

        // Extra-budget revenue fichas and accounts; ficha 115's account is
        // not registered.
        const struct { int ficha, empresa; fb::Value BALCO, BALCO_TCE; int extra; } extras[] = {
            {110, 1, u"3237.01.01"_s, fb::Value(), 7}, {111, 1, u"2188.01.01"_s, fb::Value(), 8},
            {112, 3, u"2188.01.01"_s, u"218810199"_s, 8}, {113, 2, u"2188.01.02"_s, u"218810102"_s, 8},
            {114, 2, u"2188.01.03"_s, u"218810103"_s, 8}, {115, 1, u"2188.01.04"_s, u"218810104"_s, 99},
        };
        for (const auto &r : extras)
            InsereLinha(c, "RECDIS", {{"FICHA", r.ficha}, {"EMPRESA", r.empresa}, {"EXTRA", u"S"_s},
                                      {"BALCO", r.BALCO}, {"BALCO_TCE", r.BALCO_TCE}, {"FICHA_EXTRA", r.extra}});
        // Accounts are keyed by extra-budget number and entity. Number 99, used by ficha 115, has
        // no row here, and the ReceitaExtra log reports that.
        const struct { int extra, empresa; const char *conta; } contas[] = {
            {7, 1, "451000000"}, {8, 1, "218810101"}, {8, 2, "218810100"}, {8, 3, "218810100"}, {9, 2, "218830101"},
        };
        for (const auto &x : contas)
            InsereLinha(c, "EXTRA", {{"EXTRA", x.extra}, {"EMPRESA", x.empresa},
                                     {"BALCO_TCE", QString::fromLatin1(x.conta)}});

        // Revenue entries: deductions of fichas 103 and 104, extra-budget receipts.
        const struct { int ficha; fb::Value deduz; QDate data; const char *valor; } entradas[] = {
            {103, 103, QDate(2014, 3, 5), "-12.50"}, {103, 103, QDate(2014, 3, 31), "-7.50"},
            {103, 103, QDate(2014, 4, 1), "-99.00"}, {104, 104, QDate(2014, 3, 10), "5.00"},
            {110, fb::Value(), QDate(2014, 3, 2), "40.00"}, {110, fb::Value(), QDate(2014, 3, 20), "10.00"},
            {111, fb::Value(), QDate(2014, 3, 3), "200.00"}, {111, fb::Value(), QDate(2014, 2, 28), "1.00"},
            {112, fb::Value(), QDate(2014, 3, 4), "60.00"}, {113, fb::Value(), QDate(2014, 3, 5), "15.00"},
            {113, fb::Value(), QDate(2014, 3, 6), "-15.00"}, {114, fb::Value(), QDate(2014, 3, 7), "-8.00"},
            {115, fb::Value(), QDate(2014, 3, 8), "33.00"},
        };
        for (const auto &e : entradas)
            InsereLinha(c, "RECEIT", {{"FICHA", e.ficha}, {"FICHADEDUZ", e.deduz}, {"DTLAN", e.data},
                                      {"VAREC", Valor(e.valor)}});

        // Extra-budget expense fichas and their payments; 207 is a budget ficha.
        const struct { int ficha, empresa; const char *extra; fb::Value BALCO, BALCO_TCE; const char *RPROC;
                       int conta; } despesas[] = {
            {200, 1, "S", u"2188.02.01"_s, u"218820101"_s, "N", 8},
            {201, 1, "S", u"3211.01.01"_s, fb::Value(), "N", 8},
            {202, 2, "S", u"3211.01.02"_s, fb::Value(), "S", 8},
            {203, 1, "S", u"3237.01.01"_s, u"218899999"_s, "N", 8},
            {204, 2, "S", fb::Value(), fb::Value(), "N", 9},
            {205, 3, "S", u"2188.02.01"_s, u"218820101"_s, "N", 8},
            {206, 1, "S", u"2188.09.01"_s, u"351120100"_s, "N", 8},
            {207, 1, "N", u"3319.01.01"_s, u"218820101"_s, "N", 8},
        };
        for (const auto &d : despesas)
            InsereLinha(c, "DESDIS", {{"FICHA", d.ficha}, {"EMPRESA", d.empresa}, {"EXTRA", QString::fromLatin1(d.extra)},
                                      {"BALCO", d.BALCO}, {"BALCO_TCE", d.BALCO_TCE},
                                      {"RPROC", QString::fromLatin1(d.RPROC)}, {"FICHA_EXTRA", d.conta}});
        // Ficha 200's March payments, 100.00 + 200.00, give 300,00, and its April 1000.00 is
        // outside the month. Ficha 205 of unit 301001, ficha 207, which is not extra-budget, and
        // ficha 203's 999.00 appear in no DespesaExtra line.
        const struct { int ficha; const char *valor; QDate data; } pagamentos[] = {
            {200, "100.00", QDate(2014, 3, 2)}, {200, "200.00", QDate(2014, 3, 30)}, {201, "120.00", QDate(2014, 3, 3)},
            {202, "80.00", QDate(2014, 3, 4)}, {203, "999.00", QDate(2014, 3, 5)}, {204, "45.00", QDate(2014, 3, 6)},
            {205, "500.00", QDate(2014, 3, 7)}, {206, "250.00", QDate(2014, 3, 8)}, {207, "70.00", QDate(2014, 3, 9)},
            {200, "1000.00", QDate(2014, 4, 1)},
        };
        for (const auto &p : pagamentos)
            InsereLinha(c, "FIX_VIEWVAPAG", {{"FICHA", p.ficha}, {"VAPAG", Valor(p.valor)}, {"DTPAG", p.data}});

        // Transfers received from unit 301001 are split by sign: the March 600.00 and 400.00 give
        // one line of 1000,00 of type 9, while the -200.00 reversal becomes its own 200,00 line of
        // type 8. Neither transfer file has a line for the transfer from 1 to 2 inside the unit or
        // for the one from 3 to 4.
        const struct { int origem, destino; const char *valor; QDate data; } transferencias[] = {
            {1, 2, "250.00", QDate(2014, 3, 10)},    // inside the unit
            {3, 1, "600.00", QDate(2014, 3, 11)},  {3, 1, "400.00", QDate(2014, 3, 12)},
            {3, 1, "-200.00", QDate(2014, 3, 13)},   // a reversal
            {4, 2, "40.00", QDate(2014, 3, 14)},
            {5, 1, "77.00", QDate(2014, 3, 15)},     // from an entity without a code
            {3, 1, "999.00", QDate(2014, 4, 1)},
            {1, 4, "600.00", QDate(2014, 3, 16)},    // to an entity of kind 2
            {2, 3, "150.00", QDate(2014, 3, 17)},
            {3, 4, "10.00", QDate(2014, 3, 18)},     // between two other units
        };
        // IDs run from 1 in array order, so entity 5's transfer appears in the logs as
        // "TRANSFERÊNCIA 6", and the tests that add transfers start at 11 to avoid clashing.
        int id = 0;
        for (const auto &t : transferencias)
            InsereLinha(c, "TRANSFENTIDADE", {{"ID", ++id}, {"ENTIDADEORIGEM", t.origem}, {"ENTIDADEDESTINO", t.destino},
                                              {"CONTAORIGEM", u"%1-%1"_s.arg(t.origem)},
                                              {"CONTADESTINO", u"%1-%1"_s.arg(t.destino)},
                                              {"VALOR", Valor(t.valor)}, {"DTLAN", t.data}});
    }
};

// One line of "ReceitaOrcamentaria.txt" (45 characters).
LinhaEsperada ReceitaOrcamentariaEsperada(const char *ug, const char *codigo, const char *tipo, const char *valor)
{
    // The widths 6 + 10 + 1 + 16 + 6 + 6 make the 45 characters. The code is padded with Branco to
    // ten. The amount is unsigned, with a decimal comma and zeros to sixteen, as in
    // "0000000000100,00". The competence is fixed at March 2014.
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, QString::fromLatin1(ug)},
        {"codigo da receita", "bruto", 10, Branco(QString::fromLatin1(codigo), 10)},
        {"tipo", "bruto", 1, QString::fromLatin1(tipo)},
        {"valor", "valor", 16, QString::fromLatin1(valor)},
        {"competencia", "competencia", 6, u"032014"_s},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// One line of "ReceitaExtra.txt" or "DespesaExtra.txt" (60 characters).
LinhaEsperada ExtraEsperada(const char *ug, const char *conta, const char *tipo, const char *valor)
{
    // The widths 6 + 25 + 1 + 16 + 6 + 6 make the 60 characters. Callers pass the account already
    // zero-filled to 25, and the unit is checked as a number rather than as a UG field.
    return LinhaEsperada({
        {"unidade gestora", "numerico", 6, QString::fromLatin1(ug)},
        {"conta contabil", "bruto", 25, QString::fromLatin1(conta)},
        {"tipo", "bruto", 1, QString::fromLatin1(tipo)},
        {"valor", "valor", 16, QString::fromLatin1(valor)},
        {"competencia", "competencia", 6, u"032014"_s},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// One line of "TransfRecebida.txt" or "TransfConcedida.txt" (35 characters).
LinhaEsperada TransferenciaEsperada(const char *outra, const char *tipo, const char *valor)
{
    // The widths 6 + 6 + 1 + 16 + 6 make the 35 characters. The first unit is fixed at 201009;
    // only the other unit, the type and the amount vary, and there is no competence field.
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, u"201009"_s},
        {"outra unidade gestora", "numerico", 6, QString::fromLatin1(outra)},
        {"tipo", "bruto", 1, QString::fromLatin1(tipo)},
        {"valor", "valor", 16, QString::fromLatin1(valor)},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

TEST_F(EscritoresReceita, ReceitaOrcamentariaDaUnidadeOuDeTodasQuandoConsolidada)
{
    // Entity 1's lines come before entity 2's, so the deduction line of ficha 103 sits between
    // ficha 100's line and ficha 101's.
    const std::vector<LinhaEsperada> daUnidade = {
        ReceitaOrcamentariaEsperada("201009", "11120400", "1", "0000000000100,00"),
        ReceitaOrcamentariaEsperada("201009", "9511120400", "3", "0000000000020,00"),
        ReceitaOrcamentariaEsperada("201009", "1722010100", "2", "0000000000030,00"),
    };
    // The consolidated file adds unit 301001 after 201009: ficha 102's 70,00 and ficha 104's
    // deduction of 5,00. Unit 401001 has no revenue ficha and adds nothing.
    std::vector<LinhaEsperada> todas = daUnidade;
    todas.push_back(ReceitaOrcamentariaEsperada("301001", "11120200", "1", "0000000000070,00"));
    todas.push_back(ReceitaOrcamentariaEsperada("301001", "9511020000", "3", "0000000000005,00"));

    for (const bool consolidado : {false, true}) {
        SCOPED_TRACE(consolidado ? "consolidado" : "da unidade");
        // The flag is set before each run, and the same file name is checked after each run.
        m_ctx.janela.chConsolidado = consolidado;
        Executa(u"ReceitaOrcamentaria"_s);
        EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaOrcamentaria.txt"_s), consolidado ? todas : daUnidade));
        // In these tests, a run that leaves no log entry ends in "estado 1 com colunas", one that
        // leaves entries ends in "estado 0 com colunas", and a run with nothing to write ends in
        // "estado 3".
        EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");
    }
    // No m_log.recria runs between the two passes, so this checks that neither run logged
    // anything.
    EXPECT_EQ(Log(u""_s), std::vector<EntradaLog>{});
}

// A collection kept under the court's code of the entity's deduction (ficha
// 105) beside the deduction of 20,00 itself: two movements, two lines even when
// equal; in the order of their signed amounts when not, whatever part of the
// statement each comes from (ordered by the other columns alone, the engine
// would put the positive amount before the negative one).
TEST_F(EscritoresReceita, ReceitaOrcamentariaComDoisMovimentosDoMesmoCodigo)
{
    InsereLinha(*m_conexao, "RECDIS", {{"FICHA", 105}, {"EMPRESA", 1}, {"EXTRA", u"N"_s}, {"CODRE", u"9511.12.04"_s},
                                       {"COD_TCE", u"9511120400"_s}});
    // With "10.00", the collection is signed +10 and the deduction -20, so 20,00 comes first even
    // though 10,00 is the smaller amount as written. Both lines stay type 3 because the code
    // decides the type.
    const struct { const char *coleta, *primeira, *segunda; } casos[] = {
        {"-20.00", "0000000000020,00", "0000000000020,00"},
        {"-30.00", "0000000000030,00", "0000000000020,00"},
        {"10.00", "0000000000020,00", "0000000000010,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coleta);
        // Deleting first leaves exactly one row of ficha 105 for each case; without it, the cases'
        // amounts would add up.
        m_conexao->execute(u"DELETE FROM FIX_RECEITA_NIVEL WHERE FICHA = 105"_s);
        InsereLinha(*m_conexao, "FIX_RECEITA_NIVEL", {{"FICHA", 105}, {"N6", u"1"_s}, {"MES", Valor(c.coleta)}});
        Executa(u"ReceitaOrcamentaria"_s);
        EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaOrcamentaria.txt"_s),
                                   {ReceitaOrcamentariaEsperada("201009", "11120400", "1", "0000000000100,00"),
                                    ReceitaOrcamentariaEsperada("201009", "9511120400", "3", c.primeira),
                                    ReceitaOrcamentariaEsperada("201009", "9511120400", "3", c.segunda),
                                    ReceitaOrcamentariaEsperada("201009", "1722010100", "2", "0000000000030,00")}));
    }
}

TEST_F(EscritoresReceita, ReceitaExtraPorContaDoTceSemContaZeradaNemOutraUnidade)
{
    // Lines are ordered by account whatever their type: ficha 111's 200,00, then ficha 114's -8.00
    // as 8,00 of type 2, then ficha 110's 50,00. Ficha 112 of unit 301001 and ficha 113, which
    // nets to zero, give no line.
    Executa(u"ReceitaExtra"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaExtra.txt"_s),
                               {ExtraEsperada("201009", "0000000000000000218810101", "1", "0000000000200,00"),
                                ExtraEsperada("201009", "0000000000000000218810103", "2", "0000000000008,00"),
                                ExtraEsperada("201009", "0000000000000000451120200", "1", "0000000000050,00")}));
    // Ficha 115's receipt is left out: its extra-budget account 99 is
    // registered under no entity.
    EXPECT_EQ(Log(u"RECEITAEXTRA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{
                  Entrada(22, u"FICHA 115"_s,
                          u"REGISTRO EXTRAORÇAMENTÁRIO [99] DA FICHA NÃO CADASTRADO NA ENTIDADE - NÃO FOI EXPORTADO"_s,
                          u"INFORME NO MODULO CONTAS MENU \"RECEITA\", FICHAS DA RECEITA"_s)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// Entity 2 (none of 1, 3 and 4) has its payments sent, the ficha without a
// ledger account too; the transfer inside the unit and a payment of the same
// account and amount are two lines.
TEST_F(EscritoresReceita, DespesaExtraDeTodaEntidadeDaUnidadeComAsTransferenciasInternas)
{
    // Ficha 204 of entity 2 has neither BALCO nor BALCO_TCE and is written under its account 9,
    // 218830101. Fichas 201 and 202 have no BALCO_TCE and are written under 531200000 and
    // 532200000.
    Executa(u"DespesaExtra"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"DespesaExtra.txt"_s),
                               {ExtraEsperada("201009", "0000000000000000218820101", "1", "0000000000300,00"),
                                ExtraEsperada("201009", "0000000000000000218830101", "1", "0000000000045,00"),
                                ExtraEsperada("201009", "0000000000000000351120100", "1", "0000000000250,00"),
                                ExtraEsperada("201009", "0000000000000000351120100", "1", "0000000000250,00"),
                                ExtraEsperada("201009", "0000000000000000531200000", "1", "0000000000120,00"),
                                ExtraEsperada("201009", "0000000000000000532200000", "1", "0000000000080,00")}));
}

// A payment more on ficha 206 puts its account's amount above or below the
// transfer's 250,00 on the same account, or below zero: the file is ordered by
// every column written, the signed amount last, whatever part of the statement
// a line comes from (ordered by the other columns alone, the engine would put
// the transfer's 250,00 before the payments' -50,00).
TEST_F(EscritoresReceita, DespesaExtraOrdenadaPorTodasAsColunas)
{
    const struct { const char *pagamento, *tipo, *primeira, *segunda; } casos[] = {
        {"10.00", "1", "0000000000250,00", "0000000000260,00"},
        {"-20.00", "1", "0000000000230,00", "0000000000250,00"},
        {"-300.00", "2", "0000000000050,00", "0000000000250,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pagamento);
        // Deleting only the 20 March row keeps ficha 206's 250.00 of 8 March, so each case's
        // payment is added to it. With "10.00" the account reaches 260,00 and follows the
        // transfer's 250,00. With "-300.00" it nets to -50,00, which is written as 50,00 of type 2
        // and placed first.
        m_conexao->execute(u"DELETE FROM FIX_VIEWVAPAG WHERE FICHA = 206 AND DTPAG = ?"_s, {QDate(2014, 3, 20)});
        InsereLinha(*m_conexao, "FIX_VIEWVAPAG",
                    {{"FICHA", 206}, {"VAPAG", Valor(c.pagamento)}, {"DTPAG", QDate(2014, 3, 20)}});
        Executa(u"DespesaExtra"_s);
        EXPECT_TRUE(ConfereArquivo(Arquivo(u"DespesaExtra.txt"_s),
                                   {ExtraEsperada("201009", "0000000000000000218820101", "1", "0000000000300,00"),
                                    ExtraEsperada("201009", "0000000000000000218830101", "1", "0000000000045,00"),
                                    ExtraEsperada("201009", "0000000000000000351120100", c.tipo, c.primeira),
                                    ExtraEsperada("201009", "0000000000000000351120100", "1", c.segunda),
                                    ExtraEsperada("201009", "0000000000000000531200000", "1", "0000000000120,00"),
                                    ExtraEsperada("201009", "0000000000000000532200000", "1", "0000000000080,00")}));
    }
}

// Fichas collected or moved in March without their court revenue code or
// court ledger account (nor one on their extra-budget account): a line each,
// the code blank or the account zeros, the ficha named in the log. Movements
// without their amount add nothing to any line and are told one by one, two
// of one ficha and day as two entries; a transfer inside the unit whose
// origin account is not registered is told too.
TEST_F(EscritoresReceita, CodigosContasEValoresAusentesSaoLinhasProprias)
{
    fb::Attachment &c = *m_conexao;
    // Fichas 120, 121 and 106 have no COD_TCE. Fichas 116 and 117 point to extra-budget accounts
    // 10 and 11, which the next loop registers with a null BALCO_TCE. A zero in the last column
    // stores FICHA_EXTRA as null.
    const struct { int ficha, empresa; const char *EXTRA, *CODRE; fb::Value BALCO; int extra; } fichas[] = {
        {120, 1, "N", "1113.01.00", fb::Value(), 0}, {121, 1, "N", "1113.02.00", fb::Value(), 0},
        {106, 2, "N", "9510.03.00", fb::Value(), 0}, {116, 2, "S", "4000.01", u"2188.01.05"_s, 10},
        {117, 1, "S", "4000.01", u"2188.01.06"_s, 11},
    };
    for (const auto &f : fichas)
        InsereLinha(c, "RECDIS", {{"FICHA", f.ficha}, {"EMPRESA", f.empresa}, {"EXTRA", QString::fromLatin1(f.EXTRA)},
                                  {"CODRE", QString::fromLatin1(f.CODRE)}, {"BALCO", f.BALCO},
                                  {"FICHA_EXTRA", f.extra ? fb::Value(f.extra) : fb::Value()}});
    for (const auto &[extra, empresa] : {std::pair{10, 2}, std::pair{11, 1}})
        InsereLinha(c, "EXTRA", {{"EXTRA", extra}, {"EMPRESA", empresa}, {"BALCO_TCE", fb::Value()}});
    // Ficha 120's 15.00 gives type 1 and ficha 121's -4.00 gives type 2. With no code, both are
    // sorted first within entity 1, the -4.00 before the 15.00.
    InsereLinha(c, "FIX_RECEITA_NIVEL", {{"FICHA", 120}, {"N6", u"1"_s}, {"MES", Valor("15.00")}});
    InsereLinha(c, "FIX_RECEITA_NIVEL", {{"FICHA", 121}, {"N6", u"1"_s}, {"MES", Valor("-4.00")}});
    // Ficha 106's deduction row has no COD_TCE, so its -3.00 is written with a blank code and type
    // 2: without the deduction code, the type follows the sign.
    InsereLinha(c, "RECORC_DEDUCOES", {{"FICHA", 106}, {"CODRE_REF", u"9510.03.00"_s}, {"CODRE", u"9511.01"_s}});
    // Entries with a null value are logged and add nothing: ficha 103 on 6 March, ficha 100 on 12
    // March, and ficha 111 twice on 3 March, the second logged with "(2)". Ficha 116's 12.00 and
    // ficha 117's -6.00 give the zero-account lines of ReceitaExtra.
    const struct { int ficha; fb::Value deduz; QDate data; const char *valor; } entradas[] = {
        {106, 106, QDate(2014, 3, 9), "-3.00"}, {103, 103, QDate(2014, 3, 6), nullptr},
        {100, fb::Value(), QDate(2014, 3, 12), nullptr}, {116, fb::Value(), QDate(2014, 3, 9), "12.00"},
        {117, fb::Value(), QDate(2014, 3, 10), "-6.00"}, {111, fb::Value(), QDate(2014, 3, 3), nullptr},
        {111, fb::Value(), QDate(2014, 3, 3), nullptr},
    };
    for (const auto &e : entradas)
        InsereLinha(c, "RECEIT", {{"FICHA", e.ficha}, {"FICHADEDUZ", e.deduz}, {"DTLAN", e.data},
                                  {"VAREC", Valor(e.valor)}});
    // Expense fichas 208 and 209 use accounts 11 and 10, neither of which has a BALCO_TCE, so
    // their payments of 33.00 and 44.00 become zero-account lines.
    for (const auto &[ficha, empresa, extra] : {std::tuple{208, 1, 11}, std::tuple{209, 2, 10}})
        InsereLinha(c, "DESDIS", {{"FICHA", ficha}, {"EMPRESA", empresa}, {"EXTRA", u"S"_s}, {"BALCO", u"2188.02.09"_s},
                                  {"RPROC", u"N"_s}, {"FICHA_EXTRA", extra}});
    const struct { int ficha; const char *valor; QDate data; } pagamentos[] = {
        {208, "33.00", QDate(2014, 3, 11)}, {209, "44.00", QDate(2014, 3, 12)}, {200, nullptr, QDate(2014, 3, 15)},
    };
    for (const auto &p : pagamentos)
        InsereLinha(c, "FIX_VIEWVAPAG", {{"FICHA", p.ficha}, {"VAPAG", Valor(p.valor)}, {"DTPAG", p.data}});
    // Transfer 11, inside the unit and without a value, and transfer 12, from an account DESCON
    // does not hold, are both reported in the DespesaExtra log and add no line.
    InsereLinha(c, "TRANSFENTIDADE", {{"ID", 11}, {"ENTIDADEORIGEM", 1}, {"ENTIDADEDESTINO", 2}, {"CONTAORIGEM", u"1-1"_s},
                                      {"CONTADESTINO", u"2-2"_s}, {"VALOR", fb::Value()}, {"DTLAN", QDate(2014, 3, 19)}});
    InsereLinha(c, "TRANSFENTIDADE", {{"ID", 12}, {"ENTIDADEORIGEM", 2}, {"ENTIDADEDESTINO", 1},
                                      {"CONTAORIGEM", u"NAO-EXISTE"_s}, {"CONTADESTINO", u"1-1"_s},
                                      {"VALOR", Valor("5.00")}, {"DTLAN", QDate(2014, 3, 20)}});

    const QString naoExportado = u" - NÃO FOI EXPORTADO"_s;
    const QString valorReceita = u"INFORME O VALOR DO LANÇAMENTO NO MODULO CONTAS MENU \"RECEITA\""_s;
    const QString contaTce = u"INFORME A CONTA CONTÁBIL DO TCE DA FICHA NESSE MODULO, MENU CADASTRO AUXILIARES, "
                             "RELACIONAMENTO DE RECEITA EXTRA OU DE DESPESA EXTRA"_s;
    // The first argument is 22 for ReceitaExtra's entries and 23 for DespesaExtra's, as in the
    // other tests. The zeros in the message are the 25 written in place of the account.
    const auto semConta = [&](int seq, const char *ficha) {
        return Entrada(seq, u"FICHA %1 / CODIGO DA CONTA CONTABIL"_s.arg(QLatin1String(ficha)),
                       u"CODIGO DA CONTA CONTABIL NÃO INFORMADO (GRAVADO [0000000000000000000000000])"_s, contaTce);
    };

    // Within an entity the lines without a code come first (the engine puts
    // nulls first), by amount.
    Executa(u"ReceitaOrcamentaria"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"ReceitaOrcamentaria.txt"_s),
                               {ReceitaOrcamentariaEsperada("201009", "", "2", "0000000000004,00"),
                                ReceitaOrcamentariaEsperada("201009", "", "1", "0000000000015,00"),
                                ReceitaOrcamentariaEsperada("201009", "11120400", "1", "0000000000100,00"),
                                ReceitaOrcamentariaEsperada("201009", "9511120400", "3", "0000000000020,00"),
                                ReceitaOrcamentariaEsperada("201009", "", "2", "0000000000003,00"),
                                ReceitaOrcamentariaEsperada("201009", "1722010100", "2", "0000000000030,00")}));
    const QString codigoReceita = u"INFORME O CÓDIGO DO TCE DA RECEITA NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                                  "TABELA DA RECEITA"_s;
    const QString semCodigo = u"CODIGO DA RECEITA NÃO INFORMADO (GRAVADO [          ])"_s;
    // The three entries follow the order of the file's blank-code lines: ficha 121's 4,00, ficha
    // 120's 15,00, then ficha 106's 3,00 of entity 2.
    EXPECT_EQ(LogDe(u"RECEITAORCAMENTARIA.TXT: CODIGO DO TCE INVALIDO"_s),
              (std::vector<EntradaLog>{
                  Entrada(21, u"FICHA DA RECEITA 121 / CODIGO DA RECEITA"_s, semCodigo, codigoReceita),
                  Entrada(21, u"FICHA DA RECEITA 120 / CODIGO DA RECEITA"_s, semCodigo, codigoReceita),
                  Entrada(21, u"FICHA DA DEDUÇÃO 106 / CODIGO DA RECEITA"_s, semCodigo, codigoReceita)}));
    EXPECT_EQ(LogDe(u"RECEITAORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{
                  Entrada(21, u"FICHA DA DEDUÇÃO 103 LANÇAMENTO DE 06/03/2014"_s,
                          u"VALOR DO LANÇAMENTO DA RECEITA NÃO INFORMADO"_s + naoExportado, valorReceita),
                  Entrada(21, u"FICHA DA RECEITA 100 LANÇAMENTO DE 12/03/2014"_s,
                          u"VALOR DO LANÇAMENTO DA RECEITA NÃO INFORMADO"_s + naoExportado, valorReceita)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    // The extra-budget files: their lines, the fichas told without an
    // account, the rows told left out.
    const struct
    {
        const char *escritor;
        std::vector<LinhaEsperada> linhas;
        std::vector<EntradaLog> semConta, omitidas;
    } extras[] = {
        {"ReceitaExtra",
         {ExtraEsperada("201009", "0000000000000000000000000", "1", "0000000000012,00"),
          ExtraEsperada("201009", "0000000000000000000000000", "2", "0000000000006,00"),
          ExtraEsperada("201009", "0000000000000000218810101", "1", "0000000000200,00"),
          ExtraEsperada("201009", "0000000000000000218810103", "2", "0000000000008,00"),
          ExtraEsperada("201009", "0000000000000000451120200", "1", "0000000000050,00")},
         {semConta(22, "116"), semConta(22, "117")},
         {Entrada(22, u"FICHA 111 LANÇAMENTO DE 03/03/2014"_s,
                  u"VALOR DO LANÇAMENTO DA RECEITA NÃO INFORMADO"_s + naoExportado, valorReceita),
          Entrada(22, u"FICHA 111 LANÇAMENTO DE 03/03/2014 (2)"_s,
                  u"VALOR DO LANÇAMENTO DA RECEITA NÃO INFORMADO"_s + naoExportado, valorReceita),
          Entrada(22, u"FICHA 115"_s,
                  u"REGISTRO EXTRAORÇAMENTÁRIO [99] DA FICHA NÃO CADASTRADO NA ENTIDADE"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU \"RECEITA\", FICHAS DA RECEITA"_s)}},
        {"DespesaExtra",
         {ExtraEsperada("201009", "0000000000000000000000000", "1", "0000000000033,00"),
          ExtraEsperada("201009", "0000000000000000000000000", "1", "0000000000044,00"),
          ExtraEsperada("201009", "0000000000000000218820101", "1", "0000000000300,00"),
          ExtraEsperada("201009", "0000000000000000218830101", "1", "0000000000045,00"),
          ExtraEsperada("201009", "0000000000000000351120100", "1", "0000000000250,00"),
          ExtraEsperada("201009", "0000000000000000351120100", "1", "0000000000250,00"),
          ExtraEsperada("201009", "0000000000000000531200000", "1", "0000000000120,00"),
          ExtraEsperada("201009", "0000000000000000532200000", "1", "0000000000080,00")},
         {semConta(23, "208"), semConta(23, "209")},
         {Entrada(23, u"FICHA 200 PAGAMENTO DE 15/03/2014"_s, u"VALOR DO PAGAMENTO NÃO INFORMADO"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 3-PAGAMENTO"_s),
          Entrada(23, u"TRANSFERÊNCIA 11 DA ENTIDADE 1 PARA A ENTIDADE 2"_s,
                  u"VALOR DA TRANSFERÊNCIA ENTRE ENTIDADES NÃO INFORMADO"_s + naoExportado,
                  u"INFORME O VALOR DA TRANSFERÊNCIA NO MODULO CONTAS"_s),
          Entrada(23, u"TRANSFERÊNCIA 12 DA ENTIDADE 2 PARA A ENTIDADE 1"_s,
                  u"CONTA BANCÁRIA [NAO-EXISTE] NÃO CADASTRADA"_s + naoExportado,
                  u"INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s)}},
    };
    for (const auto &x : extras) {
        SCOPED_TRACE(x.escritor);
        const QString nome = QString::fromLatin1(x.escritor);
        // Clearing the log before each writer keeps the entries of the ReceitaOrcamentaria run,
        // and of the previous row, out of these comparisons.
        m_log.recria();
        Executa(nome);
        EXPECT_TRUE(ConfereArquivo(Arquivo(nome + u".txt"_s), x.linhas));
        EXPECT_EQ(LogDe(nome.toUpper() + u".TXT: CODIGO DO TCE INVALIDO"_s), x.semConta);
        EXPECT_EQ(LogDe(nome.toUpper() + u".TXT: REGISTRO NÃO EXPORTADO"_s), x.omitidas);
        EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
    }
}

TEST_F(EscritoresReceita, TransferenciasComOutrasUnidadesPorUnidadeETipo)
{
    // Received transfers come only from units 301001 and 401001. Entity 4's 40.00 to entity 2 is
    // 40,00 of type 9, and the 999.00 of 1 April is outside the month.
    Executa(u"TransfRecebida"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"TransfRecebida.txt"_s),
                               {TransferenciaEsperada("301001", "8", "0000000000200,00"),
                                TransferenciaEsperada("301001", "9", "0000000001000,00"),
                                TransferenciaEsperada("401001", "9", "0000000000040,00")}));
    // The transfer from entity 5, which has no court code, is told.
    EXPECT_EQ(Log(u"TRANSFRECEBIDA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{Entrada(
                  24, u"TRANSFERÊNCIA 6 DA ENTIDADE 5 PARA A ENTIDADE 1"_s,
                  u"ENTIDADE [5] NÃO CADASTRADA OU SEM CÓDIGO DO TCE - NÃO FOI EXPORTADO"_s,
                  u"INFORME O CÓDIGO DO TCE DA ENTIDADE NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, "
                  "RELACIONAMENTO DAS ENTIDADES"_s)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
    m_log.recria();
    // Among granted transfers, entity 1's 600.00 to entity 4, which is of kind 2, is type 1, and
    // entity 2's 150.00 to entity 3 is type 9.
    Executa(u"TransfConcedida"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"TransfConcedida.txt"_s),
                               {TransferenciaEsperada("301001", "9", "0000000000150,00"),
                                TransferenciaEsperada("401001", "1", "0000000000600,00")}));
    EXPECT_EQ(Log(u""_s), std::vector<EntradaLog>{});
    EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");
}

// Transfers with other managing units entered without their amount: none is
// a line, and each is told. Alone on its unit and kind (from entity 6) it
// would have been a transfer of zero; among others, it changes no sum.
TEST_F(EscritoresReceita, TransferenciaSemValorNaoEhLinhaEEhAvisada)
{
    fb::Attachment &c = *m_conexao;
    // Entity 6 gets its own unit, 501001, but no transfer with a value, so no 501001 line appears
    // in either file.
    InsereLinha(c, "TABEMPRESA", {{"EMPRESA", 6}, {"CODAUDESP", 501001}, {"TIPO", 1}});
    const struct { int id, origem, destino; QDate data; } semValor[] = {
        {11, 6, 1, QDate(2014, 3, 19)}, {12, 3, 1, QDate(2014, 3, 20)}, {13, 2, 4, QDate(2014, 3, 21)}};
    for (const auto &t : semValor)
        InsereLinha(c, "TRANSFENTIDADE", {{"ID", t.id}, {"ENTIDADEORIGEM", t.origem}, {"ENTIDADEDESTINO", t.destino},
                                          {"CONTAORIGEM", u"%1-%1"_s.arg(t.origem)},
                                          {"CONTADESTINO", u"%1-%1"_s.arg(t.destino)}, {"VALOR", fb::Value()},
                                          {"DTLAN", t.data}});
    const QString semValorTexto = u"VALOR DA TRANSFERÊNCIA ENTRE ENTIDADES NÃO INFORMADO - NÃO FOI EXPORTADO"_s;
    const QString solucao = u"INFORME O VALOR DA TRANSFERÊNCIA NO MODULO CONTAS"_s;

    Executa(u"TransfRecebida"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"TransfRecebida.txt"_s),
                               {TransferenciaEsperada("301001", "8", "0000000000200,00"),
                                TransferenciaEsperada("301001", "9", "0000000001000,00"),
                                TransferenciaEsperada("401001", "9", "0000000000040,00")}));
    EXPECT_EQ(LogDe(u"TRANSFRECEBIDA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{
                  Entrada(24, u"TRANSFERÊNCIA 11 DA ENTIDADE 6 PARA A ENTIDADE 1"_s, semValorTexto, solucao),
                  Entrada(24, u"TRANSFERÊNCIA 12 DA ENTIDADE 3 PARA A ENTIDADE 1"_s, semValorTexto, solucao),
                  Entrada(24, u"TRANSFERÊNCIA 6 DA ENTIDADE 5 PARA A ENTIDADE 1"_s,
                          u"ENTIDADE [5] NÃO CADASTRADA OU SEM CÓDIGO DO TCE - NÃO FOI EXPORTADO"_s,
                          u"INFORME O CÓDIGO DO TCE DA ENTIDADE NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, "
                          "RELACIONAMENTO DAS ENTIDADES"_s)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    // Clearing the log keeps the TransfRecebida entries out of the TransfConcedida check.
    m_log.recria();
    Executa(u"TransfConcedida"_s);
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"TransfConcedida.txt"_s),
                               {TransferenciaEsperada("301001", "9", "0000000000150,00"),
                                TransferenciaEsperada("401001", "1", "0000000000600,00")}));
    EXPECT_EQ(Log(u"TRANSFCONCEDIDA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{
                  Entrada(25, u"TRANSFERÊNCIA 13 DA ENTIDADE 2 PARA A ENTIDADE 4"_s, semValorTexto, solucao)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

// Revenue entries without their date belong to no month: no file reads
// them, and each one of a ficha the file reads is told, two of one ficha as
// two entries; another managing unit's (ficha 112) is not this run's.
TEST_F(EscritoresReceita, LancamentoDaReceitaSemDataEhAvisado)
{
    // The files are captured before the dateless rows are added, so the later runs must reproduce
    // them byte for byte.
    std::map<QString, QByteArray> antes;
    for (const char *escritor : {"ReceitaOrcamentaria", "ReceitaExtra"}) {
        Executa(QString::fromLatin1(escritor));
        antes[QString::fromLatin1(escritor)] = Arquivo(QString::fromLatin1(escritor) + u".txt"_s);
    }
    // Ficha 112 belongs to unit 301001, so its dateless entry appears in no log of this run. Ficha
    // 111's two equal entries give two log entries, the second with "(2)".
    const struct { int ficha; fb::Value deduz; const char *valor; } semData[] = {
        {100, fb::Value(), "9.00"}, {103, 103, "-2.00"}, {111, fb::Value(), "4.00"}, {111, fb::Value(), "4.00"},
        {112, fb::Value(), "3.00"}};
    for (const auto &e : semData)
        InsereLinha(*m_conexao, "RECEIT", {{"FICHA", e.ficha}, {"FICHADEDUZ", e.deduz}, {"DTLAN", fb::Value()},
                                           {"VAREC", Valor(e.valor)}});
    const QString falta = u"DATA DO LANÇAMENTO DA RECEITA NÃO INFORMADA: NÃO PERTENCE A NENHUM MÊS - NÃO FOI EXPORTADO"_s;
    const QString solucao = u"INFORME A DATA DO LANÇAMENTO NO MODULO CONTAS MENU \"RECEITA\""_s;

    // The capture runs above already logged ficha 115; clearing keeps only this run's entries.
    m_log.recria();
    Executa(u"ReceitaOrcamentaria"_s);
    EXPECT_EQ(Arquivo(u"ReceitaOrcamentaria.txt"_s), antes.at(u"ReceitaOrcamentaria"_s));
    EXPECT_EQ(LogDe(u"RECEITAORCAMENTARIA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{Entrada(21, u"FICHA DA DEDUÇÃO 103 LANÇAMENTO SEM DATA"_s, falta, solucao),
                                       Entrada(21, u"FICHA DA RECEITA 100 LANÇAMENTO SEM DATA"_s, falta, solucao)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    m_log.recria();
    Executa(u"ReceitaExtra"_s);
    EXPECT_EQ(Arquivo(u"ReceitaExtra.txt"_s), antes.at(u"ReceitaExtra"_s));
    EXPECT_EQ(LogDe(u"RECEITAEXTRA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{
                  Entrada(22, u"FICHA 111 LANÇAMENTO SEM DATA"_s, falta, solucao),
                  Entrada(22, u"FICHA 111 LANÇAMENTO SEM DATA (2)"_s, falta, solucao),
                  Entrada(22, u"FICHA 115"_s,
                          u"REGISTRO EXTRAORÇAMENTÁRIO [99] DA FICHA NÃO CADASTRADO NA ENTIDADE - NÃO FOI EXPORTADO"_s,
                          u"INFORME NO MODULO CONTAS MENU \"RECEITA\", FICHAS DA RECEITA"_s)}));
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");
}

TEST_F(EscritoresReceita, MesSemMovimentoDeixaOsCincoArquivosVazios)
{
    // Every dated row of the fixture falls in February, March or April, so month 5 has no
    // movement.
    DefineMes(5);
    // The stand-in for the host's revenue procedure ignores the period.
    m_conexao->execute(u"DELETE FROM FIX_RECEITA_NIVEL"_s);
    for (const char *escritor : {"ReceitaOrcamentaria", "ReceitaExtra", "DespesaExtra", "TransfRecebida",
                                 "TransfConcedida"}) {
        SCOPED_TRACE(escritor);
        const QString nome = QString::fromLatin1(escritor);
        Executa(nome);
        // An empty month gives an empty QByteArray, not a file of blank lines, and every writer
        // ends in "estado 3".
        EXPECT_EQ(Arquivo(nome + u".txt"_s), QByteArray());
        EXPECT_EQ(EstadoFinal(), "estado 3");
    }
}

TEST(TiposReceita, DeducaoPeloCodigoOsDemaisPeloSinal)
{
    // For the budget type, the deduction code 9511120400 gives 3 for both -20.00 and 5.00. Other
    // codes, including a blank one, give 1 for a positive amount and 2 for zero or a negative one.
    // The extra type looks only at the amount: 1 when positive, 2 otherwise.
    const struct { const char *codigo, *valor, *orcamentaria, *extra; } casos[] = {
        {"11120400", "100.00", "1", "1"}, {"11120400", "-30.00", "2", "2"}, {"11120400", "0", "2", "2"},
        {"9511120400", "-20.00", "3", "2"}, {"9511120400", "5.00", "3", "1"}, {"", "0.01", "1", "1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.valor);
        EXPECT_EQ(TipoReceitaOrcamentaria(QString::fromLatin1(c.codigo), Valor(c.valor)), QString::fromLatin1(c.orcamentaria));
        EXPECT_EQ(TipoMovimentoExtra(Valor(c.valor)), QString::fromLatin1(c.extra));
    }
    // A null amount counts as not positive and gives type 2.
    EXPECT_EQ(TipoMovimentoExtra(fb::Value()), u"2"_s);
}

} // namespace
