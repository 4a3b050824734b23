/*
 * Checks how the tables now open are listed and chosen from, and how one table's row count, column
 * count, file size, time and date are worded. Tests of the plain functions pass in a store, a
 * locale and a moment of their own, so they depend on no dialog. Tests that open a dialog first
 * hand OnNextModal a handler, then fire a key, menu item, button or command. The handler works the
 * dialog and copies what it saw into local variables, which are compared once the dialog has
 * closed. The application state behind App() is shared, so init resets it and builds a fresh main
 * window before each data row, and cleanup takes the window down again.
 */
#include "appstate.h"
#include "frmloadlist.h"
#include "frmmdiparent.h"
#include "frmtableinfo.h"
#include "frmtblchild.h"
#include "loadedtables.h"
#include "nextmodal.h"
#include "recordingmessenger.h"
#include "tablecommands.h"
#include "tablegrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMap>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The path is mere text to recognise a slot by: slot 3 gets "/data/t3.tbx". No file is created
// there.
QString TablePath(TableIndex idx) { return QStringLiteral("/data/t%1.tbx").arg(idx); }

/** A store whose slots 1 .. @p count are free but for @p open, each with the path of TablePath. */
void MakeStore(TableStore &tables, int count, const QList<int> &open)
{
    // Size first, as the slots written below must exist. Indices run from 1 to count inclusive, so
    // slot 0 is left alone.
    tables.SizeTableStore(count);
    for (TableIndex idx = 1; idx <= count; ++idx)
        tables.Slot(idx).TableSlotFree = true;
    // TableSlotFree is not cleared here; that a slot counts as in use rests on ResetForNewTable.
    // The path is set after the reset so that the reset cannot overwrite it.
    for (const TableIndex idx : open) {
        tables.ResetForNewTable(idx);
        tables.Slot(idx).TablePath = TablePath(idx);
    }
}

// Pairs the two lists by position, so captions must be at least as long as indices. The text comes
// from LoadedTables::LineText, which gives the rows the same layout as the real list.
QList<LoadedTableLine> Lines(const QList<int> &indices, const QStringList &captions)
{
    QList<LoadedTableLine> lines;
    for (qsizetype i = 0; i < indices.size(); ++i)
        lines.append({indices.at(i), LoadedTables::LineText(indices.at(i), captions.at(i))});
    return lines;
}

} // namespace

// Qt Test runs init and cleanup around every data row, so the main window and messenger are new
// each time. The temporary folder belongs to the object and outlives the rows: files written by
// one row are still there for the next, and tests that create files must overwrite or remove them
// first.
class Test_loadedtables : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // The list, without a window.
    void listLines_data();
    void listLines();
    void preselectedRow_data();
    void preselectedRow();
    void placeholderIsTableOne();

    // The information, without a window, a clock or the system's locale.
    void infoTexts_data();
    void infoTexts();
    void fileSizeOnDisk_data();
    void fileSizeOnDisk();

    // The windows.
    void everyRouteOpensItsWindow_data();
    void everyRouteOpensItsWindow();
    void listChoosesATable_data();
    void listChoosesATable();
    void listToClipboard();
    void severalFilesEndWithTheList();
    void infoWindowShowsTheTable_data();
    void infoWindowShowsTheTable();

private:
    /** A table window for slot @p idx (already in use), made active. */
    frmTBLchild *AddWindow(TableIndex idx);
    /** Tables @p open in slots 1 .. @p count (others free), each in a window, in the order given. */
    void OpenInWindows(int count, const QList<int> &open);
    // Null when the slot has no window or its window is of another class, since qobject_cast gives
    // null in both cases. Callers here use it for slots they know to have a frmTBLchild.
    frmTBLchild *WindowOf(TableIndex idx) const
    {
        return qobject_cast<frmTBLchild *>(App().tables.Slot(idx).TableWindow.data());
    }

    QTemporaryDir m_dir;
    // The working directory before init changed it. It is process-wide, so cleanup has to put it
    // back.
    QString m_oldCurrent;
    // Both objects are owned here without a parent: init creates them and cleanup deletes them.
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
};

