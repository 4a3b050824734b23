#include "documentpage.h"
#include "pagesetuprecord.h"
#include "pageunits.h"

#include <QLocale>
#include <QTest>

#include <limits>

/*
 * The page dialog's logic without its window: lengths in the boxes and
 * back, the paper found from a size, and the page values the dialog may
 * store.
 */

Q_DECLARE_METATYPE(MeasureUnit)
Q_DECLARE_METATYPE(PageSetupRecord)

namespace {

constexpr qint32 Largest = std::numeric_limits<qint32>::max();
constexpr qint32 Smallest = std::numeric_limits<qint32>::min();

// A4 with margins of an inch: a page the dialog accepts.
PageSetupRecord A4Inch()
{
    PageSetupRecord record;
    record.leftMargin = record.topMargin = record.rightMargin = record.bottomMargin = 1440;
    record.pageWidth = 11906;
    record.pageHeight = 16837;
    return record;
}

} // namespace

class TstPageUnits : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void dlgString2Twips_data();
    void dlgString2Twips();
    void twips2DlgString_data();
    void twips2DlgString();
    void everyPaperSurvivesTheBoxes_data();
    void everyPaperSurvivesTheBoxes();
    void detectPaperSize_data();
    void detectPaperSize();
    void pageValuesValid_data();
    void pageValuesValid();
    void recordKeepsEachValueInItsPlace();
};

void TstPageUnits::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TstPageUnits::dlgString2Twips_data()
{
    QTest::addColumn<MeasureUnit>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("twips");

    const MeasureUnit cm = MeasureUnit::Centimetres;
    const MeasureUnit inch = MeasureUnit::Inches;
    QTest::newRow("decimal comma, halves to even") << cm << QStringLiteral("2,5") << 1418;
    QTest::newRow("full stop") << cm << QStringLiteral("2.5") << 1418;
    QTest::newRow("blanks and a unit after it") << cm << QStringLiteral("  2.5 cm") << 1418;
    QTest::newRow(".5 cm is 283.5, to even") << cm << QStringLiteral(".5") << 284;
    QTest::newRow("only the first comma") << cm << QStringLiteral("1,5,3") << 850; // 850.5
    QTest::newRow("comma after a full stop") << cm << QStringLiteral("1.5,3") << 850;
    QTest::newRow("sign") << cm << QStringLiteral("+3") << 1701;
    QTest::newRow("negative") << cm << QStringLiteral("-1") << -567;
    QTest::newRow("the box of A4's width") << cm << QStringLiteral("21.00") << 11907;
    QTest::newRow("empty") << cm << QString() << 0;
    QTest::newRow("no number") << cm << QStringLiteral("abc") << 0;
    QTest::newRow("a lone full stop") << cm << QStringLiteral(".") << 0;
    QTest::newRow("beyond 32 bits") << cm << QStringLiteral("99999999") << Largest;
    QTest::newRow("far below 32 bits") << cm << QStringLiteral("-99999999") << Smallest;
    QTest::newRow("inch") << inch << QStringLiteral("1") << 1440;
    QTest::newRow("inch, comma") << inch << QStringLiteral("0,25") << 360;
}

void TstPageUnits::dlgString2Twips()
{
    QFETCH(MeasureUnit, unit);
    QFETCH(QString, text);
    QFETCH(qint32, twips);
    QCOMPARE(DlgString2Twips(text, unit), twips);
}

