#pragma once

#include "listedentry.h"

#include <QList>
#include <QLocale>
#include <QString>

/** The columns of the file list, in the order they are shown. */
enum class ListingColumn
{
    Name = 0,
    Size = 1,
    Date = 2
};

/**
 * Sorts by the number (size) or the date-time (date), names ignoring case, ties by name;
 * one std::sort. Descending reverses the whole order.
 */
void SortListing(QList<ListedEntry> &entries, ListingColumn column, bool descending);

/** "1,234,567" with the locale's group separator; empty for 0. */
QString SizeText(qint64 size, const QLocale &locale = QLocale());

/** "mm/dd/yyyy  hh:mm" (two spaces); empty for a date-time that is not valid. */
QString DateText(const QDateTime &modified);
