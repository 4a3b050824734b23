#include "htmlwriter.h"
#include "plaintext.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "texttables.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

/*
 * The table operations of the editor over a plain document: ids, refusals,
 * cell texts with their line ends, every attribute (also through an RTF
 * save and load), the caret's table, row and column, and deleting rows.
 */

namespace {

// "before" and "after" paragraphs with a 3 x 2 table between them.
QTextTable &MakeTable(QTextDocument &document, TextTables::NewTableLook look = {})
{
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before\nafter"));
    cursor.setPosition(6); // the end of "before"
    cursor.insertText(QStringLiteral("\n"));
    return *TextTables::Insert(cursor, 3, 2, look);
}

// The only table of a document read back.
QTextTable &ReadBack(const QTextDocument &document, QTextDocument &readBack, QByteArray *rtf = nullptr)
{
    const QByteArray written = WriteRtf(document);
    if (rtf)
        *rtf = written;
    if (!ReadRtf(written, readBack).ok || TextTables::Tables(readBack).size() != 1)
        qFatal("the table did not come back");
    return *TextTables::Tables(readBack).first();
}

// The row definitions of an RTF file: from \trowd to the last \cellx of each row.
QList<QByteArray> RowDefinitions(const QByteArray &rtf)
{
    QList<QByteArray> rows;
    static const QRegularExpression row(QStringLiteral("\\\\trowd[^\\n]*\\n(?:[^\\n]*\\\\cellx[^\\n]*\\n)*"));
    auto it = row.globalMatch(QString::fromLatin1(rtf));
    while (it.hasNext())
        rows.append(it.next().captured().toLatin1());
    return rows;
}

std::optional<QString> Text(const QString &text)
{
    return text;
}

// "before" and "after" with a table of @p rows x 2 between them, cell (r, 1) holding r.
QTextTable &MakeNumberedTable(QTextDocument &document, int rows)
{
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before\nafter"));
    cursor.setPosition(6);
    cursor.insertText(QStringLiteral("\n"));
    QTextTable &table = *TextTables::Insert(cursor, rows, 2);
    for (int row = 1; row <= rows; ++row)
        TextTables::SetCellText(table, row, 1, QString::number(row));
    return table;
}

// The first column's texts of the table @p table begins, row by row.
QStringList FirstColumn(const QTextTable &table)
{
    QStringList texts;
    for (int row = 1; row <= TextTables::RowCount(table); ++row)
        texts.append(TextTables::CellText(table, row, 1).value_or(QStringLiteral("?")));
    return texts;
}

int Joints(const QTextDocument &document)
{
    int joints = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        joints += TextTables::IsBandJoint(block) ? 1 : 0;
    return joints;
}

QStringList Numbers(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers.append(QString::number(n));
    return numbers;
}

} // namespace

class TstTextTables : public QObject
{
    Q_OBJECT

private slots:
    void idsFollowTextOrder();
    void insertIsRefused_data();
    void insertIsRefused();
    void insertKeepsTextAroundAndIsOneUndoStep();
    void cellTextLineEnds_data();
    void cellTextLineEnds();
    void missingCellsFail();
    void attributesSetAndRead_data();
    void attributesSetAndRead();
    void everyRowKeepsItsOwnMeasures();
    void widthKeepsPositionAndPositionKeepsWidth();
    void rowOneShapesTheView();
    void attributesOfReadTables();
    void caretTableRowColumn();
    void deleteRows_data();
    void deleteRows();
    void bigTableInOneEdit();
    void bigTableComesInBands();
    void deleteRowsOfBands_data();
    void deleteRowsOfBands();
    void readBandsKeepMergedCellsWhole();
};

