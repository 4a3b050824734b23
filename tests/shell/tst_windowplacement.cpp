#include "windowplacement.h"

#include <QTest>

#include <limits>

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
    void fitGivesTheLeastSize_data();
    void fitGivesTheLeastSize();
};

void TestWindowPlacement::fit_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("placed");
    const QRect primary(0, 30, 1920, 1050); // a panel along the top
    const QRect second(1920, 0, 1280, 1024);
    QTest::newRow("on the screen stays")
        << QRect(100, 100, 800, 600) << QList<QRect>{primary} << QRect(100, 100, 800, 600);
    QTest::newRow("half off the edge, still reachable, stays")
        << QRect(1500, 500, 800, 600) << QList<QRect>{primary} << QRect(1500, 500, 800, 600);
    QTest::newRow("on a screen that is gone comes back")
        << QRect(2000, 100, 800, 600) << QList<QRect>{primary} << QRect(1120, 100, 800, 600);
    QTest::newRow("on the second screen stays")
        << QRect(2000, 100, 800, 600) << QList<QRect>{primary, second} << QRect(2000, 100, 800, 600);
    QTest::newRow("far up and left comes back")
        << QRect(-5000, -5000, 800, 600) << QList<QRect>{primary} << QRect(0, 30, 800, 600);
    QTest::newRow("only a sliver showing comes back")
        << QRect(1900, 100, 800, 600) << QList<QRect>{primary} << QRect(1120, 100, 800, 600);
    QTest::newRow("taller than the screen is cut to it")
        << QRect(100, 0, 800, 3000) << QList<QRect>{primary} << QRect(100, 30, 800, 1050);
    QTest::newRow("larger than the screen fills it")
        << QRect(-10, -10, 5000, 4000) << QList<QRect>{primary} << primary;
    QTest::newRow("no screens: as stored")
        << QRect(-5000, 0, 800, 600) << QList<QRect>{} << QRect(-5000, 0, 800, 600);
}

void TestWindowPlacement::fit()
{
    QFETCH(QRect, wanted);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, placed);
    QCOMPARE(FitIntoScreens(wanted, screens), placed);
}

void TestWindowPlacement::fitGivesTheLeastSize_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("placed");
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    const QRect primary(0, 30, 1920, 1050);
    const QSize least(400, 300);
    // Every number of the settings file at its lowest, in pixels: 15 twips each.
    constexpr int lowestPixels = -143165577;
    QTest::newRow("larger than the least size stays")
        << QRect(100, 100, 800, 600) << QList<QRect>{primary} << least << QRect(100, 100, 800, 600);
    QTest::newRow("every number the lowest: the least size on the screen")
        << QRect(lowestPixels, lowestPixels, lowestPixels, lowestPixels) << QList<QRect>{primary}
        << least << QRect(0, 30, 400, 300);
    QTest::newRow("too small on the screen grows where it is")
        << QRect(200, 200, 50, 20) << QList<QRect>{primary} << least << QRect(200, 200, 400, 300);
    QTest::newRow("too small at the far corner grows into the screen")
        << QRect(1900, 1000, 50, 20) << QList<QRect>{primary} << least
        << QRect(1520, 780, 400, 300);
    QTest::newRow("a least size larger than the screen gives the screen")
        << QRect(10, 10, 100, 100) << QList<QRect>{QRect(0, 0, 800, 600)} << QSize(1024, 768)
        << QRect(0, 0, 800, 600);
    QTest::newRow("no size and no least size: one pixel")
        << QRect(100, 100, 0, 0) << QList<QRect>{primary} << QSize() << QRect(100, 100, 1, 1);
    QTest::newRow("as wide and tall as an int reaches fills the screen")
        << QRect(QPoint(lo, lo), QPoint(hi, hi)) << QList<QRect>{primary} << QSize() << primary;
    QTest::newRow("corners swapped as far as they go")
        << QRect(QPoint(hi, hi), QPoint(lo, lo)) << QList<QRect>{primary} << least
        << QRect(1520, 780, 400, 300);
    QTest::newRow("a screen without an area is passed over")
        << QRect(-5000, -5000, 800, 600) << QList<QRect>{QRect(0, 0, 0, 0), primary} << least
        << QRect(0, 30, 800, 600);
    QTest::newRow("no screens: too small grows where it is")
        << QRect(-5000, 0, -10, -10) << QList<QRect>{} << least << QRect(-5000, 0, 400, 300);
    QTest::newRow("no screens: at the end of int, moved back just far enough to grow")
        << QRect(QPoint(hi, hi), QPoint(hi, hi)) << QList<QRect>{} << least
        << QRect(QPoint(hi - 399, hi - 299), QPoint(hi, hi));
}

void TestWindowPlacement::fitGivesTheLeastSize()
{
    QFETCH(QRect, wanted);
    QFETCH(QList<QRect>, screens);
    QFETCH(QSize, minimum);
    QFETCH(QRect, placed);
    const QRect fitted = FitIntoScreens(wanted, screens, minimum);
    QCOMPARE(fitted, placed);
    QVERIFY(fitted.isValid());
}

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
