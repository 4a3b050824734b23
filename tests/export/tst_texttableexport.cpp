/*
 * Turns small tables into QTextTables with AppendTextTable and reads them back through the
 * TextTables helpers. Each cell made by MakeTable spells its own row and column, so a wrong order
 * or a wrongly skipped column shows in the text. Two ways of counting meet here: source tables and
 * selections count from 0, while the helpers that read the text table count from 1. The refusal
 * test also asks TextTableRefusal directly for the reason.
 */
#include "tableslot.h"
#include "texttableexport.h"
#include "texttables.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

/*
 * A table made into a text table: which rows and columns, in which order,
 * the cells' widths and one-line texts, where the table goes in the text.
 */

namespace {

// A table of @p rows x @p columns whose cell (r, c) reads "r.c".
TableSlot MakeTable(qint64 rows, int columns)
{
    TableSlot table;
    table.TableColCount = columns;
    for (int c = 0; c < columns; ++c)
        table.TableColCaptions.append(QStringLiteral("Column%1").arg(c));
    for (qint64 r = 0; r < rows; ++r) {
        const qint64 row = table.AppendRow();
        for (int c = 0; c < columns; ++c)
            table.SetCell(row, c, QStringLiteral("%1.%2").arg(r).arg(c));
    }
    return table;
}

QStringList RowTexts(const QTextTable &table, int row)
{
    QStringList texts;
    // A cell that cannot be read becomes "?", so the list keeps one entry per column and the
    // mismatch shows where it happened.
    for (int column = 1; column <= table.columns(); ++column)
        texts.append(TextTables::CellText(table, row, column).value_or(QStringLiteral("?")));
    return texts;
}

} // namespace

class TstTextTableExport : public QObject
{
    Q_OBJECT

private slots:
    void cellTexts_data();
    void cellTexts();
    void visibleColumnsEveryCell2000Twips();
    void rowsInTheirSelectionOrder();
    void tableFollowsTheText_data();
    void tableFollowsTheText();
    void noRowsOnlyTheLineBreak();
    void tooManyRowsAreRefused();
};

void TstTextTableExport::cellTexts_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    // The line break rows pin one rule: CR becomes a space and LF vanishes. CR LF therefore gives
    // one space, not two.
    QTest::newRow("two lines, CR LF") << QStringLiteral("x\r\ny") << QStringLiteral("x y");
    QTest::newRow("a lone CR") << QStringLiteral("x\ry") << QStringLiteral("x y");
    QTest::newRow("a lone LF goes") << QStringLiteral("x\ny") << QStringLiteral("xy");
    QTest::newRow("plain") << QStringLiteral("plain") << QStringLiteral("plain");
    QTest::newRow("empty") << QString() << QString();
}

void TstTextTableExport::cellTexts()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QCOMPARE(TextTableCellText(cell), text);

    // The same in a text table.
    TableSlot table = MakeTable(1, 1);
    table.SetCell(0, 0, cell);
    QTextDocument document;
    QTextTable *made = AppendTextTable(document, table, ExportSelection::Everything(1));
    QVERIFY(made);
    // The same expected text as for the direct call above, so the cell conversion and the table
    // builder must agree.
    QCOMPARE(TextTables::CellText(*made, 1, 1), std::optional<QString>(text));
}

void TstTextTableExport::visibleColumnsEveryCell2000Twips()
{
    // 3 rows, 4 columns, the third hidden: 3 x 3, every cell 2000 twips wide.
    const TableSlot table = MakeTable(3, 4);
    ExportSelection selection = ExportSelection::Everything(3);
    selection.columnWritten = {true, true, false, true};
    QTextDocument document;
    QTextTable *made = AppendTextTable(document, table, selection);
    QVERIFY(made);
    QCOMPARE(made->rows(), 3);
    QCOMPARE(made->columns(), 3);
    // Row 2 of the text table is row 1 of the source. "1.2" is absent because its column is
    // hidden.
    QCOMPARE(RowTexts(*made, 2), (QStringList{QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("1.3")}));
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 3; ++column) {
            QCOMPARE(TextTables::CellAttribute(*made, row, column, TextTables::Width), std::optional<int>(2000));
            // Positions follow the written columns, so the hidden one leaves no gap: source column
            // 3 becomes column 3 of the text table and starts at 4000.
            QCOMPARE(TextTables::CellAttribute(*made, row, column, TextTables::Position),
                     std::optional<int>(2000 * (column - 1)));
        }
    }
}

