/*
 * Checks pattern matching, file listing and subfolder reading, mostly against real files on disk.
 * Apart from the pattern tests and the one on the root folder, each test builds its own
 * ListerTree, calls the function on a path in it and inspects the returned value, so no files are
 * shared and the order of the tests does not matter. A listing works in two steps that many tests
 * lean on: names are read and filtered first, which fixes totalFiles, then the files are examined
 * for size and date. The progress callback and the stop flag act between and during these steps.
 */
#include "folderreader.h"
#include "listertree.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

#include <ctime>
#include <sys/stat.h>

using listertest::ListerTree;

namespace {

// The result points into listing.entries, so the listing must be a named object that outlives it
// and is not changed meanwhile. Names are compared exactly, case included, and the first equal one
// wins. Callers check for nullptr before they read a field when the entry itself is in question.
const ListedEntry *FindEntry(const FolderListing &listing, const QString &name)
{
    for (const ListedEntry &entry : listing.entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// The tests on file names do not rely on the order in which a folder is read, so names are sorted
// before they are compared. The sort goes by character code with case counted: "README" comes
// before "b.txt", and expected lists have to be written in that order.
QStringList SortedNames(const FolderListing &listing)
{
    QStringList names;
    for (const ListedEntry &entry : listing.entries)
        names.append(entry.name);
    names.sort();
    return names;
}

} // namespace

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row, so
// the two names must change together. A failing QVERIFY or QCOMPARE returns from the slot at once,
// which is why later lines may use what an earlier check has established.
class TestFolderReader : public QObject
{
    Q_OBJECT
private slots:
    void splitPatterns_data();
    void splitPatterns();
    void matchesPatterns_data();
    void matchesPatterns();
    void listsFilesOnly();
    void namesInSeveralScripts();
    void undecodableNameIsListedAndReported();
    void danglingLinkIsReported();
    void fileThatVanishesIsReported();
    void sizesAndDates();
    void localTimeAroundClockChanges_data();
    void localTimeAroundClockChanges();
    void patternFilters_data();
    void patternFilters();
    void folderThatCannotBeOpened_data();
    void folderThatCannotBeOpened();
    void totalIsKnownBeforeSizes_data();
    void totalIsKnownBeforeSizes();
    void progressIsReportedAndSpaced();
    void stopCutsTheListingShort();
    void stopBeforeStart();
    void subfolders();
    void subfoldersOfRoot();
    void hasSubfolders_data();
    void hasSubfolders();
};

void TestFolderReader::splitPatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("patterns");

    // The split keeps the case of "*.TXT" as typed; case is ignored later, when a name is matched.
    QTest::newRow("two patterns") << QStringLiteral("*.tbx;*.TXT")
                                  << QStringList{QStringLiteral("*.tbx"), QStringLiteral("*.TXT")};
    QTest::newRow("blanks trimmed")
        << QStringLiteral("  *.tbx ;  *.rtf  ")
        << QStringList{QStringLiteral("*.tbx"), QStringLiteral("*.rtf")};
    QTest::newRow("comma is no separator")
        << QStringLiteral("*.a,*.b") << QStringList{QStringLiteral("*.a,*.b")};
    QTest::newRow("blank inside a pattern kept")
        << QStringLiteral("my file*.txt") << QStringList{QStringLiteral("my file*.txt")};
    QTest::newRow("empty parts dropped")
        << QStringLiteral(";*.tbx;;") << QStringList{QStringLiteral("*.tbx")};
    // Empty text has to give an empty list, not a list holding one empty pattern, because the
    // empty list is what MatchesPatterns takes as "every file".
    QTest::newRow("empty text") << QString() << QStringList();
}

void TestFolderReader::splitPatterns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, patterns);
    QCOMPARE(SplitPatterns(text), patterns);
}

