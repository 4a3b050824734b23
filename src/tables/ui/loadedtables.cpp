/*
 * Opens the list of loaded tables and the information window on one table, and builds the texts
 * both show. The two entry points collect what they need from the store, the windows, the disk and
 * the clock, then pass finished values to the dialogs. The functions in the namespaces work from
 * their arguments, apart from the file size, which is read from disk. Tables are known by slot
 * numbers counted from 1, and 0 stands for no table.
 */
#include "loadedtables.h"

#include "appstate.h"
#include "frmloadlist.h"
#include "frmtableinfo.h"
#include "frmtblchild.h"
#include "tablewindowhost.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>

namespace {

QWidget *DialogOwner(QWidget *fallback)
{
    QWidget *host = TableHost() ? TableHost()->HostWindow() : nullptr;
    return host ? host : fallback;
}

/** Brings @p child to the front of its frame, maximized (a minimized one too), with the focus. */
void BringToFront(frmTBLchild &child)
{
    child.showMaximized();
    if (QMdiArea *area = child.mdiArea())
        area->setActiveSubWindow(&child);
    child.raise();
    child.setFocus();
}

} // namespace

void ShowLoadedTables()
{
    TableStore &tables = App().tables;
    frmTBLchild *active = TableHost() ? TableHost()->ActiveTableWindow() : nullptr;
    frmLoadList dialog(LoadedTables::Lines(tables), LoadedTables::TableOfWindow(tables, active),
                       DialogOwner(active));
    dialog.exec();
    // The dialog's event loop has run since the lines were made, so the number is checked against
    // the store again before Slot uses it.
    const TableIndex chosen = dialog.ChosenTableIndex();
    if (!LoadedTables::IsChoosable(tables, chosen))
        return;
    if (auto *child = qobject_cast<frmTBLchild *>(tables.Slot(chosen).TableWindow.data()))
        BringToFront(*child);
}

void ShowTableInformation(frmTBLchild &window)
{
    const TableSlot *table = window.Table();
    if (!table)
        return;
    // A table never written has a made-up path; a file of that name elsewhere is not its file.
    const std::optional<qint64> size =
        table->TableHasFile ? TableInformation::FileSizeOnDisk(table->TablePath) : std::nullopt;
    const QLocale locale;
    const TableInfoTexts texts =
        TableInformation::Texts(table->TablePath, table->TableRowCount, table->TableColCount, size,
                                QDateTime::currentDateTime(), locale, locale.groupSeparator());
    frmTableInfo dialog(texts, DialogOwner(&window));
    dialog.exec();
}

namespace LoadedTables {

QString LineText(TableIndex idx, const QString &caption)
{
    return QStringLiteral("     ") + QString::number(idx) + QStringLiteral("   ") + caption;
}

QString TableCaption(const TableSlot &slot)
{
    // The slot's window is handled as a plain QObject here, so its title is read by property name.
    if (const QObject *window = slot.TableWindow.data())
        return window->property("windowTitle").toString();
    return slot.TablePath;
}

QList<LoadedTableLine> Lines(const TableStore &tables)
{
    QList<LoadedTableLine> lines;
    // Free slots are skipped, so rows and table numbers drift apart: with slot 2 free, row 1 is
    // table 3. That is why each line carries its index.
    for (TableIndex idx = 1; idx <= tables.SlotCount(); ++idx) {
        const TableSlot &slot = tables.Slot(idx);
        if (!slot.TableSlotFree)
            lines.append({idx, LineText(idx, TableCaption(slot))});
    }
    return lines;
}

int PreselectedRow(const QList<LoadedTableLine> &lines, TableIndex active)
{
    if (lines.isEmpty())
        return -1;
    // By number, not by caption: one table's path may well contain another's.
    for (qsizetype row = 0; row < lines.size(); ++row) {
        // With lines for tables 1, 3 and 4, active 3 gives row 1; active 0 matches nothing and
        // falls through to row 0.
        if (active > 0 && lines.at(row).index == active)
            return static_cast<int>(row);
    }
    return 0;
}

TableIndex TableOfWindow(const TableStore &tables, const frmTBLchild *window)
{
    if (!window)
        return 0;
    if (const TableIndex idx = window->Index(); idx > 0)
        return idx;
    // The start-up placeholder has no Tag, but slot 1 holds it.
    for (TableIndex idx = 1; idx <= tables.SlotCount(); ++idx) {
        if (tables.Slot(idx).TableWindow.data() == window)
            return idx;
    }
    return 0;
}

QString ClipboardText(const QStringList &lines)
{
    QString text;
    // The last line gets its CR LF too: "a" and "b" give "a\r\nb\r\n", and an empty list gives an
    // empty text.
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString ClipboardMessage()
{
    return QStringLiteral("You can retrieve this record by pressing Ctrl-V or using the \"Paste\" option.");
}

bool IsChoosable(const TableStore &tables, TableIndex idx)
{
    const TableSlot *slot = tables.FindSlot(idx);
    return slot && !slot->TableSlotFree;
}

} // namespace LoadedTables

namespace TableInformation {

QString NumberText(qint64 n)
{
    // A negative number brings its own sign: 5 becomes " 5", -5 stays "-5".
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString ThousandsSeparator(const QString &localeSeparator)
{
    return localeSeparator.isEmpty() ? QStringLiteral(",") : localeSeparator;
}

QString GroupedSize(qint64 bytes, const QString &separator)
{
    if (bytes == 0)
        return {};
    QString digits = QString::number(bytes);
    // The sign comes off before grouping, or it would count as a digit and -123456 would become
    // "-,123,456".
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one with
        // 6 left and one with 3 left, giving 1,234,567. The test on i keeps 123456 from starting
        // with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits.at(i);
    }
    return negative ? QLatin1Char('-') + grouped : grouped;
}

std::optional<qint64> FileSizeOnDisk(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo file(path);
    // A folder at this path counts as no file as well.
    if (!file.isFile())
        return std::nullopt;
    return file.size();
}

QString TimeText(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

// The order of the parts is fixed for every locale, and a short year is filled with zeros, so 800
// shows as 0800.
QString DateText(const QDate &date, const QLocale &locale)
{
    // The digits stay plain whatever digits the locale writes: only the names are the locale's.
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
           locale.monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
           QString::number(date.day()) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

TableInfoTexts Texts(const QString &path, qint64 rows, int columns, std::optional<qint64> fileSize,
                     const QDateTime &now, const QLocale &locale, const QString &groupSeparator)
{
    TableInfoTexts texts;
    texts.frame = QLatin1Char(' ') + path + QLatin1Char(' ');
    texts.rows = QStringLiteral("No. of rows  ") + NumberText(rows);
    texts.columns = QStringLiteral("No. of columns  ") + NumberText(columns);
    // Without a size the label stays empty; a file of 0 bytes still gets the words, but no number
    // after them.
    if (fileSize)
        texts.fileSize = QStringLiteral("File size  ") + GroupedSize(*fileSize, ThousandsSeparator(groupSeparator));
    // Time and date come from the same moment, so they agree even around midnight.
    texts.time = QStringLiteral("Time  ") + TimeText(now.time());
    texts.date = QStringLiteral("Date  ") + DateText(now.date(), locale);
    return texts;
}

} // namespace TableInformation
