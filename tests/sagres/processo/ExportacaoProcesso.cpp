// A program of its own for the tests of a run killed halfway: it runs the
// export of March in the real window over an installation the test prepared,
// and at the point it is asked for it tells the test on its standard output
// ("ponto") and waits there to be killed. Without a point it runs to the end
// and writes each box it showed, then "fim".
//
//   ExportacaoProcesso <installation folder> <versão> [arquivo-grande | entre-arquivos | numeracao]
//
// Every run writes Retencao.txt as a large file of 3,900 lines naming the
// version, and logs one entry naming it, so the files of two versions differ.

#include "../PlanoContasTeste.h"
#include "../StatusComAvanco.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/DiarioFinanceiro.h"
#include "sagres/DiarioFinanceiroNumeracao.h"
#include "sagres/RegistroSagres.h"
#include "sagres/TfrmGeraArquivoTXT.h"

#include "foundation/Configuracao.h"
#include "foundation/Tdm.h"
#include "platform/ui/RecordingSeams.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <unistd.h>

namespace {

QString g_ponto;

void Escreve(const QString &linha)
{
    std::printf("%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

// The point asked for is reached: the test kills the program here.
void Ponto(const char *ponto)
{
    if (g_ponto != QLatin1String(ponto))
        return;
    Escreve(QStringLiteral("ponto ") + g_ponto);
    for (;;)
        ::pause();
}

class AvisoMudo : public sagres::AvisoGravacao
{
public:
    void mostra(const QString &) override {}
    void fecha() override {}
};

std::vector<sagres::EntradaRegistro> Registro(const QString &versao)
{
    std::vector<sagres::EntradaRegistro> registro = sagres::RegistroSagres();
    for (sagres::EntradaRegistro &e : registro) {
        if (e.gravacao) {
            e.gravacao = [](fb::Transaction &tx, const sagres::ContextoExecucao &x, sagres::SaidaStatus &s) {
                AvisoMudo aviso;
                // The first posting stored inside the numbering's transaction is the point "numeracao".
                StatusComAvanco status(s, [](int) { Ponto("numeracao"); });
                sagres::NumeraDiario(tx, x, status, aviso);
            };
        } else if (e.escritor == QLatin1String("Retencao")) {
            e.corpo = [versao](sagres::ArquivoSagres &a) {
                constexpr int kLinhas = 3900;
                a.iniciaLinhas(kLinhas);
                for (int i = 0; i < kLinhas; ++i) {
                    a.escreve(a.linha().ug(0).literal(versao + QString::number(i).rightJustified(200, u'0')).zeros());
                    a.avancaLinha();
                    if (i == 1956)
                        Ponto("arquivo-grande");
                }
                a.erro(20, QStringLiteral("RETENCAO ") + versao, QString(), QStringLiteral("VERSAO"), QString());
            };
        }
    }
    return registro;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString raiz = QString::fromLocal8Bit(argv[1]);
    const QString versao = QString::fromLocal8Bit(argv[2]);
    g_ponto = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    ui::RecordingSeams seams;
    foundation::DefinePastaPrograma(raiz + QStringLiteral("/programa/"));
    QDir::setCurrent(raiz);
    foundation::Tdm modulo;
    foundation::dm->PCASP_OBJ = std::make_shared<PlanoContasTeste>(QStringLiteral("PB"));
    {
        sagres::TfrmGeraArquivoTXT janela(Registro(versao));
        janela.resize(1000, 900);
        janela.show();
        // The 14th row is added before its file is created, after the 13th's ended.
        auto *lista = janela.findChild<QTreeWidget *>(QStringLiteral("lstStatus"));
        QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, [](const QModelIndex &, int primeira, int) {
            if (primeira == 13)
                Ponto("entre-arquivos");
        });
        janela.findChild<QComboBox *>(QStringLiteral("cboMesSAGRES"))->setCurrentIndex(2);
        const auto texto = [&](const char *campo, const QString &valor) {
            janela.findChild<QLineEdit *>(QLatin1String(campo))->setText(valor);
        };
        texto("edNome", QStringLiteral("MARIA DAS DORES"));
        texto("edCPF", QStringLiteral("12345678901"));
        janela.findChild<QComboBox *>(QStringLiteral("cbAto"))->setCurrentText(QStringLiteral("2 - Decreto"));
        texto("edEmpresa", QStringLiteral("1"));
        texto("edUnidade", QStringLiteral("201001"));
        texto("edCaminho", raiz + QStringLiteral("/saida/"));
        janela.findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->click();
    }
    for (const ui::Message &m : seams.messages)
        Escreve(QStringLiteral("caixa ") + QString(m.text).replace(u'\r', u' '));
    Escreve(QStringLiteral("fim"));
    return 0;
}
