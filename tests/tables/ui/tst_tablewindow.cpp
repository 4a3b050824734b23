/*
 * Runs a table's window inside an MDI host and drives it largely as a user would, with keys and
 * clicks, then reads the results from the slot, the grid and the recorded message boxes. Fixture
 * fills a slot in a fresh store, and Open builds the window later, so a test can still change the
 * slot in between. Answers to questions are set before the key that raises them, and modal dialogs
 * are handled by a timer started beforehand. Some tests use a table of a million rows, written to
 * a file and read by the program's own reader.
 */
#include "appstate.h"
#include "frmnamesize.h"
#include "frmtblchild.h"
#include "mditesthost.h"
#include "recordingmessenger.h"
#include "tablegrid.h"
#include "tablemodel.h"
#include "tableread.h"
#include "tablewindowhost.h"
#include "twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

/** A table of @p rows rows by 2 columns ("r<row>c<col>") in a fresh store, shown in its window. */
struct Fixture
{
    // Only the slot is prepared here. With 0 rows it is left empty, for tests that fill it from a
    // file.
    explicit Fixture(int rows = 3)
    {
        ResetApp();
        idx = App().tables.AllocateTableSlot();
        TableSlot &t = table();
        t.TablePath = QStringLiteral("/data/people.tbx");
        t.TableColCount = 2;
        t.TableColCaptions = {QStringLiteral("Name"), QStringLiteral("Age")};
        for (int r = 0; r < rows; ++r) {
            t.AppendRow();
            t.SetCell(r, 0, QStringLiteral("r%1c0").arg(r));
            t.SetCell(r, 1, QStringLiteral("r%1c1").arg(r));
        }
        // Cleared so that a mark found later comes from the test's own actions.
        t.TableModified = false;
    }
    // Builds the window once the slot is ready. The columns, the font and the cell sizes are taken
    // from the slot as it is at this moment, so later changes to it need the matching call again.
    void Open()
    {
        window = new frmTBLchild;
        // The slot's number goes to the window as text in its tag, before the host receives the
        // window.
        window->SetTag(QString::number(idx));
        host.AddTableWindow(window);
        window->BuildGridColumns(idx);
        window->ApplyTableFont();
        window->ApplyCellSize();
        // Checks on visibility, positions and focus need the host window to be on the screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(host.HostWindow()));
    }
    // Works after the window has closed too: a released slot stays in the store and can still be
    // read.
    TableSlot &table() { return App().tables.Slot(idx); }
    TableGrid *grid() const { return window->Grid(); }

    // Declared before the host, so it is made first and destroyed last, and is still there while
    // the host goes down.
    RecordingMessenger messages;
    MdiTestHost host;
    TableIndex idx = 0;
    // Becomes null by itself when the closed window is deleted, which is how the tests tell that
    // it has gone.
    QPointer<frmTBLchild> window;
};

/** Lets the closing window go (closing deletes it later). */
void SettleEvents()
{
    // processEvents by itself can leave deferred deletions waiting, so they are sent explicitly
    // before the other events are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestTableWindow : public QObject
{
    Q_OBJECT
private slots:
    void buildGridColumnsShowsTheTable();
    void firstActivationClearsModified();
    void applyCellSize_data();
    void applyCellSize();
    void applyTableFontIsCumulative();
    void altQAsksTheSaveQuestion_data();
    void altQAsksTheSaveQuestion();
    void unchangedTableClosesWithoutQuestion();
    void closingKeepsTheGridSizes();
    void clearKeyIsConsumed();
    void ctrl1ChoosesTheFont();
    void nameSizeOpensAtTheTablesChoice();
    void nameSizeApplies_data();
    void nameSizeApplies();
    void typingAddsAndCtrlDeleteDeletes();
    void navigation();
    void cellButtonSitsInTheCurrentCell();
    void windowSizeToggles();
    void deletingSeveralRowsAsks_data();
    void deletingSeveralRowsAsks();
    void millionRowsJumpToTheEnd();
    void millionRowsAllDeletedAtOnce();
    void closingGivesTheMemoryBack();
    void rowSelectionKeepsItsOrder_data();
    void rowSelectionKeepsItsOrder();
    void moveToCellSkipsHiddenColumns_data();
    void moveToCellSkipsHiddenColumns();
    void clickedHeadingIsTheSelectedColumn();
};

void TestTableWindow::buildGridColumnsShowsTheTable()
{
    Fixture f;
    f.Open();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("/data/people.tbx"));
    QAbstractItemModel *model = f.grid()->model();
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Age"));
    // The three rows and the new-row line.
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("r2c1"));
    QVERIFY(f.grid()->wordWrap());
    // Fixed heights keep the header from measuring the contents of the rows, which matters for
    // very long tables.
    QCOMPARE(f.grid()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    // A table without columns keeps the grid as it is but still takes the path as caption.
    f.table().TableColCount = 0;
    f.table().TablePath = QStringLiteral("/data/empty.tbx");
    f.window->BuildGridColumns(f.idx);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("/data/empty.tbx"));
    // The title has changed, but the grid still has the two columns it was built with.
    QCOMPARE(model->columnCount(), 2);
}

