// Finding in the help text: Find from the top ignoring case, Next exactly and onwards.

#include "helpsearch.h"

#include <QTest>

class tst_HelpSearch : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void nextWithoutFindText();
    void noFindMessage();
};

namespace {
const QString kText = QStringLiteral("Alpha beta alpha ALPHA alpha");
}

void tst_HelpSearch::steps_data()
{
    // Each step: "F what" runs Find, "N" runs Next; then the position expected (-1: none)
    // and the 1-based start of the next Next afterwards.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("Find ignores case, Next does not and goes on after each hit")
        << kText
        << QStringList{QStringLiteral("F alpha 0 1"), QStringLiteral("N 11 17"),
                       QStringLiteral("N 23 29"), QStringLiteral("N -1 29")};
    QTest::newRow("Next after Find begins again at the top")
        << kText
        << QStringList{QStringLiteral("F alpha 0 1"), QStringLiteral("N 11 17"),
                       QStringLiteral("F beta 6 1"), QStringLiteral("N 6 11"),
                       QStringLiteral("N -1 11")};
    QTest::newRow("Find in capitals finds the first spelling; Next only the capitals")
        << kText
        << QStringList{QStringLiteral("F ALPHA 0 1"), QStringLiteral("N 17 23"),
                       QStringLiteral("N -1 23")};
    QTest::newRow("a text that is not there")
        << kText << QStringList{QStringLiteral("F gamma -1 1"), QStringLiteral("N -1 1")};
    QTest::newRow("hits do not overlap")
        << QStringLiteral("aaaa")
        << QStringList{QStringLiteral("F aa 0 1"), QStringLiteral("N 0 3"), QStringLiteral("N 2 5"),
                       QStringLiteral("N -1 5")};
    QTest::newRow("a hit at the very end")
        << QStringLiteral("xyz end")
        << QStringList{QStringLiteral("F END 4 1"), QStringLiteral("N -1 1"),
                       QStringLiteral("F end 4 1"), QStringLiteral("N 4 8"),
                       QStringLiteral("N -1 8")};
}

void tst_HelpSearch::steps()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);

    HelpSearch search;
    for (const QString &step : std::as_const(steps)) {
        const QStringList parts = step.split(u' ');
        const bool find = parts.first() == QLatin1String("F");
        const HelpHit hit = find ? search.Find(text, parts.at(1)) : search.Next(text);
        const qsizetype expected = parts.at(find ? 2 : 1).toLongLong();
        const qsizetype start = parts.at(find ? 3 : 2).toLongLong();
        QVERIFY2(hit.searched, qPrintable(step));
        QCOMPARE(hit.position, expected);
        QCOMPARE(hit.Found(), expected >= 0);
        if (hit.Found())
            QCOMPARE(text.mid(hit.position, hit.length).toLower(), search.FindText().toLower());
        QCOMPARE(search.FindStart(), start);
    }
}

void tst_HelpSearch::nextWithoutFindText()
{
    HelpSearch search;
    const HelpHit before = search.Next(kText);
    QVERIFY(!before.searched);
    QVERIFY(!before.Found());

    // An empty Find leaves nothing for Next either.
    search.Find(kText, QString());
    QVERIFY(!search.Next(kText).searched);
}

void tst_HelpSearch::noFindMessage()
{
    QCOMPARE(HelpSearch::NoFindMessage(QStringLiteral("gamma")),
             QStringLiteral("No (further) find for :  \r\n\r\n\"gamma\""));
}

QTEST_APPLESS_MAIN(tst_HelpSearch)
#include "tst_helpsearch.moc"
