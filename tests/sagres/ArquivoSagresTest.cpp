/*
 * Tests the protocol that runs one writer of the court export end to end against a test database
 * and a temporary output folder. Each test usually writes an old file first, runs a writer through
 * Executa and then checks four things: the file's bytes, the ordered status events recorded by
 * StatusGravado, the rows in the error log, and whether the writer reported lines. The fixture
 * recreates the log before each test, builds a fresh execution for every Executa, and calls
 * lote.substitui() only when the writer returns without throwing.
 */
#include "ContextoTeste.h"
#include "LinhaEsperada.h"
#include "StatusGravado.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ErroSagres.h"
#include "sagres/LogErros.h"
#include "sagres/RegistroSagres.h"

#include "TestDatabase.h"
#include "platform/fb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// A writer of the smallest kind: one line per entity of the managing unit,
// with a check that fails for every entity whose code is not 201001. Gives
// the entity condition its query had.
QString EscritorEntidades(ArquivoSagres &arquivo)
{
    // Returned to the caller so tests can see the entity condition; in a consolidated run the
    // condition is empty.
    const QString filtro = arquivo.filtroEmpresa(u"E.EMPRESA"_s);
    const QString sql = u"SELECT E.EMPRESA, E.NOME, E.CODAUDESP, 'Ação' AS ACAO FROM TABEMPRESA E "
                        "WHERE E.EMPRESA IN (1, 2)"_s
                        + filtro + u" ORDER BY E.EMPRESA"_s;
    arquivo.porLinha(sql, [&](data::DataSet &ds) {
        // An entity of another managing unit is logged as error 9, with its EMPRESA as the ID, but
        // its line is still written. That is why the first test expects two lines and one log row.
        if (ds.fieldByName(u"CODAUDESP"_s).asInteger() != 201001)
            arquivo.erro(9, u"ENTIDADE"_s, ds.fieldByName(u"EMPRESA"_s).asString(),
                         u"UNIDADE GESTORA DIFERENTE"_s, u"CORRIJA NO RELACIONAMENTO DAS ENTIDADES"_s);
        // Field widths are 6+40+6+16+6 = 74, so "Ação" starts at byte 46 and CRLF sits at bytes 74
        // and 75. A null value is written as 16 zero digits with a comma.
        arquivo.escreve(arquivo.linha()
                            .ug(ds.fieldByName(u"EMPRESA"_s).asInteger())
                            .texto(ds.fieldByName(u"NOME"_s).asString(), 40)
                            .bruto(ds.fieldByName(u"ACAO"_s).asString(), 6)
                            .valor(fb::Value())
                            .zeros());
    });
    return filtro;
}

class ProtocoloEscritor : public ::testing::Test
{
protected:
    ProtocoloEscritor()
    {
        // Clears the log left by earlier runs, so COM_ERRO and the row counts only reflect this
        // test.
        m_log.recria();
        // Typed without a final separator: the files still go inside the folder.
        m_ctx = ContextoMarco2014(m_saida.path());
    }

    EntradaRegistro Entrada(CorpoEscritor corpo) const
    {
        // The legend's trailing space is kept and shows in the "legenda [99. ENTIDADES ]" event.
        return EntradaRegistro{99, u"Entidades"_s, u"Entidades.txt"_s, u"99. ENTIDADES "_s, std::move(corpo), {}};
    }

    void Executa(const EntradaRegistro &entrada)
    {
        // A new execution on each call, so the second Executa of a test starts from scratch.
        ExecucaoSagres execucao(m_ctx, m_status, m_log, *m_conexao);
        // If the writer throws, substitui() below is skipped. The cancel and failure tests rely on
        // this and find "linha antiga" still in place.
        m_comLinhas = ExecutaEscritor(entrada, execucao);
        execucao.lote.substitui();
    }

    // The name is the context's prefix followed by the entry's file name, as in the "novo" event.
    QString Arquivo() const { return m_saida.path() + u"/201009032014Entidades.txt"_s; }

    QByteArray Bytes() const { return LeArquivo(Arquivo()); }
    void GravaAntigo() const { GravaArquivo(Arquivo(), "linha antiga\r\n"); }