void TestTableWindow::firstActivationClearsModified()
{
    Fixture f;
    App().settings.TableColour = 0x0000FF; // red
    // Set before the window opens, so that the first activation has a mark to clear.
    f.table().TableModified = true;
    f.Open();
    QVERIFY(f.window->isMaximized());
    QVERIFY(!f.table().TableModified);
    QCOMPARE(f.grid()->palette().color(QPalette::Base), QColor(255, 0, 0));
    // The grid has fetched and shown rows since: that is no change.
    f.grid()->viewport()->repaint();
    QVERIFY(!f.table().TableModified);

    // A system colour code takes its colour from the palette, so the result is compared with the
    // application's own and not with a fixed value.
    f.window->SetGridBackColour(-2147483643); // the system's window background
    QCOMPARE(f.grid()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

void TestTableWindow::applyCellSize_data()
{
    QTest::addColumn<int>("heightCode");
    QTest::addColumn<int>("widthCode");
    QTest::addColumn<int>("rowTwips"); // -1: left as it was
    QTest::addColumn<int>("columnTwips");
    QTest::newRow("0") << 0 << 0 << 600 << 1040;
    QTest::newRow("4") << 4 << 4 << 3200 << 4000;
    QTest::newRow("5 lower than 4") << 5 << 5 << 3000 << 5000;
    // Neither 7 nor -3 is a known size code, so both sizes stay as they were.
    QTest::newRow("other codes leave the sizes") << 7 << -3 << -1 << -1;
}

void TestTableWindow::applyCellSize()
{
    QFETCH(int, heightCode);
    QFETCH(int, widthCode);
    QFETCH(int, rowTwips);
    QFETCH(int, columnTwips);
    Fixture f;
    f.Open(); // codes 1 and 2 of a new slot
    const int rowBefore = f.grid()->rowHeight(0);
    const int columnBefore = f.grid()->columnWidth(1);
    // A new slot starts with height code 1, which is 1200 twips, and width code 2, which is 2000.
    QCOMPARE(rowBefore, Twips::ToPixels(1200));
    QCOMPARE(columnBefore, Twips::ToPixels(2000));
    f.table().TableCellHeight = heightCode;
    f.table().TableCellWidth = widthCode;
    f.window->ApplyCellSize();
    // Row 2 is checked although row 0 was measured before: one height applies to the whole grid.
    QCOMPARE(f.grid()->rowHeight(2), rowTwips < 0 ? rowBefore : Twips::ToPixels(rowTwips));
    QCOMPARE(f.grid()->columnWidth(0), columnTwips < 0 ? columnBefore : Twips::ToPixels(columnTwips));
    QCOMPARE(f.grid()->columnWidth(1), columnTwips < 0 ? columnBefore : Twips::ToPixels(columnTwips));
}

// The style code is laid over the font the grid already has: 2 and then 3 give bold and italic
// together, and only 1 takes them off again. The size is replaced each time.
void TestTableWindow::applyTableFontIsCumulative()
{
    Fixture f;
    f.Open();
    QCOMPARE(f.grid()->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(f.grid()->font().pointSize(), 9);
    f.table().TableFontStyle = 2; // Boldface
    f.window->ApplyTableFont();
    f.table().TableFontStyle = 3; // Italic
    f.table().TableFontName.clear(); // an empty name keeps the font name
    f.table().TableFontSize = 12;
    f.window->ApplyTableFont();
    QVERIFY(f.grid()->font().bold());
    QVERIFY(f.grid()->font().italic());
    QCOMPARE(f.grid()->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(f.grid()->font().pointSize(), 12);
    f.table().TableFontStyle = 1; // Normal
    f.window->ApplyTableFont();
    QVERIFY(!f.grid()->font().bold());
    QVERIFY(!f.grid()->font().italic());
}

void TestTableWindow::altQAsksTheSaveQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // The test runs once with an answer that stops the closing and once with one that lets it go
    // on without saving.
    QTest::newRow("Cancel keeps the window") << int(MessageButton::Cancel) << false;
    QTest::newRow("No closes it") << int(MessageButton::No) << true;
}

void TestTableWindow::altQAsksTheSaveQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    Fixture f;
    f.Open();
    // An edit made in the grid makes the table modified.
    f.grid()->model()->setData(f.grid()->model()->index(0, 0), QStringLiteral("changed"));
    QVERIFY(f.table().TableModified);
    // Has to be set before the key, because the question is asked and answered while the key is
    // being handled.
    f.messages.Answer(static_cast<MessageButton>(answer));

    QTest::keyClick(f.grid(), Qt::Key_Q, Qt::AltModifier);
    SettleEvents();

    QCOMPARE(f.messages.shown.size(), 1);
    const MessageRequest &asked = f.messages.shown.first();
    QCOMPARE(asked.icon, MessageIcon::Warning);
    QCOMPARE(asked.text, QStringLiteral("/data/people.tbx\r\n\r\nDo you want to save this table to disk ?\r\n"));
    QCOMPARE(asked.title, QStringLiteral("Lattica"));
    QCOMPARE(asked.buttons, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    // Window and slot go together: after No both are gone or free, after Cancel both are still in
    // use.
    QCOMPARE(f.window.isNull(), closed);
    QCOMPARE(f.table().TableSlotFree, closed);
    // A closed table gives its cells up; one still open keeps the edit.
    QCOMPARE(f.table().Cell(0, 0), closed ? QString() : QStringLiteral("changed"));
    if (closed) // the freed slot is the next one handed out
        QCOMPARE(App().tables.AllocateTableSlot(), f.idx);
}

void TestTableWindow::unchangedTableClosesWithoutQuestion()
{
    // At the default row height 60 rows do not fit on a screen, so scrolling to the bottom really
    // fetches other rows.
    Fixture f(60);
    f.Open();
    // Scrolling makes the grid fetch many rows: still no change.
    f.grid()->scrollToBottom();
    f.grid()->viewport()->repaint();
    f.grid()->scrollToTop();
    f.grid()->viewport()->repaint();
    QTest::keyClick(f.grid(), Qt::Key_Q, Qt::AltModifier);
    SettleEvents();
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(f.window.isNull());
    QVERIFY(f.table().TableSlotFree);
}

void TestTableWindow::closingKeepsTheGridSizes()
{
    Fixture f;
    f.Open();
    f.table().TableCellHeight = 4;
    f.window->ApplyCellSize();
    // Set on the grid and not in the slot, so the width kept at closing has to come from the grid
    // itself.
    f.grid()->setColumnWidth(0, 100); // the user widened the column since
    f.window->close();
    SettleEvents();
    QVERIFY(f.window.isNull());
    // 100 pixels at 15 twips each.
    QCOMPARE(App().settings.LastGridColumnWidth, 1500);
    // 3200 twips are 213.3 pixels at 15 twips each, so the height read back from the grid is no
    // longer exactly 3200. The expected value takes the same way there and back.
    QCOMPARE(App().settings.LastGridRowHeight, Twips::FromPixels(Twips::ToPixels(3200)));
}

void TestTableWindow::clearKeyIsConsumed()
{
    Fixture f;
    f.Open();
    // With a current cell, a key that reached the grid's own handling could start an edit there;
    // the checks at the end rule that out.
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    QString opened;
    QStringList lines;
    // The key below does not return while its dialog is open. The timer fires inside the dialog's
    // event loop, reads the contents there and closes it.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        // Without a dialog the texts stay empty and the comparisons after the key fail, instead of
        // a null pointer being used here.
        if (!dialog)
            return;
        opened = dialog->windowTitle();
        if (auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstClient"))) {
            for (int row = 0; row < list->count(); ++row)
                lines.append(list->item(row)->text());
        }
        // Without this the dialog would stay open and the test would hang in the key click.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(f.grid(), Qt::Key_Clear);
    QCOMPARE(opened, QStringLiteral("Currently loaded tables"));
    QCOMPARE(lines, QStringList{QStringLiteral("     1   /data/people.tbx")});
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!f.grid()->findChild<QPlainTextEdit *>()); // the grid did not start an edit
    QCOMPARE(f.table().Cell(0, 0), QStringLiteral("r0c0"));
}

void TestTableWindow::ctrl1ChoosesTheFont()
{
    Fixture f;
    f.Open();
    bool seen = false;
    // Queued before the key, since Ctrl+1 opens a modal dialog and the test goes on only after it
    // has closed.
    QTimer::singleShot(0, this, [&seen] {
        auto *dialog = qobject_cast<frmNameSize *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        dialog->lstAttr->setCurrentRow(2); // Boldface
        dialog->lstSize->setCurrentRow(6); // 14
        // Enter in any of the three lists applies the whole choice, including the size picked in
        // another list.
        QTest::keyClick(dialog->lstAttr, Qt::Key_Return);
    });
    QTest::keyClick(f.grid(), Qt::Key_1, Qt::ControlModifier);
    // Tells a dialog that never came up from one whose choice had no effect.
    QVERIFY(seen);
    QCOMPARE(f.table().TableFontStyle, 2);
    QCOMPARE(f.table().TableFontSize, 14);
    QVERIFY(f.grid()->font().bold());
    QCOMPARE(f.grid()->font().pointSize(), 14);
}

void TestTableWindow::nameSizeOpensAtTheTablesChoice()
{
    TableSlot table;
    // The stored numbers are rows of the lists: name row 4 is Courier New, size row 3 is 10, and
    // style 2 is Boldface.
    table.TableFontNameIndex = 4;
    table.TableFontSizeIndex = 3;
    table.TableFontStyle = 2;
    frmNameSize dialog(&table);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set font name and size"));
    QCOMPARE(dialog.lstName->currentItem()->text(), QStringLiteral("Courier New"));
    QCOMPARE(dialog.lstSize->currentItem()->text(), QStringLiteral("10"));
    QCOMPARE(dialog.lstAttr->currentItem()->text(), QStringLiteral("Boldface"));
    QCOMPARE(dialog.lstName->count(), 13);
    QCOMPARE(dialog.lstSize->count(), 12);
    // Eight entries for the style codes 0 to 7; the row is the code.
    QCOMPARE(dialog.lstAttr->count(), 8);
    QCOMPARE(dialog.cmdApply->text(), QStringLiteral("&Apply"));
    QCOMPARE(dialog.cmdCancel->text(), QStringLiteral("&Cancel"));
}

void TestTableWindow::nameSizeApplies_data()
{
    // A word for the way the dialog is left, which the test turns into a click, a key or a signal.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("applied");
    QTest::newRow("Apply button") << QStringLiteral("button") << true;
    QTest::newRow("Enter in a list") << QStringLiteral("enter") << true;
    QTest::newRow("minus in a list") << QStringLiteral("minus") << true;
    QTest::newRow("double click") << QStringLiteral("double") << true;
    QTest::newRow("Escape in a list") << QStringLiteral("escape") << false;
    QTest::newRow("Cancel button") << QStringLiteral("cancel") << false;
}

void TestTableWindow::nameSizeApplies()
{
    QFETCH(QString, how);
    QFETCH(bool, applied);
    TableSlot table;
    // The dialog works on this slot through the pointer, so the slot has to outlive it.
    frmNameSize dialog(&table);
    dialog.show();
    dialog.lstName->setCurrentRow(1);  // Arial
    dialog.lstSize->setCurrentRow(5);  // 12
    dialog.lstAttr->setCurrentRow(3);  // Italic
    if (how == QLatin1String("button"))
        QTest::mouseClick(dialog.cmdApply, Qt::LeftButton);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(dialog.lstSize, Qt::Key_Return);
    else if (how == QLatin1String("minus"))
        QTest::keyClick(dialog.lstName, Qt::Key_Minus);
    else if (how == QLatin1String("double"))
        emit dialog.lstAttr->itemDoubleClicked(dialog.lstAttr->currentItem());
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog.lstAttr, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);

    // The dialog closes whichever way is taken; only Applied and the slot tell the two outcomes
    // apart.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Applied(), applied);
    QCOMPARE(table.TableFontName, applied ? QStringLiteral("Arial") : QStringLiteral("Verdana"));
    // 12 is row 5 of the sizes. After Escape or Cancel the slot still has the values of a new one.
    QCOMPARE(table.TableFontSize, applied ? 12 : 9);
    QCOMPARE(table.TableFontStyle, applied ? 3 : 0);
    QCOMPARE(table.TableFontNameIndex, applied ? 1 : 0);
    QCOMPARE(table.TableFontSizeIndex, applied ? 5 : 0);
}

void TestTableWindow::typingAddsAndCtrlDeleteDeletes()
{
    Fixture f;
    f.Open();
    TableGrid *grid = f.grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(3, 1)); // the new-row line
    // The key that opens the editor is also its first character, so with the "2" typed next the
    // cell holds "42".
    QTest::keyClick(grid, Qt::Key_4);
    auto *editor = grid->findChild<QPlainTextEdit *>(QStringLiteral("cellEditor"));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("2"));
    // The row is appended on this commit, not when the editor opens.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(f.table().TableRowCount, 4);
    QCOMPARE(f.table().Cell(3, 1), QStringLiteral("42"));
    QVERIFY(f.table().Cell(3, 0).isEmpty());
    QVERIFY(f.table().TableModified);
    QCOMPARE(grid->model()->rowCount(), 5);

    f.table().TableModified = false;
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Ctrl+Delete takes the current row without a selection and without a question. Row 1 moves
    // up, and the current row stays at 0.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.table().TableRowCount, 3);
    QVERIFY(f.table().TableModified);
    QCOMPARE(f.table().Cell(0, 0), QStringLiteral("r1c0"));
    QCOMPARE(grid->currentIndex().row(), 0);

    // Rows selected whole through their headers go with Delete, after a question.
    grid->selectRow(0);
    // Select without clearing adds row 1 to row 0. Rows 0 and 1 go, and the row holding "42" moves
    // from index 2 to 0.
    grid->selectionModel()->select(grid->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.messages.Answer(MessageButton::Yes);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(f.table().TableRowCount, 1);
    QCOMPARE(f.table().Cell(0, 1), QStringLiteral("42"));

    // Delete on a single cell deletes nothing; the new-row line cannot be deleted.
    grid->clearSelection();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Delete);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.table().TableRowCount, 1);
}

