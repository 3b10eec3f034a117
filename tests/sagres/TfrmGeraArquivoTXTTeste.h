#pragma once

// The export window in a test installation of 2016: the data module over a
// copy of the host fixture, the court's parameter file in place, an output
// folder, recorded message boxes, and writers chosen by each test.

#include "../foundation/InstalacaoTeste.h"
#include "ContextoTeste.h"

#include "sagres/LogErros.h"
#include "sagres/StatusJanela.h"
#include "sagres/TfrmGeraArquivoTXT.h"

#include "foundation/Tdm.h"
#include "platform/fb/Attachment.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/RecordingSeams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Fake writers: each records its name and then does what the test asks.
namespace falsos {

using Corpo = std::function<void(sagres::ArquivoSagres &)>;

// One line, every check passed.
inline void UmaLinha(sagres::ArquivoSagres &a)
{
    a.iniciaLinhas(1);
    a.escreve(a.linha().ug(0).literal(QStringLiteral("LINHA")).zeros());
    a.avancaLinha();
}

// One line and a failed check.
inline void LinhaComErro(sagres::ArquivoSagres &a)
{
    UmaLinha(a);
    a.erro(a.entrada().ordem, QStringLiteral("TESTE"), a.entrada().escritor, QStringLiteral("Erro de teste"),
           QStringLiteral("Corrija o teste"));
}

// Every file of the registry gets `corpo`, or only those of `ordens` when given.
inline std::vector<sagres::EntradaRegistro> Registro(std::vector<std::string> &chamadas, Corpo corpo,
                                                     const std::vector<int> &ordens = {})
{
    std::vector<sagres::EntradaRegistro> registro = sagres::RegistroSagres();
    for (sagres::EntradaRegistro &e : registro) {
        const bool escolhida = ordens.empty() || std::find(ordens.begin(), ordens.end(), e.ordem) != ordens.end();
        e.corpo = !escolhida ? sagres::CorpoEscritor()
                             : [&chamadas, corpo, nome = e.escritor.toStdString()](sagres::ArquivoSagres &a) {
                                   chamadas.push_back(nome);
                                   corpo(a);
                               };
    }
    return registro;
}

} // namespace falsos

// Public, so that tables of cases can prepare the database and the fields.
class JanelaGeracaoTest : public ::testing::Test
{
public:
    static constexpr const char *kUnidade = "201001";

    void SetUp() override
    {
        inst.EscreveIni();
        banco = inst.CriaBancoAno(QStringLiteral("2016"));
        QDir().mkpath(inst.T(QStringLiteral("%T/VRAX_8/KELMOR")));
        GravaArquivo(ArquivoParametros(), "<DATAPACKET/>");
        pastaSaida = inst.T(QStringLiteral("%T/saida SAGRES/"));
        QDir().mkpath(pastaSaida);
        // The log is saved in the working folder when it closes.
        trabalhoAnterior = QDir::currentPath();
        QDir::setCurrent(inst.T(QStringLiteral("%T")));
        Sql("UPDATE CADCLI SET SECN = 'JOSÉ DA SILVA', FORMATO_EMP = 'D'");
        Sql("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
            "VALUES ('1', '02', '01', '02001', 'SECRETARIA DE FINANÇAS', '02001')");
        Sql("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DT_INSERIR) VALUES (1, 1, '02001', 'N', '2016-05-01')");
        Sql("INSERT INTO DESCON (CONTA, EMPRESA, DT_INSERIR) VALUES ('12345-6', 1, '2016-05-01')");
        Sql("INSERT INTO CONPLA_VRAX (BALCO, DT_INSERIR) VALUES ('111110100', '2016-05-01')");
        // Orders that must not stop a March run: split, of the days around March, not paid.
        Sql("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (2, 'S', '2016-03-10')");
        // Its share is dated: one without a date would be told by every run.
        Sql("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, DTLAN) VALUES (1, 2, '2016-04-01')");
        Sql("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (3, 'S', '2016-04-01')");
        Sql("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (5, 'S', '2016-02-29')");
        Sql("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (4, 'N', '2016-03-11')");
    }

    void TearDown() override
    {
        janela.reset();
        modulo.reset();
        QDir::setCurrent(trabalhoAnterior);
    }

    void Sql(const char *sql) const { inst.Conexao(banco).execute(QString::fromUtf8(sql)); }
    QString Valor(const char *sql) const
    {
        const fb::Result r = inst.Conexao(banco).query(QString::fromUtf8(sql));
        return r.rows.empty() ? QString() : r.rows.front()[0].toString();
    }

    QString ArquivoParametros() const
    {
        return inst.T(QStringLiteral("%T/VRAX_8/KELMOR/RURAD_SUBELEMDESP_2013.XML"));
    }
    static QString Ini(const char *secao, const char *chave)
    {
        return ini::IniFile(sagres::ArquivoConfiguracaoSagres()).readString(QLatin1String(secao), QLatin1String(chave));
    }

    // The data module and a window shown with these writers.
    void Abre(std::vector<sagres::EntradaRegistro> registro = {})
    {
        if (!modulo)
            modulo = std::make_unique<foundation::Tdm>();
        janela = std::make_unique<sagres::TfrmGeraArquivoTXT>(std::move(registro));
        janela->resize(1000, 900);
        janela->show();
        raiz = janela.get();
    }

    template<class T = QWidget>
    T *C(const char *nome) const
    {
        T *componente = raiz->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(componente, nullptr) << nome;
        return componente;
    }

    // The choices of a good run of the month (1 to 12; 0: no month chosen).
    void Preenche(int mes, const QString &unidade = QLatin1String(kUnidade))
    {
        C<QComboBox>("cboMesSAGRES")->setCurrentIndex(mes - 1);
        C<QLineEdit>("edNome")->setText(QStringLiteral("MARIA DAS DORES"));
        C<QLineEdit>("edCPF")->setText(QStringLiteral("12345678901"));
        C<QComboBox>("cbAto")->setCurrentText(QStringLiteral("2 - Decreto"));
        C<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
        C<QLineEdit>("edUnidade")->setText(unidade);
        C<QLineEdit>("edCaminho")->setText(pastaSaida);
    }

    void Gera() { C<QPushButton>("btnGeraArq")->click(); }

    // The captions of the status list's rows, each with its state code.
    std::vector<std::string> Linhas() const
    {
        std::vector<std::string> linhas;
        QTreeWidget *lista = C<QTreeWidget>("lstStatus");
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = lista->topLevelItem(i);
            const auto estado = sagres::EstadoDaLinha(*item);
            linhas.push_back(item->text(0).toStdString() + " " + (estado ? char(*estado) : '?'));
        }
        return linhas;
    }

    InstalacaoTeste inst;
    ui::RecordingSeams seams;
    QString banco;
    QString pastaSaida;
    QString trabalhoAnterior;
    std::unique_ptr<foundation::Tdm> modulo;
    std::unique_ptr<sagres::TfrmGeraArquivoTXT> janela;
    QWidget *raiz = nullptr;   // the window whose components C() finds
};
