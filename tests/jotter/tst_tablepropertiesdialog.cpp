#include "tablepropertiesdialog.h"
#include "textcontrol.h"
#include "texttables.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPoint>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>

Q_DECLARE_METATYPE(TableEdits::Scope)

namespace {

constexpr int Rows = 3;
constexpr int Columns = 3;

/** An editor with a 3 x 3 table after a line of text, the caret in cell (2, 2). */
struct Fixture
{
    TextControl control;
    int table = 0;

    Fixture()
    {
        control.SetText(QStringLiteral("Before the table\n"));
        control.SetSelStart(control.Text().size());
        table = control.TableInsert(Rows, Columns);
        for (int r = 1; r <= Rows; ++r) {
            for (int c = 1; c <= Columns; ++c)
                control.SetTableCellText(table, r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        }
        PutCaret(2, 2);
    }

    void PutCaret(int row, int column) { control.SetSelStart(control.TableCellStart(table, row, column) + 1); }

    int Value(int row, int column, int attribute) const
    {
        return control.TableCellAttribute(table, row, column, attribute);
    }

    /** The cell's background as the table keeps it: -1 for none. */
    int Background(int row, int column) const
    {
        const QTextTable *found = TextTables::TableById(*control.document(), table);
        return found ? TextTables::CellAttribute(*found, row, column, TextTables::Background).value_or(-2) : -2;
    }
};

} // namespace

class TestTablePropertiesDialog : public QObject
{
    Q_OBJECT
private slots:
    void showsCaretCell();
    void widthOverScope_data();
    void widthOverScope();
    void offsetBorderAndColour();
    void cancelChangesNothing();
    void runOutsideTableShowsNothing();
};

void TestTablePropertiesDialog::showsCaretCell()
{
    Fixture f;
    QVERIFY(f.table > 0);
    QVERIFY(f.control.SetTableCellAttribute(f.table, 2, 2, TextTables::Width, 1701));
    QVERIFY(f.control.SetTableCellAttribute(f.table, 2, 2, TextTables::LeftOffset, 113));
    QVERIFY(f.control.SetTableCellAttribute(f.table, 2, 2, TextTables::BorderWidth, 30));
    QVERIFY(f.control.SetTableCellAttribute(f.table, 2, 2, TextTables::Background, 0x0080FF));
    f.PutCaret(2, 2);

    TablePropertiesDialog dialog(f.control);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Table properties"));
    QCOMPARE(dialog.WidthBox()->value(), 3.0);
    QCOMPARE(dialog.OffsetBox()->value(), 0.2);
    QCOMPARE(dialog.BorderBox()->value(), 30);
    QVERIFY(!dialog.NoColourBox()->isChecked());
    QCOMPARE(dialog.Colour(), QColor(0xFF, 0x80, 0x00));
    QCOMPARE(dialog.Scope(), TableEdits::Scope::Cell);

    // A cell without a background shows "No colour", though the editor answers with the page's colour.
    f.PutCaret(1, 1);
    TablePropertiesDialog plain(f.control);
    QVERIFY(plain.NoColourBox()->isChecked());
    QVERIFY(!plain.ColourButton()->isEnabled());
    // Accepting what it shows changes no cell.
    QSignalSpy changes(f.control.document(), &QTextDocument::contentsChange);
    plain.accept();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f.Background(1, 1), -1);
}

void TestTablePropertiesDialog::widthOverScope_data()
{
    QTest::addColumn<TableEdits::Scope>("scope");
    QTest::addColumn<QList<QPoint>>("changed"); // (row, column)
    QTest::newRow("This cell") << TableEdits::Scope::Cell << QList<QPoint>{{2, 2}};
    QTest::newRow("This row") << TableEdits::Scope::Row << QList<QPoint>{{2, 1}, {2, 2}, {2, 3}};
    QTest::newRow("This column") << TableEdits::Scope::Column << QList<QPoint>{{1, 2}, {2, 2}, {3, 2}};
    QTest::newRow("Whole table") << TableEdits::Scope::Table
                                 << QList<QPoint>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2},
                                                  {2, 3}, {3, 1}, {3, 2}, {3, 3}};
}

