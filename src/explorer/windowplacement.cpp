#include "windowplacement.h"

#include "twips.h"

namespace {
constexpr qint32 kMinimumHeight = 4000;
constexpr qint32 kMinimumWidth = 9324;
constexpr qint32 kScreenMargin = 240;
constexpr qint32 kFallbackPosition = 360;
} // namespace

TwipsPlacement CorrectedPlacement(const TwipsPlacement &stored, const TwipsPlacement &design,
                                  QSize screenTwips, QRect availableTwips)
{
    TwipsPlacement placed;
    placed.Height = stored.Height < kMinimumHeight ? design.Height : stored.Height;
    placed.Width = stored.Width < kMinimumWidth ? design.Width : stored.Width;
    placed.Top = stored.Top < screenTwips.height() - kScreenMargin ? stored.Top : kFallbackPosition;
    placed.Left = stored.Left < screenTwips.width() - kScreenMargin ? stored.Left : kFallbackPosition;
    // Below zero (a window closed while minimised) the window would be out of reach,
    // its title bar above the screen: it comes back to the free area's edge.
    if (!availableTwips.isEmpty()) {
        if (placed.Top < 0)
            placed.Top = availableTwips.top();
        if (placed.Left < 0)
            placed.Left = availableTwips.left();
    }
    return placed;
}

QRect PlacementToPixels(const TwipsPlacement &placement)
{
    return QRect(Twips::ToPixels(placement.Left), Twips::ToPixels(placement.Top),
                 Twips::ToPixels(placement.Width), Twips::ToPixels(placement.Height));
}

TwipsPlacement PlacementFromPixels(const QRect &pixels)
{
    return {static_cast<qint32>(Twips::FromPixels(pixels.top())),
            static_cast<qint32>(Twips::FromPixels(pixels.left())),
            static_cast<qint32>(Twips::FromPixels(pixels.height())),
            static_cast<qint32>(Twips::FromPixels(pixels.width()))};
}
