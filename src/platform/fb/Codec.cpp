#include "Codec.h"

#include <QHash>

#include <array>

namespace fb::win1252 {

namespace {

// The block 0x80 to 0x9F, the only one where Windows-1252 differs from
// Latin-1. The code page is fixed, so it is written here rather than asked of
// Qt, whose converter for it exists only when Qt was built with ICU: without
// it every byte of this block would silently become a Latin-1 control code.
constexpr std::array<char16_t, 32> kBlock80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

struct Tables
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode; // the 0x80-0x9F block only

    Tables()
    {
        for (int b = 0; b < 256; ++b)
            toUnicode[b] = b >= 0x80 && b < 0xA0 ? kBlock80[b - 0x80] : char16_t(b);
        for (int b = 0x80; b < 0xA0; ++b)
            fromUnicode.insert(toUnicode[b], char(b));
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

// `defined` sends every control code of U+0080 to U+009F to "?" instead of
// back to the undefined byte it came from. Returns the units that became "?".
template <bool defined>
qsizetype encodeInto(const QString &text, QByteArray &out)
{
    const auto &back = tables().fromUnicode;
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *dst = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype unmapped = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i];
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            dst[i] = char(c);
        } else if (defined && c < 0xA0) {
            dst[i] = '?';
            ++unmapped;
        } else {
            const auto found = back.constFind(c);
            dst[i] = found == back.cend() ? '?' : *found;
            unmapped += found == back.cend();
        }
    }
    return unmapped;
}

} // namespace

QString decode(const char *bytes, qsizetype size)
{
    const auto &map = tables().toUnicode;
    QString out(size, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = map[static_cast<unsigned char>(bytes[i])];
    return out;
}

QByteArray encode(const QString &text, bool *exact)
{
    QByteArray out;
    const qsizetype unmapped = encodeInto<false>(text, out);
    if (exact)
        *exact = unmapped == 0;
    return out;
}

void encodeAppend(const QString &text, QByteArray &out)
{
    encodeInto<false>(text, out);
}

void encodeAppendDefined(const QString &text, QByteArray &out)
{
    encodeInto<true>(text, out);
}

} // namespace fb::win1252
