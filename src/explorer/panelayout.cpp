#include "panelayout.h"

#include <algorithm>

namespace PaneLayout {

namespace {
constexpr int kTreeLeft = 6;
constexpr int kBottomGap = 4;
} // namespace

int ClampedSplitter(int left, int clientWidth)
{
    // A client narrower than both margins still gets a splitter at the left margin.
    return std::max(SplitterMargin, std::min(left, clientWidth - SplitterMargin));
}

bool SplitterMayGoTo(int x, int clientWidth)
{
    return x >= SplitterMargin && x <= clientWidth - SplitterMargin;
}

PaneGeometry Panes(QSize client, int splitterLeft)
{
    const int height = std::max(0, client.height() - PanesTop - kBottomGap);
    PaneGeometry panes;
    panes.Splitter = QRect(splitterLeft, PanesTop, SplitterWidth, height);
    panes.Tree = QRect(kTreeLeft, PanesTop, std::max(0, splitterLeft - 12), height);
    const int listLeft = splitterLeft + SplitterWidth + 2;
    panes.List = QRect(listLeft, PanesTop,
                       std::max(0, client.width() - splitterLeft - SplitterWidth - 8), height);
    return panes;
}

QRect LocatingNotice(QSize client)
{
    return QRect(20, 56, std::max(0, client.width() - 40), std::max(0, client.height() - 68));
}

int FirstColumnWidth(int stored, int listWidth)
{
    return stored < listWidth / 20 ? listWidth / 3 : stored;
}

} // namespace PaneLayout
