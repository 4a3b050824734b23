#include "leadingnumber.h"

#include <QByteArray>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<double> LeadingNumber(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i + 1 < n && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        // A hex value is a bit pattern: four digits or fewer a 16-bit one, more a 32-bit one.
        quint32 value = 0;
        int digits = 0;
        for (i += 2; i < n && digits < 8 && HexValue(text[i]) >= 0; ++i, ++digits)
            value = value * 16 + static_cast<quint32>(HexValue(text[i]));
        if (digits == 0)
            return std::nullopt;
        if (digits > 4)
            return double(static_cast<qint32>(value));
        return double(static_cast<qint16>(static_cast<quint16>(value)));
    }
    const qsizetype start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    for (; i < n && IsDigit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == '.') {
        for (++i; i < n && IsDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    qsizetype end = i;
    // An exponent counts only when digits follow it ("12e" is the number 12).
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && IsDigit(text[j]))
            ++j;
        if (j > expStart)
            end = j;
    }
    bool ok = false;
    const QByteArray number(text.data() + start, end - start);
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Only a number too large for a double is refused here.
    return number.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
}

std::optional<double> LeadingNumber(QStringView text)
{
    // Characters beyond ASCII cannot be part of a number; they only end it.
    QByteArray ascii;
    ascii.reserve(std::min<qsizetype>(text.size(), 64));
    for (QChar c : text) {
        if (c.unicode() >= 128 || ascii.size() >= 64)
            break;
        ascii.append(static_cast<char>(c.unicode()));
    }
    return LeadingNumber(QByteArrayView(ascii));
}
