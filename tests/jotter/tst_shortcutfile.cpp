#include "shortcutfile.h"

#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

/*
 * The shortcut file without a window: lines to entries, entries to bytes,
 * reading, the safe save and the folder a file choice starts in.
 */

namespace {

/** A list of entries written as UTF-8 literals. */
QStringList Lines(std::initializer_list<const char *> lines)
{
    QStringList list;
    for (const char *line : lines)
        list.append(QString::fromUtf8(line));
    return list;
}

} // namespace

class TstShortcutFile : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void bytes_data();
    void bytes();
    void readStatus_data();
    void readStatus();
    void writeReplacesALongerFile();
    void failedWriteKeepsTheOldFile();
    void startFolder_data();
    void startFolder();
    void caption();
};

void TstShortcutFile::entries_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("three lines, the middle one empty")
        << QByteArray("first\r\n\r\nthird\r\n") << Lines({"first", "", "third"});
    QTest::newRow("last line without a line end")
        << QByteArray("one\r\ntwo") << Lines({"one", "two"});
    QTest::newRow("LF line ends") << QByteArray("one\ntwo\n") << Lines({"one", "two"});
    QTest::newRow("CR line ends") << QByteArray("one\rtwo\r") << Lines({"one", "two"});
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\nd") << Lines({"a", "b", "c", "d"});
    QTest::newRow("LF then CR are two line ends") << QByteArray("a\n\rb") << Lines({"a", "", "b"});
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("one line end alone") << QByteArray("\r\n") << Lines({""});
    QTest::newRow("empty lines at the end") << QByteArray("a\r\n\r\n\r\n") << Lines({"a", "", ""});
    QTest::newRow("spaces and tabs kept")
        << QByteArray("  two  words\t\r\n") << Lines({"  two  words\t"});
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80 5\r\n\x93quoted\x94\r\n")
                                  << Lines({"café € 5", "“quoted”"});
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\r\n\xC5\x82\xC3\xB3"
                                         "d\xC5\xBA")
                           << Lines({"café", "łódź"});
    QTest::newRow("UTF-8 mark is no character") << QByteArray("\xEF\xBB\xBF"
                                                              "a\r\nb\r\n")
                                                << Lines({"a", "b"});
}

void TstShortcutFile::entries()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QCOMPARE(ShortcutFile::Entries(bytes), entries);
}

void TstShortcutFile::bytes_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("CR LF after every entry, the last included")
        << Lines({"first", "", "third"}) << QByteArray("first\r\n\r\nthird\r\n");
    QTest::newRow("no entries") << QStringList{} << QByteArray();
    QTest::newRow("one empty entry") << Lines({""}) << QByteArray("\r\n");
    QTest::newRow("Windows-1252 while every character fits")
        << Lines({"café", "€ — “x”"}) << QByteArray("caf\xE9\r\n\x80 \x97 \x93x\x94\r\n");
    QTest::newRow("UTF-8 for a character the code page lacks")
        << Lines({"café", "łódź"})
        << QByteArray("caf\xC3\xA9\r\n\xC5\x82\xC3\xB3"
                      "d\xC5\xBA\r\n");
    // A then copyright in Windows-1252 would be C3 A9, which reads back as one e with acute.
    QTest::newRow("UTF-8 where the code page's bytes would read as UTF-8")
        << Lines({"Ã©"}) << QByteArray("\xC3\x83\xC2\xA9\r\n");
}

void TstShortcutFile::bytes()
{
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ShortcutFile::Bytes(entries), bytes);
    // What is written reads back as the same entries.
    QCOMPARE(ShortcutFile::Entries(bytes), entries);
}

void TstShortcutFile::readStatus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("a file") << "short.sho" << int(ShortcutFile::ReadStatus::Read)
                            << Lines({"first", "", "third"});
    QTest::newRow("no file there")
        << "gone.sho" << int(ShortcutFile::ReadStatus::Missing) << QStringList{};
    QTest::newRow("empty path") << "" << int(ShortcutFile::ReadStatus::Missing) << QStringList{};
    QTest::newRow("a folder") << "folder.sho" << int(ShortcutFile::ReadStatus::Missing)
                              << QStringList{};
    // A file that is there but cannot be read: reading the start of a process's
    // memory fails whoever reads it.
    QTest::newRow("unreadable file")
        << "/proc/self/mem" << int(ShortcutFile::ReadStatus::Unreadable) << QStringList{};
}

void TstShortcutFile::readStatus()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QStringList, entries);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteBytes(dir.filePath(QStringLiteral("short.sho")), "first\r\n\r\nthird"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.sho")));
    if (name.startsWith(QLatin1String("/proc/")) && !QFileInfo(name).isFile())
        QSKIP("this system has no process memory file");

    const QString path =
        name.isEmpty() || name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);
    const ShortcutFile::ReadResult result = ShortcutFile::Read(path);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.entries, entries);
}

void TstShortcutFile::writeReplacesALongerFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.sho"));
    QVERIFY(
        WriteBytes(path, "one\r\ntwo\r\nthree\r\nfour\r\nfive, a longer line than the rest\r\n"));

    const FileResult result = ShortcutFile::Write(path, Lines({"alpha", "beta"}));
    QVERIFY(result.ok);
    QCOMPARE(ReadBytes(path), QByteArray("alpha\r\nbeta\r\n"));
    // Nothing is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), Lines({"long.sho"}));
}

void TstShortcutFile::failedWriteKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A regular file where the folder should be: no one can write below it.
    const QString notAFolder = dir.filePath(QStringLiteral("plain.sho"));
    QVERIFY(WriteBytes(notAFolder, "kept\r\n"));

    const FileResult result =
        ShortcutFile::Write(notAFolder + QStringLiteral("/new.sho"), Lines({"x"}));
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(ReadBytes(notAFolder), QByteArray("kept\r\n"));

    // A folder in the way of the file itself: the folder stays a folder.
    const QString folder = dir.filePath(QStringLiteral("folder.sho"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.sho")));
    QVERIFY(!ShortcutFile::Write(folder, Lines({"x"})).ok);
    QVERIFY(QFileInfo(folder).isDir());
}

void TstShortcutFile::startFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");

    QTest::newRow("a file in a folder") << "/home/user/notes/Lattica.sho"
                                        << "/home/user/notes";
    QTest::newRow("a file in the root folder") << "/Lattica.sho"
                                               << "/";
    QTest::newRow("no path") << ""
                             << "";
    QTest::newRow("a name alone: the current folder") << "Lattica.sho" << QDir::currentPath();
}

void TstShortcutFile::startFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(ShortcutFile::StartFolder(path), folder);
}

void TstShortcutFile::caption()
{
    QCOMPARE(ShortcutFile::Caption(QStringLiteral("/home/user/Lattica.sho")),
             QStringLiteral("File: /home/user/Lattica.sho"));
}

QTEST_GUILESS_MAIN(TstShortcutFile)
#include "tst_shortcutfile.moc"
