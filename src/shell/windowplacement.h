#pragma once

#include <QList>
#include <QRect>

/**
 * Where a window stored by an earlier run may go now. The screens may have
 * changed since (a second monitor unplugged, a smaller resolution): a
 * rectangle that no longer shows enough of itself on any screen, or that is
 * larger than the screen it is on, is pulled back into that screen's
 * available area. Anything else stays exactly where it was stored.
 *
 * @p available holds the available area of every screen, the primary first;
 * an empty list leaves @p wanted as it is.
 */
QRect FitIntoScreens(const QRect &wanted, const QList<QRect> &available);
