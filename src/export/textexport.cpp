#include "textexport.h"

#include "celltext.h"
#include "chunkwriter.h"

QString TextExportSeparator(const TextExportOptions &options, int col, int colCount)
{
    if (col >= colCount - 1)
        return QString();
    if (!options.customSeparator.isEmpty())
        return options.customSeparator;
    switch (options.separatorChoice) {
    case 0:
        return QStringLiteral("\t");
    case 1:
        return QStringLiteral(",");
    case 2:
        return QStringLiteral(".");
    case 3:
        return QStringLiteral(":");
    case 4:
        return QStringLiteral(";");
    case 5:
        return QStringLiteral("|");
    case 6:
        return QString(72, col == colCount - 2 ? QLatin1Char('=') : QLatin1Char('-'));
    default:
        return QString();
    }
}

bool WriteTextExport(const TableSlot &slot, const TextExportOptions &options, const ExportSelection &selection,
                     QIODevice &out, WorkProgress *progress)
{
    const CellStore &cells = slot.TableCells;
    const int cols = slot.TableColCount;
    TextEncoding encoding = cells.Encoding();
    if (options.allOnOneLine)
        encoding = EncodingForWriting(options.customSeparator, encoding);
    // The separator after each column, encoded once.
    std::vector<QByteArray> separators(static_cast<size_t>(std::max(cols, 0)));
    if (options.allOnOneLine) {
        for (int c = 0; c < cols; ++c)
            separators[size_t(c)] = EncodeText(TextExportSeparator(options, c, cols), encoding);
    }
    const QByteArrayView rowEnd = options.pageBreak ? QByteArrayView("\f", 1) : QByteArrayView("\r\n", 2);
    ChunkWriter w(out);
    QByteArray scratch;
    qint64 written = 0;
    for (const RowSpan &span : selection.rows) {
        for (qint64 r = span.first; r <= span.last && r < slot.TableRowCount; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (!selection.Writes(c))
                    continue;
                w.Append(TrimmedCellText(CellBytesIn(cells, r, c, encoding, scratch)));
                if (options.allOnOneLine)
                    w.Append(separators[size_t(c)]);
                else
                    w.LineEnd();
            }
            w.Append(rowEnd);
            if (++written % 65536 == 0)
                ReportProgress(progress, 65536);
        }
    }
    ReportProgress(progress, written % 65536);
    return w.Finish();
}

TableWriteResult SaveTextExport(const TableSlot &slot, const QString &path, const TextExportOptions &options,
                                const ExportSelection &selection, WorkProgress *progress)
{
    return SaveRowsSafely(path, selection.RowCount(), progress, [&](QIODevice &out) {
        return WriteTextExport(slot, options, selection, out, progress);
    });
}