void TestFolderReader::matchesPatterns_data()
{
    QTest::addColumn<QString>("patternText");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");

    const QString twoKinds = QStringLiteral("*.tbx;*.TXT");
    QTest::newRow("first of two") << twoKinds << QStringLiteral("table.tbx") << true;
    QTest::newRow("second of two, case ignored") << twoKinds << QStringLiteral("notes.txt") << true;
    QTest::newRow("upper-case name") << twoKinds << QStringLiteral("OLD.TBX") << true;
    QTest::newRow("other extension") << twoKinds << QStringLiteral("notes.rtf") << false;
    // A pattern has to cover the whole name: "*.TXT" fits up to "notes.txt", but ".bak" is left
    // over, so there is no match.
    QTest::newRow("extension must end the name")
        << twoKinds << QStringLiteral("notes.txt.bak") << false;
    QTest::newRow("extension as a name part") << twoKinds << QStringLiteral("tbx") << false;
    QTest::newRow("star dot star") << QStringLiteral("*.*") << QStringLiteral("a.b") << true;
    // "*.*" stands for every file, even one without a dot. Read letter by letter it would refuse
    // "README".
    QTest::newRow("star dot star, no extension")
        << QStringLiteral("*.*") << QStringLiteral("README") << true;
    QTest::newRow("star dot star among others")
        << QStringLiteral("*.tbx;*.*") << QStringLiteral("Makefile") << true;
    QTest::newRow("star") << QStringLiteral("*") << QStringLiteral("anything at all") << true;
    // No pattern lets every name through. The listing tests below pass QString() as the pattern
    // text and depend on this.
    QTest::newRow("no pattern at all") << QString() << QStringLiteral("x") << true;
    QTest::newRow("question mark one letter")
        << QStringLiteral("a?c.*") << QStringLiteral("abc.txt") << true;
    QTest::newRow("question mark case")
        << QStringLiteral("a?c.*") << QStringLiteral("AXC.doc") << true;
    QTest::newRow("question mark not zero letters")
        << QStringLiteral("a?c.*") << QStringLiteral("ac.txt") << false;
    QTest::newRow("question mark not two letters")
        << QStringLiteral("a?c.*") << QStringLiteral("abbc.txt") << false;
    // Only the pattern "*.*" as a whole gets by without a dot. In "a?c.*" the dot is an ordinary
    // letter, so "abc" fails although "a?c" alone would fit.
    QTest::newRow("question mark, dot needed")
        << QStringLiteral("a?c.*") << QStringLiteral("abc") << false;
    // The first star takes "x" and "a" follows. The second star then has to grow from nothing to
    // "xxa" before "b.txt" fits the rest, so a matcher that gives up at the first unequal letter
    // fails here.
    QTest::newRow("star backtracks")
        << QStringLiteral("*a*b.txt") << QStringLiteral("xaxxab.txt") << true;
    QTest::newRow("star matches nothing")
        << QStringLiteral("*.tbx") << QStringLiteral(".tbx") << true;
    QTest::newRow("hidden name") << QStringLiteral("*.txt") << QStringLiteral(".notes.txt") << true;
    // Shell patterns read "[a]" as a set of letters. Here brackets stand for themselves, so the
    // pattern finds the file named "[a].txt" and, in the next row, not "a.txt".
    QTest::newRow("bracket is a letter")
        << QStringLiteral("[a].txt") << QStringLiteral("[a].txt") << true;
    QTest::newRow("bracket is no class")
        << QStringLiteral("[a].txt") << QStringLiteral("a.txt") << false;
    QTest::newRow("Greek, case ignored")
        << QStringLiteral("ΑΒΓ*") << QStringLiteral("αβγδ.txt") << true;
    // This letter takes two bytes in UTF-8, so the row fails if matching is done on the raw bytes
    // instead of the decoded name.
    QTest::newRow("question mark is one non-ASCII letter")
        << QStringLiteral("?.txt") << QStringLiteral("ж.txt") << true;
}

