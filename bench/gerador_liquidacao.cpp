#include "gerador_liquidacao.h"

#include "gerador_municipio.h"

#include "platform/fb/Attachment.h"

#include <algorithm>
#include <cmath>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kContas = 200;
constexpr int kFichasRestos = 100;
// Keys of the rows of the year before, past those of this year's.
constexpr int kPrimeiroResto = 5000000;
constexpr int kPrimeiroCancelamento = 6000000;
// Seven digits, the court's field: the longer keys some hosts hold are the
// odd case (gerador_casos), not every carried-over payment.
constexpr int kPrimeiroRateioResto = 9000000;

// Bank accounts of the entities; every fiftieth is a cash account, every
// thirty-seventh has no ledger accounts. Revenue fichas of four kinds of
// retention.
void GeraContasEReceitas(fb::Attachment &att)
{
    att.execute(uR"(EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN
        WHILE (C <= %1) DO BEGIN
            INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BALCO_TCE)
            VALUES (LPAD(:C, 6, '0'), MOD(:C, 8) + 1,
                    IIF(MOD(:C, 37) = 0, NULL, IIF(MOD(:C, 50) = 0, '311100000', '11112010' || MOD(:C, 9))),
                    IIF(MOD(:C, 37) = 0, NULL, IIF(MOD(:C, 50) = 0, '111110100', '111120100')));
            C = C + 1;
        END END)"_s.arg(kContas));
    const char *const codigos[] = {"1113.05.00", "1112.04.00", "1210.29.00", "1999.99.00"};
    for (int i = 0; i < 4; ++i)
        att.execute(u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (?, 1, ?, 'N')"_s,
                    {9001 + i, QString::fromLatin1(codigos[i])});
}

// Liquidations of nine commitments in ten, three days after the commitment;
// one in twenty partly annulled; personnel with its payroll grouping (one in
// seven without); invoices.
void GeraLiquidacoesDoAno(fb::Attachment &att, const Ano &ano)
{
    att.execute(uR"(INSERT INTO FIX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, TCMCE_TIPOFOLHA)
        SELECT PKEMP, 1, NULL, MINVALUE(DATEADD(3 DAY TO DATAE), DATE '%2-12-31'), VADEM,
               IIF(GRUPO = '1' AND MOD(PKEMP, 7) <> 0, LPAD(MOD(PKEMP, 5) + 1, 2, '0'), NULL)
        FROM DESPES WHERE PKEMP <= %1 AND MOD(PKEMP, 10) <> 4)"_s.arg(ano.empenhos).arg(ano.ano));
    att.execute(uR"(INSERT INTO FIX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM)
        SELECT PKEMP, 2, 1, MINVALUE(DATEADD(8 DAY TO DATAE), DATE '%2-12-31'), -CAST(VADEM / 2 AS NUMERIC(15,2))
        FROM DESPES WHERE PKEMP <= %1 AND MOD(PKEMP, 20) = 3)"_s.arg(ano.empenhos).arg(ano.ano));
    att.execute(uR"(INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN)
        SELECT PKEMP, 1, IIF(MOD(PKEMP, 41) = 0, 'S/N', LPAD(MOD(PKEMP, 100000), 6, '0')),
               IIF(MOD(PKEMP, 43) = 0, NULL, 'A'), DATAE
        FROM DESPES WHERE PKEMP <= %1 AND MOD(PKEMP, 10) NOT IN (4, 8))"_s.arg(ano.empenhos));
    att.execute(uR"(INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN)
        SELECT PKEMP, 1, LPAD(MOD(PKEMP * 3, 100000), 6, '0'), 'B', DATEADD(-1 DAY TO DATAE)
        FROM DESPES WHERE PKEMP <= %1 AND MOD(PKEMP, 10) = 1)"_s.arg(ano.empenhos));
}

