#include "../../winsupport/windowsystemclose.h"
#include "appstate.h"
#include "busywork.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "recordingmessenger.h"
#include "scriptedfiledialogs.h"
#include "tablecommands.h"
#include "tablegrid.h"
#include "tablemodel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

constexpr qint64 kRows = 1000000;

/** A table file of @p rows rows of two columns ("Name", "Number"). */
bool WriteBigTable(const QString &path, qint64 rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text =
        ";\r\n; Values for colour, font type, font size, cell height, cell width\r\n;\r\n"
        "!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n"
        ";\r\n; Column names\r\n;\r\n!Name\r\n!Number\r\n"
        ";\r\n; File data\r\n;\r\n";
    for (qint64 r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        text += "@row_" + n + "\r\n@col_1\r\nName " + n + "\r\n@col_2\r\n" + n + "\r\n";
        if (text.size() > (1 << 20)) {
            if (file.write(text) != text.size())
                return false;
            text.clear();
        }
    }
    text += ";\r\n; End of File: big.tbx\r\n;\r\n";
    return file.write(text) == text.size() && file.flush();
}

} // namespace

/**
 * Opening, saving and deleting in a table of a million rows: the bar of the
 * work shows in the main window's status bar, and what the user does
 * meanwhile (the Save button, closing the program) does nothing.
 */
class TestBusyTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingTakesNoInput();
    void savingTakesNoInput();
    void deletingAllRowsTakesNoInput();

private:
    /** Opens the big table in a window of its own; its file is gone afterwards. */
    TableIndex OpenBigTable();
    /**
     * While the work started by @p start runs: what the status bar shows, then
     * a click on "Save current table" and a close of the main window.
     */
    void InterfereWhile(const std::function<void()> &start);
    QStringList Files() const;

    QTemporaryDir m_source;
    QString m_big;
    QTemporaryDir *m_dir = nullptr;
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
    ScriptedFileDialogs *m_dialogs = nullptr;

    // Seen while the work ran.
    bool m_sawWork = false;
    bool m_barShown = false;
    QString m_barCaption;
    bool m_gridPainted = true;
    int m_rowsSeen = -1;
    QVariant m_firstCellSeen;
};

void TestBusyTables::initTestCase()
{
    m_big = m_source.filePath(QStringLiteral("big.tbx"));
    QVERIFY(WriteBigTable(m_big, kRows));
}

void TestBusyTables::init()
{
    m_dir = new QTemporaryDir;
    ResetApp();
    App().SetStartValues(m_dir->path(), m_dir->path());
    App().tables.SizeTableStore(1);
    // The bar from the first moment, whatever the machine's speed.
    SetBusyBarDelay(std::chrono::milliseconds(0));
    m_messages = new RecordingMessenger;
    m_dialogs = new ScriptedFileDialogs;
    App().settings.UseCommonFileDialog = 1; // these cases script the common dialog
    m_main = new frmMDIParent;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    m_sawWork = false;
    m_barShown = false;
    m_barCaption.clear();
    m_gridPainted = true;
    m_rowsSeen = -1;
    m_firstCellSeen.clear();
}

void TestBusyTables::cleanup()
{
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    delete m_main;
    delete m_dialogs;
    delete m_messages;
    delete m_dir;
    SetBusyBarDelay(std::chrono::milliseconds(500));
}

