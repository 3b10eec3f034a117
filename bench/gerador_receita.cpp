#include "gerador_receita.h"

#include "platform/fb/Attachment.h"

#include <algorithm>
#include <cmath>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

int Quantos(int quantidade, const Opcoes &o, int minimo = 1)
{
    return std::max(minimo, int(std::lround(quantidade * o.escala)));
}

constexpr int kPrimeiraFichaReceita = 1000000;
constexpr int kEntidades = 8;

} // namespace

void GeraReceitas(fb::Attachment &att, const Ano &ano, const Opcoes &opcoes)
{
    const int orcamentarias = Quantos(2000, opcoes, 20);
    const int deducoes = Quantos(200, opcoes, 4);
    const int extras = Quantos(300, opcoes, 4);
    att.execute(u"UPDATE TABEMPRESA SET TIPO = IIF(EMPRESA = 2, 2, 1)"_s);

    // Revenue codes: fifty budget ones, the deductions' own (one in ten no
    // longer valid) and the one every extra-budget ficha has.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE K INTEGER = 0; BEGIN
        WHILE (K < 50) DO BEGIN
            INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1' || LPAD(:K, 3, '0') || '.01.00', 'Receita ' || :K, 'S');
            INSERT INTO RECTAB (CODRE, NOMRE, VALIDO)
            VALUES ('9511.' || LPAD(:K, 2, '0'), 'Dedução ' || :K, IIF(MOD(:K, 10) = 9, 'N', 'S'));
            K = K + 1;
        END
        INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('4000.01', 'Receitas Extra-Orçamentárias', 'S');
        END)"_s);
    // Budget revenue fichas, then deduction fichas (host code 9510), then
    // extra-budget ones (every fifth on a 3237 ledger account), all entities.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE F INTEGER = 0; DECLARE E INTEGER; DECLARE C VARCHAR(13); BEGIN
        WHILE (F < %1 + %2 + %3) DO BEGIN
            E = MOD(F, %4) + 1;
            IF (F < %1) THEN BEGIN
                C = '1' || LPAD(MOD(F, 50), 3, '0') || '.01.00';
                INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, COD_TCE) VALUES (%5 + :F, :E, 'N', :C, :C || '.' || :E);
            END ELSE IF (F < %1 + %2) THEN BEGIN
                INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, COD_TCE)
                VALUES (%5 + :F, :E, 'N', '9510.' || LPAD(MOD(:F, 50), 2, '0'), '9510' || :F);
                INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR)
                VALUES (%5 + :F, '9510.' || LPAD(MOD(:F, 50), 2, '0'), '9511.' || LPAD(MOD(:F, 50), 2, '0'),
                        '95' || LPAD(MOD(:F, 50), 8, '0'), 1000);
            END ELSE BEGIN
                INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, BALCO, BALCO_TCE, FICHA_EXTRA)
                VALUES (%5 + :F, :E, 'S', '4000.01', IIF(MOD(:F, 5) = 0, '3237.01', '2188.0' || MOD(:F, 9)),
                        IIF(MOD(:F, 3) = 0, NULL, '2188' || LPAD(MOD(:F, 40), 5, '0')), MOD(:F, 40) + 1);
            END
            F = F + 1;
        END END)"_s.arg(orcamentarias).arg(deducoes).arg(extras).arg(kEntidades).arg(kPrimeiraFichaReceita));
    // The extra-budget accounts of every entity, and the extra-budget expense
    // fichas' accounts: every seventh carried over (3211), every eleventh on 3237.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE X INTEGER = 1; DECLARE E INTEGER; BEGIN
        WHILE (X <= 40) DO BEGIN E = 1;
            WHILE (E <= %1) DO BEGIN
                INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (:X, :E, '2188' || LPAD(:X, 5, '0'));
                E = E + 1;
            END X = X + 1;
        END END)"_s.arg(kEntidades));
    att.execute(uR"(UPDATE DESDIS SET FICHA_EXTRA = MOD(FICHA, 40) + 1, RPROC = IIF(MOD(FICHA, 2) = 0, 'S', 'N'),
        BALCO = IIF(MOD(FICHA, 7) = 0, '3211.01', IIF(MOD(FICHA, 11) = 0, '3237.01', '2188.02')),
        BALCO_TCE = IIF(MOD(FICHA, 3) = 0, NULL, '2188' || LPAD(MOD(FICHA, 40), 5, '0'))
        WHERE EXTRA = 'S')"_s);

    // What the revenue procedure returns for the month: a few rows per budget
    // ficha (it is a stand-in that ignores the period), some of them zero.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
        WHILE (I < %1) DO BEGIN
            INSERT INTO FIX_RECEITA_NIVEL (FICHA, N6, ORCADA_INICIAL, MES)
            VALUES (%2 + MOD(:I * 7, %3 + %4), '1', 10000, IIF(MOD(:I, 13) = 0, 0, MOD(:I * 31, 5000) * 1.25 - 300));
            I = I + 1;
        END END)"_s.arg(Quantos(100000, opcoes, 100)).arg(kPrimeiraFichaReceita).arg(orcamentarias).arg(deducoes));
    // A year of revenue entries: deductions (negative) and extra-budget receipts.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE F INTEGER; BEGIN
        WHILE (I < %1) DO BEGIN
            IF (MOD(I, 3) = 0) THEN BEGIN
                F = %2 + %3 + %4 + MOD(:I, %5);
                INSERT INTO RECEIT (FICHA, DTLAN, VAREC)
                VALUES (:F, DATEADD(MOD(:I, 365) DAY TO DATE '%6-01-01'), MOD(:I * 17, 3000) * 0.75 - 200);
            END ELSE BEGIN
                F = %2 + %3 + MOD(:I, %4);
                INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC)
                VALUES (:F, :F, DATEADD(MOD(:I, 365) DAY TO DATE '%6-01-01'), -(MOD(:I * 13, 900) + 1) * 0.5);
            END
            I = I + 1;
        END END)"_s.arg(Quantos(180000, opcoes, 300)).arg(kPrimeiraFichaReceita).arg(orcamentarias)
                     .arg(deducoes).arg(extras).arg(ano.ano));
    // A year of payments on the extra-budget expense fichas.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
        WHILE (I < %1) DO BEGIN
            INSERT INTO FIX_VIEWVAPAG (FICHA, VAPAG, DTPAG)
            VALUES ((MOD(:I, %2 / 10) + 1) * 10, MOD(:I * 29, 8000) * 0.5 + 1, DATEADD(MOD(:I, 365) DAY TO DATE '%3-01-01'));
            I = I + 1;
        END END)"_s.arg(Quantos(60000, opcoes, 100)).arg(ano.fichas).arg(ano.ano));

    // A bank account per entity, and a year of transfers between entities of
    // the unit and with the other unit's entity 2; some reversed.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE E INTEGER = 1; BEGIN
        WHILE (E <= %1) DO BEGIN
            UPDATE OR INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('TRF-' || :E, :E, '1', '001')
            MATCHING (CONTA);
            E = E + 1;
        END END)"_s.arg(kEntidades));
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE O INTEGER; DECLARE D INTEGER; BEGIN
        WHILE (I < %1) DO BEGIN
            O = MOD(:I, %2) + 1; D = MOD(:I * 3 + 1, %2) + 1;
            IF (O = D) THEN D = MOD(D, %2) + 1;
            INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN)
            VALUES (:I + 1, :O, :D, 'TRF-' || :O, 'TRF-' || :D,
                    IIF(MOD(:I, 17) = 0, -1, 1) * (MOD(:I * 11, 20000) + 100), DATEADD(MOD(:I, 365) DAY TO DATE '%3-01-01'));
            I = I + 1;
        END END)"_s.arg(Quantos(6000, opcoes, 24)).arg(kEntidades).arg(ano.ano));

    // Biddings homologated through the year, each with five creditors as
    // participants.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE L INTEGER = 0; DECLARE P INTEGER; DECLARE E INTEGER; BEGIN
        WHILE (L < %1) DO BEGIN
            E = MOD(L, %2) + 1;
            INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO)
            VALUES (:E, :L || '/%3', '01', DATEADD(MOD(:L * 5, 365) DAY TO DATE '%3-01-01'));
            P = 0;
            WHILE (P < 5) DO BEGIN
                INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO)
                SELECT :E, :L || '/%3', '01', INSMF FROM DESFOR WHERE CODIF = MOD(:L * 101 + :P * 7, %4) + 1
                AND INSMF IS NOT NULL;
                P = P + 1;
            END
            L = L + 1;
        END END)"_s.arg(Quantos(1200, opcoes, 12)).arg(kEntidades).arg(ano.ano).arg(ano.credores));
}

} // namespace gerador
