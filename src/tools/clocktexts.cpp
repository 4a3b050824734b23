#include "clocktexts.h"

QDateTime SystemClockNow()
{
    return QDateTime::currentDateTime();
}

ClockTexts ClockTexts::At(const QDateTime &moment, const QLocale &locale)
{
    const QTime time = moment.time();
    // Hours and seconds are digits in every locale; only the date has names.
    return {time.toString(QStringLiteral("HH:mm")),
            QStringLiteral("[ ") + time.toString(QStringLiteral("ss")) + QStringLiteral(" ]"),
            locale.toString(moment.date(), QStringLiteral("dddd, d MMMM yyyy"))};
}
