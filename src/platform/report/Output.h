#pragma once

// Where built reports go. Production shows them in the modal preview, from
// which the user prints or exports; tests install a recorder that keeps the
// documents instead, so nothing waits for a click.

#include "platform/report/PagedReport.h"

class QWidget;

namespace report {

class Output {
public:
    virtual ~Output() = default;
    // Returns when the user has closed the preview.
    virtual void preview(const PagedReport &report, QWidget *owner) = 0;
};

Output &output();             // the one in force (the preview window by default)
void setOutput(Output *out);  // nullptr restores the preview window

inline void preview(const PagedReport &report, QWidget *owner = nullptr) { output().preview(report, owner); }

} // namespace report