// The shares of the payments of `origem` (commitments with DATAE, VADEM and
// the key PK): a week after the liquidation, from one of the accounts; two
// accounts at 60 and 40 for one in ten, five per cent withheld for three in
// ten, one in thirty-three reversed a week later. `id` is the first share's
// key of each commitment (ten per commitment), `quando` its date.
void GeraRateios(fb::Attachment &att, const QString &origem, const QString &id, const QString &quando)
{
    const QString base = uR"(
        INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, EMPRESA)
        SELECT %1 + %2, O.PK, O.NEMPG, 1, %3, %4, LPAD(MOD(O.PK + %5, %6) + 1, 6, '0'), %7, S.EMPRESA
        FROM (%8) O INNER JOIN DESDIS S ON S.FICHA = O.FICHA WHERE %9)"_s;
    const QString cheque = u"IIF(MOD(O.PK, 7) = 0, NULL, LPAD(MOD(O.PK, 999999), 6, '0'))"_s;
    const auto insere = [&](int k, const QString &dia, const QString &valor, int conta, const QString &cheq,
                            const QString &condicao) {
        att.execute(base.arg(id).arg(k).arg(dia, valor).arg(conta).arg(kContas).arg(cheq, origem, condicao));
    };
    insere(1, quando, u"CAST(O.VADEM * IIF(MOD(O.PK, 10) = 2, 0.6, IIF(MOD(O.PK, 10) IN (0, 3, 6), 0.95, 1)) "
                      "AS NUMERIC(15,2))"_s, 0, cheque, u"1 = 1"_s);
    insere(2, quando, u"CAST(O.VADEM * 0.4 AS NUMERIC(15,2))"_s, 1, cheque, u"MOD(O.PK, 10) = 2"_s);
    insere(3, quando, u"CAST(O.VADEM * 0.05 AS NUMERIC(15,2))"_s, 2, u"'DESCONTO'"_s, u"MOD(O.PK, 10) IN (0, 3, 6)"_s);
    insere(4, u"DATEADD(7 DAY TO "_s + quando + u')', u"-CAST(O.VADEM / 3 AS NUMERIC(15,2))"_s, 0, cheque,
           u"MOD(O.PK, 33) = 0"_s);
}

// The retentions of the withheld shares: one kind, two for one in twenty.
void GeraRetencoes(fb::Attachment &att, const QString &primeiro, const QString &ultimo)
{
    const QString base = uR"(INSERT INTO RECEIT (PKEMP, FICHA, NUMSUB, DTLAN, VAREC)
        SELECT PKEMP, 9001 + MOD(PKEMP + %1, 4), %2, DTLAN, CAST(VALOR * %3 AS NUMERIC(15,2)) FROM RATEIO_PAGAMENTO
        WHERE CHEQN = 'DESCONTO' AND ID BETWEEN %4 AND %5 %6)"_s;
    att.execute(base.arg(0).arg(u"1"_s).arg(u"0.6"_s).arg(primeiro, ultimo, QString()));
    att.execute(base.arg(1).arg(u"NULL"_s).arg(u"0.4"_s).arg(primeiro, ultimo, u"AND MOD(PKEMP, 20) = 0"_s));
}

