#include "appstate.h"
#include "columnchooser.h"
#include "frmresize.h"
#include "frmtblchild.h"
#include "frmwindowsize.h"
#include "gridlook.h"
#include "mditesthost.h"
#include "nextmodal.h"
#include "recordingmessenger.h"
#include "scriptedcolourdialogs.h"
#include "tablegrid.h"
#include "tablemodel.h"
#include "tablewindowhost.h"
#include "twips.h"
#include "viewsettings.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

/** Tables of @p columns columns ("Col0" ...) and 3 rows ("r<row>c<col>"), each shown in its window. */
struct Fixture
{
    explicit Fixture(int columns = 6) : m_columns(columns) { ResetApp(); }

    frmTBLchild *Open()
    {
        const TableIndex idx = App().tables.AllocateTableSlot();
        TableSlot &t = App().tables.Slot(idx);
        t.TablePath = QStringLiteral("/data/table%1.tbx").arg(idx);
        t.TableColCount = m_columns;
        for (int c = 0; c < m_columns; ++c)
            t.TableColCaptions.append(QStringLiteral("Col%1").arg(c));
        for (int r = 0; r < 3; ++r) {
            t.AppendRow();
            for (int c = 0; c < m_columns; ++c)
                t.SetCell(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        auto *window = new frmTBLchild;
        window->SetTag(QString::number(idx));
        host.AddTableWindow(window);
        window->BuildGridColumns(idx);
        window->ApplyCellSize();
        t.TableModified = false;
        if (!QTest::qWaitForWindowExposed(host.HostWindow()))
            qWarning("the main window was not shown");
        return window;
    }

    /** The widget with the focus in the main window (active or not). */
    QWidget *Focus() { return host.HostWindow()->focusWidget(); }

    RecordingMessenger messages;
    ScriptedColourDialogs colours;
    MdiTestHost host{QRect(40, 30, 700, 500)};

private:
    int m_columns;
};

ColumnChooser *ChooserOf(frmTBLchild *window)
{
    return window->findChild<ColumnChooser *>(QStringLiteral("FrameStructure"));
}

/** Ctrl-clicks the entries @p rows of the chooser's list. */
void CtrlClickEntries(ColumnChooser *chooser, const QList<int> &rows)
{
    QTableWidget *list = chooser->ListView1;
    for (int row : rows)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
}

/** The width the chooser gives each of @p visible columns of @p window, in pixels. */
int SharedWidthPixels(const frmTBLchild *window, int visible)
{
    const double twips = (Twips::FromPixels(window->width()) - 720.0) / visible;
    return Twips::ToPixels(std::lround(twips));
}

QColor GridColour(const frmTBLchild *window) { return window->Grid()->palette().color(QPalette::Base); }

} // namespace

class TestViewSettings : public QObject
{
    Q_OBJECT
private slots:
    void sharedColumnWidth_data();
    void sharedColumnWidth();
    void chooserOpensOverTheMaximizedWindow();
    void chooserShowsExactlyTheSelectedColumns_data();
    void chooserShowsExactlyTheSelectedColumns();
    void chooserCancelBringsEveryColumnBack();
    void chooserKeepsKeysFromTheGrid();
    void chooserLeavesNoCurrentCellOutOfView_data();
    void chooserLeavesNoCurrentCellOutOfView();
    void resizeDialogCaptions();
    void resizeLevels_data();
    void resizeLevels();
    void tableColour_data();
    void tableColour();
    void layoutTwips_data();
    void layoutTwips();
    void layoutOnScreen_data();
    void layoutOnScreen();
    void windowSizeListOpensOnTheFirstEntry();
    void windowSizeChoice_data();
    void windowSizeChoice();
};

void TestViewSettings::sharedColumnWidth_data()
{
    QTest::addColumn<qint64>("window"); // twips
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("width"); // twips; -1: none set
    QTest::newRow("three of six") << qint64(14310) << 3 << 4530;
    QTest::newRow("all six") << qint64(14310) << 6 << 2265;
    QTest::newRow("one takes the whole width") << qint64(12000) << 1 << 11280;
    QTest::newRow("rounded down") << qint64(10000) << 3 << 3093;
    QTest::newRow("rounded up") << qint64(10001) << 3 << 3094;
    QTest::newRow("none: no width") << qint64(14310) << 0 << -1;
}

void TestViewSettings::sharedColumnWidth()
{
    QFETCH(qint64, window);
    QFETCH(int, visible);
    QFETCH(int, width);
    QCOMPARE(ViewSettings::SharedColumnWidthTwips(window, visible).value_or(-1), width);
}

void TestViewSettings::chooserOpensOverTheMaximizedWindow()
{
    Fixture f;
    frmTBLchild *window = f.Open();
    window->showNormal();
    window->MnuNavigate_FieldsToView_Clack();
    QVERIFY(window->isMaximized());
    ColumnChooser *chooser = ChooserOf(window);
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isVisible());
    QCOMPARE(chooser->title(), QStringLiteral("Table structure"));
    QCOMPARE(chooser->lblFieldToView->text(), QStringLiteral("Press Ctrl-key and click on field to select"));
    QCOMPARE(chooser->cmdHideStructure->text(), QStringLiteral("&Accept"));
    QCOMPARE(chooser->cmdCancelSelect->text(), QStringLiteral("&Cancel"));

