#include "rtftokenizer.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes that end a run of plain text.
bool EndsText(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0'; }

} // namespace

int RtfTokenizer::HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfToken RtfTokenizer::Next()
{
    const qsizetype size = m_data.size();
    while (m_pos < size) {
        const char c = m_data[m_pos];
        if (c == '\r' || c == '\n' || c == '\0') {
            ++m_pos;
            continue;
        }
        RtfToken token;
        if (c == '{') {
            ++m_pos;
            token.kind = RtfToken::Kind::GroupStart;
            return token;
        }
        if (c == '}') {
            ++m_pos;
            token.kind = RtfToken::Kind::GroupEnd;
            return token;
        }
        if (c == '\\') {
            // A broken escape gives no token: go on with the bytes after it.
            token = ReadControl();
            if (token.kind != RtfToken::Kind::End)
                return token;
            continue;
        }
        const qsizetype start = m_pos;
        while (m_pos < size && !EndsText(m_data[m_pos]))
            ++m_pos;
        token.kind = RtfToken::Kind::Text;
        token.bytes = m_data.sliced(start, m_pos - start);
        return token;
    }
    return {};
}

RtfToken RtfTokenizer::ReadControl()
{
    const qsizetype size = m_data.size();
    RtfToken token;
    ++m_pos; // the backslash
    if (m_pos >= size)
        return {};
    const char c = m_data[m_pos];
    if (!IsLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            // Up to two hex digits; a broken escape yields what digits there are,
            // or nothing, and the bytes after it are read as text.
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < size && HexDigit(m_data[m_pos]) >= 0) {
                value = value * 16 + HexDigit(m_data[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits == 0)
                return {};
            token.kind = RtfToken::Kind::HexByte;
            token.byte = static_cast<unsigned char>(value);
            return token;
        }
        token.kind = RtfToken::Kind::ControlSymbol;
        token.symbol = c;
        return token;
    }

    const qsizetype start = m_pos;
    while (m_pos < size && IsLetter(m_data[m_pos]))
        ++m_pos;
    const qsizetype length = m_pos - start;
    token.kind = RtfToken::Kind::ControlWord;
    // An over-long word keeps a name no real word has, so it matches nothing.
    token.word = length <= MaxWordLength ? m_data.sliced(start, length) : QByteArrayView("?");

    bool negative = false;
    if (m_pos < size && m_data[m_pos] == '-' && m_pos + 1 < size && IsDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && IsDigit(m_data[m_pos])) {
        long long value = 0;
        while (m_pos < size && IsDigit(m_data[m_pos])) {
            if (value <= MaxNumber)
                value = value * 10 + (m_data[m_pos] - '0');
            ++m_pos;
        }
        if (value > MaxNumber)
            value = MaxNumber;
        token.number = static_cast<int>(negative ? -value : value);
        token.hasNumber = true;
    }
    // One space ends a control word and belongs to it.
    if (m_pos < size && m_data[m_pos] == ' ')
        ++m_pos;

    if (token.word == QByteArrayView("bin") && token.number > 0) {
        const qsizetype length = qMin<qsizetype>(token.number, size - m_pos);
        token.kind = RtfToken::Kind::Binary;
        token.bytes = m_data.sliced(m_pos, length);
        m_pos += length;
    }
    return token;
}
