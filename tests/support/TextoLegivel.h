#pragma once

#include <QString>

#include <ostream>

// Readable failure messages for texts (found by argument-dependent lookup).
// One definition for every fixture, so that any of them can be included
// together.
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}
