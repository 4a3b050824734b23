/*
 * Checks a settings format in which a value is known by its line number, not by a key. The
 * in-memory tests pass a list of lines through ApplySettingsLines into a Settings object and turn
 * it back into lines with SettingsLines; SettingsFileBytes gives the same content as file bytes.
 * The disk tests go through WriteSettingsFile and ReadSettingsFile in a temporary folder of their
 * own. Tests share no members, so they can run in any order, but two of them change process or
 * folder rights and must put these back before they check results.
 */
#include "settingsfile.h"

#include "../common/withoutfilerights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

/** A settings file of @p count lines, line n holding @p fill (or "n" where it is empty). */
QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QString::number(i));
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name without the suffix, which then runs once per
// row.
class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void numberLines_data();
    void numberLines();
    void signSpacedNumbers_data();
    void signSpacedNumbers();
    void shortFileKeepsLaterDefaults();
    void linesBeyond66AreIgnored();
    void reservedLinesAreWrittenBackUnchanged();
    void lineOneAndLine47AreThisRunsValues();
    void writesTheGoldenLayout();
    void roundTrip();
    void readsEveryLineEnding();
    void missingAndUnreadableFiles();
    void failedWriteKeepsTheOldFile();
    void lockedFolderKeepsTheOldFile();
    void ansiBytesThatReadAsUtf8AreWrittenAsUtf8();
    void nonAnsiTextIsWrittenAsUtf8();
};

void TestSettingsFile::numberLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");

    // Line 9 is the 32-bit table colour, line 19 the 16-bit file-dialog switch.
    QTest::newRow("red colour") << 9 << QStringLiteral("255") << qint64(255);
    // A line that is present but holds no number sets the field to 0. That differs from the
    // default, white, which stays when the number does not fit.
    QTest::newRow("word without digits gives 0") << 9 << QStringLiteral("black") << qint64(0);
    QTest::newRow("empty line gives 0") << 9 << QString() << qint64(0);
    QTest::newRow("leading spaces") << 19 << QStringLiteral("   1") << qint64(1);
    QTest::newRow("trailing text ignored") << 19 << QStringLiteral("1 common") << qint64(1);
    // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Rounding halves upwards
    // would pass the second row but fail this one.
    QTest::newRow("half rounds to even, down") << 19 << QStringLiteral("2.5") << qint64(2);
    QTest::newRow("half rounds to even, up") << 19 << QStringLiteral("3.5") << qint64(4);
    QTest::newRow("negative half to even") << 19 << QStringLiteral("-0.5") << qint64(0);
    QTest::newRow("fraction rounds") << 19 << QStringLiteral("1.6") << qint64(2);
    QTest::newRow("leading point") << 19 << QStringLiteral(".7") << qint64(1);
    QTest::newRow("exponent") << 9 << QStringLiteral("1e3") << qint64(1000);
    QTest::newRow("negative system colour") << 9 << QStringLiteral("-2147483633")
                                            << qint64(-2147483633);
    // A number that does not fit leaves the default (white, or 0).
    QTest::newRow("too big for 32 bits") << 9 << QStringLiteral("2147483648")
                                         << qint64(16777215);
    // The 16-bit range is -32768 to 32767, so this is the first value past the top; the next two
    // rows hold the limits themselves, which must still be accepted.
    QTest::newRow("too big for 16 bits") << 19 << QStringLiteral("32768") << qint64(0);
    QTest::newRow("largest 16-bit") << 19 << QStringLiteral("32767") << qint64(32767);
    QTest::newRow("smallest 16-bit") << 19 << QStringLiteral("-32768") << qint64(-32768);
    // 1e999 is beyond even a double, so the range check has to cope with a value that overflows
    // before it is narrowed to 32 bits.
    QTest::newRow("overflowing exponent") << 9 << QStringLiteral("1e999") << qint64(16777215);
    QTest::newRow("leading space line 44") << 44 << QStringLiteral(" 3") << qint64(3);
}

