#pragma once

// Every modal window of the module is shown over a dimmed backdrop covering
// the desktop's work area, so the user sees only the window in front. A
// window shown this way may show further windows the same way, up to five
// levels deep, each over a backdrop of its own.

#include <QDialog>

#include <exception>
#include <memory>

class QTimer;
namespace Ui { class FrmFundo; }

namespace foundation {

// The backdrop of one level: borderless, dark grey, partly transparent.
// Levels 1 to 3 show their window 100 ms after appearing, levels 4 and 5 after
// 50 ms.
class TFrmFundo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFundo(int nivel = 1);
    ~TFrmFundo() override;

    int Nivel() const { return m_nivel; }

    QDialog *X = nullptr;     // the window to show over this backdrop
    QTimer *Timer1;

protected:
    // Only the window in front closes the backdrop; Esc reaches that window.
    void reject() override {}

private slots:
    void on_Timer1_timeout();

private:
    void CobreAreaDeTrabalho();

    int m_nivel;
    std::unique_ptr<Ui::FrmFundo> m_ui;
};

class TFrmFundo2 : public TFrmFundo { public: TFrmFundo2() : TFrmFundo(2) {} };
class TFrmFundo3 : public TFrmFundo { public: TFrmFundo3() : TFrmFundo(3) {} };
class TFrmFundo4 : public TFrmFundo { public: TFrmFundo4() : TFrmFundo(4) {} };
class TFrmFundo5 : public TFrmFundo { public: TFrmFundo5() : TFrmFundo(5) {} };

// The backdrop of each level while it is in use; null when the level is free.
extern TFrmFundo *FrmFundo;
extern TFrmFundo *FrmFundo2;
extern TFrmFundo *FrmFundo3;
extern TFrmFundo *FrmFundo4;
extern TFrmFundo *FrmFundo5;

// Shows the form, created by the caller (who frees it afterwards), modally
// over the first free backdrop level and gives its modal result (ui::mrOk when
// the user confirmed; ui::mrCancel when the form was closed, with Esc or its
// close button, or failed while shown). With all five levels in use nothing
// is shown and the result is 0.
int AbreComFundo(QDialog &form);

} // namespace foundation
