#include "Codec.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace fb::win1252 {

namespace {

struct Tables
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode; // only the 0x80-0x9F block differs from Latin-1

    Tables()
    {
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = decoder.isValid() ? decoder(QByteArray(&byte, 1)) : QString();
            // The five bytes Windows-1252 leaves undefined keep their C1 code,
            // so they survive a round trip.
            const bool mapped = s.size() == 1 && s[0] != QChar::ReplacementCharacter;
            toUnicode[b] = mapped ? s[0].unicode() : char16_t(b);
            if (b >= 0x80 && b < 0xA0)
                fromUnicode.insert(toUnicode[b], byte);
        }
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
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

QByteArray encode(const QString &text)
{
    QByteArray out;
    encodeAppend(text, out);
    return out;
}

namespace {

// The five undefined bytes decode to their own C1 control code (U+0080 to
// U+009F, which no Windows-1252 character uses); `defined` sends every C1 code
// to "?" instead of back to the byte.
template <bool defined>
void encodeInto(const QString &text, QByteArray &out)
{
    const auto &back = tables().fromUnicode;
    const qsizetype inicio = out.size();
    out.resize(inicio + text.size());
    char *dst = out.data() + inicio;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i];
        if (c < 0x80 || (c >= 0xA0 && c < 0x100))
            dst[i] = char(c);
        else if (defined && c < 0xA0)
            dst[i] = '?';
        else
            dst[i] = back.value(c, '?');
    }
}

} // namespace

void encodeAppend(const QString &text, QByteArray &out)
{
    encodeInto<false>(text, out);
}

void encodeAppendDefined(const QString &text, QByteArray &out)
{
    encodeInto<true>(text, out);
}

} // namespace fb::win1252
