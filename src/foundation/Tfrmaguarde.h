#pragma once

// The small borderless notice shown while long work runs. The caller creates
// it with its own window as owner, may set the text of lblCaption ("\r"
// breaks the line, as in the messages), shows it, lets it paint
// (QCoreApplication::processEvents), does the work and frees it.

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
namespace Ui { class frmaguarde; }

namespace foundation {

class Tfrmaguarde : public QWidget
{
    Q_OBJECT

public:
    explicit Tfrmaguarde(QWidget *owner = nullptr);
    ~Tfrmaguarde() override;

    QLabel *lblCaption;
    // Shown only when its dynamic property "tag" is not 0.
    QProgressBar *PROGRESS;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmaguarde> m_ui;
};

// The wait window being shown, if any.
extern Tfrmaguarde *frmaguarde;

} // namespace foundation
