#pragma once

#include <QRect>

/** Where the lister's controls go, in pixels of the window's client area. */
struct PaneGeometry
{
    int splitPos = 0; ///< the splitter's left edge, kept inside its bounds
    QRect tree, fileName, splitter, pathBox, list, stop, progress, patterns;
    QRect retrieve, noLoad, quickView, explorer;
    int nameColumn = 0, sizeColumn = 0, dateColumn = 0;
};

/**
 * The lister's pane layout: tree and file-name box left of the splitter,
 * path box and list right of it, the pattern box and the four buttons along
 * the bottom. In the full list the tree and the file-name box are hidden
 * and the list takes the whole width.
 */
class PaneLayout
{
public:
    /** The splitter never comes closer than this to either side. */
    static constexpr int SplitMargin = 40;

    /** @p splitPos kept between 40 and @p clientWidth - 40 (the nearer bound when outside). */
    static int ClampSplit(int splitPos, int clientWidth);

    /**
     * The places of every control in a client area of @p client, whose top
     * @p toolbarHeight pixels the toolbar takes, with the splitter wanted at
     * @p splitPos.
     */
    static PaneGeometry Compute(const QSize &client, int toolbarHeight, int splitPos, bool fullList);
};