void TestTablePropertiesDialog::widthOverScope()
{
    QFETCH(TableEdits::Scope, scope);
    QFETCH(QList<QPoint>, changed);
    Fixture f;
    // Row 3 starts further in, with a gap before its last cell.
    QVERIFY(f.control.SetTableCellAttribute(f.table, 3, 1, TextTables::Position, 200));
    QVERIFY(f.control.SetTableCellAttribute(f.table, 3, 3, TextTables::Position, 8000));
    QList<int> widthsBefore;
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= Columns; ++c)
            widthsBefore.append(f.Value(r, c, TextTables::Width));
    }

    TablePropertiesDialog dialog(f.control);
    dialog.WidthBox()->setValue(2.5);
    dialog.SetScope(scope);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= Columns; ++c) {
            const int expected = changed.contains(QPoint(r, c)) ? 1418 : widthsBefore.at((r - 1) * Columns + c - 1);
            QVERIFY2(f.Value(r, c, TextTables::Width) == expected,
                     qPrintable(QStringLiteral("cell %1,%2: %3").arg(r).arg(c).arg(f.Value(r, c, TextTables::Width))));
        }
    }
    // Every row touched keeps its cells side by side from where it starts.
    QList<int> rowsTouched;
    for (const QPoint &cell : changed) {
        if (!rowsTouched.contains(cell.x()))
            rowsTouched.append(cell.x());
    }
    for (int r : rowsTouched) {
        QCOMPARE(f.Value(r, 1, TextTables::Position), r == 3 ? 200 : 0);
        for (int c = 2; c <= Columns; ++c) {
            QCOMPARE(f.Value(r, c, TextTables::Position),
                     f.Value(r, c - 1, TextTables::Position) + f.Value(r, c - 1, TextTables::Width));
        }
    }
    // A row no cell of the scope lies in keeps its gap.
    if (!rowsTouched.contains(3))
        QCOMPARE(f.Value(3, 3, TextTables::Position), 8000);
    // One step undoes it all, and no more than it.
    f.control.undo();
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= Columns; ++c)
            QCOMPARE(f.Value(r, c, TextTables::Width), widthsBefore.at((r - 1) * Columns + c - 1));
    }
    QCOMPARE(f.Value(3, 1, TextTables::Position), 200);
    QCOMPARE(f.Value(3, 3, TextTables::Position), 8000);
}

void TestTablePropertiesDialog::offsetBorderAndColour()
{
    Fixture f;
    {
        TablePropertiesDialog dialog(f.control);
        dialog.OffsetBox()->setValue(0.5);
        dialog.BorderBox()->setValue(45);
        dialog.SetColour(QColor(0x10, 0x20, 0x30));
        QVERIFY(!dialog.NoColourBox()->isChecked());
        dialog.SetScope(TableEdits::Scope::Row);
        dialog.accept();
    }
    for (int c = 1; c <= Columns; ++c) {
        QCOMPARE(f.Value(2, c, TextTables::LeftOffset), 284);
        QCOMPARE(f.Value(2, c, TextTables::RightOffset), 284);
        QCOMPARE(f.Value(2, c, TextTables::BorderWidth), 45);
        QCOMPARE(f.Background(2, c), 0x10 + 256 * 0x20 + 65536 * 0x30);
        // The other rows keep theirs.
        QCOMPARE(f.Value(1, c, TextTables::BorderWidth), TextTables::NewTableLook().borderTwips);
        QCOMPARE(f.Background(3, c), -1);
    }
    {
        // "No colour" takes the background away again, from the one cell.
        TablePropertiesDialog dialog(f.control);
        QCOMPARE(dialog.BorderBox()->value(), 45);
        dialog.NoColourBox()->setChecked(true);
        dialog.accept();
    }
    QCOMPARE(f.Background(2, 2), -1);
    QCOMPARE(f.Background(2, 1), 0x10 + 256 * 0x20 + 65536 * 0x30);
    QCOMPARE(f.Value(2, 2, TextTables::BorderWidth), 45);
}

void TestTablePropertiesDialog::cancelChangesNothing()
{
    Fixture f;
    const int width = f.Value(2, 2, TextTables::Width);
    TablePropertiesDialog dialog(f.control);
    dialog.WidthBox()->setValue(5.0);
    dialog.BorderBox()->setValue(100);
    dialog.reject();
    QCOMPARE(f.Value(2, 2, TextTables::Width), width);
    QCOMPARE(f.Value(2, 2, TextTables::BorderWidth), TextTables::NewTableLook().borderTwips);
}

void TestTablePropertiesDialog::runOutsideTableShowsNothing()
{
    Fixture f;
    f.control.SetSelStart(2); // in the line before the table
    QCOMPARE(f.control.TableAtInputPos(), 0);
    bool shown = false;
    // Should a dialog come up all the same, it is closed so the test ends.
    QTimer::singleShot(200, &f.control, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    QVERIFY(!TablePropertiesDialog::Run(f.control));
    QTest::qWait(300);
    QVERIFY(!shown);
}

QTEST_MAIN(TestTablePropertiesDialog)
#include "tst_tablepropertiesdialog.moc"
