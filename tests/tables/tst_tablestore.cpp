/*
 * Checks the table store and the slots it hands out: how slots are numbered, reused and reset, how
 * cells behave while rows are appended and deleted, and where a text search starts and stops. Each
 * test builds its own TableStore or a bare TableSlot on the stack, so no state passes from one
 * test to the next. The tests on a bare slot set TableColCount before the first AppendRow, then
 * write with SetCell and read back with Cell. The search test takes its cases from a data table
 * and runs once for each.
 */
#include "tablefind.h"
#include "tablestore.h"

#include <QtTest>

class TestTableStore : public QObject
{
    Q_OBJECT

private slots:
    void LowestFreeSlotIsReused();
    void NewTableInReusedSlotShowsNothingOld();
    void NewTableLeavesOtherSlotsAlone();
    void AnyTableOpenFollowsSlots();
    void SizeTableStoreKeepsSlots();
    void RowsBeyond16Bits();
    void DeleteAndAppendRows();
    void ReadingCellsDoesNotMarkModified();
    void CellsKeepCharactersOutsideAnsi();
    void FindScansAfterStartCell_data();
    void FindScansAfterStartCell();
};

void TestTableStore::LowestFreeSlotIsReused()
{
    TableStore store;
    // Slot numbers start at 1; 0 is no slot, as the FindSlot check at the end shows.
    QCOMPARE(store.AllocateTableSlot(), 1);
    QCOMPARE(store.AllocateTableSlot(), 2);
    QCOMPARE(store.AllocateTableSlot(), 3);
    store.Slot(2).TablePath = QStringLiteral("second.tbx");
    // Slot 3 is released before slot 1, so handing slots out in order of release would give 3
    // first. The lowest free number, 1, has to win.
    store.ReleaseTableSlot(3);
    store.ReleaseTableSlot(1);
    QCOMPARE(store.AllocateTableSlot(), 1);
    QCOMPARE(store.AllocateTableSlot(), 3);
    // Slots 1 to 3 are in use again, so the store has to grow by one.
    QCOMPARE(store.AllocateTableSlot(), 4);
    QCOMPARE(store.Slot(2).TablePath, QStringLiteral("second.tbx"));
    // Four slots exist, so 5 lies past the end and 0 below the first; FindSlot answers both with a
    // null pointer.
    QVERIFY(store.FindSlot(5) == nullptr);
    QVERIFY(store.FindSlot(0) == nullptr);
}

void TestTableStore::NewTableInReusedSlotShowsNothingOld()
{
    TableStore store;
    const TableIndex idx = store.AllocateTableSlot();
    // The reference is used again after the slot has been released and handed out a second time,
    // so the slot has to stay at the same address throughout.
    TableSlot &slot = store.Slot(idx);
    slot.TableColCount = 2;
    slot.TableRowCount = 3;
    slot.TableColCaptions = {QStringLiteral("A"), QStringLiteral("B")};
    // Row 2, column 1 is the last cell of the 3 by 2 table; the same position is read again after
    // the reset.
    slot.SetCell(2, 1, u"stale");
    slot.TableFontName = QStringLiteral("Arial");
    slot.TableSaveFormat = TableSaveForm::DelimitedText;
    slot.TableHasByteOrderMark = true;
    slot.TableModified = true;
    store.ReleaseTableSlot(idx);

    QCOMPARE(store.AllocateTableSlot(), idx);
    QVERIFY(store.ResetForNewTable(idx));
    // The name carries the slot's number: slot 1 gives Untitled_1, and slot 3 in the next test
    // gives Untitled_3.
    QCOMPARE(slot.TablePath, QStringLiteral("Untitled_1"));
    QCOMPARE(slot.TableColCount, 0);
    QCOMPARE(slot.TableRowCount, 0);
    QVERIFY(slot.TableColCaptions.isEmpty());
    // The room for rows has to go as well as the row count, or old text could come back once rows
    // are added.
    QCOMPARE(slot.TableCells.RowRoom(), 0);
    QCOMPARE(slot.Cell(2, 1), QString());
    QCOMPARE(slot.TableFontName, QStringLiteral("Verdana"));
    QCOMPARE(slot.TableSaveFormat, TableSaveForm::TableFile);
    QVERIFY(!slot.TableHasByteOrderMark); // a new table's file gets no mark
    QVERIFY(!slot.TableModified);
    QVERIFY(!slot.TableSlotFree);

    // A new row after that has no trace of the old table either.
    slot.TableColCount = 2;
    // AppendRow returns the index of the new row, counted from 0.
    const qint64 row = slot.AppendRow();
    QCOMPARE(row, 0);
    QCOMPARE(slot.Cell(0, 1), QString());
}

