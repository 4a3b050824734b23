/*
 * Checks the SelectionCover functions, which turn selected cell blocks into row spans or the
 * number of a wholly selected column. Cases are written as short strings: helpers parse them into
 * blocks, spans and a column mask, and resulting spans are turned back into text, so a failed
 * compare shows both sides in the cases' own notation. Rows and columns count from 0, and both
 * ends of a range belong to it.
 */
#include "selectioncover.h"

#include <QTest>

namespace {

/** "top-bottom:left-right" blocks, ";" between them. */
std::vector<CellBlock> Blocks(const QString &text)
{
    // The text "4-4:0-2" gives {4, 4, 0, 2}: rows first, then columns. A block needs its colon and
    // both dashes, since at() takes the parts as present.
    std::vector<CellBlock> blocks;
    for (const QString &block : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList sides = block.split(QLatin1Char(':'));
        const QStringList rows = sides.at(0).split(QLatin1Char('-'));
        const QStringList cols = sides.at(1).split(QLatin1Char('-'));
        blocks.push_back({rows.at(0).toLongLong(), rows.at(1).toLongLong(), cols.at(0).toInt(), cols.at(1).toInt()});
    }
    return blocks;
}

/** "first-last" spans, "," between them. */
std::vector<RowSpan> Spans(const QString &text)
{
    std::vector<RowSpan> spans;
    // An empty text gives no spans. Without SkipEmptyParts it would give one empty part that has
    // no second end.
    for (const QString &span : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = span.split(QLatin1Char('-'));
        spans.push_back({ends.at(0).toLongLong(), ends.at(1).toLongLong()});
    }
    return spans;
}

QString Text(const std::vector<RowSpan> &spans)
{
    // Undoes Spans(); no spans at all read as "", which is how a case says that no row is
    // expected.
    QStringList parts;
    for (const RowSpan &span : spans)
        parts.append(QString::number(span.first) + QLatin1Char('-') + QString::number(span.last));
    return parts.join(QLatin1Char(','));
}

/** Columns that count: "x" counts, "." is hidden. */
std::vector<bool> Counted(const QString &mask)
{
    // "x.." gives true, false, false, with the column number as the index.
    std::vector<bool> counted;
    for (QChar c : mask)
        counted.push_back(c == QLatin1Char('x'));
    return counted;
}

} // namespace

class TestSelectionCover : public QObject
{
    Q_OBJECT
private slots:
    void wholeRows_data();
    void wholeRows();
    void firstWholeColumn_data();
    void firstWholeColumn();
    void inOrder_data();
    void inOrder();
    void touchedRows();
};

void TestSelectionCover::wholeRows_data()
{
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<qint64>("rowCount");
    QTest::addColumn<QString>("whole");

    QTest::newRow("one row") << "2-2:0-2" << "xxx" << qint64(10) << "2-2";
    // A row header clicked after one of its cells: the rest comes in pieces.
    QTest::newRow("a row in pieces") << "2-2:1-1;2-2:0-0;2-2:2-2" << "xxx" << qint64(10) << "2-2";
    QTest::newRow("a cell is no row") << "2-2:1-1" << "xxx" << qint64(10) << "";
    // Only row 4 has all three columns: column 1 from the long block, 0 and 2 from the single
    // cells.
    QTest::newRow("a column and a row across it") << "0-9:1-1;4-4:0-0;4-4:2-2" << "xxx" << qint64(10) << "4-4";
    // 2-6 overlaps 0-3, while 7-7 only adjoins row 6; still one span comes out.
    QTest::newRow("overlapping ranges join") << "0-3:0-2;2-6:0-2;7-7:0-2" << "xxx" << qint64(10) << "0-7";
    QTest::newRow("hidden columns count for nothing") << "3-5:0-0" << "x.." << qint64(10) << "3-5";
    QTest::newRow("no column in view: nothing") << "0-9:0-2" << "..." << qint64(10) << "";
    // With 10 rows the last one is 9, so row 10 is cut off.
    QTest::newRow("the new-row line is left out") << "0-10:0-1" << "xx" << qint64(10) << "0-9";
    QTest::newRow("a million rows and two stripes")
        << "0-999999:0-0;0-499999:1-1;500000-999999:1-1" << "xx" << qint64(1000000) << "0-999999";
    // Rows 4 and 5 lack column 1, which splits the span in two.
    QTest::newRow("stripes with a gap") << "0-9:0-0;0-3:1-1;6-9:1-1" << "xx" << qint64(10) << "0-3,6-9";
}

