#include "ContextoTeste.h"

#include "sagres/LogErros.h"
#include "sagres/LoteArquivos.h"

#include "platform/data/DataPacket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

class LogDeErros : public ::testing::Test
{
protected:
    LogDeErros()
    {
        for (const char *pasta : {"programa", "trabalho", "usuario"})
            QDir(m_dir.path()).mkpath(QLatin1String(pasta));
    }

    QString Pasta(const char *nome) const { return m_dir.path() + u'/' + QLatin1String(nome) + u'/'; }
    PastasLog Pastas() const { return {Pasta("programa"), Pasta("trabalho"), Pasta("usuario")}; }

    // The rows of a saved log, as "TIPO|ID|ERRO".
    static std::vector<QString> Linhas(const QString &arquivo)
    {
        data::DataSet lido;
        data::loadPacket(lido, arquivo);
        std::vector<QString> linhas;
        for (lido.first(); !lido.eof(); lido.next())
            linhas.push_back(lido.fieldByName(u"TIPO"_s).asString() + u'|' + lido.fieldByName(u"ID"_s).asString()
                             + u'|' + lido.fieldByName(u"ERRO"_s).asString());
        return linhas;
    }

    // The end of a run: the log's files prepared and put in place.
    static void Termina(LogErros &log)
    {
        LoteArquivos lote;
        log.preparaGravacao(lote);
        EXPECT_TRUE(lote.substitui().empty());
    }

    void EscreveIni(const QByteArray &conteudo) const { GravaArquivo(m_dir.filePath(u"RAVORUZORU.INI"_s), conteudo); }

    QTemporaryDir m_dir;
};

TEST_F(LogDeErros, UmaEntradaPorAssuntoEChaveSemDistinguirMaiusculas)
{
    LogErros log(Pastas());
    log.recria();
    EXPECT_FALSE(log.COM_ERRO());
    log.ESCREVE_ERRO(1, u"PPA/LDO"_s, u""_s, u"DATA DA APROVAÇÃO DO PPA INVALIDA"_s, u"A"_s);
    log.ESCREVE_ERRO(1, u"PPA/LDO"_s, u""_s, u"NUMERO DA LEI LDO INVALIDO"_s, u"B"_s);
    log.ESCREVE_ERRO(1, u"ppa/ldo"_s, u""_s, u"OUTRO"_s, u"C"_s);
    log.ESCREVE_ERRO(4, u"AÇÃO"_s, u"12"_s, u"DENOMINACAO DA ACAO INVALIDA"_s, u"D"_s);
    log.ESCREVE_ERRO(4, u"ação"_s, u"12"_s, u"REPETIDA"_s, u"E"_s);
    log.ESCREVE_ERRO(4, u"AÇÃO"_s, u"13"_s, u"DENOMINACAO DA ACAO INVALIDA"_s, u"F"_s);
    EXPECT_TRUE(log.COM_ERRO());

    Termina(log);
    EXPECT_EQ(Linhas(Pasta("trabalho") + u"LOG_ERROS.XML"_s),
              (std::vector<QString>{u"PPA/LDO||DATA DA APROVAÇÃO DO PPA INVALIDA"_s,
                                    u"AÇÃO|12|DENOMINACAO DA ACAO INVALIDA"_s,
                                    u"AÇÃO|13|DENOMINACAO DA ACAO INVALIDA"_s}));
}

TEST_F(LogDeErros, CamposDoLogECorrecaoCortadaEm250NaGrade)
{
    LogErros log(Pastas());
    log.recria();
    const QString solucao = QString(250, u'S') + QString(50, u'T');
    log.ESCREVE_ERRO(15, QString(70, u'X'), u"ID"_s, QString(300, u'E'), solucao);

    data::DataSet &cds = log.cdsXML_Erros();
    ASSERT_EQ(cds.recordCount(), 1);
    cds.first();
    EXPECT_EQ(cds.fieldByName(u"SEQ"_s).asInteger(), 15);
    EXPECT_EQ(cds.fieldByName(u"STATUS"_s).asString(), u"E"_s);
    EXPECT_EQ(cds.fieldByName(u"TIPO"_s).asString(), QString(60, u'X'));
    EXPECT_EQ(cds.fieldByName(u"ERRO"_s).asString(), QString(256, u'E'));
    EXPECT_EQ(cds.fieldByName(u"SOLUCAO"_s).asString(), solucao);
    EXPECT_EQ(cds.fieldByName(u"CORRIGIR"_s).asString(), QString(250, u'S'));

    // A subject longer than its field still matches the entry it made.
    log.ESCREVE_ERRO(15, QString(70, u'X'), u"id"_s, u"OUTRO"_s, u""_s);
    EXPECT_EQ(cds.recordCount(), 1);
}