    TestDatabase m_db;
    // Declared after m_db because members initialise in declaration order, and attach() needs the
    // database.
    std::unique_ptr<fb::Attachment> m_conexao = m_db.attach();
    QTemporaryDir m_saida;
    QTemporaryDir m_pastas;
    // All three log folders are the same temporary directory, each with a trailing slash. m_pastas
    // must be declared before this member.
    LogErros m_log{PastasLog{m_pastas.path() + u"/"_s, m_pastas.path() + u"/"_s, m_pastas.path() + u"/"_s}};
    StatusGravado m_status;
    ContextoExecucao m_ctx;
    bool m_comLinhas = false;   // what the last writer gave
};

TEST_F(ProtocoloEscritor, LinhaQueFalhaNaVerificacaoEhRegistradaEGravada)
{
    // Writing an old file first makes the replacement visible: only the two new lines may remain.
    GravaAntigo();
    Executa(Entrada(EscritorEntidades));

    const auto linha = [](const QString &ug, const QString &nome) {
        return LinhaEsperada({
            {"unidade gestora", "UG", 6, ug},
            {"nome", "texto", 40, nome.leftJustified(40)},
            {"acao", "bruto", 6, u"Ação  "_s},
            {"valor nulo", "valor", 16, u"0000000000000,00"_s},
            {"zeros", "zeros", 6, u"000000"_s},
        });
    };
    const QByteArray bytes = Bytes();
    EXPECT_TRUE(ConfereArquivo(bytes, {linha(u"201001"_s, u"PREFEITURA MUNICIPAL DE SAO JOAO"_s),
                                       linha(u"201002"_s, u"CAMARA MUNICIPAL DE SAO JOAO"_s)}));
    // Windows-1252 takes one byte per character, so the four letters fill four bytes and two
    // spaces pad the field to 6.
    EXPECT_EQ(bytes.mid(46, 6).toHex(' ').toUpper(), QByteArray("41 E7 E3 6F 20 20"));
    EXPECT_EQ(bytes.mid(74, 2).toHex(' '), QByteArray("0d 0a"));

    // Lines are counted and announced before they are written. Columns come only with state 0,
    // after the file is closed.
    EXPECT_EQ(m_status.eventos,
              (std::vector<std::string>{"novo 201009032014Entidades.txt", "legenda [99. ENTIDADES ]", "linhas 2",
                                        "linha", "linha", "arquivo", "estado 0 com colunas", "mensagens"}));
    ASSERT_TRUE(m_status.colunas);
    EXPECT_EQ(m_status.colunas->Linhas, u"2"_s);
    EXPECT_TRUE(m_comLinhas);

    // The single log row is the managing-unit check on entity 2.
    data::DataSet &log = m_log.cdsXML_Erros();
    ASSERT_EQ(log.recordCount(), 1);
    log.first();
    EXPECT_EQ(log.fieldByName(u"SEQ"_s).asInteger(), 9);
    EXPECT_EQ(log.fieldByName(u"ID"_s).asString(), u"2"_s);
    EXPECT_TRUE(m_log.COM_ERRO());
}

TEST_F(ProtocoloEscritor, SemLinhasFicaUmArquivoVazioNoEstado3)
{
    GravaAntigo();
    // With this entity list the query yields no rows. The old file still becomes an empty file,
    // reported as state 3 with no "linhas" event.
    m_ctx.LISTA_EMPRESAS = {99};
    Executa(Entrada(EscritorEntidades));

    EXPECT_TRUE(QFileInfo::exists(Arquivo()));
    EXPECT_EQ(Bytes().size(), 0);
    EXPECT_EQ(m_status.eventos, (std::vector<std::string>{"novo 201009032014Entidades.txt",
                                                           "legenda [99. ENTIDADES ]", "arquivo", "estado 3",
                                                           "mensagens"}));
    EXPECT_FALSE(m_comLinhas);
    EXPECT_FALSE(m_log.COM_ERRO());
}

TEST_F(ProtocoloEscritor, ConsolidadoSemCondicaoDeEntidadeEIgualNaSegundaVez)
{
    // When consolidated, the entity list is ignored: both calls get an empty condition. The second
    // run replaces the file rather than appending, so it still holds 2 lines.
    m_ctx.janela.chConsolidado = true;
    m_ctx.LISTA_EMPRESAS = {99};
    std::vector<QString> consultas;
    const auto corpo = [&](ArquivoSagres &arquivo) {
        consultas.push_back(EscritorEntidades(arquivo));
    };
    Executa(Entrada(corpo));
    Executa(Entrada(corpo));
    EXPECT_EQ(consultas, (std::vector<QString>{QString(), QString()}));
    EXPECT_EQ(ContaLinhas(Arquivo()), 2);
}

