#include "rtfwritestream.h"

#include <charconv>
#include <cstring>

namespace {

// Text lines are broken before a space once they are this long; readers
// ignore CR and LF in text, so the break changes nothing but the look.
constexpr qsizetype TextLineLength = 200;
// Picture data: 64 bytes (128 hexadecimal digits) a line.
constexpr qsizetype HexBytesPerLine = 64;

constexpr char HexDigits[] = "0123456789abcdef";

} // namespace

RtfWriteStream::RtfWriteStream(qsizetype reserve)
{
    if (reserve > 0)
        m_bytes.reserve(reserve);
}

void RtfWriteStream::Raw(const char *bytes)
{
    m_bytes.append(bytes, qsizetype(std::strlen(bytes)));
}

void RtfWriteStream::Raw(QByteArrayView bytes)
{
    m_bytes.append(bytes);
    // A written block of lines (a whole body) moves the start of the line.
    const qsizetype lineEnd = bytes.lastIndexOf('\n');
    if (lineEnd >= 0)
        m_lineStart = m_bytes.size() - bytes.size() + lineEnd + 1;
}

void RtfWriteStream::Word(const char *word)
{
    Byte('\\');
    Raw(word);
}

void RtfWriteStream::Word(const char *word, long long value)
{
    Word(word);
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    m_bytes.append(digits, result.ptr - digits);
}

void RtfWriteStream::Space()
{
    Byte(' ');
}

void RtfWriteStream::NewLine()
{
    m_bytes.append("\r\n", 2);
    m_lineStart = m_bytes.size();
}

void RtfWriteStream::EndLine()
{
    if (m_bytes.size() > m_lineStart)
        NewLine();
}

void RtfWriteStream::Text(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                Unicode(unit);
                Unicode(text[++i].unicode());
            } else {
                Unicode(0xFFFD); // a lone half of a pair is no character in any file
            }
            continue;
        }
        if (QChar::isLowSurrogate(unit)) {
            Unicode(0xFFFD);
            continue;
        }
        if (unit == u' ' && m_bytes.size() - m_lineStart >= TextLineLength)
            NewLine();
        Character(unit, false);
    }
}

void RtfWriteStream::FontName(QStringView text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (QChar::isSurrogate(unit))
            Unicode(unit);
        else
            Character(unit, true);
    }
}

void RtfWriteStream::Character(char16_t unit, bool fontName)
{
    switch (unit) {
    case u'\\':
    case u'{':
    case u'}':
        Byte('\\');
        Byte(char(unit));
        return;
    case u'\t':
        Raw("\\tab ");
        return;
    case 0x2028: // QTextDocument's line break inside a paragraph
        Raw("\\line ");
        return;
    case u';':
        if (fontName) {
            Raw("\\'3b");
            return;
        }
        break;
    default:
        break;
    }
    if (unit >= 0x20 && unit < 0x7F) {
        Byte(char(unit));
    } else if (unit >= 0xA0 && unit <= 0xFF) {
        // Latin-1 letters are the same bytes in Windows-1252.
        Byte('\\');
        Byte('\'');
        Byte(HexDigits[unit >> 4]);
        Byte(HexDigits[unit & 0xF]);
    } else if (unit < 0x20 || unit == 0xFFFC) {
        // Other control characters have no place in RTF text, and the object
        // replacement character stands for a picture the caller writes itself.
    } else {
        // Everything else, the Windows-only signs of 80-9F included, goes as
        // Unicode: a reader that takes \'80 as Latin-1 would get a control code.
        Unicode(unit);
    }
}

void RtfWriteStream::Unicode(char16_t unit)
{
    Word("u", static_cast<int16_t>(unit));
    Byte('?');
}

void RtfWriteStream::Hex(QByteArrayView data)
{
    const qsizetype n = data.size();
    m_bytes.reserve(m_bytes.size() + n * 2 + (n / HexBytesPerLine + 1) * 2);
    for (qsizetype i = 0; i < n; ++i) {
        if (i % HexBytesPerLine == 0)
            EndLine();
        const auto byte = static_cast<unsigned char>(data[i]);
        Byte(HexDigits[byte >> 4]);
        Byte(HexDigits[byte & 0xF]);
    }
    EndLine();
}

QByteArray RtfWriteStream::Take()
{
    m_lineStart = 0;
    return std::exchange(m_bytes, QByteArray());
}
