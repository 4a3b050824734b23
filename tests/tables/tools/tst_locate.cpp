/*
 * Tests the search for text in a table at three depths: FindInTable on bare TableSlot objects, the
 * rules for the history and the start cell on plain values, and the frmLocate dialog driven with
 * keys in a frmTBLchild window. The window tests put their cells into App().tables, preset
 * App().tableFind, start the search through a menu handler, and then read the grid's current cell,
 * the find state and the recorded messages. The dialog is modal, so its script has to be
 * registered with OnNextModal before the call that opens it, and that call returns only once the
 * script has closed it. All window tests share the one App() state, which init() resets.
 */
#include "appstate.h"
#include "busywork.h"
#include "frmlocate.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "mditesthost.h"
#include "nextmodal.h"
#include "progressdisplay.h"
#include "recordingmessenger.h"
#include "tablefind.h"
#include "tablegrid.h"
#include "tablelocate.h"
#include "tableread.h"
#include "tablewindowhost.h"
#include "workprogress.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Lets a LocateMark travel as a column of test data in scanStart_data(). The macro has to stand at
// global scope, so it cannot move into the namespace below.
Q_DECLARE_METATYPE(LocateMark)

namespace {

/** Keeps what long work shows in the bar. */
class BarRecorder : public ProgressDisplay
{
public:
    // Making the object is enough to receive the progress calls, and destroying it ends that; the
    // recording lasts exactly as long as the object. Without the reset in the destructor the host
    // pointer would outlive the object. Afterwards no host is set, whichever was there before.
    BarRecorder() { SetProgressHost(this); }
    ~BarRecorder() override { SetProgressHost(nullptr); }
    void ShowProgress(const QString &caption, int) override
    {
        captions.append(caption);
        // Sticky: one call during running work is enough to set it, and later calls cannot clear
        // it. A test that measures several runs has to set it back to false between them.
        duringWork = duringWork || BusyWorkRunning();
    }
    void HideProgress() override { ++hidden; }

    QStringList captions;
    bool duringWork = false;
    int hidden = 0;
};

/** Texts written as plain string literals. */
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

/** Rows of cells "r<row>c<col>". */
QList<QStringList> NamedCells(int rows, int cols)
{
    // The row and column in the text make each cell unique, so a test can aim: in a 3 x 3 table
    // "r2c1" is in one cell, "c0" in the three cells of the first column, and "r" in all nine.
    QList<QStringList> cells;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c)
            row.append(QStringLiteral("r%1c%2").arg(r).arg(c));
        cells.append(row);
    }
    return cells;
}

/** A table of @p cells (rows of texts) in a slot of its own. */
TableIndex MakeTable(const QList<QStringList> &cells, TextEncoding encoding = TextEncoding::Ansi)
{
    // The table goes into the application's store, because a window finds its table by this index,
    // which the callers hand over as the window's tag.
    const TableIndex idx = App().tables.AllocateTableSlot();
    TableSlot &t = App().tables.Slot(idx);
    // The index in the name gives two tables of one test different paths. No file is created under
    // it.
    t.TablePath = QStringLiteral("/data/t%1.tbx").arg(idx);
    // Chosen while the slot is still empty, so that all cells are written under the same encoding.
    t.TableCells.SetEncoding(encoding);
    // The first row decides the width, and later rows are expected to be no longer. An empty list
    // still gives a table of one column, with no rows.
    t.TableColCount = cells.isEmpty() ? 1 : int(cells.first().size());
    for (int c = 0; c < t.TableColCount; ++c)
        t.TableColCaptions.append(QStringLiteral("C%1").arg(c));
    for (qsizetype r = 0; r < cells.size(); ++r) {
        // The row has to exist before its cells can be set, and r counts in step with the rows
        // appended.
        t.AppendRow();
        for (qsizetype c = 0; c < cells.at(r).size(); ++c)
            t.SetCell(r, int(c), cells.at(r).at(c));
    }
    // Set after the filling, so that the test starts from a table without changes, whatever
    // SetCell noted on the way.
    t.TableModified = false;
    return idx;
}

/** A table slot (not in the store) of @p cells, for the search alone. */
void FillSlot(TableSlot &t, const QList<QStringList> &cells, TextEncoding encoding)
{
    // Sets no path and no captions, as the search looks at the cells alone. Unlike MakeTable it
    // needs at least one row, because the width is taken from the first without a check for an
    // empty list.
    t.TableCells.SetEncoding(encoding);
    t.TableColCount = int(cells.first().size());
    for (qsizetype r = 0; r < cells.size(); ++r) {
        t.AppendRow();
        for (qsizetype c = 0; c < cells.at(r).size(); ++c)
            t.SetCell(r, int(c), cells.at(r).at(c));
    }
}

// Searches the dialog at any depth for a control that has both the name and the type; a right name
// on another class gives null too. The callers use the result at once, so the warning is what
// tells which control was missing.
template <typename T> T *Child(QWidget *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    if (!child)
        qWarning("no control %s", name);
    return child;
}

QLineEdit *Entry(QWidget *dialog) { return Child<QLineEdit>(dialog, "LocString"); }
QListWidget *History(QWidget *dialog) { return Child<QListWidget>(dialog, "UserHistory"); }

/** The widget that has the keyboard in @p dialog (the dialog itself when none has). */
QWidget *KeyTarget(QWidget *dialog)
{
    // focusWidget() gives the child that would have the keyboard if the window were active, so the
    // answer does not depend on the desktop having activated the test's window.
    QWidget *focus = dialog->focusWidget();
    return focus ? focus : dialog;
}

/**
 * Plays @p steps on @p dialog: "type:TEXT" types into the entry box; "Enter",
 * "KeypadEnter", "F3", "F12", "Escape", "Shift+F3", "Shift+Enter" go to the
 * entry box; "Alt+X" goes to the control with the keyboard (a mnemonic);
 * "list:KEY" (Enter, Escape, Down, Home) goes to the history list;
 * "check:NAME" clicks a check box; "close" is the close box; "peek" keeps the
 * history shown in @p seen. A dialog still open at the end is closed with
 * its close box and @p stillOpen set.
 */
void Play(frmLocate *dialog, const QStringList &steps, QStringList *seen = nullptr,
          bool *stillOpen = nullptr)
{
    // A step may close the dialog, and closing may delete it. The guarded pointer then turns null,
    // while the plain one would still hold the old address.
    QPointer<frmLocate> open(dialog);
    for (const QString &step : steps) {
        // Steps left over after the dialog has closed are dropped without a warning, so a script
        // that ends too early shows only in what the test compares afterwards.
        if (!open || !open->isVisible())
            break;
        if (step.startsWith(QLatin1String("type:"))) {
            // The characters are added to what the entry box already holds; a second "type:" step
            // does not replace the first.
            QTest::keyClicks(Entry(dialog), step.mid(5));
        } else if (step == QLatin1String("Enter")) {
            QTest::keyClick(Entry(dialog), Qt::Key_Return);
        } else if (step == QLatin1String("KeypadEnter")) {
            // The keypad's key is Key_Enter with its own modifier, the main one is Key_Return. The
            // dialog has to take both, hence two separate steps.
            QTest::keyClick(Entry(dialog), Qt::Key_Enter, Qt::KeypadModifier);
        } else if (step == QLatin1String("F3")) {
            QTest::keyClick(Entry(dialog), Qt::Key_F3);
        } else if (step == QLatin1String("F12")) {
            QTest::keyClick(Entry(dialog), Qt::Key_F12);
        } else if (step == QLatin1String("Escape")) {
            QTest::keyClick(Entry(dialog), Qt::Key_Escape);
        } else if (step == QLatin1String("Shift+F3")) {
            QTest::keyClick(Entry(dialog), Qt::Key_F3, Qt::ShiftModifier);
        } else if (step == QLatin1String("Shift+Enter")) {
            QTest::keyClick(Entry(dialog), Qt::Key_Return, Qt::ShiftModifier);
        } else if (step.startsWith(QLatin1String("Alt+"))) {
            // Counts on from Key_A: for "Alt+F" the letter is 5 after 'A', which gives Key_F. The
            // letter in the step has to be a capital one from A to Z.
            const Qt::Key letter = Qt::Key(Qt::Key_A + (step.at(4).unicode() - 'A'));
            QTest::keyClick(KeyTarget(dialog), letter, Qt::AltModifier);
            // A mnemonic presses its button visibly: the click comes a moment later.
            QTest::qWait(kMnemonicPressTime);
        } else if (step.startsWith(QLatin1String("list:"))) {
            QListWidget *list = History(dialog);
            // The list gets the keyboard first, as it would from a user's click or Tab, so that
            // the key meets the dialog in the state it has with the history in use.
            list->setFocus();
            const QString key = step.mid(5);
            // Any key name other than Enter, Escape and Home is sent as Down, without a warning. A
            // new key needs a branch of its own here.
            const Qt::Key code = key == QLatin1String("Enter")    ? Qt::Key_Return
                                 : key == QLatin1String("Escape") ? Qt::Key_Escape
                                 : key == QLatin1String("Home")   ? Qt::Key_Home
                                                                  : Qt::Key_Down;
            QTest::keyClick(list, code);
        } else if (step.startsWith(QLatin1String("check:"))) {
            // A click turns the box over rather than setting it, so the outcome depends on the
            // state the dialog opened with.
            Child<QCheckBox>(dialog, qPrintable(step.mid(6)))->click();
        } else if (step == QLatin1String("close")) {
            dialog->close();
        } else if (step == QLatin1String("peek")) {
            // The list has to be copied while the dialog is open, since the callers get control
            // back only after it is gone.
            if (seen)
                *seen = dialog->HistoryShown();
        } else {
            qWarning("unknown step %s", qPrintable(step));
        }
    }
    // A dialog left open would keep its modal loop running and the call that opened it would not
    // return, so the test would hang instead of failing. The flag is only ever set to true here;
    // the caller has to start it at false.
    if (open && open->isVisible()) {
        if (stillOpen)
            *stillOpen = true;
        open->close();
    }
}

