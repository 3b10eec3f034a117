#include "gerador_orcamento.h"

#include "gerador_municipio.h"

#include "platform/fb/Attachment.h"

#include <QDate>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kDecretosPorMes = 50;
constexpr int kAlteracoesPorFicha = 20;

// Classification and dotation of the fichas; the export month of a few is
// later in the year. Budget units get their legal nature; projects and
// activities, programmes and the budget per unit and action follow the fichas.
void GeraDotacoes(fb::Attachment &att, const Ano &ano)
{
    att.execute(uR"(UPDATE DESDIS SET CATEGORIA = IIF(MOD(FICHA, 7) = 0, '4', '3'),
        GRUPO = IIF(MOD(FICHA, 7) = 0, '4', IIF(MOD(FICHA, 5) = 0, '1', '3')), MODALIDADE = '90',
        ELEMENTO = LPAD(MOD(FICHA, 50) + 1, 2, '0'), DOTAC = (MOD(FICHA * 13, 1000) + 1) * 100.25,
        DT_INSERIR = IIF(MOD(FICHA, 25) = 0, DATE '%1-06-01', DATE '%1-01-01'), CREDITO = 'O')"_s.arg(ano.ano));
    att.execute(u"UPDATE TABUNIDADE SET CODTCE = IIF(MOD(CAST(CODLO AS INTEGER), 15) = 0, NULL, '1'), "
                "DT_INSERIR = DATE '%1-01-01'"_s.arg(ano.ano));
    att.execute(uR"(INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR)
        SELECT DISTINCT PROJATIV, 'Ação ' || PROJATIV, MOD(CAST(PROJATIV AS INTEGER), 4) + 1,
               'Indicador da ação ' || PROJATIV, 'Unidade', DATE '%1-01-01' FROM DESDIS)"_s.arg(ano.ano));
    att.execute(uR"(INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR)
        SELECT DISTINCT PROGRAMA, 'Programa ' || PROGRAMA, IIF(MOD(CAST(PROGRAMA AS INTEGER), 9) = 0, NULL, 3),
               DATE '%1-01-01' FROM DESDIS)"_s.arg(ano.ano));
    att.execute(u"INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) "
                "SELECT PROGRAMA, 'Objetivos do programa ' || PROGRAMA FROM TABPROGRAMA"_s);
    att.execute(u"INSERT INTO DESORC (CODLO, EMPRESA, PROJATIV) "
                "SELECT CODLO, EMPRESA, PROJATIV FROM DESDIS WHERE EXTRA = 'N'"_s);
}

// The plan of the year and the three years after, its guidelines law, two
// amendment laws before the year; one action per budget ficha, every fifth
// amended, every fiftieth removed, and some actions brought by an amendment.
void GeraPlano(fb::Attachment &att, const Ano &ano)
{
    const QString anterior = QString::number(ano.ano - 1);
    att.execute(u"INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, MODULO, TIPO_LANC, ANOINI, DTINIALT) VALUES "
                "(1, '0045', DATE '%1-12-20', 'PPA', 'NV', %2, NULL)"_s.arg(anterior).arg(ano.ano));
    att.execute(u"INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, MODULO, TIPO_LANC) VALUES "
                "(2, '0031', DATE '%1-07-01', 'LDO', 'NV')"_s.arg(anterior));
    for (int lei = 3; lei <= 4; ++lei)
        att.execute(u"INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTAPROV, MODULO, TIPO_LANC, DTINIALT) VALUES "
                    "(?, ?, ?, 'PPA', 'IN', ?)"_s,
                    {lei, QString::number(50 + lei), QDate(ano.ano - 1, 11, lei), QDate(ano.ano - 1, 12, lei)});
    att.execute(u"INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) "
                "SELECT CAST(PROGRAMA AS INTEGER) + 100, PROGRAMA FROM TABPROGRAMA"_s);
    att.execute(uR"(INSERT INTO PPA_ACOES (CODACAO, CODPROG, EMPRESA, CODLEI, PROJATIV, TIPO_LANC, ANO1, ANO2, ANO3, ANO4)
        SELECT FICHA, CAST(PROGRAMA AS INTEGER) + 100, EMPRESA, IIF(MOD(FICHA, 40) = 0, 3, 1), PROJATIV,
               IIF(MOD(FICHA, 40) = 0, 'IN', 'NV'), DOTAC, DOTAC * 1.05, DOTAC * 1.1, IIF(MOD(FICHA, 3) = 0, NULL, 0)
        FROM DESDIS WHERE EXTRA = 'N')"_s);
    att.execute(uR"(INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, ANO1, ANO2, ANO3, ANO4)
        SELECT CODACAO, IIF(MOD(CODACAO, 2) = 0, 3, 4), CODPROG, IIF(MOD(CODACAO, 50) = 0, 'EX', 'AL'),
               100, 200, NULL, 50
        FROM PPA_ACOES WHERE MOD(CODACAO, 5) = 0)"_s);
    att.execute(u"CREATE INDEX IDX_PPA_ACOES_PROJATIV ON PPA_ACOES (PROJATIV)"_s);
}

// Fifty decrees a month (every tenth without its own law) and the year's
// changes: kinds 1 to 5, 8 and 9 with both signs, now and then one the court
// has no kind for; a third of the changes in December.
void GeraAlteracoes(fb::Attachment &att, const Ano &ano)
{
    att.execute(u"INSERT INTO PARAMORC (LEI) VALUES (45)"_s);
    att.execute(uR"(EXECUTE BLOCK AS DECLARE D INTEGER = 1; BEGIN
        WHILE (D <= %1) DO BEGIN
            INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN)
            VALUES (:D, IIF(MOD(:D, 10) = 0, NULL, 45),
                    DATEADD(MOD(:D, 28) DAY TO CAST('%2-' || ((:D - 1) / %3 + 1) || '-01' AS DATE)));
            D = D + 1;
        END END)"_s.arg(12 * kDecretosPorMes).arg(ano.ano).arg(kDecretosPorMes));
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE M INTEGER; DECLARE D INTEGER; BEGIN
        WHILE (I <= %1) DO BEGIN
            M = IIF(MOD(I, 3) = 0, 12, MOD(I, 11) + 1);
            D = (M - 1) * %2 + MOD(I * 7, %2) + 1;
            INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN)
            SELECT :I, FICHA, :D, SUBSTRING('12345891234589123458912345896' FROM MOD(:I, 29) + 1 FOR 1),
                   IIF(MOD(:I, 4) = 0, -1, 1) * (MOD(:I * 31, 5000) + 1) * 1.5, DTLAN
            FROM DESDIS, CADDECRETO WHERE FICHA = MOD(:I * 7919, %3) + 1 AND DECRETO = :D;
            I = I + 1;
        END END)"_s.arg(ano.fichas * kAlteracoesPorFicha).arg(kDecretosPorMes).arg(ano.fichas));
}

} // namespace

void GeraOrcamento(fb::Attachment &att, Ano &ano)
{
    GeraDotacoes(att, ano);
    GeraPlano(att, ano);
    GeraAlteracoes(att, ano);
}

} // namespace gerador
