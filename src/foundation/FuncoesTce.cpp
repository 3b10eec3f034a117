/*
 * Text and date formatting for fixed-width export fields. Helpers on single characters fold
 * accents, upper-case a to z and test for control characters; the exported functions combine them
 * with QString padding, trimming and filtering. FormataNumero chains RemovePontos, LimpaTexto,
 * TrimControl and ZerosEsquerda. Dates fall back to a fixed zero date when null.
 */
#include "foundation/FuncoesTce.h"

#include <algorithm>

namespace foundation {

namespace {

const QDate &zeroDate()
{
    // One static instance is built on first use and shared by FormataData and DataValida.
    static const QDate date(1899, 12, 30);
    return date;
}

bool isControlOrBlank(QChar c)
{
    return c.unicode() <= 32;
}

// Copies, in order, only the characters the predicate accepts, reserving the full size up front.
QString keepOnly(const QString &text, bool (*keep)(QChar))
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (keep(c))
            result.append(c);
    }
    return result;
}

struct AccentFold {
    const char16_t *set;
    char16_t replacement;
};

// Looked up in this order; the first set holding the character wins.
constexpr AccentFold accentFolds[] = {
    {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'},
    {u"éêèë", u'e'},   {u"ÉÊÈË", u'E'},
    {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},
    {u"óôõòö", u'o'},  {u"ÓÔÕÒÖ", u'O'},
    {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},
    {u"ç", u'c'},      {u"Ç", u'C'},
    {u"ñ", u'n'},      {u"Ñ", u'N'},
    {u"ýÿ", u'y'},     {u"Ý", u'Y'},
};

QChar upperAscii(QChar c)
{
    // Only a to z shift by the ASCII case distance; every other character, accented ones included,
    // is returned unchanged.
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

QChar foldAccent(QChar c)
{
    // The early return skips the table scan for ASCII and other low characters.
    if (c.unicode() < u'À')   // every folded letter lies above this one
        return c;
    for (const AccentFold &fold : accentFolds) {
        for (const char16_t *p = fold.set; *p; ++p) {
            if (*p == c.unicode())
                return QChar(fold.replacement);
        }
    }
    return c;
}

} // namespace

QString UpperAscii(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = upperAscii(c);
    return result;
}

QString TrimControl(const QString &text)
{
    const auto first = std::find_if_not(text.cbegin(), text.cend(), isControlOrBlank);
    // The reverse search stops at `first`, so an all-blank text gives first == last and an empty
    // result.
    const auto last = std::find_if_not(text.crbegin(), QString::const_reverse_iterator(first),
                                       isControlOrBlank).base();
    return QString(first, last - first);
}

QString FormataTexto(int width, const QString &text)
{
    if (width <= 0)
        return QString();
    // The true argument cuts a longer text to width; a shorter one is padded on the right.
    return text.leftJustified(width, u' ', true);
}

QString FormataNumero(const QString &text, int width)
{
    // Example: "1.234-5 " gives "1234-5 ", then "12345"; with width 8 it becomes "00012345".
    QString number = LimpaTexto(RemovePontos(text));
    number = TrimControl(number);
    number.remove(u' ');
    return ZerosEsquerda(number, width);
}

QString ZerosEsquerda(const QString &text, int width)
{
    return text.rightJustified(width, u'0');
}

QString EspacosEsquerda(const QString &text, int width)
{
    return text.rightJustified(width, u' ');
}

QString FormataData(const QDate &date)
{
    return (date.isValid() ? date : zeroDate()).toString(QStringLiteral("ddMMyyyy"));
}

QString FormataData(const QDateTime &dateTime)
{
    return FormataData(dateTime.date());
}

bool DataValida(const QDate &date)
{
    return date.isValid() && date != zeroDate() && date.year() >= 1 && date.year() <= 9999;
}

bool DataValida(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return false;
    const QDate date = dateTime.date();
    // On day zero the timestamp counts as a date only when its time is not midnight.
    if (date == zeroDate())
        return dateTime.time() != QTime(0, 0);
    return DataValida(date);
}

QString LimpaTexto(const QString &text)
{
    // One pass instead of one per rule: the export cleans every text field of
    // every line. Quotes, slashes and CR become blanks, "-" goes, accented
    // letters are folded and a-z upper-cased, then codes 0-32 are trimmed.
    QString result(text.size(), Qt::Uninitialized);
    // At most one character is written for each one read, so `out` never passes the buffer;
    // truncate then drops the unused tail.
    QChar *out = result.data();
    for (QChar c : text) {
        if (c == u'-')
            continue;
        if (c == u'\'' || c == u'"' || c == u'\\' || c == u'/' || c == u'\r') {
            c = u' ';
        } else {
            // Folding comes before upper-casing, so "á" becomes "a" and then "A".
            c = upperAscii(foldAccent(c));
        }
        *out++ = c;
    }
    result.truncate(out - result.constData());
    return TrimControl(result);
}

QString RemoveAcentos(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = foldAccent(c);
    return result;
}

QString RemoveQuebras(const QString &text)
{
    return keepOnly(text, [](QChar c) { return c != u'\n' && c != u'\r'; });
}

QString RemovePontos(const QString &text)
{
    QString result = text;
    return result.remove(u'.');
}

QString SoNumeros(const QString &text)
{
    return keepOnly(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString SoLetras(const QString &text)
{
    return keepOnly(text, [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); });
}

bool SoEspacos(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

} // namespace foundation
