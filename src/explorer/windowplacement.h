#pragma once

#include <QRect>
#include <QSize>

/** A window's place as the settings file keeps it, in twips. */
struct TwipsPlacement
{
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Height = 0;
    qint32 Width = 0;
    bool operator==(const TwipsPlacement &) const = default;
};

/** The window's size as it was designed, in pixels (what a first start shows). */
inline constexpr QSize kDesignSize{900, 640};

/** The smallest size the window can be made, in pixels. */
inline constexpr QSize kMinimumWindowSize{780, 575};

/**
 * The placement to apply at start for @p stored (twips): a height below 4000
 * twips or a width below 9324 twips gives the design size (@p design, twips);
 * a top not less than the screen's height less 240 twips, or a left not less
 * than its width less 240, gives 360. A position below 0 (a window closed while
 * minimised can be kept there) is pulled back to the edge of the screen's free
 * area (@p availableTwips).
 */
TwipsPlacement CorrectedPlacement(const TwipsPlacement &stored, const TwipsPlacement &design,
                                  QSize screenTwips, QRect availableTwips);

/** The window's geometry in pixels for a placement in twips (top left, size). */
QRect PlacementToPixels(const TwipsPlacement &placement);

/** The placement in twips for a geometry in pixels. */
TwipsPlacement PlacementFromPixels(const QRect &pixels);
