// The entry markers of the help text and the tree they make.

#include "helpmarkers.h"

#include <QTest>

namespace {

/** One expected entry: level, title, 1-based position of its marker and the number of its parent.
 */
struct Expected
{
    int level;
    QString title;
    qsizetype position;
    int parent;
};

QString Section()
{
    return QString(QChar(HelpMarkers::kMarker));
}

/** @p text with each "#" standing for the section sign, so that the cases stay readable. */
QString Marked(const char *text)
{
    return QString::fromUtf8(text).replace(u'#', QChar(HelpMarkers::kMarker));
}

} // namespace

Q_DECLARE_METATYPE(QList<Expected>)

class tst_HelpMarkers : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void everyEntrySelectsItsOwnMarker_data();
    void everyEntrySelectsItsOwnMarker();
    void highlightIsTheMarkerLine_data();
    void highlightIsTheMarkerLine();
    void nodeKeys();
};

void tst_HelpMarkers::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Expected>>("expected");

    QTest::newRow("the example: two chapters, a child and a grandchild")
        << Marked("#1Using tables\n#2Opening a table\n#3File formats\n#2Saving\n#1The jotter\n")
        << QList<Expected>{{1, QStringLiteral("Using tables"), 1, 0},
                           {2, QStringLiteral("Opening a table"), 16, 1},
                           {3, QStringLiteral("File formats"), 34, 2},
                           {2, QStringLiteral("Saving"), 49, 1},
                           {1, QStringLiteral("The jotter"), 58, 0}};
    QTest::newRow("two markers on one line")
        << Marked("#1A#2B\n")
        << QList<Expected>{{1, QStringLiteral("A"), 1, 0}, {2, QStringLiteral("B"), 4, 1}};
    QTest::newRow("the space after the digit belongs to the title")
        << Marked("#1Top\n#2 Saving\n")
        << QList<Expected>{{1, QStringLiteral("Top"), 1, 0}, {2, QStringLiteral(" Saving"), 7, 1}};
    QTest::newRow("text before and between the markers")
        << Marked("Intro line\n#1One\nbody text\n#2Two\r\nmore")
        << QList<Expected>{{1, QStringLiteral("One"), 12, 0}, {2, QStringLiteral("Two"), 28, 1}};
    QTest::newRow("a title ends at CR")
        << Marked("#1A\r\n#2B")
        << QList<Expected>{{1, QStringLiteral("A"), 1, 0}, {2, QStringLiteral("B"), 6, 1}};
    QTest::newRow("a level-3 entry without a level-2 entry joins the chapter before it")
        << Marked("#1A\n#3B\n#2C\n#3D\n")
        << QList<Expected>{{1, QStringLiteral("A"), 1, 0},
                           {3, QStringLiteral("B"), 5, 1},
                           {2, QStringLiteral("C"), 9, 1},
                           {3, QStringLiteral("D"), 13, 3}};
    QTest::newRow("a level-4 entry without a level-3 entry joins the nearest lower level")
        << Marked("#1A\n#2B\n#4C\n#3D\n#4E\n")
        << QList<Expected>{{1, QStringLiteral("A"), 1, 0},
                           {2, QStringLiteral("B"), 5, 1},
                           {4, QStringLiteral("C"), 9, 2},
                           {3, QStringLiteral("D"), 13, 2},
                           {4, QStringLiteral("E"), 17, 4}};
    QTest::newRow("an orphan with no lower level before it goes to the top")
        << Marked("#3X\n#3Y\n#4Z\n")
        << QList<Expected>{{3, QStringLiteral("X"), 1, 0},
                           {3, QStringLiteral("Y"), 5, 0},
                           {4, QStringLiteral("Z"), 9, 2}};
    QTest::newRow("the first entry is a top node and a chapter whatever its level")
        << Marked("#2First\n#2Second\n#1Third\n")
        << QList<Expected>{{2, QStringLiteral("First"), 1, 0},
                           {2, QStringLiteral("Second"), 9, 1},
                           {1, QStringLiteral("Third"), 18, 0}};
    QTest::newRow("a level-3 entry keeps to the most recent level-2 entry")
        << Marked("#1A\n#2B\n#1C\n#3D\n")
        << QList<Expected>{{1, QStringLiteral("A"), 1, 0},
                           {2, QStringLiteral("B"), 5, 1},
                           {1, QStringLiteral("C"), 9, 0},
                           {3, QStringLiteral("D"), 13, 2}};
    QTest::newRow("a marker without a digit is level 1, the title right after it")
        << Marked("#Plain\n#5Five\n#0\n")
        << QList<Expected>{{1, QStringLiteral("Plain"), 1, 0},
                           {1, QStringLiteral("5Five"), 8, 0},
                           {1, QStringLiteral("0"), 15, 0}};
    QTest::newRow("a marker at the very end has an empty title")
        << Marked("text #") << QList<Expected>{{1, QString(), 6, 0}};
    QTest::newRow("a marker and digit at the very end")
        << Marked("#1A\n#2")
        << QList<Expected>{{1, QStringLiteral("A"), 1, 0}, {2, QString(), 5, 1}};
    QTest::newRow("two markers side by side")
        << Marked("##1B\n")
        << QList<Expected>{{1, QString(), 1, 0}, {1, QStringLiteral("B"), 2, 0}};
    QTest::newRow("no markers") << QStringLiteral("Just text\nand more text") << QList<Expected>{};
    QTest::newRow("empty text") << QString() << QList<Expected>{};
    QTest::newRow("a title of 70 characters is cut to 62 and the search goes on after it")
        << Marked("#1").append(QString(70, u'x')).append(Marked("\n#2Next\n"))
        << QList<Expected>{{1, QString(62, u'x'), 1, 0}, {2, QStringLiteral("Next"), 74, 1}};
    QTest::newRow("a title of 70 characters without a digit is cut to 63")
        << Section().append(QString(70, u'y')) << QList<Expected>{{1, QString(63, u'y'), 1, 0}};
    QTest::newRow("a marker inside a long title is found where the examined part ends")
        << Marked("#1").append(QString(64, u'z')).append(Marked("#2Tail\n"))
        << QList<Expected>{{1, QString(62, u'z'), 1, 0}, {2, QStringLiteral("Tail"), 67, 1}};
    QTest::newRow("the document's paragraph separators end a title")
        << Marked("#1A")
               .append(QChar::ParagraphSeparator)
               .append(Marked("#2B"))
               .append(QChar::LineSeparator)
        << QList<Expected>{{1, QStringLiteral("A"), 1, 0}, {2, QStringLiteral("B"), 5, 1}};
}

