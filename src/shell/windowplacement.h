#pragma once

#include <QList>
#include <QRect>
#include <QSize>

/**
 * Where a window stored by an earlier run may go now. The screens may have
 * changed since (a second monitor unplugged, a smaller resolution): a
 * rectangle that no longer shows enough of itself on any screen, or that is
 * larger than the screen it is on, is pulled back into that screen's
 * available area. Anything else stays exactly where it was stored.
 *
 * A width or height below @p minimum (an edited or damaged settings file can
 * hold a negative one) is raised to it, never past the screen's size; an
 * empty @p minimum still raises a size below one pixel to one. The rectangle
 * may hold any coordinates: nothing overflows, and what comes back is always
 * a valid rectangle.
 *
 * @p available holds the available area of every screen, the primary first;
 * an empty list leaves the position of @p wanted as it is.
 */
QRect FitIntoScreens(const QRect &wanted, const QList<QRect> &available, QSize minimum = {});