void TstTextTables::idsFollowTextOrder()
{
    QTextDocument document;
    QTextTable &first = MakeTable(document);
    QCOMPARE(TextTables::IdOf(document, &first), 1);
    QCOMPARE(TextTables::TableById(document, 1), &first);

    // A table inserted before the first one takes id 1; the old one becomes 2.
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    QTextTable *second = TextTables::Insert(cursor, 1, 4);
    QVERIFY(second);
    QCOMPARE(TextTables::IdOf(document, second), 1);
    QCOMPARE(TextTables::IdOf(document, &first), 2);
    QCOMPARE(TextTables::TableById(document, 2), &first);
    QCOMPARE(TextTables::TableById(document, 3), nullptr);
    QCOMPARE(TextTables::TableById(document, 0), nullptr);
    QCOMPARE(TextTables::IdOf(document, nullptr), 0);
}

void TstTextTables::insertIsRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("caretInTable");
    QTest::addColumn<bool>("selectionIntoTable");

    QTest::newRow("caret inside a table") << 2 << 2 << true << false;
    QTest::newRow("selection reaching into a table") << 2 << 2 << false << true;
    QTest::newRow("no rows") << 0 << 2 << false << false;
    QTest::newRow("no columns") << 2 << 0 << false << false;
    QTest::newRow("negative") << -1 << 2 << false << false;
    QTest::newRow("columns beyond the limit") << 1 << 65 << false << false;
    QTest::newRow("rows beyond the limit") << 100001 << 1 << false << false;
}

void TstTextTables::insertIsRefused()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, caretInTable);
    QFETCH(bool, selectionIntoTable);

    QTextDocument document;
    const QTextTable &table = MakeTable(document);
    const QString before = document.toPlainText();
    QTextCursor cursor(&document);
    if (caretInTable) {
        cursor.setPosition(TextTables::CellStart(table, 2, 2));
    } else if (selectionIntoTable) {
        cursor.setPosition(2);
        cursor.setPosition(TextTables::CellStart(table, 1, 1), QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(0);
    }
    QCOMPARE(TextTables::Insert(cursor, rows, columns), nullptr);
    QCOMPARE(TextTables::Tables(document).size(), 1);
    QCOMPARE(document.toPlainText(), before);
}

void TstTextTables::insertKeepsTextAroundAndIsOneUndoStep()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("left right"));
    document.clearUndoRedoStacks();
    cursor.setPosition(4);
    QVERIFY(TextTables::Insert(cursor, 2, 2));
    // The table stands between the two halves, in no paragraph of theirs.
    QCOMPARE(document.begin().text(), QStringLiteral("left"));
    QCOMPARE(document.lastBlock().text(), QStringLiteral(" right"));
    QCOMPARE(TextTables::RowAt(cursor), 1);
    QCOMPARE(TextTables::ColumnAt(cursor), 1);
    document.undo();
    QCOMPARE(document.toPlainText(), QStringLiteral("left right"));
    QVERIFY(TextTables::Tables(document).isEmpty());
}

void TstTextTables::cellTextLineEnds_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("paragraphs");

    QTest::newRow("one line") << QStringLiteral("plain") << QStringLiteral("plain") << 1;
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb") << 2;
    QTest::newRow("LF") << QStringLiteral("a\nb\nc") << QStringLiteral("a\r\nb\r\nc") << 3;
    QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb") << 2;
    QTest::newRow("empty lines kept") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a\r\n\r\nb") << 3;
    QTest::newRow("empty") << QString() << QString() << 1;
}

void TstTextTables::cellTextLineEnds()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    QFETCH(int, paragraphs);

    QTextDocument document;
    QTextTable &table = MakeTable(document);
    QVERIFY(TextTables::SetCellText(table, 2, 1, QStringLiteral("old\ntext")));
    QVERIFY(TextTables::SetCellText(table, 2, 1, written));
    QCOMPARE(TextTables::CellText(table, 2, 1), Text(read));
    const QTextTableCell cell = table.cellAt(1, 0);
    QCOMPARE(cell.lastCursorPosition().blockNumber() - cell.firstCursorPosition().blockNumber() + 1,
             paragraphs);
    // The neighbours are untouched.
    QCOMPARE(TextTables::CellText(table, 1, 1), Text(QString()));
    QCOMPARE(TextTables::CellText(table, 2, 2), Text(QString()));
}

