/*
 * Tests the ConciliacaoBancaria, SaldoInicial and SaldoMensal writers. Each test fills the host's
 * account, reconciliation-item and movement data, runs the named writer with Executa and compares
 * the produced text file line by line with ConfereArquivo. The SaldosBancarios fixture adds two
 * builders to EscritoresBancos: Item inserts one FIX_CONCILIA row, and Conta fills a ContaBancaria
 * with a number, an entity and a ledger account. Each test then checks the status events recorded
 * in m_status and the final state. A second run with nothing to write shows the empty case, which
 * gives a zero-byte file and state 3.
 */
#include "BancosTeste.h"

#include "sagres/ContextoExecucao.h"

#include "platform/fb/Decimal.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// One line of "ConciliacaoBancaria.txt", field by field.
LinhaEsperada LinhaConciliacao(const QString &ug, const QString &conta, const QString &numero, const QString &grupo,
                               const QString &descricao, const QString &data, const QString &cheque,
                               const QString &valor)
{
    // The third entry of each field is its width and matches the fixed texts given (11 zeros, 6
    // zeros, a description padded to 150), so one line holds 224 characters. The UG, account,
    // number, date, cheque and value texts come from the caller exactly as the file must hold
    // them, for example the value 0000000000012,50 with a decimal comma.
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"conta bancaria", "numerico", 12, conta},
        {"numero da linha", "numerico", 8, numero},
        {"grupo", "bruto", 1, grupo},
        {"descricao", "texto", 150, Branco(descricao, 150)},
        {"data", "data", 8, data},
        {"cheque", "numerico", 6, cheque},
        {"zeros", "numerico", 11, u"00000000000"_s},
        {"valor", "valor", 16, valor},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// Fixture for the bank-balance writers. Its helpers only prepare rows; running a writer and
