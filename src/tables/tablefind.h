#pragma once

#include "tableslot.h"

#include <QString>

/** Where a text was found in a table. */
struct TableFindResult
{
    bool found = false;
    qint64 row = -1;
    int col = -1;
};

/**
 * Finds the first cell after (row, col) whose text contains @p text: the rest
 * of that row, then every later row from column 0; the start cell itself, the
 * rows above and the cells left of it are not looked at, and there is no
 * wrap-around. Empty cells are skipped. Case is ignored unless
 * @p caseSensitive. Start at (0, -1) to search the whole table.
 */
TableFindResult FindInTable(const TableSlot &slot, const QString &text, bool caseSensitive,
                            qint64 row, int col);