void TestFolderReader::matchesPatterns()
{
    QFETCH(QString, patternText);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    // The text goes through SplitPatterns first, as typed patterns do, so a row can also fail
    // because of the split.
    QCOMPARE(MatchesPatterns(name, SplitPatterns(patternText)), matches);
}

void TestFolderReader::listsFilesOnly()
{
    ListerTree tree;
    QVERIFY(tree.IsValid());
    QVERIFY(tree.AddFile(QStringLiteral("plain.txt"), "12345"));
    QVERIFY(tree.AddFile(QStringLiteral(".hidden"), "h"));
    QVERIFY(tree.AddFolder(QStringLiteral("sub")));
    // A file one level down must not turn up, as only the folder itself is listed.
    QVERIFY(tree.AddFile(QStringLiteral("sub/inside.txt")));
    QVERIFY(tree.AddFolder(QStringLiteral(".hiddenfolder")));
    QVERIFY(tree.AddLink(QStringLiteral("link-to-file"), QStringLiteral("plain.txt")));
    QVERIFY(tree.AddLink(QStringLiteral("link-to-folder"), QStringLiteral("sub")));
    // A named pipe is neither a file nor a folder. It has to be left out, so testing for "not a
    // folder" would not be enough.
    QCOMPARE(::mkfifo(QFile::encodeName(tree.PathOf(QStringLiteral("pipe"))).constData(), 0644), 0);

    const FolderListing listing = ReadFolderFiles(tree.Path(), QStringLiteral("*.*"));
    QVERIFY2(listing.error.isEmpty(), qPrintable(listing.error));
    QCOMPARE(listing.folder, tree.Path());
    QCOMPARE(SortedNames(listing),
             (QStringList{QStringLiteral(".hidden"), QStringLiteral("link-to-file"),
                          QStringLiteral("plain.txt")}));
    // The three are ".hidden", "link-to-file" and "plain.txt"; both folders, the link to a folder
    // and the pipe are not counted.
    QCOMPARE(listing.totalFiles, 3);
    QVERIFY(listing.problemNames.isEmpty());
    QVERIFY(!listing.stopped);

    // A link is listed with what it leads to.
    const ListedEntry *link = FindEntry(listing, QStringLiteral("link-to-file"));
    QVERIFY(link);
    // Five bytes is the length of "12345" in plain.txt. The size of the link itself would be the
    // length of the path it stores.
    QCOMPARE(link->size, 5);
    QVERIFY(link->usable);
    QCOMPARE(link->rawName, QByteArray("link-to-file"));
}

void TestFolderReader::namesInSeveralScripts()
{
    ListerTree tree;
    const QStringList names{QStringLiteral("Ελληνικά.txt"),
                            QStringLiteral("Кириллица.tbx"),
                            QStringLiteral("中文文件.txt"),
                            QStringLiteral("עברית.rtf"),
                            QStringLiteral("العربية.txt"),
                            QStringLiteral("emoji 😀.txt"),
                            QStringLiteral("what?.txt"),
                            QStringLiteral("a "),
                            QStringLiteral("a")};
    // Each file holds its own name in UTF-8, so its size can be worked out from the name alone and
    // mixed-up entries are noticed.
    for (const QString &name : names)
        QVERIFY2(tree.AddFile(name, name.toUtf8()), qPrintable(name));

    const FolderListing listing = ReadFolderFiles(tree.Path(), QString());
    QStringList expected = names;
    expected.sort();
    QCOMPARE(SortedNames(listing), expected);
    // "?" and trailing blanks are ordinary letters of a name here.
    QVERIFY(listing.problemNames.isEmpty());
    // "a " and "a" are both in the list, so trimming a name anywhere on the way would make one of
    // them go missing.
    for (const QString &name : names) {
        const ListedEntry *entry = FindEntry(listing, name);
        QVERIFY2(entry, qPrintable(name));
        QVERIFY(entry->usable);
        QCOMPARE(entry->rawName, name.toUtf8());
        // Sizes are bytes, not letters: "中文文件.txt" has 8 letters but 4 * 3 + 4 = 16 bytes.
        QCOMPARE(entry->size, name.toUtf8().size());
    }
}