/** The current cell of @p window's grid as (row, column); (-1, -1) for none. */
QPair<int, int> CurrentCell(const frmTBLchild *window)
{
    // The positions are those of the grid's model, so hidden columns count too: with column 1
    // hidden, the next one in view is still column 2.
    const QModelIndex current = window->Grid()->currentIndex();
    return current.isValid() ? qMakePair(current.row(), current.column()) : qMakePair(-1, -1);
}

/** A table file of @p rows rows ("alpha", "beta"), the last row's first cell "the last row". */
QString WriteLongTableFile(const QString &folder, qint64 rows)
{
    // The whole file is put together in memory and written in one go. The lines end in CR LF, and
    // each row is a block that starts with "@row_" and names its columns from 1.
    QByteArray bytes(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n!Name\r\n!Kind\r\n");
    const QByteArray row("@row_\r\n@col_1\r\nalpha\r\n@col_2\r\nbeta\r\n");
    // One row block is 36 bytes, so a million rows take about 36 MB, reserved once instead of by
    // repeated growth. The spare 64 bytes cover the last row, which is 7 bytes longer than the
    // others ("the last row" in place of "alpha").
    bytes.reserve(bytes.size() + row.size() * rows + 64);
    // One row fewer than asked for, because the special row follows after the loop. With rows = 1
    // only that row is written.
    for (qint64 r = 0; r < rows - 1; ++r)
        bytes.append(row);
    bytes.append("@row_\r\n@col_1\r\nthe last row\r\n@col_2\r\nbeta\r\n");
    const QString path = folder + QStringLiteral("/million.tbx");
    QFile file(path);
    // A short write counts as a failure too, and the empty path is how the caller learns of it. On
    // success the QFile closes on return, so the file is complete before anyone reads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for its namesake, and init() and cleanup() run around each single row, so no
// row sees windows, messages or find state left by the one before.
class Test_locate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // The search, without a window.
    void scanOrder_data();
    void scanOrder();
    void cellMatching_data();
    void cellMatching();
    void regularExpressionErrors_data();
    void regularExpressionErrors();
    void searchReportsItsRows();

    // The rules of the history and of the start cell, without a window.
    void historyEntries_data();
    void historyEntries();
    void historyConfirm_data();
    void historyConfirm();
    void scanStart_data();
    void scanStart();

    // The dialog and the table window.
    void dialogLooksAsItShould();
    void dialogKeys_data();
    void dialogKeys();
    void historyWaysOfLeaving_data();
    void historyWaysOfLeaving();
    void historyListSortsAndCopies();
    void historyHoldsAtMost24();
    void nextBeforeAnyFindAsks();
    void scanInTheWindow_data();
    void scanInTheWindow();
    void noCurrentCellSearchesFromTheFirst();
    void hiddenColumnMatches_data();
    void hiddenColumnMatches();
    void hiddenMatchForgottenWhenMoved();
    void nextInAnotherWindow();
    void optionsKeptForTheRun();
    void invalidExpressionKeepsTheDialogOpen();
    void millionRowsFoundAsLongWork();
    void findThroughTheMainWindow();

private:
    frmTBLchild *OpenWindow(const QList<QStringList> &cells);
    /** Runs "Find" on @p window, playing @p steps on its dialog. */
    void FindWith(frmTBLchild *window, const QStringList &steps, QStringList *seen = nullptr,
                  bool *stillOpen = nullptr);

    // Takes the place of the message boxes: nobody hands it to the windows, making it is enough.
    // It keeps each request in "shown" and gives the answer set with Answer(), so no test waits
    // for a person.
    std::unique_ptr<RecordingMessenger> m_messages;
    // Made after the messenger and dropped before it. Null during findThroughTheMainWindow(),
    // which brings its own main window.
    std::unique_ptr<MdiTestHost> m_host;
};

void Test_locate::init()
{
    // Has to come first, since the tables and the find options live in App() and would otherwise
    // carry over from the former test, along with their history.
    ResetApp();
    m_messages = std::make_unique<RecordingMessenger>();
    m_host = std::make_unique<MdiTestHost>();
    // The tests send keys and check positions, which need a window that is really on the screen.
    // When this fails, Qt Test skips the test function but still calls cleanup().
    QVERIFY(QTest::qWaitForWindowExposed(m_host->HostWindow()));
}

void Test_locate::cleanup()
{
    // There is no host when a test has dropped it itself or when init() failed early.
    if (m_host) {
        // The list is a copy, so a window may leave the area while the loop runs.
        for (QMdiSubWindow *sub : m_host->Area()->subWindowList()) {
            if (auto *child = qobject_cast<frmTBLchild *>(sub))
                child->CloseAsked();
        }
    }
    // The host goes first: whatever its windows ask while closing still reaches the recorder and
    // not a real message box.
    m_host.reset();
    m_messages.reset();
    // Objects given to deleteLater() would wait for an event loop, which does not run between two
    // tests. Sending the deferred deletes here ends them before the next init() resets the state
    // they may use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The order counts: the tag names the table, the host takes the window in, and the grid gets its
// columns; only then does the model have a cell (0, 0) that can be made current. A find in the
// fresh window therefore begins after (0, 0) and does not look at that cell.
frmTBLchild *Test_locate::OpenWindow(const QList<QStringList> &cells)
{
    const TableIndex idx = MakeTable(cells);
    auto *window = new frmTBLchild;
    window->SetTag(QString::number(idx));
    m_host->AddTableWindow(window);
    window->BuildGridColumns(idx);
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(0, 0));
    return window;
}

void Test_locate::FindWith(frmTBLchild *window, const QStringList &steps, QStringList *seen,
                           bool *stillOpen)
{
    bool shown = false;
    // Registered before the menu call, which runs the lambda from inside its modal loop. The
    // references to the locals and parameters hold because that call returns before this function
    // does.
    OnNextModal<frmLocate>([&](frmLocate *dialog) {
        shown = true;
        Play(dialog, steps, seen, stillOpen);
    });
    window->MenuEdit_Find_Clack();
    // Catches a menu handler that opened no dialog; without it the steps would silently not have
    // been played. A failure here marks the test as failed but returns only from this helper, so
    // the caller goes on.
    QVERIFY(shown);
    QVERIFY(!QApplication::activeModalWidget());
}

// --- the search ---------------------------------------------------------------------

void Test_locate::scanOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<qint64>("row");
    // The column searched last: the scan begins one to the right of it. -1 therefore takes in
    // column 0, and (0, -1) means the whole table.
    QTest::addColumn<int>("col");
    QTest::addColumn<qint64>("foundRow"); // -1: not found
    QTest::addColumn<int>("foundCol");
    // row 0: apple | Pear      | kiwi
    // row 1:       | pear tree | plum
    // row 2: grape | APPLE pie | xABCx
    QTest::newRow("whole table") << "pear" << false << qint64(0) << -1 << qint64(0) << 1;
    // The only "Pear" with a capital is the start cell itself, and "pear tree" does not count when
    // case matters, so nothing is found. The scan does not wrap round to the start.
    QTest::newRow("the current cell itself is not looked at") << "Pear" << true << qint64(0) << 1 << qint64(-1) << -1;
    QTest::newRow("left of the current cell is not looked at") << "apple" << true << qint64(0) << 1 << qint64(-1) << -1;
    // The "apple" in (0, 0) lies behind the start (0, 1). The scan runs on through row 1 and stops
    // at "APPLE pie" in (2, 1), which counts only because case is ignored.
    QTest::newRow("left of the current cell, found further on") << "apple" << false << qint64(0) << 1 << qint64(2) << 1;
    QTest::newRow("rows above are not looked at") << "kiwi" << false << qint64(1) << 0 << qint64(-1) << -1;
    QTest::newRow("after the last column the next row from column 0") << "grape" << false << qint64(1) << 2 << qint64(2) << 0;
    // From (1, 1) both "plum" in (1, 2) and "grape" in (2, 0) contain a p; the rest of the row
    // comes first, so (1, 2) is the answer.
    QTest::newRow("rest of the row first") << "p" << false << qint64(1) << 1 << qint64(1) << 2;
    QTest::newRow("last cell: nothing left") << "x" << false << qint64(2) << 2 << qint64(-1) << -1;
    QTest::newRow("case ignored: abc finds xABCx") << "abc" << false << qint64(0) << -1 << qint64(2) << 2;
    QTest::newRow("case-sensitive: abc finds nothing") << "abc" << true << qint64(0) << -1 << qint64(-1) << -1;
    // An empty text is, strictly, a part of any cell. The search must report nothing all the same,
    // also for the empty cell (1, 0).
    QTest::newRow("empty cells never match") << "" << false << qint64(0) << -1 << qint64(-1) << -1;
    // Row 3 is one past the last. The grid's new-row line gives such a start, so it has to end as
    // a plain miss and not as an access beyond the rows.
    QTest::newRow("start beyond the last row") << "apple" << false << qint64(3) << -1 << qint64(-1) << -1;
}

