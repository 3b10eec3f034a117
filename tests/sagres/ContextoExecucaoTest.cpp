/*
 * Checks how ContextoExecucao derives the month's dates, the file prefix and the output path from
 * the typed year, month, unit and folder. It also checks the SQL conditions built from a context:
 * their text is compared in memory, then run against a test database with rows placed around the
 * month's edges. The last test reads managing-unit codes twice through one dataset to show that a
 * change between runs is seen.
 */
#include "ContextoTeste.h"

#include "sagres/ContextoExecucao.h"

#include "TestDatabase.h"
#include "foundation/ClientDataSet.h"
#include "foundation/SQLConnection.h"

#include <gtest/gtest.h>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ContextoExecucao, PeriodoDoMesComOUltimoDia)
{
    ContextoExecucao ctx;
    // Leap years give 29 February (2016) and others 28 (2015). The January and December flags
    // follow the month even when the year gives no dates.
    const struct { QString ano; int mes; QDate ini, fim; bool janeiro, dezembro; } casos[] = {
        {u"2014"_s, 3, QDate(2014, 3, 1), QDate(2014, 3, 31), false, false},
        {u"2016"_s, 2, QDate(2016, 2, 1), QDate(2016, 2, 29), false, false},
        {u"2015"_s, 2, QDate(2015, 2, 1), QDate(2015, 2, 28), false, false},
        {u"2014"_s, 1, QDate(2014, 1, 1), QDate(2014, 1, 31), true, false},
        {u"2014"_s, 12, QDate(2014, 12, 1), QDate(2014, 12, 31), false, true},
        {u"2014"_s, 11, QDate(2014, 11, 1), QDate(2014, 11, 30), false, false},
        // The month stays chosen, but a year that is not four digits gives no
        // dates a query could take.
        {u"2O16"_s, 3, QDate(), QDate(), false, false},
        {u"16"_s, 1, QDate(), QDate(), true, false},
        {u" 2016"_s, 12, QDate(), QDate(), false, true},
        {u"2016 "_s, 3, QDate(), QDate(), false, false},
        {u"-201"_s, 3, QDate(), QDate(), false, false},
        {u"0000"_s, 3, QDate(), QDate(), false, false},
        {u""_s, 3, QDate(), QDate(), false, false},
    };
    // One context serves every case, so each definePeriodo must overwrite both dates, including
    // clearing them after a valid year.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano.toStdString());
        ctx.AnoExercicio = c.ano;
        ctx.definePeriodo(c.mes);
        // exercicioValido agrees exactly with whether dates were produced.
        EXPECT_EQ(ctx.exercicioValido(), c.ini.isValid());
        EXPECT_EQ(ctx.mes, c.mes);
        EXPECT_EQ(ctx.dtIni, c.ini);
        EXPECT_EQ(ctx.dtFim, c.fim);
        EXPECT_EQ(ctx.janeiro(), c.janeiro) << c.mes;
        EXPECT_EQ(ctx.dezembro(), c.dezembro) << c.mes;
    }
}

TEST(ContextoExecucao, PrefixoECaminhoDosArquivos)
{
    // The prefix is the unit as typed followed by the competence. The path joins the folder and
    // the prefix, adding "/" only when the folder lacks a final separator; an empty folder leaves
    // the bare prefix.
    const struct { QString unidade, pasta, prefixo, caminho; } casos[] = {
        {u"201001"_s, u"/dados/SAGRES/"_s, u"201001032014"_s, u"/dados/SAGRES/201001032014"_s},
        // Without a final separator the files still go inside the chosen folder.
        {u"201001"_s, u"/dados/SAGRES"_s, u"201001032014"_s, u"/dados/SAGRES/201001032014"_s},
        {u"201001"_s, u"C:\\SAGRES\\"_s, u"201001032014"_s, u"C:\\SAGRES\\201001032014"_s},
        // The typed code keeps its blanks in the file names.
        {u" 201001 "_s, u"/s/"_s, u" 201001 032014"_s, u"/s/ 201001 032014"_s},
        {u"201001"_s, u""_s, u"201001032014"_s, u"201001032014"_s},
    };
    for (const auto &c : casos) {
        ContextoExecucao ctx;
        ctx.AnoExercicio = u"2014"_s;
        ctx.janela.edUnidade = c.unidade;
        ctx.janela.edCaminho = c.pasta;
        ctx.definePeriodo(3);
        ctx.definePrefixo();
        // Competence is two-digit month then four-digit year.
        EXPECT_EQ(ctx.COMPETENCIA, u"032014"_s);
        EXPECT_EQ(ctx.PREFIXO, c.prefixo);
        EXPECT_EQ(ctx.CaminhoTXT, c.caminho);
    }
}

TEST(ContextoExecucao, CondicaoDeEntidade)
{
    ContextoExecucao ctx = ContextoMarco2014();
    ctx.LISTA_EMPRESAS = {1, 3, 7};
    // The text begins with a blank and "AND" so it can be appended to an existing WHERE;
    // consolidated runs drop the entity filter.
    EXPECT_EQ(CondicaoEmpresa(ctx, u"DESCON.EMPRESA"_s), u" AND (DESCON.EMPRESA IN(1,3,7))"_s);
    ctx.janela.chConsolidado = true;
    EXPECT_EQ(CondicaoEmpresa(ctx, u"DESCON.EMPRESA"_s), u""_s);
}

class ContextoNoBanco : public ::testing::Test
{
protected:
    TestDatabase m_db;
    // Declared after m_db so the database exists before it is attached.
    std::unique_ptr<fb::Attachment> m_conexao = m_db.attach();

    // Returns the first column of the first row, for COUNT queries.
    qint64 Conta(const QString &sql)
    {
        return m_conexao->query(sql).rows.at(0).at(0).toInt64();
    }
};

