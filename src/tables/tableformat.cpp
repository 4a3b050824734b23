#include "tableformat.h"

#include <cmath>
#include <limits>

TableFileForm TableFileFormOf(const QString &path)
{
    if (path.right(3).compare(QLatin1String("TBX"), Qt::CaseInsensitive) == 0)
        return TableFileForm::TableFile;
    if (path.endsWith(QLatin1String(".DTX"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive))
        return TableFileForm::DelimitedText;
    return TableFileForm::OtherText;
}

QString StripTrailingBreaks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && (text.at(n - 1) == u'\r' || text.at(n - 1) == u'\n'))
        --n;
    return text.left(n);
}

double LeadingNumber(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i + 1 < n && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        // A hex value is a 32-bit pattern, as colours are written in hex elsewhere.
        qint64 value = 0;
        int digits = 0;
        for (i += 2; i < n && digits < 8; ++i, ++digits) {
            const char c = text[i];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                break;
            value = value * 16 + d;
        }
        if (digits > 4)
            return static_cast<double>(static_cast<qint32>(static_cast<quint32>(value)));
        return static_cast<double>(static_cast<qint16>(static_cast<quint16>(value)));
    }
    const qsizetype start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digitsStart = i;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i;
    bool anyDigit = i > digitsStart;
    if (i < n && text[i] == '.') {
        ++i;
        digitsStart = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        anyDigit = anyDigit || i > digitsStart;
    }
    if (!anyDigit)
        return 0;
    qsizetype end = i;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        const qsizetype expDigits = j;
        while (j < n && text[j] >= '0' && text[j] <= '9')
            ++j;
        if (j > expDigits)
            end = j;
    }
    bool ok = false;
    const double value = QByteArray(text.data() + start, end - start).toDouble(&ok);
    return ok ? value : 0;
}

std::optional<int> LeadingNumber16(QByteArrayView text)
{
    const double value = std::nearbyint(LeadingNumber(text)); // the default rounding: halves to even
    if (!std::isfinite(value) || value < std::numeric_limits<qint16>::min()
        || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(value);
}