void TestTableWindow::navigation()
{
    Fixture f(50);
    f.Open();
    TableGrid *grid = f.grid();
    // Row 5 is less than one step from the top, so the first move up has to stop at row 0 instead
    // of going negative.
    grid->setCurrentIndex(grid->model()->index(5, 1));
    f.window->MoveUpRows();
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(grid->currentIndex().column(), 1);
    f.window->MoveDownRows();
    f.window->MoveDownRows();
    // Each step is 20 rows: two from row 0 end at 40.
    QCOMPARE(grid->currentIndex().row(), 40);
    f.window->MoveDownRows(); // stops at the last line
    // 40 + 20 would be 60, but the last line is 50, the new-row line. The step up from there gives
    // 30.
    QCOMPARE(grid->currentIndex().row(), grid->model()->rowCount() - 1);
    f.window->MoveUpRows();
    QCOMPARE(grid->currentIndex().row(), 30);
    f.window->GoToFirstColumn();
    QCOMPARE(grid->currentIndex(), grid->model()->index(30, 0));
    f.window->GoToLastColumn();
    QCOMPARE(grid->currentIndex(), grid->model()->index(30, 1));
    // The menu routes by name reach the same routines.
    f.window->mnuNavigate_FirstCol_Clack();
    QCOMPARE(grid->currentIndex().column(), 0);
    f.window->mnuNavigate_Beginning_Clack();
    // This menu entry goes one step up, from 30 to 10, and not to the first row.
    QCOMPARE(grid->currentIndex().row(), 10);
    QVERIFY(!f.table().TableModified);
}

