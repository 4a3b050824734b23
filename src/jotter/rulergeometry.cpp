#include "rulergeometry.h"

#include "twips.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The grid dragged marks and new tabs snap to: eight steps a centimetre.
constexpr double GridSteps = 8.0;

// At 100% a pixel of the view is a pixel of the document, 15 twips.
constexpr double TwipsPerPixelAt100 = Twips::PerPixel * 100.0;

/** @p value kept within @p low .. @p high; @p low wins when the range is empty. */
int Within(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

RulerGeometry::RulerGeometry(int zoomPercent, int textLeft, int scroll, int textWidth, int height)
    : m_zoom(std::max(1, zoomPercent)),
      m_origin(textLeft - scroll),
      m_textWidth(std::max(0, textWidth)),
      m_height(std::max(0, height))
{
}

double RulerGeometry::PixelsPerTwip() const { return m_zoom / TwipsPerPixelAt100; }

int RulerGeometry::XOf(int twips) const
{
    return m_origin + int(std::lround(twips * PixelsPerTwip()));
}

int RulerGeometry::TwipsAt(int x) const
{
    return int(std::lround((x - m_origin) / PixelsPerTwip()));
}

int RulerGeometry::Snap(int twips)
{
    const double step = Twips::PerCentimetre / GridSteps;
    return int(std::lround(std::round(twips / step) * step));
}

bool RulerGeometry::InLowerBand(int y) const { return y >= m_height / 2; }

int RulerGeometry::FirstLineX(const RulerIndents &indents) const
{
    return XOf(indents.left + indents.firstLine);
}

int RulerGeometry::LeftX(const RulerIndents &indents) const { return XOf(indents.left); }

int RulerGeometry::RightX(const RulerIndents &indents) const
{
    return XOf(m_textWidth - indents.right);
}

RulerGeometry::Hit RulerGeometry::HitTest(QPoint point, const RulerIndents &indents,
                                          const QList<int> &tabs) const
{
    if (point.y() < 0 || point.y() >= m_height)
        return {};
    const bool lower = InLowerBand(point.y());
    const int x = point.x();
    if (!lower && std::abs(x - FirstLineX(indents)) <= IndentReach)
        return {Mark::FirstLine, -1};
    if (lower && std::abs(x - LeftX(indents)) <= IndentReach)
        return {Mark::LeftIndent, -1};
    if (std::abs(x - RightX(indents)) <= IndentReach)
        return {Mark::RightIndent, -1};
    if (!lower)
        return {};
    Hit nearest;
    int nearestDistance = TabReach + 1;
    for (int i = 0; i < tabs.size(); ++i) {
        const int distance = std::abs(x - XOf(tabs.at(i)));
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = {Mark::Tab, i};
        }
    }
    return nearest;
}

RulerIndents RulerGeometry::Dragged(Mark mark, int x, const RulerIndents &start) const
{
    RulerIndents result = start;
    const int position = Snap(TwipsAt(x));
    // The line must stay NarrowestLine wide left of the right indent ...
    const int lastLeft = m_textWidth - start.right - NarrowestLine;
    switch (mark) {
    case Mark::FirstLine:
        result.firstLine = Within(position, 0, lastLeft) - start.left;
        break;
    case Mark::LeftIndent: {
        // ... and the first line stays where it stands on the page.
        const int left = Within(position, 0, lastLeft);
        result.firstLine = start.left + start.firstLine - left;
        result.left = left;
        break;
    }
    case Mark::RightIndent: {
        // The right indent snaps from the right edge, so whole centimetres stay exact there too.
        const int widestStart = std::max(start.left, start.left + start.firstLine);
        const int right = Snap(m_textWidth - TwipsAt(x));
        result.right = Within(right, 0, m_textWidth - widestStart - NarrowestLine);
        break;
    }
    case Mark::None:
    case Mark::Tab:
        break;
    }
    return result;
}

int RulerGeometry::TabAt(int x) const
{
    const int position = Snap(TwipsAt(x));
    return position > 0 && position <= m_textWidth ? position : -1;
}

QList<int> RulerGeometry::WithTab(const QList<int> &tabs, int position)
{
    QList<int> result = tabs;
    if (!result.contains(position))
        result.append(position);
    std::sort(result.begin(), result.end());
    return result;
}
