#pragma once

#include <QLocale>
#include <QString>

#include <optional>

/**
 * The number texts of the pocket calculator, in the locale's form and never
 * with group separators (the display is read back with the same rules).
 */
namespace CalculatorNumbers {

/** The locale @p locale with group separators left out of its number texts. */
QLocale WithoutGroups(QLocale locale);

/**
 * A result: two decimals, and no 0 before the separator below 1 (0.5 is
 * ".50", -0.5 is "-.50", 0 is ".00").
 */
QString Result(double value, const QLocale &locale);

/** The shortest text that reads back as @p value (the percent key's form: 0.25 is "0.25"). */
QString Shortest(double value, const QLocale &locale);

/** The value of a display text; nothing when it is no finite number in the locale's form. */
std::optional<double> Read(const QString &text, const QLocale &locale);

} // namespace CalculatorNumbers