void TestTableWindow::cellButtonSitsInTheCurrentCell()
{
    Fixture f;
    f.Open();
    TableGrid *grid = f.grid();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QToolButton *button = grid->CellButton();
    QVERIFY(button->isVisible());
    // The button has to lie wholly within the current cell, so that it hides nothing of the
    // neighbours.
    QVERIFY(grid->visualRect(grid->currentIndex()).contains(button->geometry()));
    QSignalSpy clicked(grid, &TableGrid::cellButtonClicked);
    // The button opens the cell editor.
    QString opened;
    // The click opens a modal editor and returns only after it has closed, so the timer has to
    // close it from inside.
    QTimer::singleShot(0, this, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            opened = dialog->objectName();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 1);
    QCOMPARE(opened, QStringLiteral("frmEdOptions"));
    QVERIFY(!QApplication::activeModalWidget());
    // Leaving the editor with Escape keeps the cell's text.
    QCOMPARE(f.table().Cell(1, 1), QStringLiteral("r1c1"));
}

void TestTableWindow::windowSizeToggles()
{
    Fixture f;
    f.Open();
    // The window opens maximized, so the first toggle restores it and the menu entry maximizes it
    // again.
    QVERIFY(f.window->isMaximized());
    f.window->ToggleWindowSize();
    QVERIFY(!f.window->isMaximized());
    f.window->mnuWindow_Size_Clack();
    QVERIFY(f.window->isMaximized());
}