    QTableWidget *list = chooser->ListView1;
    QCOMPARE(list->columnCount(), 1);
    QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("Column"));
    QCOMPARE(list->columnWidth(0), list->width() * 10 / 12);
    QVERIFY(list->showGrid());
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QStringList entries;
    for (int r = 0; r < list->rowCount(); ++r)
        entries.append(list->item(r, 0)->text());
    QCOMPARE(entries, App().tables.Slot(window->Index()).TableColCaptions);
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
    QTRY_COMPARE(f.Focus(), list);

    // Centred over the grid, 360 twips (24 pixels) above its middle.
    const QRect grid = window->Grid()->geometry();
    const QRect frame = chooser->geometry();
    QVERIFY(window->rect().contains(frame));
    QVERIFY(qAbs(frame.center().x() - grid.center().x()) <= 1);
    QVERIFY(qAbs(grid.center().y() - frame.center().y() - 24) <= 1);

    // Opened again: the same frame, the list built anew with nothing selected.
    CtrlClickEntries(chooser, {0, 2});
    QCOMPARE(list->selectionModel()->selectedRows().size(), 2);
    window->MnuNavigate_FieldsToView_Clack();
    QCOMPARE(window->findChildren<ColumnChooser *>().size(), 1);
    QCOMPARE(list->rowCount(), 6);
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
}

void TestViewSettings::chooserShowsExactlyTheSelectedColumns_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("three of six") << QList<int>{1, 3, 4};
    QTest::newRow("the last alone") << QList<int>{5};
    QTest::newRow("all six") << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("none hides every column") << QList<int>{};
}

void TestViewSettings::chooserShowsExactlyTheSelectedColumns()
{
    QFETCH(QList<int>, selected);
    Fixture f;
    frmTBLchild *window = f.Open();
    window->MnuNavigate_FieldsToView_Clack();
    ColumnChooser *chooser = ChooserOf(window);
    QTRY_VERIFY(chooser->isVisible());
    CtrlClickEntries(chooser, selected);
    QTest::mouseClick(chooser->cmdHideStructure, Qt::LeftButton);

    QVERIFY(!chooser->isVisible());
    TableGrid *grid = window->Grid();
    QCOMPARE(grid->VisibleColumns(), selected);
    for (int c : selected)
        QCOMPARE(grid->columnWidth(c), SharedWidthPixels(window, int(selected.size())));
    QTRY_COMPARE(f.Focus(), grid);
    // The view changes; the table does not.
    const TableSlot &table = App().tables.Slot(window->Index());
    QCOMPARE(table.TableColCount, 6);
    QCOMPARE(table.Cell(2, 5), QStringLiteral("r2c5"));
}

