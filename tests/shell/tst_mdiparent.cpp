/*
 * Works the main window through its menus, toolbar, placement settings and command field, and
 * reads the results from the shared application state. Questions and notices go to a recording
 * messenger, which keeps every request and replies from a queue, so answers must be queued before
 * the action that asks. Real dialogs are closed by a timer or handler set up beforehand, because
 * the call that opens them blocks. Long work is held at a gate that a timer opens, which makes
 * sure the checks fall while the work is still going on.
 */
#include "appstate.h"
#include "busywork.h"
#include "frmjotter.h"
#include "frmmdiparent.h"
#include "nextmodal.h"
#include "textcontrol.h"
#include "frmtblchild.h"
#include "recordingmessenger.h"
#include "settingsfile.h"
#include "suiteversion.h"
#include "tablegrid.h"
#include "workprogress.h"
#include "../winsupport/workgate.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <limits>

class TestMdiParent : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuBar();
    void menuItems_data();
    void menuItems();
    void toolbarButtons_data();
    void toolbarButtons();
    void menuCommandsNeedAnActiveTableWindow();
    void ifOpenButtonsNeedATable();
    void windowMenuListsTheTableWindows();
    void fileInterfaceQuestion_data();
    void fileInterfaceQuestion();
    void closingAsksForEveryModifiedTable();
    void cancelKeepsEverythingOpen();
    void placementZeroTakesTheWorkArea();
    void placementRoundTrip();
    void placementOffScreenComesBack();
    void placementOfExtremeNumbers_data();
    void placementOfExtremeNumbers();
    void receiverOpensHandedOverTables();
    void ctrlF12Saves();
    void jotterOpensFromToolbarAndMenu_data();
    void jotterOpensFromToolbarAndMenu();
    void cascadeGivesUsefulSizes();
    void statusBarShowsOnlyLongWork();
    void handedOverTableWaitsForLongWork();
    void noCloseDuringLongWork();

private:
    frmTBLchild *AddModifiedTable(const QString &path);

    QTemporaryDir m_dir;
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
};

void TestMdiParent::init()
{
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    // The folder is shared by all tests of this class, so a settings file written by an earlier
    // test would still be there. The test of a cancelled close relies on there being none.
    QFile::remove(App().SettingsFilePath);
    App().tables.SizeTableStore(1);
    m_messages = new RecordingMessenger;
    m_main = new frmMDIParent;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestMdiParent::cleanup()
{
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    delete m_main;
    delete m_messages;
}

// Puts a table with unsaved edits into a slot of its own and shows it in a new window. The path is
// just a name here: no file is made or read, so paths such as /data/one.tbx need not exist.
frmTBLchild *TestMdiParent::AddModifiedTable(const QString &path)
{
    const int idx = App().tables.AllocateTableSlot();
    App().tables.ResetForNewTable(idx);
    TableSlot &slot = App().tables.Slot(idx);
    slot.TablePath = path;
    auto *child = new frmTBLchild;
    // Slot and window are linked both ways: the tag leads from the window to the slot, and
    // TableWindow below leads from the slot back to the window.
    child->SetTag(QString::number(idx));
    child->setWindowTitle(path);
    slot.TableWindow = child;
    m_main->AddTableWindow(child);
    // An edit after the window's first activation, which starts it unmodified.
    slot.TableModified = true;
    return child;
}

void TestMdiParent::menuBar()
{
    QStringList captions;
    // The whole list is compared, so a menu that is added, missing, moved or given another access
    // key fails the test.
    for (QAction *action : m_main->menuBar()->actions())
        captions.append(action->text());
    QCOMPARE(captions, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                    QStringLiteral("Export"), QStringLiteral("&Navigate"),
                                    QStringLiteral("&Window"), QStringLiteral("&Miscellaneous")}));
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Lattica"));
}

