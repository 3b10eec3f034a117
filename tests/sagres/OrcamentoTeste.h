/*
 * Fills the budget tables for tests derived from EscritoresOrcamento. Its constructor empties four
 * tables, then writes two budget units to TABUNIDADE and five expense fichas to DESDIS through
 * Ficha, in the rows the table above lists. Ficha maps its arguments one to one onto DESDIS
 * columns on the base class's connection, so a derived test can add more fichas the same way after
 * construction. TABPROJATIV and DESORC are emptied but get no rows here.
 */
#pragma once

// The budget of the test municipality, shared by the budget and planning
// files and the budget-change files: budget units, projects/activities and
// the expense fichas with their classification and initial dotation.
//
//   ficha  entity  unit (court)    function.sub.prog.proj  classification  dotation  export month
//   10     1       02001 (2010)    04.122.0002.2001         3.3.90.30       1000.00   January
//   11     1       02001 (2010)    04.122.0002.2001         3.3.90.30        500.25   March
//   12     2       02002 (2020)    01.031.0001.2002         3.1.90.11       null      31 March
//   13     1       02001 (2010)    04.122.0002.2001         3.3.90.30       9999.00   (extra-budget)
//   14     1       02001 (2010)    10.301.0003.1001         4.4.90.52       2000.00   February

#include "EscritoresTeste.h"

#include "platform/fb/Decimal.h"

class EscritoresOrcamento : public EscritoresSagres
{
protected:
    EscritoresOrcamento()
    {
        fb::Attachment &c = *m_conexao;
        // The deletes all run before any insert, so these tables hold only the rows written below,
        // whatever they held before.
        for (const char *tabela : {"TABUNIDADE", "TABPROJATIV", "DESORC", "DESDIS"})
            c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
        // The two units differ in PODER, UNIDADE and CODAUDESP; the CODAUDESP values, 2010 and
        // 2020, are the court codes the table above shows in brackets.
        InsereLinha(c, "TABUNIDADE", {{"CODLO", QStringLiteral("02001")}, {"NOME", QStringLiteral("SECRETARIA DE ADMINISTRACAO")},
                                      {"PODER", QStringLiteral("02")}, {"ORGAO", QStringLiteral("020")},
                                      {"UNIDADE", QStringLiteral("01")}, {"CODAUDESP", QStringLiteral("2010")},
                                      {"CODTCE", QStringLiteral("1234")}, {"DT_INSERIR", QDate(2014, 1, 1)}});
        InsereLinha(c, "TABUNIDADE", {{"CODLO", QStringLiteral("02002")}, {"NOME", QStringLiteral("CAMARA")},
                                      {"PODER", QStringLiteral("01")}, {"ORGAO", QStringLiteral("020")},
                                      {"UNIDADE", QStringLiteral("02")}, {"CODAUDESP", QStringLiteral("2020")},
                                      {"CODTCE", QStringLiteral("2")}, {"DT_INSERIR", QDate(2014, 3, 1)}});
        // Fichas 10, 11 and 13 share every classification column and differ only in dotation,
        // insertion date and, for 13, EXTRA "S". Ficha 12 passes nullptr for its dotation, the
        // null of the table above.
        Ficha(10, 1, "02001", "04", "122", "0002", "2001", "3", "3", "90", "30", "1000.00", QDate(2014, 1, 1));
        Ficha(11, 1, "02001", "04", "122", "0002", "2001", "3", "3", "90", "30", "500.25", QDate(2014, 3, 5));
        Ficha(12, 2, "02002", "01", "031", "0001", "2002", "3", "1", "90", "11", nullptr, QDate(2014, 3, 31));
        Ficha(13, 1, "02001", "04", "122", "0002", "2001", "3", "3", "90", "30", "9999.00", QDate(2014, 3, 5), "S");
        Ficha(14, 1, "02001", "10", "301", "0003", "1001", "4", "4", "90", "52", "2000.00", QDate(2014, 2, 10));
    }

    // Every code goes in as Latin-1 text, so leading zeros such as those of "04" and "0002" are
    // kept. DOTAC goes through Valor. EXTRA defaults to "N", so only a caller passing "S" marks a
    // ficha extra-budget.
    void Ficha(int FICHA, int EMPRESA, const char *CODLO, const char *FUNCAO, const char *SUBFUNCAO,
               const char *PROGRAMA, const char *PROJATIV, const char *CATEGORIA, const char *GRUPO,
               const char *MODALIDADE, const char *ELEMENTO, const char *DOTAC, const QDate &DT_INSERIR,
               const char *EXTRA = "N") const
    {
        InsereLinha(*m_conexao, "DESDIS",
                    {{"FICHA", FICHA}, {"EMPRESA", EMPRESA}, {"CODLO", QString::fromLatin1(CODLO)},
                     {"FUNCAO", QString::fromLatin1(FUNCAO)}, {"SUBFUNCAO", QString::fromLatin1(SUBFUNCAO)},
                     {"PROGRAMA", QString::fromLatin1(PROGRAMA)}, {"PROJATIV", QString::fromLatin1(PROJATIV)},
                     {"CATEGORIA", QString::fromLatin1(CATEGORIA)}, {"GRUPO", QString::fromLatin1(GRUPO)},
                     {"MODALIDADE", QString::fromLatin1(MODALIDADE)}, {"ELEMENTO", QString::fromLatin1(ELEMENTO)},
                     {"DOTAC", Valor(DOTAC)},
                     {"DT_INSERIR", DT_INSERIR}, {"EXTRA", QString::fromLatin1(EXTRA)}});
    }
};