void Test_loadedtables::init()
{
    // The reset comes before the start values, which would otherwise be at risk of being wiped by
    // it.
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    // Fixed names and separator, whatever the machine's locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_oldCurrent = QDir::currentPath();
    // Relative names now resolve inside the temporary folder. The row for a table that was never
    // saved needs this: its path "Untitled_2" would then lead to a real file.
    QDir::setCurrent(m_dir.path());
    m_messages = new RecordingMessenger;
    m_main = new frmMDIParent;
    m_main->show();
    // Later steps send keys and check focus and activation, which need a main window that is
    // really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void Test_loadedtables::cleanup()
{
    // Table windows are closed while the main window and the messenger still exist, in case
    // closing needs either of them.
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    // The messenger goes last, so it outlives the windows that may report to it.
    delete m_main;
    delete m_messages;
    // Leaves the temporary folder before it is removed; some systems refuse to delete a folder
    // that is a process's current one.
    QDir::setCurrent(m_oldCurrent);
}

// Gives the slot one column and one empty row, so the grid has a cell (0, 0) to focus and type
// into. The slot's TableWindow is not assigned here; WindowOf relies on the calls below to link
// it, for which the Tag carries the slot number.
frmTBLchild *Test_loadedtables::AddWindow(TableIndex idx)
{
    TableSlot &slot = App().tables.Slot(idx);
    auto *child = new frmTBLchild;
    child->SetTag(QString::number(idx));
    m_main->AddTableWindow(child);
    slot.TableColCount = 1;
    slot.TableColCaptions = {QStringLiteral("Name")};
    slot.AppendRow();
    child->BuildGridColumns(idx);
    // Cleared last, so that filling the table does not count as a change by the user.
    // everyRouteOpensItsWindow later checks that the flag is still false.
    slot.TableModified = false;
    return child;
}

void Test_loadedtables::OpenInWindows(int count, const QList<int> &open)
{
    // The slots must be in use before AddWindow fills them. The windows follow in the order given,
    // so with {1234, 123} table 123 ends up active.
    MakeStore(App().tables, count, open);
    for (const TableIndex idx : open)
        AddWindow(idx);
}

// --- the list, without a window ---

void Test_loadedtables::listLines_data()
{
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<QList<int>>("open");
    QTest::addColumn<QList<int>>("windowless"); // open tables without a window
    // indices and lines run in parallel: position n of both describes the same expected list line.
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<QStringList>("lines");

    // A line is five spaces, the table number, three spaces and the caption. Slot 2 is free and
    // leaves no gap: table 3 becomes the second line, so row and table number differ.
    QTest::newRow("tables 1 and 3 open, 2 closed")
        << 3 << QList<int>{1, 3} << QList<int>{} << QList<int>{1, 3}
        << QStringList{QStringLiteral("     1   caption of /data/t1.tbx"),
                       QStringLiteral("     3   caption of /data/t3.tbx")};
    // Opened as 1234, 123, 5 but expected as 5, 123, 1234. The number is neither padded to a fixed
    // width nor cut, so the captions do not line up.
    QTest::newRow("in table-number order, four digits in full")
        << 1234 << QList<int>{1234, 123, 5} << QList<int>{} << QList<int>{5, 123, 1234}
        << QStringList{QStringLiteral("     5   caption of /data/t5.tbx"),
                       QStringLiteral("     123   caption of /data/t123.tbx"),
                       QStringLiteral("     1234   caption of /data/t1234.tbx")};
    QTest::newRow("a table without a window shows its path")
        << 2 << QList<int>{1, 2} << QList<int>{2} << QList<int>{1, 2}
        << QStringList{QStringLiteral("     1   caption of /data/t1.tbx"), QStringLiteral("     2   /data/t2.tbx")};
    QTest::newRow("every table closed") << 4 << QList<int>{} << QList<int>{} << QList<int>{} << QStringList{};
}

void Test_loadedtables::listLines()
{
    QFETCH(int, slotCount);
    QFETCH(QList<int>, open);
    QFETCH(QList<int>, windowless);
    QFETCH(QList<int>, indices);
    QFETCH(QStringList, lines);
    // A local store, apart from App().tables, so the main window made by init has no part in the
    // result.
    TableStore tables;
    MakeStore(tables, slotCount, open);
    // The line shows the window's caption, which need not be the path.
    std::vector<std::unique_ptr<QObject>> windows;
    for (const TableIndex idx : open) {
        if (windowless.contains(idx))
            continue;
        windows.push_back(std::make_unique<QWidget>());
        // The vector holds plain QObject pointers, so the title is set through the property
        // system. The prefix makes caption and path differ; a line built from the path of a table
        // with a window would fail the comparison.
        windows.back()->setProperty("windowTitle", QStringLiteral("caption of ") + TablePath(idx));
        // The vector keeps ownership, which keeps the window alive until Lines has read its title.
        tables.Slot(idx).TableWindow = windows.back().get();
    }
    const QList<LoadedTableLine> shown = LoadedTables::Lines(tables);
    QStringList texts;
    QList<int> numbers;
    // Splits each line into text and number, types that QCOMPARE can compare and print when they
    // differ.
    for (const LoadedTableLine &line : shown) {
        texts.append(line.text);
        numbers.append(line.index);
    }
    QCOMPARE(texts, lines);
    QCOMPARE(numbers, indices);
}

void Test_loadedtables::preselectedRow_data()
{
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("row");

    // Table 7 sits in row 2, so an answer worked out from the table number instead of searched for
    // would be wrong.
    const QList<int> three{1, 2, 7};
    const QStringList paths{QStringLiteral("/a.tbx"), QStringLiteral("/b.tbx"), QStringLiteral("/c.tbx")};
    QTest::newRow("the active table's line") << three << paths << 7 << 2;
    QTest::newRow("the first table") << three << paths << 1 << 0;
    // 0 stands for no active table. Like the unlisted 5 in the next row, it falls back to row 0,
    // so a list with lines always has one selected.
    QTest::newRow("no active table: the first line") << three << paths << 0 << 0;
    QTest::newRow("an active table not listed: the first line") << three << paths << 5 << 0;
    // With no lines there is no first line to fall back to; -1 is also what QListWidget uses for
    // no current row.
    QTest::newRow("no lines") << QList<int>{} << QStringList{} << 1 << -1;
    // Found by its caption, table 2 would lose to table 1, whose line contains that caption.
    QTest::newRow("an earlier path contains the active one")
        << QList<int>{1, 2} << QStringList{QStringLiteral("/data/b/a.tbx"), QStringLiteral("/b/a.tbx")} << 2 << 1;
    // Both lines carry the caption "/a.tbx", so only the number tells them apart: active table 2
    // must give row 1, where a search by caption would stop at row 0.
    QTest::newRow("two tables of one path") << QList<int>{1, 2} << QStringList{paths.at(0), paths.at(0)} << 2 << 1;
}

void Test_loadedtables::preselectedRow()
{
    QFETCH(QList<int>, indices);
    QFETCH(QStringList, captions);
    QFETCH(int, active);
    QFETCH(int, row);
    QCOMPARE(LoadedTables::PreselectedRow(Lines(indices, captions), active), row);
}

void Test_loadedtables::placeholderIsTableOne()
{
    // At start-up slot 1 holds a window without a Tag; its line is still the active one.
    TableStore &tables = App().tables;
    MakeStore(tables, 3, {1, 3});
    // Table 3 gets a normal tagged window for contrast. Slot 2 stays free.
    frmTBLchild *other = AddWindow(3);
    auto *placeholder = m_main->AddTableWindow(new frmTBLchild);
    placeholder->setWindowTitle(QStringLiteral("Untitled_1"));
    // With no Tag to go by, the window is linked to its slot by hand.
    tables.Slot(1).TableWindow = placeholder;
    // The window's missing Tag must not matter: 1 is expected from the slot it is linked to. A
    // null window gives 0, the value PreselectedRow treats as no active table.
    QCOMPARE(LoadedTables::TableOfWindow(tables, placeholder), 1);
    QCOMPARE(LoadedTables::TableOfWindow(tables, other), 3);
    QCOMPARE(LoadedTables::TableOfWindow(tables, nullptr), 0);
    // Slot 1 also has the path "/data/t1.tbx", yet the window's title has to win.
    QCOMPARE(LoadedTables::Lines(tables).constFirst().text, QStringLiteral("     1   Untitled_1"));
}

// --- the information, without a window ---

void Test_loadedtables::infoTexts_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qint64>("size"); // -1: no readable file
    QTest::addColumn<QLocale>("locale");
    // Passed apart from the locale, so a row can pair the German names with an empty separator.
    QTest::addColumn<QString>("separator"); // the locale's own, as the system reports it
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("rowsText");
    QTest::addColumn<QString>("columnsText");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("dateText");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString comma = QStringLiteral(",");
    // Hour, minute and second are all below ten, which shows the zero padding: 9:5:7 becomes
    // 09:05:07. The day of the month is not padded.
    const QDateTime morning(QDate(2024, 3, 5), QTime(9, 5, 7));
    const QDateTime evening(QDate(1999, 12, 31), QTime(23, 59, 59));

    QTest::newRow("small table")
        << qint64(3) << 2 << qint64(815) << english << comma << morning << QStringLiteral("No. of rows   3")
        << QStringLiteral("No. of columns   2") << QStringLiteral("File size  815") << QStringLiteral("Time  09:05:07")
        << QStringLiteral("Date  Tuesday, Mar 5 2024");
    // Only the file size is grouped: 1234567 appears as plain digits for the rows and as 1,234,567
    // for the size. 23:59:59 shows that the hours run past 12 with no AM or PM.
    QTest::newRow("thousands grouped, 24 hours")
        << qint64(1234567) << 64 << qint64(1234567) << english << comma << evening
        << QStringLiteral("No. of rows   1234567") << QStringLiteral("No. of columns   64")
        << QStringLiteral("File size  1,234,567") << QStringLiteral("Time  23:59:59")
        << QStringLiteral("Date  Friday, Dec 31 1999");
    // 2160000000 is above 2147483647, the largest signed 32-bit value, so the size has to stay 64
    // bits wide all the way to the text.
    QTest::newRow("past nine digits every group is marked")
        << qint64(10000000) << 10 << qint64(2160000000) << english << comma << morning
        << QStringLiteral("No. of rows   10000000") << QStringLiteral("No. of columns   10")
        << QStringLiteral("File size  2,160,000,000") << QStringLiteral("Time  09:05:07")
        << QStringLiteral("Date  Tuesday, Mar 5 2024");
    // 1000 is the smallest size that takes a separator; 815 above stays without one.
    QTest::newRow("three digits, then four")
        << qint64(0) << 1 << qint64(1000) << english << comma << morning << QStringLiteral("No. of rows   0")
        << QStringLiteral("No. of columns   1") << QStringLiteral("File size  1,000") << QStringLiteral("Time  09:05:07")
        << QStringLiteral("Date  Tuesday, Mar 5 2024");
    // Size 0 keeps the "File size  " label with nothing after it, while a missing file, in the
    // next row, leaves the whole line empty. The two must not be merged.
    QTest::newRow("an empty file gives no digits")
        << qint64(1) << 1 << qint64(0) << english << comma << morning << QStringLiteral("No. of rows   1")
        << QStringLiteral("No. of columns   1") << QStringLiteral("File size  ") << QStringLiteral("Time  09:05:07")
        << QStringLiteral("Date  Tuesday, Mar 5 2024");
    QTest::newRow("no file: an empty size line")
        << qint64(1) << 3 << qint64(-1) << english << comma << morning << QStringLiteral("No. of rows   1")
        << QStringLiteral("No. of columns   3") << QString() << QStringLiteral("Time  09:05:07")
        << QStringLiteral("Date  Tuesday, Mar 5 2024");
    // The separator and the day and month names follow the locale, but the labels and the order of
    // day name, month, day and year do not.
    QTest::newRow("the locale's separator and names")
        << qint64(12) << 3 << qint64(98765) << german << german.groupSeparator() << morning
        << QStringLiteral("No. of rows   12") << QStringLiteral("No. of columns   3")
        << QStringLiteral("File size  98.765") << QStringLiteral("Time  09:05:07")
        << QStringLiteral("Date  Dienstag, M\u00e4rz 5 2024");
    QTest::newRow("a locale without a separator takes the comma")
        << qint64(12) << 3 << qint64(98765) << german << QString() << morning << QStringLiteral("No. of rows   12")
        << QStringLiteral("No. of columns   3") << QStringLiteral("File size  98,765")
        << QStringLiteral("Time  09:05:07") << QStringLiteral("Date  Dienstag, M\u00e4rz 5 2024");
    // The year 999 is filled up to 0999. The day name is taken from the locale for that date, so
    // no weekday has to be worked out by hand.
    QTest::newRow("a year before 1000 keeps four digits")
        << qint64(1) << 1 << qint64(-1) << english << comma << QDateTime(QDate(999, 1, 2), QTime(0, 0, 0))
        << QStringLiteral("No. of rows   1") << QStringLiteral("No. of columns   1") << QString()
        << QStringLiteral("Time  00:00:00") << QStringLiteral("Date  %1, Jan 2 0999").arg(english.dayName(QDate(999, 1, 2).dayOfWeek()));
}

