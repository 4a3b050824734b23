#pragma once

#include <QTextFormat>

/**
 * How the RTF reader keeps in a QTextDocument what the writer needs to write
 * a file back as it was, and what the table operations work with.
 *
 * Lengths in the document (indents, paragraph spacing, tab positions, page
 * size and margins, table widths, padding and borders) are pixels of 15
 * twips (twips.h); font sizes are points. A hyperlink's target is the
 * character format's anchor href.
 */
namespace RtfProperty {

/** On a table cell's format: the cell's right edge in twips, from the row's left edge as the file gave it (\cellx). */
inline constexpr int CellRightTwips = QTextFormat::UserProperty + 0x5201;
/** On a table cell's format: the left edge of the cell's row in twips (\trleft). */
inline constexpr int RowLeftTwips = QTextFormat::UserProperty + 0x5202;
/** On a table cell's format: half the space between the row's cells in twips (\trgaph). */
inline constexpr int RowGapTwips = QTextFormat::UserProperty + 0x5203;
/** On a table cell's format: the width of the cell's borders in twips (\brdrwN). */
inline constexpr int CellBorderTwips = QTextFormat::UserProperty + 0x5204;

} // namespace RtfProperty
