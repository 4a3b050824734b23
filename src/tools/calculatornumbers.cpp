/*
 * Turns numbers into display text and back by the rules of one locale; Result and Shortest leave
 * out group separators, and Read reports unusable text as an empty optional.
 */
#include "calculatornumbers.h"

#include <cmath>

namespace CalculatorNumbers {

QLocale WithoutGroups(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString Result(double value, const QLocale &locale)
{
    // A product like 0 x -5 is -0: it shows as nought, without a sign.
    if (value == 0)
        value = 0;
    QString text = WithoutGroups(locale).toString(value, 'f', 2);
    const QString nought = QStringLiteral("0") + locale.decimalPoint();
    // Only a lone zero in front of the separator goes: 0.50 becomes .50, but 10.50 does not start
    // with this text and stays. Below zero, the character after the sign is removed.
    if (text.startsWith(nought))
        text.remove(0, 1);
    else if (text.startsWith(locale.negativeSign() + nought))
        text.remove(locale.negativeSign().size(), 1);
    return text;
}

QString Shortest(double value, const QLocale &locale)
{
    if (value == 0)
        value = 0;
    return WithoutGroups(locale).toString(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> Read(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace CalculatorNumbers
