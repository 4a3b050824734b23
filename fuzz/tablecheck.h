#pragma once

// The checks of a table read that the table targets (csv, tbx, dtx) share.

#include "fuzzcheck.h"
#include "tableread.h"
#include "tableslot.h"

/**
 * What every caller of a table read relies on: a caption for each column, at
 * most 64 columns, room in the store for every row, and every cell's bytes
 * readable (touched here, so that a reference past its arena shows); a store
 * that says it holds only ASCII does. A failed read leaves what the result
 * promises: no columns, and no rows (one empty row for a table file).
 */
inline void CheckTableRead(const TableReadResult &read)
{
    Require(read.TableColCaptions.size() == read.TableColCount, "a caption for every column");
    Require(read.TableColCount >= 0 && read.TableColCount <= MaxTableColumns, "at most 64 columns");
    Require(read.TableRowCount >= 0 && read.TableRowCount <= read.TableCells.RowRoom(),
            "the store has room for every row of the table");
    if (!read.ok()) {
        Require(read.TableColCount == 0, "a failed read leaves no columns");
        Require(read.TableRowCount == (read.form == TableFileForm::TableFile ? 1 : 0),
                "a failed read leaves an empty table (one empty row for a table file)");
        return;
    }
    unsigned char seen = 0;
    for (qint64 row = 0; row < read.TableRowCount; ++row) {
        for (int col = 0; col < read.TableColCount; ++col) {
            for (const char c : read.TableCells.CellBytes(row, col))
                seen |= static_cast<unsigned char>(c);
        }
    }
    Require(!read.TableCells.HoldsOnlyAscii() || seen < 0x80,
            "a store that says it holds only ASCII holds only ASCII");
}

/** Ends the run unless @p a and @p b are the same table, as @p promise says they are. */
inline void RequireSameTable(const TableReadResult &a, const TableReadResult &b,
                             const char *promise)
{
    Require(a.error == b.error && a.form == b.form && a.TableColCount == b.TableColCount &&
                a.TableRowCount == b.TableRowCount && a.TableColCaptions == b.TableColCaptions &&
                a.byteOrderMark == b.byteOrderMark && a.fieldDelimiter == b.fieldDelimiter,
            promise);
    Require(a.settings.colour == b.settings.colour && a.settings.fontName == b.settings.fontName &&
                a.settings.fontSize == b.settings.fontSize &&
                a.settings.cellHeight == b.settings.cellHeight &&
                a.settings.cellWidth == b.settings.cellWidth,
            promise);
    if (!a.ok())
        return;
    Require(a.TableCells.Encoding() == b.TableCells.Encoding(), promise);
    for (qint64 row = 0; row < a.TableRowCount; ++row) {
        for (int col = 0; col < a.TableColCount; ++col)
            Require(a.TableCells.CellBytes(row, col) == b.TableCells.CellBytes(row, col), promise);
    }
}