void Test_loadedtables::infoTexts()
{
    QFETCH(qint64, rows);
    QFETCH(int, columns);
    QFETCH(qint64, size);
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QFETCH(QDateTime, now);
    // The table can only carry a number, so -1 is turned into an empty optional here, the form in
    // which Texts is told that there is no file.
    const TableInfoTexts texts = TableInformation::Texts(
        QStringLiteral("/data/My table.tbx"), rows, columns, size < 0 ? std::nullopt : std::optional<qint64>(size),
        now, locale, separator);
    QCOMPARE(texts.frame, QStringLiteral(" /data/My table.tbx "));
    QTEST(texts.rows, "rowsText");
    QTEST(texts.columns, "columnsText");
    QTEST(texts.fileSize, "sizeText");
    QTEST(texts.time, "timeText");
    QTEST(texts.date, "dateText");
}

void Test_loadedtables::fileSizeOnDisk_data()
{
    QTest::addColumn<QString>("path"); // in the test folder; "" is the empty path
    QTest::addColumn<qint64>("size");  // -1: none

    QTest::newRow("a file") << QStringLiteral("t.tbx") << qint64(1234);
    QTest::newRow("an empty file") << QStringLiteral("empty.tbx") << qint64(0);
    QTest::newRow("no such file") << QStringLiteral("gone.tbx") << qint64(-1);
    // A folder exists and the file system may report a size for it, but it must count as no file.
    QTest::newRow("a folder") << QStringLiteral("folder") << qint64(-1);
    // Here a parent in the path is itself a regular file, a different failure from a name that is
    // simply missing. Both have to end as no size.
    QTest::newRow("under a regular file") << QStringLiteral("t.tbx/inner.tbx") << qint64(-1);
    QTest::newRow("the empty path") << QString() << qint64(-1);
}