void TestMdiParent::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items"); // caption, then the key after a tab; "-" a separator

    // Keys in brackets are part of the caption and not shortcuts. "Save &As...   ( F10 )" has
    // nothing after its tab, so the action itself must carry no shortcut. The Ctrl-F12 named in
    // the save caption is tested in ctrlF12Saves().
    QTest::newRow("File") << QStringLiteral("MenuFile")
                          << QStringList{QStringLiteral("&Open a table...\tCtrl+O"),
                                         QStringLiteral("Start a n&ew table\tCtrl+N"),
                                         QStringLiteral("-"),
                                         QStringLiteral("&Save   (  Ctrl-F12 )\tCtrl+S"),
                                         QStringLiteral("Save &As...   ( F10 )\t"),
                                         QStringLiteral("-"),
                                         QStringLiteral("&List of loaded tables\tF8"),
                                         QStringLiteral("&Information on table\tShift+F9"),
                                         QStringLiteral("&Directory listing\tF2"),
                                         QStringLiteral("-"),
                                         QStringLiteral("E&xit program   ( Alt-F4 )\t")};
    QTest::newRow("Edit") << QStringLiteral("MenuEdit")
                          << QStringList{QStringLiteral("&Edit cell contents in window\tF12"),
                                         QStringLiteral("-"),
                                         QStringLiteral("&Font for current table   ( Ctrl-1 )\t"),
                                         QStringLiteral("Resi&ze table cells\tCtrl+R"),
                                         QStringLiteral("Colour for ta&ble\t"),
                                         QStringLiteral("-"),
                                         QStringLiteral("&Find string in table\tCtrl+F"),
                                         QStringLiteral("&Next find for string\t")};
    QTest::newRow("Export") << QStringLiteral("mnuExport")
                            << QStringList{QStringLiteral("Columns to &view\tF11"),
                                           QStringLiteral("-"),
                                           QStringLiteral("E&xport table to text\tF3"),
                                           QStringLiteral("Copy selected &column\tShift+F3"),
                                           QStringLiteral("Copy selected &rows\tCtrl+F3"),
                                           QStringLiteral("-"),
                                           QStringLiteral("Make &database of table\tF6"),
                                           QStringLiteral("Make &RTF text table\tF5")};
    // The menus are looked up by object name, and that lookup respects case, so the differing
    // starts MenuFile, mnuExport and MnuNavigate have to be kept exactly.
    QTest::newRow("Navigate") << QStringLiteral("MnuNavigate")
                              << QStringList{QStringLiteral("Move &up 20 rows\t"),
                                             QStringLiteral("Move &down 20 rows\t"),
                                             QStringLiteral("&First column\t"),
                                             QStringLiteral("&Last column\t")};
    // These are the fixed entries alone. The table windows are listed below them when the menu is
    // about to show, which does not happen in this test.
    QTest::newRow("Window") << QStringLiteral("mnuWindow")
                            << QStringList{QStringLiteral("Set screen si&ze\tCtrl+Shift+F2"),
                                           QStringLiteral("&Window size\tShift+F4"),
                                           QStringLiteral("-"),
                                           QStringLiteral("&Cascade\tShift+F12"),
                                           QStringLiteral("Tile &horizontal\t"),
                                           QStringLiteral("Tile &vertical\t"),
                                           QStringLiteral("&Arrange icons\t"),
                                           QStringLiteral("&Next window\tCtrl+F6"),
                                           QStringLiteral("&Previous window\tCtrl+Shift+F6")};
    QTest::newRow("Miscellaneous")
        << QStringLiteral("MenuMisc")
        << QStringList{QStringLiteral("Open e&xplorer window\tCtrl+Shift+F9"),
                       QStringLiteral("-"),
                       QStringLiteral("Open &Jotter\tCtrl+J"),
                       QStringLiteral("-"),
                       QStringLiteral("Date and &time\tShift+F11"),
                       QStringLiteral("&Pocket calculator\t"),
                       QStringLiteral("-"),
                       QStringLiteral("&What file interface\t"),
                       QStringLiteral("&Your program\tF9"),
                       QStringLiteral("-"),
                       QStringLiteral("Show &wallpaper\tF7"),
                       QStringLiteral("&Get wallpaper file\t"),
                       QStringLiteral("-"),
                       QStringLiteral("&Help text\tF1"),
                       QStringLiteral("About the &Table Editor\t")};
}

void TestMdiParent::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    auto *qmenu = m_main->findChild<QMenu *>(menu);
    QVERIFY(qmenu);
    QStringList seen;
    for (QAction *action : qmenu->actions()) {
        // The portable form of the key gives the same text on every platform and in every
        // language. An action without a shortcut yields its caption and a bare tab, as the data
        // rows expect.
        seen.append(action->isSeparator()
                        ? QStringLiteral("-")
                        : action->text() + QLatin1Char('\t') +
                              action->shortcut().toString(QKeySequence::PortableText));
    }
    QCOMPARE(seen, items);
}