void TestTableWindow::deletingSeveralRowsAsks_data()
{
    QTest::addColumn<QList<int>>("rows");   // selected whole through their headers
    QTest::addColumn<bool>("ctrl");         // Ctrl+Delete instead of Delete
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");  // empty: none asked
    QTest::addColumn<QStringList>("left");  // column 0 of the rows left
    const QString two = QStringLiteral("Delete  >   2   <  rows ?");
    QTest::newRow("two rows, yes") << QList<int>{0, 2} << false << int(MessageButton::Yes) << two
                                   << QStringList{QStringLiteral("r1c0"), QStringLiteral("r3c0")};
    QTest::newRow("two rows, no") << QList<int>{0, 2} << false << int(MessageButton::No) << two
                                  << QStringList{QStringLiteral("r0c0"), QStringLiteral("r1c0"),
                                                 QStringLiteral("r2c0"), QStringLiteral("r3c0")};
    // The answer is No, yet the row goes: a question asked here would have kept it.
    QTest::newRow("one row goes without a question")
        << QList<int>{1} << false << int(MessageButton::No) << QString()
        << QStringList{QStringLiteral("r0c0"), QStringLiteral("r2c0"), QStringLiteral("r3c0")};
    // Rows 0 to 2 are selected but row 3 is current, and only row 3 goes.
    QTest::newRow("Ctrl+Delete takes the current row only")
        << QList<int>{0, 1, 2} << true << int(MessageButton::Yes) << QString()
        << QStringList{QStringLiteral("r0c0"), QStringLiteral("r1c0"), QStringLiteral("r2c0")};
}