void TestSettingsFile::numberLines()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(qint64, expected);

    QStringList lines(line, QString());
    lines[line - 1] = text;
    Settings settings;
    ApplySettingsLines(lines, settings);
    const qint64 got = line == 9    ? settings.TableColour
                       : line == 19 ? settings.UseCommonFileDialog
                                    : settings.JotterDateFormat;
    QCOMPARE(got, expected);
}

void TestSettingsFile::signSpacedNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // A number that is not negative gets a space where the minus sign would stand, and a zero
    // before the point is dropped: 0.5 becomes " .5" and -0.25 becomes "-.25".
    QTest::newRow("zero") << 0.0 << QStringLiteral(" 0");
    QTest::newRow("minus one") << -1.0 << QStringLiteral("-1");
    QTest::newRow("half") << 0.5 << QStringLiteral(" .5");
    QTest::newRow("minus a quarter") << -0.25 << QStringLiteral("-.25");
    QTest::newRow("one and a half") << 1.5 << QStringLiteral(" 1.5");
    QTest::newRow("twelve") << 12.0 << QStringLiteral(" 12");
}

void TestSettingsFile::signSpacedNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SignSpacedNumber(value), text);
}

void TestSettingsFile::shortFileKeepsLaterDefaults()
{
    Settings settings;
    settings.ShortcutFilePath = QStringLiteral("/prog/Lattica.sho");
    settings.LoadFolder = QStringLiteral("keep");
    QStringList lines = NumberedLines(19);
    lines[6] = QStringLiteral("/data/my.sho");
    ApplySettingsLines(lines, settings);
    QCOMPARE(settings.ShortcutFilePath, QStringLiteral("/data/my.sho"));
    QCOMPARE(settings.UseCommonFileDialog, qint16(19));
    QCOMPARE(settings.TextTableLeftMargin, qint16(0));
    QCOMPARE(settings.LoadFolder, QStringLiteral("keep"));
    // Writing gives the full 66 lines even when fewer were read.
    QCOMPARE(SettingsLines(settings).size(), 66);
}

void TestSettingsFile::linesBeyond66AreIgnored()
{
    Settings settings;
    QStringList lines = NumberedLines(70);
    lines[65] = QStringLiteral("/last/folder");
    ApplySettingsLines(lines, settings);
    QCOMPARE(settings.LoadFolder, QStringLiteral("/last/folder"));
    QCOMPARE(settings.ListerSplitPos, qint16(65));
    QCOMPARE(SettingsLines(settings).size(), 66);
}

void TestSettingsFile::reservedLinesAreWrittenBackUnchanged()
{
    Settings settings;
    QStringList lines = NumberedLines(66);
    // These texts would change if they were parsed and formatted again: "7 odd" would lose its
    // tail and "3.25" could be rounded to 3. They have to be carried as plain text.
    lines[2] = QStringLiteral("7 odd");   // line 3
    lines[39] = QStringLiteral("note");   // line 40
    lines[45] = QStringLiteral(" 12");    // line 46
    lines[55] = QStringLiteral("3.25");   // line 56
    ApplySettingsLines(lines, settings);
    const QStringList written = SettingsLines(settings);
    QCOMPARE(written.at(2), QStringLiteral("7 odd"));
    QCOMPARE(written.at(39), QStringLiteral("note"));
    QCOMPARE(written.at(45), QStringLiteral(" 12"));
    QCOMPARE(written.at(55), QStringLiteral("3.25"));
}

void TestSettingsFile::lineOneAndLine47AreThisRunsValues()
{
    Settings settings;
    QStringList lines = NumberedLines(66);
    lines[0] = QStringLiteral("/old/run/folder");
    lines[46] = QStringLiteral(" .5");
    ApplySettingsLines(lines, settings);
    QStringList written = SettingsLines(settings);
    QCOMPARE(written.at(0), QString());
    QCOMPARE(written.at(46), QStringLiteral(" 0"));

    settings.LastTableFolder = QStringLiteral("/this/run");
    settings.JotterScale = 0.5;
    written = SettingsLines(settings);
    QCOMPARE(written.at(0), QStringLiteral("/this/run"));
    QCOMPARE(written.at(46), QStringLiteral(" .5"));
}

