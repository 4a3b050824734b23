/*
 * Drives the accessory windows (time, calculator, wallpaper) from the main window's menu items,
 * tool button and keys, and through a table window's own routines. Before each data row a fresh
 * application state, recording messenger and main window are built, and they are torn down after
 * it. The accessories are modal, so a row first arms something that will note and close the
 * window, and only then issues the command. The checks then compare what was noted, such as the
 * window's object name and its owner, with the row's expectations.
 */
#include "answeringlister.h"
#include "appstate.h"
#include "frmcalculator.h"
#include "frmmdiparent.h"
#include "frmshowtimer.h"
#include "frmtblchild.h"
#include "frmwallpaper.h"
#include "nextmodal.h"
#include "recordingmessenger.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
/** The wallpaper the build places beside the programs. */
const QString kShippedWallpaper = QStringLiteral(LATTICA_BIN_DIR "/Lattica_Wallpaper.jpg");
} // namespace

class TestAccessoryEntries : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entriesOpenTheirWindows_data();
    void entriesOpenTheirWindows();
    void getWallpaperFileShowsTheChoice_data();
    void getWallpaperFileShowsTheChoice();
    void tableWindowRoutines_data();
    void tableWindowRoutines();

private:
    frmTBLchild *AddTable();
    /** Runs @p command: a menu item, a toolbar button, or "key:" and a key sequence. */
    void Run(const QString &command);

    // Shared by all rows of the run, so files written by one row are still there for the next.
    QTemporaryDir m_dir;
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
};

void TestAccessoryEntries::init()
{
    // The reset comes first, as the lines below write into the state it leaves. The settings file
    // is removed so that no row starts from settings an earlier one saved, and the wallpaper path
    // set here is the one the file choice must later propose.
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    QFile::remove(App().SettingsFilePath);
    App().tables.SizeTableStore(1);
    App().settings.WallpaperPath = kShippedWallpaper;
    m_messages = new RecordingMessenger;
    m_main = new frmMDIParent;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // Key presses go to the focused widget and a modal window is looked up through the
    // application, so the row starts only once the main window is active.
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
}

void TestAccessoryEntries::cleanup()
{
    // Table windows are closed while their main window still exists. The messenger goes last, so
    // it outlives both.
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    delete m_main;
    delete m_messages;
}

// Opens a table window the way the rows need it: a slot is allocated and reset, then given its
// path and window, and the slot's index travels on the window as its tag. The path and window are
// written after the reset so that it cannot undo them. No file is created here; people.tbx serves
// as a path and title only.
frmTBLchild *TestAccessoryEntries::AddTable()
{
    const int idx = App().tables.AllocateTableSlot();
    App().tables.ResetForNewTable(idx);
    TableSlot &slot = App().tables.Slot(idx);
    slot.TablePath = m_dir.filePath(QStringLiteral("people.tbx"));
    auto *child = new frmTBLchild;
    child->SetTag(QString::number(idx));
    child->setWindowTitle(slot.TablePath);
    slot.TableWindow = child;
    return m_main->AddTableWindow(child);
}

void TestAccessoryEntries::Run(const QString &command)
{
    if (command.startsWith(QLatin1String("key:"))) {
        // For "key:Shift+F11" the text after the four prefix characters is "Shift+F11". Only the
        // first combination of the sequence is sent, so a command cannot be a chord of several
        // strokes.
        const QKeyCombination key = QKeySequence::fromString(command.mid(4))[0];
        // With no focused widget the key goes to the main window itself.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_main;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    } else if (auto *action = m_main->findChild<QAction *>(command)) {
        action->trigger();
    } else if (auto *button = m_main->findChild<QToolButton *>(command)) {
        button->click();
    } else {
        QFAIL(qPrintable(QStringLiteral("no such command: ") + command));
    }
}

void TestAccessoryEntries::entriesOpenTheirWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<QString>("window");
    const struct
    {
        const char *command;
        const char *window;
    } entries[] = {
        {"MenuMisc_Time", "frmShowTimer"},
        {"key:Shift+F11", "frmShowTimer"},
        {"cmdDateTime", "frmShowTimer"},
        {"MenuMisc_Calc", "frmCalculator"},
        {"MenuMisc_ShowWallpaper", "frmWallpaper"},
        {"key:F7", "frmWallpaper"},
    };
    // Each entry yields two rows, so six entries make twelve, named for example "key:F7, no table"
    // and "key:F7, a table open".
    for (const auto &entry : entries) {
        for (const bool withTable : {false, true}) {
            QTest::addRow("%s, %s", entry.command, withTable ? "a table open" : "no table")
                << QString::fromLatin1(entry.command) << withTable
                << QString::fromLatin1(entry.window);
        }
    }
}