void TestMdiParent::toolbarButtons_data()
{
    QTest::addColumn<QStringList>("tooltips");
    QTest::newRow("left to right") << QStringList{
        QStringLiteral("Exit table editor"),
        QStringLiteral("Load a table from disk"),
        QStringLiteral("Start a new table"),
        QStringLiteral("Save current table"),
        QStringLiteral("Save text file as..."),
        QStringLiteral("Table statistics"),
        QStringLiteral("Show loaded tables"),
        QStringLiteral("Font for grid cells"),
        QStringLiteral("Size of grid cells"),
        QStringLiteral("Directory lister"),
        QStringLiteral("Columns of table to view"),
        QStringLiteral("Export current table to text file"),
        QStringLiteral("Copy selected column to text editor"),
        QStringLiteral("Copy selected rows to text editor"),
        QStringLiteral("Make RTF text table from current table"),
        QStringLiteral("Export current table to database"),
        QStringLiteral("Edit cell contents in window"),
        QStringLiteral("First column in line"),
        QStringLiteral("Last column in line"),
        QStringLiteral("Up 20 records"),
        QStringLiteral("Down 20 records"),
        QStringLiteral("Load your program"),
        QStringLiteral("Show time & date"),
        QStringLiteral("Open jotter"),
        QStringLiteral("Help text")};
}

void TestMdiParent::toolbarButtons()
{
    QFETCH(QStringList, tooltips);
    QStringList seen;
    auto *toolbar = m_main->findChild<QWidget *>(QStringLiteral("filToolbar"));
    QVERIFY(toolbar);
    // The buttons come in the order they were added to the toolbar, and that order is what gets
    // compared with the tooltips from left to right.
    for (QToolButton *button : toolbar->findChildren<QToolButton *>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (!button->objectName().startsWith(QLatin1String("cmd")))
            continue; // the toolbar's own extension button
        seen.append(button->toolTip());
        // A picture that could not be loaded gives a null pixmap. The object name is printed on
        // failure, as the loop would not otherwise tell which button it was.
        QVERIFY2(!button->icon().pixmap(20, 20).isNull(), qPrintable(button->objectName()));
    }
    QCOMPARE(seen, tooltips);
}

void TestMdiParent::menuCommandsNeedAnActiveTableWindow()
{
    // The About box comes through the active table window: none, nothing.
    auto *about = m_main->findChild<QAction *>(QStringLiteral("MenuMisc_About"));
    bool shown = false;
    QString version;
    // Runs from a timer, because triggering the action blocks while the dialog is open. With no
    // modal dialog up it does nothing and leaves the flag false. It accepts whichever dialog it
    // finds, even a wrong one, so that the blocked call returns and the test can fail properly.
    auto closeAbout = [&shown, &version] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->objectName() == QLatin1String("frmAboutDlg");
            if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lblVersion")))
                version = label->text();
            dialog->accept();
        }
    };
    QTimer::singleShot(200, closeAbout);
    about->trigger();
    // Waits past the 200 ms of the timer, so that it has fired before the check and cannot close
    // the dialog of the second half in place of its own timer.
    QTest::qWait(300);
    QVERIFY(!shown);

    auto *child = m_main->AddTableWindow(new frmTBLchild);
    QVERIFY(m_main->ActiveTableWindow() == child);
    // No wait is needed this time: the trigger returns only once the timer has closed the dialog,
    // and by then both variables are set.
    QTimer::singleShot(200, closeAbout);
    about->trigger();
    QVERIFY(shown);
    // The same version as the converter's --version.
    QCOMPARE(version, QStringLiteral("Version ") + QLatin1String(SuiteVersion));
}

void TestMdiParent::ifOpenButtonsNeedATable()
{
    // "Help text" works without a table; the missing help file is reported.
    m_main->findChild<QToolButton *>(QStringLiteral("cmdHelp"))->click();
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown.first().text.contains(QStringLiteral("Lattica_Help.rtf")));
    // With every slot free, "Load your program" still runs, the if-open buttons do not.
    App().tables.ReleaseTableSlot(1);
    // Makes sure of the starting point, since the click below proves nothing about a state without
    // tables if a slot still counts as open.
    QVERIFY(!App().tables.AnyTableOpen());
    m_main->findChild<QToolButton *>(QStringLiteral("cmdLoadEditor"))->click();
    QCOMPARE(m_messages->shown.size(), 2);
    // The complaint about an empty file name shows that the command really ran: a button that
    // needs an open table would have stayed silent and left the count at one.
    QVERIFY(m_messages->shown.last().text.contains(QStringLiteral("( Filename empty! )")));
}

