// The export run's own writes (January's reset of the export months, the
// day-book's numbering) while another workstation changes the rows they touch,
// and "Cancelar" pressed while the postings are numbered: the run stops with
// its box, the program goes on, nothing of the run is stored, no file is
// touched, and a later run writes what a quiet run writes. The same when the
// connection is lost, through the embedded engine or a server.

#include "../foundation/ServidorTeste.h"
#include "EsperaBloqueio.h"
#include "StatusComAvanco.h"
#include "TfrmGeraArquivoTXTTeste.h"

#include "sagres/DiarioFinanceiro.h"
#include "sagres/RegistroSagres.h"

#include "platform/fb/Transaction.h"

#include <QTimer>

#include <map>
#include <thread>

namespace {

using namespace Qt::Literals::StringLiterals;

const QString kConflitoLancamentos =
    u"Atenção!!! \r\rOutra estação de trabalho está alterando os lançamentos contábeis do mês.\r\r"
    "Nada foi alterado. Gere os arquivos novamente quando ela terminar."_s;
const QString kConflitoMeses =
    u"Atenção!!! \r\rOutra estação de trabalho está alterando os meses de exportação das dotações, contas "
    "bancárias ou contas contábeis.\r\rNada foi alterado. Gere os arquivos novamente quando ela terminar."_s;
// Written out by hand: the lost connection, the run's end, the folder's files,
// and what comes next.
const QString kPerdidaNaGeracao =
    u"Atenção!!! \r\rA conexão com o banco de dados foi perdida (o servidor foi reiniciado ou a conexão foi "
    "encerrada). A operação não foi concluída.\r\rNenhum arquivo foi gravado na pasta: ela continua com os "
    "arquivos que tinha antes desta geração.\r\rA conexão será refeita na próxima operação: tente novamente."_s;
const QByteArray kAnterior = "ARQUIVO ANTERIOR\r\n";

// Postings of January and March 2016 for entity 1, two events a day; the
// window's fake writers for every file but the day-book's own.
class GeracaoOutraEstacaoTest : public JanelaGeracaoTest
{
protected:
    void SetUp() override
    {
        JanelaGeracaoTest::SetUp();
        const struct { int SEQUENCIA; const char *DATAE, *EVENTO; } lancamentos[] = {
            {1, "2016-03-03 08:00", "E1"}, {2, "2016-03-03 08:00", "E1"}, {3, "2016-03-03 09:00", "E2"},
            {4, "2016-03-20 10:00", "E3"}, {5, "2016-03-20 10:00", "E3"}, {6, "2016-03-31 18:00", "E4"},
            {11, "2016-01-05 08:00", "E5"}, {12, "2016-01-05 08:00", "E5"}, {13, "2016-01-06 08:00", "E6"},
        };
        for (const auto &l : lancamentos)
            inst.Conexao(banco).execute(
                u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, BALCO, DISCRI, SEQ_SAGRES) "
                "VALUES (%1, 1, 5, '%2', '%3', 'K1', '631', 'Historico', %4)"_s.arg(l.SEQUENCIA)
                    .arg(QLatin1String(l.DATAE), QLatin1String(l.EVENTO))
                    .arg(900 + l.SEQUENCIA));
        m_registro = falsos::Registro(m_chamadas, falsos::UmaLinha);
        for (sagres::EntradaRegistro &e : m_registro)
            if (e.escritor == u"DiarioFinanceiro"_s)
                e.corpo = sagres::DiarioFinanceiro;
    }

    void AbreJanela()
    {
        Abre(m_registro);
        // A short wait for the other workstation's locks.
        modulo->Conexao.setLockTimeout(1);
    }

    // A run with the choices on the screen, from the entry number 1 on; gives its end box.
    ui::Message GeraDoNumero1()
    {
        inst.Conexao(banco).execute(u"SET GENERATOR GEN_CONPLA_SAGRES_ID TO 0"_s);
        seams.messages.clear();
        Gera();
        EXPECT_EQ(seams.messages.size(), 1u) << Textos().toStdString();
        return seams.messages.empty() ? ui::Message{} : seams.messages.front();
    }