void TstTextTables::missingCellsFail()
{
    QTextDocument document;
    QTextTable &table = MakeTable(document);
    QCOMPARE(TextTables::CellText(table, 4, 1), std::nullopt);
    QCOMPARE(TextTables::CellText(table, 1, 0), std::nullopt);
    QVERIFY(!TextTables::SetCellText(table, 1, 3, QStringLiteral("x")));
    QCOMPARE(TextTables::CellAttribute(table, 1, 1, 3), std::nullopt);
    QVERIFY(!TextTables::SetCellAttribute(table, 1, 1, 7, 1));
    QVERIFY(!TextTables::SetCellAttribute(table, 0, 1, TextTables::Width, 100));
    QCOMPARE(TextTables::CellStart(table, 0, 1), -1);
}

void TstTextTables::attributesSetAndRead_data()
{
    QTest::addColumn<int>("attribute");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("position") << int(TextTables::Position) << 2200 << true;
    QTest::newRow("negative position") << int(TextTables::Position) << -300 << true;
    QTest::newRow("width") << int(TextTables::Width) << 3600 << true;
    QTest::newRow("width not a whole pixel") << int(TextTables::Width) << 1807 << true;
    QTest::newRow("negative width") << int(TextTables::Width) << -1 << false;
    QTest::newRow("border") << int(TextTables::BorderWidth) << 128 << true;
    QTest::newRow("no border") << int(TextTables::BorderWidth) << 0 << true;
    QTest::newRow("background") << int(TextTables::Background) << 0x3366CC << true;
    QTest::newRow("black background") << int(TextTables::Background) << 0 << true;
    QTest::newRow("background out of range") << int(TextTables::Background) << 0x1000000 << false;
    QTest::newRow("left offset") << int(TextTables::LeftOffset) << 160 << true;
    QTest::newRow("right offset") << int(TextTables::RightOffset) << 7 << true;
    QTest::newRow("negative offset") << int(TextTables::LeftOffset) << -5 << false;
}

void TstTextTables::attributesSetAndRead()
{
    QFETCH(int, attribute);
    QFETCH(int, value);
    QFETCH(bool, accepted);

    QTextDocument document;
    QTextTable &table = MakeTable(document, {1800, 15, 60});
    const std::optional<int> before = TextTables::CellAttribute(table, 2, 1, attribute);
    QCOMPARE(TextTables::SetCellAttribute(table, 2, 1, attribute, value), accepted);
    const std::optional<int> expected = accepted ? std::optional<int>(value) : before;
    QCOMPARE(TextTables::CellAttribute(table, 2, 1, attribute), expected);

    // Kept exactly through an RTF save and load.
    QTextDocument readBack;
    QCOMPARE(TextTables::CellAttribute(ReadBack(document, readBack), 2, 1, attribute), expected);
}

void TstTextTables::everyRowKeepsItsOwnMeasures()
{
    // A table as the table dialogs leave it: every row with its own widths and margin.
    QTextDocument document;
    QTextTable &table = MakeTable(document, {1800, 30, 100});
    for (int row = 1; row <= 3; ++row) {
        int position = 200 * row;
        for (int column = 1; column <= 2; ++column) {
            const int width = 600 + 400 * row + 200 * column;
            QVERIFY(TextTables::SetCellAttribute(table, row, column, TextTables::Width, width));
            QVERIFY(TextTables::SetCellAttribute(table, row, column, TextTables::Position, position));
            position += width;
        }
        QVERIFY(TextTables::SetCellText(table, row, 1, QStringLiteral("r%1").arg(row)));
    }
    QVERIFY(TextTables::SetCellAttribute(table, 1, 2, TextTables::Background, 0x102030));

    QTextDocument readBack;
    QByteArray rtf;
    const QTextTable &read = ReadBack(document, readBack, &rtf);
    QVERIFY(rtf.contains("\\trleft600"));
    QVERIFY(rtf.contains("\\clpadl100\\clpadfl3"));
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 2; ++column) {
            for (const int attribute : {0, 1, 2, 4, 9, 11}) {
                QCOMPARE(TextTables::CellAttribute(read, row, column, attribute),
                         TextTables::CellAttribute(table, row, column, attribute));
            }
        }
        QCOMPARE(TextTables::CellText(read, row, 1), Text(QStringLiteral("r%1").arg(row)));
    }
    // Written again, the rows are the same, and a cell's colour stays the cell's.
    QCOMPARE(RowDefinitions(rtf).size(), 3);
    QCOMPARE(RowDefinitions(WriteRtf(readBack)), RowDefinitions(rtf));
    QVERIFY(!rtf.contains("\\highlight"));
    QVERIFY(!rtf.contains("\\chcbpat"));
}

