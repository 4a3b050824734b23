#include "windowplacement.h"

#include <QPoint>

#include <algorithm>
#include <limits>

namespace {
// Less than this much of a window on a screen cannot be grabbed to move it back.
constexpr int kMinVisibleWidth = 100;
constexpr int kMinVisibleHeight = 40;

constexpr qint64 kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kIntMax = std::numeric_limits<int>::max();

/**
 * One axis of a rectangle. A rectangle from a settings file can reach from
 * INT_MIN to INT_MAX, whose width no int holds, so the sums are done here in
 * 64 bits and never through QRect's own int arithmetic.
 */
struct Span
{
    qint64 start = 0;
    qint64 length = 0;

    qint64 End() const { return start + length; }
};

Span Horizontal(const QRect &r)
{
    return {r.left(), qint64(r.right()) - r.left() + 1};
}
Span Vertical(const QRect &r)
{
    return {r.top(), qint64(r.bottom()) - r.top() + 1};
}

qint64 Overlap(const Span &a, const Span &b)
{
    return std::max<qint64>(0, std::min(a.End(), b.End()) - std::max(a.start, b.start));
}

/** @p span at least @p minimum (and one pixel) long, and never longer than an int can say. */
Span Raised(const Span &span, int minimum)
{
    return {span.start, std::clamp<qint64>(span.length, std::max(minimum, 1), kIntMax)};
}

/** @p span no longer than @p screen and inside it. */
Span Pulled(const Span &span, const Span &screen)
{
    const qint64 length = std::min(span.length, screen.length);
    return {std::clamp(span.start, screen.start, screen.End() - length), length};
}

/** @p span moved back just far enough that its last pixel is still an int. */
Span Representable(const Span &span)
{
    return {std::clamp(span.start, kIntMin, kIntMax - span.length + 1), span.length};
}

QRect ToRect(const Span &x, const Span &y)
{
    // From the corners: QRect's (position, size) constructor would add in int.
    return QRect(QPoint(int(x.start), int(y.start)), QPoint(int(x.End() - 1), int(y.End() - 1)));
}
} // namespace

QRect FitIntoScreens(const QRect &wanted, const QList<QRect> &available, QSize minimum)
{
    const Span x = Raised(Horizontal(wanted), minimum.width());
    const Span y = Raised(Vertical(wanted), minimum.height());

    // The screen that shows most of the window, else the primary one. A screen
    // without an area (one being switched off) can take no window.
    const QRect *best = nullptr;
    qint64 bestArea = -1;
    for (const QRect &screen : available) {
        const Span sx = Horizontal(screen);
        const Span sy = Vertical(screen);
        if (sx.length <= 0 || sy.length <= 0)
            continue;
        const qint64 area = Overlap(x, sx) * Overlap(y, sy);
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (!best)
        return ToRect(Representable(x), Representable(y));

    const Span sx = Horizontal(*best);
    const Span sy = Vertical(*best);
    const bool reachable = Overlap(x, sx) >= std::min<qint64>(kMinVisibleWidth, x.length) &&
                           Overlap(y, sy) >= std::min<qint64>(kMinVisibleHeight, y.length);
    const bool fits = x.length <= sx.length && y.length <= sy.length;
    if (reachable && fits)
        return ToRect(Representable(x), Representable(y));
    return ToRect(Pulled(x, sx), Pulled(y, sy));
}
