/*
 * Checks the static functions of JotterRules and JotterDateTime against fixed expected values,
 * mostly through tables. A _data slot declares columns and fills rows, and the slot of the same
 * name fetches one row at a time and compares the results. Apart from two temporary files made for
 * the size checks, inputs are literals: existence flags, a screen rectangle, a moment and a locale
 * are passed in, so results don't hang on the machine's own settings. The test slots share no
 * members, so each can run alone.
 */
#include "jotterdatetime.h"
#include "jotterrules.h"

#include <QTemporaryDir>
#include <QTest>

/*
 * The jotter's rules without a window: zoom steps, which names load and
 * which saves would destroy, the questions, the file information, the
 * placement, the date and time forms.
 */
class TstJotterRules : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs the two slots by name: zoomSteps_data() runs first, then zoomSteps() once per
    // row. Renaming one without the other breaks the pair, and QFETCH then finds no data.
    void zoomSteps_data();
    void zoomSteps();
    void loadsAtSetUp_data();
    void loadsAtSetUp();
    void saveWouldDestroy_data();
    void saveWouldDestroy();
    void questions();
    void infoLines();
    void placement_data();
    void placement();
    void colours();
    void dateTimeForms_data();
    void dateTimeForms();
};

void TstJotterRules::zoomSteps_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("smaller");
    QTest::addColumn<int>("larger");

    QTest::newRow("100") << 100 << 95 << 105;
    QTest::newRow("30: the smallest stays") << 30 << 30 << 50;
    QTest::newRow("200: the largest stays") << 200 << 150 << 200;
    QTest::newRow("150") << 150 << 125 << 200;
    // 80 is not a zoom step, so neither direction moves to a neighbour such as 95; the value comes
    // back unchanged both ways.
    QTest::newRow("no step stays") << 80 << 80 << 80;
}

void TstJotterRules::zoomSteps()
{
    // The name and type given to QFETCH must match a column added in the _data slot, or the test
    // aborts at run time.
    QFETCH(int, zoom);
    QFETCH(int, smaller);
    QFETCH(int, larger);
    QCOMPARE(JotterRules::SmallerZoom(zoom), smaller);
    QCOMPARE(JotterRules::LargerZoom(zoom), larger);
    // The size is pinned besides the neighbours, so adding or removing a step fails here even if
    // the rows above still hold.
    QCOMPARE(JotterRules::ZoomSteps().size(), 13);
}

void TstJotterRules::loadsAtSetUp_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("loads");

    QTest::newRow("empty") << QString() << false << true;
    QTest::newRow("Untitled") << QStringLiteral("Untitled.rtf") << false << true;
    // The match is on "Untitled" anywhere in the path and is case-sensitive: this row loads though
    // the file doesn't exist, while "untitled.rtf" below is treated as an ordinary missing file.
    QTest::newRow("Untitled within") << QStringLiteral("/tmp/MyUntitled.txt") << false << true;
    QTest::newRow("untitled in other case is a file") << QStringLiteral("untitled.rtf") << false << false;
    QTest::newRow("existing") << QStringLiteral("/tmp/a.rtf") << true << true;
    QTest::newRow("missing") << QStringLiteral("/tmp/a.rtf") << false << false;
}

void TstJotterRules::loadsAtSetUp()
{
    QFETCH(QString, path);
    QFETCH(bool, exists);
    QFETCH(bool, loads);
    QCOMPARE(JotterRules::LoadsAtSetUp(path, exists), loads);
}