void TstTextTables::widthKeepsPositionAndPositionKeepsWidth()
{
    QTextDocument document;
    QTextTable &table = MakeTable(document, {1800, 15, 60});
    QCOMPARE(TextTables::CellAttribute(table, 1, 2, TextTables::Position), std::optional<int>(1800));
    // A wider first cell moves nothing after it: positions change only when set.
    QVERIFY(TextTables::SetCellAttribute(table, 1, 1, TextTables::Width, 2400));
    QCOMPARE(TextTables::CellAttribute(table, 1, 2, TextTables::Position), std::optional<int>(1800));
    QCOMPARE(TextTables::CellAttribute(table, 1, 1, TextTables::Position), std::optional<int>(0));
    QVERIFY(TextTables::SetCellAttribute(table, 1, 2, TextTables::Position, 2400));
    QCOMPARE(TextTables::CellAttribute(table, 1, 2, TextTables::Width), std::optional<int>(1800));
    // The other rows keep theirs.
    QCOMPARE(TextTables::CellAttribute(table, 2, 1, TextTables::Width), std::optional<int>(1800));

    // A file has no room between cells: the widths come back, and the cells follow each other.
    QVERIFY(TextTables::SetCellAttribute(table, 1, 2, TextTables::Position, 5000));
    QTextDocument readBack;
    const QTextTable &read = ReadBack(document, readBack);
    QCOMPARE(TextTables::CellAttribute(read, 1, 1, TextTables::Width), std::optional<int>(2400));
    QCOMPARE(TextTables::CellAttribute(read, 1, 2, TextTables::Width), std::optional<int>(1800));
    QCOMPARE(TextTables::CellAttribute(read, 1, 2, TextTables::Position), std::optional<int>(2400));
}

void TstTextTables::rowOneShapesTheView()
{
    QTextDocument document;
    QTextTable &table = MakeTable(document, {1800, 15, 60});
    QVERIFY(TextTables::SetCellAttribute(table, 1, 2, TextTables::Width, 3000));
    QVERIFY(TextTables::SetCellAttribute(table, 1, 1, TextTables::Position, 600));
    QVERIFY(TextTables::SetCellAttribute(table, 3, 1, TextTables::Width, 900));
    const QTextTableFormat format = table.format();
    QCOMPARE(format.leftMargin(), 40.0);
    QCOMPARE(format.columnWidthConstraints().at(0), QTextLength(QTextLength::FixedLength, 120));
    QCOMPARE(format.columnWidthConstraints().at(1), QTextLength(QTextLength::FixedLength, 200));
}

