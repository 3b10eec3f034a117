#pragma once

// What a fuzz target reports when a property fails: the message, then an
// abort, which libFuzzer records as a finding with the input that caused it.

#include <QString>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzzFailure(const QString &what)
{
    std::fprintf(stderr, "fuzz property failed: %s\n", what.toLocal8Bit().constData());
    std::abort();
}

#define FUZZ_CHECK(condition, what) \
    do { \
        if (!(condition)) \
            fuzzFailure(what); \
    } while (false)
