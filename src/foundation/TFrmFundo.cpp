#include "foundation/TFrmFundo.h"

#include "ui_TFrmFundo.h"

#include "foundation/TrataErros.h"
#include "platform/ui/Seams.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace foundation {

TFrmFundo *FrmFundo = nullptr;
TFrmFundo *FrmFundo2 = nullptr;
TFrmFundo *FrmFundo3 = nullptr;
TFrmFundo *FrmFundo4 = nullptr;
TFrmFundo *FrmFundo5 = nullptr;

namespace {

constexpr int kNiveis = 5;

TFrmFundo *&Referencia(int nivel)
{
    static TFrmFundo **const referencias[kNiveis] = {&FrmFundo, &FrmFundo2, &FrmFundo3, &FrmFundo4, &FrmFundo5};
    return *referencias[nivel - 1];
}

int PrimeiroNivelLivre()
{
    for (int nivel = 1; nivel <= kNiveis; ++nivel)
        if (!Referencia(nivel))
            return nivel;
    return 0;
}

std::unique_ptr<TFrmFundo> CriaFundo(int nivel)
{
    switch (nivel) {
    case 2: return std::make_unique<TFrmFundo2>();
    case 3: return std::make_unique<TFrmFundo3>();
    case 4: return std::make_unique<TFrmFundo4>();
    case 5: return std::make_unique<TFrmFundo5>();
    default: return std::make_unique<TFrmFundo>();
    }
}

} // namespace

TFrmFundo::TFrmFundo(int nivel)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , Timer1(new QTimer(this))
    , m_nivel(nivel)
    , m_ui(std::make_unique<Ui::FrmFundo>())
{
    // Named before setupUi, which connects on_Timer1_timeout by that name.
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(nivel <= 3 ? 100 : 50);
    // The form's dark colour belongs to every level, whatever its name.
    m_ui->setupUi(this);
    setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
    CobreAreaDeTrabalho();
    Timer1->start();
}

TFrmFundo::~TFrmFundo()
{
    if (Referencia(m_nivel) == this)
        Referencia(m_nivel) = nullptr;
}

// From the screen's corner to the work area's right and bottom edges, so a
// task bar at the bottom or right stays visible.
void TFrmFundo::CobreAreaDeTrabalho()
{
    const QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    QRect area = tela->availableGeometry();
    if (area.isEmpty())
        area = tela->geometry();
    setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());
}

void TFrmFundo::on_Timer1_timeout()
{
    Timer1->stop();
    // A window that fails while shown closes with its failure explained; the
    // caller sees mrCancel.
    int resultado = ui::mrCancel;
    Protegido([this, &resultado] {
        if (X) {
            // Over this backdrop, not behind it.
            QTimer::singleShot(0, X, [janela = X] { janela->raise(); janela->activateWindow(); });
            resultado = ui::showModal(*X);
        }
    });
    done(resultado);
}

int AbreComFundo(QDialog &form)
{
    const int nivel = PrimeiroNivelLivre();
    if (nivel == 0)
        return 0;
    if (ui::programEnd())
        return ui::mrCancel;
    std::unique_ptr<TFrmFundo> fundo = CriaFundo(nivel);
    Referencia(nivel) = fundo.get();
    fundo->X = &form;
    const int resultado = fundo->exec();
    // A backdrop that closed by other means than its window counts as cancelled.
    return resultado == QDialog::Rejected ? int(ui::mrCancel) : resultado;
}

} // namespace foundation