void TestSettingsFile::writesTheGoldenLayout()
{
    Settings settings;
    settings.WallpaperPath = QStringLiteral("/prog/Lattica_Wallpaper.jpg");
    settings.ShortcutFilePath = QStringLiteral("/prog/Lattica.sho");
    settings.TableColour = 255;
    settings.JotterDateFormat = 0;
    settings.JotterTimeFormat = -1;
    settings.MainWindowPlacement = {0, 0, 15360, 11520};
    settings.LoadFolder = QStringLiteral("/home/user/tables");
    // The comparison is byte for byte, so line endings, number spacing and the defaults of the
    // fields not set above are covered too. A changed default or line order needs a matching
    // change in written.ini.
    QFile golden(QStringLiteral(LATTICA_TEST_DATA "/settings/written.ini"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(SettingsFileBytes(settings), golden.readAll());
}

void TestSettingsFile::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lattica.ini"));
    Settings out;
    out.WallpaperPath = QStringLiteral("/pics/w.jpg");
    out.YourProgramCommand = QStringLiteral("/usr/bin/editor notes.txt");
    out.TableColour = -2147483633;
    // The spaces at both ends are part of the value and must survive; trimming lines on reading
    // would break this.
    out.ExportCustomSeparator = QStringLiteral(" | ");
    out.UseCommonFileDialog = 1;
    out.MainWindowPlacement = {150, 300, 12000, 9000};
    out.JotterFindText = QStringLiteral("caf\u00E9");
    out.JotterDateFormat = 3;
    out.JotterTimeFormat = -1;
    out.ListerSplitPos = 240;
    out.LoadFolder = QStringLiteral("/data");
    QVERIFY(WriteSettingsFile(path, out).ok);

    Settings in;
    QCOMPARE(ReadSettingsFile(path, in), SettingsReadResult::Ok);
    // Compares all 66 lines at once. This works because LastTableFolder and JotterScale are left
    // at their defaults in out: they are written but not read back, so setting either one would
    // make the lists differ.
    QCOMPARE(SettingsLines(in), SettingsLines(out));
    QCOMPARE(in.JotterFindText, QStringLiteral("caf\u00E9"));
    QCOMPARE(in.MainWindowPlacement[2], 12000);
}

void TestSettingsFile::readsEveryLineEnding()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lattica.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a\r\nb\nc\rd");
    file.close();
    Settings settings;
    QCOMPARE(ReadSettingsFile(path, settings), SettingsReadResult::Ok);
    QCOMPARE(settings.WallpaperPath, QStringLiteral("b"));
    QCOMPARE(settings.Reserved[0], QStringLiteral("c"));
    QCOMPARE(settings.Reserved[1], QStringLiteral("d"));
}

void TestSettingsFile::missingAndUnreadableFiles()
{
    QTemporaryDir dir;
    Settings settings;
    QCOMPARE(ReadSettingsFile(dir.filePath(QStringLiteral("none.ini")), settings),
             SettingsReadResult::Missing);
    // An empty path counts as a missing file, not as a read error.
    QCOMPARE(ReadSettingsFile(QString(), settings), SettingsReadResult::Missing);
    // A folder where the file should be cannot be read as one.
    QCOMPARE(ReadSettingsFile(dir.path(), settings), SettingsReadResult::Unreadable);
    // None of the failed reads may touch the settings, so the colour is still the default white.
    QCOMPARE(settings.TableColour, 0xFFFFFF);
}