void TestMdiParent::windowMenuListsTheTableWindows()
{
    AddModifiedTable(QStringLiteral("/data/one.tbx"));
    AddModifiedTable(QStringLiteral("/data/two.tbx"));
    auto *menu = m_main->findChild<QMenu *>(QStringLiteral("mnuWindow"));
    // The window list is built on this signal. Emitting it by hand fills the menu without opening
    // a popup, which would wait for input.
    emit menu->aboutToShow();
    QStringList last;
    const QList<QAction *> actions = menu->actions();
    // The window entries stand at the end of the menu, so the last two actions are the two tables
    // in the order they were added.
    for (qsizetype i = actions.size() - 2; i < actions.size(); ++i)
        last.append(actions.at(i)->text());
    QCOMPARE(last, (QStringList{QStringLiteral("&1 /data/one.tbx"),
                                QStringLiteral("&2 /data/two.tbx")}));
    // The window added last is the active one and carries the check mark. Triggering the entry
    // before it must then switch to the first table.
    QVERIFY(actions.last()->isChecked());
    actions.at(actions.size() - 2)->trigger();
    QCOMPARE(m_main->ActiveTableWindow()->windowTitle(), QStringLiteral("/data/one.tbx"));
    // Showing the menu again lists the windows once, not twice.
    emit menu->aboutToShow();
    // The list in actions was copied after the first showing. An equal count now means that the
    // old window entries were taken out before the new ones went in.
    QCOMPARE(menu->actions().size(), actions.size());
}

void TestMdiParent::fileInterfaceQuestion_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("present");
    QTest::addColumn<int>("after");
    // The setting and the question run in opposite directions: 0 means the extended interface is
    // in use, shown as YES, and 1 means the common dialog, shown as NO. So Yes leads to 0 and No
    // leads to 1, whatever was set before.
    QTest::newRow("lister, keep it") << 0 << int(MessageButton::Yes) << QStringLiteral("YES") << 0;
    QTest::newRow("lister, to common") << 0 << int(MessageButton::No) << QStringLiteral("YES") << 1;
    QTest::newRow("common, to lister") << 1 << int(MessageButton::Yes) << QStringLiteral("NO") << 0;
    // No button at all stands for Escape, and it must not be taken for a No: the setting stays at
    // 0 here and at 1 in the next row.
    QTest::newRow("lister, Escape keeps it") << 0 << int(MessageButton::None) << QStringLiteral("YES") << 0;
    QTest::newRow("common, Escape keeps it") << 1 << int(MessageButton::None) << QStringLiteral("NO") << 1;
}

void TestMdiParent::fileInterfaceQuestion()
{
    QFETCH(int, before);
    QFETCH(int, answer);
    QFETCH(QString, present);
    QFETCH(int, after);
    App().settings.UseCommonFileDialog = static_cast<qint16>(before);
    // The reply is queued first, because the question is asked and answered within the trigger
    // call.
    m_messages->Answer(static_cast<MessageButton>(answer));
    m_main->findChild<QAction *>(QStringLiteral("MenuFile_ExtInterface"))->trigger();
    const MessageRequest &box = m_messages->shown.last();
    QCOMPARE(box.icon, MessageIcon::Question);
    QCOMPARE(box.buttons, MessageButton::Yes | MessageButton::No);
    QCOMPARE(box.text, QStringLiteral("Use extended file interface ?\r\n\r\nPresent setting   ") +
                           present +
                           QStringLiteral("\r\n\r\n\"No\" = Use the standard Windows interface.\r\n"));
    QCOMPARE(int(App().settings.UseCommonFileDialog), after);
}