void TstTextTableExport::rowsInTheirSelectionOrder()
{
    const TableSlot table = MakeTable(12, 2);
    ExportSelection selection;
    // Both ends of a range are included: one row, one row and two rows make the four expected
    // below.
    selection.rows = {{5, 5}, {2, 2}, {9, 10}};
    QTextDocument document;
    QTextTable *made = AppendTextTable(document, table, selection);
    QVERIFY(made);
    QCOMPARE(made->rows(), 4);
    QStringList first;
    for (int row = 1; row <= 4; ++row)
        first.append(RowTexts(*made, row).first());
    QCOMPARE(first, (QStringList{QStringLiteral("5.0"), QStringLiteral("2.0"), QStringLiteral("9.0"),
                                 QStringLiteral("10.0")}));
}

void TstTextTableExport::tableFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("an empty text: a line break, then the table") << QString();
    QTest::newRow("after the text's last paragraph") << QStringLiteral("Notes\nlast line");
}

void TstTextTableExport::tableFollowsTheText()
{
    QFETCH(QString, text);
    QTextDocument document;
    QTextCursor(&document).insertText(text);
    const TableSlot table = MakeTable(2, 2);
    QTextTable *made = AppendTextTable(document, table, ExportSelection::Everything(2));
    QVERIFY(made);
    // The text's paragraphs stay as they were; right after the last one, the table.
    QStringList before;
    // Walks the root frame's blocks and stops at its first child frame, the table. For an empty
    // text this finds one empty block, which matches split returning one empty string.
    for (auto it = document.rootFrame()->begin(); !it.atEnd() && !it.currentFrame(); ++it)
        before.append(it.currentBlock().text());
    QCOMPARE(before, text.split(u'\n'));
    QCOMPARE(TextTables::Tables(document).size(), 1);
    QVERIFY(document.toPlainText().startsWith(text + QStringLiteral("\n")));
    // One undo takes the table away.
    document.undo();
    // A single undo removes both the line break and the table, so they must form one undo step,
    // separate from the inserted text.
    QCOMPARE(document.toPlainText(), text);
}

void TstTextTableExport::noRowsOnlyTheLineBreak()
{
    const TableSlot table = MakeTable(3, 2);
    ExportSelection none;
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("text"));
    // A null result does not mean an untouched document: the line break has still been added.
    QCOMPARE(AppendTextTable(document, table, none), nullptr);
    QCOMPARE(document.toPlainText(), QStringLiteral("text\n"));
    QVERIFY(TextTables::Tables(document).isEmpty());
}

void TstTextTableExport::tooManyRowsAreRefused()
{
    const TableSlot table = MakeTable(100001, 1);
    QCOMPARE(TextTableRefusal(table, ExportSelection::Everything(100001)),
             QStringLiteral("A text table holds at most 100,000 rows."));
    ExportSelection fewer;
    // Rows 0 to 99999 are exactly 100,000, the largest number allowed. The table itself has one
    // more, so the selected rows count and not the table's size.
    fewer.rows = {{0, 99999}};
    QVERIFY(TextTableRefusal(table, fewer).isEmpty());
    QTextDocument document;
    // The builder refuses by itself, even when the caller has not asked TextTableRefusal first.
    QCOMPARE(AppendTextTable(document, table, ExportSelection::Everything(100001)), nullptr);
    QVERIFY(TextTables::Tables(document).isEmpty());
}

// Text documents need fonts and layout, hence a main with an application object.
QTEST_MAIN(TstTextTableExport)
#include "tst_texttableexport.moc"
