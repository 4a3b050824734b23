#pragma once

#include <QRect>
#include <QSize>

/** Where the tree, the splitter bar and the list go in the window's client area (pixels). */
struct PaneGeometry
{
    QRect Tree;
    QRect Splitter;
    QRect List;
};

/** The panes' layout rules, in pixels. */
namespace PaneLayout {

/** Height of the strip across the top (toolbar and path box). */
inline constexpr int StripHeight = 40;
/** Top of the tree and the list. */
inline constexpr int PanesTop = 44;
/** The splitter keeps this far from either side of the client area. */
inline constexpr int SplitterMargin = 40;
/** Width of the splitter bar. */
inline constexpr int SplitterWidth = 5;
/** Where the splitter stands when no position was ever stored. */
inline constexpr int DesignSplitterPos = 260;

/** @p left kept between 40 and the client width less 40. */
int ClampedSplitter(int left, int clientWidth);

/** True when a dragged pointer at @p x may become the splitter's left edge. */
bool SplitterMayGoTo(int x, int clientWidth);

/**
 * The panes for a splitter whose left edge is @p splitterLeft: the tree, 6 pixels
 * from the left, is 12 pixels narrower than that edge; the list starts 2 pixels
 * after the bar and ends 6 pixels before the client's right edge; both run from
 * PanesTop to 4 pixels above the bottom.
 */
PaneGeometry Panes(QSize client, int splitterLeft);

/** The locating notice: 20 from the sides, 56 from the top, 12 from the bottom. */
QRect LocatingNotice(QSize client);

/**
 * The list's first column: a stored width below a twentieth of the list's width is
 * taken as unset and becomes a third of it.
 */
int FirstColumnWidth(int stored, int listWidth);

} // namespace PaneLayout