TEST_F(ProtocoloEscritor, EscritorAindaNaoConstruidoDeixaOArquivoVazio)
{
    EntradaRegistro entrada = RegistroSagres().front();
    // A registry entry without a body still empties its file and reports state 3.
    entrada.corpo = nullptr;
    const QString arquivo = m_saida.path() + u"/201009032014Orcamento.txt"_s;
    GravaArquivo(arquivo, "antigo\r\n");

    Executa(entrada);
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
    EXPECT_EQ(m_status.eventos, (std::vector<std::string>{"novo 201009032014Orcamento.txt",
                                                           "legenda [1. ORCAMENTO]", "arquivo", "estado 3",
                                                           "mensagens"}));
}

// The file ends and its row counts the lines as written; the run then stops,
// and what was written is never put in place: the old file stays.
TEST_F(ProtocoloEscritor, CancelarTerminaOArquivoEParaSemColocaloNaPasta)
{
    GravaAntigo();
    // The status callback asks to stop while the file's row is being written, so the state-0 event
    // comes just before the throw.
    m_status.aoProcessar = [this] { m_ctx.Parar = true; };
    EXPECT_THROW(Executa(Entrada(EscritorEntidades)), AbortoSilencioso);
    EXPECT_EQ(m_status.eventos.at(m_status.eventos.size() - 2), "estado 0 com colunas");
    ASSERT_TRUE(m_status.colunas);
    EXPECT_EQ(m_status.colunas->Linhas, u"2"_s);
    EXPECT_EQ(m_status.colunas->ArquivoGeradoEm, QDir::toNativeSeparators(Arquivo()));
    EXPECT_EQ(Bytes(), QByteArray("linha antiga\r\n"));
    // Hidden files are listed too, so a leftover from the cancelled write would show here.
    EXPECT_EQ(QDir(m_saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(Arquivo()).fileName()});
}

TEST_F(ProtocoloEscritor, FalhaNoEscritorDeixaOArquivoAnteriorEOEstado2)
{
    GravaAntigo();
    const auto corpo = [](ArquivoSagres &arquivo) {
        arquivo.escreve(arquivo.linha().zeros());
        arquivo.consulta(u"SELECT NADA FROM TABELA_QUE_NAO_EXISTE"_s);
    };
    // The query error propagates as fb::Error after one line was written. The events stop after
    // the legend, with no count and no state.
    EXPECT_THROW(Executa(Entrada(corpo)), fb::Error);
    EXPECT_EQ(Bytes(), QByteArray("linha antiga\r\n"));
    EXPECT_EQ(QDir(m_saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(Arquivo()).fileName()});
    EXPECT_EQ(m_status.eventos, (std::vector<std::string>{"novo 201009032014Entidades.txt",
                                                           "legenda [99. ENTIDADES ]"}));
}

// Each query of a writer runs with its own values: a typed value is compared
// as it stands, and a query without parameters after one with them runs.
TEST_F(ProtocoloEscritor, CadaConsultaUsaSeusPropriosValores)
{
    const QString sql = u"SELECT E.EMPRESA FROM TABEMPRESA E WHERE CAST(E.EMPRESA AS VARCHAR(20)) = :EMPRESA"_s;
    const auto parametro = [](const QString &valor) {
        fb::Params p;
        p.set(u"EMPRESA"_s, valor);
        return p;
    };
    std::vector<int> linhas;
    const auto corpo = [&](ArquivoSagres &arquivo) {
        linhas.push_back(arquivo.porLinha(sql, [](data::DataSet &) {}, parametro(u"1"_s)));
        // Passed as a parameter, the quotes are part of the compared text, so no row matches.
        linhas.push_back(arquivo.porLinha(sql, [](data::DataSet &) {}, parametro(u"1' OR '1' = '1"_s)));
        // After two parameterised queries, a query with no parameters must still run and return
        // every row.
        linhas.push_back(arquivo.porLinha(u"SELECT E.EMPRESA FROM TABEMPRESA E"_s, [](data::DataSet &) {}));
    };
    Executa(Entrada(corpo));
    const int todas = int(m_conexao->query(u"SELECT COUNT(*) FROM TABEMPRESA"_s).rows.at(0).at(0).toInt64());
    // At least two rows are needed, so the count of 1 from the first query cannot equal "all".
    ASSERT_GT(todas, 1);
    EXPECT_EQ(linhas, (std::vector<int>{1, 0, todas}));
}

} // namespace
