#include "RelacaoTeste.h"

#include "../foundation/ServidorTeste.h"
#include "EsperaBloqueio.h"

#include "relations/TFrmRelacionarPrograma.h"
#include "relations/TfrmAcerto.h"

#include "platform/fb/Transaction.h"

#include <QComboBox>
#include <QLineEdit>

#include <thread>

using foundation::dm;

namespace {

const QString kPerdida = QStringLiteral("A conexão com o banco de dados foi perdida");
const QString kSalvo = QStringLiteral("Informações Salvas Com Sucesso!");

// Every update of a programme that reached the database for good, counted by
// a trigger: a save stored once adds one row, whatever was tried before.
const char *const kCenario[] = {
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO) VALUES ('0001', 'Gestão', NULL)",
    "CREATE TABLE GRAVACOES (PROGRAMA VARCHAR(10))",
    "CREATE TRIGGER CONTA_GRAVACOES FOR TABPROGRAMA AFTER UPDATE AS BEGIN "
    "INSERT INTO GRAVACOES VALUES (NEW.PROGRAMA); END",
};

// When the attachment of the program is ended from elsewhere.
enum class Momento { Parado, NaEsperaDoSalvar };

struct Caso
{
    const char *descricao;
    ModoBanco modo;
    Momento momento;
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.descricao; }

class ConexaoPerdidaTeste : public RelacaoTeste, public ::testing::WithParamInterface<Caso>
{
protected:
    void SetUp() override
    {
        RelacaoTeste::SetUp();
        for (const char *sql : kCenario)
            Sql(sql);
    }

    void TearDown() override
    {
        janela.reset();
        RelacaoTeste::TearDown();
    }

    // The data module over the database, through the embedded engine or a
    // server of the test's own (which then alone opens the file).
    void Inicia(ModoBanco modo)
    {
        if (modo == ModoBanco::Servidor) {
            servidor = std::make_unique<ServidorDaInstalacao>(instalacao, banco);
            ASSERT_TRUE(servidor->servidor.running()) << servidor->servidor.output().toStdString();
        }
        IniciaModulo();
        ASSERT_EQ(dm->Conexao.database().startsWith(QLatin1String("127.0.0.1/")), modo == ModoBanco::Servidor);
    }

    // Another workstation: an attachment of its own, the way the program reaches the file.
    std::unique_ptr<fb::Attachment> Outra() const { return instalacao.AbreComoPrograma(banco); }

    QString Le(const char *sql) const
    {
        const fb::Result r = Outra()->query(QString::fromUtf8(sql));
        QStringList valores;
        for (const fb::Row &linha : r.rows)
            valores << (linha[0].isNull() ? QStringLiteral("<null>") : linha[0].toString().trimmed());
        return valores.join(u' ');
    }

    qint64 AnexoDoPrograma() const
    {
        return dm->Conexao.attachment().query(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
            .rows[0][0].toInt64();
    }

    // What an administrator's monitoring tool does to a workstation's attachment.
    static void Encerra(fb::Attachment &outra, qint64 anexo)
    {
        outra.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {anexo});
    }

    std::unique_ptr<ServidorDaInstalacao> servidor;
    std::unique_ptr<QWidget> janela;
};