    QString Textos() const
    {
        QStringList textos;
        for (const ui::Message &m : seams.messages)
            textos << m.text;
        return textos.join(u'\n');
    }

    // The bytes of every file of a run of `mes`, by file name.
    std::map<QString, QByteArray> Arquivos(int mes) const
    {
        std::map<QString, QByteArray> arquivos;
        const QString prefixo = QLatin1String(kUnidade) + u"%1"_s.arg(mes, 2, 10, QLatin1Char('0')) + u"2016"_s;
        for (const sagres::EntradaRegistro &e : m_registro)
            arquivos[e.arquivo] = LeArquivo(pastaSaida + prefixo + e.arquivo);
        return arquivos;
    }

    // Every file of the folder replaced by a mark the run must leave alone.
    void MarcaArquivos() const
    {
        for (const QString &nome : QDir(pastaSaida).entryList(QDir::Files))
            GravaArquivo(pastaSaida + nome, kAnterior);
    }

    void EsperaArquivosIntactos(int mes) const
    {
        for (const auto &[arquivo, bytes] : Arquivos(mes))
            EXPECT_EQ(bytes, kAnterior) << arquivo.toStdString();
    }

    // What the run writes to the database: the entry numbers and the export months.
    QString Gravado() const
    {
        QStringList valores;
        for (const fb::Row &r : inst.Conexao(banco)
                                    .query(u"SELECT SEQUENCIA || '=' || COALESCE(SEQ_SAGRES, 0) FROM CONDIA_TCE "
                                           "ORDER BY SEQUENCIA"_s)
                                    .rows)
            valores << r[0].toString();
        for (const char *tabela : {"DESDIS", "DESCON", "CONPLA_VRAX"})
            valores << inst.Conexao(banco)
                           .query(u"SELECT LIST(DT_INSERIR) FROM %1"_s.arg(QLatin1String(tabela)))
                           .rows.at(0)
                           .at(0)
                           .toString();
        return valores.join(u' ');
    }

    // The transactions the run's attachment still has, as another attachment sees them.
    int TransacoesDaExecucao() const
    {
        const fb::Value conexao =
            modulo->Conexao.attachment().query(u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s).rows.at(0).at(0);
        return inst.Conexao(banco)
            .query(u"SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = ?"_s, {conexao})
            .rows.at(0)
            .at(0)
            .toInt();
    }

    // January's export months as another workstation set them before the run.
    void MesesDeMaio() const
    {
        for (const char *tabela : {"DESDIS", "DESCON", "CONPLA_VRAX"})
            inst.Conexao(banco).execute(u"UPDATE %1 SET DT_INSERIR = '2016-05-01'"_s.arg(QLatin1String(tabela)));
    }

    // A quiet run of March: its box and its files (which a later run must
    // write again), the files then replaced by marks.
    ui::Message MarcoQuieto(std::map<QString, QByteArray> &arquivos)
    {
        Preenche(3);
        const ui::Message quieta = GeraDoNumero1();
        EXPECT_TRUE(quieta.text.startsWith(u"Arquivos Gerados Com"_s)) << quieta.text.toStdString();
        arquivos = Arquivos(3);
        MarcaArquivos();
        return quieta;
    }

    // The attachment of the program, as the run uses it.
    qint64 AnexoDoPrograma() const
    {
        return modulo->Conexao.attachment().query(u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s).rows.at(0).at(0)
            .toInt64();
    }

