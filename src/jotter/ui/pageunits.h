#pragma once

#include <QString>

/** The unit the page dialog shows its lengths in. */
enum class MeasureUnit : int {
    Inches = 1,      ///< 1440 twips, labelled "inch"
    Centimetres = 2, ///< 567 twips, labelled "cm"
};

/** Twips in one @p unit: 1440 for an inch, 567 for a centimetre. */
int TwipsPerUnit(MeasureUnit unit);

/** The label shown beside a length box: "inch" or "cm". */
QString UnitLabel(MeasureUnit unit);

/**
 * The twips a length box holds: the text's leading number (a first comma
 * counts as the decimal point, so "2,5" and "2.5" agree) times the twips of
 * @p unit, rounded halves to even. Text that starts with no number is 0; a
 * number too large for 32 bits is held at the nearest 32-bit limit.
 */
qint32 DlgString2Twips(const QString &text, MeasureUnit unit);

/**
 * A length in twips as a length box shows it: in @p unit with at least one
 * integer digit and exactly two decimals, with the decimal separator of the
 * default locale and no group separators ("21.00", "0,42").
 */
QString Twips2DlgString(qint32 twips, MeasureUnit unit);
