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
    [[nodiscard]] bool hasCode(long gdsCode) const;
    // Whether another transaction stood in the way: a row it holds locked
    // (not released at once, or not within the lock timeout), a row it
    // changed and committed meanwhile, or a deadlock with it. Told by the
    // status codes, whatever the message's language.
    [[nodiscard]] bool isConflict() const;
    // Whether the attachment itself is gone: the server went down or was
    // restarted, the network dropped, or the attachment was ended from
    // elsewhere (a database shutdown, a delete from MON$ATTACHMENTS). Nothing
    // more can be done on that attachment; a new one is needed. Told by the
    // status codes.
    [[nodiscard]] bool isConnectionLost() const;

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