void Test_locate::scanOrder()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(qint64, row);
    QFETCH(int, col);
    QFETCH(qint64, foundRow);
    QFETCH(int, foundCol);
    const QList<QStringList> cells = {
        {QStringLiteral("apple"), QStringLiteral("Pear"), QStringLiteral("kiwi")},
        {QString(), QStringLiteral("pear tree"), QStringLiteral("plum")},
        {QStringLiteral("grape"), QStringLiteral("APPLE pie"), QStringLiteral("xABCx")}};
    // How the cells are stored must not show in the outcome, so each row of data runs against both
    // encodings with the same expectation.
    for (const TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf8}) {
        TableSlot slot;
        FillSlot(slot, cells, encoding);
        TableFindOptions options;
        options.caseSensitive = caseSensitive;
        const TableFindResult hit = FindInTable(slot, text, options, row, col);
        QCOMPARE(hit.found, foundRow >= 0);
        // Compared on a miss as well: the result must then hold -1 for both row and column, not
        // the place where the scan stopped.
        QCOMPARE(hit.row, foundRow);
        QCOMPARE(hit.col, foundCol);
    }
}

void Test_locate::cellMatching_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeCell");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<bool>("matches");

    // In UTF-8 the accented letters take two bytes each and their capitals differ in a byte
    // outside ASCII, so folding the bytes A to Z alone would not find them.
    const QString cafe = QStringLiteral("Caf\u00e9 cr\u00e8me");
    QTest::newRow("part, case ignored") << "xABCx" << "abc" << false << false << false << true;
    QTest::newRow("part, exact case") << "xABCx" << "abc" << true << false << false << false;
    QTest::newRow("accented, case ignored") << cafe << QStringLiteral("CAF\u00c9") << false << false << false << true;
    QTest::newRow("accented, exact case") << cafe << QStringLiteral("CAF\u00c9") << true << false << false << false;
    QTest::newRow("accented text in an accented cell, exact") << cafe << QStringLiteral("\u00e9 cr\u00e8") << true << false << false << true;
    QTest::newRow("ASCII part of an accented cell") << cafe << "CR" << false << false << false << true;
    QTest::newRow("euro sign, exact") << QStringLiteral("10 \u20ac net") << QStringLiteral("\u20ac n") << true << false << false << true;
    // A plain ASCII text that has to match a character outside ASCII: U+212A folds to k. A
    // shortcut that compares ASCII texts byte by byte would miss this cell.
    QTest::newRow("Kelvin sign folds to k") << QStringLiteral("5 \u212a") << "5 k" << false << false << false << true;
    QTest::newRow("k does not fold to the Kelvin sign exactly") << QStringLiteral("5 \u212a") << "5 k" << true << false << false << false;
    QTest::newRow("Cyrillic text, case ignored") << QStringLiteral("\u0416\u0423\u041a") << QStringLiteral("\u0436\u0443") << false << false << false << true;
    QTest::newRow("Cyrillic text in an ASCII cell") << "zhu" << QStringLiteral("\u0436\u0443") << false << false << false << false;
    QTest::newRow("text over a line break") << "one\r\ntwo" << "two" << false << false << false << true;
    // The text has one character more than the cell, so the comparison must stop at the cell's end
    // and report no match.
    QTest::newRow("longer than the cell") << "ab" << "abc" << false << false << false << false;

    QTest::newRow("whole cell, case ignored") << "Apple" << "apple" << false << true << false << true;
    QTest::newRow("whole cell, exact case") << "Apple" << "apple" << true << true << false << false;
    QTest::newRow("whole cell: a part is not enough") << "apple pie" << "apple" << false << true << false << false;
    QTest::newRow("whole cell, accented") << QStringLiteral("\u00c9t\u00e9") << QStringLiteral("\u00e9T\u00c9") << false << true << false << true;

    QTest::newRow("expression, part") << "apple" << "p+l" << false << false << true << true;
    QTest::newRow("expression, case ignored") << "APPLE" << "^ap" << false << false << true << true;
    QTest::newRow("expression, exact case") << "APPLE" << "^ap" << true << false << true << false;
    // "p+" matches the "pp" inside "apple", but with the whole cell asked for the match has to
    // reach from the first character to the last.
    QTest::newRow("expression, whole cell") << "apple" << "p+" << false << true << true << false;
    QTest::newRow("expression, whole cell matched") << "apple" << "a.*e" << false << true << true << true;
    // The whole-cell rule holds for the alternatives as a group: "pear" is covered completely by
    // the second one.
    QTest::newRow("expression, alternatives in a whole cell") << "pear" << "apple|pear" << false << true << true << true;
    // The cell holds CR LF, yet "e\nt" matches "one", break, "two": the expression sees the break
    // as a single line feed. The row after this one shows that a dot does not stand for it.
    QTest::newRow("expression sees a line break as \\n") << "one\r\ntwo" << "e\\nt" << false << false << true << true;
    QTest::newRow("expression: a dot is no line break") << "one\r\ntwo" << "e.t" << false << false << true << false;
    // The cell has three letters, two of them accented. They have to count as word characters, and
    // each as one character, however many bytes it takes in the store.
    QTest::newRow("expression: word characters beyond ASCII") << QStringLiteral("\u00e9t\u00e9") << "^\\w{3}$" << false << false << true << true;
    QTest::newRow("expression: accented, case ignored") << cafe << QStringLiteral("CAF\u00c9\\s") << false << false << true << true;
    // As an expression "a(b" would be broken. With the option off the bracket is an ordinary
    // character and the cell is found.
    QTest::newRow("expression: special characters are plain text otherwise") << "a(b" << "a(b" << false << false << false << true;
}

void Test_locate::cellMatching()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeCell);
    QFETCH(bool, regex);
    QFETCH(bool, matches);
    // Both encodings of the store, each cell alone after a row of others.
    for (const TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf8}) {
        TableSlot slot;
        // The cell under test is the last one, (1, 1), and the scan passes the three others on its
        // way. A new row of data therefore needs a text that does not match "nothing", "here" or
        // "x", or the hit comes too early.
        FillSlot(slot, {{QStringLiteral("nothing"), QStringLiteral("here")}, {QStringLiteral("x"), cell}}, encoding);
        // The values go by position, so their order has to follow that of the members in
        // TableFindOptions: case, whole cell, expression.
        const TableFindOptions options{caseSensitive, wholeCell, regex};
        const TableFindResult hit = FindInTable(slot, text, options, 0, -1);
        QCOMPARE(hit.found, matches);
        if (matches) {
            QCOMPARE(hit.row, qint64(1));
            QCOMPARE(hit.col, 1);
        }
    }
}