// checking its output use the inherited Executa, Arquivo, ConfereArquivo and EstadoFinal.
class SaldosBancarios : public EscritoresBancos
{
protected:
    // One item of the host's reconciliation of `conta`.
    void Item(const QString &conta, int grupo, const fb::Value &nome, const QDate &data, const fb::Value &cheque,
              const fb::Value &credito, const fb::Value &debito, const fb::Value &saldo) const
    {
        // The eight values bind to the placeholders in the listed column order, so the credit
        // argument lands in CREDI and the debit argument in DEBIT.
        Sql(u"INSERT INTO FIX_CONCILIA (CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {conta, grupo, nome, data, cheque, credito, debito, saldo});
    }

    // Only the number, entity and ledger account are set. Callers change fields such as
    // DT_INSERIR, SALDOINICIAL or DTLAN on the returned copy before calling Insere.
    ContaBancaria Conta(const QString &numero, int empresa, const fb::Value &balco) const
    {
        ContaBancaria c;
        // Three assignments joined by the comma operator, evaluated left to right as one
        // statement.
        c.CONTA = numero, c.EMPRESA = empresa, c.BALCO = balco;
        return c;
    }
};

// Every item of the accounts already exported, by entity, account, date and
// group (highest first), numbered across the file; an item of a group above 4
// is left out; two equal fees of one day stay two items.
TEST_F(SaldosBancarios, ConciliacaoNumeraCadaItemDasContasJaExportadas)
{
    // Entity 1's ordinary account; its number 12345-6 is written with the dash dropped and
    // zero-padded to 000000123456.
    Insere(Conta(u"12345-6"_s, 1, u"1111201"_s));
    Insere(Conta(u"CX"_s, 1, u"3111101"_s));              // cash
    ContaBancaria camara = Conta(u"555-1"_s, 2, fb::Value());   // no ledger account: an ordinary account
    camara.DT_INSERIR = QDate(2014, 3, 31);
    Insere(camara);
    ContaBancaria abril = Conta(u"777-7"_s, 1, u"1111201"_s);
    // Inserted the day after the period, so its balance item gives no line.
    abril.DT_INSERIR = QDate(2014, 4, 1);
    Insere(abril);
    ContaBancaria semMes = Conta(u"888-8"_s, 1, u"1111201"_s);
    // With no insertion date the account is left out too.
    semMes.DT_INSERIR = QDate();
    Insere(semMes);
    Insere(Conta(u"999-9"_s, 3, u"1111201"_s));           // another managing unit

    // dia31 is also the date written for the items below whose date is empty or invalid.
    const QDate dia10(2014, 3, 10), dia31(2014, 3, 31);
    // Group 0 is written as group 1. It is the last line of this account, because on 31/03 it has
    // the lowest group.
    Item(u"12345-6"_s, 0, u"Saldo do extrato"_s, dia31, fb::Value(), fb::Value(), fb::Value(), Valor("1500.75"));
    Item(u"12345-6"_s, 2, u"Tarifa bancária"_s, dia10, u""_s, fb::Value(), Valor("12.50"), fb::Value());
    Item(u"12345-6"_s, 2, u"Tarifa bancária"_s, dia10, u""_s, fb::Value(), Valor("12.50"), fb::Value());
    // Host group 1 is written as group 2; cheque 1234 is zero-padded to 001234, and the credit
    // 300.00 is the value.
    Item(u"12345-6"_s, 1, u"Cheque não compensado"_s, dia10, u"1234"_s, Valor("300.00"), fb::Value(), fb::Value());
    // A blank name, a null date, a blank cheque and a negative credit are written as SEM
    // DESCRICAO, 31032014, 000000 and the unsigned 50,00.
    Item(u"12345-6"_s, 3, u"  "_s, QDate(), u" "_s, Valor("-50.00"), fb::Value(), fb::Value());
    // Group 5 is outside the reconciliation and gives no line.
    Item(u"12345-6"_s, 5, u"Fora da conciliação"_s, dia10, fb::Value(), Valor("1.00"), fb::Value(), fb::Value());
    // Group 4 stays 4. Credit and debit are added, 10.00 + 5.25 = 15,25, and the seven-digit
    // cheque keeps its first six digits, 987654. The cash account's lines carry the account number
    // 000000000000.
    Item(u"CX"_s, 4, u"Depósito não creditado"_s, QDate(2014, 3, 15), u"9876543"_s, Valor("10.00"), Valor("5.25"),
         fb::Value());
    // The date 1899-12-30 comes out as 31032014, like the empty date, and this line comes before
    // the 15/03 deposit.
    Item(u"CX"_s, 4, u"Sem data válida"_s, QDate(1899, 12, 30), fb::Value(), Valor("1.00"), fb::Value(), fb::Value());
    // -20.10 is written unsigned as 20,10; it is the only line of UG 201002 and it ends the file.
    Item(u"555-1"_s, 0, u"Saldo"_s, dia31, fb::Value(), fb::Value(), fb::Value(), Valor("-20.10"));
    // 777-7, 888-8 and 999-9 give no line although each has a balance: inserted after the period,
    // no insertion date, and another managing unit.
    Item(u"777-7"_s, 0, u"Saldo"_s, dia31, fb::Value(), fb::Value(), fb::Value(), Valor("1.00"));
    Item(u"888-8"_s, 0, u"Saldo"_s, dia31, fb::Value(), fb::Value(), fb::Value(), Valor("1.00"));
    Item(u"999-9"_s, 0, u"Saldo"_s, dia31, fb::Value(), fb::Value(), fb::Value(), Valor("1.00"));

    Executa(u"ConciliacaoBancaria"_s);

    // c1 and caixa are the account fields expected for 12345-6 and for the cash account.
    const QString c1 = u"000000123456"_s, caixa = u"000000000000"_s;
    // Expected order: the five lines of 12345-6 by date, then by group from highest; the two cash
    // lines; then entity 2's account. Numbering runs from 00000001 to 00000008 across all accounts
    // without restarting.
    EXPECT_TRUE(ConfereArquivo(
        Arquivo(u"ConciliacaoBancaria.txt"_s),
        {LinhaConciliacao(u"201001"_s, c1, u"00000001"_s, u"5"_s, u"TARIFA BANCARIA"_s, u"10032014"_s,
                          u"000000"_s, u"0000000000012,50"_s),
         LinhaConciliacao(u"201001"_s, c1, u"00000002"_s, u"5"_s, u"TARIFA BANCARIA"_s, u"10032014"_s,
                          u"000000"_s, u"0000000000012,50"_s),
         LinhaConciliacao(u"201001"_s, c1, u"00000003"_s, u"2"_s, u"CHEQUE NAO COMPENSADO"_s, u"10032014"_s,
                          u"001234"_s, u"0000000000300,00"_s),
         LinhaConciliacao(u"201001"_s, c1, u"00000004"_s, u"3"_s, u"SEM DESCRICAO"_s, u"31032014"_s, u"000000"_s,
                          u"0000000000050,00"_s),
         LinhaConciliacao(u"201001"_s, c1, u"00000005"_s, u"1"_s, u"SALDO DO EXTRATO"_s, u"31032014"_s,
                          u"000000"_s, u"0000000001500,75"_s),
         LinhaConciliacao(u"201001"_s, caixa, u"00000006"_s, u"4"_s, u"SEM DATA VALIDA"_s, u"31032014"_s,
                          u"000000"_s, u"0000000000001,00"_s),
         LinhaConciliacao(u"201001"_s, caixa, u"00000007"_s, u"4"_s, u"DEPOSITO NAO CREDITADO"_s, u"15032014"_s,
                          u"987654"_s, u"0000000000015,25"_s),
         LinhaConciliacao(u"201002"_s, u"000000005551"_s, u"00000008"_s, u"1"_s, u"SALDO"_s, u"31032014"_s,
                          u"000000"_s, u"0000000000020,10"_s)}));
    // The third recorded event is the progress total: 8 items, the same as the number of lines
    // written here.
    EXPECT_EQ(m_status.eventos.at(2), "linhas 8");
    // A run that writes lines ends with a state that carries column data; the empty run below ends
    // in state 3 instead.
    EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");
    // Log(QString()) must be empty: none of these items produces a log entry.
    EXPECT_EQ(Log(QString()), std::vector<EntradaLog>{});

    // Nothing to reconcile: an empty file.
    Sql(u"DELETE FROM FIX_CONCILIA"_s);
    // The accounts stay in place; only the reconciliation items are removed.
    Executa(u"ConciliacaoBancaria"_s);
    // With no items the file has zero bytes.
    EXPECT_EQ(Arquivo(u"ConciliacaoBancaria.txt"_s), QByteArray());
    EXPECT_EQ(EstadoFinal(), "estado 3");
}

// Opening balances up to the period end: each ordinary account of the unit's
// entities, and the cash accounts summed per entity.
TEST_F(SaldosBancarios, SaldoInicialPorContaECaixaPorEntidade)
{
    // Each row gives the account number, entity, ledger account, opening balance (nullptr for
    // none) and opening date.
    const struct { const char *conta; int empresa; fb::Value balco; const char *saldo; QDate abertura; } contas[] = {
        {"12345-6", 1, u"1111201"_s, "1000.00", QDate(2014, 1, 1)},
        {"2222-2", 1, fb::Value(), "-250.50", QDate(2014, 3, 31)},      // no ledger account: ordinary
        {"CX1", 1, u"3111101"_s, "100.00", QDate(2014, 1, 1)},
        {"CX2", 1, u"3111102"_s, "50.25", QDate(2014, 2, 1)},
        {"CX3", 2, u"3111101"_s, "10.00", QDate(2014, 1, 1)},
        {"3333-3", 1, u"1111201"_s, "9.00", QDate(2014, 4, 1)},         // opened after the period
        {"4444-4", 1, u"1111201"_s, nullptr, QDate(2014, 1, 1)},        // no balance: no line
        {"5555-5", 3, u"1111201"_s, "7.00", QDate(2014, 1, 1)},         // another managing unit
    };
    for (const auto &c : contas) {
        ContaBancaria conta = Conta(QString::fromLatin1(c.conta), c.empresa, c.balco);
        conta.SALDOINICIAL = Valor(c.saldo);
        // DTLAN is the opening date checked against the period end: 2014-03-31 is in, 2014-04-01
        // is out.
        conta.DTLAN = c.abertura;
        Insere(conta);
    }

    Executa(u"SaldoInicial"_s);

    // Expected: entity 1's cash, CX1 + CX2 = 100.00 + 50.25 = 150,25, as one line with account
    // 000000000000, listed first; 12345-6; 2222-2, with -250.50 written unsigned as 250,50; and
    // entity 2's CX3 alone as 10,00 under 201002.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"SaldoInicial.txt"_s),
                               {LinhaSaldo(u"201001"_s, u"000000000000"_s, u"0000000000150,25"_s),
                                LinhaSaldo(u"201001"_s, u"000000123456"_s, u"0000000001000,00"_s),
                                LinhaSaldo(u"201001"_s, u"000000022222"_s, u"0000000000250,50"_s),
                                LinhaSaldo(u"201002"_s, u"000000000000"_s, u"0000000000010,00"_s)}));
    // The progress total is 5, one per account read (12345-6, 2222-2, CX1, CX2, CX3), so five row
    // events come before four written lines. The run ends with a file advance, the state and a
    // message pass.
    EXPECT_EQ(m_status.eventos,
              (std::vector<std::string>{"novo 201009032014SaldoInicial.txt", "legenda [33. SALDOINICIAL]",
                                        "linhas 5", "linha", "linha", "linha", "linha", "linha", "arquivo",
                                        "estado 1 com colunas", "mensagens"}));

    // "Não Exportar Arquivos Iniciais": an empty file.
    m_ctx.janela.chINICIAL = true;
    // Cleared so the second run's events are compared on their own.
    m_status.eventos.clear();
    Executa(u"SaldoInicial"_s);
    EXPECT_EQ(Arquivo(u"SaldoInicial.txt"_s), QByteArray());
    // With the option set, no row is counted or advanced: the file is still announced, written
    // empty and closed with state 3.
    EXPECT_EQ(m_status.eventos,
              (std::vector<std::string>{"novo 201009032014SaldoInicial.txt", "legenda [33. SALDOINICIAL]", "arquivo",
                                        "estado 3", "mensagens"}));
}

