#include "panelayout.h"

#include "twips.h"

#include <algorithm>

namespace {
constexpr int Edge = 6;          // the tree's left edge
constexpr int SplitWidth = 5;
constexpr int BoxHeight = 22;
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 25;
constexpr int StopWidth = 80;
} // namespace

int PaneLayout::ClampSplit(int splitPos, int clientWidth)
{
    const int upper = std::max(SplitMargin, clientWidth - SplitMargin);
    return std::clamp(splitPos, SplitMargin, upper);
}

PaneGeometry PaneLayout::Compute(const QSize &client, int toolbarHeight, int splitPos, bool fullList)
{
    PaneGeometry g;
    const int width = client.width();
    const int height = client.height();
    const int top = toolbarHeight + 4;
    const int split = ClampSplit(splitPos, width);
    g.splitPos = split;

    // Heights as the window was laid out in twips: the tree ends 1520 twips, the
    // list 1460 twips above the client's bottom, the buttons stand 440 twips above it.
    const int treeBottom = top + height - Twips::ToPixels(1520);
    const int listBottom = height - Twips::ToPixels(1460) + Twips::ToPixels(900);
    const int listTop = top + BoxHeight + 4;
    const int buttonTop = height - Twips::ToPixels(440);

    g.tree = QRect(Edge, top, std::max(0, split - 12), std::max(0, treeBottom - top));
    g.fileName = QRect(Edge, treeBottom + Twips::ToPixels(80), g.tree.width(), BoxHeight);
    g.splitter = QRect(split, top, SplitWidth, g.fileName.bottom() - top + 1);

    int listLeft = split + SplitWidth + 2;
    int listWidth = width - split - SplitWidth - 8;
    int pathLeft = split + SplitWidth + 4;
    int pathWidth = width - split - SplitWidth - 9;
    if (fullList) {
        listLeft = Edge;
        listWidth = width - 2 * Edge - 4;
        pathLeft = Edge;
        pathWidth = width - pathLeft - Twips::ToPixels(120);
    }
    g.pathBox = QRect(pathLeft, top, std::max(0, pathWidth), BoxHeight);
    g.list = QRect(listLeft, listTop, std::max(0, listWidth), std::max(0, std::min(listBottom, buttonTop - 8) - listTop));
    g.stop = QRect(listLeft, listTop, StopWidth, ButtonHeight);
    const int progressLeft = listLeft + StopWidth + 6;
    g.progress = QRect(progressLeft, listTop, std::max(0, width - progressLeft - Twips::ToPixels(120)), ButtonHeight);

    int right = width - Edge;
    for (QRect *button : {&g.explorer, &g.quickView, &g.noLoad, &g.retrieve}) {
        *button = QRect(right - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
        right -= ButtonWidth + Edge;
    }
    const int patternWidth = std::clamp(right - 2 * Edge, 80, 220);
    g.patterns = QRect(Edge, buttonTop, patternWidth, ButtonHeight);

    const int w = g.list.width();
    if (fullList) {
        g.nameColumn = w * 20 / 48;
        g.sizeColumn = w / 10;
        g.dateColumn = w * 6 / 40;
    } else {
        g.nameColumn = w * 20 / 36;
        g.sizeColumn = w / 10;
        g.dateColumn = w / 5;
    }
    return g;
}
