// A program of its own for the tests of ending the program: it runs the real
// seams over a real event loop (offscreen) and ends the program from inside
// modal windows, as the module does on a deadlock. It writes what happened to
// its standard output, one line per event, and exits with the code the end
// asked for. A crash or a hang is the fault the tests look for.
//
//   FimDoProgramaProcesso janela   ends from a box inside a window over a backdrop
//   FimDoProgramaProcesso impasse  a deadlock in a window's handler, through TrataErro

#include "foundation/TFrmFundo.h"
#include "foundation/TrataErros.h"
#include "platform/ui/Seams.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

void Registra(const QString &linha)
{
    std::printf("%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

// The window shown over the backdrop; `acao` runs as its handler once it is up.
class Janela : public QDialog
{
public:
    explicit Janela(std::function<void()> acao) : m_acao(std::move(acao)) {}

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (m_acao)
            QTimer::singleShot(50, this, std::exchange(m_acao, {}));
    }

private:
    std::function<void()> m_acao;
};

// Plays the user of the real boxes: reads each one and presses its button.
void RespondeCaixas()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            Registra(QStringLiteral("caixa: ") + caixa->text().section(u'\n', 0, 0));
            caixa->accept();
        }
    });
    timer->start(20);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString cenario = argc > 1 ? QString::fromUtf8(argv[1]) : QString();

    // A program that hangs in a loop nobody closed fails here.
    QTimer::singleShot(20000, [] {
        Registra(QStringLiteral("travou"));
        std::_Exit(99);
    });

    QWidget principal;
    principal.show();
    QTimer::singleShot(0, &principal, [&] {
        foundation::Protegido([&] {
            Janela janela([&] {
                if (cenario == QLatin1String("janela")) {
                    // A box is open inside the window when the end comes.
                    QTimer::singleShot(100, [] { ui::endProgram(3); });
                    const int resposta = ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Aguarde"),
                                                        ui::Icon::Information);
                    Registra(QStringLiteral("caixa fechada: %1").arg(resposta));
                } else if (cenario == QLatin1String("impasse")) {
                    RespondeCaixas();
                    foundation::Protegido([] {
                        throw std::runtime_error("deadlock\nupdate conflicts with concurrent update");
                    });
                    Registra(QStringLiteral("tratador retornou"));
                }
            });
            const int resultado = foundation::AbreComFundo(janela);
            Registra(QStringLiteral("janela fechada: %1").arg(resultado));
            const int depois = ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Outra caixa"),
                                              ui::Icon::Question, ui::Buttons::YesNo);
            Registra(QStringLiteral("caixa depois do fim: %1").arg(depois));
        });
    });
    const int codigo = QApplication::exec();
    Registra(QStringLiteral("laço terminou: %1").arg(codigo));
    return ui::programEnd().value_or(codigo == 0 ? 98 : codigo);
}
