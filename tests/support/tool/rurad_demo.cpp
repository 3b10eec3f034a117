// rurad_demo <pictures folder> <output folder> <month>: the program, as it
// starts from its own folder, played by a user on a display with nobody at
// it. It saves the main window, exports the month through the export window
// into the output folder (each box answered with its first button), saves the
// window after the run with its status list and error pane, opens the annexes, previews the commitments' annex of the month and
// saves its first page. What the boxes said is printed.

#include "Programa.h"

#include "annexes/UAnexosTCE.h"
#include "foundation/BaseDados.h"
#include "foundation/DMImg.h"
#include "foundation/Inicio.h"
#include "foundation/PrincipalPB.h"
#include "foundation/PrincipalPBMenu.h"
#include "platform/fb/Memory.h"
#include "platform/report/Output.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/RecordingSeams.h"
#include "sagres/GeraArquivoTXT.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <optional>

namespace {

// Lets the display draw what changed.
void Espera(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Salva(QWidget &janela, const QString &arquivo)
{
    Espera();
    if (janela.grab().save(arquivo, "PNG")) {
        std::printf("demo: %s\n", qPrintable(arquivo));
        return true;
    }
    std::fprintf(stderr, "rurad_demo: cannot write %s\n", qPrintable(arquivo));
    return false;
}

// The boxes answered with their first button, on today's date.
class Usuario : public ui::RecordingSeams
{
public:
    QDate today() const override { return QDate::currentDate(); }
    int showMessage(const ui::Message &m) override
    {
        std::printf("demo: box \"%s\": %s\n", qPrintable(m.caption), qPrintable(QString(m.text).replace(u'\r', u' ')));
        return RecordingSeams::showMessage(m);
    }
};

// The preview opened as the user sees it, its first page saved, then closed.
class PreviaSalva : public report::Output
{
public:
    explicit PreviaSalva(QString arquivo) : m_arquivo(std::move(arquivo)) {}
    void preview(const report::Document &doc, QWidget *owner) override
    {
        report::PreviewWindow previa(doc, owner);
        previa.resize(1024, 768);
        previa.show();
        salva = Salva(previa, m_arquivo);
        paginas = int(doc.pages.size());
        previa.close();
    }
    bool salva = false;
    int paginas = 0;

private:
    QString m_arquivo;
};

template<class T = QWidget>
T *Componente(QWidget *raiz, const char *nome)
{
    T *c = raiz ? raiz->findChild<T *>(QLatin1String(nome)) : nullptr;
    if (!c)
        std::fprintf(stderr, "rurad_demo: no %s on the window\n", nome);
    return c;
}

bool Exporta(TFrmPrincipalPB2015 &principal, int mes, const QString &saida, const QString &figura)
{
    principal.AbreJanelaTrabalho(kGeraArquivos);
    Espera();
    QWidget *janela = frmGeraArquivoTXT;
    auto *cbMes = Componente<QComboBox>(janela, "cboMesSAGRES");
    auto *cbAto = Componente<QComboBox>(janela, "cbAto");
    auto *nome = Componente<QLineEdit>(janela, "edNome");
    auto *cpf = Componente<QLineEdit>(janela, "edCPF");
    auto *empresa = Componente<QLineEdit>(janela, "edEmpresa");
    auto *unidade = Componente<QLineEdit>(janela, "edUnidade");
    auto *caminho = Componente<QLineEdit>(janela, "edCaminho");
    auto *gera = Componente<QPushButton>(janela, "btnGeraArq");
    if (!cbMes || !cbAto || !nome || !cpf || !empresa || !unidade || !caminho || !gera)
        return false;
    cbMes->setCurrentIndex(mes - 1);
    nome->setText(QStringLiteral("MARIA DAS DORES"));
    cpf->setText(QStringLiteral("12345678901"));
    cbAto->setCurrentIndex(cbAto->findText(QStringLiteral("2 - Decreto")));
    empresa->setText(QStringLiteral("1"));
    // Leaving the entity's box fills its name and managing unit.
    empresa->setFocus();
    caminho->setFocus();
    Espera();
    if (unidade->text().isEmpty())
        unidade->setText(QStringLiteral("201001"));
    caminho->setText(saida);
    gera->click();
    Espera();
    return Salva(principal, figura);
}

bool Anexo(TFrmPrincipalPB2015 &principal, int mes, const QString &figura)
{
    PreviaSalva previa(figura);
    report::setOutput(&previa);
    principal.AbreJanelaTrabalho(kAnexos);
    Espera();
    QMdiSubWindow *sub = principal.JanelaTrabalhoAtiva();
    auto *cbMes = Componente<QComboBox>(sub ? sub->widget() : nullptr, "CBMES");
    auto *lista = Componente<QTreeWidget>(sub ? sub->widget() : nullptr, "lstMunicipais");
    if (cbMes && lista) {
        cbMes->setCurrentIndex(mes - 1);
        // "ANEXO I": the commitments of the period.
        emit lista->clicked(lista->model()->index(0, 0));
    }
    report::setOutput(nullptr);
    if (previa.salva)
        std::printf("demo: the annex has %d pages\n", previa.paginas);
    return previa.salva;
}

} // namespace

int main(int argc, char *argv[])
{
    fb::keepFreedMemoryForLargeResults();
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: rurad_demo <pictures folder> <output folder> <month>\n");
        return 2;
    }
    const QString figuras = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString saida = QString::fromLocal8Bit(argv[2]) + u'/';
    const int mes = QString::fromLocal8Bit(argv[3]).toInt();
    PreparaPrograma();
    Usuario usuario;
    std::optional<Tdm> modulo;
    std::optional<TDMImg> imagens;
    std::optional<TFrmPrincipalPB2015> principal;
    const bool iniciado = EtapaInicio([&] { modulo.emplace(); })
                          && EtapaInicio([&] { imagens.emplace(); })
                          && EtapaInicio([&] {
                                 principal.emplace();
                                 // Without a window manager nothing maximises the window.
                                 principal->setGeometry(0, 0, 1024, 768);
                                 principal->show();
                             });
    if (!iniciado)
        return 1;
    Espera(1000);
    bool ok = Salva(*principal, figuras + QStringLiteral("tela-principal.png"));
    ok = Exporta(*principal, mes, saida, figuras + QStringLiteral("exportacao.png")) && ok;
    ok = Anexo(*principal, mes, figuras + QStringLiteral("anexo.png")) && ok;
    principal->close();
    return ok ? 0 : 1;
}