    // What an administrator's monitoring tool does to a workstation's attachment.
    void Encerra(qint64 anexo) const
    {
        inst.Conexao(banco).execute(u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"_s, {anexo});
    }

    std::vector<std::string> m_chamadas;
    std::vector<sagres::EntradaRegistro> m_registro;
};

// One case per write of the run: the other workstation holds an uncommitted
// change (to the same value, so its commit changes no file) of a row the
// write must change.
TEST_F(GeracaoOutraEstacaoTest, AnotherWorkstationsChangeStopsTheRunWithItsBoxAndARunAfterItsCommitIsAQuietRun)
{
    const struct
    {
        const char *caso;
        int mes;
        const char *outra;
        const QString &texto;
    } casos[] = {
        {"the numbering of March", 3, "UPDATE CONDIA_TCE SET DISCRI = DISCRI WHERE SEQUENCIA = 4",
         kConflitoLancamentos},
        {"January's reset of the bank accounts", 1, "UPDATE DESCON SET DT_INSERIR = DT_INSERIR", kConflitoMeses},
        {"January's reset of the ledger accounts", 1, "UPDATE CONPLA_VRAX SET DT_INSERIR = DT_INSERIR",
         kConflitoMeses},
        // January's reset is done by then: it is rolled back with the numbering.
        {"the numbering of January", 1, "UPDATE CONDIA_TCE SET DISCRI = DISCRI WHERE SEQUENCIA = 13",
         kConflitoLancamentos},
    };
    AbreJanela();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QDir(pastaSaida).removeRecursively();
        QDir().mkpath(pastaSaida);
        MesesDeMaio();
        Preenche(c.mes);
        const ui::Message quieta = GeraDoNumero1();
        EXPECT_TRUE(quieta.text.startsWith(u"Arquivos Gerados Com"_s)) << quieta.text.toStdString();
        const std::map<QString, QByteArray> quietos = Arquivos(c.mes);
        ASSERT_EQ(quietos.size(), 37u);
        MarcaArquivos();
        MesesDeMaio();
        inst.Conexao(banco).execute(u"UPDATE CONDIA_TCE SET SEQ_SAGRES = 900 + SEQUENCIA"_s);
        const QString antes = Gravado();
        m_chamadas.clear();

        OutraEstacao outra(banco, QLatin1String(c.outra));
        C<QLineEdit>("edNome")->setText(u"JOANA PEREIRA"_s);
        const ui::Message m = GeraDoNumero1();

        EXPECT_EQ(m.text, c.texto);
        EXPECT_EQ(m.caption, u"Atenção"_s);
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        EXPECT_TRUE(seams.endRequests.empty()) << "the program goes on";
        EXPECT_TRUE(m_chamadas.empty()) << "no file begun";
        EXPECT_TRUE(Linhas().empty());
        EsperaArquivosIntactos(c.mes);
        EXPECT_EQ(Gravado(), antes) << "the run's writes rolled back";
        EXPECT_EQ(TransacoesDaExecucao(), 0) << "no transaction of the run left open";
        EXPECT_EQ(Ini("PCEPB", "NOME"), u"JOANA PEREIRA"_s) << "the choices typed are kept";
        EXPECT_TRUE(C("btnGeraArq")->isEnabled());

        outra.Confirma();
        EXPECT_EQ(GeraDoNumero1().text, quieta.text);
        EXPECT_TRUE(Arquivos(c.mes) == quietos);
        EXPECT_TRUE(seams.endRequests.empty());
    }
}

// The other workstation commits while the numbering waits for its row:
// Firebird then refuses to change a row changed meanwhile, which is a
// conflict like any other, not the end of the program.
TEST_F(GeracaoOutraEstacaoTest, AnotherWorkstationCommittingDuringTheWaitStopsTheRunWithItsBox)
{
    AbreJanela();
    modulo->Conexao.setLockTimeout(foundation::kEsperaGravacao);
    Preenche(3);
    Gera();
    MarcaArquivos();
    const QString antes = Gravado();
    m_chamadas.clear();

    OutraEstacao outra(banco, u"UPDATE CONDIA_TCE SET DISCRI = 'Historico alterado' WHERE SEQUENCIA = 4"_s);
    // The other commits as soon as a statement of the run is seen waiting for one of its rows.
    std::thread confirma([&] {
        EXPECT_TRUE(EsperaBloqueio(*InstalacaoTeste::Abre(banco))) << "no statement of the run waited";
        outra.Confirma();
    });
    const ui::Message m = GeraDoNumero1();
    confirma.join();

    EXPECT_EQ(m.text, kConflitoLancamentos);
    EXPECT_TRUE(seams.endRequests.empty()) << "the program goes on";
    EXPECT_TRUE(m_chamadas.empty());
    EsperaArquivosIntactos(3);
    EXPECT_EQ(Gravado(), antes);
    EXPECT_EQ(TransacoesDaExecucao(), 0);
}