void TstJotterRules::saveWouldDestroy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("destroys");
    QTest::addColumn<QString>("rtfName");

    QTest::newRow("doc") << QStringLiteral("/d/Letter.DOC") << true << QStringLiteral("/d/Letter.rtf");
    // Only the last ending is replaced, so "a.b.docx" becomes "a.b.rtf". The ending is compared
    // without regard to case, as "Letter.DOC" and "page.Html" show.
    QTest::newRow("docx") << QStringLiteral("/d/a.b.docx") << true << QStringLiteral("/d/a.b.rtf");
    QTest::newRow("htm") << QStringLiteral("page.htm") << true << QStringLiteral("page.rtf");
    QTest::newRow("html") << QStringLiteral("page.Html") << true << QStringLiteral("page.rtf");
    QTest::newRow("rtf") << QStringLiteral("notes.rtf") << false << QStringLiteral("notes.rtf");
    QTest::newRow("text") << QStringLiteral("notes.txt") << false << QStringLiteral("notes.rtf");
    // The dot belongs to the folder, not the name. Cutting at the last dot of the whole path would
    // give "/d.rtf" instead of "/d.x/notes.rtf".
    QTest::newRow("no ending, dot in folder") << QStringLiteral("/d.x/notes") << false << QStringLiteral("/d.x/notes.rtf");
}

void TstJotterRules::saveWouldDestroy()
{
    QFETCH(QString, path);
    QFETCH(bool, destroys);
    QFETCH(QString, rtfName);
    QCOMPARE(JotterRules::SaveWouldDestroy(path), destroys);
    QCOMPARE(JotterRules::RtfNameFor(path), rtfName);
}

void TstJotterRules::questions()
{
    QCOMPARE(JotterRules::AlteredQuestion(QStringLiteral("/d/a.rtf")),
             QStringLiteral("/d/a.rtf\r\n\r\nThis text has been altered. Save it to disk?\r\n"));
    QCOMPARE(JotterRules::DroppedPartsQuestion({QStringLiteral("headers"), QStringLiteral("footnotes")}),
             QStringLiteral("This document held parts the jotter cannot keep (headers, footnotes). "
                            "Saving replaces it without them. Save anyway?"));
}

void TstJotterRules::infoLines()
{
    // Day and month names and the comma grouping of the size come from this locale, so it is fixed
    // rather than taken from the system.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime now(QDate(2014, 12, 1), QTime(22, 8, 36));
    const QStringList untitled =
        JotterRules::InfoLines(QStringLiteral("Untitled.rtf"), nullptr, QStringLiteral("/home/me"), now, english);
    QCOMPARE(untitled, (QStringList{QStringLiteral("Name   Untitled.rtf"),
                                    QStringLiteral("Archived   (not yet saved!)"),
                                    QStringLiteral("File size   0"), QStringLiteral("Folder   /home/me"),
                                    QStringLiteral("Time   22:08:36"),
                                    QStringLiteral("Date   Monday, Dec 1 2014")}));

    QTemporaryDir folder;
    const QString big = folder.filePath(QStringLiteral("big.txt"));
    const QString empty = folder.filePath(QStringLiteral("empty.txt"));
    {
        // The inner block ends before any QFileInfo is made: the QFile destructors close the files
        // and flush the written bytes, so the sizes read below are final.
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1234567, 'x'));
        QFile none(empty);
        QVERIFY(none.open(QIODevice::WriteOnly));
    }
    const QFileInfo bigInfo(big);
    QCOMPARE(JotterRules::InfoLines(big, &bigInfo, QString(), now, english).at(2),
             QStringLiteral("File size   1,234,567"));
    // Just the label is compared, because the rest depends on when the file was written during
    // this run.
    QVERIFY(JotterRules::InfoLines(big, &bigInfo, QString(), now, english).at(1).startsWith(QStringLiteral("Archived   ")));
    const QFileInfo emptyInfo(empty);
    // An existing file of zero bytes gives a blank size, unlike the "0" shown above for a document
    // with no file information.
    QCOMPARE(JotterRules::InfoLines(empty, &emptyInfo, QString(), now, english).at(2), QStringLiteral("File size   "));
}

