#pragma once

#include <QRect>
#include <QSize>

/** Where the help window's controls go, in twips from the top left of its inside. */
struct HelpLayoutTwips
{
    QRect tree; ///< empty when the tree is hidden
    QRect text;
    QRect findBox;
    QRect find;
    QRect next;
    QRect window;
    QRect exit;
    int wrapWidth = 0; ///< the text's line width: its width less 400 twips
};

/**
 * The help window's layout rules. They work on the window's outer size in
 * twips: the tree takes a quarter of the width and the height less 1320
 * twips, which leaves room for the caption, the menu bar and the row of
 * buttons under the tree.
 */
namespace HelpLayout {

inline constexpr int kButtonWidth = 1215;
inline constexpr int kButtonHeight = 375;
inline constexpr int kFindBoxWidth = 2880;
inline constexpr int kFrameWidth = 5400; ///< the file information frame
inline constexpr int kFrameHeight = 2760;

/**
 * The layout for a window of @p width by @p height twips. The buttons and the
 * find box keep the places they have with the tree shown; hiding the tree
 * only widens the text to the left edge.
 */
HelpLayoutTwips Compute(int width, int height, bool treeHidden);

/**
 * The file information frame's top left on a screen of @p screen twips:
 * centred across, and 1020 twips above the middle.
 */
QPoint InfoFramePlace(QSize screen);

} // namespace HelpLayout
