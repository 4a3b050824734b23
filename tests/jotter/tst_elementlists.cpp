#include "elementlists.h"
#include "textcodec.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>
#include <QSet>
#include <QTest>

#include <algorithm>

/*
 * The two character lists of the symbols and shapes window as data: their
 * codes and order, the characters they stand for, the sizes, and the font
 * that draws the shapes.
 */

namespace {

char32_t OnlyCodePoint(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    return points.size() == 1 ? char32_t(points.constFirst()) : 0;
}

} // namespace

class TstElementLists : public QObject
{
    Q_OBJECT

private slots:
    void codesInListOrder();
    void symbolCharacters_data();
    void symbolCharacters();
    void everySymbolIsItsCode();
    void shapeCharacters_data();
    void shapeCharacters();
    void everyShapeIsOnePicture();
    void sizes_data();
    void sizes();
    void captionNamesBothFonts();
    void shapesDrawWithTheStandInFont();
};

void TstElementLists::codesInListOrder()
{
    const std::array<int, 45> shapes{223, 224, 225, 226, 239, 240, 241, 242, 199, 196, 228, 230,
                                     229, 227, 252, 70,  69,  43,  42,  38,  40,  36,  33,  63,
                                     64,  45,  48,  49,  50,  51,  52,  53,  55,  56,  58,  59,
                                     60,  85,  110, 111, 113, 119, 117, 54,  122};
    QVERIFY(ElementLists::ShapeCodes() == shapes);
    const std::array<int, 89> symbols{
        151, 149, 145, 146, 139, 155, 171, 187, 147, 148, 188, 189, 190, 167, 169, 163, 165, 177,
        134, 196, 228, 214, 246, 220, 252, 223, 140, 156, 205, 237, 201, 233, 193, 225, 211, 243,
        218, 250, 221, 253, 204, 236, 200, 232, 192, 224, 210, 242, 217, 249, 206, 238, 202, 234,
        194, 226, 212, 244, 219, 251, 195, 227, 213, 245, 207, 239, 203, 235, 159, 255, 197, 229,
        216, 248, 198, 230, 199, 231, 209, 241, 138, 154, 208, 240, 222, 254, 161, 191, 181};
    QVERIFY(ElementLists::SymbolCodes() == symbols);
    QCOMPARE(ElementLists::ShapeEntries().size(), 45);
    QCOMPARE(ElementLists::SymbolEntries().size(), 89);
}

void TstElementLists::symbolCharacters_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("unicode");

    QTest::newRow("first: em dash") << 0 << 0x2014;
    QTest::newRow("bullet") << 1 << 0x2022;
    QTest::newRow("left single quotation mark") << 2 << 0x2018;
    QTest::newRow("single left angle quotation mark") << 4 << 0x2039;
    QTest::newRow("left double quotation mark") << 8 << 0x201C;
    QTest::newRow("one quarter") << 10 << 0xBC;
    QTest::newRow("copyright sign") << 14 << 0xA9;
    QTest::newRow("dagger") << 18 << 0x2020;
    QTest::newRow("OE ligature") << 26 << 0x152;
    QTest::newRow("Y with diaeresis") << 68 << 0x178;
    QTest::newRow("S with caron") << 80 << 0x160;
    QTest::newRow("last: micro sign") << 88 << 0xB5;
}

void TstElementLists::symbolCharacters()
{
    QFETCH(int, position);
    QFETCH(int, unicode);
    const QString entry = ElementLists::SymbolEntries().at(position);
    QCOMPARE(int(OnlyCodePoint(entry)), unicode);
    QCOMPARE(ElementLists::SymbolCharacter(ElementLists::SymbolCodes()[size_t(position)]), entry);
}

void TstElementLists::everySymbolIsItsCode()
{
    const QStringList entries = ElementLists::SymbolEntries();
    QSet<QString> seen;
    for (int i = 0; i < ElementLists::SymbolCount; ++i) {
        const QString &entry = entries.at(i);
        QCOMPARE(entry.size(), 1);
        // Written in Windows-1252, the character is the byte of its code.
        QCOMPARE(EncodeText(entry, TextEncoding::Ansi),
                 QByteArray(1, char(ElementLists::SymbolCodes()[size_t(i)])));
        seen.insert(entry);
    }
    QCOMPARE(seen.size(), ElementLists::SymbolCount);
}