void TstJotterRules::placement_data()
{
    QTest::addColumn<QList<int>>("storedTwips");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 1280, 1024);
    Q_UNUSED(screen);
    // Stored values are left, top, width and height in twips, 15 to a pixel here: 1500 / 15 = 100,
    // 9000 / 15 = 600, 6000 / 15 = 400.
    QTest::newRow("fits") << QList<int>{1500, 1500, 9000, 6000} << QRect(100, 100, 600, 400);
    // 30000 / 15 = 2000 lies past the right edge at 1280, so left becomes 1280 - 360 / 15 = 1256.
    // That leaves 24 pixels of width, and the minimum of 433 wins over the cut, so the window
    // reaches beyond the screen.
    QTest::newRow("left beyond the screen: 360 twips inside, then the minimum width")
        << QList<int>{30000, 1500, 9000, 6000} << QRect(1280 - 24, 100, 433, 400);
    // Both sizes come to 2000 pixels and are cut to what remains from the corner at 100, 100: 1280
    // - 100 = 1180 and 1024 - 100 = 924.
    QTest::newRow("too wide and tall: cut at the screen")
        << QList<int>{1500, 1500, 30000, 30000} << QRect(100, 100, 1180, 924);
    QTest::newRow("too small: the minimum") << QList<int>{0, 0, 1500, 1500} << QRect(0, 0, 433, 200);
}

void TstJotterRules::placement()
{
    QFETCH(QList<int>, storedTwips);
    QFETCH(QRect, expected);
    // Each row must hold at least four values, since the list is indexed without a check.
    const std::array<qint32, 4> stored{storedTwips[0], storedTwips[1], storedTwips[2], storedTwips[3]};
    QCOMPARE(JotterRules::Placement(stored, QRect(0, 0, 1280, 1024)), expected);
}

void TstJotterRules::colours()
{
    // Nothing chosen yet (0): white text background, black text.
    QCOMPARE(JotterRules::BackColourOf(0), QColor(Qt::white));
    QCOMPARE(JotterRules::TextColourOf(0), QColor(Qt::black));
    // The code keeps red in the lowest byte and blue in the third, the reverse of QColor's usual
    // RGB order: 0x102030 is red 0x30, green 0x20, blue 0x10. By that order 0 would be black, yet
    // as a background it reads as white.
    QCOMPARE(JotterRules::BackColourOf(0x102030), QColor(0x30, 0x20, 0x10));
    QCOMPARE(JotterRules::CodeOf(QColor(0x30, 0x20, 0x10)), 0x102030);
}

void TstJotterRules::dateTimeForms_data()
{
    QTest::addColumn<bool>("date");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    // The index is the position in the pattern list, so reordering the patterns breaks these rows.
    // The date has different day and month numbers, which tells month-first "12/01/14" from
    // day-first "01.12.14".
    QTest::newRow("date 0") << true << 0 << QStringLiteral("Monday, 1 December 2014");
    QTest::newRow("date 1") << true << 1 << QStringLiteral("Mon, 1 Dec 2014");
    QTest::newRow("date 2") << true << 2 << QStringLiteral("12/01/14");
    QTest::newRow("date 3") << true << 3 << QStringLiteral("12/01/2014");
    QTest::newRow("date 4") << true << 4 << QStringLiteral("01.12.14");
    QTest::newRow("date 5") << true << 5 << QStringLiteral("01.12.2014");
    QTest::newRow("time 0") << false << 0 << QStringLiteral("10:08:36 PM");
    QTest::newRow("time 1") << false << 1 << QStringLiteral("10:08 PM");
    QTest::newRow("time 2") << false << 2 << QStringLiteral("22:08:36");
    QTest::newRow("time 3") << false << 3 << QStringLiteral("22:08");
}

void TstJotterRules::dateTimeForms()
{
    QFETCH(bool, date);
    QFETCH(int, index);
    QFETCH(QString, text);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime moment(QDate(2014, 12, 1), QTime(22, 8, 36));
    const QStringList patterns = date ? JotterDateTime::DatePatterns() : JotterDateTime::TimePatterns();
    QCOMPARE(JotterDateTime::Format(patterns.at(index), moment, english), text);
    // Each list entry shows its form for the same moment.
    const QStringList entries = date ? JotterDateTime::DateEntries() : JotterDateTime::TimeEntries();
    // The entries take neither moment nor locale, so their sample text must match this moment in
    // English, with one leading space before it.
    QCOMPARE(entries.at(index), QLatin1Char(' ') + text);
}

// QTEST_MAIN supplies main() with an application object and runs the slots. The moc include after
// it is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TstJotterRules)
#include "tst_jotterrules.moc"
