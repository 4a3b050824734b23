/*
 * Changes a table's rows while keeping the row count, the cell store and the modified mark in
 * step, with TableRowCount and not the store's room deciding which rows exist.
 */
#include "tableslot.h"

qint64 TableSlot::AppendRow()
{
    const qint64 row = TableRowCount;
    ++TableRowCount;
    // The room may hold rows left behind beyond the count; the new row starts empty.
    if (TableCells.RowRoom() > row) {
        // With 3 rows and room for 5, the leftover row 3 is taken out and a fresh one put in its
        // place, so old texts cannot reappear.
        TableCells.RemoveRow(row);
        TableCells.InsertRow(row);
    }
    TableCells.EnsureColumns(TableColCount);
    TableCells.EnsureRows(TableRowCount);
    TableModified = true;
    return row;
}

bool TableSlot::DeleteRow(qint64 row)
{
    if (row < 0 || row >= TableRowCount)
        return false;
    TableCells.RemoveRow(row);
    --TableRowCount;
    TableModified = true;
    return true;
}

qint64 TableSlot::DeleteRows(const std::vector<RowSpan> &spans, WorkProgress *progress)
{
    // Every span is checked before any row goes, so one bad span leaves the table untouched.
    for (const RowSpan &span : spans) {
        if (span.first < 0 || span.last < span.first || span.last >= TableRowCount)
            return 0;
    }
    if (progress)
        progress->Start(TableCells.RowRoom());
    const qint64 deleted = TableCells.RemoveRows(spans, progress);
    TableRowCount -= deleted;
    if (deleted > 0)
        TableModified = true;
    return deleted;
}

void TableSlot::SetViewDefaults()
{
    TableFontName = QStringLiteral("Verdana");
    TableFontSize = 9;
    TableFontStyle = 0;
    TableCellHeight = 1;
    TableCellWidth = 2;
}

void TableSlot::ClearTable()
{
    // View settings, save form, window and the free mark stay; callers change those themselves.
    TablePath.clear();
    TableHasFile = false;
    TableHasByteOrderMark = false;
    FieldDelimiter.clear();
    TableCsvForm = CsvForm();
    TableCsvColumnsDropped = false;
    TableModified = false;
    TableColCount = 0;
    TableRowCount = 0;
    TableColCaptions.clear();
    TableCells.Clear();
}
