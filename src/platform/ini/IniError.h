#pragma once

#include <QString>

#include <stdexcept>

namespace ini {

// An INI file that exists but cannot be read, or that cannot be written
// without losing what it holds. The text is for the user, in Portuguese;
// what() carries the same text in UTF-8.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace ini
