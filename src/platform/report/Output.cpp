/*
 * Holds the Output that report::preview uses, which is either one set by setOutput or a file-level
 * PreviewOutput that shows a maximized modal PreviewWindow.
 */
#include "platform/report/Output.h"

#include "platform/report/PreviewWindow.h"
#include "platform/ui/Seams.h"

namespace report {
namespace {

class PreviewOutput : public Output {
public:
    void preview(const PagedReport &report, QWidget *owner) override
    {
        PreviewWindow window(report, owner);
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        ui::showModal(window);
    }
};

PreviewOutput production;
Output *current = nullptr;

} // namespace

Output &output() { return current ? *current : production; }

void setOutput(Output *out) { current = out; }

} // namespace report