// Month-end balances from the cash book up to the period end: one line per
// ordinary account, and the cash accounts summed into one line per managing
// unit.
TEST_F(SaldosBancarios, SaldoMensalContasECaixaDaUnidade)
{
    // Mapping entity 2 to UG 201001 puts 2222-2 and CX2 into the same unit as entity 1, so CX2
    // joins CX1 in one cash line.
    m_ctx.gestoras[2] = u"201001"_s;   // entities 1 and 2 make one managing unit here
    const QDate marco(2014, 3, 10), abril(2014, 4, 1);
    Insere(Conta(u"12345-6"_s, 1, u"1111201"_s));
    // The balance is the third argument less the fourth, summed over movements up to the period
    // end: 1000.00 − 200.50 = 799.50. The April 10.00 is not counted.
    Movimento(u"12345-6"_s, QDate(2014, 1, 5), Valor("1000.00"), fb::Value());
    Movimento(u"12345-6"_s, marco, fb::Value(), Valor("200.50"));
    Movimento(u"12345-6"_s, abril, Valor("10.00"), fb::Value());           // after the period
    // The account field keeps only digits: 12'3-4 becomes 000000001234.
    Insere(Conta(u"12'3-4"_s, 1, u"1111202"_s));                              // a quote in the number
    Movimento(u"12'3-4"_s, marco, fb::Value(), Valor("30.00"));              // overdrawn: written unsigned
    // With no movements the account is still written, with the balance 0,00.
    Insere(Conta(u"2222-2"_s, 2, fb::Value()));                               // no ledger account: ordinary
    Insere(Conta(u"CX1"_s, 1, u"3111101"_s));
    Movimento(u"CX1"_s, marco, Valor("100.00"), fb::Value());                // credits only
    Insere(Conta(u"CX2"_s, 2, u"3111102"_s));
    // 80.25 − 30.00 = 50.25, which added to CX1's 100.00 gives the cash line's 150,25.
    Movimento(u"CX2"_s, marco, Valor("80.25"), Valor("30.00"));
    // Entity 3 and its accounts are left out unless the run is consolidated.
    Insere(Conta(u"CX3"_s, 3, u"3111101"_s));                                  // another managing unit
    Movimento(u"CX3"_s, marco, Valor("7.00"), fb::Value());
    Insere(Conta(u"5555-5"_s, 3, u"1111201"_s));

    Executa(u"SaldoMensal"_s);

    // Order: entity 1's ordinary accounts, then entity 2's, then the unit's single cash line last.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"SaldoMensal.txt"_s),
                               {LinhaSaldo(u"201001"_s, u"000000001234"_s, u"0000000000030,00"_s),
                                LinhaSaldo(u"201001"_s, u"000000123456"_s, u"0000000000799,50"_s),
                                LinhaSaldo(u"201001"_s, u"000000022222"_s, u"0000000000000,00"_s),
                                LinhaSaldo(u"201001"_s, u"000000000000"_s, u"0000000000150,25"_s)}));
    // Five rows are counted, the three ordinary accounts and CX1 and CX2, although the two cash
    // accounts become a single line.
    EXPECT_EQ(m_status.eventos.at(2), "linhas 5");
    EXPECT_EQ(EstadoFinal(), "estado 1 com colunas");

    // Consolidated: each managing unit keeps its own cash line.
    m_ctx.janela.chConsolidado = true;
    // The gestoras mapping is not reset, so entity 2 still belongs to 201001.
    Executa(u"SaldoMensal"_s);
    // Consolidation adds entity 3's rows under 201003: 5555-5, with no movements, as 0,00 among
    // the ordinary lines, and CX3's 7.00 as a second cash line after 201001's.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"SaldoMensal.txt"_s),
                               {LinhaSaldo(u"201001"_s, u"000000001234"_s, u"0000000000030,00"_s),
                                LinhaSaldo(u"201001"_s, u"000000123456"_s, u"0000000000799,50"_s),
                                LinhaSaldo(u"201001"_s, u"000000022222"_s, u"0000000000000,00"_s),
                                LinhaSaldo(u"201003"_s, u"000000055555"_s, u"0000000000000,00"_s),
                                LinhaSaldo(u"201001"_s, u"000000000000"_s, u"0000000000150,25"_s),
                                LinhaSaldo(u"201003"_s, u"000000000000"_s, u"0000000000007,00"_s)}));
}

