/*
 * Checks how GridLook turns stored numbers into a grid's appearance: size codes into twips, style
 * codes into font attributes, colour codes into QColor, and rows of the font lists into fields of
 * a TableSlot. The checks come in pairs, a _data function that fills a table of cases and a test
 * that runs once for each case. No grid is built: the functions are called directly with numbers,
 * a QFont, a QPalette or a TableSlot.
 */
#include "gridlook.h"
#include "tableslot.h"

#include <QTest>

class TestGridLook : public QObject
{
    Q_OBJECT
private slots:
    void cellSizeCodes_data();
    void cellSizeCodes();
    void fontStyles_data();
    void fontStyles();
    void colours_data();
    void colours();
    void fontChoice_data();
    void fontChoice();
};

void TestGridLook::cellSizeCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("height"); // -1: unchanged
    QTest::addColumn<int>("width");
    QTest::newRow("0") << 0 << 600 << 1040;
    QTest::newRow("1") << 1 << 1200 << 1544;
    QTest::newRow("2") << 2 << 1800 << 2000;
    QTest::newRow("3") << 3 << 2400 << 3000;
    QTest::newRow("4") << 4 << 3200 << 4000;
    // Heights do not rise steadily with the code: 4 gives 3200 and 5 gives 3000, while the widths
    // go on from 4000 to 5000.
    QTest::newRow("5 is lower than 4") << 5 << 3000 << 5000;
    QTest::newRow("6 leaves sizes") << 6 << -1 << -1;
    QTest::newRow("negative leaves sizes") << -1 << -1 << -1;
}

void TestGridLook::cellSizeCodes()
{
    QFETCH(int, code);
    QFETCH(int, height);
    QFETCH(int, width);
    // Codes outside 0 to 5 give an empty optional. No real size is negative, so -1 can stand for
    // it in the data.
    QCOMPARE(GridLook::RowHeightTwips(code).value_or(-1), height);
    QCOMPARE(GridLook::ColumnWidthTwips(code).value_or(-1), width);
}

void TestGridLook::fontStyles_data()
{
    // The codes are applied in this order to one font, so a case shows what a later code does to
    // the attributes set before it.
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::newRow("Italic after Boldface") << QList<int>{2, 3} << true << true << false;
    QTest::newRow("Underline adds") << QList<int>{2, 4} << true << false << true;
    // Code 1 takes back what 2 (bold), 3 (italic) and 4 (underline) have set.
    QTest::newRow("Normal clears all") << QList<int>{2, 3, 4, 1} << false << false << false;
    QTest::newRow("Uppercase changes nothing") << QList<int>{2, 5} << true << false << false;
    QTest::newRow("Lowercase changes nothing") << QList<int>{3, 6} << false << true << false;
    QTest::newRow("SmallCaps changes nothing") << QList<int>{4, 7} << false << false << true;
    QTest::newRow("dashes change nothing") << QList<int>{2, 0} << true << false << false;
    QTest::newRow("unknown code changes nothing") << QList<int>{3, 99} << false << true << false;
}

void TestGridLook::fontStyles()
{
    QFETCH(QList<int>, codes);
    QFont font(QStringLiteral("Verdana"), 9);
    for (int code : codes)
        GridLook::ApplyFontStyle(font, code);
    QTEST(font.bold(), "bold");
    QTEST(font.italic(), "italic");
    QTEST(font.underline(), "underline");
    // A style code must leave the family and the size of the font as they were.
    QCOMPARE(font.family(), QStringLiteral("Verdana"));
    QCOMPARE(font.pointSize(), 9);
}

void TestGridLook::colours_data()
{
    // The three roles get different colours, so taking the wrong one shows up as a wrong result.
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::Text, QColor(7, 8, 9));
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<qint32>("code");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("white") << palette << qint32(16777215) << QColor(255, 255, 255);
    QTest::newRow("red") << palette << qint32(255) << QColor(255, 0, 0);
    QTest::newRow("blue") << palette << qint32(0xFF0000) << QColor(0, 0, 255);
    // Red is in the lowest byte, then green, then blue: 0x00F4FDFF gives red FF, green FD and blue
    // F4.
    QTest::newRow("mixed") << palette << qint32(0x00F4FDFF) << QColor(0xFF, 0xFD, 0xF4);
    // As unsigned bits this is 0x80000005: the top bit marks a system colour and the low byte, 5,
    // picks it. The two below have 15 and 8 there.
    QTest::newRow("window background") << palette << qint32(-2147483643) << QColor(1, 2, 3);
    QTest::newRow("button face") << palette << qint32(-2147483633) << QColor(4, 5, 6);
    QTest::newRow("window text") << palette << qint32(-2147483640) << QColor(7, 8, 9);
    QTest::newRow("unknown system colour") << palette << qint32(-2147483600) << QColor(Qt::white);
    // All bits are set in -1, so the top bit alone is not enough to name a system colour; such
    // codes fall back to white.
    QTest::newRow("other negative") << palette << qint32(-1) << QColor(Qt::white);
}

void TestGridLook::colours()
{
    QFETCH(QPalette, palette);
    QFETCH(qint32, code);
    QTEST(GridLook::ColourFromCode(code, palette), "colour");
}

void TestGridLook::fontChoice_data()
{
    QTest::addColumn<int>("nameRow");
    QTest::addColumn<int>("sizeRow");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::newRow("name and size") << 4 << 5 << QStringLiteral("Courier New") << 12;
    // Row 0 of the names gives an empty name and row 0 of the sizes gives 9, the same as when no
    // row is chosen.
    QTest::newRow("first entries") << 0 << 0 << QString() << 9;
    QTest::newRow("none chosen") << -1 << -1 << QString() << 9;
    QTest::newRow("last entries") << 12 << 11 << QStringLiteral("Kestrel_Times") << 36;
}

void TestGridLook::fontChoice()
{
    QFETCH(int, nameRow);
    QFETCH(int, sizeRow);
    TableSlot table; // "Verdana", 9
    GridLook::ApplyFontChoice(table, nameRow, sizeRow, 3);
    QTEST(table.TableFontName, "name");
    QTEST(table.TableFontSize, "size");
    // The rows are stored as given, even -1, so that a later dialog can open at the same choice.
    QCOMPARE(table.TableFontNameIndex, nameRow);
    QCOMPARE(table.TableFontSizeIndex, sizeRow);
    QCOMPARE(table.TableFontStyle, 3);
    // Choosing a font does not count as a change to the table.
    QVERIFY(!table.TableModified);
}

QTEST_MAIN(TestGridLook)
#include "tst_gridlook.moc"
