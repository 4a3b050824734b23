#include "copytexts.h"

#include "tableformat.h"

namespace {
const QString kBreak = QStringLiteral("\r\n");
const QString kRowSeparator = QStringLiteral("-- + -- + -- + -- + -- + -- + -- + -- + -- + -- + -- + -- + --");
} // namespace

namespace CopyTexts {

QString ColumnText(const TableSlot &slot, int col)
{
    QString text;
    for (qint64 r = 0; r < slot.TableRowCount; ++r)
        text += StripTrailingBreaks(slot.Cell(r, col)) + kBreak;
    return text;
}

QString RowsText(const TableSlot &slot, const ExportSelection &selection, const RowsOptions &options)
{
    QString text;
    for (const RowSpan &span : selection.rows) {
        for (qint64 r = span.first; r <= span.last && r < slot.TableRowCount; ++r) {
            if (options.rowTitles)
                text += kBreak + QStringLiteral("Row ") + QString::number(r + 1) + QStringLiteral(": ") + kBreak;
            for (int c = 0; c < slot.TableColCount; ++c) {
                if (options.visibleOnly && !selection.Writes(c))
                    continue;
                if (options.columnTitles)
                    text += kBreak + slot.TableColCaptions.value(c) + kBreak;
                const QString cell = StripTrailingBreaks(slot.Cell(r, c));
                text += cell;
                // Without the visible-only choice a blank cell adds nothing, not even its line end.
                if (options.visibleOnly || !cell.trimmed().isEmpty())
                    text += kBreak;
            }
            if (options.separator)
                text += kBreak + kRowSeparator + kBreak;
            text += kBreak;
        }
    }
    return text;
}

QStringList DelimitedLines(int rows, int cols, const std::function<QString(int row, int col)> &cell,
                           const QString &delimiter)
{
    QStringList lines;
    lines.reserve(std::max(rows, 0));
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                line += QLatin1Char(',');
            line += delimiter + cell(r, c) + delimiter;
        }
        lines.append(line);
    }
    return lines;
}

} // namespace CopyTexts