void TestFolderReader::undecodableNameIsListedAndReported()
{
    ListerTree tree;
    const QByteArray raw("caf\xe9 menu.txt"); // Latin-1 bytes, no valid UTF-8
    QVERIFY(tree.AddRawFile(raw, "abc"));
    QVERIFY(tree.AddFile(QStringLiteral("good.txt")));

    // The pattern is tried on the decoded name. It still ends in ".txt", so the damaged name
    // passes the filter and is counted.
    const FolderListing listing = ReadFolderFiles(tree.Path(), QStringLiteral("*.txt"));
    QCOMPARE(listing.entries.size(), 2);
    QCOMPARE(listing.totalFiles, 2);
    // The byte e9 would open a longer UTF-8 sequence, but a blank follows, so just this one byte
    // is replaced by one replacement character.
    const QString shown =
        QStringLiteral("caf") + QChar(QChar::ReplacementCharacter) + QStringLiteral(" menu.txt");
    const ListedEntry *bad = FindEntry(listing, shown);
    QVERIFY(bad);
    // The shown name cannot be turned back into the real one, so the original bytes must survive
    // in rawName.
    QCOMPARE(bad->rawName, raw);
    QVERIFY(!bad->usable);
    QCOMPARE(listing.problemNames, QStringList{shown});
    QVERIFY(FindEntry(listing, QStringLiteral("good.txt"))->usable);
}

void TestFolderReader::danglingLinkIsReported()
{
    ListerTree tree;
    QVERIFY(tree.AddLink(QStringLiteral("gone.txt"), QStringLiteral("nowhere.txt")));
    QVERIFY(tree.AddFile(QStringLiteral("here.txt"), "x"));

    const FolderListing listing = ReadFolderFiles(tree.Path(), QStringLiteral("*.txt"));
    QCOMPARE(listing.totalFiles, 2);
    const ListedEntry *gone = FindEntry(listing, QStringLiteral("gone.txt"));
    QVERIFY(gone);
    // The link's name matches and is counted, but there is nothing behind it to examine. The entry
    // therefore keeps size 0 and an invalid date, and usable tells it apart from a real empty
    // file.
    QVERIFY(!gone->usable);
    QCOMPARE(gone->size, 0);
    QVERIFY(!gone->modified.isValid());
    QCOMPARE(listing.problemNames, QStringList{QStringLiteral("gone.txt")});
}

void TestFolderReader::fileThatVanishesIsReported()
{
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("stays.txt"), "s"));
    QVERIFY(tree.AddFile(QStringLiteral("goes.txt"), "g"));
    // The first report comes after the names are read and before any file is examined:
    // the file is taken away in between, as another program might.
    const FolderListing listing =
        ReadFolderFiles(tree.Path(), QString(), nullptr, [&tree](qsizetype done, qsizetype) {
            // Only the first report has done at 0, so the file is removed once and later reports
            // do nothing.
            if (done == 0)
                QFile::remove(tree.PathOf(QStringLiteral("goes.txt")));
        });
    // The total was fixed when the names were read, so a file lost afterwards still counts and
    // keeps its entry.
    QCOMPARE(listing.totalFiles, 2);
    QCOMPARE(listing.entries.size(), 2);
    const ListedEntry *goes = FindEntry(listing, QStringLiteral("goes.txt"));
    QVERIFY(goes);
    QVERIFY(!goes->usable);
    QVERIFY(!goes->modified.isValid());
    QVERIFY(FindEntry(listing, QStringLiteral("stays.txt"))->usable);
    QCOMPARE(listing.problemNames, QStringList{QStringLiteral("goes.txt")});
}