// An entity with cash accounts only keeps its cash balance; with no account
// at all the file is empty.
TEST_F(SaldosBancarios, SaldoMensalSoDeCaixa)
{
    Insere(Conta(u"CX1"_s, 1, u"3111101"_s));
    Movimento(u"CX1"_s, QDate(2014, 3, 1), Valor("100.00"), fb::Value());
    Insere(Conta(u"CX2"_s, 1, u"3111102"_s));
    // A movement dated on the period's last day, 31/03, still counts: 100.00 + 50.25 = 150,25.
    Movimento(u"CX2"_s, QDate(2014, 3, 31), Valor("50.25"), fb::Value());

    Executa(u"SaldoMensal"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"SaldoMensal.txt"_s),
                               {LinhaSaldo(u"201001"_s, u"000000000000"_s, u"0000000000150,25"_s)}));
    // Two accounts read give two progress rows and only one written line.
    EXPECT_EQ(m_status.eventos,
              (std::vector<std::string>{"novo 201009032014SaldoMensal.txt", "legenda [34. SALDOMENSAL]", "linhas 2",
                                        "linha", "linha", "arquivo", "estado 1 com colunas", "mensagens"}));
    EXPECT_TRUE(m_comLinhas);

    // With DESCON emptied, no account is left to read.
    Sql(u"DELETE FROM DESCON"_s);
    Executa(u"SaldoMensal"_s);
    EXPECT_EQ(Arquivo(u"SaldoMensal.txt"_s), QByteArray());
    EXPECT_EQ(EstadoFinal(), "estado 3");
}

} // namespace