void Test_loadedtables::fileSizeOnDisk()
{
    QFETCH(QString, path);
    QFETCH(qint64, size);
    QFile file(m_dir.filePath(QStringLiteral("t.tbx")));
    // The folder is shared by all rows, so the file is rewritten each time; Truncate keeps it at
    // exactly 1234 bytes.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(1234, 'x'));
    // Closing flushes the buffered bytes; before that the size on disk could still be 0.
    file.close();
    QFile empty(m_dir.filePath(QStringLiteral("empty.tbx")));
    QVERIFY(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    QDir(m_dir.path()).mkpath(QStringLiteral("folder"));
    // An empty path is handed over as it is. Passed through filePath it would name the temporary
    // folder, and the row would repeat the folder case.
    const std::optional<qint64> found =
        TableInformation::FileSizeOnDisk(path.isEmpty() ? QString() : m_dir.filePath(path));
    // -1 cannot be a real size, so an empty file (0) and no file (-1) stay distinct.
    QCOMPARE(found.value_or(-1), size);
}

// --- the windows ---

void Test_loadedtables::everyRouteOpensItsWindow_data()
{
    // Either a "key ..." text matched in the test itself, or the object name of a QAction or
    // QToolButton in the main window.
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("dialog");
    const QString list = QStringLiteral("frmLoadList");
    const QString info = QStringLiteral("frmTableInfo");
    QTest::newRow("F8") << QStringLiteral("key F8") << list;
    QTest::newRow("menu item") << QStringLiteral("MenuFile_Loaded") << list;
    QTest::newRow("toolbar: Show loaded tables") << QStringLiteral("cmdLoadedTables") << list;
    QTest::newRow("Clear key in the grid") << QStringLiteral("key Clear") << list;
    QTest::newRow("Shift+F9") << QStringLiteral("key Shift+F9") << info;
    QTest::newRow("menu item: information") << QStringLiteral("MenuFile_Info") << info;
    QTest::newRow("toolbar: Table statistics") << QStringLiteral("cmdTblInfo") << info;
}

void Test_loadedtables::everyRouteOpensItsWindow()
{
    QFETCH(QString, route);
    QFETCH(QString, dialog);
    OpenInWindows(1, {1});
    TableGrid *grid = WindowOf(1)->Grid();
    grid->setFocus();
    // Makes cell (0, 0) current, so a key the grid failed to intercept would have a cell to land
    // in. The checks at the end look at that cell.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QString opened;
    QString title;
    // Has to be set before the route is taken, because a modal dialog can hold up the triggering
    // call until it is closed. Escape closes it here without a choice.
    OnNextModal([&](QDialog *shown) {
        opened = shown->objectName();
        title = shown->windowTitle();
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    if (route == QStringLiteral("key F8"))
        QTest::keyClick(grid, Qt::Key_F8);
    else if (route == QStringLiteral("key Clear"))
        QTest::keyClick(grid, Qt::Key_Clear);
    else if (route == QStringLiteral("key Shift+F9"))
        QTest::keyClick(grid, Qt::Key_F9, Qt::ShiftModifier);
    else if (auto *action = m_main->findChild<QAction *>(route))
        action->trigger();
    else if (auto *button = m_main->findChild<QToolButton *>(route))
        button->click();
    else
        QFAIL("no such route");
    // Waits, as the dialog may open only after the key or click has returned. The title is stored
    // in the same handler call, so a plain comparison is enough for it.
    QTRY_COMPARE(opened, dialog);
    QCOMPARE(title, dialog == QStringLiteral("frmLoadList") ? QStringLiteral("Currently loaded tables")
                                                           : QStringLiteral("Information on current table"));
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // No key of the way there reached the cell.
    QCOMPARE(App().tables.Slot(1).Cell(0, 0), QString());
    QVERIFY(!App().tables.Slot(1).TableModified);
}

void Test_loadedtables::listChoosesATable_data()
{
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<QList<int>>("open");   // in the order their windows open; the last is active
    QTest::addColumn<int>("closed");        // then closed by the user; 0: none
    QTest::addColumn<int>("minimized");     // then minimized; 0: none
    QTest::addColumn<QStringList>("lines"); // what the list shows
    QTest::addColumn<int>("preselected");   // the line selected on opening
    QTest::addColumn<int>("row");           // the line the user moves to with the arrow keys
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("front"); // the table in front afterwards

    const QList<int> three{1, 2, 3};
    const QStringList oneAndThree{QStringLiteral("     1   /data/t1.tbx"), QStringLiteral("     3   /data/t3.tbx")};
    QTest::newRow("Enter") << 3 << three << 2 << 1 << oneAndThree << 1 << 0 << QStringLiteral("Enter") << 1;
    QTest::newRow("minus key") << 3 << three << 2 << 1 << oneAndThree << 1 << 0 << QStringLiteral("-") << 1;
    QTest::newRow("double click") << 3 << three << 2 << 1 << oneAndThree << 1 << 0 << QStringLiteral("double click") << 1;
    QTest::newRow("Switch to table") << 3 << three << 2 << 1 << oneAndThree << 1 << 0 << QStringLiteral("cmdSwitch") << 1;
    QTest::newRow("Alt+S") << 3 << three << 2 << 1 << oneAndThree << 1 << 0 << QStringLiteral("Alt+S") << 1;
    // The selection has already moved to table 1 when Escape comes, so this shows that moving
    // alone switches nothing: table 3 stays in front.
    QTest::newRow("Escape: no choice") << 3 << three << 2 << 1 << oneAndThree << 1 << 0 << QStringLiteral("Escape") << 3;
    QTest::newRow("Cancel: no choice") << 3 << three << 2 << 1 << oneAndThree << 1 << 0 << QStringLiteral("cmdCancel") << 3;
    // The chosen line is the preselected one, so no arrow key is sent, and choosing the table
    // already in front must leave it there.
    QTest::newRow("the active table again") << 3 << three << 0 << 0
                                            << QStringList{QStringLiteral("     1   /data/t1.tbx"),
                                                           QStringLiteral("     2   /data/t2.tbx"),
                                                           QStringLiteral("     3   /data/t3.tbx")}
                                            << 2 << 2 << QStringLiteral("Enter") << 3;
    // Its line begins with "     123": the number is the line's own, not its characters.
    QTest::newRow("table 1234, not 123")
        << 1234 << QList<int>{1234, 123} << 0 << 1234
        << QStringList{QStringLiteral("     123   /data/t123.tbx"), QStringLiteral("     1234   /data/t1234.tbx")} << 0
        << 1 << QStringLiteral("Enter") << 1234;
}

void Test_loadedtables::listChoosesATable()
{
    QFETCH(int, slotCount);
    QFETCH(QList<int>, open);
    QFETCH(int, closed);
    QFETCH(int, minimized);
    QFETCH(QStringList, lines);
    QFETCH(int, preselected);
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(int, front);
    OpenInWindows(slotCount, open);
    if (closed) {
        // The QPointer turns null once the window is destroyed. That may happen some time after
        // close() returns, hence the wait that follows.
        QPointer<frmTBLchild> gone = WindowOf(closed);
        QVERIFY(gone->close());
        QTRY_VERIFY(!gone);
    }
    if (minimized) {
        // Minimized by its own button, then another table is activated.
        m_main->MdiArea()->setActiveSubWindow(WindowOf(minimized));
        WindowOf(minimized)->showMinimized();
    }
    frmTBLchild *active = WindowOf(open.last());
    // The last table opened becomes active again, as closing or minimizing another window may have
    // moved the activation.
    m_main->MdiArea()->setActiveSubWindow(active);
    active->Grid()->setFocus();
    QCOMPARE(m_main->ActiveTableWindow(), active);
    // Confirms that activating the other window left this one minimized; otherwise the later check
    // that choosing it restores it would prove nothing.
    if (minimized)
        QVERIFY(WindowOf(minimized)->isMinimized());

    QStringList shown;
    // -2 is neither a row nor the -1 of an empty selection, so a value the handler did not set
    // cannot pass for a result.
    int selected = -2;
    bool acted = false;
    OnNextModal([&](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstClient"));
        // An unchecked cast: it relies on MenuFile_Loaded opening a frmLoadList.
        shown = static_cast<frmLoadList *>(dialog)->LineTexts();
        // Read before any key is sent, since the loops below move the current row.
        selected = list->currentRow();
        list->setFocus();
        while (list->currentRow() > row)
            QTest::keyClick(list, Qt::Key_Up);
        while (list->currentRow() < row)
            QTest::keyClick(list, Qt::Key_Down);
        // Set before the action, which may close the dialog. It tells the test that the handler
        // got this far.
        acted = true;
        if (action == QStringLiteral("Enter"))
            QTest::keyClick(list, Qt::Key_Return);
        else if (action == QStringLiteral("-"))
            QTest::keyClick(list, Qt::Key_Minus);
        else if (action == QStringLiteral("Escape"))
            QTest::keyClick(list, Qt::Key_Escape);
        else if (action == QStringLiteral("Alt+S"))
            QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
        else if (action == QStringLiteral("double click")) {
            // The view takes a double click only on the item its press went to.
            const QPoint at = list->visualItemRect(list->item(row)).center();
            // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not
            // to the list itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        }
        else
            dialog->findChild<QPushButton *>(action)->click();
    });
    m_main->findChild<QAction *>(QStringLiteral("MenuFile_Loaded"))->trigger();
    QTRY_VERIFY(acted);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shown, lines);
    QCOMPARE(selected, preselected);

    frmTBLchild *expected = WindowOf(front);
    // Asks both the main window and the MDI area, whose ideas of the active table must agree.
    QCOMPARE(m_main->ActiveTableWindow(), expected);
    QCOMPARE(m_main->MdiArea()->activeSubWindow(), expected);
    // True just for rows that switch tables. Re-choosing the active table or cancelling makes no
    // demand that the window be maximized.
    if (front != open.last()) {
        // Switched: in front, maximized (back from minimized), with the focus.
        QVERIFY(expected->isMaximized());
        QVERIFY(!expected->isMinimized());
        QVERIFY(expected->isVisible());
    } else if (minimized) {
        // After Escape or Cancel the minimized table must not have been restored.
        QVERIFY(WindowOf(minimized)->isMinimized());
    }
    // The test platform gives the main window back no activation once the list is gone.
    m_main->activateWindow();
    // Activation and focus arrive through the event loop, hence the wait.
    QTRY_VERIFY(expected->Grid()->hasFocus());
    QVERIFY(m_messages->shown.isEmpty());
}

void Test_loadedtables::listToClipboard()
{
    OpenInWindows(3, {1, 2, 3});
    // The old content has an HTML form too. If copying replaced just the plain text, a program
    // that prefers HTML would still paste "old". The clipboard takes ownership of the object.
    auto *old = new QMimeData;
    old->setHtml(QStringLiteral("<b>old</b>"));
    old->setText(QStringLiteral("old"));
    QApplication::clipboard()->setMimeData(old);

    bool stillOpen = false;
    QString clipped;
    // Starts as true, the failing value, so the check passes only if the handler really looked.
    bool htmlLeft = true;
    OnNextModal([&](QDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("cmdClipList"))->click();
        clipped = QApplication::clipboard()->text();
        htmlLeft = QApplication::clipboard()->mimeData()->hasHtml();
        // Copying must leave the list open and still modal. It is read before the click on
        // cmdCancel, which ends the dialog.
        stillOpen = QApplication::activeModalWidget() == dialog && dialog->isVisible();
        dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    m_main->findChild<QToolButton *>(QStringLiteral("cmdLoadedTables"))->click();
    QTRY_VERIFY(stillOpen);
    // Every line ends in CR LF, the last one included.
    QCOMPARE(clipped, QStringLiteral("     1   /data/t1.tbx\r\n"
                                     "     2   /data/t2.tbx\r\n"
                                     "     3   /data/t3.tbx\r\n"));
    QVERIFY(!htmlLeft);
    // Checked before first() is called, which needs a non-empty list.
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Information);
    QCOMPARE(m_messages->shown.first().text,
             QStringLiteral("You can retrieve this record by pressing Ctrl-V or using the \"Paste\" option."));
    // Cancel after copying chose nothing.
    QCOMPARE(m_main->ActiveTableWindow(), WindowOf(3));
}

void Test_loadedtables::severalFilesEndWithTheList()
{
    QStringList paths;
    for (const char *name : {"a.tbx", "b.tbx", "c.tbx"}) {
        paths.append(m_dir.filePath(QLatin1String(name)));
        // QFile::copy refuses to overwrite an existing file, so a leftover copy is removed first.
        QFile::remove(paths.last());
        QVERIFY(QFile::copy(QStringLiteral(LATTICA_TEST_DATA "/tables/example.tbx"), paths.last()));
    }
    QStringList shown;
    int preselected = -1;
    OnNextModal([&](QDialog *dialog) {
        shown = static_cast<frmLoadList *>(dialog)->LineTexts();
        preselected = dialog->findChild<QListWidget *>(QStringLiteral("lstClient"))->currentRow();
        // Home moves from the preselected third line to the first, so Return picks a table other
        // than the active one.
        QTest::keyClick(dialog->findChild<QListWidget *>(QStringLiteral("lstClient")), Qt::Key_Home);
        QTest::keyClick(dialog->findChild<QListWidget *>(QStringLiteral("lstClient")), Qt::Key_Return);
    });
    // Supplies the answer to the file choice in advance.
    App().fileChoice.ChosenFiles = paths;
    TableCommands::OpenTables(true, false);
    // There is no waiting here: the list has to be shown and closed before OpenTables returns. The
    // outer parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(shown, (QStringList{QStringLiteral("     1   ") + paths.at(0), QStringLiteral("     2   ") + paths.at(1),
                                 QStringLiteral("     3   ") + paths.at(2)}));
    QCOMPARE(preselected, 2); // the table loaded last is the active one
    QCOMPARE(m_main->ActiveTableWindow(), WindowOf(1));
    QVERIFY(WindowOf(1)->isMaximized());
}