// "Cancelar" pressed while the postings are numbered is heard at once: the
// numbers stored so far are rolled back and no file is begun.
TEST_F(GeracaoOutraEstacaoTest, CancelDuringTheNumberingRollsItBackAndTouchesNoFile)
{
    AbreJanela();
    Preenche(3);
    Gera();
    MarcaArquivos();
    const QString antes = Gravado();
    m_chamadas.clear();
    QString statusAoCancelar;
    for (sagres::EntradaRegistro &e : m_registro)
        if (e.gravacao)
            e.gravacao = [&](fb::Transaction &tx, const sagres::ContextoExecucao &ctx, sagres::SaidaStatus &s) {
                StatusComAvanco usuario(s, [&](int numerados) {
                    if (numerados != 2)
                        return;
                    statusAoCancelar = C<QLabel>("lblStatus")->text();
                    C<QPushButton>("BitParar")->click();
                });
                sagres::NumeraDiario(tx, ctx, usuario);
            };
    janela.reset();
    AbreJanela();
    Preenche(3);

    const ui::Message m = GeraDoNumero1();

    EXPECT_EQ(m.text, u"Operação Cancelada!!"_s);
    EXPECT_EQ(m.caption, u"Atenção"_s);
    // The status line counts the postings of the month numbered so far.
    EXPECT_TRUE(statusAoCancelar.startsWith(u"Numerando os lançamentos do mês: "_s)) << statusAoCancelar.toStdString();
    EXPECT_TRUE(statusAoCancelar.endsWith(u" de 6"_s)) << statusAoCancelar.toStdString();
    EXPECT_TRUE(m_chamadas.empty());
    EsperaArquivosIntactos(3);
    EXPECT_EQ(Gravado(), antes);
    EXPECT_EQ(TransacoesDaExecucao(), 0);
    EXPECT_TRUE(C("btnGeraArq")->isEnabled());
}

// The export window in either mode: through the embedded engine, or as a
// workstation in server mode, the test's own attachments going through the
// same server.
class GeracaoConexaoPerdidaTest : public GeracaoOutraEstacaoTest, public ::testing::WithParamInterface<ModoBanco>
{
protected:
    void SetUp() override
    {
        GeracaoOutraEstacaoTest::SetUp();
        if (GetParam() == ModoBanco::Servidor) {
            servidor = std::make_unique<ServidorDaInstalacao>(inst, banco);
            ASSERT_TRUE(servidor->servidor.running()) << servidor->servidor.output().toStdString();
        }
    }

    std::unique_ptr<ServidorDaInstalacao> servidor;
};

// The program's attachment ended from elsewhere while the window sits idle,
// or (in server mode) the server restarted: the next "Gerar" connects again
// by itself and writes what a quiet run writes.
TEST_P(GeracaoConexaoPerdidaTest, AfterTheConnectionIsLostWhileIdleTheNextRunConnectsAgainAndWritesTheSameFiles)
{
    AbreJanela();
    for (const PerdaDeConexao &p : PerdasDeConexao(servidor.get(), [&] { Encerra(AnexoDoPrograma()); })) {
        SCOPED_TRACE(p.caso);
        std::map<QString, QByteArray> quietos;
        const ui::Message quieta = MarcoQuieto(quietos);
        const int conexoes = modulo->Conexao.connectCount();

        p.perde();
        EXPECT_EQ(GeraDoNumero1().text, quieta.text);

        EXPECT_TRUE(Arquivos(3) == quietos);
        EXPECT_EQ(modulo->Conexao.connectCount(), conexoes + 1) << "connected again once";
        EXPECT_TRUE(seams.endRequests.empty());
    }
}

