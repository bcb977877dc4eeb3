/*
 * Converts between Windows-1252 bytes and characters: only bytes 0x80..0x9F go through the table,
 * and every other byte maps to the same code point. decodeText tries UTF-8 first.
 */
#include "TextCodec.h"

#include <QStringDecoder>

namespace sys {

namespace {
// Characters of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
} // namespace

QChar cp1252ToChar(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

int charToCp1252(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Linear scan of the 32 entries; entries equal to the excluded value never map back, so such
    // characters give -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0xFFFD)
            return 0x80 + i;
    return -1;
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8(bytes);
    // A single invalid sequence sends the whole input to Windows-1252: a lone byte 0xE9 becomes
    // U+00E9.
    if (!utf8.hasError())
        return asUtf8;
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text += cp1252ToChar(static_cast<unsigned char>(c));
    return text;
}

} // namespace sys
