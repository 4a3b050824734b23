#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

/** The lines of the help window's file information, each a caption and its value. */
struct HelpFileInfo
{
    QString name;     ///< "Name   " and the file's name in capitals
    QString archived; ///< "Archived   " and the date and time of its last change
    QString size;     ///< "File size   " and its length in bytes, grouped by thousands
    QString folder;   ///< "Folder   " and the current folder
    QString time;     ///< "Time   " and the time now, "hh:mm:ss"
    QString date;     ///< "Date   " and the date now: weekday, short month, day and year
};

/**
 * The file information of @p path at the moment @p now, with @p currentFolder
 * as the folder and day and month names from @p locale.
 */
HelpFileInfo DescribeHelpFile(const QString &path, const QDateTime &now,
                              const QString &currentFolder, const QLocale &locale = QLocale());

/** @p bytes grouped by thousands with commas ("###,###,###": 0 gives an empty text). */
QString GroupedByThousands(qint64 bytes);