void TestFolderReader::sizesAndDates()
{
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("empty.txt")));
    QVERIFY(tree.AddFile(QStringLiteral("some.txt"), QByteArray(1234, 'x')));
    // Across a year and on both sides of a summer time change, where the zone has one.
    const qint64 winter = QDateTime(QDate(2023, 12, 31), QTime(23, 59)).toSecsSinceEpoch();
    const qint64 summer = QDateTime(QDate(2024, 7, 1), QTime(8, 5)).toSecsSinceEpoch();
    // The dates are set after the contents are written, since writing would renew them.
    QVERIFY(tree.SetModified(QStringLiteral("empty.txt"), winter));
    QVERIFY(tree.SetModified(QStringLiteral("some.txt"), summer));

    const FolderListing listing = ReadFolderFiles(tree.Path(), QString());
    const ListedEntry *empty = FindEntry(listing, QStringLiteral("empty.txt"));
    const ListedEntry *some = FindEntry(listing, QStringLiteral("some.txt"));
    QVERIFY(empty && some);
    QCOMPARE(empty->size, 0);
    QCOMPARE(some->size, 1234);
    // The moment and the wall-clock reading are checked separately: a wrong zone offset could
    // leave one right and the other wrong.
    QCOMPARE(empty->modified.toSecsSinceEpoch(), winter);
    QCOMPARE(some->modified.toSecsSinceEpoch(), summer);
    // Shown as the local wall-clock time.
    QCOMPARE(empty->modified.date(), QDate(2023, 12, 31));
    QCOMPARE(empty->modified.time(), QTime(23, 59));
    QCOMPARE(some->modified.time(), QTime(8, 5));
}

void TestFolderReader::localTimeAroundClockChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("changeUtc"); // a moment at which the zone's clocks change

    // Berlin changes at a whole UTC hour, St. John's at half past one, Lord Howe by half
    // an hour, in spring at half past one UTC.
    QTest::newRow("Berlin, spring") << QByteArray("Europe/Berlin") << qint64(1711846800);
    // At this change one hour of the clock is passed twice, so a local reading alone does not tell
    // which moment is meant.
    QTest::newRow("Berlin, autumn") << QByteArray("Europe/Berlin") << qint64(1729990800);
    QTest::newRow("St. John's, spring") << QByteArray("America/St_Johns") << qint64(1710048600);
    QTest::newRow("Lord Howe, autumn") << QByteArray("Australia/Lord_Howe") << qint64(1712415600);
    QTest::newRow("Lord Howe, spring") << QByteArray("Australia/Lord_Howe") << qint64(1728142200);
}

void TestFolderReader::localTimeAroundClockChanges()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, changeUtc);
    // An unknown zone is commonly taken as UTC without an error. The test would then pass without
    // meeting any clock change, so the zone file is required first.
    QVERIFY2(QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(zone)),
             zone.constData());
    const QByteArray oldZone = qgetenv("TZ");
    // The C library keeps the zone it has read, so a change of TZ needs tzset() to take effect.
    qputenv("TZ", ":" + zone);
    ::tzset();
    // The guard runs on every way out, including a failed check, so later tests see the old zone.
    // A null value means TZ was not set, which differs from set but empty, so it is removed again.
    const auto restore = qScopeGuard([&oldZone] {
        if (oldZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        ::tzset();
    });

    ListerTree tree;
    // Moments spread over the hours before and after the change, so that one hour of
    // the clock holds moments on both sides of it.
    const QList<qint64> offsets{-5400, -3600, -1801, -60, -1, 0, 1, 60, 1799, 1800, 3600, 5400};
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        // The name carries the index into offsets with two digits: "f03" is offset -60. The
        // entries can then come back in any order.
        const QString name = QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
        QVERIFY(tree.AddFile(name));
        QVERIFY(tree.SetModified(name, changeUtc + offsets.at(i)));
    }
    const FolderListing listing = ReadFolderFiles(tree.Path(), QString());
    QCOMPARE(listing.entries.size(), offsets.size());
    for (const ListedEntry &entry : listing.entries) {
        const qint64 moment = changeUtc + offsets.at(entry.name.mid(1).toInt());
        const QDateTime expected = QDateTime::fromSecsSinceEpoch(moment, Qt::LocalTime);
        // In the Berlin autumn row offsets -1801 and 1799 are both 02:29:59 on the clock, one
        // before and one after the change. Only the seconds since the epoch tell them apart, so
        // they are compared as well as the date and time.
        QCOMPARE(entry.modified.toSecsSinceEpoch(), moment);
        QCOMPARE(entry.modified.date(), expected.date());
        QCOMPARE(entry.modified.time(), expected.time());
    }
}