// Carried-over fichas, commitments of the year before on them (their unit of
// that year in CODLO_ANT), their cancellations one in ten, and payments
// spread over this year.
void GeraRestos(fb::Attachment &att, const Ano &ano, int restos)
{
    att.execute(uR"(EXECUTE BLOCK AS DECLARE F INTEGER = 1; BEGIN
        WHILE (F <= %1) DO BEGIN
            INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO)
            VALUES (%2 + :F, MOD(:F, 8) + 1, LPAD(MOD(:F, 40) + 1, 5, '0'), 'S', '321110000');
            F = F + 1;
        END END)"_s.arg(kFichasRestos).arg(ano.fichas));
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN
        WHILE (I <= %1) DO BEGIN
            INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, DATAE, VADEM, PRODU, DTLIQ,
                                CODLO_ANT)
            VALUES (%2 + :I, :I || '/%3', %4 + MOD(:I, %5) + 1, MOD(:I * 104729, %6) + 1, '1',
                    LPAD(MOD(:I, 60) + 1, 3, '0'), '3.3.90.30.01', DATEADD(MOD(:I * 7, 365) DAY TO DATE '%3-01-01'),
                    CAST((MOD(:I * 7, 50000) + 1) * 1.37 AS NUMERIC(15,2)), 'Restos a pagar ' || :I,
                    IIF(MOD(:I, 2) = 0, DATE '%3-12-20', NULL), LPAD(MOD(:I, 40) + 1, 5, '0'));
            I = I + 1;
        END END)"_s.arg(restos).arg(kPrimeiroResto).arg(ano.ano - 1).arg(ano.fichas).arg(kFichasRestos)
                     .arg(ano.credores));
    att.execute(uR"(INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, DATAE, VADEM,
                                        PRODU, CODLO_ANT)
        SELECT %1 + PKEMP - %2, PKEMP, (PKEMP - %2) || '/%3', FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC,
               DATEADD(MOD(PKEMP * 11, 365) DAY TO DATE '%3-01-01'), -CAST(VADEM / 5 AS NUMERIC(15,2)),
               IIF(MOD(PKEMP, 3) = 0, NULL, 'Cancelamento de restos ' || NEMPG), CODLO_ANT
        FROM DESPES WHERE PKEMP > %2 AND PKEMP <= %2 + %4 AND MOD(PKEMP, 10) = 0)"_s
                    .arg(kPrimeiroCancelamento).arg(kPrimeiroResto).arg(ano.ano).arg(restos));
}

} // namespace

void GeraLiquidacoes(fb::Attachment &att, Ano &ano, const Opcoes &opcoes)
{
    GeraContasEReceitas(att);
    GeraLiquidacoesDoAno(att, ano);
    GeraRateios(att,
                u"SELECT D.PKEMP AS PK, D.NEMPG, D.FICHA, D.VADEM, L.DATAE FROM DESPES D "
                "INNER JOIN FIX_VIEWLIQ L ON L.PKEMP = D.PKEMP AND L.NUMSUB = 1"_s,
                u"O.PK * 10"_s, u"MINVALUE(DATEADD(7 DAY TO O.DATAE), DATE '%1-12-24')"_s.arg(ano.ano));
    GeraRetencoes(att, u"0"_s, QString::number(kPrimeiroRateioResto - 1));
    const int restos = std::max(20, int(std::lround(20000 * opcoes.escala)));
    GeraRestos(att, ano, restos);
    GeraRateios(att,
                u"SELECT PKEMP AS PK, NEMPG, FICHA, VADEM, DATAE FROM DESPES WHERE PKEMP > %1 AND PKEMP <= %2"_s
                    .arg(kPrimeiroResto).arg(kPrimeiroResto + restos),
                u"%1 + (O.PK - %2) * 10"_s.arg(kPrimeiroRateioResto).arg(kPrimeiroResto),
                u"DATEADD(MOD(O.PK * 13, 350) DAY TO DATE '%1-01-01')"_s.arg(ano.ano));
    GeraRetencoes(att, QString::number(kPrimeiroRateioResto), QString::number(kPrimeiroRateioResto + restos * 10 + 9));
    // The indexes' statistics as a host database has them, not those of the
    // empty tables they were made on.
    for (const char *indice : {"IDX_FIX_VIEWLIQ_DATAE", "IDX_NOTA_LIQUIDACAO", "IDX_RATEIO_PAGAMENTO_DTLAN",
                               "IDX_RATEIO_PAGAMENTO_PKEMP", "IDX_RECEIT_DTLAN"})
        att.execute(u"SET STATISTICS INDEX "_s + QLatin1String(indice));
}

} // namespace gerador