void TstTextTables::attributesOfReadTables()
{
    // A table from another program: edges from \trleft and \cellx, padding, borders, colour.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\n"
        "\\trowd\\trgaph108\\trleft-108\\clbrdrt\\brdrs\\brdrw10\\clcbpat1\\cellx2000"
        "\\clpadl50\\clpadfl3\\cellx5000\n"
        "\\pard\\intbl one\\cell two\\cell\\row\n"
        "\\trowd\\trgaph108\\trleft300\\cellx1300\\cellx2300\n"
        "\\pard\\intbl three\\cell four\\cell\\row\n"
        "\\pard after\\par}";
    QTextDocument document;
    QVERIFY(ReadRtf(rtf, document).ok);
    QTextTable &table = *TextTables::TableById(document, 1);
    auto attribute = [&](int row, int column, int which) {
        return TextTables::CellAttribute(table, row, column, which).value_or(-999);
    };
    QCOMPARE(attribute(1, 1, TextTables::Position), -108);
    QCOMPARE(attribute(1, 1, TextTables::Width), 2108);
    QCOMPARE(attribute(1, 2, TextTables::Position), 2000);
    QCOMPARE(attribute(1, 2, TextTables::Width), 3000);
    QCOMPARE(attribute(2, 1, TextTables::Position), 300);
    QCOMPARE(attribute(2, 2, TextTables::Width), 1000);
    QCOMPARE(attribute(1, 1, TextTables::BorderWidth), 10);
    QCOMPARE(attribute(1, 1, TextTables::Background), 0x0000FF);
    QCOMPARE(attribute(1, 2, TextTables::Background), -1);
    QCOMPARE(attribute(1, 2, TextTables::LeftOffset), 50);
    QCOMPARE(TextTables::CellText(table, 2, 2), Text(QStringLiteral("four")));

    // Changing the width of a cell of a read row moves none of its neighbours.
    QVERIFY(TextTables::SetCellAttribute(table, 2, 1, TextTables::Width, 500));
    QCOMPARE(attribute(2, 2, TextTables::Position), 1300);
    QCOMPARE(attribute(2, 2, TextTables::Width), 1000);
}

void TstTextTables::caretTableRowColumn()
{
    QTextDocument document;
    QTextTable &table = MakeTable(document);
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    QCOMPARE(TextTables::TableAt(cursor), nullptr);
    QVERIFY(!TextTables::InTable(cursor));
    QCOMPARE(TextTables::RowAt(cursor), 0);
    QCOMPARE(TextTables::ColumnAt(cursor), 0);

    QVERIFY(TextTables::SetCellText(table, 3, 2, QStringLiteral("word")));
    cursor.setPosition(TextTables::CellStart(table, 3, 2) + 2);
    QCOMPARE(TextTables::TableAt(cursor), &table);
    QCOMPARE(TextTables::RowAt(cursor), 3);
    QCOMPARE(TextTables::ColumnAt(cursor), 2);
    // A selection inside the cell still names the table.
    cursor.setPosition(TextTables::CellStart(table, 3, 2), QTextCursor::KeepAnchor);
    QCOMPARE(TextTables::TableAt(cursor), &table);

    // Over two cells: no table for the dialogs, but the selection is in a table.
    cursor.setPosition(TextTables::CellStart(table, 1, 1));
    cursor.setPosition(TextTables::CellStart(table, 2, 1), QTextCursor::KeepAnchor);
    QCOMPARE(TextTables::TableAt(cursor), nullptr);
    QVERIFY(TextTables::InTable(cursor));

    // From the text before into the table.
    cursor.setPosition(0);
    cursor.setPosition(TextTables::CellStart(table, 1, 1), QTextCursor::KeepAnchor);
    QCOMPARE(TextTables::TableAt(cursor), nullptr);
    QVERIFY(TextTables::InTable(cursor));
    // Up to the end of the paragraph before it: not in the table.
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    QVERIFY(!TextTables::InTable(cursor));
}

void TstTextTables::deleteRows_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("toRow"); // 0: the caret only
    QTest::addColumn<QStringList>("left");

    QTest::newRow("the caret's row") << 2 << 0 << QStringList{QStringLiteral("1"), QStringLiteral("3")};
    QTest::newRow("selected rows") << 1 << 2 << QStringList{QStringLiteral("3")};
    QTest::newRow("all rows: the table goes") << 1 << 3 << QStringList();
}