void TestMdiParent::closingAsksForEveryModifiedTable()
{
    AddModifiedTable(QStringLiteral("/data/one.tbx"));
    AddModifiedTable(QStringLiteral("/data/two.tbx"));
    // One answer for each modified table, used up in the order the questions come.
    m_messages->Answer(MessageButton::No);
    m_messages->Answer(MessageButton::No);
    QVERIFY(m_main->close());
    QCOMPARE(m_messages->shown.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const MessageRequest &box = m_messages->shown.at(i);
        QCOMPARE(box.icon, MessageIcon::Warning);
        QCOMPARE(box.title, QStringLiteral("Lattica"));
        QCOMPARE(box.buttons, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
        QCOMPARE(box.text, (i == 0 ? QStringLiteral("/data/one.tbx") : QStringLiteral("/data/two.tbx")) +
                               QStringLiteral("\r\n\r\nDo you want to save this table to disk ?\r\n"));
    }
    // The settings were written, with the window's placement in twips.
    Settings read;
    QCOMPARE(ReadSettingsFile(App().SettingsFilePath, read), SettingsReadResult::Ok);
    // Index 2 is the width, and a pixel counts as 15 twips, so a window 600 pixels wide is stored
    // as 9000.
    QCOMPARE(read.MainWindowPlacement[2], m_main->width() * 15);
    // The table windows need not be gone the moment close() returns, so the event loop runs until
    // they are and until the slot has let go of its window.
    QTRY_VERIFY(m_main->TableWindows().isEmpty());
    QTRY_VERIFY(!App().tables.Slot(2).TableWindow);
    QVERIFY(App().tables.Slot(2).TableSlotFree);
}

void TestMdiParent::cancelKeepsEverythingOpen()
{
    AddModifiedTable(QStringLiteral("/data/one.tbx"));
    AddModifiedTable(QStringLiteral("/data/two.tbx"));
    // The No for the first table is followed by a Cancel for the second, so the close is given up
    // halfway through the questions.
    m_messages->Answer(MessageButton::No);
    m_messages->Answer(MessageButton::Cancel);
    m_main->findChild<QToolButton *>(QStringLiteral("cmdExitProg"))->click();
    QCOMPARE(m_messages->shown.size(), 2);
    QVERIFY(m_main->isVisible());
    // Both windows are still there, the one answered with No as well: no table may be closed until
    // all questions are answered without a Cancel.
    QCOMPARE(m_main->TableWindows().size(), 2);
    // A close that was called off writes no settings, so the file removed in init() is still
    // missing.
    QVERIFY(!QFile::exists(App().SettingsFilePath));
    // Asked again, the first table asks again: a No is not remembered past a Cancel.
    m_messages->Answer(MessageButton::No);
    m_messages->Answer(MessageButton::No);
    QVERIFY(m_main->close());
    // Two questions from the cancelled attempt and two from this one. A count of three would mean
    // that the first No had been remembered.
    QCOMPARE(m_messages->shown.size(), 4);
}

void TestMdiParent::placementZeroTakesTheWorkArea()
{
    // In twips: 9000 / 15 = 600 and 6000 / 15 = 400 pixels. Taking this size first also makes sure
    // that the zeros below really change something.
    App().settings.MainWindowPlacement = {0, 0, 9000, 6000};
    m_main->ApplyPlacement();
    QCOMPARE(m_main->size(), QSize(600, 400));
    App().settings.MainWindowPlacement = {0, 0, 0, 0};
    m_main->ApplyPlacement();
    QCOMPARE(m_main->size(), m_main->screen()->availableGeometry().size());
}

void TestMdiParent::placementRoundTrip()
{
    // Stored at the end of one run, the window comes back at the same place in the next.
    const QRect work = m_main->screen()->availableGeometry();
    // The position is set off from the corner of the work area by uneven amounts, so that a window
    // put back at the corner or at a rounded place is noticed.
    m_main->setGeometry(work.left() + 37, work.top() + 41, 640, 480);
    const QRect before = m_main->geometry();
    QVERIFY(m_main->close());
    Settings stored;
    QCOMPARE(ReadSettingsFile(App().SettingsFilePath, stored), SettingsReadResult::Ok);
    // Each run loads what the run before it stored. A shift that slips in between storing and
    // placing, such as the width of a frame, would show in the first comparison or build up over
    // the next ones.
    for (int run = 0; run < 3; ++run) {
        App().settings = stored;
        frmMDIParent next;
        // The placement is applied before the window is shown, as it has to hold through the first
        // showing and not just after a later move.
        next.ApplyPlacement();
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.geometry(), before);
        QVERIFY(next.close());
        QCOMPARE(ReadSettingsFile(App().SettingsFilePath, stored), SettingsReadResult::Ok);
    }
}