void TestTableStore::NewTableLeavesOtherSlotsAlone()
{
    TableStore store;
    for (int i = 0; i < 2; ++i) {
        TableSlot &slot = store.Slot(store.AllocateTableSlot());
        slot.TablePath = QStringLiteral("t%1.tbx").arg(i);
        slot.TableColCount = 1;
        slot.TableRowCount = 1;
        slot.SetCell(0, 0, QStringLiteral("cell %1").arg(i));
    }
    // Slots 1 and 2 are taken, so this is slot 3. Resetting it must not reach the cells or paths
    // of its neighbours.
    const TableIndex idx = store.AllocateTableSlot();
    QVERIFY(store.ResetForNewTable(idx));
    QCOMPARE(store.Slot(idx).TablePath, QStringLiteral("Untitled_3"));
    QCOMPARE(store.Slot(1).Cell(0, 0), QStringLiteral("cell 0"));
    QCOMPARE(store.Slot(2).Cell(0, 0), QStringLiteral("cell 1"));
    QCOMPARE(store.Slot(2).TablePath, QStringLiteral("t1.tbx"));
}

void TestTableStore::AnyTableOpenFollowsSlots()
{
    TableStore store;
    QVERIFY(!store.AnyTableOpen());
    store.SizeTableStore(1); // the start-up placeholder's slot is in use
    QVERIFY(store.AnyTableOpen());
    // Releasing the one slot in use turns the answer back to false, so a store that has held
    // tables can still report none open.
    store.ReleaseTableSlot(1);
    QVERIFY(!store.AnyTableOpen());
}

void TestTableStore::SizeTableStoreKeepsSlots()
{
    TableStore store;
    store.SizeTableStore(2);
    store.Slot(1).TablePath = QStringLiteral("kept");
    store.Slot(2).TableFontSize = 20;
    // Sizing to the number already there keeps two slots but gives slot 2 its defaults again: the
    // font size of 20 is back at 9.
    store.SizeTableStore(2);
    QCOMPARE(store.SlotCount(), 2);
    QCOMPARE(store.Slot(2).TableFontSize, 9);
    // A number below the count does not shrink the store, and slot 1 keeps its path.
    store.SizeTableStore(1);
    QCOMPARE(store.SlotCount(), 2);
    QCOMPARE(store.Slot(1).TablePath, QStringLiteral("kept"));
}

void TestTableStore::RowsBeyond16Bits()
{
    TableSlot slot;
    slot.TableColCount = 2;
    // 40000 rows go past 32767, the largest signed 16-bit number, so a row index held in such a
    // type could not reach row 39999.
    for (int i = 0; i < 40000; ++i)
        slot.AppendRow();
    slot.SetCell(39999, 1, u"last");
    QCOMPARE(slot.TableRowCount, 40000);
    QCOMPARE(slot.Cell(39999, 1), QStringLiteral("last"));
}

void TestTableStore::DeleteAndAppendRows()
{
    TableSlot slot;
    slot.TableColCount = 2;
    for (int r = 0; r < 3; ++r) {
        slot.AppendRow();
        slot.SetCell(r, 0, QString::number(r));
    }
    // Cleared so that the mark checked below can come from DeleteRow alone.
    slot.TableModified = false;
    QVERIFY(slot.DeleteRow(0));
    QVERIFY(slot.TableModified);
    QCOMPARE(slot.TableRowCount, 2);
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("1"));
    QCOMPARE(slot.Cell(1, 0), QStringLiteral("2"));
    // Rows 0 and 1 are left, so 2 is one past the end: DeleteRow refuses it and returns false.
    QVERIFY(!slot.DeleteRow(2));
    // The new row takes index 2, where the text "2" stood before the deletion; it has to read as
    // empty.
    QCOMPARE(slot.AppendRow(), 2);
    QCOMPARE(slot.Cell(2, 0), QString());
}