void Test_locate::regularExpressionErrors_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("error"); // empty: valid
    QTest::newRow("valid") << "a(b)+" << QString();
    // Positions count from 1. "a(b" has three characters and the bracket is missed at its end,
    // which is position 4; in the next row the star is the first character and so gives position
    // 1. The wording comes from the regular expression library, so another release of it may need
    // other texts here.
    QTest::newRow("unclosed group") << "a(b" << "missing closing parenthesis at position 4";
    QTest::newRow("nothing to repeat") << "*a" << "quantifier does not follow a repeatable item at position 1";
    QTest::newRow("unclosed class") << "x[a" << "missing terminating ] for character class at position 4";
}

void Test_locate::regularExpressionErrors()
{
    QFETCH(QString, pattern);
    QFETCH(QString, error);
    QCOMPARE(RegularExpressionError(pattern), error);
    // A broken expression finds nothing (and breaks nothing).
    TableSlot slot;
    // The first cell holds the pattern itself: if a broken expression were searched as plain text
    // instead, it would be found there. The valid "a(b)+" does not match its own spelling but does
    // match "ab" in the second cell.
    FillSlot(slot, {{pattern, QStringLiteral("ab")}}, TextEncoding::Ansi);
    TableFindOptions options;
    options.regularExpression = true;
    QCOMPARE(FindInTable(slot, pattern, options, 0, -1).found, error.isEmpty());
}

void Test_locate::searchReportsItsRows()
{
    QList<QStringList> cells;
    for (int r = 0; r < 10000; ++r)
        cells.append({QStringLiteral("row %1").arg(r), QStringLiteral("x")});
    TableSlot slot;
    FillSlot(slot, cells, TextEncoding::Ansi);
    WorkProgress progress;
    // The start row counts in full although the scan begins inside it: rows 100 to 9999 are 9900
    // rows.
    progress.Start(10000 - 100);
    // "none" occurs in no cell, so the scan runs to the end. Only then must the rows reported add
    // up to exactly the total announced.
    QVERIFY(!FindInTable(slot, QStringLiteral("none"), TableFindOptions(), 100, 0, &progress).found);
    QCOMPARE(progress.Done(), qint64(10000 - 100));
    QCOMPARE(progress.Percent(), 100);
}

// --- rules without a window -------------------------------------------------------

void Test_locate::historyEntries_data()
{
    // The history is one string in which each entry is followed by a carriage return; the last
    // entry has one too.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("sorted ignoring case")
        << "delta\rAlpha\rcharlie\rBravo\r" << Texts({"Alpha", "Bravo", "charlie", "delta"});
    // Stored as b, A, a, B and expected as A, a, B, b: where two texts differ only in case the
    // capital comes first, even though "b" was stored before "B". The tie is settled by the texts
    // and not by the order stored.
    QTest::newRow("texts equal but for case side by side")
        << "b\rA\ra\rB\r" << Texts({"A", "a", "B", "b"});
    // "two" lacks the closing carriage return and is dropped, so a string that was cut off loses
    // only its last piece.
    QTest::newRow("a piece without its carriage return is no entry") << "one\rtwo" << Texts({"one"});
    QTest::newRow("spaces are kept") << " lead\rtrail \r" << Texts({" lead", "trail "});
}

void Test_locate::historyEntries()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, entries);
    QCOMPARE(LocateHistory::Entries(stored), entries);
    QString back;
    // The expected string is built from the entries and not taken from the input, which may be
    // unsorted or have an unfinished piece at its end and would then not come back the same.
    for (const QString &entry : entries)
        back += entry + QChar(13);
    QCOMPARE(LocateHistory::Stored(entries), back);
}

void Test_locate::historyConfirm_data()
{
    QTest::addColumn<QString>("stored");     // the find state's history before
    QTest::addColumn<QStringList>("shown");  // the list in the dialog
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("stores");
    QTest::addColumn<QStringList>("shownAfter");
    QTest::addColumn<QString>("storedAfter");

    // The texts run from "t00" to "t23". The leading zero makes their sorted order the same as the
    // order in which they are added.
    QStringList full;
    for (int i = 0; i < 24; ++i)
        full.append(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')));
    const QStringList almost = full.mid(0, 23);

    QTest::newRow("added in its place")
        << "Alpha\rgamma\r" << Texts({"Alpha", "gamma"}) << "Beta" << true << true
        << Texts({"Alpha", "Beta", "gamma"}) << "Alpha\rBeta\rgamma\r";
    QTest::newRow("an equal entry is not added twice")
        << "Alpha\r" << Texts({"Alpha"}) << "Alpha" << true << true << Texts({"Alpha"}) << "Alpha\r";
    QTest::newRow("an entry differing in case is another")
        << "Alpha\r" << Texts({"Alpha"}) << "alpha" << true << true << Texts({"Alpha", "alpha"})
        << "Alpha\ralpha\r";
    // The find state keeps its "old" although the list in the dialog is empty: without a text
    // nothing is written back, not even a cleared list.
    QTest::newRow("empty text: not accepted, not stored")
        << "old\r" << QStringList() << "" << false << false << QStringList() << "old\r";
    // What is stored is the list shown plus the new text, not the former history plus the text.
    // That is how "old" disappears.
    QTest::newRow("after clearing, a text stores the new list")
        << "old\r" << QStringList() << "new" << true << true << Texts({"new"}) << "new\r";
    QTest::newRow("23 entries take a 24th")
        << LocateHistory::Stored(almost) << almost << "zz" << true << true << (almost + Texts({"zz"}))
        << LocateHistory::Stored(almost + Texts({"zz"}));
    // A full list turns the text away but not the search: accepted is true while the function
    // returns false, and both the list and the stored history stay as they were.
    QTest::newRow("24 entries take no 25th, still accepted")
        << LocateHistory::Stored(full) << full << "zz" << true << false << full << LocateHistory::Stored(full);
    // "t00" is already in the full list. In a shorter list an equal entry still leads to storing,
    // as the second row of data shows; at 24 entries the limit decides first, and the stored
    // history remains "old".
    QTest::newRow("24 entries: not stored either")
        << "old\r" << full << "t00" << true << false << full << "old\r";
}

void Test_locate::historyConfirm()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(bool, stores);
    QFETCH(QStringList, shownAfter);
    QFETCH(QString, storedAfter);
    TableFindState find;
    find.TableFindHistory = stored;
    // A text that differs from all those confirmed, so the comparison below proves that the find
    // text is overwritten even by an empty one.
    find.TableFindText = QStringLiteral("before");
    // This call changes both "shown" and "find", so it has to come before the comparisons that
    // read them.
    QCOMPARE(LocateHistory::Confirm(text, shown, find), stores);
    QCOMPARE(find.TableFindText, text);
    QCOMPARE(find.TableFindAccepted, accepted);
    QCOMPARE(shown, shownAfter);
    QCOMPARE(find.TableFindHistory, storedAfter);
}

void Test_locate::scanStart_data()
{
    QTest::addColumn<qint64>("currentRow");
    QTest::addColumn<int>("currentCol");
    QTest::addColumn<LocateMark>("mark");
    QTest::addColumn<qint64>("startRow");
    QTest::addColumn<int>("startCol");
    const LocateMark none;
    // The first pair is the cell where the text was found, the second the cell made current in its
    // stead because the first cannot be seen.
    const LocateMark hidden{4, 2, 4, 1}; // found in hidden column 2, column 1 made current
    // Starting at column -1 puts (0, 0) into the search. With a current cell the scan starts one
    // further on.
    QTest::newRow("no current cell: the first cell is searched too") << qint64(-1) << -1 << none << qint64(0) << -1;
    QTest::newRow("after the current cell") << qint64(3) << 1 << none << qint64(3) << 1;
    // The current cell (4, 1) equals the second pair of the mark, so the scan goes on after the
    // cell found, (4, 2). Going on after (4, 1) would find the same hidden cell again with each
    // Next.
    QTest::newRow("still where find left it: after the cell found") << qint64(4) << 1 << hidden << qint64(4) << 2;
    QTest::newRow("moved since: after the current cell") << qint64(4) << 0 << hidden << qint64(4) << 0;
    // The column agrees with the mark but the row does not. Both have to match before the mark
    // counts.
    QTest::newRow("another row since") << qint64(5) << 1 << hidden << qint64(5) << 1;
}

void Test_locate::scanStart()
{
    QFETCH(qint64, currentRow);
    QFETCH(int, currentCol);
    QFETCH(LocateMark, mark);
    QFETCH(qint64, startRow);
    QFETCH(int, startCol);
    const LocateCell start = LocateScanStart(currentRow, currentCol, mark);
    QCOMPARE(start.row, startRow);
    QCOMPARE(start.col, startCol);
}

