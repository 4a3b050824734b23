/*
 * Picks the reading form of a path from its ending alone, without touching the disk, and offers
 * two stateless helpers for table text and numbers.
 */
#include "tableformat.h"

#include <cmath>
#include <limits>

TableFileForm TableFileFormOf(const QString &path)
{
    // No dot is needed here, unlike below: a path ending in "mytbx" is a table file too.
    if (path.right(3).compare(QLatin1String("TBX"), Qt::CaseInsensitive) == 0)
        return TableFileForm::TableFile;
    if (path.endsWith(QLatin1String(".DTX"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive))
        return TableFileForm::DelimitedText;
    if (path.endsWith(QLatin1String(".CSV"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".TSV"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".TAB"), Qt::CaseInsensitive))
        return TableFileForm::Csv;
    return TableFileForm::OtherText;
}

QString StripTrailingBreaks(const QString &text)
{
    qsizetype n = text.size();
    // Breaks go in any mix: "a\r\n\n" shrinks from 4 to 1, and a text of breaks only becomes
    // empty.
    while (n > 0 && (text.at(n - 1) == u'\r' || text.at(n - 1) == u'\n'))
        --n;
    return text.left(n);
}

std::optional<int> LeadingNumber16(QByteArrayView text)
{
    // Text without a leading number counts as 0; nullopt is left for a number that does not fit,
    // such as 40000.
    const std::optional<qint16> value = RoundedToFit<qint16>(LeadingNumber(text).value_or(0.0));
    return value ? std::optional<int>(*value) : std::nullopt;
}