void TestTableWindow::deletingSeveralRowsAsks()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, ctrl);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    Fixture f(4);
    f.Open();
    TableGrid *grid = f.grid();
    grid->setFocus();
    for (int row : rows)
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell to row 3 and leaves the selected rows alone; the usual call
    // would replace the selection.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(3, 0), QItemSelectionModel::NoUpdate);
    f.messages.Answer(static_cast<MessageButton>(answer));
    QTest::keyClick(grid, Qt::Key_Delete, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    if (question.isEmpty()) {
        QVERIFY(f.messages.shown.isEmpty());
    } else {
        QCOMPARE(f.messages.shown.size(), 1);
        const MessageRequest &box = f.messages.shown.first();
        QCOMPARE(box.text, question);
        QCOMPARE(box.icon, MessageIcon::Warning);
        QCOMPARE(box.buttons, MessageButton::Yes | MessageButton::No);
        // Pressing Enter without reading keeps the rows.
        QCOMPARE(box.defaultButton, MessageButton::No);
    }
    QStringList seen;
    for (qint64 r = 0; r < f.table().TableRowCount; ++r)
        seen.append(f.table().Cell(r, 0));
    QCOMPARE(seen, left);
    QCOMPARE(grid->model()->rowCount(), int(left.size() + 1));
}

