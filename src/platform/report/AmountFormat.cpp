/*
 * Formats a Decimal as an amount with two decimals, grouped thousands and a leading minus. The
 * short overload derives the group separator from the workstation's decimal separator.
 */
#include "platform/report/AmountFormat.h"

#include "platform/ui/Seams.h"

namespace report {

QString formatAmount(const fb::Decimal &amount, QChar decimalSeparator, QChar groupSeparator)
{
    const fb::Decimal cents = amount.rescaled(2);
    // The sign of what is printed, not of the unrounded amount: -0.001 prints 0,00.
    const bool negative = cents.units() < 0;
    QString digits = (negative ? -cents : cents).toString(decimalSeparator);
    // Grouping starts three digits left of the decimals: "1234567,89" has size 10, so inserts at 4
    // and then 1 give "1.234.567,89". The sign is added only afterwards.
    for (qsizetype at = digits.size() - 3 - 3; at > 0; at -= 3)
        digits.insert(at, groupSeparator);
    return negative ? QLatin1Char('-') + digits : digits;
}

QString formatAmount(const fb::Decimal &amount)
{
    const QChar decimal = ui::seams().decimalSeparator();
    return formatAmount(amount, decimal, decimal == QLatin1Char(',') ? QChar(u'.') : QChar(u','));
}

} // namespace report