void TestMdiParent::placementOffScreenComesBack()
{
    const QRect work = m_main->screen()->availableGeometry();
    // The stored corner lies 6000 pixels left of and above the origin. The window has to be moved
    // back into the work area with its size of 600 x 400 untouched.
    App().settings.MainWindowPlacement = {-90000, -90000, 9000, 6000};
    m_main->ApplyPlacement();
    QVERIFY(work.contains(m_main->geometry()));
    QCOMPARE(m_main->size(), QSize(600, 400));
    // The size is 500 pixels too large both ways and the corner is one pixel in. Such a window is
    // cut down to the work area, and to fit at all it must also start at its corner.
    App().settings.MainWindowPlacement = {15, 15, (work.width() + 500) * 15, (work.height() + 500) * 15};
    m_main->ApplyPlacement();
    QCOMPARE(m_main->geometry(), work);
}

void TestMdiParent::placementOfExtremeNumbers_data()
{
    QTest::addColumn<QList<int>>("placement"); // left, top, width, height in twips
    QTest::addColumn<QSize>("size");           // empty: the whole work area
    QTest::addColumn<bool>("keepsPlace");      // at the stored left and top

    // With these limits, simple sums overflow: left plus width of two highest values does not fit
    // into 32 bits. The rows check that the placement still ends up on the screen.
    constexpr int lo = std::numeric_limits<qint32>::min();
    constexpr int hi = std::numeric_limits<qint32>::max();
    const QSize least(400, 300); // 6000 x 4500 twips
    // The data function runs before init(), so there is no main window yet whose screen could be
    // asked.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Whole pixels times 15, so that dividing by 15 in the test gives back exactly 40 pixels from
    // the left edge and 30 from the top.
    const int left = (work.left() + 40) * 15;
    const int top = (work.top() + 30) * 15;
    QTest::newRow("every number the lowest") << QList<int>{lo, lo, lo, lo} << least << false;
    QTest::newRow("every number the highest") << QList<int>{hi, hi, hi, hi} << QSize() << false;
    QTest::newRow("far up and left, as large as it goes")
        << QList<int>{lo, lo, hi, hi} << QSize() << false;
    QTest::newRow("far down and right, sizes the lowest")
        << QList<int>{hi, hi, lo, lo} << least << false;
    QTest::newRow("a negative size on the screen grows where it is")
        << QList<int>{left, top, -1500, -1500} << least << true;
    // 30 x 15 twips are 2 x 1 pixels. The size is raised to 400 x 300, while the corner, which
    // leaves enough room, must not move.
    QTest::newRow("a size of a pixel or two grows where it is")
        << QList<int>{left, top, 30, 15} << least << true;
}

void TestMdiParent::placementOfExtremeNumbers()
{
    QFETCH(QList<int>, placement);
    QFETCH(QSize, size);
    QFETCH(bool, keepsPlace);

    const QRect work = m_main->screen()->availableGeometry();
    App().settings.MainWindowPlacement = {placement[0], placement[1], placement[2], placement[3]};
    m_main->ApplyPlacement();
    const QRect placed = m_main->geometry();
    QVERIFY2(work.contains(placed), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())));
    // A default QSize counts as empty, and that is how a row asks for the whole work area.
    QCOMPARE(placed.size(), size.isEmpty() ? work.size() : size);
    if (keepsPlace)
        QCOMPARE(placed.topLeft(), QPoint(placement[0] / 15, placement[1] / 15));
}

void TestMdiParent::jotterOpensFromToolbarAndMenu_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("lastPath"); // JotterPath before
    QTest::newRow("toolbar button: Untitled.rtf") << QStringLiteral("cmdJotter") << QStringLiteral("/no/such/old.rtf");
    QTest::newRow("menu item: an empty path, shown as Untitled.rtf") << QStringLiteral("MenuMisc_Jotter")
                                                                    << QStringLiteral("/no/such/old.rtf");
}

