#include "Memory.h"

#include <cstdlib> // defines __GLIBC__ where glibc is the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fb {

void keepFreedMemoryForLargeResults()
{
#if defined(__GLIBC__)
    // 32 MiB is the largest threshold glibc accepts on 64-bit systems.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    // The embedded engine's threads allocate too; when the program's thread
    // meets them on the main heap it is moved to a heap of its own, which is
    // unmapped as soon as a result is freed. One heap keeps the memory.
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace fb