void TestFolderReader::patternFilters_data()
{
    QTest::addColumn<QString>("patternText");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("tables and texts")
        << QStringLiteral("*.tbx;*.TXT")
        << QStringList{QStringLiteral("A.TBX"), QStringLiteral("b.txt"), QStringLiteral("c.tbx")};
    QTest::newRow("every file") << QStringLiteral("*.*")
                                << QStringList{QStringLiteral("A.TBX"), QStringLiteral("README"),
                                               QStringLiteral("b.txt"), QStringLiteral("c.tbx"),
                                               QStringLiteral("d.rtf")};
    QTest::newRow("one letter") << QStringLiteral("?.txt") << QStringList{QStringLiteral("b.txt")};
    QTest::newRow("nothing matches") << QStringLiteral("*.dbf") << QStringList();
}

void TestFolderReader::patternFilters()
{
    QFETCH(QString, patternText);
    QFETCH(QStringList, listed);
    ListerTree tree;
    for (const char *name : {"A.TBX", "README", "b.txt", "c.tbx", "d.rtf"})
        QVERIFY(tree.AddFile(QString::fromLatin1(name)));
    // The name fits "*.TXT" and "*.*", so those rows also show that a folder is left out even when
    // its name matches.
    QVERIFY(tree.AddFolder(QStringLiteral("folder.txt")));

    const FolderListing listing = ReadFolderFiles(tree.Path(), patternText);
    QCOMPARE(SortedNames(listing), listed);
    // totalFiles counts the names that passed the filter, not everything in the folder.
    QCOMPARE(listing.totalFiles, listed.size());
}

void TestFolderReader::folderThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing folder") << QStringLiteral("missing");
    QTest::newRow("a regular file") << QStringLiteral("file.txt");
    // A path that goes through a regular file fails in another way than a missing name, but has to
    // end in the same result.
    QTest::newRow("below a regular file") << QStringLiteral("file.txt/sub");
}

void TestFolderReader::folderThatCannotBeOpened()
{
    QFETCH(QString, relative);
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("file.txt")));
    const FolderListing listing = ReadFolderFiles(tree.PathOf(relative), QString());
    // Only the presence of an error text is checked, as the wording comes from outside this test
    // and may vary.
    QVERIFY(!listing.error.isEmpty());
    QVERIFY(listing.entries.isEmpty());
    QCOMPARE(listing.totalFiles, 0);
}

void TestFolderReader::totalIsKnownBeforeSizes_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("1,000 files") << 1000;
    QTest::newRow("1,001 files") << 1001;
}

