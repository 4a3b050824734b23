#include "copytexts.h"

#include <QtTest>

namespace {

/** Three rows of three columns; the middle column's second row is blank but for spaces. */
TableSlot Fixture()
{
    TableSlot slot;
    slot.TableColCount = 3;
    slot.TableColCaptions = {QStringLiteral("Name"), QStringLiteral("Town"), QStringLiteral("Note")};
    const QStringList cells = {QStringLiteral("Ann"), QStringLiteral(" Oslo"), QStringLiteral("a\r\nb\r\n"),
                               QStringLiteral("Bob"), QStringLiteral("  "),    QStringLiteral("x"),
                               QStringLiteral("Cy"),  QString(),               QStringLiteral("y")};
    for (int r = 0; r < 3; ++r) {
        slot.AppendRow();
        for (int c = 0; c < 3; ++c)
            slot.SetCell(r, c, cells.at(r * 3 + c));
    }
    return slot;
}

} // namespace

class TestCopyTexts : public QObject
{
    Q_OBJECT
private slots:
    void columnText();
    void rowsText_data();
    void rowsText();
    void delimitedLines_data();
    void delimitedLines();
};

void TestCopyTexts::columnText()
{
    const TableSlot slot = Fixture();
    // Trailing line breaks go, spaces stay, an empty cell is an empty line.
    QCOMPARE(CopyTexts::ColumnText(slot, 1), QStringLiteral(" Oslo\r\n  \r\n\r\n"));
    QCOMPARE(CopyTexts::ColumnText(slot, 2), QStringLiteral("a\r\nb\r\nx\r\ny\r\n"));
    TableSlot empty;
    empty.TableColCount = 1;
    QCOMPARE(CopyTexts::ColumnText(empty, 0), QString());
}

void TestCopyTexts::rowsText_data()
{
    QTest::addColumn<bool>("visibleOnly");
    QTest::addColumn<bool>("columnTitles");
    QTest::addColumn<bool>("rowTitles");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QString>("text");
    const QString sep = QStringLiteral("-- + -- + -- + -- + -- + -- + -- + -- + -- + -- + -- + -- + --");
    // Rows 2 then 1 (as selected); the blank cell of row 1 adds nothing without "only visible".
    QTest::newRow("plain") << false << false << false << false
                           << QStringLiteral("Cy\r\ny\r\n\r\nBob\r\n  x\r\n\r\n");
    QTest::newRow("only visible, the middle column hidden")
        << true << false << false << false << QStringLiteral("Cy\r\ny\r\n\r\nBob\r\nx\r\n\r\n");
    QTest::newRow("row titles") << false << false << true << false
                                << QStringLiteral("\r\nRow 3: \r\nCy\r\ny\r\n\r\n\r\nRow 2: \r\nBob\r\n  x\r\n\r\n");
    QTest::newRow("column titles and separator")
        << true << true << false << true
        << QStringLiteral("\r\nName\r\nCy\r\n\r\nNote\r\ny\r\n\r\n") + sep + QStringLiteral("\r\n\r\n") +
               QStringLiteral("\r\nName\r\nBob\r\n\r\nNote\r\nx\r\n\r\n") + sep + QStringLiteral("\r\n\r\n");
}

void TestCopyTexts::rowsText()
{
    QFETCH(bool, visibleOnly);
    QFETCH(bool, columnTitles);
    QFETCH(bool, rowTitles);
    QFETCH(bool, separator);
    QFETCH(QString, text);
    const TableSlot slot = Fixture();
    ExportSelection selection;
    selection.rows = {{2, 2}, {1, 1}};
    selection.columnWritten = {true, false, true};
    QCOMPARE(CopyTexts::RowsText(slot, selection, {visibleOnly, columnTitles, rowTitles, separator}), text);
}

void TestCopyTexts::delimitedLines_data()
{
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("bars") << QStringLiteral("|") << QStringList{QStringLiteral("|a|,|b|,|c|"), QStringLiteral("|d|,||,|f|")};
    QTest::newRow("no delimiter") << QString() << QStringList{QStringLiteral("a,b,c"), QStringLiteral("d,,f")};
    QTest::newRow("several characters") << QStringLiteral("<>")
                                        << QStringList{QStringLiteral("<>a<>,<>b<>,<>c<>"), QStringLiteral("<>d<>,<><>,<>f<>")};
}

void TestCopyTexts::delimitedLines()
{
    QFETCH(QString, delimiter);
    QFETCH(QStringList, lines);
    const QList<QStringList> table = {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                      {QStringLiteral("d"), QString(), QStringLiteral("f")}};
    QCOMPARE(CopyTexts::DelimitedLines(2, 3, [&](int r, int c) { return table.at(r).at(c); }, delimiter), lines);
}

QTEST_APPLESS_MAIN(TestCopyTexts)
#include "tst_copytexts.moc"
