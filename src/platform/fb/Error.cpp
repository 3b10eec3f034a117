#include "Error.h"

#include <algorithm>

namespace fb {

Error::Error(const QString &text, std::vector<long> codes)
    : std::runtime_error(text.toStdString()), m_text(text), m_codes(std::move(codes))
{
}

bool Error::hasCode(long gdsCode) const
{
    return std::find(m_codes.begin(), m_codes.end(), gdsCode) != m_codes.end();
}

ScriptError::ScriptError(const QString &scriptName, int line, const Error &cause)
    : Error(QStringLiteral("%1, linha %2:\n%3").arg(scriptName, QString::number(line), cause.text()), cause.codes()),
      m_line(line)
{
}

} // namespace fb