// --- the dialog and the window --------------------------------------------------------

void Test_locate::dialogLooksAsItShould()
{
    // The find state is filled before the dialog is made, because the dialog takes its check boxes
    // and its history from it on construction.
    App().tableFind.TableFindCaseSensitive = true;
    App().tableFind.TableFindHistory = QStringLiteral("beta\rAlpha\r");
    App().tableFind.TableFindAccepted = true;
    frmLocate dialog(m_host->HostWindow());
    QVERIFY(!App().tableFind.TableFindAccepted); // cleared on opening
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Locate string in table"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(Child<QLabel>(&dialog, "UserPrompt")->text(), QStringLiteral("Enter string to be found"));
    QCOMPARE(Entry(&dialog)->text(), QString());
    QCOMPARE(Child<QCheckBox>(&dialog, "Check1")->text(), QStringLiteral("Case-sensitive search, F3"));
    QVERIFY(Child<QCheckBox>(&dialog, "Check1")->isChecked());
    QCOMPARE(Child<QLabel>(&dialog, "Label1")->text(), QStringLiteral("History"));
    QCOMPARE(dialog.HistoryShown(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
    QCOMPARE(Child<QPushButton>(&dialog, "cmdCopyItem")->text(), QStringLiteral("Copy &Item"));
    QCOMPARE(Child<QPushButton>(&dialog, "cmdClearHist")->text(), QStringLiteral("Clear &History"));
    QCOMPARE(Child<QPushButton>(&dialog, "cmdFind")->text(), QStringLiteral("&Find"));
    QCOMPARE(Child<QPushButton>(&dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    QCOMPARE(Child<QCheckBox>(&dialog, "CheckWholeCell")->text(), QStringLiteral("Whole cell"));
    QVERIFY(!Child<QCheckBox>(&dialog, "CheckWholeCell")->isChecked());
    QCOMPARE(Child<QCheckBox>(&dialog, "CheckRegularExpression")->text(), QStringLiteral("Regular expression"));
    QVERIFY(!Child<QCheckBox>(&dialog, "CheckRegularExpression")->isChecked());

    // Centred on its owner, the extra boxes below the others, nothing overlapping.
    dialog.show();
    // Positions and visibility are only reliable once the window is on the screen, so the checks
    // on geometry wait for that.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint off = dialog.geometry().center() - m_host->HostWindow()->geometry().center();
    // Leaves room for the rounding of the two centres: the horizontal and the vertical distance
    // together may come to 3 pixels.
    QVERIFY2(off.manhattanLength() <= 3, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    QVERIFY(dialog.focusWidget() == Entry(&dialog));
    const QWidget *history = History(&dialog);
    const QWidget *whole = Child<QWidget>(&dialog, "CheckWholeCell");
    QVERIFY(whole->geometry().top() >= history->geometry().bottom());
    // Only direct children, for two reasons: their positions share one coordinate system, and the
    // inner parts of a control, such as the list's viewport, lie on top of it by design.
    const QList<QWidget *> controls = dialog.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *a : controls) {
        for (const QWidget *b : controls) {
            if (a != b && a->isVisible() && b->isVisible())
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
        }
    }
    // Off in an ordinary run. With the variable set to a file name, a picture of the dialog is
    // saved there to be looked at by eye.
    if (!qEnvironmentVariableIsEmpty("LATTICA_LOCATE_SHOT"))
        dialog.grab().save(qEnvironmentVariable("LATTICA_LOCATE_SHOT"));
    dialog.close();
}

void Test_locate::dialogKeys_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<bool>("caseOn");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("noMatch"); // the text the message names; empty: no message
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");

    // The table: 3 x 3 cells "r<row>c<col>"; the current cell (0, 0); history "old".
    QTest::newRow("Enter confirms") << Texts({"type:r2c1", "Enter"}) << false << true << "r2c1"
                                    << false << "old\rr2c1\r" << "" << 2 << 1;
    // The cell reads "r1c2"; "R1C2" finds it because case is ignored unless the option is on. The
    // history takes the text as typed, not as found.
    QTest::newRow("F12 confirms, case ignored") << Texts({"type:R1C2", "F12"}) << false << true << "R1C2"
                                                << false << "old\rR1C2\r" << "" << 1 << 2;
    QTest::newRow("keypad Enter confirms") << Texts({"type:r1c0", "KeypadEnter"}) << false << true
                                           << "r1c0" << false << "old\rr1c0\r" << "" << 1 << 0;
    QTest::newRow("Alt+F is Find") << Texts({"type:r1c1", "Alt+F"}) << false << true << "r1c1" << false
                                   << "old\rr1c1\r" << "" << 1 << 1;
    // F3 turns the case option on, and no cell holds "R1C1" in capitals. The message follows and
    // the current cell stays at (0, 0), yet the text counts as accepted and enters the history:
    // both happen before the search.
    QTest::newRow("F3 makes it exact") << Texts({"type:R1C1", "F3", "Enter"}) << false << true << "R1C1"
                                       << true << "old\rR1C1\r" << "R1C1" << 0 << 0;
    QTest::newRow("F3 twice is as before") << Texts({"type:R1C1", "F3", "F3", "Enter"}) << false << true
                                           << "R1C1" << false << "old\rR1C1\r" << "" << 1 << 1;
    // Neither key may toggle the option or confirm, so the dialog is still open after the last
    // step and Play() has to close it. The close box then leaves "before" and the history
    // untouched.
    QTest::newRow("with Shift the keys do nothing")
        << Texts({"type:r1c1", "Shift+F3", "Shift+Enter"}) << true << false << "before" << false
        << "old\r" << "" << 0 << 0;
    QTest::newRow("Escape in the entry box") << Texts({"type:r1c1", "Escape"}) << false << false << "before"
                                             << false << "old\r" << "" << 0 << 0;
    QTest::newRow("the close box") << Texts({"type:r1c1", "close"}) << false << false << "before" << false
                                   << "old\r" << "" << 0 << 0;
    QTest::newRow("Alt+C is Cancel") << Texts({"type:r1c1", "Alt+C"}) << false << false << "before" << false
                                     << "old\r" << "" << 0 << 0;
    // Confirming an empty entry does replace the find text, unlike Escape or the close box, but
    // the text is not accepted: no search follows and no message either.
    QTest::newRow("an empty entry searches nothing") << Texts({"Enter"}) << false << false << "" << false
                                                     << "old\r" << "" << 0 << 0;
    // "old" is in no cell. It is confirmed all the same, and the history keeps its one entry
    // because an equal one is already there.
    QTest::newRow("a text of the history: no match, not added twice")
        << Texts({"type:old", "Enter"}) << false << true << "old" << false << "old\r" << "old" << 0 << 0;
}

void Test_locate::dialogKeys()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, stillOpen);
    QFETCH(bool, accepted);
    QFETCH(QString, findText);
    QFETCH(bool, caseOn);
    QFETCH(QString, history);
    QFETCH(QString, noMatch);
    QFETCH(int, row);
    QFETCH(int, col);
    frmTBLchild *window = OpenWindow(NamedCells(3, 3));
    // Set before the dialog opens, which reads it then. The word "before" shows afterwards whether
    // a way of leaving has changed the find text.
    App().tableFind.TableFindHistory = QStringLiteral("old\r");
    App().tableFind.TableFindText = QStringLiteral("before");
    bool open = false;
    FindWith(window, steps, nullptr, &open);
    QCOMPARE(open, stillOpen);
    const TableFindState &find = App().tableFind;
    QCOMPARE(find.TableFindAccepted, accepted);
    QCOMPARE(find.TableFindText, findText);
    QCOMPARE(find.TableFindCaseSensitive, caseOn);
    QCOMPARE(find.TableFindHistory, history);
    QCOMPARE(CurrentCell(window), qMakePair(row, col));
    if (noMatch.isEmpty()) {
        QVERIFY(m_messages->shown.isEmpty());
    } else {
        QCOMPARE(m_messages->shown.size(), 1);
        const MessageRequest &box = m_messages->shown.first();
        QCOMPARE(box.text, QStringLiteral("No match for this string !\r\n\r\n\"") + noMatch + QStringLiteral("\"\r\n"));
        QCOMPARE(box.icon, MessageIcon::Warning);
        QCOMPARE(box.title, QString());
        QCOMPARE(box.buttons, int(MessageButton::Ok));
    }
    // In this data (0, 0) stands for a search that was not made or found nothing. Only after a hit
    // must the grid have the keyboard, so that the user can go on from the cell found.
    if (row != 0 || col != 0)
        QCOMPARE(window->Grid()->window()->focusWidget(), window->Grid());
}

void Test_locate::historyWaysOfLeaving_data()
{
    QTest::addColumn<int>("answer"); // to "Clear history list now?"
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shownAfterClear");
    QTest::addColumn<QString>("history");

    const QStringList cleared;
    // The list as the dialog shows it, sorted. The test stores "two\rone\r" unsorted, so the order
    // in the final string tells whether the dialog wrote its list back.
    const QStringList kept{QStringLiteral("one"), QStringLiteral("two")};
    const int yes = int(MessageButton::Yes);
    QTest::newRow("Cancel stores the cleared list") << yes << Texts({"Alt+H", "peek", "Alt+C"}) << cleared << "";
    QTest::newRow("Escape in the history stores it") << yes << Texts({"Alt+H", "peek", "list:Escape"}) << cleared << "";
    QTest::newRow("a text confirmed stores it") << yes << Texts({"Alt+H", "peek", "type:r0c1", "Enter"}) << cleared << "r0c1\r";
    // The clearing is undone by leaving in this way: the string is still in its unsorted order, so
    // nothing was written.
    QTest::newRow("Escape in the entry box keeps the former") << yes << Texts({"Alt+H", "peek", "Escape"}) << cleared << "two\rone\r";
    QTest::newRow("an empty text confirmed keeps the former") << yes << Texts({"Alt+H", "peek", "Enter"}) << cleared << "two\rone\r";
    QTest::newRow("the close box keeps the former") << yes << Texts({"Alt+H", "peek", "close"}) << cleared << "two\rone\r";
    // The list is not cleared, but Cancel still writes it back, and it comes out sorted as
    // "one\rtwo\r".
    QTest::newRow("No clears nothing") << int(MessageButton::No) << Texts({"Alt+H", "peek", "Alt+C"}) << kept << "one\rtwo\r";
    // Escape on the question gives None. Only Yes may clear, so this has to end like No.
    QTest::newRow("Escape on the question clears nothing") << int(MessageButton::None) << Texts({"Alt+H", "peek", "list:Escape"}) << kept << "one\rtwo\r";
}

void Test_locate::historyWaysOfLeaving()
{
    QFETCH(int, answer);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shownAfterClear);
    QFETCH(QString, history);
    frmTBLchild *window = OpenWindow(NamedCells(2, 2));
    App().tableFind.TableFindHistory = QStringLiteral("two\rone\r");
    // The question comes up in the middle of the script, so its answer has to be ready before the
    // dialog opens.
    m_messages->Answer(static_cast<MessageButton>(answer));
    // A value no list can have here: if "peek" is not reached, the comparison fails instead of
    // passing by chance on an empty list.
    QStringList seen{QStringLiteral("not looked at")};
    FindWith(window, steps, &seen);
    QCOMPARE(seen, shownAfterClear);
    QCOMPARE(App().tableFind.TableFindHistory, history);
    QVERIFY(!m_messages->shown.isEmpty());
    const MessageRequest &question = m_messages->shown.first();
    QCOMPARE(question.text, QStringLiteral("Clear history list now?"));
    QCOMPARE(question.icon, MessageIcon::Information);
    QCOMPARE(question.title, QString());
    QCOMPARE(question.buttons, MessageButton::Yes | MessageButton::No);
}

