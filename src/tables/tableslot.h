#pragma once

#include "cellstore.h"
#include "csvform.h"
#include "workprogress.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

/** The form in which a table is saved: the table file (.tbx), the delimited text or CSV/TSV. */
enum class TableSaveForm : int { TableFile = 0, DelimitedText = 1, Csv = 2 };

/** Most named columns of a table. */
inline constexpr int MaxTableColumns = 64;

/**
 * One table of the store: its path, counts, captions, cells, view settings,
 * window and save form. The fields keep the names the rest of the program uses.
 *
 * Rows are 0 .. TableRowCount - 1 and columns 0 .. TableColCount - 1 of
 * TableCells; anything beyond them is never shown or saved.
 */
struct TableSlot
{
    QString TablePath;
    /** True when changed since the last load, save or first activation. */
    bool TableModified = false;
    int TableColCount = 0;
    /** Not limited to 16 bits: a table holds as many rows as memory allows. */
    qint64 TableRowCount = 0;
    /** Caption of grid column c at index c (0-based); at most 64. */
    QStringList TableColCaptions;
    /** The cell texts, rows by columns, decoded on demand. */
    CellStore TableCells;
    QString TableFontName = QStringLiteral("Verdana");
    int TableFontSize = 9;
    int TableFontStyle = 0;
    int TableFontNameIndex = 0;
    int TableFontSizeIndex = 0;
    int TableCellHeight = 1;
    int TableCellWidth = 2;
    /** The slot's table window; null before one is made and after it is gone. */
    QPointer<QObject> TableWindow;
    /** True when the slot is free for reuse (its window was closed). */
    bool TableSlotFree = false;
    /** The form Save writes this table in; kept per table. */
    TableSaveForm TableSaveFormat = TableSaveForm::TableFile;
    /**
     * The enclosing character of this table's delimited fields, as its file
     * had it; empty means "|". Kept per table like the save form.
     */
    QString FieldDelimiter;
    /**
     * True once TablePath names a file this table was read from or written
     * to; a new table has none, so its first Save asks for a name.
     */
    bool TableHasFile = false;
    /**
     * True when the table's file started with the UTF-8 byte-order mark; its
     * saves then write the mark again, and the file as UTF-8.
     */
    bool TableHasByteOrderMark = false;
    /** How Save writes this table when its save form is Csv: separator, header, encoding, mark. */
    CsvForm TableCsvForm;
    /**
     * True when the table's CSV file had more columns than a table keeps; Save
     * then runs Save As, so that file is never overwritten with fewer columns.
     */
    bool TableCsvColumnsDropped = false;

    /** The text of cell (row, col) (0-based); empty outside the table's room. Never marks the table modified. */
    QString Cell(qint64 row, int col) const { return TableCells.Cell(row, col); }
    /** Sets cell (row, col); does not touch TableModified (the caller marks the edit). */
    void SetCell(qint64 row, int col, QStringView text) { TableCells.SetCell(row, col, text); }

    /** Adds an empty row at the end, marks the table modified, returns the new row's number. */
    qint64 AppendRow();
    /** Deletes row @p row (later rows move up), marks the table modified; false when out of range. */
    bool DeleteRow(qint64 row);
    /**
     * Deletes the rows of @p spans (sorted, not touching, inside the table) as
     * one operation, marks the table modified, returns the rows deleted. It
     * reports to @p progress (in rows of the table) when given.
     */
    qint64 DeleteRows(const std::vector<RowSpan> &spans, WorkProgress *progress = nullptr);

    /** Sets the view settings to their defaults ("Verdana", 9, style 0, height 1, width 2). */
    void SetViewDefaults();
    /** Empties the table: no path or file, byte-order mark, rows, columns, captions or cells; not
     * modified. */
    void ClearTable();
};