void TestSettingsFile::failedWriteKeepsTheOldFile()
{
    // A file size limit makes the write fail half-way, as a full disk would.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lattica.ini"));
    Settings old;
    old.LoadFolder = QStringLiteral("old");
    QVERIFY(WriteSettingsFile(path, old).ok);
    const QByteArray before = SettingsFileBytes(old);

    Settings changed;
    changed.LoadFolder = QStringLiteral("new");
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. With the signal
    // ignored, the write fails with EFBIG instead, which is the reason checked below.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The 66 line endings alone take 132 bytes, so 100 is sure to stop the write part-way. Only
    // the soft limit is lowered; the hard limit stays, which lets the process raise the soft one
    // again afterwards.
    small.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult result = WriteSettingsFile(path, changed);
    // The limit and the handler hold for the whole process. They are restored before the checks
    // because a failing QVERIFY returns at once and would leave the limit on for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!result.ok);
    QCOMPARE(result.reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The old file must be the only one left, so a partly written file beside it has to be removed
    // after the failure.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Lattica.ini")});
}

void TestSettingsFile::lockedFolderKeepsTheOldFile()
{
    // No file can be made beside the settings file; it may itself be written, but a write
    // in place could leave it half made, so it is not: the save fails, the old file stays.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Lattica.ini");
    QVERIFY(WriteSettingsFile(path, Settings()).ok);
    // Without the write right on the folder no entry can be added or renamed in it, though the
    // existing file can still be opened for writing.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    Settings changed;
    changed.LoadFolder = QStringLiteral("new");
    FileResult result;
    {
        // Folder rights do not hold back a privileged process such as root. The block limits this
        // object's life to the one write, and result is declared outside so that it outlives it.
        const WithoutFileRights asAnyone;
        result = WriteSettingsFile(path, changed);
    }
    // Restored before the checks, since a failing check returns early and the temporary folder
    // cannot delete the file inside while its folder is locked.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!result.ok);
    QVERIFY(result.unsafeFolder);
    QCOMPARE(result.reason, UnsafeFolderReason());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), SettingsFileBytes(Settings()));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Lattica.ini")});
}

void TestSettingsFile::ansiBytesThatReadAsUtf8AreWrittenAsUtf8()
{
    // The file is Windows-1252 only because of line 1, which is not written back; the find
    // text's bytes C3 A9 alone would read back as one e with acute.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lattica.ini"));
    QStringList lines = NumberedLines(66);
    // In Windows-1252 the last letter is the single byte E9, followed here by a carriage return.
    // That is not valid UTF-8, so the reader has to take the file as Ansi.
    lines[0] = QStringLiteral("/caf\u00E9");
    lines[41] = QStringLiteral("\u00C3\u00A9");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(EncodeText(lines.join(QStringLiteral("\r\n")), TextEncoding::Ansi));
    }
    Settings settings;
    QCOMPARE(ReadSettingsFile(path, settings), SettingsReadResult::Ok);
    QCOMPARE(settings.Encoding, TextEncoding::Ansi);
    QCOMPARE(settings.JotterFindText, QStringLiteral("\u00C3\u00A9"));
    QVERIFY(WriteSettingsFile(path, settings).ok);
    Settings again;
    QCOMPARE(ReadSettingsFile(path, again), SettingsReadResult::Ok);
    QCOMPARE(again.JotterFindText, QStringLiteral("\u00C3\u00A9"));
    QCOMPARE(SettingsLines(again), SettingsLines(settings));
}

void TestSettingsFile::nonAnsiTextIsWrittenAsUtf8()
{
    Settings settings;
    // These two characters do not exist in Windows-1252, so writing them in that encoding would
    // lose them.
    settings.LoadFolder = QStringLiteral("/data/\u4E2D\u6587");
    const QByteArray bytes = SettingsFileBytes(settings);
    QVERIFY(bytes.contains(QStringLiteral("\u4E2D\u6587").toUtf8()));
    QVERIFY(bytes.endsWith("\r\n"));
    // One ending for each of the 66 lines, which means that the last line is ended as well.
    QCOMPARE(bytes.count("\r\n"), 66);
}

// Makes a main() without an application object, so the tests need no display or event loop. The
// .moc file has to be included below because the class with Q_OBJECT is declared in a source file,
// not in a header.
QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
