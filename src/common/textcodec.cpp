#include "textcodec.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstring>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls
// so that every byte survives a read and a write unchanged.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

/** ASCII only, valid UTF-8 with non-ASCII characters, or anything else. */
Utf8Kind Classify(const char *p, qsizetype n)
{
    bool nonAscii = false;
    qsizetype i = 0;
    while (i < n) {
        // Skip ASCII eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        int more;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            return Utf8Kind::NotUtf8;
        }
        if (i + more >= n)
            return Utf8Kind::NotUtf8;
        for (int k = 1; k <= more; ++k) {
            const unsigned char d = static_cast<unsigned char>(p[i + k]);
            if ((d & 0xC0) != 0x80)
                return Utf8Kind::NotUtf8;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return Utf8Kind::NotUtf8;
        i += more + 1;
    }
    return nonAscii ? Utf8Kind::Utf8 : Utf8Kind::Ascii;
}

char EncodeAnsiChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString DecodeAs(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        // The plain conversion drops a leading U+FEFF (and then, seeing another, that one
        // too); inside a file it is a character of the text like any other: only a file's
        // very first bytes can be its mark, and the callers have taken those off already.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    QString text = QString::fromLatin1(bytes);
    // Latin-1 and Windows-1252 differ only in 0x80..0x9F; mend those few.
    char16_t *data = reinterpret_cast<char16_t *>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] >= 0x80 && data[i] <= 0x9F)
            data[i] = kHighControls[data[i] - 0x80];
    }
    return text;
}

Utf8Kind ClassifyUtf8(QByteArrayView bytes)
{
    return Classify(bytes.data(), bytes.size());
}

TextEncoding DetectEncoding(QByteArrayView bytes)
{
    return ClassifyUtf8(bytes) == Utf8Kind::Utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

ByteOrderMark LeadingByteOrderMark(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView(Utf8ByteOrderMark)))
        return ByteOrderMark::Utf8;
    if (bytes.startsWith(QByteArrayView("\xFF\xFE")) ||
        bytes.startsWith(QByteArrayView("\xFE\xFF")))
        return ByteOrderMark::Utf16;
    return ByteOrderMark::None;
}

TextEncoding EncodingForWriting(QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return encoding;
    const QByteArray ansi = EncodeText(text, TextEncoding::Ansi);
    // A character the code page cannot hold, or bytes that a reader would take for UTF-8
    // (and so turn into other characters), make the text UTF-8.
    if (DecodeAs(ansi, TextEncoding::Ansi) != text || ClassifyUtf8(ansi) == Utf8Kind::Utf8)
        return TextEncoding::Utf8;
    return TextEncoding::Ansi;
}

DecodedText DecodeText(QByteArrayView bytes)
{
    if (LeadingByteOrderMark(bytes) == ByteOrderMark::Utf8) {
        // The mark says UTF-8; it is no part of the text. Bytes that are no UTF-8
        // after all are still read, as Windows-1252, rather than lost.
        const QByteArrayView rest = bytes.sliced(3);
        const TextEncoding encoding =
            ClassifyUtf8(rest) == Utf8Kind::NotUtf8 ? TextEncoding::Ansi : TextEncoding::Utf8;
        return {DecodeAs(rest, encoding), encoding};
    }
    const TextEncoding encoding = DetectEncoding(bytes);
    return {DecodeAs(bytes, encoding), encoding};
}

void AppendEncoded(QByteArray &out, QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        out.append(text.toUtf8());
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *dst = out.data() + start;
    for (QChar c : text)
        *dst++ = EncodeAnsiChar(c.unicode());
}

QByteArray EncodeText(QStringView text, TextEncoding encoding)
{
    QByteArray out;
    AppendEncoded(out, text, encoding);
    return out;
}