void TestViewSettings::chooserCancelBringsEveryColumnBack()
{
    Fixture f;
    frmTBLchild *window = f.Open();
    App().tables.Slot(window->Index()).TableCellWidth = 3; // 3000 twips
    TableGrid *grid = window->Grid();

    window->MnuNavigate_FieldsToView_Clack();
    ColumnChooser *chooser = ChooserOf(window);
    QTest::mouseClick(chooser->cmdHideStructure, Qt::LeftButton); // nothing selected
    QVERIFY(grid->VisibleColumns().isEmpty());

    window->MnuNavigate_FieldsToView_Clack();
    QTRY_VERIFY(chooser->isVisible());
    CtrlClickEntries(chooser, {2}); // a selection that Cancel does not apply
    QTest::mouseClick(chooser->cmdCancelSelect, Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
    QCOMPARE(grid->VisibleColumns(), (QList<int>{0, 1, 2, 3, 4, 5}));
    for (int c = 0; c < 6; ++c)
        QCOMPARE(grid->columnWidth(c), Twips::ToPixels(3000));

    // Escape in the list is Cancel too.
    QTest::mouseClick(chooser->cmdHideStructure, Qt::LeftButton);
    window->MnuNavigate_FieldsToView_Clack();
    QTRY_VERIFY(chooser->isVisible());
    QTest::keyClick(chooser->ListView1, Qt::Key_Escape);
    QVERIFY(!chooser->isVisible());
    QCOMPARE(grid->VisibleColumns(), (QList<int>{0, 1, 2, 3, 4, 5}));
}

void TestViewSettings::chooserKeepsKeysFromTheGrid()
{
    Fixture f;
    frmTBLchild *window = f.Open();
    TableGrid *grid = window->Grid();
    grid->selectRow(1); // Delete in the grid would take this row
    window->MnuNavigate_FieldsToView_Clack();
    ColumnChooser *chooser = ChooserOf(window);
    QTRY_COMPARE(f.Focus(), chooser->ListView1);
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_X, Qt::Key_Return, Qt::Key_F2})
        QTest::keyClick(chooser->ListView1, key);
    QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, QPoint(4, chooser->height() - 4));

    grid->CommitEdit(); // an edit the keys opened would be stored now
    const TableSlot &table = App().tables.Slot(window->Index());
    QCOMPARE(table.TableRowCount, 3);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(table.Cell(1, c), QStringLiteral("r1c%1").arg(c));
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(chooser->isVisible());
}

void TestViewSettings::chooserLeavesNoCurrentCellOutOfView_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current"); // the current column afterwards; -1: none
    QTest::newRow("nearest column in view") << QList<int>{0, 4, 5} << 4;
    QTest::newRow("left one on a tie") << QList<int>{1, 5} << 1;
    QTest::newRow("current column kept") << QList<int>{3} << 3;
    QTest::newRow("none in view: no current cell") << QList<int>{} << -1;
}

void TestViewSettings::chooserLeavesNoCurrentCellOutOfView()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    Fixture f;
    frmTBLchild *window = f.Open();
    TableGrid *grid = window->Grid();
    grid->setCurrentIndex(grid->model()->index(1, 3));
    window->MnuNavigate_FieldsToView_Clack();
    ColumnChooser *chooser = ChooserOf(window);
    CtrlClickEntries(chooser, selected);
    QTest::mouseClick(chooser->cmdHideStructure, Qt::LeftButton);

    QCOMPARE(grid->currentIndex().column(), current);
    if (current >= 0)
        QCOMPARE(grid->currentIndex().row(), 1);
    // Typing goes into the cell in view, or nowhere: never into a hidden one.
    QTest::keyClicks(grid, QStringLiteral("zz"));
    grid->CommitEdit();
    const TableSlot &table = App().tables.Slot(window->Index());
    for (int c = 0; c < 6; ++c) {
        const bool typedHere = c == current;
        QCOMPARE(table.Cell(1, c) == QStringLiteral("r1c%1").arg(c), !typedHere);
    }
}