void TstElementLists::shapeCharacters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("unicode");

    QTest::newRow("first: leftwards arrow") << 223 << 0x1F868;
    QTest::newRow("rightwards white arrow") << 240 << 0x21E8;
    QTest::newRow("ribbon arrow") << 199 << 0x2BB4;
    QTest::newRow("check mark") << 252 << 0x2714;
    QTest::newRow("right pointing index") << 70 << 0x261E;
    QTest::newRow("pencil") << 33 << 0x1F589;
    QTest::newRow("folder") << 48 << 0x1F5C0;
    QTest::newRow("floppy disk") << 60 << 0x1F5AB;
    QTest::newRow("black square") << 110 << 0x25A0;
    QTest::newRow("hourglass") << 54 << 0x231B;
    QTest::newRow("last: place of interest sign") << 122 << 0x2318;
    QTest::newRow("a code no shape has") << 65 << 0;
}

void TstElementLists::shapeCharacters()
{
    QFETCH(int, code);
    QFETCH(int, unicode);
    const QString shape = ElementLists::ShapeCharacter(code);
    if (unicode == 0) {
        QVERIFY(shape.isEmpty());
        return;
    }
    QCOMPARE(int(OnlyCodePoint(shape)), unicode);
    const auto &codes = ElementLists::ShapeCodes();
    const auto at = std::find(codes.begin(), codes.end(), code);
    QVERIFY(at != codes.end());
    QCOMPARE(ElementLists::ShapeEntries().at(int(at - codes.begin())), shape);
}

void TstElementLists::everyShapeIsOnePicture()
{
    const QStringList entries = ElementLists::ShapeEntries();
    QSet<char32_t> seen;
    for (const QString &entry : entries) {
        const char32_t point = OnlyCodePoint(entry);
        QVERIFY2(point > 0x7F, qPrintable(entry));
        seen.insert(point);
    }
    QCOMPARE(seen.size(), ElementLists::ShapeCount);
}

void TstElementLists::sizes_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("size");

    QTest::newRow("first") << 0 << 8;
    QTest::newRow("middle") << 4 << 12;
    QTest::newRow("last") << 8 << 16;
    QTest::newRow("beyond the list: the first") << 9 << 8;
    QTest::newRow("negative: the first") << -1 << 8;
}

void TstElementLists::sizes()
{
    QFETCH(int, position);
    QFETCH(int, size);
    QCOMPARE(ElementLists::SizeAt(position), size);
    QCOMPARE(ElementLists::SizeEntries(),
             QStringList({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                          QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                          QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16")}));
}

void TstElementLists::captionNamesBothFonts()
{
    QCOMPARE(ElementLists::Caption(), QStringLiteral("Shapes Wingdings; Symbols Cambria"));
}

void TstElementLists::shapesDrawWithTheStandInFont()
{
    RegisterShapeFont();
    RegisterShapeFont();
    const QStringList substitutes = QFont::substitutes(QStringLiteral("Wingdings"));
    QCOMPARE(std::count_if(substitutes.begin(), substitutes.end(),
                           [](const QString &name) {
                               return name.compare(QLatin1String("Symbola"), Qt::CaseInsensitive) ==
                                      0;
                           }),
             1);

    // The font name the shapes carry is drawn with the stand-in, which has every picture.
    QFont shapes(QStringLiteral("Wingdings"));
    shapes.setPointSize(18);
    QCOMPARE(QFontInfo(shapes).family(), QStringLiteral("Symbola"));
    const QRawFont raw = QRawFont::fromFont(shapes);
    QVERIFY(raw.isValid());
    for (const QString &entry : ElementLists::ShapeEntries())
        QVERIFY2(raw.supportsCharacter(uint(OnlyCodePoint(entry))), qPrintable(entry));
}

QTEST_MAIN(TstElementLists)
#include "tst_elementlists.moc"
