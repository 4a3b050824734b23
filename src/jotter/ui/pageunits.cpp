#include "pageunits.h"

#include "leadingnumber.h"
#include "twips.h"

#include <QLocale>

#include <limits>

int TwipsPerUnit(MeasureUnit unit)
{
    return unit == MeasureUnit::Inches ? Twips::PerInch : Twips::PerCentimetre;
}

QString UnitLabel(MeasureUnit unit)
{
    return unit == MeasureUnit::Inches ? QStringLiteral("inch") : QStringLiteral("cm");
}

qint32 DlgString2Twips(const QString &text, MeasureUnit unit)
{
    QString number = text;
    const qsizetype comma = number.indexOf(u',');
    if (comma >= 0)
        number[comma] = u'.';
    const double value = LeadingNumber(QStringView(number)).value_or(0.0) * TwipsPerUnit(unit);
    if (const std::optional<qint32> twips = RoundedToFit<qint32>(value))
        return *twips;
    // Too large a number keeps its sign, so the checks of the page values still refuse it.
    return value < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
}

QString Twips2DlgString(qint32 twips, MeasureUnit unit)
{
    const double value = (double(twips) + 0.0005) / TwipsPerUnit(unit);
    // Plain digits, a plain minus and no group separators, which the boxes read
    // back in any locale; only the decimal separator is the locale's.
    QString shown = QString::number(value, 'f', 2);
    shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return shown;
}