void TstTextTables::deleteRows()
{
    QFETCH(int, fromRow);
    QFETCH(int, toRow);
    QFETCH(QStringList, left);

    QTextDocument document;
    QTextTable &table = MakeTable(document);
    for (int row = 1; row <= 3; ++row)
        QVERIFY(TextTables::SetCellText(table, row, 1, QString::number(row)));
    QTextCursor cursor(&document);
    cursor.setPosition(TextTables::CellStart(table, fromRow, 1));
    if (toRow > 0)
        cursor.setPosition(TextTables::CellStart(table, toRow, 2), QTextCursor::KeepAnchor);
    QVERIFY(TextTables::DeleteRows(cursor));

    QStringList rows;
    if (const QTextTable *after = TextTables::TableById(document, 1)) {
        for (int row = 1; row <= after->rows(); ++row)
            rows.append(TextTables::CellText(*after, row, 1).value_or(QStringLiteral("?")));
    }
    QCOMPARE(rows, left);
    QCOMPARE(TextTables::Tables(document).isEmpty(), left.isEmpty());
    QVERIFY(document.toPlainText().startsWith(QStringLiteral("before")));
    QVERIFY(document.toPlainText().endsWith(QStringLiteral("after")));

    QTextCursor outside(&document);
    QVERIFY(!TextTables::DeleteRows(outside));
}

void TstTextTables::bigTableInOneEdit()
{
    // What an import does: a table of thousands of rows filled cell by cell in one edit.
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("text before"));
    document.clearUndoRedoStacks();
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    QTextTable *table = TextTables::Insert(cursor, 2000, 5);
    QVERIFY(table);
    QCOMPARE(TextTables::IdOf(document, table), 1);
    for (int row = 1; row <= 2000; ++row) {
        for (int column = 1; column <= 5; ++column) {
            QVERIFY(TextTables::SetCellText(*table, row, column, QStringLiteral("%1.%2").arg(row).arg(column)));
            QVERIFY(TextTables::SetCellAttribute(*table, row, column, TextTables::LeftOffset, 80));
        }
    }
    cursor.endEditBlock();
    QCOMPARE(TextTables::TableById(document, 1), table);
    QCOMPARE(TextTables::CellText(*table, 2000, 5), Text(QStringLiteral("2000.5")));
    document.undo();
    QCOMPARE(document.toPlainText(), QStringLiteral("text before"));
}

void TstTextTables::bigTableComesInBands()
{
    // A table of 100 rows: bands of 40, 40 and 20, one table to everyone who asks.
    QTextDocument document;
    QTextTable &table = MakeNumberedTable(document, 100);
    const QList<QTextTable *> bands = TextTables::Bands(table);
    QCOMPARE(bands.size(), 3);
    QCOMPARE(bands.at(0)->rows(), TextTables::BandRows);
    QCOMPARE(bands.at(2)->rows(), 20);
    QVERIFY(TextTables::ContinuesTable(*bands.at(1)) && !TextTables::ContinuesTable(table));
    QCOMPARE(TextTables::Tables(document), QList<QTextTable *>{&table});
    QCOMPARE(TextTables::IdOf(document, bands.at(2)), 1);
    QCOMPARE(TextTables::FirstBand(bands.at(2)), &table);
    QCOMPARE(TextTables::RowCount(table), 100);
    QCOMPARE(FirstColumn(table), Numbers(1, 100));
    QCOMPARE(Joints(document), 2);
    QTextCursor inThird(&document);
    inThird.setPosition(TextTables::CellStart(table, 85, 2));
    QCOMPARE(TextTables::TableAt(inThird), &table);
    QCOMPARE(TextTables::RowAt(inThird), 85);
    QCOMPARE(TextTables::ColumnAt(inThird), 2);

    // Written, the bands are one table: no line, paragraph or table between them.
    const QStringList lines = QString::fromLatin1(WritePlainText(document, TextEncoding::Ansi)).split(u"\r\n"_qs);
    // (The paragraphs Insert leaves around the table are the text's own.)
    const QStringList expected = QStringList{u"before"_qs, QString()} +
                                 Numbers(1, 100).replaceInStrings(QRegularExpression(u"$"_qs), u"\t"_qs) +
                                 QStringList{QString(), u"after"_qs};
    QCOMPARE(lines, expected);
    QTextDocument readBack;
    QTextTable &back = ReadBack(document, readBack);
    QCOMPARE(FirstColumn(back), Numbers(1, 100));
    const QByteArray html = WriteHtml(document);
    QCOMPARE(html.count("<table"), 1);
    QCOMPARE(html.count("<tr"), 100);
    QVERIFY(html.contains(">100<"));
}

