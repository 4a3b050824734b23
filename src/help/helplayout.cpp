#include "helplayout.h"

#include <algorithm>

namespace HelpLayout {

namespace {
constexpr int kBelowTree = 1320; // caption, menu bar and the row of buttons
constexpr int kTreeToText = 40;
constexpr int kRightMargin = 240;
constexpr int kRowGap = 80;
constexpr int kButtonGap = 60;
constexpr int kWrapMargin = 400;
} // namespace

HelpLayoutTwips Compute(int width, int height, bool treeHidden)
{
    HelpLayoutTwips layout;
    const int treeWidth = std::max(0, width / 4);
    const int treeHeight = std::max(0, height - kBelowTree);
    const int shownTextLeft = treeWidth + kTreeToText;
    const int textLeft = treeHidden ? 0 : shownTextLeft;
    if (!treeHidden)
        layout.tree = QRect(0, 0, treeWidth, treeHeight);
    layout.text = QRect(textLeft, 0, std::max(0, width - kRightMargin - textLeft), treeHeight);
    layout.wrapWidth = std::max(0, layout.text.width() - kWrapMargin);

    const int rowTop = treeHeight + kRowGap;
    layout.findBox = QRect(shownTextLeft + kButtonGap, rowTop, kFindBoxWidth, kButtonHeight);
    layout.find = QRect(layout.findBox.left() - kButtonGap - kButtonWidth, rowTop, kButtonWidth,
                        kButtonHeight);
    layout.next = QRect(layout.findBox.left() + layout.findBox.width() + kButtonGap, rowTop,
                        kButtonWidth, kButtonHeight);
    layout.window = layout.next.translated(kButtonWidth + kButtonGap, 0);
    layout.exit = layout.window.translated(kButtonWidth + kButtonGap, 0);
    return layout;
}

QPoint InfoFramePlace(QSize screen)
{
    return {(screen.width() - kFrameWidth) / 2, (screen.height() - kFrameHeight) / 2 - 1020};
}

} // namespace HelpLayout
