/*
 * Turns the dialog's changes into a flat list of attribute writes without carrying any out. Plan
 * asks CellsOf for the cells in scope, lists the changed measures for each, and then, if the width
 * changed, lists the positions that have to move in each row touched. The callback is expected to
 * answer with the values from before the writes.
 */
#include "tableedits.h"

#include "texttables.h"

namespace TableEdits {

QList<Cell> CellsOf(Scope scope, int rows, int columns, int row, int column)
{
    QList<Cell> cells;
    if (row < 1 || row > rows || column < 1 || column > columns)
        return cells;
    // Rows and columns widen independently: Row scope at cell (2, 3) of a 3 x 4 table gives rows 2
    // to 2 and columns 1 to 4.
    const int firstRow = scope == Scope::Column || scope == Scope::Table ? 1 : row;
    const int lastRow = scope == Scope::Column || scope == Scope::Table ? rows : row;
    const int firstColumn = scope == Scope::Row || scope == Scope::Table ? 1 : column;
    const int lastColumn = scope == Scope::Row || scope == Scope::Table ? columns : column;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c)
            cells.append({r, c});
    }
    return cells;
}

QList<Write> Plan(const Changes &changes, Scope scope, int rows, int columns, int row, int column,
                  const CellValue &current)
{
    const QList<Cell> cells = CellsOf(scope, rows, columns, row, column);
    QList<Write> writes;
    QList<int> rowsTouched;
    for (const Cell &cell : cells) {
        if (changes.width)
            writes.append({cell, TextTables::Width, *changes.width});
        if (changes.offset) {
            writes.append({cell, TextTables::LeftOffset, *changes.offset});
            writes.append({cell, TextTables::RightOffset, *changes.offset});
        }
        if (changes.border)
            writes.append({cell, TextTables::BorderWidth, *changes.border});
        if (changes.background)
            writes.append({cell, TextTables::Background, *changes.background});
        // Several cells can share a row, which must be laid out only once.
        if (!rowsTouched.contains(cell.row))
            rowsTouched.append(cell.row);
    }
    if (!changes.width)
        return writes;
    // The new widths are known here, so the positions follow without reading them back.
    for (int r : rowsTouched) {
        // The first cell anchors the row. With widths of 100 and positions 0, 100 and 200,
        // widening cell 2 to 150 leaves it at 100 and moves cell 3 to 250.
        int position = current(r, 1, TextTables::Position);
        for (int c = 1; c <= columns; ++c) {
            if (c > 1 && current(r, c, TextTables::Position) != position)
                writes.append({{r, c}, TextTables::Position, position});
            // The walk covers the whole row, since cells outside the scope shift too; those add
            // their present width.
            const bool changed = cells.contains(Cell{r, c});
            position += changed ? *changes.width : current(r, c, TextTables::Width);
        }
    }
    return writes;
}

} // namespace TableEdits
