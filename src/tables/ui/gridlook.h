#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringList>

#include <optional>

struct TableSlot;

/**
 * The rules for the look of a table's grid, kept free of widgets: the cell
 * size codes, the font style codes, the colours of a table and the choices of
 * the table-font dialog.
 */
namespace GridLook {

/** Row height in twips for a cell height code 0 .. 5; nothing for any other code (height unchanged). */
std::optional<int> RowHeightTwips(int code);

/** Column width in twips for a cell width code 0 .. 5; nothing for any other code (widths unchanged). */
std::optional<int> ColumnWidthTwips(int code);

/**
 * Applies font style code @p code to @p font: 1 "Normal" clears bold, italic
 * and underline; 2 sets bold, 3 italic, 4 underline (the others stay); every
 * other code changes nothing.
 */
void ApplyFontStyle(QFont &font, int code);

/**
 * The colour of a stored colour value: red + 256 * green + 65536 * blue, or a
 * negative system colour (0x80000000 + the system colour number) taken from
 * @p palette. An unknown system colour gives white.
 */
QColor ColourFromCode(qint32 code, const QPalette &palette);

/** The font names of the table-font dialog; the first entry means "no name". */
QStringList FontNameEntries();
/** The font sizes of the table-font dialog; the first entry means "no size". */
QStringList FontSizeEntries();
/** The font style entries of the table-font dialog; a position is a style code. */
QStringList FontStyleEntries();

/**
 * Applies the table-font dialog's three chosen positions (-1 for none) to
 * @p table: the font name (empty for the first entry or none), the font size
 * (unchanged for the first entry or none), and the three positions.
 */
void ApplyFontChoice(TableSlot &table, int nameRow, int sizeRow, int styleRow);

} // namespace GridLook
