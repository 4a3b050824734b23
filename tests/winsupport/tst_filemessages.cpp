/*
 * Checks the wording of the messages about files that are missing, unreadable or cannot be
 * changed, and what removing and saving leave on disk. A RecordingMessenger must be alive before
 * the call under test, because the requests are then read from its list instead of appearing as
 * boxes. Message texts are compared in full where the data tables supply the varying parts, so a
 * change of wording or line breaks has to be made here as well. The disk tests work in a
 * QTemporaryDir, which removes its contents when the test ends.
 */
#include "recordingmessenger.h"
#include "safefile.h"
#include "filemessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileMessages : public QObject
{
    Q_OBJECT
private slots:
    void missingFile_data();
    void missingFile();
    void readError();
    void fileError_data();
    void fileError();
    void removeFileReportsItsFailure();
    void abandonedSaveKeepsTheOldFile();
};

void TestFileMessages::missingFile_data()
{
    QTest::addColumn<QString>("path");
    // Serves twice: as the name inside the message and as the value the caller's path must have
    // afterwards.
    QTest::addColumn<QString>("shown");
    QTest::newRow("a path") << QStringLiteral("/data/a.tbx") << QStringLiteral("/data/a.tbx");
    QTest::newRow("empty path") << QString() << QStringLiteral("( Filename empty! )");
}

void TestFileMessages::missingFile()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    RecordingMessenger messages;
    ReportMissingFile(path);
    QCOMPARE(path, shown); // the caller's value changes too
    // Checked before first(), which must not be called on an empty list.
    QCOMPARE(messages.shown.size(), 1);
    const MessageRequest &box = messages.shown.first();
    QCOMPARE(box.icon, MessageIcon::Warning);
    QCOMPARE(box.text,
             QStringLiteral("Cannot locate the following program/file:\r\n\r\n") + shown +
                 QStringLiteral("\r\n"));
    // The title is the current folder in the platform's own notation, with backslashes on Windows.
    QCOMPARE(box.title, QDir::toNativeSeparators(QDir::currentPath()));
    QCOMPARE(box.buttons, static_cast<int>(MessageButton::Ok));
}

void TestFileMessages::readError()
{
    RecordingMessenger messages;
    ReportReadError(QStringLiteral("/data/b.dtx"));
    QCOMPARE(messages.shown.first().text,
             QStringLiteral("Error reading this file :\r\n\r\n/data/b.dtx\r\n"));
    QCOMPARE(messages.shown.first().icon, MessageIcon::Warning);
}

void TestFileMessages::fileError_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("firstLines");
    // A given reason appears in double quotes, while the substitute for an empty one, (unknown),
    // has none.
    QTest::addColumn<QString>("reasonLine");

    QTest::newRow("save with reason")
        << QStringLiteral("/data/a.tbx") << QStringLiteral("save")
        << QStringLiteral("Permission denied")
        << QStringLiteral("Cannot save this file :\r\n\r\n/data/a.tbx")
        << QStringLiteral("\"Permission denied\"");
    QTest::newRow("no action means save, no reason is unknown")
        << QStringLiteral("/data/a.tbx") << QString() << QString()
        << QStringLiteral("Cannot save this file :\r\n\r\n/data/a.tbx")
        << QStringLiteral("(unknown)");
    // Three spaces count as no name, and the substitute text differs from the one
    // ReportMissingFile() uses.
    QTest::newRow("blank path")
        << QStringLiteral("   ") << QStringLiteral("delete") << QString()
        << QStringLiteral("Cannot delete this file :\r\n\r\n( no name specified or name is empty ! )")
        << QStringLiteral("(unknown)");
}

void TestFileMessages::fileError()
{
    QFETCH(QString, path);
    QFETCH(QString, action);
    QFETCH(QString, reason);
    QFETCH(QString, firstLines);
    QFETCH(QString, reasonLine);
    RecordingMessenger messages;
    ReportFileError(path, action, reason);
    const MessageRequest &box = messages.shown.first();
    QCOMPARE(box.icon, MessageIcon::Error);
    // The text is built in the order path block, fixed introduction, reason, fixed advice; only
    // firstLines and reasonLine vary between rows.
    const QString expected =
        firstLines +
        QStringLiteral("\r\n\r\nThe error was probably triggered for the following reason : "
                       "\r\n\r\n") +
        reasonLine +
        QStringLiteral(
            "\r\n\r\nMaybe permission to write to disk is not available here. Remember\r\n"
            "that with Windows NT/2000 you must log on as \"administrator\".\r\n\r\n"
            "Check that the file in question in not \"Read-Only\". You can alter this\r\n"
            "setting from within the Windows Explorer. Select file(s) and then choose\r\n"
            "\"File\", \"Properties\" and look at \"Attributes\".\r\n");
    QCOMPARE(box.text, expected);
}

void TestFileMessages::removeFileReportsItsFailure()
{
    // One messenger serves the whole test, so its count is a running total: 0 up to the quiet
    // failure, then 1.
    RecordingMessenger messages;
    QTemporaryDir dir;
    // filePath() only builds the name; no file exists until open() below creates an empty one.
    const QString path = dir.filePath(QStringLiteral("gone.txt"));
    QVERIFY(RemoveFile(path, false)); // nothing there: nothing to do, nothing said
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Windows refuses to delete a file that is still open this way, so it is closed before the
    // removal.
    file.close();
    QVERIFY(RemoveFile(path, false));
    QVERIFY(!QFile::exists(path));
    QVERIFY(messages.shown.isEmpty());

    // A folder cannot be removed as a file: the failure is reported unless quiet.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    // The inner folder keeps this one from being empty, so a call that can remove empty folders
    // would fail as well.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inside")));
    QVERIFY(!RemoveFile(folder, true));
    QVERIFY(messages.shown.isEmpty());
    // The same failure as above; the second argument decides only whether it is reported, not the
    // result.
    QVERIFY(!RemoveFile(folder, false));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().text.startsWith(QStringLiteral("Cannot delete this file :")));
}

void TestFileMessages::abandonedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    QVERIFY(WriteFileSafely(path, QByteArray("old\r\n")).ok);
    // The 13 bytes are written before the failure, and returning false is how the writer signals
    // it. Writing straight into keep.txt would already have destroyed the old text by then.
    const FileResult failed = WriteFileSafely(path, [](QIODevice &out) {
        out.write("half a new fi");
        return false; // the writer gave up half-way, as on a full disk
    });
    QVERIFY(!failed.ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
    // The listing must hold just the one name, so a leftover temporary file from the abandoned
    // save would fail here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
    // A folder that does not exist cannot take the file: the system says why.
    const FileResult nowhere = WriteFileSafely(dir.filePath(QStringLiteral("no/such/x")), "x");
    QVERIFY(!nowhere.ok);
    QVERIFY(!nowhere.reason.isEmpty());
}

QTEST_MAIN(TestFileMessages)
#include "tst_filemessages.moc"
