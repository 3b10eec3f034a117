#pragma once

#include <QString>

namespace fb {

class Attachment;

// Runs an isql-style script: statements end with the current terminator
// (";" until SET TERM changes it), comments and quoted texts are respected,
// COMMIT and ROLLBACK end the script's transaction, DDL is committed at once.
// A failing statement throws ScriptError naming the line where it starts.
void runScript(Attachment &attachment, const QString &script,
               const QString &scriptName = QStringLiteral("script"));

} // namespace fb
