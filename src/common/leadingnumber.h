#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cmath>
#include <limits>
#include <optional>

/**
 * The number a line starts with, the way the program's files have always
 * been read: leading blanks skipped, an optional sign, digits with an
 * optional fraction and exponent, or "&H" and up to eight hex digits;
 * anything after it ignored. nullopt when the line starts with no number;
 * an infinity when the number is too large for any type.
 */
std::optional<double> LeadingNumber(QByteArrayView text);

/** LeadingNumber of a decoded line (only ASCII can make up a number). */
std::optional<double> LeadingNumber(QStringView text);

/** @p value rounded to a whole number, halves to even; nullopt when it does not fit @p Int. */
template <typename Int> std::optional<Int> RoundedToFit(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<Int>::min()) ||
        rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}
