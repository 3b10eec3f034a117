#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace fb {

// Every failure of the Firebird layer: the status vector's error codes and the
// message text formatted the way the Firebird client formats it (one line per
// message, joined with "\n").
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &text, std::vector<long> codes = {});

    const QString &text() const { return m_text; }
    const std::vector<long> &codes() const { return m_codes; }
    bool hasCode(long gdsCode) const;

private:
    QString m_text;
    std::vector<long> m_codes;
};

// A statement of a script failed; line() is the line where it starts.
class ScriptError : public Error
{
public:
    ScriptError(const QString &scriptName, int line, const Error &cause);
    int line() const { return m_line; }

private:
    int m_line;
};

} // namespace fb