void Test_locate::historyListSortsAndCopies()
{
    frmTBLchild *window = OpenWindow(NamedCells(3, 2));
    App().tableFind.TableFindHistory = QStringLiteral("r2c1\rR1C0\rabsent\r");
    QStringList shown;
    QString afterEnter;
    QString afterCopyItem;
    QString withoutSelection;
    // A script of its own instead of Play(), because the entry box has to be read between the
    // keys. The values go into locals, since the controls are gone once the menu call returns.
    OnNextModal<frmLocate>([&](frmLocate *dialog) {
        shown = dialog->HistoryShown();
        QListWidget *list = History(dialog);
        // Nothing selected yet: Copy Item leaves the entry box alone.
        QTest::keyClicks(Entry(dialog), QStringLiteral("typed"));
        Child<QPushButton>(dialog, "cmdCopyItem")->click();
        withoutSelection = Entry(dialog)->text();
        list->setFocus();
        // The list is sorted as absent, R1C0, r2c1, so row 1 is "R1C0" and the Down key further on
        // reaches "r2c1".
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        // The copy replaces the "typed" already in the box and does not add to it.
        afterEnter = Entry(dialog)->text();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_I, Qt::AltModifier);
        QTest::qWait(kMnemonicPressTime);
        afterCopyItem = Entry(dialog)->text();
        QVERIFY(dialog->isVisible()); // Enter in the list only copies
        QTest::keyClick(Entry(dialog), Qt::Key_F12);
    });
    window->MenuEdit_Find_Clack();
    QCOMPARE(shown, (QStringList{QStringLiteral("absent"), QStringLiteral("R1C0"), QStringLiteral("r2c1")}));
    QCOMPARE(withoutSelection, QStringLiteral("typed"));
    QCOMPARE(afterEnter, QStringLiteral("R1C0"));
    QCOMPARE(afterCopyItem, QStringLiteral("r2c1"));
    QCOMPARE(CurrentCell(window), qMakePair(2, 1));
    // "r2c1" was taken from the history and is not added again. The same three entries are written
    // back, now in sorted order.
    QCOMPARE(App().tableFind.TableFindHistory, QStringLiteral("absent\rR1C0\rr2c1\r"));
}

void Test_locate::historyHoldsAtMost24()
{
    frmTBLchild *window = OpenWindow(NamedCells(3, 2));
    QStringList full;
    for (int i = 0; i < 24; ++i)
        full.append(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')));
    // A full history of 24 entries, none of them the text searched for.
    App().tableFind.TableFindHistory = LocateHistory::Stored(full);
    FindWith(window, {QStringLiteral("type:r2c0"), QStringLiteral("Enter")});
    // Still searched for, not added.
    QCOMPARE(CurrentCell(window), qMakePair(2, 0));
    QCOMPARE(App().tableFind.TableFindHistory, LocateHistory::Stored(full));

    // One fewer and it goes in.
    App().tableFind.TableFindHistory = LocateHistory::Stored(full.mid(1));
    // The first find left the current cell on (2, 0), and a search starts after it. Without going
    // back, "r2c0" would not be found a second time.
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(0, 0));
    FindWith(window, {QStringLiteral("type:r2c0"), QStringLiteral("Enter")});
    // 23 entries and the new one make 24 again, the most the history holds. "r2c0" sorts before
    // "t01", so it comes first in the stored string.
    QCOMPARE(LocateHistory::Entries(App().tableFind.TableFindHistory).size(), 24);
    QVERIFY(App().tableFind.TableFindHistory.startsWith(QStringLiteral("r2c0\r")));
}

void Test_locate::nextBeforeAnyFindAsks()
{
    frmTBLchild *window = OpenWindow(NamedCells(3, 2));
    bool shown = false;
    OnNextModal<frmLocate>([&](frmLocate *dialog) {
        shown = true;
        Play(dialog, {QStringLiteral("type:r1c1"), QStringLiteral("Enter")});
    });
    // Passed by reference and changed by the call: 0 asks for Next, and 1 comes back because there
    // was no text to go on with and the dialog had to ask for one.
    qint16 ask = 0;
    LocateInTable(*window, ask);
    QVERIFY(shown);
    QCOMPARE(ask, qint16(1));
    QCOMPARE(CurrentCell(window), qMakePair(1, 1));

    // With a text, Next asks nothing and goes on after the current cell.
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(0, 0));
    // "c0" is in the first cell of each row. From (0, 0) the cell itself is skipped, so two calls
    // lead to (1, 0) and (2, 0); the third finds nothing, leaves the current cell alone and gives
    // the one message.
    App().tableFind.TableFindText = QStringLiteral("c0");
    window->MenuEdit_Next_Clack();
    QCOMPARE(CurrentCell(window), qMakePair(1, 0));
    window->MenuEdit_Next_Clack();
    QCOMPARE(CurrentCell(window), qMakePair(2, 0));
    QVERIFY(m_messages->shown.isEmpty());
    window->MenuEdit_Next_Clack();
    QCOMPARE(CurrentCell(window), qMakePair(2, 0));
    QCOMPARE(m_messages->shown.size(), 1);
}