template<class T = QWidget>
T *Filho(QWidget &janela, const char *nome)
{
    T *c = janela.findChild<T *>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// A code typed in the programme relation, pending until saved.
void EditaPrograma(relations::TFrmRelacionarPrograma &j, qint64 objetivo)
{
    data::DataSet &ds = j.Lista().dados();
    ds.setCurrentRow(0);
    ASSERT_TRUE(j.Lista().DefineNaLinha(QStringLiteral("OBJ_MILENIO"), fb::Value(objetivo)));
}

// The attachment is ended while the window sits with an edit pending, or
// while its save waits for a row another workstation holds. The save that
// follows stores the edit exactly once, in the same window, and the next
// "Executar" of the export-month window works: nothing has to be reopened.
TEST_P(ConexaoPerdidaTeste, AfterTheConnectionIsLostTheNextActionsReconnectAndStoreThePendingEditOnce)
{
    const Caso c = GetParam();
    Inicia(c.modo);
    dm->Conexao.setLockTimeout(10);
    auto programa = std::make_unique<relations::TFrmRelacionarPrograma>();
    programa->show();
    EditaPrograma(*programa, 3);
    const qint64 anexo = AnexoDoPrograma();
    const int conexoes = dm->Conexao.connectCount();
    seams.messages.clear();

    std::unique_ptr<fb::Attachment> outra = Outra();
    if (c.momento == Momento::Parado) {
        Encerra(*outra, anexo);
    } else {
        // The other workstation holds the row; the save waits for it and
        // meanwhile its attachment is ended.
        fb::Transaction segura(*outra);
        outra->execute(QStringLiteral("UPDATE TABPROGRAMA SET NOME = 'Gestão Pública' WHERE PROGRAMA = '0001'"), {},
                       &segura);
        std::unique_ptr<fb::Attachment> administrador = Outra();
        std::thread encerra([&] {
            EXPECT_TRUE(EsperaBloqueio(*administrador)) << "the save did not wait";
            Encerra(*administrador, anexo);
        });
        Filho<QPushButton>(*programa, "btnOK")->click();
        encerra.join();
        segura.rollback();

        ASSERT_EQ(seams.messages.size(), 1u) << Textos().join(u'\n').toStdString();
        EXPECT_TRUE(seams.messages[0].text.contains(kPerdida)) << seams.messages[0].text.toStdString();
        EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("Nada foi salvo")));
        EXPECT_EQ(Le("SELECT COUNT(*) FROM GRAVACOES"), QStringLiteral("0"));
        EXPECT_GT(programa->Lista().dados().changeCount(), 0) << "the edit is still pending";
        seams.messages.clear();
    }

    Filho<QPushButton>(*programa, "btnOK")->click();
    EXPECT_EQ(Textos(), QStringList{kSalvo});
    EXPECT_EQ(Le("SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '0001'"), QStringLiteral("3"));
    EXPECT_EQ(Le("SELECT COUNT(*) FROM GRAVACOES"), QStringLiteral("1")) << "stored exactly once";
    EXPECT_EQ(dm->Conexao.connectCount(), conexoes + 1) << "connected again once";
    EXPECT_NE(AnexoDoPrograma(), anexo);
    EXPECT_TRUE(seams.endRequests.empty());

    // The export month of a programme, set by "Executar" in a window opened
    // before the connection was lost again.
    auto acerto = std::make_unique<relations::TfrmAcerto>();
    acerto->show();
    Encerra(*outra, AnexoDoPrograma());
    seams.messages.clear();
    Filho<QLineEdit>(*acerto, "Edit1")->setText(QStringLiteral("0001"));
    Filho<QComboBox>(*acerto, "cboAno")->setEditText(QStringLiteral("05.2016"));
    Filho<QPushButton>(*acerto, "BitBtn1")->click();
    EXPECT_FALSE(Textos().join(u'\n').contains(kPerdida)) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(Le("SELECT CAST(DT_INSERIR AS VARCHAR(10)) FROM TABPROGRAMA WHERE PROGRAMA = '0001'"),
              QStringLiteral("2016-05-01"));
    EXPECT_TRUE(seams.endRequests.empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, ConexaoPerdidaTeste,
                         ::testing::Values(Caso{"embedded, idle", ModoBanco::Embutido, Momento::Parado},
                                           Caso{"embedded, during the save's wait", ModoBanco::Embutido,
                                                Momento::NaEsperaDoSalvar},
                                           Caso{"server, idle", ModoBanco::Servidor, Momento::Parado},
                                           Caso{"server, during the save's wait", ModoBanco::Servidor,
                                                Momento::NaEsperaDoSalvar}),
                         [](const auto &info) { return std::string("Caso") + std::to_string(info.index); });

} // namespace