namespace {

/** Writes a table file of @p rows rows ("alpha", "beta"), the last row's first cell "the last row". */
QString WriteLongTableFile(const QString &folder, qint64 rows)
{
    // The header lines start with an exclamation mark and end with the two captions. A row opens
    // with @row_, and each cell is a @col_ line, numbered from 1, with its text on the next line.
    QByteArray bytes(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n!Name\r\n!Kind\r\n");
    const QByteArray row("@row_\r\n@col_1\r\nalpha\r\n@col_2\r\nbeta\r\n");
    // Room for the whole file at once, so the array is not moved while it grows. The last row is 7
    // bytes longer than the others, which the 64 spare bytes cover.
    bytes.reserve(bytes.size() + row.size() * rows + 64);
    for (qint64 r = 0; r < rows - 1; ++r)
        bytes.append(row);
    bytes.append("@row_\r\n@col_1\r\nthe last row\r\n@col_2\r\nbeta\r\n");
    const QString path = folder + QStringLiteral("/million.tbx");
    QFile file(path);
    // A file that cannot be opened or is written only in part gives an empty path, which the
    // caller checks.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

/** Reads @p rows rows from a file in @p dir by the program's own reader into @p f, and shows them. */
void OpenFromFile(Fixture &f, const QTemporaryDir &dir, qint64 rows)
{
    const QString path = WriteLongTableFile(dir.path(), rows);
    QVERIFY(!path.isEmpty());
    TableReadResult read = ReadTableFromFile(path);
    QVERIFY(read.ok());
    // Path and contents go into the slot before Open, because the window takes its title, columns
    // and sizes from there.
    f.table().TablePath = path;
    ApplyReadResult(f.table(), std::move(read));
    f.Open();
}

} // namespace

void TestTableWindow::millionRowsJumpToTheEnd()
{
    constexpr qint64 rows = 1000000;
    QTemporaryDir dir;
    Fixture f(0);
    QElapsedTimer clock;
    // Started before the file is written, so the limit at the end covers writing, reading, opening
    // and moving about.
    clock.start();
    OpenFromFile(f, dir, rows);
    TableGrid *grid = f.grid();
    QCOMPARE(grid->model()->rowCount(), int(rows + 1));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // The rows are 0 to 999999, so index 1000000 is the line below them.
    QCOMPARE(grid->currentIndex().row(), int(rows)); // the new-row line
    grid->viewport()->repaint();
    const QModelIndex last = grid->model()->index(int(rows - 1), 0);
    // Moving the current cell is not enough: the view has to have scrolled so that the last row is
    // in sight.
    QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(last)));
    QCOMPARE(last.data().toString(), QStringLiteral("the last row"));
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("alpha"));
    // Every answer comes from the store as it is now: the grid holds no copy.
    f.table().SetCell(rows - 1, 0, QStringLiteral("changed behind the grid"));
    QCOMPARE(last.data().toString(), QStringLiteral("changed behind the grid"));
    QVERIFY(!f.table().TableModified);
    // Measuring or copying a million rows would take far longer.
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
}

void TestTableWindow::millionRowsAllDeletedAtOnce()
{
    // Deleted one row at a time, a million rows froze the window for an hour.
    QTemporaryDir dir;
    Fixture f(0);
    OpenFromFile(f, dir, 1000000);
    TableGrid *grid = f.grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(5, 1));
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    f.messages.Answer(MessageButton::Yes);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(f.messages.shown.size(), 1);
    // The count is that of the table's rows; the new-row line is not counted, though Ctrl+A
    // selects everything.
    QCOMPARE(f.messages.shown.first().text, QStringLiteral("Delete  >   1000000   <  rows ?"));
    QCOMPARE(f.table().TableRowCount, qint64(0));
    QCOMPARE(grid->model()->rowCount(), 1); // the new-row line alone
    QVERIFY(f.table().TableModified);
}