void TestSelectionCover::wholeRows()
{
    QFETCH(QString, blocks);
    QFETCH(QString, columns);
    QFETCH(qint64, rowCount);
    QFETCH(QString, whole);
    QCOMPARE(Text(SelectionCover::WholeRows(Blocks(blocks), rowCount, Counted(columns))), whole);
}

void TestSelectionCover::firstWholeColumn_data()
{
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<qint64>("rowCount");
    QTest::addColumn<int>("column");

    QTest::newRow("a heading") << "0-10:2-2" << "xxx" << qint64(10) << 2;
    QTest::newRow("two headings: the left one") << "0-10:2-2;0-10:1-1" << "xxx" << qint64(10) << 1;
    // Row 4 is missing, so no column is whole and the answer is -1.
    QTest::newRow("a column with a hole") << "0-3:1-1;5-10:1-1" << "xxx" << qint64(10) << -1;
    QTest::newRow("a column in pieces") << "0-4:1-1;5-10:1-1" << "xxx" << qint64(10) << 1;
    // The answer is a number among all columns, hidden ones included: the first column in view is
    // still 1, not 0.
    QTest::newRow("a hidden column is not seen") << "0-10:0-1" << ".xx" << qint64(10) << 1;
    QTest::newRow("a row is no column") << "3-3:0-2" << "xxx" << qint64(10) << -1;
}

void TestSelectionCover::firstWholeColumn()
{
    QFETCH(QString, blocks);
    QFETCH(QString, columns);
    QFETCH(qint64, rowCount);
    QFETCH(int, column);
    QCOMPARE(SelectionCover::FirstWholeColumn(Blocks(blocks), rowCount, Counted(columns)), column);
}

void TestSelectionCover::inOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("result");

    QTest::newRow("the order kept") << "5-5,1-1,3-3" << "1-1,3-3,5-5" << "5-5,1-1,3-3";
    QTest::newRow("rows no longer whole drop out") << "5-5,1-1,3-3" << "3-3,5-5" << "5-5,3-3";
    QTest::newRow("new rows last, top down") << "5-5" << "0-2,5-5,8-9" << "5-5,0-2,8-9";
    QTest::newRow("a span split by what is still whole") << "2-8" << "2-3,6-8" << "2-3,6-8";
    // Row 4 is known and comes first; the rest of 0-9 follows as the pieces above and below it.
    QTest::newRow("new rows around a known one") << "4-4" << "0-9" << "4-4,0-3,5-9";
    QTest::newRow("nothing whole") << "1-4" << "" << "";
}

void TestSelectionCover::inOrder()
{
    QFETCH(QString, order);
    QFETCH(QString, whole);
    QFETCH(QString, result);
    QCOMPARE(Text(SelectionCover::InOrder(Spans(order), Spans(whole))), result);
}

// Row 2 adjoins 3-4, which gives 2-4; 8-12 is cut at the last of 10 rows, which gives 8-9.
void TestSelectionCover::touchedRows()
{
    // Any cell counts; the new-row line does not.
    QCOMPARE(Text(SelectionCover::TouchedRows(Blocks(QStringLiteral("2-2:1-1;3-4:0-0;8-12:1-1")), 10)),
             QStringLiteral("2-4,8-9"));
}

QTEST_APPLESS_MAIN(TestSelectionCover)
#include "tst_selectioncover.moc"
