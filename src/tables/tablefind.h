#pragma once

#include "tableslot.h"

#include <QString>

class WorkProgress;

/** Where a text was found in a table. */
struct TableFindResult
{
    bool found = false;
    qint64 row = -1;
    int col = -1;
};

/** How the text to find is compared with the cells. */
struct TableFindOptions
{
    /** The comparison is exact; otherwise letter case is ignored. */
    bool caseSensitive = false;
    /** The text must be the whole cell, not only a part of it. */
    bool wholeCell = false;
    /**
     * The text is a regular expression. A line break inside a cell reads as
     * "\n" to it, as the grid shows it.
     */
    bool regularExpression = false;
};

/**
 * What is wrong with @p pattern as a regular expression, e.g. "missing
 * closing parenthesis at position 4" (positions count from 1); empty when it
 * is a valid one.
 */
QString RegularExpressionError(const QString &pattern);

/**
 * Finds the first cell after (row, col) that matches @p text: the rest of
 * that row, then every later row from column 0; the start cell itself, the
 * rows above and the cells left of it are not looked at, and there is no
 * wrap-around. Every column is looked at, hidden from view or not. Empty
 * cells never match; nothing matches an empty text or a regular expression
 * that is not valid. Start at (0, -1) to search the whole table.
 *
 * The table is only read, so the search may run on a worker thread while the
 * windows paint. It reports the rows it has gone through to @p progress when
 * given (the rows from @p row to the last one make the whole).
 */
TableFindResult FindInTable(const TableSlot &slot, const QString &text,
                            const TableFindOptions &options, qint64 row, int col,
                            WorkProgress *progress = nullptr);

/** The same for a text that a cell must contain, in letter case or ignoring it. */
TableFindResult FindInTable(const TableSlot &slot, const QString &text, bool caseSensitive,
                            qint64 row, int col);