TEST_F(ContextoNoBanco, CondicaoDeEntidadeQueOServidorAceita)
{
    ContextoExecucao ctx = ContextoMarco2014();
    ctx.LISTA_EMPRESAS = {2, 99};
    // Only entity 2 is in both lists, so the count is 1; entity 99, which has no row, does not
    // make the server reject the text.
    EXPECT_EQ(Conta(u"SELECT COUNT(*) FROM TABEMPRESA E WHERE E.EMPRESA IN (1, 2)"_s
                    + CondicaoEmpresa(ctx, u"E.EMPRESA"_s)), 1);
}

// The month's first and last day, and the export-month condition of the
// register files, which lets every row go in January.
TEST_F(ContextoNoBanco, CondicoesDePeriodoPegamOsDiasDoMesNoServidor)
{
    m_conexao->execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DATACAD) VALUES ('T0', '28.02.2014')"_s);
    m_conexao->execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DATACAD) VALUES ('T1', '01.03.2014')"_s);
    m_conexao->execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DATACAD) VALUES ('T2', '31.03.2014')"_s);
    m_conexao->execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DATACAD) VALUES ('T3', '01.04.2014')"_s);
    // Appends the condition's text and passes its parameters with it, since the dates travel as
    // parameters.
    const auto conta = [&](const CondicaoSql &c) {
        return m_conexao->query(u"SELECT COUNT(*) FROM RURAD_TIPOFOLHA A WHERE A.CODIGO STARTING WITH 'T'"_s + c.texto,
                                c.parametros)
            .rows.at(0).at(0).toInt64();
    };
    ContextoExecucao ctx = ContextoMarco2014();
    // March matches T1 and T2; the export-month condition matches the same two.
    EXPECT_EQ(conta(CondicaoPeriodo(ctx, u"A.DATACAD"_s)), 2);
    EXPECT_EQ(conta(CondicaoMesExportacao(ctx, u"A.DATACAD"_s)), 2);
    ctx.definePeriodo(1);
    EXPECT_EQ(conta(CondicaoPeriodo(ctx, u"A.DATACAD"_s)), 0);
    // In January the period matches none of the 2014 rows, while the export-month condition lets
    // all four in.
    EXPECT_EQ(conta(CondicaoMesExportacao(ctx, u"A.DATACAD"_s)), 4);
    // A value that came from the data is never part of the text.
    ctx.AnoExercicio = u"2014' OR '1' = '1"_s;
    ctx.definePeriodo(3);
    // The altered year is not four digits, so the period has no dates and the condition matches no
    // row instead of all four.
    EXPECT_EQ(conta(CondicaoPeriodo(ctx, u"A.DATACAD"_s)), 0);
}

// On a timestamp column the month holds every time of its last day, up to the
// last instant before the next month; December's end is the next year's start.
TEST_F(ContextoNoBanco, CondicaoDePeriodoNumaColunaComHora)
{
    const struct { int sequencia; const char *momento; } lancamentos[] = {
        {1, "28.02.2014 23:59:59.9999"}, {2, "01.03.2014 00:00"}, {3, "31.03.2014 10:30"},
        {4, "31.03.2014 23:59:59.9999"}, {5, "01.04.2014 00:00"}, {6, "31.12.2014 18:00"}, {7, "01.01.2015 00:00"},
    };
    for (const auto &l : lancamentos)
        m_conexao->execute(u"INSERT INTO CONDIA_TCE (SEQUENCIA, DATAE) VALUES (?, CAST(? AS TIMESTAMP))"_s,
                           {l.sequencia, QString::fromLatin1(l.momento)});
    const auto sequencias = [&](const ContextoExecucao &ctx) {
        const CondicaoSql c = CondicaoPeriodo(ctx, u"A.DATAE"_s);
        QList<int> achadas;
        for (const fb::Row &r : m_conexao->query(u"SELECT CAST(A.SEQUENCIA AS INTEGER) FROM CONDIA_TCE A WHERE (1 = 1)"_s + c.texto
                                                     + u" ORDER BY 1"_s, c.parametros).rows)
            achadas << r.at(0).toInt();
        return achadas;
    };
    ContextoExecucao ctx = ContextoMarco2014();
    // 23:59:59.9999 on 31 March is inside March, while the same time on 28 February and midnight
    // of 1 April are outside.
    EXPECT_EQ(sequencias(ctx), (QList<int>{2, 3, 4}));
    ctx.definePeriodo(12);
    // Only 31 December is inside December; midnight of 1 January 2015 is not.
    EXPECT_EQ(sequencias(ctx), (QList<int>{6}));
}

TEST_F(ContextoNoBanco, UnidadesGestorasLidasDeNovoACadaGeracao)
{
    foundation::TSQLConnection conexao;
    conexao.setDatabase(m_db.path());
    foundation::TClientDataSet cdsGESTORA(conexao);
    cdsGESTORA.setCommandText(u"SELECT D.EMPRESA, D.CODAUDESP FROM TABEMPRESA D"_s);
    // Codes are keyed by entity number.
    QHash<int, QString> codigos = LeGestoras(cdsGESTORA);
    EXPECT_EQ(codigos.value(1), u"201001"_s);
    EXPECT_EQ(codigos.value(2), u"201002"_s);

    // A code cleared in the entity window counts at the next run.
    m_conexao->execute(u"UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2"_s);
    codigos = LeGestoras(cdsGESTORA);
    // A cleared code leaves the entity in the map with an empty code rather than dropping it.
    ASSERT_TRUE(codigos.contains(2));
    EXPECT_EQ(codigos.value(2), u""_s);
}

} // namespace
