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

    std::vector<Document> previewed;

    void preview(const Document &doc, QWidget *owner) override;

private:
    Output *previous_;
};

} // namespace report
