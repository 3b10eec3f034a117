/*
 * Fills the tables the annexes read from what the year's generation already put in DESPES, DESDIS,
 * TABUNIDADE and EXTRA. It uses a few SQL statements or one PSQL block per kind of data, and
 * Quantos scales the row counts. The steps write separate tables, so only GeraEstrutura's
 * statements depend on their order.
 */
#include "gerador_anexos.h"

#include "platform/fb/Attachment.h"

#include <algorithm>
#include <cmath>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

int Quantos(int quantidade, const Opcoes &o, int minimo)
{
    // Never below minimo: at scale 0.005, Quantos(12000, o, 120) gives lround(60) = 60, raised to
    // 120.
    return std::max(minimo, int(std::lround(quantidade * o.escala)));
}

// GeraBens spreads departments over entities 1 to 8 with MOD(D, 8) + 1.
constexpr int kEntidades = 8;

// Unit U (its CODLO as a number): the council's units are those of the
// legislative power, four units to an organ.
void GeraEstrutura(fb::Attachment &att)
{
    att.execute(u"INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'PODER EXECUTIVO')"_s);
    att.execute(u"INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER LEGISLATIVO')"_s);
    // CODLO 7 gives power '01', organ (7 - 1) / 4 + 1 = '02' and unit MOD(6, 4) + 1 = '03'. CODLO
    // 20 gives power '02', organ '05' and unit '04'.
    att.execute(uR"(UPDATE TABUNIDADE SET PODER = IIF(MOD(CAST(CODLO AS INTEGER), 20) = 0, '02', '01'),
        ORGAO = LPAD((CAST(CODLO AS INTEGER) - 1) / 4 + 1, 2, '0'),
        UNIDADE = LPAD(MOD(CAST(CODLO AS INTEGER) - 1, 4) + 1, 2, '0'))"_s);
    // Must follow the update above, since the organs are the distinct PODER and ORGAO pairs it
    // wrote.
    att.execute(u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) SELECT DISTINCT PODER, ORGAO, "
                "'Órgão ' || PODER || '.' || ORGAO FROM TABUNIDADE"_s);
    // Fichas without an action (those of the year before) take another's.
    att.execute(uR"(UPDATE DESDIS D SET PROJATIV = (SELECT MIN(PROJATIV) FROM TABPROJATIV) WHERE PROJATIV IS NULL)"_s);
    // Runs after every ficha has an action, since a NULL PROJATIV would make CFPRO NULL. Ficha 37
    // gets FONINDUSO 1, FONCODIGO '07' and VINCODIGO '038'. These ranges match the two FONINDUSO
    // rows and the 30 sources inserted below.
    att.execute(uR"(UPDATE DESDIS D SET
        PODER = (SELECT PODER FROM TABUNIDADE U WHERE U.CODLO = D.CODLO),
        ORGAO = (SELECT ORGAO FROM TABUNIDADE U WHERE U.CODLO = D.CODLO),
        UNIDADE = (SELECT UNIDADE FROM TABUNIDADE U WHERE U.CODLO = D.CODLO),
        CFPRO = COALESCE(FUNCAO, '04') || '.' || COALESCE(SUBFUNCAO, '122') || '.'
                || LPAD(COALESCE(PROGRAMA, '1'), 4, '0') || '.' || PROJATIV,
        FONINDUSO = MOD(FICHA, 2), FONGRUPO = '1', FONCODIGO = LPAD(MOD(FICHA, 30), 2, '0'),
        VINGRUPO = '1', VINCODIGO = LPAD(MOD(FICHA, 60) + 1, 3, '0'))"_s);
    att.execute(u"INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('1', 'RECURSOS DO EXERCÍCIO')"_s);
    att.execute(u"INSERT INTO FONINDUSO (FONINDUSO, FONINDUSONOME) VALUES ('0', 'NÃO DESTINADO A CONTRAPARTIDA')"_s);
    att.execute(u"INSERT INTO FONINDUSO (FONINDUSO, FONINDUSONOME) VALUES ('1', 'CONTRAPARTIDA')"_s);
    att.execute(u"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPONOME) VALUES ('1', 'RECURSOS DO TESOURO')"_s);
    // Sources '00' to '29', one for each value of MOD(FICHA, 30).
    att.execute(uR"(EXECUTE BLOCK AS DECLARE F INTEGER = 0; BEGIN
        WHILE (F < 30) DO BEGIN
            INSERT INTO FONCODIGO (FONGRUPO, FONCODIGO, FONCODIGONOME)
            VALUES ('1', LPAD(:F, 2, '0'), 'Fonte de recursos ' || :F);
            F = F + 1;
        END END)"_s);
    // Only names VINCODIGO rows already present; it inserts none.
    att.execute(u"UPDATE VINCODIGO SET VINCODIGONOME = 'Vínculo ' || VINCODIGO"_s);
}

