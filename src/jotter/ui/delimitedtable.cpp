#include "delimitedtable.h"

#include "colourcode.h"
#include "textcontrol.h"
#include "texttables.h"

DelimitedTableOutcome InsertDelimitedTable(TextControl &control, const DelimitedImport::Grid &grid,
                                           bool alternateLines, int alternateColour)
{
    if (grid.rows < 1)
        return DelimitedTableOutcome::Empty;
    if (!TextTables::FitsNewTable(grid.rows, grid.columns))
        return DelimitedTableOutcome::TooLarge;
    if (control.InTable())
        return DelimitedTableOutcome::InsideTable;

    control.BeginEdit();
    const int id = control.TableInsert(grid.rows, grid.columns);
    if (id == 0) {
        control.EndEdit();
        return DelimitedTableOutcome::InsideTable;
    }
    const int background = ColourCode::Of(control.BackColor());
    for (int r = 1; r <= grid.rows; ++r) {
        const QStringList &row = grid.cells.at(r - 1);
        for (int c = 1; c <= grid.columns; ++c) {
            // A new cell is empty: writing an empty text would change nothing.
            const QString &text = row.at(c - 1);
            if (!text.isEmpty())
                control.SetTableCellText(id, r, c, text);
            if (alternateLines)
                control.SetTableCellAttribute(id, r, c, TextTables::Background,
                                              r % 2 == 1 ? background : alternateColour);
        }
    }
    control.EndEdit();
    return DelimitedTableOutcome::Inserted;
}
