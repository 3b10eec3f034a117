#pragma once

namespace fb {

// Results are fetched whole into memory. By default the C library hands the
// memory of a large freed result back to the system, and the next large
// result pays a page fault for every page again, which costs more than the
// fetch itself. The program calls this once at start-up so freed memory is
// kept for reuse. Without glibc it does nothing.
void keepFreedMemoryForLargeResults();

} // namespace fb
