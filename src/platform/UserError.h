#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A failure whose text is already written for the accountant, in Portuguese,
// naming the file, field or value at fault; what() carries the same text in
// UTF-8. Windows show it as it stands instead of translating it.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace platform