void tst_HelpMarkers::read()
{
    QFETCH(QString, text);
    QFETCH(QList<Expected>, expected);

    const QList<HelpEntry> entries = HelpMarkers::Read(text);
    QCOMPARE(entries.size(), expected.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const HelpEntry &entry = entries.at(i);
        const Expected &want = expected.at(i);
        QCOMPARE(entry.number, int(i) + 1);
        QCOMPARE(entry.level, want.level);
        QCOMPARE(entry.title, want.title);
        QCOMPARE(entry.position, want.position);
        QCOMPARE(entry.parent, want.parent);
        QVERIFY2(entry.parent < entry.number, "a node hangs under an earlier one");
    }
}

void tst_HelpMarkers::everyEntrySelectsItsOwnMarker_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("orphans of level 3 and 4") << Marked("Preface\n#1A\n#3B\n#4C\n#2D\n#4E\n#3F\n");
    QTest::newRow("markers side by side and cut titles")
        << Marked("#1A#2B#3C\n#4").append(QString(80, u'w')).append(Marked("\n#Z"));
}

void tst_HelpMarkers::everyEntrySelectsItsOwnMarker()
{
    QFETCH(QString, text);
    const QList<HelpEntry> entries = HelpMarkers::Read(text);
    QVERIFY(!entries.isEmpty());
    for (const HelpEntry &entry : entries) {
        const QString highlighted =
            text.mid(entry.position - 1, HelpMarkers::HighlightLength(entry));
        QVERIFY2(highlighted.startsWith(Section()), qPrintable(highlighted));
        QVERIFY2(highlighted.contains(entry.title), qPrintable(highlighted));
    }
}

void tst_HelpMarkers::highlightIsTheMarkerLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("entry"); // 0-based index into the entries read
    QTest::addColumn<QString>("highlighted");

    QTest::newRow("with a digit: marker, digit and title")
        << Marked("#1Using tables\nbody") << 0 << Marked("#1Using tables");
    QTest::newRow("without a digit: marker and title")
        << Marked("#Plain\nbody") << 0 << Marked("#Plain");
    QTest::newRow("without a digit, a title that starts with 5")
        << Marked("#5Five\n") << 0 << Marked("#5Five");
    QTest::newRow("without a digit, a title of just 0") << Marked("#0\n") << 0 << Marked("#0");
    QTest::newRow("without a digit, the next marker right after the title")
        << Marked("#A#2B\n") << 0 << Marked("#A");
    QTest::newRow("with a digit, the next marker right after the title")
        << Marked("#1A#2B\n") << 1 << Marked("#2B");
    QTest::newRow("without a digit or title, a marker right before the next")
        << Marked("##1B\n") << 0 << Section();
    QTest::newRow("a digit and no title before the line end")
        << Marked("#1A\n#2\nbody") << 1 << Marked("#2");
    QTest::newRow("without a digit, a title cut to 63 characters")
        << Section().append(QString(70, u'y')) << 0 << Section().append(QString(63, u'y'));
    QTest::newRow("with a digit, a title cut to 62 characters")
        << Marked("#3").append(QString(70, u'x')) << 0 << Marked("#3").append(QString(62, u'x'));
}

void tst_HelpMarkers::highlightIsTheMarkerLine()
{
    QFETCH(QString, text);
    QFETCH(int, entry);
    QFETCH(QString, highlighted);

    const QList<HelpEntry> entries = HelpMarkers::Read(text);
    QVERIFY(entry < entries.size());
    const HelpEntry &read = entries.at(entry);
    QCOMPARE(text.mid(read.position - 1, HelpMarkers::HighlightLength(read)), highlighted);
}

void tst_HelpMarkers::nodeKeys()
{
    QCOMPARE(HelpMarkers::NodeKey(1), QStringLiteral("X_1"));
    QCOMPARE(HelpMarkers::NodeKey(27), QStringLiteral("X_27"));
}

QTEST_APPLESS_MAIN(tst_HelpMarkers)
#include "tst_helpmarkers.moc"