QStringList TestBusyTables::Files() const
{
    return QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

TableIndex TestBusyTables::OpenBigTable()
{
    const QString path = m_dir->filePath(QStringLiteral("big.tbx"));
    if (!QFile::copy(m_big, path))
        return 0;
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    // With the file gone, any save that slips through shows in the folder.
    QFile::remove(path);
    return m_main->ActiveTableWindow() ? m_main->ActiveTableWindow()->Index() : 0;
}

void TestBusyTables::InterfereWhile(const std::function<void()> &start)
{
    // The first round of the work's event loop.
    QTimer::singleShot(0, this, [this] {
        m_sawWork = BusyWorkRunning();
        m_barShown = m_main->statusBar()->isVisible() &&
                     m_main->findChild<QProgressBar *>(QStringLiteral("WorkProgress"))->isVisible();
        m_barCaption = m_main->findChild<QLabel *>(QStringLiteral("WorkCaption"))->text();
        if (frmTBLchild *child = m_main->ActiveTableWindow()) {
            m_gridPainted = child->Grid()->viewport()->updatesEnabled();
            const QAbstractItemModel *model = child->Grid()->model();
            m_rowsSeen = model->rowCount();
            m_firstCellSeen = model->data(model->index(0, 0));
        }
        QTest::mouseClick(m_main->findChild<QToolButton *>(QStringLiteral("cmdSaveFile")),
                          Qt::LeftButton);
        QTest::keyClick(m_main, Qt::Key_S, Qt::ControlModifier);
        CloseFromWindowSystem(m_main);
    });
    start();
}

void TestBusyTables::openingTakesNoInput()
{
    const QString path = m_dir->filePath(QStringLiteral("big.tbx"));
    QVERIFY(QFile::copy(m_big, path));
    App().fileChoice.ChosenFiles = {path};
    InterfereWhile([] { TableCommands::OpenTables(true, false); });

    QVERIFY(m_sawWork);
    QVERIFY(m_barShown);
    QCOMPARE(m_barCaption, QStringLiteral("Opening big.tbx"));
    // The Save button would have asked for a name (the table had no file yet),
    // the close would have closed the window.
    QVERIFY(m_dialogs->requests.isEmpty());
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(m_main->isVisible());
    QCOMPARE(Files(), QStringList{QStringLiteral("big.tbx")});
    // The table is there and the bar is gone.
    QVERIFY(!m_main->statusBar()->isVisible());
    frmTBLchild *child = m_main->ActiveTableWindow();
    QVERIFY(child);
    QCOMPARE(child->windowTitle(), path);
    const TableSlot &slot = App().tables.Slot(child->Index());
    QCOMPARE(slot.TableRowCount, kRows);
    QCOMPARE(slot.Cell(kRows - 1, 0), QStringLiteral("Name %1").arg(kRows));
    QVERIFY(!slot.TableModified);
    QCOMPARE(child->Grid()->model()->rowCount(), int(kRows) + 1);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestBusyTables::savingTakesNoInput()
{
    const TableIndex idx = OpenBigTable();
    QVERIFY(idx > 0);
    QVERIFY(Files().isEmpty());
    const QString copy = m_dir->filePath(QStringLiteral("copy.tbx"));
    m_dialogs->answers = {{true, {copy}}};
    bool saved = false;
    InterfereWhile([&] { saved = TableCommands::SaveTableAs(idx); });

    QVERIFY(saved);
    QVERIFY(m_sawWork);
    QVERIFY(m_barShown);
    QCOMPARE(m_barCaption, QStringLiteral("Saving copy.tbx"));
    // Only the chosen file was written: the Save button would have written big.tbx again.
    QCOMPARE(Files(), QStringList{QStringLiteral("copy.tbx")});
    QCOMPARE(m_dialogs->requests.size(), 1);
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(m_main->isVisible());
    QVERIFY(!m_main->statusBar()->isVisible());
    const TableSlot &slot = App().tables.Slot(idx);
    QCOMPARE(slot.TablePath, copy);
    QVERIFY(!slot.TableModified);
    QFile written(copy);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.size() > kRows * 20);
    written.seek(written.size() - 64);
    QVERIFY(written.readAll().contains("; End of File: " +
                                       QDir::toNativeSeparators(copy).toLocal8Bit()));
}

void TestBusyTables::deletingAllRowsTakesNoInput()
{
    const TableIndex idx = OpenBigTable();
    QVERIFY(idx > 0);
    TableGrid *grid = m_main->ActiveTableWindow()->Grid();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    m_messages->Answer(MessageButton::Yes);
    InterfereWhile([grid] { QTest::keyClick(grid, Qt::Key_Delete); });

    QVERIFY(m_sawWork);
    QVERIFY(m_barShown);
    QCOMPARE(m_barCaption, QStringLiteral("Deleting 1000000 rows"));
    // Meanwhile the grid painted nothing, and its model told the rows as
    // they were without reading a cell that was being moved.
    QVERIFY(!m_gridPainted);
    QCOMPARE(m_rowsSeen, int(kRows) + 1);
    QVERIFY(!m_firstCellSeen.isValid());
    QVERIFY(grid->viewport()->updatesEnabled());
    // One question, the one that started it; the Save button would have written big.tbx.
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(Files().isEmpty());
    QVERIFY(m_dialogs->requests.isEmpty());
    QVERIFY(m_main->isVisible());
    QVERIFY(!m_main->statusBar()->isVisible());
    const TableSlot &slot = App().tables.Slot(idx);
    QCOMPARE(slot.TableRowCount, qint64(0));
    QVERIFY(slot.TableModified);
    QCOMPARE(grid->model()->rowCount(), 1); // the new-row line
}

QTEST_MAIN(TestBusyTables)
#include "tst_busytables.moc"