void TstPageUnits::twips2DlgString_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<MeasureUnit>("unit");
    QTest::addColumn<qint32>("twips");
    QTest::addColumn<QString>("shown");

    const MeasureUnit cm = MeasureUnit::Centimetres;
    const MeasureUnit inch = MeasureUnit::Inches;
    const QString en = QStringLiteral("en_US");
    const QString de = QStringLiteral("de_DE");
    QTest::newRow("A4 width") << en << cm << 11906 << QStringLiteral("21.00");
    QTest::newRow("A4 height") << en << cm << 16837 << QStringLiteral("29.69");
    QTest::newRow("margin 240") << en << cm << 240 << QStringLiteral("0.42");
    QTest::newRow("A4 width, decimal comma") << de << cm << 11906 << QStringLiteral("21,00");
    QTest::newRow("A4 height, decimal comma") << de << cm << 16837 << QStringLiteral("29,69");
    QTest::newRow("margin 240, decimal comma") << de << cm << 240 << QStringLiteral("0,42");
    QTest::newRow("zero") << en << cm << 0 << QStringLiteral("0.00");
    QTest::newRow("no group separator") << en << cm << 2000000 << QStringLiteral("3527.34");
    QTest::newRow("no group separator, German") << de << cm << 2000000 << QStringLiteral("3527,34");
    QTest::newRow("negative") << en << cm << -567 << QStringLiteral("-1.00");
    QTest::newRow("inch") << en << inch << 1440 << QStringLiteral("1.00");
    QTest::newRow("inch, A4 width") << de << inch << 11906 << QStringLiteral("8,27");
}

void TstPageUnits::twips2DlgString()
{
    QFETCH(QString, locale);
    QFETCH(MeasureUnit, unit);
    QFETCH(qint32, twips);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(Twips2DlgString(twips, unit), shown);
}

void TstPageUnits::everyPaperSurvivesTheBoxes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<MeasureUnit>("unit");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("detected");
    for (const char *locale : {"en_US", "de_DE"}) {
        for (int paper = 0; paper < UserDefinedPaper; ++paper) {
            QTest::addRow("%s, cm, paper %d", locale, paper)
                << QString::fromLatin1(locale) << MeasureUnit::Centimetres << paper << paper;
            // Hundredths of an inch are 14.4 twips: A5's width comes back 6 twips off.
            QTest::addRow("%s, inch, paper %d", locale, paper)
                << QString::fromLatin1(locale) << MeasureUnit::Inches << paper
                << (paper == 1 ? UserDefinedPaper : paper);
        }
    }
}

void TstPageUnits::everyPaperSurvivesTheBoxes()
{
    // A paper's size shown in two-decimal boxes and read back is still that
    // paper, as long as the boxes are fine enough.
    QFETCH(QString, locale);
    QFETCH(MeasureUnit, unit);
    QFETCH(int, paper);
    QFETCH(int, detected);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(PaperSizes().size(), UserDefinedPaper);
    const PaperSize &size = PaperSizes().at(paper);
    const qint32 width = DlgString2Twips(Twips2DlgString(size.width, unit), unit);
    const qint32 height = DlgString2Twips(Twips2DlgString(size.height, unit), unit);
    QCOMPARE(DetectPaperSize(width, height), detected);
}

void TstPageUnits::detectPaperSize_data()
{
    QTest::addColumn<qint32>("width");
    QTest::addColumn<qint32>("height");
    QTest::addColumn<int>("paper");

    QTest::newRow("A4") << 11906 << 16837 << 0;
    QTest::newRow("A4, width -2, height +3") << 11904 << 16840 << 0;
    QTest::newRow("A4, both 4 off") << 11910 << 16833 << 0;
    QTest::newRow("A4, width -6") << 11900 << 16837 << UserDefinedPaper;
    QTest::newRow("A4, height +5") << 11906 << 16842 << UserDefinedPaper;
    QTest::newRow("A4 turned") << 16837 << 11906 << UserDefinedPaper;
    QTest::newRow("A5") << 8418 << 11906 << 1;
    QTest::newRow("B5") << 9978 << 14174 << 2;
    QTest::newRow("Letter") << 12240 << 15840 << 3;
    QTest::newRow("Legal") << 12240 << 20160 << 4;
    QTest::newRow("Letter width, A4 height") << 12240 << 16837 << UserDefinedPaper;
    QTest::newRow("nothing") << 0 << 0 << UserDefinedPaper;
    QTest::newRow("extremes") << Smallest << Largest << UserDefinedPaper;
}

