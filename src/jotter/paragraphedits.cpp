/*
 * Translates between the pixel lengths of a block format and the twips and points the dialog works
 * in. Of reads a format into values, and ChangesFrom turns two such sets of values into a format
 * that holds only the properties to change. Both directions share the conversion helpers below, so
 * a length read and written back keeps its size to the nearest twip.
 */
#include "paragraphedits.h"

#include "twips.h"

#include <cmath>

namespace {

// A point is 20 twips; a pixel of the document 15.
constexpr double PixelsPerPoint = 20.0 / Twips::PerPixel;

// Proportional spacings between the offered ones go to the nearest.
constexpr double OneAndHalfFrom = 125.0;
// Both bounds belong to the larger spacing: 125 reads as one and a half, 175 as double, while 115
// stays single.
constexpr double DoubleFrom = 175.0;

// Rounds instead of cutting off: 709 twips are 47.2667 pixels, and a product that lands just under
// 709 must not come back as 708.
int TwipsOf(double pixels) { return int(std::lround(pixels * Twips::PerPixel)); }

double PixelsOf(int twips) { return twips / double(Twips::PerPixel); }

double PointsOf(double pixels) { return pixels / PixelsPerPoint; }

} // namespace

ParagraphValues ParagraphValues::Of(const QTextBlockFormat &format)
{
    ParagraphValues values;
    values.leftTwips = TwipsOf(format.leftMargin());
    values.rightTwips = TwipsOf(format.rightMargin());
    values.firstLineTwips = TwipsOf(format.textIndent());
    values.beforePoints = PointsOf(format.topMargin());
    values.afterPoints = PointsOf(format.bottomMargin());
    // Heights that match no case, and proportional ones below 125, keep the default Single.
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (format.lineHeight() >= DoubleFrom)
            values.spacing = Spacing::Double;
        else if (format.lineHeight() >= OneAndHalfFrom)
            values.spacing = Spacing::OneAndHalf;
        break;
    // Both kinds read as Exactly, so 16 pixels show as 12 points. ChangesFrom writes only the
    // fixed kind, so a minimum height stays one until the spacing itself is changed.
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight:
        values.spacing = Spacing::Exactly;
        values.exactPoints = PointsOf(format.lineHeight());
        break;
    default:
        break;
    }
    // The mask drops the vertical flags; whatever matches none of the tests below remains Left.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        values.alignment = Alignment::Justify;
    else if (horizontal & Qt::AlignHCenter)
        values.alignment = Alignment::Centre;
    else if (horizontal & Qt::AlignRight)
        values.alignment = Alignment::Right;
    return values;
}

QTextBlockFormat ParagraphValues::ChangesFrom(const ParagraphValues &before) const
{
    // Starts without properties, because a merge overwrites a paragraph with each property set
    // here, even one set to a default.
    QTextBlockFormat changes;
    if (leftTwips != before.leftTwips)
        changes.setLeftMargin(PixelsOf(leftTwips));
    if (rightTwips != before.rightTwips)
        changes.setRightMargin(PixelsOf(rightTwips));
    if (firstLineTwips != before.firstLineTwips)
        changes.setTextIndent(PixelsOf(firstLineTwips));
    if (beforePoints != before.beforePoints)
        changes.setTopMargin(beforePoints * PixelsPerPoint);
    if (afterPoints != before.afterPoints)
        changes.setBottomMargin(afterPoints * PixelsPerPoint);
    // The height counts only under Exactly: going from 12 to 14 points while Single is chosen
    // changes nothing.
    const bool spacingChanged = spacing != before.spacing
                                || (spacing == Spacing::Exactly && exactPoints != before.exactPoints);
    if (spacingChanged) {
        switch (spacing) {
        case Spacing::Single:
            // Single has to be written out, since a merge cannot remove the height a paragraph
            // already has; the 0 has no effect with this type.
            changes.setLineHeight(0, QTextBlockFormat::SingleHeight);
            break;
        case Spacing::OneAndHalf:
            changes.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
            break;
        case Spacing::Double:
            changes.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
            break;
        case Spacing::Exactly:
            changes.setLineHeight(exactPoints * PixelsPerPoint, QTextBlockFormat::FixedHeight);
            break;
        }
    }
    if (alignment != before.alignment) {
        switch (alignment) {
        case Alignment::Left:
            changes.setAlignment(Qt::AlignLeft);
            break;
        case Alignment::Centre:
            changes.setAlignment(Qt::AlignHCenter);
            break;
        case Alignment::Right:
            changes.setAlignment(Qt::AlignRight);
            break;
        case Alignment::Justify:
            changes.setAlignment(Qt::AlignJustify);
            break;
        }
    }
    return changes;
}
