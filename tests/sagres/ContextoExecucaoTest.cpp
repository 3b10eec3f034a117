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
    const struct { QString ano; int mes; QString ini, fim; bool janeiro, dezembro; } casos[] = {
        {u"2014"_s, 3, u"'01.03.2014'"_s, u"'31.03.2014'"_s, false, false},
        {u"2016"_s, 2, u"'01.02.2016'"_s, u"'29.02.2016'"_s, false, false},
        {u"2015"_s, 2, u"'01.02.2015'"_s, u"'28.02.2015'"_s, false, false},
        {u"2014"_s, 1, u"'01.01.2014'"_s, u"'31.01.2014'"_s, true, false},
        {u"2014"_s, 12, u"'01.12.2014'"_s, u"'31.12.2014'"_s, false, true},
        {u"2014"_s, 11, u"'01.11.2014'"_s, u"'30.11.2014'"_s, false, false},
    };
    for (const auto &c : casos) {
        ctx.AnoExercicio = c.ano;
        ctx.definePeriodo(c.mes);
        EXPECT_EQ(ctx.sDtIni, c.ini);
        EXPECT_EQ(ctx.sDtFim, c.fim);
        EXPECT_EQ(ctx.janeiro(), c.janeiro) << c.mes;
        EXPECT_EQ(ctx.dezembro(), c.dezembro) << c.mes;
    }
}

TEST(ContextoExecucao, PrefixoECaminhoDosArquivos)
{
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
        EXPECT_EQ(ctx.COMPETENCIA, u"032014"_s);
        EXPECT_EQ(ctx.PREFIXO, c.prefixo);
        EXPECT_EQ(ctx.CaminhoTXT, c.caminho);
    }
}

TEST(ContextoExecucao, CondicoesDeEntidadeEDePeriodo)
{
    ContextoExecucao ctx = ContextoMarco2014();
    ctx.LISTA_EMPRESAS = {1, 3, 7};
    EXPECT_EQ(CondicaoEmpresa(ctx, u"DESCON.EMPRESA"_s), u" AND (DESCON.EMPRESA IN(1,3,7))"_s);
    EXPECT_EQ(CondicaoPeriodo(ctx, u"A.DT_INSERIR"_s),
              u" AND (A.DT_INSERIR >= '01.03.2014' AND A.DT_INSERIR<= '31.03.2014')"_s);

    ctx.janela.chConsolidado = true;
    EXPECT_EQ(CondicaoEmpresa(ctx, u"DESCON.EMPRESA"_s), u""_s);
    ctx.definePeriodo(1);
    EXPECT_EQ(CondicaoPeriodo(ctx, u"A.DT_INSERIR"_s), u""_s);
}

class ContextoNoBanco : public ::testing::Test
{
protected:
    TestDatabase m_db;
    std::unique_ptr<fb::Attachment> m_conexao = m_db.attach();

    qint64 Conta(const QString &sql)
    {
        return m_conexao->query(sql).rows.at(0).at(0).toInt64();
    }
};

TEST_F(ContextoNoBanco, AsCondicoesSaoSQLQueOServidorAceita)
{
    ContextoExecucao ctx = ContextoMarco2014();
    ctx.LISTA_EMPRESAS = {2, 99};
    EXPECT_EQ(Conta(u"SELECT COUNT(*) FROM TABEMPRESA E WHERE E.EMPRESA IN (1, 2)"_s
                    + CondicaoEmpresa(ctx, u"E.EMPRESA"_s)), 1);
    m_conexao->execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DATACAD) VALUES ('T1', '31.03.2014')"_s);
    m_conexao->execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DATACAD) VALUES ('T2', '01.04.2014')"_s);
    EXPECT_EQ(Conta(u"SELECT COUNT(*) FROM RURAD_TIPOFOLHA A WHERE A.CODIGO IN ('T1', 'T2')"_s
                    + CondicaoPeriodo(ctx, u"A.DATACAD"_s)), 1);
}

TEST_F(ContextoNoBanco, UnidadesGestorasLidasDeNovoACadaGeracao)
{
    TSQLConnection conexao;
    conexao.setDatabase(m_db.path());
    TClientDataSet cdsGESTORA(conexao);
    cdsGESTORA.setCommandText(u"SELECT D.EMPRESA, D.CODAUDESP FROM TABEMPRESA D"_s);
    QHash<int, QString> codigos = LeGestoras(cdsGESTORA);
    EXPECT_EQ(codigos.value(1), u"201001"_s);
    EXPECT_EQ(codigos.value(2), u"201002"_s);

    // A code cleared in the entity window counts at the next run.
    m_conexao->execute(u"UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2"_s);
    codigos = LeGestoras(cdsGESTORA);
    ASSERT_TRUE(codigos.contains(2));
    EXPECT_EQ(codigos.value(2), u""_s);
}

} // namespace
