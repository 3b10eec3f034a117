/*
 * Installs itself as the current output while it lives and records each previewed document, laying
 * a paged report fully out first.
 */
#include "platform/report/RecordingOutput.h"

namespace report {

RecordingOutput::RecordingOutput() : previous_(&output())
{
    setOutput(this);
}

RecordingOutput::~RecordingOutput()
{
    setOutput(previous_);
}

void RecordingOutput::preview(const PagedReport &report, QWidget *owner)
{
    preview(report.document(), owner);
}

void RecordingOutput::preview(const Document &doc, QWidget *)
{
    previewed.push_back(doc);
}

} // namespace report
