#include "textcodec.h"

#include <QStringDecoder>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls
// so that every byte survives a read and a write unchanged.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool HasNonAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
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
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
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

DecodedText DecodeText(QByteArrayView bytes)
{
    if (HasNonAscii(bytes)) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8(bytes);
        if (!utf8.hasError())
            return {text, TextEncoding::Utf8};
    }
    return {DecodeAs(bytes, TextEncoding::Ansi), TextEncoding::Ansi};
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