void Test_loadedtables::infoWindowShowsTheTable_data()
{
    QTest::addColumn<QString>("file"); // the table's file in the test folder; "" for a table never saved
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("close");

    QTest::newRow("saved table, Ok") << QStringLiteral("saved.tbx") << QStringLiteral("File size  1,234")
                                     << QStringLiteral("cmdOk");
    QTest::newRow("saved table, Enter") << QStringLiteral("saved.tbx") << QStringLiteral("File size  1,234")
                                        << QStringLiteral("Enter");
    // A file named like the new table's made-up path is not its file.
    QTest::newRow("never saved, Escape") << QString() << QString() << QStringLiteral("Escape");
    // The table is marked as having a file, but gone.tbx is not created, so the size line must be
    // empty.
    QTest::newRow("file gone since, Alt+O") << QStringLiteral("gone.tbx") << QString() << QStringLiteral("Alt+O");
}

void Test_loadedtables::infoWindowShowsTheTable()
{
    QFETCH(QString, file);
    QFETCH(QString, sizeText);
    QFETCH(QString, close);
    // Table 2 is opened last and is therefore the active one the window has to describe; table 1
    // is there to be confused with it.
    OpenInWindows(2, {1, 2});
    TableSlot &table = App().tables.Slot(2);
    if (file.isEmpty()) {
        // The current folder is the test folder.
        table.TablePath = QStringLiteral("Untitled_2");
        // A real file of 5 bytes under the table's name. A size looked up by path alone would give
        // "File size  5", so TableHasFile has to decide.
        QFile decoy(m_dir.filePath(table.TablePath));
        QVERIFY(decoy.open(QIODevice::WriteOnly));
        decoy.write("decoy");
        decoy.close();
        table.TableHasFile = false;
    } else {
        table.TablePath = m_dir.filePath(file);
        table.TableHasFile = true;
        if (file == QStringLiteral("saved.tbx")) {
            // The file is closed, and its 1234 bytes flushed, when this block ends, before the
            // dialog reads the size.
            QFile saved(table.TablePath);
            QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
            saved.write(QByteArray(1234, 'x'));
        }
    }
    // Adds 11 rows to the one from AddWindow, 12 in all. Rows and columns differ in number (12 and
    // 3), so swapped labels would show.
    for (int r = 1; r < 12; ++r) // one row is there already
        table.AppendRow();
    table.TableColCount = 3;
    table.TableColCaptions = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    table.TableModified = false;

    QMap<QString, QString> labels;
    QString frameTitle;
    QString title;
    bool fixed = false;
    bool noBoxes = false;
    QPoint centre;
    // The date is taken before and after the dialog; if midnight falls in between, either day is
    // accepted.
    QDate before = QDate::currentDate();
    bool acted = false;
    OnNextModal([&](QDialog *dialog) {
        title = dialog->windowTitle();
        frameTitle = dialog->findChild<QGroupBox *>(QStringLiteral("frameFolder"))->title();
        for (int i = 1; i <= 5; ++i) {
            const QString name = QStringLiteral("Label%1").arg(i);
            labels[name] = dialog->findChild<QLabel *>(name)->text();
        }
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        fixed = dialog->minimumSize() == dialog->maximumSize();
        noBoxes = !(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Measured while the dialog is still on screen.
        centre = dialog->geometry().center();
        acted = true;
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        // Enter and Escape go to the button, while Alt+O goes to the dialog, to be resolved there
        // as a shortcut.
        if (close == QStringLiteral("Enter"))
            QTest::keyClick(ok, Qt::Key_Return);
        else if (close == QStringLiteral("Escape"))
            QTest::keyClick(ok, Qt::Key_Escape);
        else if (close == QStringLiteral("Alt+O"))
            QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
        else
            ok->click();
    });
    QTest::keyClick(WindowOf(2)->Grid(), Qt::Key_F9, Qt::ShiftModifier);
    QTRY_VERIFY(acted);
    QVERIFY(!QApplication::activeModalWidget());
    const QDate after = QDate::currentDate();

    QCOMPARE(title, QStringLiteral("Information on current table"));
    QCOMPARE(frameTitle, QLatin1Char(' ') + table.TablePath + QLatin1Char(' '));
    QCOMPARE(labels.value(QStringLiteral("Label1")), QStringLiteral("No. of rows   12"));
    QCOMPARE(labels.value(QStringLiteral("Label2")), QStringLiteral("No. of columns   3"));
    QCOMPARE(labels.value(QStringLiteral("Label3")), sizeText);
    // The exact moment is unknown, so just the form is checked: hours 00 to 23, minutes and
    // seconds 00 to 59, two digits each.
    QVERIFY2(QRegularExpression(QStringLiteral("^Time  ([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d$"))
                 .match(labels.value(QStringLiteral("Label4")))
                 .hasMatch(),
             qPrintable(labels.value(QStringLiteral("Label4"))));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString date = labels.value(QStringLiteral("Label5"));
    QVERIFY2(date == QStringLiteral("Date  ") + TableInformation::DateText(before, english) ||
                 date == QStringLiteral("Date  ") + TableInformation::DateText(after, english),
             qPrintable(date));
    QVERIFY(fixed);
    QVERIFY(noBoxes);
    // The horizontal and vertical offsets together may reach 4 pixels, which leaves room for
    // rounding when sizes are halved.
    QVERIFY2((centre - m_main->geometry().center()).manhattanLength() <= 4, "centred on the main window");
    QVERIFY(m_messages->shown.isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(Test_loadedtables)
#include "tst_loadedtables.moc"
