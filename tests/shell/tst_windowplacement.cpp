#include "windowplacement.h"

#include <QTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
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

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
