// Where the help window's controls go, in twips, and the file information's texts.

#include "helpfileinfo.h"
#include "helplayout.h"

#include <QTemporaryDir>
#include <QTest>

class tst_HelpLayout : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void infoFramePlace();
    void groupedByThousands_data();
    void groupedByThousands();
    void fileInformation();
};

void tst_HelpLayout::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QRect>("tree");
    QTest::addColumn<QRect>("text");
    QTest::addColumn<int>("wrap");

    QTest::newRow("tree shown") << 12000 << 9000 << false << QRect(0, 0, 3000, 7680)
                                << QRect(3040, 0, 8720, 7680) << 8320;
    QTest::newRow("tree hidden") << 12000 << 9000 << true << QRect() << QRect(0, 0, 11760, 7680)
                                 << 11360;
    QTest::newRow("a window narrower than the margins")
        << 200 << 1000 << false << QRect(0, 0, 50, 0) << QRect(90, 0, 0, 0) << 0;
}

void tst_HelpLayout::layout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, hidden);
    QFETCH(QRect, tree);
    QFETCH(QRect, text);
    QFETCH(int, wrap);

    const HelpLayoutTwips layout = HelpLayout::Compute(width, height, hidden);
    QCOMPARE(layout.tree, tree);
    QCOMPARE(layout.text, text);
    QCOMPARE(layout.wrapWidth, wrap);

    // The row of buttons keeps its place whether the tree is shown or not: 80 twips below
    // the tree, the find box 60 right of the shown text's left edge, Find 60 left of it,
    // then Next, Window and Exit 60 apart.
    const HelpLayoutTwips shown = HelpLayout::Compute(width, height, false);
    const int rowTop = std::max(0, height - 1320) + 80;
    QCOMPARE(layout.findBox.top(), rowTop);
    QCOMPARE(layout.findBox.left(), shown.text.left() + 60);
    QCOMPARE(layout.find.left() + layout.find.width() + 60, layout.findBox.left());
    QCOMPARE(layout.next.left(), layout.findBox.left() + layout.findBox.width() + 60);
    QCOMPARE(layout.window.left(), layout.next.left() + layout.next.width() + 60);
    QCOMPARE(layout.exit.left(), layout.window.left() + layout.window.width() + 60);
    for (const QRect &button : {layout.find, layout.next, layout.window, layout.exit})
        QCOMPARE(button.top(), rowTop);
}

void tst_HelpLayout::infoFramePlace()
{
    QCOMPARE(HelpLayout::InfoFramePlace(QSize(19200, 10800)),
             QPoint((19200 - HelpLayout::kFrameWidth) / 2,
                    (10800 - HelpLayout::kFrameHeight) / 2 - 1020));
}

void tst_HelpLayout::groupedByThousands_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing shows nothing") << qint64(0) << QString();
    QTest::newRow("one digit") << qint64(7) << QStringLiteral("7");
    QTest::newRow("three digits") << qint64(999) << QStringLiteral("999");
    QTest::newRow("four digits") << qint64(1000) << QStringLiteral("1,000");
    QTest::newRow("seven digits") << qint64(1234567) << QStringLiteral("1,234,567");
    QTest::newRow("nine digits") << qint64(123456789) << QStringLiteral("123,456,789");
    QTest::newRow("beyond nine digits") << qint64(9876543210) << QStringLiteral("9,876,543,210");
}

void tst_HelpLayout::groupedByThousands()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(GroupedByThousands(bytes), text);
}

void tst_HelpLayout::fileInformation()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Lattica_Help.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(1234, 'x')), qint64(1234));
    file.close();

    const QDateTime now(QDate(2026, 12, 17), QTime(13, 5, 9));
    const HelpFileInfo info = DescribeHelpFile(path, now, QStringLiteral("/home/user/tables"),
                                               QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(info.name, QStringLiteral("Name   LATTICA_HELP.RTF"));
    QCOMPARE(info.size, QStringLiteral("File size   1,234"));
    QCOMPARE(info.folder, QStringLiteral("Folder   /home/user/tables"));
    QCOMPARE(info.time, QStringLiteral("Time   13:05:09"));
    QCOMPARE(info.date, QStringLiteral("Date   Thursday, Dec 17 2026"));
    QVERIFY(info.archived.startsWith(QStringLiteral("Archived   ")));
    QVERIFY2(
        info.archived.contains(QFileInfo(path).lastModified().toString(QStringLiteral("hh:mm:ss"))),
        qPrintable(info.archived));
}

QTEST_APPLESS_MAIN(tst_HelpLayout)
#include "tst_helplayout.moc"
