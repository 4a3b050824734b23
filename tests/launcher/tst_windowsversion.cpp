/*
 * Checks how version numbers turn into the label shown to the user and the choice to start
 * elevated. Hand-made SystemVersion values go through VersionLabel and ElevationWanted row by row,
 * so these results do not depend on the machine. DetectWindowsVersion gets one made-up system as
 * well, and then the real one from QuerySystemVersion, where only loose checks are possible.
 */
#include "windowsversion.h"

#include <QTest>

class TestWindowsVersion : public QObject
{
    Q_OBJECT
private slots:
    void labelAndElevation_data();
    void labelAndElevation();
    void detectKeepsTheNumbers();
    void runningSystemIsNamed();
};

void TestWindowsVersion::labelAndElevation_data()
{
    QTest::addColumn<bool>("windows");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("prettyName");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("elevated");

    const QString winName = QStringLiteral("Windows");
    QTest::newRow("Vista 6.0") << true << 6 << 0 << winName << QStringLiteral("Vista") << true;
    // 6.1, 6.2 and 6.3 share one label; 6.0 has its own. In these rows elevation starts at major
    // version 6, so 5.2 is the highest Windows version that starts plainly.
    QTest::newRow("7 is 6.1") << true << 6 << 1 << winName << QStringLiteral("Win 7 + later")
                              << true;
    QTest::newRow("8 is 6.2") << true << 6 << 2 << winName << QStringLiteral("Win 7 + later")
                              << true;
    QTest::newRow("8.1 is 6.3") << true << 6 << 3 << winName << QStringLiteral("Win 7 + later")
                                << true;
    // An empty label does not switch elevation off: the two results are checked apart.
    QTest::newRow("10.0 has no label but elevates")
        << true << 10 << 0 << winName << QString() << true;
    QTest::newRow("2000 is 5.0") << true << 5 << 0 << winName << QStringLiteral("Win 2000")
                                 << false;
    QTest::newRow("XP is 5.1") << true << 5 << 1 << winName << QStringLiteral("Win XP") << false;
    QTest::newRow("XP x64 is 5.2")
        << true << 5 << 2 << winName << QStringLiteral("Win XP") << false;
    QTest::newRow("NT 4 and 9x") << true << 4 << 10 << winName << QStringLiteral("Win 9x / NT 4")
                                 << false;
    QTest::newRow("older than 4") << true << 3 << 51 << winName << QString() << false;

    const QString debian = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    // A desktop program has no elevation step outside Windows, whatever the numbers say.
    QTest::newRow("other system shows its own name, starts plainly")
        << false << 6 << 1 << debian << debian << false;
    QTest::newRow("other system with an old kernel starts plainly")
        << false << 4 << 19 << debian << debian << false;
    // With no name the label is built from the numbers, 6 and 18 giving "6.18". Major version 6
    // elevates on Windows, but the windows flag is false here.
    QTest::newRow("other system without a name shows its numbers")
        << false << 6 << 18 << QString() << QStringLiteral("6.18") << false;
}

void TestWindowsVersion::labelAndElevation()
{
    QFETCH(bool, windows);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, prettyName);
    QFETCH(QString, label);
    QFETCH(bool, elevated);

    const SystemVersion system{windows, major, minor, prettyName};
    QCOMPARE(VersionLabel(system), label);
    QCOMPARE(ElevationWanted(system), elevated);
}

void TestWindowsVersion::detectKeepsTheNumbers()
{
    const WindowsVersion version = DetectWindowsVersion({true, 6, 2, QStringLiteral("Windows")});
    QCOMPARE(version.WindowsMajorVersion, quint16(6));
    QCOMPARE(version.WindowsMinorVersion, quint16(2));
    QCOMPARE(version.WindowsVersionLabel, QStringLiteral("Win 7 + later"));
}

void TestWindowsVersion::runningSystemIsNamed()
{
    // Whatever the launcher runs on, the user sees a label.
    const WindowsVersion version = DetectWindowsVersion(QuerySystemVersion());
    QVERIFY(version.WindowsMajorVersion > 0);
#ifndef Q_OS_WIN
    // Windows 10.0 has an empty label by the table above, so a filled one is demanded on other
    // systems only.
    QVERIFY(!version.WindowsVersionLabel.isEmpty());
#endif
}

// Runs without an application object, so the code under test must not need one.
QTEST_APPLESS_MAIN(TestWindowsVersion)
#include "tst_windowsversion.moc"