void TstPageUnits::detectPaperSize()
{
    QFETCH(qint32, width);
    QFETCH(qint32, height);
    QFETCH(int, paper);
    QCOMPARE(DetectPaperSize(width, height), paper);
}

void TstPageUnits::pageValuesValid_data()
{
    QTest::addColumn<PageSetupRecord>("record");
    QTest::addColumn<bool>("valid");

    const auto with = [](auto change) {
        PageSetupRecord record = A4Inch();
        change(record);
        return record;
    };
    QTest::newRow("A4, inch margins") << A4Inch() << true;
    QTest::newRow("width 16383") << with([](PageSetupRecord &r) { r.pageWidth = 16383; }) << true;
    QTest::newRow("width 16384") << with([](PageSetupRecord &r) { r.pageWidth = 16384; }) << false;
    QTest::newRow("height 32767") << with([](PageSetupRecord &r) { r.pageHeight = 32767; }) << true;
    QTest::newRow("height 32768") << with([](PageSetupRecord &r) { r.pageHeight = 32768; }) << false;
    QTest::newRow("width 0") << with([](PageSetupRecord &r) { r.pageWidth = 0; }) << false;
    QTest::newRow("height negative") << with([](PageSetupRecord &r) { r.pageHeight = -16837; }) << false;
    QTest::newRow("width of 32 bits") << with([](PageSetupRecord &r) { r.pageWidth = Largest; }) << false;
    QTest::newRow("left 0") << with([](PageSetupRecord &r) { r.leftMargin = 0; }) << false;
    QTest::newRow("top 0") << with([](PageSetupRecord &r) { r.topMargin = 0; }) << false;
    QTest::newRow("right negative") << with([](PageSetupRecord &r) { r.rightMargin = -1; }) << false;
    QTest::newRow("bottom 0") << with([](PageSetupRecord &r) { r.bottomMargin = 0; }) << false;
    QTest::newRow("margins of 1 twip") << with([](PageSetupRecord &r) {
        r.leftMargin = r.topMargin = r.rightMargin = r.bottomMargin = 1;
    }) << true;
    QTest::newRow("left wider than the page") << with([](PageSetupRecord &r) { r.leftMargin = 11907; }) << false;
    QTest::newRow("an inch of text across") << with([](PageSetupRecord &r) { r.leftMargin = 11906 - 1440 - 1440; })
                                           << true;
    QTest::newRow("less than an inch across") << with([](PageSetupRecord &r) { r.leftMargin = 11906 - 1440 - 1439; })
                                             << false;
    QTest::newRow("an inch of text down") << with([](PageSetupRecord &r) { r.bottomMargin = 16837 - 1440 - 1440; })
                                         << true;
    QTest::newRow("less than an inch down") << with([](PageSetupRecord &r) { r.topMargin = 16837 - 1440 - 1439; })
                                           << false;
    QTest::newRow("margins that would wrap") << with([](PageSetupRecord &r) {
        r.leftMargin = r.rightMargin = 11906;
    }) << false;
}

void TstPageUnits::pageValuesValid()
{
    QFETCH(PageSetupRecord, record);
    QFETCH(bool, valid);
    QCOMPARE(PageValuesValid(record), valid);
}

void TstPageUnits::recordKeepsEachValueInItsPlace()
{
    DocumentPage page;
    page.leftTwips = 101;
    page.topTwips = 102;
    page.rightTwips = 103;
    page.bottomTwips = 104;
    page.widthTwips = 12240;
    page.heightTwips = 20160;
    const PageSetupRecord record = RecordFromPage(page);
    QCOMPARE(record.leftMargin, 101);
    QCOMPARE(record.topMargin, 102);
    QCOMPARE(record.rightMargin, 103);
    QCOMPARE(record.bottomMargin, 104);
    QCOMPARE(record.pageWidth, 12240);
    QCOMPARE(record.pageHeight, 20160);
    QCOMPARE(record.paperSize, qint16(4)); // Legal
    QCOMPARE(PageFromRecord(record), page);
}

QTEST_GUILESS_MAIN(TstPageUnits)
#include "tst_pageunits.moc"
