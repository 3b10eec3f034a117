/*
 * Fills DESCON, then ORDCAI and FIX_CONCILIA, each in one PSQL block whose loop count Quantos
 * scales. The later blocks cycle X over 1 to the account count and build the number with the same
 * kConta expression, so every movement and item falls on a generated account.
 */
#include "gerador_bancos.h"

#include "gerador_municipio.h"

#include "platform/fb/Attachment.h"

#include <algorithm>
#include <cmath>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

// Accounts go to entities 1 to 8 by MOD(A, 8) + 1.
constexpr int kEntidades = 8;

int Quantos(int quantidade, const Opcoes &o)
{
    // Never below one: scale 0.0001 on 1,500 gives lround(0.15) = 0, raised to 1.
    return std::max(1, int(std::lround(quantidade * o.escala)));
}

// The number of account X (1 to the number of accounts) in PSQL: '00017-7'.
const QString kConta = u"LPAD(%1, 5, '0') || '-' || MOD(%1, 10)"_s;

} // namespace

void GeraBancos(fb::Attachment &att, const Opcoes &opcoes)
{
    // Computed once so all three blocks agree on how many accounts exist.
    const int contas = Quantos(1500, opcoes);
    // Account 17 gets number '00017-7', entity 2, BALCO '111120117', VINCODIGO '018', an initial
    // balance of 629.25 and an insertion date of 1 June. Account 25 is a cash account, accounts 1,
    // 51 and 101 have no BALCO_TCE, and account 40 closes on 30 June.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE A INTEGER = 1; DECLARE CAIXA SMALLINT; BEGIN
        WHILE (A <= %1) DO BEGIN
            CAIXA = IIF(MOD(A, 25) = 0, 1, 0);
            INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, EMPRESA, CONTAC, DATA_ENCERRA, BALCO, BALCO_TCE,
                                VINGRUPO, VINCODIGO, DTLAN, SALDOINICIAL, DT_INSERIR)
            VALUES (%2, LPAD(MOD(:A, 5) * 100 + 1, 3, '0'), LPAD(MOD(:A * 7, 9000) + 1000, 4, '0') || '-' || MOD(:A, 10),
                    'Conta ' || :A || ' - Fundo Municipal de Saúde', MOD(:A, %3) + 1, MOD(:A, 10),
                    IIF(MOD(:A, 40) = 0, DATE '%4-06-30', NULL),
                    IIF(:CAIXA = 1, '3111101', '1111201' || LPAD(MOD(:A, 90), 2, '0')),
                    IIF(MOD(:A, 50) = 1, NULL, IIF(:CAIXA = 1, '111110100', '111110200')),
                    '1', LPAD(MOD(:A, 60) + 1, 3, '0'), DATE '%4-01-01', MOD(:A * 37, 100000) + 0.25,
                    DATEADD(MOD(:A, 12) MONTH TO DATE '%4-01-01'));
            A = A + 1;
        END END)"_s.arg(contas).arg(kConta.arg(u":A"_s)).arg(kEntidades).arg(opcoes.ano));

    // The host's index of the cash book by account.
    att.execute(u"CREATE INDEX IDX_ORDCAI_CONTA ON ORDCAI (CONTA, DTLAN)"_s);
    // I = 3 books a debit of 83.50 on account 4 on 4 January, and I = 4 a credit of 104.00 on
    // account 5 on 5 January. Each row has exactly one of CREDI and DEBIT.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE X INTEGER; BEGIN
        WHILE (I < %1) DO BEGIN
            X = MOD(I, %2) + 1;
            INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT)
            VALUES (%3, DATEADD(MOD(:I, 365) DAY TO DATE '%4-01-01'),
                    IIF(MOD(:I, 3) = 0, NULL, 100.00 + MOD(:I, 500)), IIF(MOD(:I, 3) = 0, 80.50 + MOD(:I, 300), NULL));
            I = I + 1;
        END END)"_s.arg(Quantos(600000, opcoes)).arg(contas).arg(kConta.arg(u":X"_s)).arg(opcoes.ano));

    // Outstanding items of every group, a few undated, some of group 5 (not sent).
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE X INTEGER; BEGIN
        WHILE (I < %1) DO BEGIN
            X = MOD(I, %2) + 1;
            INSERT INTO FIX_CONCILIA (CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO)
            VALUES (%3, MOD(:I, 6), IIF(MOD(:I, 6) = 0, 'Saldo do extrato', 'Tarifa bancária - pacote nº ' || :I),
                    IIF(MOD(:I, 30) = 0, NULL, DATEADD(MOD(:I, 365) DAY TO DATE '%4-01-01')),
                    IIF(MOD(:I, 4) = 1, LPAD(:I, 6, '0'), NULL), IIF(MOD(:I, 2) = 0, 12.50 + MOD(:I, 90), NULL),
                    IIF(MOD(:I, 2) = 1, 7.25 + MOD(:I, 40), NULL), 1000.00 + MOD(:I, 9000));
            I = I + 1;
        END END)"_s.arg(Quantos(60000, opcoes)).arg(contas).arg(kConta.arg(u":X"_s)).arg(opcoes.ano));
}

} // namespace gerador
