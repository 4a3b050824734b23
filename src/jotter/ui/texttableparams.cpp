#include "texttableparams.h"

#include "textcontrol.h"
#include "texttables.h"
#include "texttablevalues.h"

#include <algorithm>
#include <cmath>

namespace {

// Puts the cells of @p row side by side from @p left, keeping their widths.
void LayOutRow(TextControl &control, int table, int row, int left)
{
    int position = left;
    for (int c = 1; c <= control.TableColumns(table); ++c) {
        control.SetTableCellAttribute(table, row, c, TextTables::Position, position);
        position += control.TableCellAttribute(table, row, c, TextTables::Width);
    }
}

} // namespace

TextTableParams ReadTextTableParams(const TextControl &control, int table)
{
    TextTableParams params;
    const int rows = control.TableRows(table);
    const int columns = control.TableColumns(table);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            const int width = control.TableCellAttribute(table, r, c, TextTables::Width);
            if (control.TableCellAttribute(table, r, c, TextTables::Position) > params.leftMargin)
                params.leftMargin = control.TableCellAttribute(table, r, 1, TextTables::Position);
            params.columnWidth = std::max(params.columnWidth, width);
            params.textOffset =
                std::max(params.textOffset, control.TableCellAttribute(table, r, c, TextTables::LeftOffset));
            params.borderWidth =
                std::max(params.borderWidth, control.TableCellAttribute(table, r, c, TextTables::BorderWidth));
            if (r == 1)
                params.columnWidths += QString::number(c) + QStringLiteral(": ") + QString::number(width) +
                                       QStringLiteral("; ");
        }
    }
    return params;
}

std::optional<QString> CheckTableChanges(const TextTableChanges &changes)
{
    using namespace TextTableValues;
    if (changes.allWidths || changes.thisColumnWidth) {
        if (auto problem = OutOfRange(QStringLiteral("The column width"), changes.width, MinWidth, MaxLength))
            return problem;
    }
    if (changes.leftMargin) {
        if (auto problem = OutOfRange(QStringLiteral("The left margin"), changes.margin, 0, MaxLength))
            return problem;
    }
    if (changes.textOffset) {
        if (auto problem = OutOfRange(QStringLiteral("The cell text offset"), changes.offset, 0, MaxOffset))
            return problem;
    }
    if (changes.borderWidth)
        return OutOfRange(QStringLiteral("The border width"), changes.border, 0, MaxBorder);
    return std::nullopt;
}

void ApplyTableParams(TextControl &control, int table, const TextTableChanges &changes)
{
    const int rows = control.TableRows(table);
    const int columns = control.TableColumns(table);
    control.BeginEdit();
    for (int r = 1; r <= rows; ++r) {
        int position = changes.margin;
        for (int c = 1; c <= columns; ++c) {
            if (changes.allWidths || (changes.thisColumnWidth && c == changes.caretColumn))
                control.SetTableCellAttribute(table, r, c, TextTables::Width, changes.width);
            if (changes.leftMargin) {
                control.SetTableCellAttribute(table, r, c, TextTables::Position, position);
                position += control.TableCellAttribute(table, r, c, TextTables::Width);
            }
            if (changes.textOffset) {
                control.SetTableCellAttribute(table, r, c, TextTables::LeftOffset, changes.offset);
                control.SetTableCellAttribute(table, r, c, TextTables::RightOffset, changes.offset);
            }
            if (changes.borderWidth)
                control.SetTableCellAttribute(table, r, c, TextTables::BorderWidth, changes.border);
            if (changes.backColour) {
                const bool inRow = r == changes.caretRow && (changes.entireRow || c == changes.caretColumn);
                const bool inColumn = c == changes.caretColumn && (changes.entireColumn || r == changes.caretRow);
                if (inRow || inColumn)
                    control.SetTableCellAttribute(table, r, c, TextTables::Background, changes.colour);
            }
        }
    }
    control.EndEdit();
}

void CentreTextTable(TextControl &control, int table)
{
    const int rows = control.TableRows(table);
    if (rows < 1)
        return;
    long long total = 0;
    for (int c = 1; c <= control.TableColumns(table); ++c)
        total += control.TableCellAttribute(table, 1, c, TextTables::Width);
    const double free = double(control.PageWidth()) - control.PageMarginL() - control.PageMarginR() - double(total);
    const int offset = int(std::nearbyint(free / 2)); // halves to even
    control.BeginEdit();
    for (int r = 1; r <= rows; ++r)
        LayOutRow(control, table, r, offset);
    control.EndEdit();
}
