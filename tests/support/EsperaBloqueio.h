#pragma once

#include <chrono>

namespace fb { class Attachment; }

// Waits until a statement of another attachment to the monitor's database
// waits for a row an uncommitted transaction holds (Firebird's monitoring
// tables: the statement running, a record wait counted), so a test can act
// at that moment instead of sleeping and hoping. False when the limit passes
// first.
bool EsperaBloqueio(fb::Attachment &monitor, std::chrono::milliseconds limite = std::chrono::seconds(120));