void TestFolderReader::totalIsKnownBeforeSizes()
{
    QFETCH(int, count);
    ListerTree tree;
    QVERIFY(tree.AddManyFiles(QStringLiteral("many"), count));
    // This file does not fit "*.dat". If the total were counted before filtering, it would be
    // count + 1.
    QVERIFY(tree.AddFile(QStringLiteral("many/other.txt")));

    // -1 cannot be a real count, so it marks that no report has come yet; the callback then keeps
    // the first report and ignores the rest.
    qsizetype firstTotal = -1;
    qsizetype firstDone = -1;
    const FolderListing listing =
        ReadFolderFiles(tree.PathOf(QStringLiteral("many")), QStringLiteral("*.dat"), nullptr,
                        [&](qsizetype done, qsizetype total) {
                            if (firstTotal < 0) {
                                firstTotal = total;
                                firstDone = done;
                            }
                        });
    // The first report comes before any size is read, with the final total.
    QCOMPARE(firstDone, 0);
    QCOMPARE(firstTotal, count);
    QCOMPARE(listing.totalFiles, count);
    QCOMPARE(listing.entries.size(), count);
}

void TestFolderReader::progressIsReportedAndSpaced()
{
    ListerTree tree;
    QVERIFY(tree.AddManyFiles(QStringLiteral("many"), 3000));

    QList<qsizetype> done;
    QList<qint64> when;
    QElapsedTimer clock;
    clock.start();
    const FolderListing listing = ReadFolderFiles(tree.PathOf(QStringLiteral("many")), QString(),
                                                  nullptr, [&](qsizetype d, qsizetype total) {
                                                      // A failure here leaves only the callback, not the
                                                      // test. It is still recorded, and the listing runs
                                                      // on.
                                                      QCOMPARE(total, 3000);
                                                      done.append(d);
                                                      // The time is taken before the sleep below, so the
                                                      // first gap includes those 35 ms.
                                                      when.append(clock.nsecsElapsed());
                                                      // The first report is slow to be taken, so
                                                      // the next one is due at once.
                                                      if (done.size() == 1)
                                                          QTest::qSleep(35);
                                                  });
    QCOMPARE(listing.entries.size(), 3000);
    // Checked before at(1) is read, which needs a second report to exist.
    QVERIFY2(done.size() >= 2, qPrintable(QString::number(done.size())));
    QCOMPARE(done.at(0), 0);
    // The sleep outlasts the spacing of about 30 ms, so the next report is already due after the
    // first file.
    QCOMPARE(done.at(1), 1);
    for (qsizetype i = 1; i < done.size(); ++i) {
        // The count must grow strictly, so no report is repeated. The last one need not be 3000:
        // the spacing may swallow it.
        QVERIFY(done.at(i) > done.at(i - 1));
        QVERIFY(done.at(i) <= 3000);
        // Never more often than every ~30 ms.
        QVERIFY2(when.at(i) - when.at(i - 1) >= 25'000'000,
                 qPrintable(QString::number(when.at(i) - when.at(i - 1))));
    }
}

void TestFolderReader::stopCutsTheListingShort()
{
    ListerTree tree;
    QVERIFY(tree.AddManyFiles(QStringLiteral("many"), 2000));
    // Atomic because the flag is meant to be set from another thread while the listing runs. Here
    // the callback sets it, in the middle of the call.
    std::atomic_bool stop = false;
    const FolderListing listing =
        ReadFolderFiles(tree.PathOf(QStringLiteral("many")), QString(), &stop,
                        [&stop](qsizetype, qsizetype) { stop = true; });
    QVERIFY(listing.stopped);
    // The stop comes with the first report, after the names are read, so the total is complete
    // although the entries are not.
    QCOMPARE(listing.totalFiles, 2000);
    QVERIFY(listing.entries.size() < listing.totalFiles);
    // A stop is no error; the two are told apart by separate fields.
    QVERIFY(listing.error.isEmpty());
}

void TestFolderReader::stopBeforeStart()
{
    ListerTree tree;
    QVERIFY(tree.AddManyFiles(QStringLiteral("many"), 10));
    std::atomic_bool stop = true;
    // With the flag set beforehand and no callback given, the call has to return by itself without
    // any entry.
    const FolderListing listing =
        ReadFolderFiles(tree.PathOf(QStringLiteral("many")), QString(), &stop);
    QVERIFY(listing.stopped);
    QVERIFY(listing.entries.isEmpty());
}

