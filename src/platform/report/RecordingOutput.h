#pragma once

// The test double of the report output: keeps every document that would have
// been previewed. It installs itself on construction and puts back the output
// that was in force when it is destroyed.

#include "platform/report/Output.h"

#include <vector>

namespace report {

class RecordingOutput : public Output {
public:
    RecordingOutput();
    ~RecordingOutput() override;
    RecordingOutput(const RecordingOutput &) = delete;
    RecordingOutput &operator=(const RecordingOutput &) = delete;

    // Every page laid out, as the preview would have shown them.
    std::vector<Document> previewed;

    // Lays out every page and records the document.
    void preview(const PagedReport &report, QWidget *owner) final;
    // Records the document; a test that watches the preview adds its own checks here.
    virtual void preview(const Document &doc, QWidget *owner);

private:
    Output *previous_;
};

} // namespace report