// What the year before left to pay: its commitments, a few paid off by March.
void GeraAPagar(fb::Attachment &att, const Ano &ano)
{
    // Both %1 are the year. Commitments whose PKEMP is a multiple of 9 are paid off on 31 March;
    // the rest keep DATA NULL.
    att.execute(uR"(INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA)
        SELECT PKEMP, NEMPG, VADEM, IIF(MOD(PKEMP, 9) = 0, DATE '%1-03-31', NULL) FROM DESPES
        WHERE VADEM > 0 AND DATAE < DATE '%1-01-01')"_s.arg(ano.ano));
}

// The extra-budget ledger: every code of every entity, moved a few times a month.
void GeraRazaoExtra(fb::Attachment &att, const Ano &ano, const Opcoes &opcoes)
{
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE X INTEGER; DECLARE E INTEGER; BEGIN
        WHILE (I < %1) DO BEGIN
            SELECT FIRST 1 SKIP (MOD(:I, (SELECT COUNT(*) FROM EXTRA))) EXTRA, EMPRESA FROM EXTRA ORDER BY EXTRA, EMPRESA
            INTO :X, :E;
            INSERT INTO FIX_RAZAO_EXTRA (EMPRESA, EXTRA, BALCO, TITCO, DTLAN, NOME, SALDO_INICIAL, CREDI, DEBIT, SALDO)
            VALUES (:E, :X, '2188' || LPAD(:X, 5, '0'), 'Consignação ' || :X,
                    DATEADD(MOD(:I * 7, 365) DAY TO DATE '%2-01-01'), 'Movimento ' || :I,
                    1000 + :X, IIF(MOD(:I, 2) = 0, 50 + MOD(:I, 400), 0), IIF(MOD(:I, 2) = 1, 30 + MOD(:I, 300), 0),
                    1000 + :X + MOD(:I, 100));
            I = I + 1;
        END END)"_s.arg(Quantos(12000, opcoes, 120)).arg(ano.ano));
}

// Departments of each entity, sectors, assets (one in eight real estate) and
// their movements: incorporated through the year, one in fifteen written off
// two months later.
void GeraBens(fb::Attachment &att, const Ano &ano, const Opcoes &opcoes)
{
    // 24 departments, three per entity (D = 8 goes to entity 1), each with one sector of the same
    // code.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE D INTEGER = 1; BEGIN
        WHILE (D <= %1 * 3) DO BEGIN
            INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, EMPRESA_DES)
            VALUES (:D, 'Departamento ' || :D, MOD(:D, %1) + 1);
            INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (:D, 'Setor ' || :D, :D);
            D = D + 1;
        END END)"_s.arg(kEntidades));
    // Movement IDs 2B and 2B + 1 keep an incorporation and its write-off apart. B = 15 is
    // incorporated on 16 January for 345 and written off on 17 March for -345. The latest
    // write-off, day 359, stays in the year.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE B INTEGER = 1; BEGIN
        WHILE (B <= %1) DO BEGIN
            INSERT INTO PT_CADPAT (CODIGO_PAT, BALCO_PAT, DISCR_PAT, CHAPA_PAT, CODIGO_SET_ATU_PAT)
            VALUES (:B, IIF(MOD(:B, 8) = 0, '331210100', '142120100'),
                    IIF(MOD(:B, 8) = 0, 'Imóvel da rua ', 'Cadeira giratória nº ') || :B, LPAD(:B, 6, '0'),
                    MOD(:B, %2 * 3) + 1);
            INSERT INTO PT_MOVBEM (ID, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV)
            VALUES (:B * 2, :B, 'A', DATEADD(MOD(:B, 300) DAY TO DATE '%3-01-01'), 150 + MOD(:B * 13, 5000));
            IF (MOD(B, 15) = 0) THEN
                INSERT INTO PT_MOVBEM (ID, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV)
                VALUES (:B * 2 + 1, :B, 'B', DATEADD(MOD(:B, 300) + 60 DAY TO DATE '%3-01-01'), -(150 + MOD(:B * 13, 5000)));
            B = B + 1;
        END END)"_s.arg(Quantos(20000, opcoes, 200)).arg(kEntidades).arg(ano.ano));
}

// The court's chart of the day-book's ledger accounts: most with the
// financial-surplus key, two without a conta-corrente.
void GeraPlanoTce(fb::Attachment &att)
{
    // Accounts 0 to 4 get key 'F' and 5 to 6 get 'P'; the parameters bind in column order.
    for (int conta = 0; conta < 7; ++conta)
        att.execute(u"INSERT INTO CONPLA_TCE (BALCO, NOME, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, ?)"_s,
                    {u"1138101%1"_s.arg(conta), u"Conta %1"_s.arg(conta),
                     conta < 5 ? u"(1) Superavit financeiro"_s : u"(0) Sem conta corrente"_s,
                     conta < 5 ? u"F"_s : u"P"_s});
}

} // namespace

void GeraAnexos(fb::Attachment &att, const Ano &ano, const Opcoes &opcoes)
{
    GeraEstrutura(att);
    GeraPlanoTce(att);
    GeraAPagar(att, ano);
    GeraRazaoExtra(att, ano, opcoes);
    GeraBens(att, ano, opcoes);
}

} // namespace gerador
