#include "texttablebuild.h"

#include "appstate.h"
#include "colourcode.h"
#include "texttablecolours.h"
#include "textcontrol.h"
#include "texttables.h"
#include "texttablevalues.h"

NewTextTable NewTextTableFromSettings(int rows, int columns, int cellWidth)
{
    const Settings &settings = App().settings;
    NewTextTable table;
    table.rows = rows;
    table.columns = columns;
    table.cellWidth = cellWidth;
    table.leftMargin = settings.TextTableLeftMargin;
    table.borderWidth = settings.TextTableBorderWidth;
    table.textOffset = settings.TextTableTextOffset;
    table.firstLineDark = settings.TextTableFirstLineDark == 1;
    table.firstLineBack = settings.TextTableFirstLineBackColour;
    table.firstLineText = settings.TextTableFirstLineTextColour;
    table.alternateLines = settings.TextTableAlternateLines == 1;
    table.alternateColour = settings.TextTableAlternateColour;
    return table;
}

std::optional<QString> CheckNewTextTable(const NewTextTable &table)
{
    using namespace TextTableValues;
    if (auto problem = TableSizeProblem(table.rows, table.columns))
        return problem;
    if (auto problem = OutOfRange(QStringLiteral("The column width"), table.cellWidth, MinWidth, MaxLength))
        return problem;
    if (auto problem = OutOfRange(QStringLiteral("The cell border width"), table.borderWidth, 0, MaxBorder))
        return problem;
    if (auto problem = OutOfRange(QStringLiteral("The cell text offset"), table.textOffset, 0, MaxOffset))
        return problem;
    return OutOfRange(QStringLiteral("The left margin"), table.leftMargin, 0, MaxLength);
}

int InsertTextTable(TextControl &control, const NewTextTable &table)
{
    if (!TextTables::FitsNewTable(table.rows, table.columns) || control.InTable())
        return 0;
    // No break is needed at the very start of the text: the document keeps
    // its first paragraph, empty, before a table inserted there.
    control.BeginEdit();
    const int id = control.TableInsert(table.rows, table.columns);
    if (id == 0) {
        control.EndEdit();
        return 0;
    }
    const int rows = control.TableRows(id);
    const int columns = control.TableColumns(id);
    const int textBackground = ColourCode::Of(control.BackColor());
    // The pattern starts one row later when the first row is dark.
    const int shift = table.firstLineDark ? 1 : 0;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            control.SetTableCellAttribute(id, r, c, TextTables::Width, table.cellWidth);
            control.SetTableCellAttribute(id, r, c, TextTables::Position,
                                          table.cellWidth * (c - 1) + table.leftMargin);
            control.SetTableCellAttribute(id, r, c, TextTables::BorderWidth, table.borderWidth);
            control.SetTableCellAttribute(id, r, c, TextTables::LeftOffset, table.textOffset);
            control.SetTableCellAttribute(id, r, c, TextTables::RightOffset, table.textOffset);
            if (table.alternateLines)
                control.SetTableCellAttribute(id, r, c, TextTables::Background,
                                              (r + shift) % 2 == 1
                                                  ? textBackground
                                                  : TextTableColours::Alternate(table.alternateColour));
        }
    }
    if (table.firstLineDark) {
        for (int c = 1; c <= columns; ++c) {
            control.SetTableCellAttribute(id, 1, c, TextTables::Background,
                                          TextTableColours::FirstLineBack(table.firstLineBack));
            control.SetTableCellTextColour(id, 1, c, TextTableColours::FirstLineText(table.firstLineText));
        }
    }
    control.EndEdit();
    // Once the edit is over the table is reached by its id like any other.
    control.SetSelStart(control.TableCellStart(id, 1, 1));
    return id;
}