void TestViewSettings::resizeDialogCaptions()
{
    TableSlot table;
    frmResize dialog(&table);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Resize cells"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QStringList frames;
    for (const QGroupBox *frame : dialog.findChildren<QGroupBox *>())
        frames.append(frame->title());
    QCOMPARE(frames, (QStringList{QStringLiteral("Row height"), QStringLiteral("Column width")}));
    const QStringList options{QStringLiteral("Small "),     QStringLiteral("Standard"),
                              QStringLiteral("Medium"),     QStringLiteral("Large"),
                              QStringLiteral("Very Large"), QStringLiteral("Extra Large"),
                              QStringLiteral("Small"),      QStringLiteral("Standard"),
                              QStringLiteral("Medium"),     QStringLiteral("Large"),
                              QStringLiteral("Very large"), QStringLiteral("Extra large")};
    for (int i = 0; i < options.size(); ++i) {
        const auto *option = dialog.findChild<QRadioButton *>(QStringLiteral("Option%1").arg(i + 1));
        QVERIFY(option);
        QCOMPARE(option->text(), options.at(i));
    }
    QCOMPARE(dialog.cmdOk->text(), QStringLiteral("&Ok"));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
}

void TestViewSettings::resizeLevels_data()
{
    QTest::addColumn<int>("startHeight");
    QTest::addColumn<int>("startWidth");
    QTest::addColumn<int>("pickHeight"); // -1: no click in that frame
    QTest::addColumn<int>("pickWidth");
    QTest::addColumn<QString>("end"); // "ok", "close box", "escape"
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    const QString ok = QStringLiteral("ok");
    QTest::newRow("Ok stores both") << 1 << 2 << 4 << 0 << ok << 4 << 0;
    QTest::newRow("Ok stores the one changed") << 1 << 2 << 5 << -1 << ok << 5 << 2;
    QTest::newRow("Ok with no change") << 3 << 4 << -1 << -1 << ok << 3 << 4;
    QTest::newRow("close box keeps the levels") << 1 << 2 << 4 << 0 << QStringLiteral("close box") << 1 << 2;
    QTest::newRow("Escape keeps the levels") << 0 << 5 << 3 << 3 << QStringLiteral("escape") << 0 << 5;
    QTest::newRow("a level of no option stays until chosen") << 9 << 2 << -1 << 5 << ok << 9 << 5;
}

void TestViewSettings::resizeLevels()
{
    QFETCH(int, startHeight);
    QFETCH(int, startWidth);
    QFETCH(int, pickHeight);
    QFETCH(int, pickWidth);
    QFETCH(QString, end);
    QFETCH(int, height);
    QFETCH(int, width);
    Fixture f;
    frmTBLchild *window = f.Open();
    TableSlot &table = App().tables.Slot(window->Index());
    table.TableCellHeight = startHeight;
    table.TableCellWidth = startWidth;
    // Sizes no level gives: the grid shows whether the levels were applied afterwards.
    TableGrid *grid = window->Grid();
    grid->verticalHeader()->setDefaultSectionSize(17);
    for (int c = 0; c < 6; ++c)
        grid->setColumnWidth(c, 33);

    QStringList checkedOnOpening;
    QString title;
    OnNextModal([&](QDialog *dialog) {
        title = dialog->windowTitle();
        for (const QRadioButton *option : dialog->findChildren<QRadioButton *>()) {
            if (option->isChecked())
                checkedOnOpening.append(option->objectName());
        }
        if (pickHeight >= 0)
            QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("Option%1").arg(pickHeight + 1)),
                              Qt::LeftButton);
        if (pickWidth >= 0)
            QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("Option%1").arg(pickWidth + 7)),
                              Qt::LeftButton);
        if (end == QLatin1String("ok"))
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        else if (end == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    });
    window->MenuEdit_Resize_Clack();

    QCOMPARE(title, QStringLiteral("Resize cells"));
    QStringList expectedChecked;
    if (startHeight >= 0 && startHeight <= 5)
        expectedChecked.append(QStringLiteral("Option%1").arg(startHeight + 1));
    expectedChecked.append(QStringLiteral("Option%1").arg(startWidth + 7));
    QCOMPARE(checkedOnOpening, expectedChecked);
    QCOMPARE(table.TableCellHeight, height);
    QCOMPARE(table.TableCellWidth, width);
    // The levels are applied whichever way the dialog ended.
    const auto rowTwips = GridLook::RowHeightTwips(height);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), rowTwips ? Twips::ToPixels(*rowTwips) : 17);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(grid->columnWidth(c), Twips::ToPixels(*GridLook::ColumnWidthTwips(width)));
}

