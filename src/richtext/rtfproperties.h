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

/** On a table cell's format: the cell's left edge in twips, kept when it is not the right edge of the cell before it. */
inline constexpr int CellLeftTwips = QTextFormat::UserProperty + 0x5205;
/** On a table cell's format: the space between the cell's borders and its text, left and right, in twips (\clpadl, \clpadr). */
inline constexpr int CellPaddingLeftTwips = QTextFormat::UserProperty + 0x5206;
inline constexpr int CellPaddingRightTwips = QTextFormat::UserProperty + 0x5207;

/**
 * On a table's format: the table continues the one above it. A big table is
 * laid out in bands of rows (each a table of its own, stacked so that the
 * eye sees one table), so a key typed in it lays out one band, not all of
 * its rows; everything that writes or addresses the table takes the bands
 * as one.
 */
inline constexpr int TableContinues = QTextFormat::UserProperty + 0x5208;
/** On a block's format: the empty paragraph between two bands of one table, no part of the text. */
inline constexpr int BandJoint = QTextFormat::UserProperty + 0x5209;

/**
 * On the root frame's format: the page in twips exactly as the file gave it
 * or the editor set it (paper width and height, left, right, top and bottom
 * margins). The document's page size and root margins hold the same in
 * pixels, unless an editor uses them for its own view.
 */
inline constexpr int PageWidthTwips = QTextFormat::UserProperty + 0x5210;
inline constexpr int PageHeightTwips = QTextFormat::UserProperty + 0x5211;
inline constexpr int PageLeftTwips = QTextFormat::UserProperty + 0x5212;
inline constexpr int PageRightTwips = QTextFormat::UserProperty + 0x5213;
inline constexpr int PageTopTwips = QTextFormat::UserProperty + 0x5214;
inline constexpr int PageBottomTwips = QTextFormat::UserProperty + 0x5215;

} // namespace RtfProperty
