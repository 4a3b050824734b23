#pragma once

#include <QDateTime>
#include <QLocale>
#include <QStringList>

/**
 * The date and time forms the jotter inserts, written in its own pattern
 * letters: "dddd" the weekday's name, "ddd" its short name, "dd" and "d"
 * the day with and without a leading zero, "mmmm" and "mmm" the month's name
 * and short name, "mm" the month in two digits (the minute after "hh"),
 * "yyyy" and "yy" the year, "hh" the hour in two digits (on the 12-hour
 * clock when "AMPM" follows), "ss" the second, "AMPM" the locale's AM or PM
 * mark. Everything else is written as it stands: "/", "." and ":" stay
 * whatever the locale's separators are.
 */
namespace JotterDateTime {

/** The entries of the date list, by index. */
QStringList DateEntries();
/** The patterns of the date list, by index. */
QStringList DatePatterns();
/** The entries of the time list, by index. */
QStringList TimeEntries();
/** The patterns of the time list, by index. */
QStringList TimePatterns();

/** @p moment written in @p pattern, names from @p locale. */
QString Format(const QString &pattern, const QDateTime &moment, const QLocale &locale);

} // namespace JotterDateTime
