#include "windowplacement.h"

#include <algorithm>

namespace {
// Less than this much of a window on a screen cannot be grabbed to move it back.
constexpr int kMinVisibleWidth = 100;
constexpr int kMinVisibleHeight = 40;

qint64 Area(const QRect &r) { return r.isValid() ? qint64(r.width()) * r.height() : 0; }
} // namespace

QRect FitIntoScreens(const QRect &wanted, const QList<QRect> &available)
{
    if (available.isEmpty() || !wanted.isValid())
        return wanted;
    // The screen that shows most of the window, else the primary one.
    const QRect *best = &available.first();
    qint64 bestArea = 0;
    for (const QRect &screen : available) {
        const qint64 area = Area(wanted.intersected(screen));
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    const QRect &screen = *best;
    const QRect shown = wanted.intersected(screen);
    const bool reachable = shown.width() >= std::min(kMinVisibleWidth, wanted.width())
                           && shown.height() >= std::min(kMinVisibleHeight, wanted.height());
    const bool fits = wanted.width() <= screen.width() && wanted.height() <= screen.height();
    if (reachable && fits)
        return wanted;
    QRect fitted(wanted.topLeft(),
                 QSize(std::min(wanted.width(), screen.width()), std::min(wanted.height(), screen.height())));
    fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() - fitted.height() + 1));
    return fitted;
}
