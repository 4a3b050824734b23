/*
 * Checks the computed parts of the clock and wallpaper windows without opening either: the time
 * and date texts, the picture's position and the caption. Apart from one reading of the system
 * clock, fixed inputs are compared with exact results, so no display is needed and the plain main
 * without a GUI is enough.
 */
#include "clocktexts.h"
#include "wallpaperplace.h"

#include <QLocale>
#include <QTest>

class TestAccessoryTexts : public QObject
{
    Q_OBJECT
private slots:
    void clockTexts_data();
    void clockTexts();
    void systemClockIsNow();
    void pictureCorner_data();
    void pictureCorner();
    void caption();
};

// The locale changes the day and month names only. The order and punctuation stay the same, so
// German gives "Montag, 9 März 2026" with no full stop after the day. Hours, minutes and seconds
// keep two digits, while the day of the month has no leading nought.
void TestAccessoryTexts::clockTexts_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("hoursMinutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("date");

    const QString en = QStringLiteral("en_GB");
    QTest::newRow("morning, leading noughts")
        << QDateTime(QDate(2026, 3, 9), QTime(9, 5, 7)) << en << QStringLiteral("09:05")
        << QStringLiteral("[ 07 ]") << QStringLiteral("Monday, 9 March 2026");
    QTest::newRow("afternoon: the 24-hour hour")
        << QDateTime(QDate(2026, 12, 17), QTime(21, 45, 59)) << en << QStringLiteral("21:45")
        << QStringLiteral("[ 59 ]") << QStringLiteral("Thursday, 17 December 2026");
    QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)) << en
                              << QStringLiteral("00:00") << QStringLiteral("[ 00 ]")
                              << QStringLiteral("Friday, 1 January 2027");
    QTest::newRow("noon") << QDateTime(QDate(2024, 2, 29), QTime(12, 0, 30)) << en
                          << QStringLiteral("12:00") << QStringLiteral("[ 30 ]")
                          << QStringLiteral("Thursday, 29 February 2024");
    QTest::newRow("German names") << QDateTime(QDate(2026, 3, 9), QTime(9, 5, 7))
                                  << QStringLiteral("de_DE") << QStringLiteral("09:05")
                                  << QStringLiteral("[ 07 ]")
                                  << QStringLiteral("Montag, 9 März 2026");
    QTest::newRow("French names, an evening hour")
        << QDateTime(QDate(2026, 7, 14), QTime(23, 1, 2)) << QStringLiteral("fr_FR")
        << QStringLiteral("23:01") << QStringLiteral("[ 02 ]")
        << QStringLiteral("mardi, 14 juillet 2026");
}

void TestAccessoryTexts::clockTexts()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, locale);
    QFETCH(QString, hoursMinutes);
    QFETCH(QString, seconds);
    QFETCH(QString, date);
    const ClockTexts texts = ClockTexts::At(moment, QLocale(locale));
    QCOMPARE(texts.hoursMinutes, hoursMinutes);
    QCOMPARE(texts.seconds, seconds);
    QCOMPARE(texts.date, date);
}

void TestAccessoryTexts::systemClockIsNow()
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = SystemClockNow();
    const QDateTime after = QDateTime::currentDateTime();
    // The reading is bracketed by two others, and equality is allowed because all three can fall
    // within the same millisecond.
    QVERIFY(before <= now && now <= after);
    QCOMPARE(now.timeSpec(), Qt::LocalTime);
}

// The picture is centred across the full width, and down the height less the caption's 8 pixels.
// For the first row that is (1280 - 1024) / 2 = 128 and (900 - 8 - 640) / 2 = 126. Nothing is
// clamped: a 2000 by 1600 picture gives (1280 - 2000) / 2 = -360 and (900 - 8 - 1600) / 2 = -354.
// An empty picture puts the corner at the centre point, 640 and 446.
void TestAccessoryTexts::pictureCorner_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("corner");
    // The caption's 120 twips are 8 pixels.
    QTest::newRow("centred") << QSize(1280, 900) << QSize(1024, 640) << QPoint(128, 126);
    QTest::newRow("as large as the screen")
        << QSize(1024, 768) << QSize(1024, 768) << QPoint(0, -4);
    QTest::newRow("larger: partly off")
        << QSize(1280, 900) << QSize(2000, 1600) << QPoint(-360, -354);
    QTest::newRow("no picture") << QSize(1280, 900) << QSize(0, 0) << QPoint(640, 446);
}

void TestAccessoryTexts::pictureCorner()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, picture);
    QFETCH(QPoint, corner);
    QCOMPARE(WallpaperPlace::PictureCorner(screen, picture), corner);
}

void TestAccessoryTexts::caption()
{
    // The whole path is kept, not just the file name, and an empty path still leaves the prefix
    // with its trailing space.
    QCOMPARE(WallpaperPlace::Caption(QStringLiteral("/home/ann/Pictures/lake.jpg")),
             QStringLiteral("File: /home/ann/Pictures/lake.jpg"));
    QCOMPARE(WallpaperPlace::Caption(QString()), QStringLiteral("File: "));
}

QTEST_GUILESS_MAIN(TestAccessoryTexts)
#include "tst_accessorytexts.moc"