void TestViewSettings::tableColour_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<qint32>("stored"); // TableColour afterwards
    const qint32 yellow = 255 + 256 * 255;
    QTest::newRow("a colour") << true << QColor(0x12, 0x34, 0x56) << qint32(0x12 + 256 * 0x34 + 65536 * 0x56);
    QTest::newRow("the darkest blue is no black") << true << QColor(0, 0, 1) << qint32(65536);
    QTest::newRow("black changes nothing") << true << QColor(0, 0, 0) << yellow;
    QTest::newRow("cancel changes nothing") << false << QColor() << yellow;
}

void TestViewSettings::tableColour()
{
    QFETCH(bool, accepted);
    QFETCH(QColor, chosen);
    QFETCH(qint32, stored);
    Fixture f;
    App().settings.TableColour = 255 + 256 * 255; // yellow
    const QColor yellow(255, 255, 0);
    frmTBLchild *other = f.Open();
    frmTBLchild *window = f.Open();
    QTRY_COMPARE(GridColour(window), yellow);
    QCOMPARE(GridColour(other), yellow);

    f.colours.answers.append({accepted, chosen});
    window->MenuEdit_Colour_Clack();

    QCOMPARE(f.colours.initials, QList<QColor>{yellow});
    QCOMPARE(App().settings.TableColour, stored);
    QCOMPARE(GridColour(window), GridLook::ColourFromCode(stored, QPalette()));
    QCOMPARE(GridColour(other), yellow);
}

void TestViewSettings::layoutTwips_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<qint64>("screenWidth");
    QTest::addColumn<qint64>("screenHeight");
    QTest::addColumn<QRect>("rect"); // left, top, width, height in twips; empty: no layout
    const qint64 s = 28800; // 1920 x 1080 pixels
    const qint64 h = 16200;
    QTest::newRow("same size as screen") << 0 << s << h << QRect(0, 0, 28800, 15880);
    QTest::newRow("vertical half, left") << 1 << s << h << QRect(0, 0, 14400, 15880);
    QTest::newRow("horizontal half, top") << 2 << s << h << QRect(0, 0, 28800, 7780);
    QTest::newRow("vertical half, right") << 3 << s << h << QRect(14400, 0, 14400, 15880);
    QTest::newRow("horizontal half, below") << 4 << s << h << QRect(0, 8100, 28800, 7780);
    QTest::newRow("quarter of screen size") << 5 << s << h << QRect(7200, 4050, 14400, 7780);
    QTest::newRow("centred, 80%") << 6 << s << h << QRect(2880, 1620, 23040, 12640);
    QTest::newRow("halves rounded") << 6 << qint64(15015) << qint64(11265) << QRect(1502, 1127, 12012, 8692);
    QTest::newRow("quarter of an odd screen") << 5 << qint64(15015) << qint64(11265)
                                               << QRect(3754, 2816, 7508, 5313);
    QTest::newRow("no position 7") << 7 << s << h << QRect();
    QTest::newRow("no position -1") << -1 << s << h << QRect();
}

void TestViewSettings::layoutTwips()
{
    QFETCH(int, position);
    QFETCH(qint64, screenWidth);
    QFETCH(qint64, screenHeight);
    QFETCH(QRect, rect);
    QCOMPARE(ViewSettings::LayoutTwips(position, screenWidth, screenHeight).value_or(QRect()), rect);
}

void TestViewSettings::layoutOnScreen_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("rect"); // pixels, on a screen available at 100, 40, 1200 x 900
    QTest::newRow("same size as screen") << 0 << QRect(100, 40, 1200, 879);
    QTest::newRow("vertical half, left") << 1 << QRect(100, 40, 600, 879);
    QTest::newRow("horizontal half, top") << 2 << QRect(100, 40, 1200, 429);
    QTest::newRow("vertical half, right") << 3 << QRect(700, 40, 600, 879);
    QTest::newRow("horizontal half, below") << 4 << QRect(100, 490, 1200, 429);
    QTest::newRow("quarter of screen size") << 5 << QRect(400, 265, 600, 429);
    QTest::newRow("centred, 80%") << 6 << QRect(220, 130, 960, 699);
}

