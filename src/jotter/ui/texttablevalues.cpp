#include "texttablevalues.h"

#include "leadingnumber.h"
#include "texttables.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace TextTableValues {

int WholeNumber(const QString &typed)
{
    const std::optional<double> number = LeadingNumber(QStringView(typed));
    if (!number)
        return 0;
    const double rounded = std::nearbyint(*number); // halves to even, as the boxes always rounded
    return int(std::clamp(rounded, double(INT_MIN), double(INT_MAX)));
}

bool IsBorderWidth(int value)
{
    return value >= 0 && value <= MaxBorder;
}

bool IsTextOffset(int value)
{
    return value >= 0 && value <= MaxOffset;
}

bool IsColumnWidth(int value)
{
    return value >= MinWidth && value <= MaxLength;
}

bool IsLeftMargin(int value)
{
    return value >= 0 && value <= MaxLength;
}

std::optional<QString> OutOfRange(const QString &what, int value, int low, int high)
{
    if (value >= low && value <= high)
        return std::nullopt;
    return what + QStringLiteral(" must lie between ") + QString::number(low) + QStringLiteral(" and ") +
           QString::number(high) + QStringLiteral(".");
}

std::optional<QString> TableSizeProblem(long long rows, long long columns)
{
    if (TextTables::FitsNewTable(rows, columns))
        return std::nullopt;
    return QStringLiteral("A text table has 1 to ") + QString::number(TextTables::MaxRows) +
           QStringLiteral(" rows and 1 to ") + QString::number(TextTables::MaxColumns) +
           QStringLiteral(" columns, and at most ") + QString::number(TextTables::MaxCells) +
           QStringLiteral(" cells.");
}

QStringList NumberList(int from, int to, int step)
{
    QStringList entries;
    for (int value = from; value <= to; value += step)
        entries.append(QString::number(value));
    return entries;
}

} // namespace TextTableValues