void TestAccessoryEntries::entriesOpenTheirWindows()
{
    QFETCH(QString, command);
    QFETCH(bool, withTable);
    QFETCH(QString, window);
    // The new table must also be the active one, otherwise the row would not show how the command
    // behaves with a table in front.
    if (withTable)
        QVERIFY(AddTable() == m_main->ActiveTableWindow());
    QString opened;
    QWidget *owner = nullptr;
    QRect wallpaperArea;
    QSize picture;
    // Armed before the command, since a modal window keeps its caller waiting until it is closed.
    // Everything needed later is copied into locals here, because the dialog may no longer exist
    // when the checks run.
    OnNextModal<QDialog>([&](QDialog *dialog) {
        opened = dialog->objectName();
        owner = dialog->parentWidget();
        if (auto *wallpaper = qobject_cast<frmWallpaper *>(dialog)) {
            wallpaperArea = wallpaper->geometry();
            picture = wallpaper->Picture()->pixmap().size();
        }
        // The windows close on a key; the calculator by its Exit button.
        if (auto *calculator = qobject_cast<frmCalculator *>(dialog))
            calculator->reject();
        else
            QTest::keyClick(dialog, Qt::Key_Space);
    });
    Run(command);
    // Retries while events are processed, which also covers a window that appears only after the
    // command has returned.
    QTRY_COMPARE(opened, window);
    QVERIFY(owner == m_main);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(m_messages->shown.isEmpty(),
             qPrintable(m_messages->TextsShown().join(QLatin1Char('|'))));
    if (window == QLatin1String("frmWallpaper")) {
        // The shipped picture, over the main window.
        QCOMPARE(picture, QSize(1024, 640));
        QCOMPARE(wallpaperArea, m_main->geometry());
    }
}

void TestAccessoryEntries::getWallpaperFileShowsTheChoice_data()
{
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("no table, chosen") << false << true;
    QTest::newRow("a table open, chosen") << true << true;
    QTest::newRow("no table, cancelled") << false << false;
    QTest::newRow("a table open, cancelled") << true << false;
}

void TestAccessoryEntries::getWallpaperFileShowsTheChoice()
{
    QFETCH(bool, withTable);
    QFETCH(bool, accepted);
    if (withTable)
        AddTable();
    const QString chosen = m_dir.filePath(QStringLiteral("chosen.jpg"));
    // QFile::copy refuses to overwrite, and the folder outlives the row, so from the second row on
    // the copy fails and the existing file is accepted instead.
    QVERIFY(QFile::copy(kShippedWallpaper, chosen) || QFile::exists(chosen));
    // Installed until the end of this function, also when a failed check returns early. An empty
    // answer makes it act as a cancelled choice.
    AnsweringLister lister;
    lister.answer = accepted ? chosen : QString();
    // Whatever window comes up is noted and closed.
    QString caption;
    // Fires from the modal window's own event loop when one is open. With no wallpaper window it
    // does nothing and the caption stays empty.
    QTimer::singleShot(300, this, [&caption] {
        if (auto *wallpaper = qobject_cast<frmWallpaper *>(QApplication::activeModalWidget())) {
            caption = wallpaper->windowTitle();
            QTest::keyClick(wallpaper, Qt::Key_Escape);
        }
    });
    Run(QStringLiteral("MenuMisc_GetWallpaper"));
    // Together with the 300 ms timer this wait matters for the cancelled rows: the timer has had
    // its turn by then, so an empty caption means that no window came up.
    QTest::qWait(400);
    QCOMPARE(lister.asked.size(), 1);
    // The choice is asked exactly once, in mode 0 and kind 2, with the current wallpaper proposed
    // and DialogAccepted already 1 beforehand. A cancel must therefore be seen from the 0 the
    // lister sets.
    QCOMPARE(lister.asked.first(), (QStringList{QStringLiteral("0"), QStringLiteral("2"),
                                                kShippedWallpaper, QStringLiteral("1")}));
    if (accepted) {
        QCOMPARE(caption, QStringLiteral("File: ") + chosen);
        QCOMPARE(App().settings.WallpaperPath, chosen);
    } else {
        QCOMPARE(App().settings.WallpaperPath, kShippedWallpaper);
        QVERIFY(caption.isEmpty());
    }
    QVERIFY(m_messages->shown.isEmpty());
}

void TestAccessoryEntries::tableWindowRoutines_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("window");
    QTest::newRow("MenuMisc_Time_Clack")
        << QStringLiteral("time") << QStringLiteral("frmShowTimer");
    QTest::newRow("MenuMisc_Calc_Clack")
        << QStringLiteral("calc") << QStringLiteral("frmCalculator");
    QTest::newRow("MenuMisc_ShowWallpaper_Clack")
        << QStringLiteral("wallpaper") << QStringLiteral("frmWallpaper");
}

// Calls the table window's routines directly instead of going through a command. The window's name
// is compared without waiting, so each routine must have shown its dialog and seen it closed by
// the time it returns.
void TestAccessoryEntries::tableWindowRoutines()
{
    QFETCH(QString, routine);
    QFETCH(QString, window);
    frmTBLchild *child = AddTable();
    QString opened;
    QWidget *owner = nullptr;
    OnNextModal<QDialog>([&](QDialog *dialog) {
        opened = dialog->objectName();
        owner = dialog->parentWidget();
        dialog->reject();
    });
    if (routine == QLatin1String("time"))
        child->MenuMisc_Time_Clack();
    else if (routine == QLatin1String("calc"))
        child->MenuMisc_Calc_Clack();
    else
        child->MenuMisc_ShowWallpaper_Clack();
    QCOMPARE(opened, window);
    // The accessories belong to the main window, not to the table's frame.
    QVERIFY(owner == m_main);
}

QTEST_MAIN(TestAccessoryEntries)
#include "tst_accessoryentries.moc"
