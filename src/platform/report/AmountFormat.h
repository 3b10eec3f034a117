#pragma once

// Amounts in report columns and totals: grouped thousands, two decimals and a
// leading minus ("#,0.00;-#,0.00"), with the workstation's separators.

#include "platform/fb/Decimal.h"

#include <QChar>
#include <QString>

namespace report {

QString formatAmount(const fb::Decimal &amount, QChar decimalSeparator, QChar groupSeparator);

// With the workstation's decimal separator and the other of "," and "." between thousands.
QString formatAmount(const fb::Decimal &amount);

} // namespace report