void Test_locate::scanInTheWindow_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("fromCol");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row"); // -1: the message, the current cell stays
    QTest::addColumn<int>("col");
    // 3 x 3 cells "r<row>c<col>"
    QTest::newRow("the current cell itself") << 1 << 1 << "r1c1" << -1 << -1;
    QTest::newRow("left of the current cell") << 1 << 1 << "r1c0" << -1 << -1;
    QTest::newRow("a row above") << 1 << 1 << "r0c2" << -1 << -1;
    QTest::newRow("right of the current cell") << 1 << 1 << "r1c2" << 1 << 2;
    QTest::newRow("to the left in a later row") << 1 << 2 << "r2c0" << 2 << 0;
    // From (0, 2) the row has no cells left, so the scan goes to (1, 0). The "c0" in (0, 0) lies
    // behind the start and is not found.
    QTest::newRow("last column: the next row from column 0") << 0 << 2 << "c0" << 1 << 0;
    QTest::newRow("last cell: the message at once") << 2 << 2 << "r" << -1 << -1;
    // The table has rows 0 to 2; row 3 is the grid's extra line for a new row. It can be current,
    // but there are no stored cells from there on, so even "r", which is in all of them, gives the
    // message.
    QTest::newRow("the new-row line: nothing after it") << 3 << 0 << "r" << -1 << -1;
}

void Test_locate::scanInTheWindow()
{
    QFETCH(int, fromRow);
    QFETCH(int, fromCol);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, col);
    frmTBLchild *window = OpenWindow(NamedCells(3, 3));
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(fromRow, fromCol));
    // Has to be set before Next: without a text the call would open the dialog, and no script is
    // registered here to close it.
    App().tableFind.TableFindText = text;
    window->MenuEdit_Next_Clack();
    if (row < 0) {
        QCOMPARE(CurrentCell(window), qMakePair(fromRow, fromCol));
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown.first().text, LocateTexts::NoMatch(text));
    } else {
        QCOMPARE(CurrentCell(window), qMakePair(row, col));
        QVERIFY(m_messages->shown.isEmpty());
        QCOMPARE(window->Grid()->window()->focusWidget(), window->Grid());
        // Found and in view, nothing but the cell selected.
        QVERIFY(window->Grid()->viewport()->rect().intersects(
            window->Grid()->visualRect(window->Grid()->currentIndex())));
    }
}

void Test_locate::noCurrentCellSearchesFromTheFirst()
{
    frmTBLchild *window = OpenWindow(NamedCells(2, 2));
    // An invalid index takes the current cell away.
    window->Grid()->setCurrentIndex(QModelIndex());
    QCOMPARE(CurrentCell(window), qMakePair(-1, -1));
    // "r0c0" is the cell a search from (0, 0) would skip. Finding it shows that having no current
    // cell is not treated like standing on the first one.
    App().tableFind.TableFindText = QStringLiteral("r0c0");
    window->MenuEdit_Next_Clack();
    QCOMPARE(CurrentCell(window), qMakePair(0, 0));
    QVERIFY(m_messages->shown.isEmpty());
}

void Test_locate::hiddenColumnMatches_data()
{
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("fromCol");
    // With column 1 hidden, from (0, 0): the hit in (0, 1) makes its left neighbour (0, 0)
    // current, so the cell does not move; the next search goes on after (0, 1) to (1, 0), then to
    // (2, 2), and then comes the message.
    QTest::addColumn<QList<int>>("cells"); // row, column made current by each Next; -1, -1: the message
    // row 0: x      | needle | y
    // row 1: needle | z      | w
    // row 2: a      | b      | needle
    QTest::newRow("hidden middle column: the left neighbour, then on after it")
        << QList<int>{1} << 0 << QList<int>{0, 0, 1, 0, 2, 2, -1, -1};
    // The hit in (1, 0) is hidden and has no column in view to its left, so the one to its right,
    // (1, 2), becomes current. The search still goes on after (1, 0) and reaches (2, 2).
    QTest::newRow("only the last column in view")
        << QList<int>{0, 1} << 2 << QList<int>{1, 2, 2, 2, -1, -1};
}

void Test_locate::hiddenColumnMatches()
{
    QFETCH(QList<int>, hidden);
    QFETCH(int, fromCol);
    QFETCH(QList<int>, cells);
    frmTBLchild *window = OpenWindow({{QStringLiteral("x"), QStringLiteral("needle"), QStringLiteral("y")},
                                      {QStringLiteral("needle"), QStringLiteral("z"), QStringLiteral("w")},
                                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("needle")}});
    for (const int col : hidden)
        window->Grid()->SetColumnHidden(col, true);
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(0, fromCol));
    App().tableFind.TableFindText = QStringLiteral("needle");
    qsizetype messages = 0;
    for (qsizetype i = 0; i < cells.size(); i += 2) {
        // Kept because a miss has no position of its own in the data: the cell must simply be
        // where it was.
        const QPair<int, int> before = CurrentCell(window);
        window->MenuEdit_Next_Clack();
        if (cells.at(i) < 0) {
            QCOMPARE(m_messages->shown.size(), ++messages);
            QCOMPARE(CurrentCell(window), before);
        } else {
            QCOMPARE(m_messages->shown.size(), messages);
            QCOMPARE(CurrentCell(window), qMakePair(cells.at(i), cells.at(i + 1)));
        }
    }
}

void Test_locate::hiddenMatchForgottenWhenMoved()
{
    frmTBLchild *window = OpenWindow({{QStringLiteral("x"), QStringLiteral("needle"), QStringLiteral("y")},
                                      {QStringLiteral("needle"), QStringLiteral("z"), QStringLiteral("w")},
                                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("needle")}});
    window->Grid()->SetColumnHidden(1, true);
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(0, 2));
    App().tableFind.TableFindText = QStringLiteral("needle");
    // From (0, 2) the row is finished, so the first hit is the visible one in (1, 0). The hidden
    // one in (0, 1) lies behind the start and plays no part yet.
    window->MenuEdit_Next_Clack();
    QCOMPARE(CurrentCell(window), qMakePair(1, 0));
    // The hidden match of row 0 is behind; moved by hand, find starts at the new cell.
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(0, 0));
    window->MenuEdit_Next_Clack();
    QCOMPARE(CurrentCell(window), qMakePair(0, 0)); // (0, 1) is hidden: its neighbour
    // The last hit was the hidden (0, 1), shown as (0, 0). Going on from there would lead to (1,
    // 0); the answer (2, 2) shows that the scan started at the new cell (1, 2).
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(1, 2));
    window->MenuEdit_Next_Clack();
    QCOMPARE(CurrentCell(window), qMakePair(2, 2));
    // The second Next left the current cell at (0, 0), just as a miss would have. Only the absence
    // of a message proves that the hidden cell was found.
    QVERIFY(m_messages->shown.isEmpty());
}

void Test_locate::nextInAnotherWindow()
{
    frmTBLchild *first = OpenWindow({{QStringLiteral("alpha"), QStringLiteral("beta")},
                                     {QStringLiteral("gamma"), QStringLiteral("delta")}});
    frmTBLchild *second = OpenWindow({{QStringLiteral("x"), QStringLiteral("y")},
                                      {QStringLiteral("DELTA"), QStringLiteral("delta")}});
    m_host->Area()->setActiveSubWindow(first);
    // F3 sets the case option, which together with the text belongs to the application and not to
    // this window. That is what the second window relies on.
    FindWith(first, {QStringLiteral("type:delta"), QStringLiteral("F3"), QStringLiteral("Enter")});
    QCOMPARE(CurrentCell(first), qMakePair(1, 1));
    m_host->Area()->setActiveSubWindow(second);
    // Same text, same case setting: the exact "delta", not "DELTA".
    second->MenuEdit_Next_Clack();
    // "DELTA" in (1, 0) comes first in the scan and would be the hit with case ignored. Landing on
    // (1, 1) proves that the option was carried over.
    QCOMPARE(CurrentCell(second), qMakePair(1, 1));
    QCOMPARE(CurrentCell(first), qMakePair(1, 1));
    QVERIFY(m_messages->shown.isEmpty());
}

