#pragma once

#include <QtGlobal>

class QTextDocument;

/**
 * How tall a text the editor's layout can take. The layout puts a view's
 * text on one endless page that in truth ends at 8,388,607 pixels: a line
 * that reaches past it keeps the layout looping for ever. A text that may
 * grow that tall is laid out on pages of TallPageHeight instead (a line that
 * would cross a page's end starts the next page: a gap of less than a line
 * every few hundred thousand lines). Past MaxHeight the layout's
 * fixed-point positions overflow, so no text may be made that tall.
 */
namespace LayoutReach {

/** The height of the pages a tall text is laid out on, in pixels of the layout. */
inline constexpr double TallPageHeight = 8'000'000;
/** The greatest height a text may take, in pixels of the layout, with room to spare. */
inline constexpr double MaxHeight = 30'000'000;

/**
 * A generous guess at the height of a text of @p paragraphs paragraphs and
 * @p characters characters whose lines are @p lineSpacing pixels apart:
 * each paragraph a line, and one more for every 60 characters.
 */
double EstimatedHeight(qint64 paragraphs, qint64 characters, double lineSpacing);

/** EstimatedHeight of @p document's text. */
double EstimatedHeight(const QTextDocument &document, double lineSpacing);

/** Whether a text estimated at @p height needs the pages of TallPageHeight. */
bool NeedsTallPages(double height);

/** The number of lines of @p text, a last line without a line end counted. */
qint64 LineCount(const QString &text);

} // namespace LayoutReach
