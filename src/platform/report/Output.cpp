#include "platform/report/Output.h"

#include "platform/report/PreviewWindow.h"
#include "platform/ui/Seams.h"

namespace report {
namespace {

class PreviewOutput : public Output {
public:
    void preview(const Document &doc, QWidget *owner) override
    {
        PreviewWindow window(doc, owner);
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