void TestTableStore::ReadingCellsDoesNotMarkModified()
{
    TableSlot slot;
    slot.TableColCount = 1;
    slot.AppendRow();
    slot.SetCell(0, 0, u"x");
    slot.TableModified = false;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(slot.Cell(0, 0), QStringLiteral("x"));
    QVERIFY(!slot.TableModified);
}

void TestTableStore::CellsKeepCharactersOutsideAnsi()
{
    TableSlot slot;
    slot.TableColCount = 2;
    slot.AppendRow();
    slot.SetCell(0, 0, QStringLiteral("caf\u00e9 \u20ac"));
    QCOMPARE(slot.TableCells.Encoding(), TextEncoding::Ansi);
    // The first text that Ansi cannot hold switches the encoding of the whole table, so the cell
    // stored earlier has to read the same afterwards.
    slot.SetCell(0, 1, QStringLiteral("\u0416\u4e2d"));
    QCOMPARE(slot.TableCells.Encoding(), TextEncoding::Utf8);
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("caf\u00e9 \u20ac"));
    QCOMPARE(slot.Cell(0, 1), QStringLiteral("\u0416\u4e2d"));
}

void TestTableStore::FindScansAfterStartCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<qint64>("row");
    // A start column of -1 stands before the first cell, so that the search takes in column 0 as
    // well.
    QTest::addColumn<int>("col");
    QTest::addColumn<qint64>("foundRow");
    QTest::addColumn<int>("foundCol");
    // Table: row 0 = "apple", "Pear"; row 1 = "", "pear tree"; row 2 = "grape", "APPLE pie"
    QTest::newRow("whole table") << "pear" << false << qint64(0) << -1 << qint64(0) << 1;
    // "Pear" in row 0 differs in case, so the first match is "pear tree" in row 1; a match may be
    // only part of a cell.
    QTest::newRow("case sensitive skips Pear") << "pear" << true << qint64(0) << -1 << qint64(1) << 1;
    // The start cell (0, 0) holds "apple" itself, so the hit is the next one, "APPLE pie" at (2,
    // 1).
    QTest::newRow("start cell itself skipped") << "apple" << false << qint64(0) << 0 << qint64(2) << 1;
    // Only (2, 1) comes after the start cell (2, 0), and "grape" stands in the start cell, so
    // nothing is found.
    QTest::newRow("no wrap around") << "grape" << false << qint64(2) << 0 << qint64(-1) << -1;
    QTest::newRow("not found") << "plum" << false << qint64(0) << -1 << qint64(-1) << -1;
}

void TestTableStore::FindScansAfterStartCell()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(qint64, row);
    QFETCH(int, col);
    QFETCH(qint64, foundRow);
    QFETCH(int, foundCol);
    TableSlot slot;
    slot.TableColCount = 2;
    const char *cells[3][2] = {{"apple", "Pear"}, {"", "pear tree"}, {"grape", "APPLE pie"}};
    for (int r = 0; r < 3; ++r) {
        slot.AppendRow();
        for (int c = 0; c < 2; ++c)
            slot.SetCell(r, c, QString::fromLatin1(cells[r][c]));
    }
    const TableFindResult hit = FindInTable(slot, text, caseSensitive, row, col);
    // A miss is written as row -1 in the data, so one column gives both the expected row and the
    // expected flag.
    QCOMPARE(hit.found, foundRow >= 0);
    QCOMPARE(hit.row, foundRow);
    QCOMPARE(hit.col, foundCol);
}

QTEST_GUILESS_MAIN(TestTableStore)
#include "tst_tablestore.moc"