void TestViewSettings::layoutOnScreen()
{
    QFETCH(int, position);
    QFETCH(QRect, rect);
    const QRect available(100, 40, 1200, 900);
    const std::optional<QRect> placed = ViewSettings::LayoutOnScreen(position, available);
    QVERIFY(placed);
    QCOMPARE(*placed, rect);
    QVERIFY(available.contains(*placed));
    // 320 twips (21 pixels and a third) stay free below every layout.
    QVERIFY(available.bottom() - placed->bottom() >= 21);
}

void TestViewSettings::windowSizeListOpensOnTheFirstEntry()
{
    ResetApp();
    App().WindowLayoutChoice = 4; // an earlier choice does not preselect its entry
    App().DialogAccepted = 1;
    frmWindowSize dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set screen size"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(App().DialogAccepted, qint16(0));
    QStringList entries;
    for (int i = 0; i < dialog.List1->count(); ++i)
        entries.append(dialog.List1->item(i)->text());
    QCOMPARE(entries, (QStringList{QStringLiteral("   Same size as screen"), QStringLiteral("   Vertical half, left"),
                                   QStringLiteral("   Horizontal half, top"), QStringLiteral("   Vertical half, right"),
                                   QStringLiteral("   Horizontal half, below"),
                                   QStringLiteral("   Quarter of screen size"),
                                   QStringLiteral("   Centred, 80% of screen")}));
    QCOMPARE(dialog.List1->currentRow(), 0);
    QVERIFY(dialog.List1->item(0)->isSelected());
    QCOMPARE(dialog.cmdOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(dialog.cmdCancel->text(), QStringLiteral("&Cancel"));
}

void TestViewSettings::windowSizeChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("maximized"); // the main window before
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Ok") << QStringLiteral("ok") << 5 << false << true;
    QTest::newRow("Ok on the first entry") << QStringLiteral("ok") << 0 << false << true;
    QTest::newRow("Enter in the list") << QStringLiteral("enter") << 3 << false << true;
    QTest::newRow("double click") << QStringLiteral("double click") << 6 << false << true;
    QTest::newRow("Ok on a maximized main window") << QStringLiteral("ok") << 1 << true << true;
    QTest::newRow("Cancel") << QStringLiteral("cancel") << 5 << false << false;
    QTest::newRow("Escape") << QStringLiteral("escape") << 5 << false << false;
    QTest::newRow("Cancel on a maximized main window") << QStringLiteral("cancel") << 5 << true << false;
}

void TestViewSettings::windowSizeChoice()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(bool, maximized);
    QFETCH(bool, accepted);
    Fixture f;
    frmTBLchild *window = f.Open();
    QWidget *main = f.host.HostWindow();
    if (maximized) {
        const QRect normal = main->frameGeometry();
        main->showMaximized();
        QTRY_VERIFY(main->isMaximized());
        QTRY_VERIFY(main->frameGeometry() != normal);
    }
    QTRY_VERIFY(window->isMaximized());
    const QRect before = main->frameGeometry();
    App().WindowLayoutChoice = 2;

    OnNextModal([&](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("List1"));
        list->setFocus();
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        if (how == QLatin1String("ok"))
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(list, Qt::Key_Return);
        else if (how == QLatin1String("double click")) {
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else if (how == QLatin1String("cancel"))
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        // A way that did not end the dialog fails below instead of waiting for ever.
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    window->mnuWindow_ScreenSize_Clack();

    QCOMPARE(App().DialogAccepted, qint16(accepted ? 1 : 0));
    QCOMPARE(App().WindowLayoutChoice, qint16(accepted ? row : 2));
    if (accepted) {
        const QRect expected = *ViewSettings::LayoutOnScreen(row, main->screen()->availableGeometry());
        QTRY_VERIFY(!main->isMaximized());
        QTRY_COMPARE(main->frameGeometry(), expected);
        QVERIFY(!window->isMaximized());
    } else {
        // Cancel leaves both windows as they were.
        QCOMPARE(main->isMaximized(), maximized);
        QCOMPARE(main->frameGeometry(), before);
        QVERIFY(window->isMaximized());
    }
    QTRY_COMPARE(f.Focus(), window->Grid());
}

QTEST_MAIN(TestViewSettings)
#include "tst_viewsettings.moc"