// The attachment ended (or, in server mode, the server restarted) while the
// run numbers the postings, or while it writes a file: the run stops with the box of a lost connection, which says the
// folder keeps its files, the previous files stay as they were, and the next
// "Gerar" in the same window is a quiet run. Ended during the numbering,
// nothing of the run is stored.
TEST_P(GeracaoConexaoPerdidaTest, AConnectionLostDuringTheRunStopsItWithItsBoxAndTheNextRunWorks)
{
    const struct
    {
        const char *caso;
        bool naNumeracao;   // else while the tenth file is written
        bool reiniciaServidor;   // else the attachment is ended
    } casos[] = {{"ended during the numbering", true, false},
                 {"ended while a file is written", false, false},
                 {"the server restarted during the numbering", true, true},
                 {"the server restarted while a file is written", false, true}};
    const std::vector<sagres::EntradaRegistro> registro = m_registro;
    for (const auto &c : casos) {
        if (c.reiniciaServidor && !servidor)
            continue;
        SCOPED_TRACE(c.caso);
        m_registro = registro;
        janela.reset();
        AbreJanela();
        std::map<QString, QByteArray> quietos;
        const ui::Message quieta = MarcoQuieto(quietos);
        inst.Conexao(banco).execute(u"UPDATE CONDIA_TCE SET SEQ_SAGRES = 900 + SEQUENCIA"_s);
        const QString antes = Gravado();
        m_chamadas.clear();
        const qint64 anexo = AnexoDoPrograma();
        const auto perde = [&] {
            if (c.reiniciaServidor)
                ASSERT_TRUE(servidor->Reinicia());
            else
                Encerra(anexo);
        };
        bool encerrado = false;
        for (sagres::EntradaRegistro &e : m_registro) {
            if (c.naNumeracao && e.gravacao)
                e.gravacao = [&](fb::Transaction &tx, const sagres::ContextoExecucao &ctx, sagres::SaidaStatus &s) {
                    StatusComAvanco administrador(s, [&](int numerados) {
                        if (numerados == 2 && !encerrado) {
                            encerrado = true;
                            perde();
                        }
                    });
                    sagres::NumeraDiario(tx, ctx, administrador);
                };
            if (!c.naNumeracao && e.ordem == 10)
                e.corpo = [&, corpo = e.corpo](sagres::ArquivoSagres &a) {
                    if (!encerrado) {
                        encerrado = true;
                        perde();
                    }
                    corpo(a);
                };
        }
        janela.reset();
        AbreJanela();
        Preenche(3);

        const ui::Message m = GeraDoNumero1();

        ASSERT_TRUE(encerrado);
        EXPECT_EQ(m.text, kPerdidaNaGeracao);
        EXPECT_EQ(m.caption, u"Atenção"_s);
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        EXPECT_TRUE(seams.endRequests.empty()) << "the program goes on";
        EXPECT_EQ(m_chamadas.empty(), c.naNumeracao) << "files begun only after the numbering";
        EsperaArquivosIntactos(3);
        if (c.naNumeracao) {
            EXPECT_EQ(Gravado(), antes) << "the run's writes rolled back";
        }
        EXPECT_TRUE(C("btnGeraArq")->isEnabled());

        EXPECT_EQ(GeraDoNumero1().text, quieta.text);
        EXPECT_TRUE(Arquivos(3) == quietos);
        EXPECT_EQ(TransacoesDaExecucao(), 0);
        EXPECT_TRUE(seams.endRequests.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, GeracaoConexaoPerdidaTest, ::testing::Values(ModoBanco::Embutido, ModoBanco::Servidor),
                         NomeDoModo);

} // namespace