void Test_locate::optionsKeptForTheRun()
{
    frmTBLchild *window = OpenWindow({{QStringLiteral("apple pie"), QStringLiteral("x")},
                                      {QStringLiteral("apple"), QStringLiteral("Apple")}});
    // Ticked and left with Escape: the boxes still count.
    FindWith(window, {QStringLiteral("check:CheckWholeCell"), QStringLiteral("check:Check1"),
                      QStringLiteral("Escape")});
    // The boxes write to the find state as soon as they are clicked, so leaving with Escape does
    // not take them back. The find text behaves differently and needs a confirmation.
    QVERIFY(App().tableFind.WholeCell);
    QVERIFY(App().tableFind.TableFindCaseSensitive);
    QVERIFY(!App().tableFind.RegularExpression);
    // Each starts with the opposite of what is expected, so the checks fail if the dialog does not
    // come up.
    bool whole = false;
    bool exact = false;
    bool regex = true;
    OnNextModal<frmLocate>([&](frmLocate *dialog) {
        whole = Child<QCheckBox>(dialog, "CheckWholeCell")->isChecked();
        exact = Child<QCheckBox>(dialog, "Check1")->isChecked();
        regex = Child<QCheckBox>(dialog, "CheckRegularExpression")->isChecked();
        Play(dialog, {QStringLiteral("type:Apple"), QStringLiteral("Enter")});
    });
    window->MenuEdit_Find_Clack();
    QVERIFY(whole);
    QVERIFY(exact);
    QVERIFY(!regex);
    // Whole cell, exact case: neither "apple pie" nor "apple".
    QCOMPARE(CurrentCell(window), qMakePair(1, 1));
}

void Test_locate::invalidExpressionKeepsTheDialogOpen()
{
    frmTBLchild *window = OpenWindow(NamedCells(3, 3));
    App().tableFind.TableFindHistory = QStringLiteral("old\r");
    App().tableFind.TableFindText = QStringLiteral("before");
    bool openAfterError = false;
    QString messageSeen;
    QString entryAfterError;
    OnNextModal<frmLocate>([&](frmLocate *dialog) {
        Child<QCheckBox>(dialog, "CheckRegularExpression")->click();
        QTest::keyClicks(Entry(dialog), QStringLiteral("r(2"));
        // The message is recorded and answered at once, so this call returns with the dialog still
        // there and the following lines can look at it.
        QTest::keyClick(Entry(dialog), Qt::Key_Return);
        openAfterError = dialog->isVisible();
        messageSeen = m_messages->shown.isEmpty() ? QString() : m_messages->shown.last().text;
        entryAfterError = Entry(dialog)->text();
        QVERIFY(App().tableFind.TableFindText == QStringLiteral("before"));
        QVERIFY(!App().tableFind.TableFindAccepted);
        // Typing adds to the box, so without clearing it the broken "r(2" would stay in front of
        // the new expression.
        Entry(dialog)->clear();
        Play(dialog, {QStringLiteral("type:r[2-9]c[12]"), QStringLiteral("Enter")});
    });
    window->MenuEdit_Find_Clack();
    QVERIFY(openAfterError);
    QCOMPARE(entryAfterError, QStringLiteral("r(2"));
    QCOMPARE(messageSeen, QStringLiteral("This is not a valid regular expression:\r\n\r\n\"r(2\"\r\n\r\n"
                                         "missing closing parenthesis at position 4"));
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Warning);
    // The expression allows rows from 2 and columns 1 and 2. After (0, 0) the first such cell is
    // "r2c1".
    QCOMPARE(CurrentCell(window), qMakePair(2, 1));
    // The broken text never went into the history.
    QCOMPARE(App().tableFind.TableFindHistory, QStringLiteral("old\rr[2-9]c[12]\r"));

    // A text confirmed as plain and the box ticked afterwards: Next says what is wrong.
    App().tableFind.TableFindText = QStringLiteral("r(1");
    // The expression option is still on from the dialog, so the text set by hand is checked again
    // when Next uses it. That gives a second message, and the current cell does not move.
    window->MenuEdit_Next_Clack();
    QCOMPARE(m_messages->shown.size(), 2);
    QVERIFY(m_messages->shown.last().text.contains(QLatin1String("missing closing parenthesis")));
    QCOMPARE(CurrentCell(window), qMakePair(2, 1));
}

void Test_locate::millionRowsFoundAsLongWork()
{
    constexpr qint64 rows = 1000000;
    QTemporaryDir dir;
    const QString path = WriteLongTableFile(dir.path(), rows);
    QVERIFY(!path.isEmpty());
    // Read through the program's own reader, so the search runs on a store filled as for an opened
    // file and not cell by cell as in MakeTable.
    TableReadResult read = ReadTableFromFile(path);
    QVERIFY(read.ok());
    const TableIndex idx = App().tables.AllocateTableSlot();
    App().tables.Slot(idx).TablePath = path;
    ApplyReadResult(App().tables.Slot(idx), std::move(read));
    auto *window = new frmTBLchild;
    window->SetTag(QString::number(idx));
    m_host->AddTableWindow(window);
    window->BuildGridColumns(idx);
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(0, 1));

    const std::chrono::milliseconds delay = BusyBarDelay();
    // Without a delay the bar comes up at once. With the usual one a fast search could end before
    // it shows, and the checks on the captions would depend on the speed of the machine.
    SetBusyBarDelay(std::chrono::milliseconds(0));
    BarRecorder bar;
    for (const bool regex : {false, true}) {
        // The first pass leaves the current cell on the last row, so the second has to go back to
        // the top to scan the whole table again.
        window->Grid()->setCurrentIndex(window->Grid()->model()->index(0, 1));
        // Both match only "the last row", the first cell of the last row: the plain text because
        // case is ignored, the expression because the dot stands for the a. The scan has to pass
        // all the rows before it.
        App().tableFind.TableFindText = regex ? QStringLiteral("^the l.st") : QStringLiteral("THE LAST");
        App().tableFind.RegularExpression = regex;
        bar.captions.clear();
        bar.duringWork = false;
        QElapsedTimer clock;
        clock.start();
        window->MenuEdit_Next_Clack();
        // Taken right after the call, so the comparisons do not count. The limit further down
        // applies to the plain text alone; the expression has none.
        const qint64 ms = clock.elapsed();
        QCOMPARE(CurrentCell(window), qMakePair(int(rows - 1), 0));
        QVERIFY(m_messages->shown.isEmpty());
        // Run as long work: the bar showed while it ran.
        QVERIFY(!bar.captions.isEmpty());
        QCOMPARE(bar.captions.first(), regex ? QStringLiteral("Finding \"^the l.st\"")
                                             : QStringLiteral("Finding \"THE LAST\""));
        // Proves that the bar was shown while the work was still running and not once the search
        // had finished. The next line checks that the work is over when the call returns.
        QVERIFY(bar.duringWork);
        QVERIFY(!BusyWorkRunning());
        // Plain text: two million cells in well under a second.
        if (!regex)
            QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }
    SetBusyBarDelay(delay);
}

void Test_locate::findThroughTheMainWindow()
{
    // The program's own main window: Ctrl+F opens the dialog; F3 and F12 there are the
    // dialog's, not the main window's ("Export" and "Edit cell" behind it).
    m_host.reset();
    QTemporaryDir dir;
    // Given before the main window is made. Both folders are the temporary one, which goes when
    // the test ends.
    App().SetStartValues(dir.path(), dir.path());
    frmMDIParent main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const TableIndex idx = MakeTable(NamedCells(3, 3));
    auto *window = new frmTBLchild;
    window->SetTag(QString::number(idx));
    main.AddTableWindow(window);
    window->BuildGridColumns(idx);
    TableGrid *grid = window->Grid();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus();
    // Ctrl+F is a shortcut of the main window, and Qt passes shortcuts on only in the active
    // window. Without activating it and waiting for that, the key would have no effect and no
    // dialog would open.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));

    bool shown = false;
    bool exactAfterF3 = false;
    OnNextModal<frmLocate>([&](frmLocate *dialog) {
        shown = true;
        QTest::keyClicks(Entry(dialog), QStringLiteral("R2C2"));
        QTest::keyClick(Entry(dialog), Qt::Key_F3);
        // Read between the two presses of F3. The second turns the option off again; otherwise
        // "R2C2" would not match the cell "r2c2".
        exactAfterF3 = App().tableFind.TableFindCaseSensitive;
        QTest::keyClick(Entry(dialog), Qt::Key_F3);
        QTest::keyClick(Entry(dialog), Qt::Key_F12);
    });
    // The real key instead of the menu handler, so the way from the keyboard to the dialog is
    // tested too. The call returns only after F12 has closed the dialog.
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(shown);
    QVERIFY(exactAfterF3);
    QVERIFY(!App().tableFind.TableFindCaseSensitive);
    QCOMPARE(CurrentCell(window), qMakePair(2, 2));
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(main.focusWidget(), grid);
    // cleanup() closes only the windows of m_host, which is gone here, so the window is closed by
    // hand before the local main window is destroyed.
    window->CloseAsked();
}

// Makes a QApplication, which the widgets need, and runs the slots. The include after it brings in
// the meta-object code of Test_locate, which is required because a class with Q_OBJECT is defined
// in a source file.
QTEST_MAIN(Test_locate)
#include "tst_locate.moc"
