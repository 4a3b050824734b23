#pragma once

#include "tablestore.h"

#include <QList>
#include <QString>

#include <optional>

class QDate;
class QDateTime;
class QLocale;
class QTime;
class frmTBLchild;

/** The list of loaded tables; the table chosen there comes to the front, maximized. */
void ShowLoadedTables();
/** The information window on @p window's table. */
void ShowTableInformation(frmTBLchild &window);

/** One line of the list of loaded tables: the table it names and the text shown. */
struct LoadedTableLine
{
    /** The table the line names; the text is only for reading. */
    TableIndex index = 0;
    QString text;
};

/** The texts of the list of loaded tables, without a window. */
namespace LoadedTables {

/** The line of table @p idx: five spaces, the number, three spaces, @p caption. */
QString LineText(TableIndex idx, const QString &caption);

/** The caption a table's line shows: that of its window, or its path when it has none. */
QString TableCaption(const TableSlot &slot);

/** The lines of every table in use, in table-number order; closed tables are left out. */
QList<LoadedTableLine> Lines(const TableStore &tables);

/**
 * The row of @p lines to select on opening: the line of table @p active,
 * else the first; -1 when there are no lines.
 */
int PreselectedRow(const QList<LoadedTableLine> &lines, TableIndex active);

/** The table @p window shows: its Tag, or the slot that holds the window (the start-up placeholder). */
TableIndex TableOfWindow(const TableStore &tables, const frmTBLchild *window);

/** What "&List to clipboard" puts there: every line followed by CR LF. */
QString ClipboardText(const QStringList &lines);

/** The information shown once the list is on the clipboard. */
QString ClipboardMessage();

/** True when choosing @p idx switches to a table: a slot of @p tables that is in use. */
bool IsChoosable(const TableStore &tables, TableIndex idx);

} // namespace LoadedTables

/** The labels of the table information window, as shown. */
struct TableInfoTexts
{
    QString frame;    ///< the frame's caption: the path between single spaces
    QString rows;     ///< "No. of rows  " and the count
    QString columns;  ///< "No. of columns  " and the count
    QString fileSize; ///< "File size  " and the grouped size; empty without a file
    QString time;     ///< "Time  " and hh:mm:ss
    QString date;     ///< "Date  " and e.g. "Tuesday, Mar 5 2024"
};

/** The texts of the table information, without a window, a clock or the system's locale. */
namespace TableInformation {

/** @p n as the number-to-text conversion writes it: a space (or "-") for the sign, then the digits. */
QString NumberText(qint64 n);

/** The thousands separator for a locale whose own is @p localeSeparator; "," where it has none. */
QString ThousandsSeparator(const QString &localeSeparator);

/**
 * @p bytes formatted "###,###,###": the digits in groups of three joined by
 * @p separator; 0 gives no digits at all.
 */
QString GroupedSize(qint64 bytes, const QString &separator);

/** The size of the file at @p path on disk; none when there is no such file. */
std::optional<qint64> FileSizeOnDisk(const QString &path);

/** @p time formatted "hh:mm:ss" (24 hours). */
QString TimeText(const QTime &time);

/**
 * @p date formatted "dddd, mmm d yyyy": the day's name, the month's short
 * name (both as @p locale names them), the day and the four-digit year.
 */
QString DateText(const QDate &date, const QLocale &locale);

/**
 * Every label for a table at @p path of @p rows rows and @p columns columns
 * whose file has @p fileSize bytes (none: no readable file), at @p now; the
 * names of days and months are those of @p locale, the thousands separator
 * is @p groupSeparator (the locale's own, which may be empty).
 */
TableInfoTexts Texts(const QString &path, qint64 rows, int columns, std::optional<qint64> fileSize,
                     const QDateTime &now, const QLocale &locale, const QString &groupSeparator);

} // namespace TableInformation