void TestMdiParent::jotterOpensFromToolbarAndMenu()
{
    QFETCH(QString, command);
    QFETCH(QString, lastPath);
    App().jotter.JotterPath = lastPath;
    QString caption;
    // Starts as true so that the check below fails if the jotter never opened and the handler
    // never ran.
    bool hadText = true;
    // Queued before the command is given, since the jotter is modal and the command returns only
    // after it has closed. The values are copied out while the window still exists.
    OnNextModal<frmJotter>([&](frmJotter *jotter) {
        caption = jotter->windowTitle();
        hadText = !jotter->ThisTextCtrl().Text().isEmpty();
        jotter->close();
    });
    // The name alone decides what is used: an action of that name is tried first, then a toolbar
    // button. A name that fits neither fails the test at once.
    if (auto *action = m_main->findChild<QAction *>(command))
        action->trigger();
    else if (auto *button = m_main->findChild<QToolButton *>(command))
        button->click();
    else
        QFAIL("no such command");
    // The [*] is Qt's placeholder for the mark of a modified document. windowTitle() returns it as
    // it was set, even while no mark is shown.
    QCOMPARE(caption, QStringLiteral("Untitled.rtf[*]"));
    QVERIFY(!hadText);
    QCOMPARE(App().jotter.JotterPath, QStringLiteral("Untitled.rtf"));
    // Neither opening looked for the old document.
    QVERIFY(m_messages->shown.isEmpty());
}

void TestMdiParent::ctrlF12Saves()
{
    const QString path = m_dir.filePath(QStringLiteral("keys.tbx"));
    frmTBLchild *child = AddModifiedTable(path);
    TableSlot &slot = *child->Table();
    // The table counts as having a file although none is on disk yet, so that each key below is
    // tested as a plain save to the known path.
    slot.TableHasFile = true;
    slot.TableColCount = 1;
    slot.TableColCaptions = {QStringLiteral("Name")};
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_F12, Qt::CTRL | Qt::Key_S}) {
        // Removing the file and setting the modified flag again undoes the save of the round
        // before. Otherwise the second key would pass on what the first one did.
        QFile::remove(path);
        slot.TableModified = true;
        // The key goes to the grid, where the keyboard is while a table is being edited, and has
        // to reach the save command from there.
        QTest::keyClick(static_cast<QWidget *>(child->Grid()), keys.key(), keys.keyboardModifiers());
        QVERIFY2(QFile::exists(path), qPrintable(QKeySequence(keys).toString()));
        QVERIFY(!slot.TableModified);
    }
}

void TestMdiParent::cascadeGivesUsefulSizes()
{
    for (const char *name : {"/data/one.tbx", "/data/two.tbx", "/data/three.tbx"})
        AddModifiedTable(QLatin1String(name));
    // Remembered because arranging the windows must not change which of them is active.
    frmTBLchild *active = m_main->ActiveTableWindow();
    m_main->findChild<QAction *>(QStringLiteral("mnuWindow_Cascade"))->trigger();
    const QSize area = m_main->MdiArea()->viewport()->size();
    const QList<frmTBLchild *> windows = m_main->TableWindows();
    // Starts below zero so that a first window at 0,0 also passes the strict comparison.
    QPoint last(-1, -1);
    for (frmTBLchild *child : windows) {
        QVERIFY(!child->isMaximized());
        // Multiplied before dividing, as 2 / 3 alone would be 0 in whole numbers. An area 700
        // pixels wide gives 1400 / 3 = 466.
        QCOMPARE(child->width(), area.width() * 2 / 3);
        QCOMPARE(child->height(), area.height() * 2 / 3);
        // Each window one step right of and below the one before.
        QVERIFY(child->x() > last.x() && child->y() > last.y());
        last = child->pos();
    }
    QCOMPARE(m_main->ActiveTableWindow(), active);
}

