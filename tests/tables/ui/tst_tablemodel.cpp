/*
 * Checks the model that stands between a grid and the table store: what it shows, how edits and
 * deletions reach the slot, and which signals it sends. A Fixture resets the application state,
 * fills one slot with three rows by two columns and puts the model over it, so each test starts
 * from the same table. Many checks read both the model and the slot after an edit, because the two
 * have to agree. The model shows one line more than the table has rows, the new-row line, at row 3
 * of the fixture's table.
 */
#include "appstate.h"
#include "tablemodel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/** A store with one table of 3 rows by 2 columns: "r<row>c<col>", and a model over it. */
struct Fixture
{
    Fixture()
    {
        // App() is shared by the tests of this program; the reset keeps slots of an earlier
        // fixture out of this one.
        ResetApp();
        idx = App().tables.AllocateTableSlot();
        TableSlot &t = table();
        t.TablePath = QStringLiteral("/data/three.tbx");
        t.TableColCount = 2;
        t.TableColCaptions = {QStringLiteral("Name"), QStringLiteral("Age")};
        for (int r = 0; r < 3; ++r) {
            t.AppendRow();
            for (int c = 0; c < 2; ++c)
                t.SetCell(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        // The table has to count as unchanged once it is filled, since many tests check whether
        // their own action sets the mark.
        t.TableModified = false;
        model.SetTable(idx);
        // Without columns the model shows no rows at all, so this is as necessary as SetTable.
        model.SetColumns({{QStringLiteral("Name"), {}}, {QStringLiteral("Age"), {}}});
    }
    TableSlot &table() { return App().tables.Slot(idx); }
    // An index outside the model gives an empty string here too, so tests for a missing row check
    // the index itself.
    QString cell(int row, int col) const { return model.index(row, col).data().toString(); }

    TableIndex idx = 0;
    TableModel model;
};

} // namespace

class TestTableModel : public QObject
{
    Q_OBJECT
private slots:
    void fetchesRowsFromTheStore();
    void readingNeverMarksModified();
    void writeMarksModifiedAndStores();
    void unchangedCommitIsNoEdit();
    void typingIntoTheNewRowLineAppendsARow_data();
    void typingIntoTheNewRowLineAppendsARow();
    void emptyCommitOnTheNewRowLineAddsNothing();
    void deleteRowMovesLaterRowsUp_data();
    void deleteRowMovesLaterRowsUp();
    void newRowLineIsNotDeleted();
    void deleteRowSpansAtOnce_data();
    void deleteRowSpansAtOnce();
    void cellOfSeveralLines();
    void noTableShowsNothing();
};

void TestTableModel::fetchesRowsFromTheStore()
{
    Fixture f;
    QCOMPARE(f.model.rowCount(), 4); // three rows and the new-row line
    QCOMPARE(f.model.columnCount(), 2);
    QCOMPARE(f.cell(0, 0), QStringLiteral("r0c0"));
    QCOMPARE(f.cell(1, 1), QStringLiteral("r1c1"));
    QCOMPARE(f.cell(2, 0), QStringLiteral("r2c0"));
    // The new-row line is empty and nothing lies beyond it.
    QVERIFY(f.cell(3, 0).isEmpty());
    // Row 3 is the new-row line, so row 4 is the first one outside: its index is invalid, and so
    // is the value asked for with it.
    QVERIFY(!f.model.index(4, 0).isValid());
    QVERIFY(!f.model.data(f.model.index(4, 0)).isValid());
    // Row headings count from 1, and the new-row line has "*" in place of a number.
    QCOMPARE(f.model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(f.model.headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    QCOMPARE(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Age"));

    // Stale texts in the room beyond the table's rows are never shown.
    f.table().SetCell(3, 0, QStringLiteral("stale"));
    QVERIFY(f.cell(3, 0).isEmpty());
}

void TestTableModel::readingNeverMarksModified()
{
    Fixture f;
    // rowCount includes the new-row line, so reading that line is covered as well.
    for (int r = 0; r < f.model.rowCount(); ++r)
        for (int c = 0; c < f.model.columnCount(); ++c) {
            f.model.data(f.model.index(r, c), Qt::DisplayRole);
            f.model.data(f.model.index(r, c), Qt::EditRole);
        }
    f.model.ReBind();
    QVERIFY(!f.table().TableModified);
}

void TestTableModel::writeMarksModifiedAndStores()
{
    Fixture f;
    // The spy has to exist before the edit, as it counts only the signals sent from then on.
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
    QVERIFY(f.model.setData(f.model.index(1, 1), QStringLiteral("42")));
    QVERIFY(f.table().TableModified);
    QCOMPARE(f.table().Cell(1, 1), QStringLiteral("42"));
    // The neighbour in the same row must not be touched by the edit.
    QCOMPARE(f.table().Cell(1, 0), QStringLiteral("r1c0"));
    QCOMPARE(f.table().TableRowCount, 3);
    QCOMPARE(changed.count(), 1);
}

void TestTableModel::unchangedCommitIsNoEdit()
{
    Fixture f;
    // Committing the text already there succeeds, so an editor can close normally, but it leaves
    // the table unmarked.
    QVERIFY(f.model.setData(f.model.index(0, 0), QStringLiteral("r0c0")));
    QVERIFY(!f.table().TableModified);
}

void TestTableModel::typingIntoTheNewRowLineAppendsARow_data()
{
    QTest::addColumn<int>("column");
    // The default belongs to the column that is not typed into; the row gets it at the moment it
    // is appended.
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("otherCell");
    QTest::newRow("first cell typed, second takes empty default") << 0 << QString() << QString();
    QTest::newRow("first cell typed, second takes its default")
        << 0 << QStringLiteral("n/a") << QStringLiteral("n/a");
    QTest::newRow("second cell typed, first takes its default")
        << 1 << QStringLiteral("n/a") << QStringLiteral("n/a");
}

void TestTableModel::typingIntoTheNewRowLineAppendsARow()
{
    QFETCH(int, column);
    QFETCH(QString, defaultValue);
    QFETCH(QString, otherCell);
    Fixture f;
    // With two columns, 1 - column is the other one: 0 gives 1 and 1 gives 0.
    const int other = 1 - column;
    f.model.SetColumnDefault(other, defaultValue);
    // Old texts in the room behind the table must not come back in the new row.
    f.table().SetCell(3, other, QStringLiteral("stale"));
    QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);

    QVERIFY(f.model.setData(f.model.index(3, column), QStringLiteral("Ann")));

    QCOMPARE(f.table().TableRowCount, 4);
    QVERIFY(f.table().TableModified);
    QCOMPARE(f.table().Cell(3, column), QStringLiteral("Ann"));
    QCOMPARE(f.table().Cell(3, other), otherCell);
    // Four rows and a fresh new-row line below them: the line typed into has become row 4, and "*"
    // has moved down.
    QCOMPARE(f.model.rowCount(), 5);
    QCOMPARE(f.cell(3, column), QStringLiteral("Ann"));
    QCOMPARE(f.model.headerData(3, Qt::Vertical).toString(), QStringLiteral("4"));
    QCOMPARE(f.model.headerData(4, Qt::Vertical).toString(), QStringLiteral("*"));
    // The views learn of the new line from a single rowsInserted.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(f.table().Cell(2, 0), QStringLiteral("r2c0")); // earlier rows untouched
}

void TestTableModel::emptyCommitOnTheNewRowLineAddsNothing()
{
    Fixture f;
    // Leaving the new-row line empty is refused with false, unlike an unchanged commit on an
    // existing row, which returns true.
    QVERIFY(!f.model.setData(f.model.index(3, 0), QString()));
    QCOMPARE(f.table().TableRowCount, 3);
    QVERIFY(!f.table().TableModified);
    QCOMPARE(f.model.rowCount(), 4);
}

void TestTableModel::deleteRowMovesLaterRowsUp_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left"); // column 0 of the rows left
    QTest::newRow("first") << 0 << QStringList{QStringLiteral("r1c0"), QStringLiteral("r2c0")};
    QTest::newRow("middle") << 1 << QStringList{QStringLiteral("r0c0"), QStringLiteral("r2c0")};
    QTest::newRow("last") << 2 << QStringList{QStringLiteral("r0c0"), QStringLiteral("r1c0")};
}

void TestTableModel::deleteRowMovesLaterRowsUp()
{
    QFETCH(int, row);
    QFETCH(QStringList, left);
    Fixture f;
    // Goes through the standard model call with one row. For row 1 of three, r0c0 and r2c0 are
    // left and r2 moves up to index 1.
    QVERIFY(f.model.removeRows(row, 1));
    QCOMPARE(f.table().TableRowCount, 2);
    QVERIFY(f.table().TableModified);
    QCOMPARE(f.model.rowCount(), 3);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE((QStringList{f.cell(0, 0), f.cell(1, 0)}), left);
    QCOMPARE((QStringList{f.table().Cell(0, 0), f.table().Cell(1, 0)}), left);
    QVERIFY(f.cell(2, 0).isEmpty()); // the new-row line moved up
    QCOMPARE(f.model.headerData(2, Qt::Vertical).toString(), QStringLiteral("*"));
}

void TestTableModel::newRowLineIsNotDeleted()
{
    Fixture f;
    QVERIFY(!f.model.removeRows(3, 1));
    QVERIFY(!f.model.DeleteTableRow(3));
    QVERIFY(!f.model.removeRows(2, 2)); // reaches into the new-row line
    QCOMPARE(f.table().TableRowCount, 3);
    QVERIFY(!f.table().TableModified);
}

void TestTableModel::deleteRowSpansAtOnce_data()
{
    QTest::addColumn<QList<qint64>>("spans"); // first, last, first, last ...
    // Both ends belong to the span: {0, 0, 2, 3} means row 0 and rows 2 to 3, three rows together.
    QTest::addColumn<QStringList>("left");    // column 1 of the rows left
    QTest::addColumn<bool>("reset");          // several spans: one reset, else one removal
    QTest::newRow("two spans") << QList<qint64>{0, 0, 2, 3}
                               << QStringList{QStringLiteral("r1c1"), QStringLiteral("r4c1"), QStringLiteral("r5c1")}
                               << true;
    // The span covers the whole table, yet it is still one span, so a removal is expected and not
    // a reset.
    QTest::newRow("every row") << QList<qint64>{0, 5} << QStringList{} << false;
    QTest::newRow("the last two") << QList<qint64>{4, 5}
                                  << QStringList{QStringLiteral("r0c1"), QStringLiteral("r1c1"),
                                                 QStringLiteral("r2c1"), QStringLiteral("r3c1")}
                                  << false;
    QTest::newRow("three single rows") << QList<qint64>{1, 1, 3, 3, 5, 5}
                                       << QStringList{QStringLiteral("r0c1"), QStringLiteral("r2c1"),
                                                      QStringLiteral("r4c1")}
                                       << true;
}

void TestTableModel::deleteRowSpansAtOnce()
{
    QFETCH(QList<qint64>, spans);
    QFETCH(QStringList, left);
    QFETCH(bool, reset);
    Fixture f;
    // Grows the table from three rows to six, following the fixture's naming, so that several
    // separate spans fit.
    for (int r = 3; r < 6; ++r) {
        f.table().AppendRow();
        for (int c = 0; c < 2; ++c)
            f.table().SetCell(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    // These rows went straight into the slot, past the model, so it has to take up the table again
    // before it is used.
    f.model.ReBind();
    f.table().TableModified = false;
    std::vector<RowSpan> rowSpans;
    qint64 count = 0;
    for (qsizetype i = 0; i + 1 < spans.size(); i += 2) {
        rowSpans.push_back({spans.at(i), spans.at(i + 1)});
        // Last minus first plus one, as both ends count: {0, 0} and {2, 3} give 1 + 2 = 3.
        count += spans.at(i + 1) - spans.at(i) + 1;
    }
    QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&f.model, &QAbstractItemModel::rowsRemoved);
    // The return value is the number of rows deleted, not the number of spans.
    QCOMPARE(f.model.DeleteTableRows(rowSpans), count);
    QCOMPARE(resets.size(), reset ? 1 : 0);
    QCOMPARE(removals.size(), reset ? 0 : 1);
    QCOMPARE(f.table().TableRowCount, 6 - count);
    // One more than the rows left, for the new-row line: with 3 of 6 deleted the model shows 4.
    QCOMPARE(f.model.rowCount(), int(6 - count + 1));
    QStringList seen;
    for (int r = 0; r < f.table().TableRowCount; ++r)
        seen.append(f.table().Cell(r, 1));
    QCOMPARE(seen, left);
    QVERIFY(f.table().TableModified);
    // A row added afterwards starts empty: nothing deleted shows through.
    const qint64 added = f.table().AppendRow();
    QVERIFY(f.table().Cell(added, 0).isEmpty() && f.table().Cell(added, 1).isEmpty());
}

void TestTableModel::cellOfSeveralLines()
{
    Fixture f;
    // The table keeps CR LF between lines, while the model hands out a bare line feed.
    f.table().SetCell(0, 0, QStringLiteral("first\r\nsecond"));
    QCOMPARE(f.cell(0, 0), QStringLiteral("first\nsecond"));
    // An editor gives "\n"; the table keeps CR LF.
    QVERIFY(f.model.setData(f.model.index(0, 1), QStringLiteral("one\ntwo")));
    QCOMPARE(f.table().Cell(0, 1), QStringLiteral("one\r\ntwo"));
    f.table().TableModified = false;
    // The editor's text differs from the stored one only in its line ends. It has to be compared
    // after conversion, or merely leaving the cell would mark the table as modified.
    QVERIFY(f.model.setData(f.model.index(0, 0), QStringLiteral("first\nsecond")));
    QVERIFY(!f.table().TableModified);
}

void TestTableModel::noTableShowsNothing()
{
    Fixture f;
    // 0 stands for no table, and 99 below is a number with no slot; both give a model without even
    // the new-row line.
    f.model.SetTable(0);
    QCOMPARE(f.model.rowCount(), 0);
    // With no rows the index is invalid, and setData has to turn it down.
    QVERIFY(!f.model.setData(f.model.index(0, 0), QStringLiteral("x")));
    f.model.SetTable(99);
    QCOMPARE(f.model.rowCount(), 0);
    // A table without grid columns shows no rows either.
    f.model.SetTable(f.idx);
    f.model.SetColumns({});
    QCOMPARE(f.model.rowCount(), 0);
}

QTEST_MAIN(TestTableModel)
#include "tst_tablemodel.moc"