void TstTextTables::deleteRowsOfBands_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("bands");
    // A selection from one band into the next takes both bands whole, as the view shows it.
    QTest::newRow("across two bands") << 39 << 42 << Numbers(81, 100) << 1;
    QTest::newRow("inside a band") << 45 << 50 << Numbers(1, 44) + Numbers(51, 100) << 3;
    QTest::newRow("a whole band") << 41 << 80 << Numbers(1, 40) + Numbers(81, 100) << 2;
    QTest::newRow("the first band: the next is first") << 1 << 40 << Numbers(41, 100) << 2;
    QTest::newRow("from inside the first to the end") << 30 << 100 << QStringList() << 0;
    QTest::newRow("all rows: the table goes") << 1 << 100 << QStringList() << 0;
}

void TstTextTables::deleteRowsOfBands()
{
    QFETCH(int, fromRow);
    QFETCH(int, toRow);
    QFETCH(QStringList, left);
    QFETCH(int, bands);
    QTextDocument document;
    QTextTable &table = MakeNumberedTable(document, 100);
    QTextCursor cursor(&document);
    cursor.setPosition(TextTables::CellStart(table, fromRow, 1));
    cursor.setPosition(TextTables::CellStart(table, toRow, 2), QTextCursor::KeepAnchor);
    QVERIFY(TextTables::DeleteRows(cursor));

    const QList<QTextTable *> tables = TextTables::Tables(document);
    QCOMPARE(tables.size(), left.isEmpty() ? 0 : 1);
    if (!tables.isEmpty()) {
        QCOMPARE(FirstColumn(*tables.first()), left);
        QCOMPARE(TextTables::Bands(*tables.first()).size(), bands);
    }
    // No joint is left without bands on both sides, nor any text lost around.
    QCOMPARE(Joints(document), std::max(0, bands - 1));
    QVERIFY(document.toPlainText().startsWith(QStringLiteral("before")));
    QVERIFY(document.toPlainText().endsWith(QStringLiteral("after")));
    document.undo();
    QCOMPARE(FirstColumn(*TextTables::Tables(document).first()), Numbers(1, 100));
}

void TstTextTables::readBandsKeepMergedCellsWhole()
{
    // Rows 40 and 41 share a cell merged down: no band may end between them.
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int row = 1; row <= 100; ++row) {
        const QByteArray merge = row == 40 ? "\\clvmgf" : row == 41 ? "\\clvmrg" : "";
        rtf += "\\trowd" + merge + "\\cellx1000\\cellx2000\\intbl " + QByteArray::number(row) + "\\cell x\\cell\\row ";
    }
    rtf += "}";
    QTextDocument document;
    QVERIFY(ReadRtf(rtf, document).ok);
    const QList<QTextTable *> tables = TextTables::Tables(document);
    QCOMPARE(tables.size(), 1);
    QCOMPARE(TextTables::RowCount(*tables.first()), 100);
    QVERIFY(TextTables::Bands(*tables.first()).size() > 1);
    QCOMPARE(TextTables::Cell(*tables.first(), 40, 1).rowSpan(), 2);
    QCOMPARE(TextTables::Cell(*tables.first(), 41, 1), TextTables::Cell(*tables.first(), 40, 1));
    QCOMPARE(TextTables::CellText(*tables.first(), 42, 1), Text(u"42"_qs));
}

QTEST_MAIN(TstTextTables)
#include "tst_texttables.moc"