// A run's start empties the log on the screen only; the files change when a
// run ends: the empty log in the program folder, the rows in the working
// folder, each put in place from its temporary name. The rows of a run that
// does not end are never saved, not even when the log closes.
TEST_F(LogDeErros, OsArquivosDoLogMudamSoQuandoUmaGeracaoTermina)
{
    GravaArquivo(Pasta("programa") + u"LOG_ERROS.XML"_s, "ANTERIOR");
    GravaArquivo(Pasta("trabalho") + u"LOG_ERROS.XML"_s, "ANTERIOR");
    LogErros log(Pastas());
    log.recria();
    log.ESCREVE_ERRO(2, u"UNIDADE ORCAMENTARIA"_s, u""_s, u"CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"_s, u"X"_s);
    EXPECT_EQ(LeArquivo(Pasta("programa") + u"LOG_ERROS.XML"_s), QByteArray("ANTERIOR"));
    EXPECT_EQ(LeArquivo(Pasta("trabalho") + u"LOG_ERROS.XML"_s), QByteArray("ANTERIOR"));

    LoteArquivos lote;
    log.preparaGravacao(lote);
    EXPECT_EQ(LeArquivo(Pasta("trabalho") + u"LOG_ERROS.XML"_s), QByteArray("ANTERIOR")) << "not before the files";
    EXPECT_EQ(lote.definitivos(),
              (QStringList{Pasta("programa") + u"LOG_ERROS.XML"_s, Pasta("trabalho") + u"LOG_ERROS.XML"_s}));
    EXPECT_TRUE(lote.substitui().empty());
    const std::vector<QString> linhas{u"UNIDADE ORCAMENTARIA||CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"_s};
    EXPECT_EQ(Linhas(Pasta("programa") + u"LOG_ERROS.XML"_s), std::vector<QString>{});
    EXPECT_EQ(Linhas(Pasta("trabalho") + u"LOG_ERROS.XML"_s), linhas);
    EXPECT_EQ(QDir(Pasta("trabalho")).entryList(QDir::Files), QStringList{u"LOG_ERROS.XML"_s});

    // The next run is cancelled: its rows stay on the screen only.
    log.recria();
    EXPECT_FALSE(log.COM_ERRO());
    EXPECT_EQ(log.cdsXML_Erros().recordCount(), 0);
    log.ESCREVE_ERRO(2, u"UNIDADE ORCAMENTARIA"_s, u""_s, u"OUTRA"_s, u"Y"_s);
    EXPECT_EQ(log.cdsXML_Erros().recordCount(), 1) << "the same subject and key is new in the new log";
    log.fecha();
    EXPECT_EQ(Linhas(Pasta("trabalho") + u"LOG_ERROS.XML"_s), linhas);

    // One folder for both: the rows.
    LogErros mesma({Pasta("trabalho"), Pasta("trabalho"), Pasta("usuario")});
    mesma.recria();
    mesma.ESCREVE_ERRO(1, u"PPA/LDO"_s, u""_s, u"E"_s, u"S"_s);
    Termina(mesma);
    EXPECT_EQ(Linhas(Pasta("trabalho") + u"LOG_ERROS.XML"_s), std::vector<QString>{u"PPA/LDO||E"_s});
}

TEST_F(LogDeErros, PastaDeTrabalhoEhAAtualNaHoraDeSalvar)
{
    const QString anterior = QDir::currentPath();
    LogErros log({Pasta("programa"), QString(), Pasta("usuario")});
    log.recria();
    ASSERT_TRUE(QDir::setCurrent(Pasta("trabalho")));
    Termina(log);
    QDir::setCurrent(anterior);
    EXPECT_TRUE(QFileInfo::exists(Pasta("trabalho") + u"LOG_ERROS.XML"_s));
}

TEST_F(LogDeErros, PastaQueNaoPodeSerGravadaUsaAPastaDoUsuario)
{
    // A regular file where the folder should be: no user, root included, can write there.
    QFile bloqueio(m_dir.filePath(u"bloqueada"_s));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString bloqueada = m_dir.filePath(u"bloqueada"_s) + u'/';

    LogErros log({bloqueada, bloqueada, Pasta("usuario")});
    log.recria();
    log.ESCREVE_ERRO(3, u"PROGRAMAS"_s, u""_s, u"DENOMINACAO DO PROGRAMA INVALIDO"_s, u"Z"_s);
    Termina(log);
    EXPECT_EQ(log.ultimoArquivo(), Pasta("usuario") + u"LOG_ERROS.XML"_s);
    EXPECT_EQ(Linhas(Pasta("usuario") + u"LOG_ERROS.XML"_s),
              std::vector<QString>{u"PROGRAMAS||DENOMINACAO DO PROGRAMA INVALIDO"_s});

    LogErros semSaida({bloqueada, bloqueada, bloqueada});
    semSaida.recria();
    LoteArquivos lote;
    EXPECT_THROW(semSaida.preparaGravacao(lote), data::Error);
}