namespace {
/** The memory the process holds now, in bytes (0 where the system does not tell). */
qint64 ResidentBytes()
{
    // Linux lists the resident memory here in a line that starts with VmRSS: and gives the size in
    // kB.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}
} // namespace

void TestTableWindow::closingGivesTheMemoryBack()
{
    // Where this file does not exist ResidentBytes would return 0 both times and the difference
    // would mean nothing.
    if (!QFile::exists(QStringLiteral("/proc/self/status")))
        QSKIP("the system does not tell a process's memory");
    QTemporaryDir dir;
    Fixture f(0);
    OpenFromFile(f, dir, 1000000);
    const qint64 held = f.table().TableCells.MemoryUsed();
    // A row takes 36 bytes in the file, so a million rows make about 36 million; the references
    // for two million cells take the sum past 40 million.
    QVERIFY(held > 40 * 1000 * 1000); // the file's bytes and a reference for each cell
    const qint64 open = ResidentBytes();
    f.window->close();
    // The closed window is deleted only here, so the memory must not be measured earlier.
    SettleEvents();
    QVERIFY(f.table().TableSlotFree);
    QCOMPARE(f.table().TableCells.MemoryUsed(), qint64(0));
    QCOMPARE(f.table().TableRowCount, qint64(0));
    // Most of it is back with the system, not only with the program's own heap.
    const qint64 freed = open - ResidentBytes();
    QVERIFY2(freed > held * 8 / 10, qPrintable(QStringLiteral("%1 of %2 bytes given back").arg(freed).arg(held)));
}

void TestTableWindow::rowSelectionKeepsItsOrder_data()
{
    QTest::addColumn<QList<int>>("clicks");    // first, last of each row range, selected one after the other
    QTest::addColumn<QList<qint64>>("order");  // first, last of each span of the row selection
    QTest::addColumn<qint64>("count");
    // The spans come in the order in which they were selected, not sorted by row.
    QTest::newRow("later rows first") << QList<int>{7, 7, 2, 2, 5, 5} << QList<qint64>{7, 7, 2, 2, 5, 5} << qint64(3);
    QTest::newRow("a range, then a row inside it") << QList<int>{2, 6, 4, 4} << QList<qint64>{2, 6} << qint64(5);
    // Rows 5 to 8 come first. Of 2 to 6 only 2 to 4 are new, so the second span ends at 4 and the
    // count is 4 + 3 = 7.
    QTest::newRow("overlapping ranges") << QList<int>{5, 8, 2, 6} << QList<qint64>{5, 8, 2, 4} << qint64(7);
    // With ten rows the new-row line has index 10, so 8 to 10 is cut to 8 and 9.
    QTest::newRow("the new-row line is no row") << QList<int>{8, 10} << QList<qint64>{8, 9} << qint64(2);
}

void TestTableWindow::rowSelectionKeepsItsOrder()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<qint64>, order);
    QFETCH(qint64, count);
    Fixture f(10);
    f.Open();
    TableGrid *grid = f.grid();
    for (qsizetype i = 0; i + 1 < clicks.size(); i += 2) {
        // From the first to the last row of the range and across both columns, added to what is
        // already selected.
        const QItemSelection rows(grid->model()->index(clicks.at(i), 0),
                                  grid->model()->index(clicks.at(i + 1), 1));
        grid->selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QList<qint64> seen;
    for (const RowSpan &span : grid->RowSelectionInOrder())
        seen << span.first << span.last;
    QCOMPARE(seen, order);
    QCOMPARE(grid->SelectedRowCount(), count);
}

void TestTableWindow::moveToCellSkipsHiddenColumns_data()
{
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("current"); // -1: nothing can be current
    QTest::newRow("a column in view") << QList<int>{} << 3 << 3;
    // Column 5 is one step from 4, and column 2 is two steps away.
    QTest::newRow("hidden: the nearest in view") << QList<int>{3, 4} << 4 << 5;
    // Columns 2 and 4 are both one step from 3; the left one is taken.
    QTest::newRow("hidden, a tie: the left one") << QList<int>{3} << 3 << 2;
    QTest::newRow("every column hidden") << QList<int>{0, 1, 2, 3, 4, 5} << 1 << -1;
}

void TestTableWindow::moveToCellSkipsHiddenColumns()
{
    QFETCH(QList<int>, hidden);
    QFETCH(int, col);
    QFETCH(int, current);
    Fixture f(50);
    // Changed before Open, so that the grid is built with six columns instead of the fixture's
    // two.
    f.table().TableColCount = 6;
    f.table().TableColCaptions = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                  QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    f.Open();
    TableGrid *grid = f.grid();
    for (int c : hidden)
        grid->SetColumnHidden(c, true);
    // The return value is the column actually reached, which differs from the one asked for when
    // that is hidden.
    QCOMPARE(grid->MoveToCell(40, col), current);
    if (current >= 0) {
        QCOMPARE(grid->currentIndex(), grid->model()->index(40, current));
        // Row 40 is well below the first screen, so the grid also has to scroll to it.
        QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
    }
}

void TestTableWindow::clickedHeadingIsTheSelectedColumn()
{
    Fixture f;
    f.Open();
    TableGrid *grid = f.grid();
    QCOMPARE(grid->SelectedColumn(), -1);
    QHeaderView *headings = grid->horizontalHeader();
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                      QPoint(headings->sectionViewportPosition(1) + 5, headings->height() / 2));
    QCOMPARE(grid->SelectedColumn(), 1);
    // Other columns in place of the old ones: no heading is clicked.
    f.window->BuildGridColumns(f.idx);
    QCOMPARE(grid->SelectedColumn(), -1);
}

QTEST_MAIN(TestTableWindow)
#include "tst_tablewindow.moc"
