#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

/** Where the clock window takes the time from: the system clock, or a fixed one in tests. */
using ClockSource = std::function<QDateTime()>;

/** The system clock, local time. */
QDateTime SystemClockNow();

/** The three texts of the clock window at one moment. */
struct ClockTexts
{
    QString hoursMinutes; ///< "hh:mm", the hour of the 24-hour day
    QString seconds;      ///< "[ ss ]"
    QString date;         ///< "dddd, d MMMM yyyy" with the locale's day and month names

    /** The texts at @p moment, the date in the names of @p locale. */
    static ClockTexts At(const QDateTime &moment, const QLocale &locale = QLocale());
};