void TestMdiParent::receiverOpensHandedOverTables()
{
    const QString path = m_dir.filePath(QStringLiteral("handed.tbx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    int taken = 0;
    connect(m_main, &frmMDIParent::commandTaken, this, [&taken] { ++taken; });
    auto *receiver = m_main->findChild<QLineEdit *>(QStringLiteral("txtCommand"));
    QVERIFY(receiver);
    // Setting the text is the whole hand-over: the table is opened within this call. Emptying the
    // field afterwards changes its text too, and the count of one shows that this is not taken for
    // another path.
    receiver->setText(path);
    QCOMPARE(taken, 1);
    QVERIFY(receiver->text().isEmpty());
    QCOMPARE(m_main->ActiveTableWindow()->windowTitle(), path);
    // A path without a file opens no window but is still reported as taken, since the next path
    // may follow only after that signal.
    receiver->setText(m_dir.filePath(QStringLiteral("none.tbx")));
    QCOMPARE(taken, 2);
    QCOMPARE(m_main->TableWindows().size(), 1);
}

void TestMdiParent::statusBarShowsOnlyLongWork()
{
    QStatusBar *status = m_main->statusBar();
    QVERIFY(!status->isVisible());
    // With no delay the bar shows at once, so the test need not keep the work going for half a
    // second. The delay is shared by the whole program and is therefore put back after the work.
    SetBusyBarDelay(std::chrono::milliseconds(0));
    WorkProgress progress;
    progress.Start(4);
    // One step of four done, which the progress bar must show as 25 percent.
    progress.Add(1);
    bool visible = false;
    QString caption;
    int percent = -1;
    WorkGate gate;
    // Queued beforehand and run by the event loop that goes on during the work. The gate is opened
    // last, so the work cannot finish and hide the bar before the values are read.
    QTimer::singleShot(0, this, [&] {
        visible = status->isVisible();
        caption = m_main->findChild<QLabel *>(QStringLiteral("WorkCaption"))->text();
        percent = m_main->findChild<QProgressBar *>(QStringLiteral("WorkProgress"))->value();
        gate.Open();
    });
    RunBusyWork(QStringLiteral("Saving people.tbx"), progress, [&] { gate.Wait(); });
    SetBusyBarDelay(std::chrono::milliseconds(500));
    QVERIFY(visible);
    QCOMPARE(caption, QStringLiteral("Saving people.tbx"));
    QCOMPARE(percent, 25);
    QVERIFY(!status->isVisible());
}

void TestMdiParent::handedOverTableWaitsForLongWork()
{
    const QString path = m_dir.filePath(QStringLiteral("handed.tbx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    int taken = 0;
    connect(m_main, &frmMDIParent::commandTaken, this, [&taken] { ++taken; });
    auto *receiver = m_main->findChild<QLineEdit *>(QStringLiteral("txtCommand"));
    // Starts at -1, a count that no list can have, so a timer that never ran is not mistaken for
    // no windows.
    qsizetype windowsDuringTheWork = -1;
    WorkGate gate;
    QTimer::singleShot(0, this, [&] {
        // The path arrives in the middle of the work. The second timer then leaves the event loop
        // 100 ms in which a table opened too early would show up in the count.
        receiver->setText(path);
        // Events go on while the work runs; the table still must not open.
        QTimer::singleShot(100, this, [&] {
            windowsDuringTheWork = m_main->TableWindows().size();
            gate.Open();
        });
    });
    WorkProgress progress;
    RunBusyWork(QStringLiteral("Saving people.tbx"), progress, [&] { gate.Wait(); });
    QCOMPARE(windowsDuringTheWork, qsizetype(0));
    // The path is held back and not lost: it stays in the field, and the signal is kept back too,
    // so that no further path is sent to overwrite it.
    QCOMPARE(taken, 0);
    QCOMPARE(receiver->text(), path);
    // Once the work is done, the event loop opens it and the next path may follow.
    QTRY_COMPARE(taken, 1);
    QVERIFY(receiver->text().isEmpty());
    QCOMPARE(m_main->TableWindows().size(), 1);
    QCOMPARE(m_main->ActiveTableWindow()->windowTitle(), path);
}

void TestMdiParent::noCloseDuringLongWork()
{
    // The table is modified so that a close which did get through would have to ask, and the
    // recorded messages would give it away.
    AddModifiedTable(m_dir.filePath(QStringLiteral("a.tbx")));
    WorkGate gate;
    QTimer::singleShot(0, this, [&] {
        // The gate is still shut here, so the request surely falls within the work. It has to be
        // dropped and not put off, as the window must still be there after the work has ended.
        m_main->ExitProgram(); // as "Exit program" would, were its button not dropped
        gate.Open();
    });
    WorkProgress progress;
    RunBusyWork(QStringLiteral("Opening people.dtx"), progress, [&] { gate.Wait(); });
    // Nothing was asked and nothing closed.
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->TableWindows().size(), 1);
}

QTEST_MAIN(TestMdiParent)
#include "tst_mdiparent.moc"