void TestFolderReader::subfolders()
{
    ListerTree tree;
    // "gamma/deep" makes two levels, and only "gamma" is expected back.
    for (const char *folder : {"beta", "Alpha", "gamma/deep", ".config", "Ünïcode"})
        QVERIFY(tree.AddFolder(QString::fromUtf8(folder)));
    QVERIFY(tree.AddFile(QStringLiteral("afile.txt")));
    QVERIFY(tree.AddLink(QStringLiteral("Linked"), QStringLiteral("beta")));
    QVERIFY(tree.AddLink(QStringLiteral("broken"), QStringLiteral("nowhere")));
    QVERIFY(tree.AddLink(QStringLiteral("filelink"), QStringLiteral("afile.txt")));
    // The byte ff never occurs in UTF-8. This folder is missing from the expected list: paths are
    // returned as text, and this name could not be opened again from its text.
    QCOMPARE(::mkdir((QFile::encodeName(tree.Path()) + "/bad\xff").constData(), 0755), 0);

    const QString base = tree.Path() + QLatin1Char('/');
    // The order matters here and ignores case: "Linked" comes after "gamma", where a sort by
    // character code would put it before "beta". The link to a folder is in; the broken link, the
    // link to a file and the file are not.
    const QStringList expected{base + QStringLiteral(".config"), base + QStringLiteral("Alpha"),
                               base + QStringLiteral("beta"),    base + QStringLiteral("gamma"),
                               base + QStringLiteral("Linked"),  base + QStringLiteral("Ünïcode")};
    QCOMPARE(ReadSubfolders(tree.Path()), expected);
    // A folder given with its trailing separator gets no doubled one.
    QCOMPARE(ReadSubfolders(base), expected);
    // A folder that cannot be read gives an empty list, the same as one without subfolders.
    QVERIFY(ReadSubfolders(tree.PathOf(QStringLiteral("missing"))).isEmpty());
}

void TestFolderReader::subfoldersOfRoot()
{
    const QStringList folders = ReadSubfolders(QStringLiteral("/"));
    // The root is nothing but a separator, so joining with another one would give "//tmp".
    QVERIFY(folders.contains(QStringLiteral("/tmp")));
    for (const QString &folder : folders)
        QVERIFY2(folder.startsWith(QLatin1Char('/')) && !folder.startsWith(QStringLiteral("//")),
                 qPrintable(folder));
}

void TestFolderReader::hasSubfolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("has");
    QTest::newRow("folder with a subfolder") << QStringLiteral("withsub") << true;
    QTest::newRow("only files and a broken link") << QStringLiteral("onlyfiles") << false;
    QTest::newRow("link to a folder counts") << QStringLiteral("withlink") << true;
    QTest::newRow("empty") << QStringLiteral("empty") << false;
    QTest::newRow("missing") << QStringLiteral("missing") << false;
}

void TestFolderReader::hasSubfolders()
{
    QFETCH(QString, folder);
    QFETCH(bool, has);
    ListerTree tree;
    QVERIFY(tree.AddFolder(QStringLiteral("withsub/sub")));
    QVERIFY(tree.AddFile(QStringLiteral("onlyfiles/a.txt")));
    // A broken link could be either kind, but as it leads nowhere it must not count as a folder.
    QVERIFY(tree.AddLink(QStringLiteral("onlyfiles/broken"), QStringLiteral("nowhere")));
    QVERIFY(tree.AddFolder(QStringLiteral("withlink")));
    // The link is the only thing in this folder and leads upwards, so the answer has to come from
    // what it points to, without descending into it.
    QVERIFY(tree.AddLink(QStringLiteral("withlink/up"), QStringLiteral("..")));
    QVERIFY(tree.AddFolder(QStringLiteral("empty")));
    QCOMPARE(HasSubfolders(tree.PathOf(folder)), has);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// at the end because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestFolderReader)
#include "tst_folderreader.moc"