// The run saves its rows when it ends, and the log stays on the screen; a
// folder that cannot be written is told then, and the rows wait for a folder
// that can.
TEST_F(LogDeErros, GravaSalvaAsLinhasNaHoraOuDizPorQueNaoPode)
{
    const QString bloqueada = m_dir.filePath(u"bloqueada"_s);
    LogErros log({Pasta("programa"), bloqueada + u'/', bloqueada + u'/'});
    log.recria();
    log.ESCREVE_ERRO(3, u"PROGRAMAS"_s, u"7"_s, u"DENOMINACAO DO PROGRAMA INVALIDO"_s, u"Z"_s);

    // A regular file where the folder should be: no user, root included, can write there.
    GravaArquivo(bloqueada, "");
    try {
        LoteArquivos lote;
        log.preparaGravacao(lote);
        ADD_FAILURE() << "a log that no folder takes was saved";
    } catch (const data::Error &e) {
        EXPECT_TRUE(e.text().startsWith(u"Não foi possível gravar o arquivo \""_s + bloqueada + u"/LOG_ERROS.XML\""_s))
            << e.text().toStdString();
    }
    EXPECT_TRUE(log.cdsXML_Erros().active());
    EXPECT_EQ(log.cdsXML_Erros().recordCount(), 1);

    ASSERT_TRUE(QFile::remove(bloqueada));
    ASSERT_TRUE(QDir().mkpath(bloqueada));
    log.grava();
    const std::vector<QString> esperadas{u"PROGRAMAS|7|DENOMINACAO DO PROGRAMA INVALIDO"_s};
    EXPECT_EQ(Linhas(bloqueada + u"/LOG_ERROS.XML"_s), esperadas);
    EXPECT_EQ(log.ultimoArquivo(), bloqueada + u"/LOG_ERROS.XML"_s);
    EXPECT_TRUE(log.cdsXML_Erros().active());
    EXPECT_EQ(log.cdsXML_Erros().recordCount(), 1);

    // Saved once: closing with no new rows leaves the file alone.
    GravaArquivo(bloqueada + u"/LOG_ERROS.XML"_s, "GRAVADO");
    log.fecha();
    EXPECT_EQ(LeArquivo(bloqueada + u"/LOG_ERROS.XML"_s), QByteArray("GRAVADO"));
}

TEST_F(LogDeErros, PainelFechaAoRecriarEAbreNaPrimeiraEntrada)
{
    const struct { QByteArray ini; int percentual; } casos[] = {
        {"[RURAD]\r\nPNLERRO=55\r\n", 55},
        {"[RURAD]\r\nPNLERRO=99\r\n", 70},
        {"[RURAD]\r\nPNLERRO=\r\n", 70},
        {"[RURAD_2014]\r\nPNLERRO=40\r\n", 40},   // the share kept when the window closed
        {"[RURAD_2014]\r\nPNLERRO=40\r\n[RURAD]\r\nPNLERRO=55\r\n", 40},
        {"[RURAD_2014]\r\nPNLERRO=100\r\n[RURAD]\r\nPNLERRO=55\r\n", 55},   // closed then: nothing kept
        {"[rurad]\r\npnlerro=30\r\n", 30},
        {"[RURAD]\r\nPNLERRO=metade\r\n", 70},    // a hand-typed value never stops the run
    };
    for (const auto &c : casos) {
        EscreveIni(c.ini);
        std::vector<int> percentuais;
        LogErros log(Pastas());
        log.definePainel([&](int p) { percentuais.push_back(p); },
                         [this] { return m_dir.filePath(u"RAVORUZORU.INI"_s); });
        log.recria();
        log.ESCREVE_ERRO(1, u"A"_s, u""_s, u"E"_s, u"S"_s);
        log.ESCREVE_ERRO(1, u"B"_s, u""_s, u"E"_s, u"S"_s);
        log.ESCREVE_ERRO(1, u"b"_s, u""_s, u"E"_s, u"S"_s);
        // Later entries leave the pane as the user may have moved it.
        EXPECT_EQ(percentuais, (std::vector<int>{100, c.percentual})) << c.ini.toStdString();
        log.recria();
        log.ESCREVE_ERRO(1, u"A"_s, u""_s, u"E"_s, u"S"_s);
        EXPECT_EQ(percentuais, (std::vector<int>{100, c.percentual, 100, c.percentual})) << "the next run opens it again";
    }
    EXPECT_EQ(PercentualPainelErros(m_dir.filePath(u"NAO_EXISTE.INI"_s)), 70);

    // A settings file that cannot be read leaves the pane at its usual size.
    QDir(m_dir.path()).mkpath(u"PASTA.INI"_s);
    std::vector<int> percentuais;
    LogErros log(Pastas());
    log.definePainel([&](int p) { percentuais.push_back(p); }, [this] { return m_dir.filePath(u"PASTA.INI"_s); });
    log.recria();
    log.ESCREVE_ERRO(1, u"A"_s, u""_s, u"E"_s, u"S"_s);
    EXPECT_EQ(percentuais, (std::vector<int>{100, 70}));
}

} // namespace
