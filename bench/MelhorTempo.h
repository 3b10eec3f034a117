#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

// The best of three runs of `run`, in seconds: the least disturbed by
// whatever else the machine is doing.
inline double best(const std::function<void()> &run)
{
    double result = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        result = std::min(result, double(t.nsecsElapsed()) / 1e9);
    }
    return result;
}
