#include "scoutsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

/** The settings a full file of the lines below holds. */
ScoutSettings Full()
{
    ScoutSettings s;
    s.NoteLine = QStringLiteral("Glyphscout settings");
    s.WindowTop = -15;
    s.WindowLeft = 300;
    s.WindowHeight = 9600;
    s.WindowWidth = 13500;
    s.LastFolder = QStringLiteral("/home/ann/Pictures");
    s.SplitterPos = 260;
    s.TreeFontName = QStringLiteral("Calibri");
    s.TreeFontSize = 11;
    s.TreeFontBold = -1;
    s.ListFontName = QStringLiteral("DejaVu Sans");
    s.ListFontSize = 10;
    s.ListFontBold = 0;
    s.View = 2;
    s.FirstColumnWidth = 200;
    return s;
}

const QStringList kFullLines = {
    QStringLiteral("Glyphscout settings"), QStringLiteral("-15"), QStringLiteral("300"),
    QStringLiteral("9600"), QStringLiteral("13500"), QStringLiteral("/home/ann/Pictures"),
    QStringLiteral("260"), QStringLiteral("Calibri"), QStringLiteral("11"), QStringLiteral("-1"),
    QStringLiteral("DejaVu Sans"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("2"),
    QStringLiteral("200")};

QString Crlf(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

} // namespace

class TestScoutSettings : public QObject
{
    Q_OBJECT
private slots:
    void readsTheLines_data();
    void readsTheLines();
    void writesFifteenLines();
    void writesNamesInAnyScript_data();
    void writesNamesInAnyScript();
    void missingFileKeepsValues();
};

void TestScoutSettings::readsTheLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // the lines the values read give back

    QTest::newRow("fifteen lines") << Crlf(kFullLines) << kFullLines;
    QStringList withSection = kFullLines;
    withSection.insert(0, QStringLiteral("[Glyphscout]"));
    withSection.insert(3, QStringLiteral("; the window, in twips"));
    withSection.insert(9, QStringLiteral("[Fonts]"));
    QTest::newRow("section and comment lines are skipped, not counted")
        << Crlf(withSection) << kFullLines;
    QStringList indentedComment = kFullLines;
    indentedComment.insert(1, QStringLiteral(" ; not a comment: counted"));
    // Counted as the window's top (no number there: 0), it moves every later value down
    // a line: the folder lands on the splitter (0), a font name on a size (0)...
    QTest::newRow("only a line that begins with ; is a comment")
        << Crlf(indentedComment)
        << QStringList{kFullLines[0],          QStringLiteral("0"),     QStringLiteral("-15"),
                       QStringLiteral("300"),  QStringLiteral("9600"),  QStringLiteral("13500"),
                       QStringLiteral("0"),    QStringLiteral("260"),   QStringLiteral("0"),
                       QStringLiteral("-1"),   QStringLiteral("-1"),    QStringLiteral("0"),
                       QStringLiteral("-1"),   QStringLiteral("0"),     QStringLiteral("2")};
    QTest::newRow("fewer lines leave the rest at 0 or empty")
        << Crlf(kFullLines.mid(0, 6))
        << (kFullLines.mid(0, 6) + QStringList{QStringLiteral("0"), QString(), QStringLiteral("0"),
                                              QStringLiteral("0"), QString(), QStringLiteral("0"),
                                              QStringLiteral("0"), QStringLiteral("0"),
                                              QStringLiteral("0")});
    QTest::newRow("lines after the fifteenth are ignored")
        << Crlf(kFullLines + QStringList{QStringLiteral("999"), QStringLiteral("[x]")})
        << kFullLines;
    QTest::newRow("lines ended by LF alone")
        << kFullLines.join(QLatin1Char('\n')) << kFullLines;
    QStringList numbers = kFullLines;
    numbers[1] = QStringLiteral("  -14.6 twips"); // leading value, rounded
    numbers[2] = QStringLiteral("abc");          // no number: 0
    numbers[8] = QStringLiteral("11.25");        // a font size is a whole number
    numbers[9] = QStringLiteral("True");         // no number: not bold
    numbers[11] = QStringLiteral("10.5");        // halves to even
    numbers[13] = QStringLiteral("70000");       // too large for its 16 bits: left alone
    numbers[14] = QStringLiteral("&H64");        // hex, as the file has always allowed
    QStringList numbersRead = kFullLines;
    numbersRead[1] = QStringLiteral("-15");
    numbersRead[2] = QStringLiteral("0");
    numbersRead[8] = QStringLiteral("11");
    numbersRead[9] = QStringLiteral("0");
    numbersRead[11] = QStringLiteral("10");
    numbersRead[13] = QStringLiteral("0");
    numbersRead[14] = QStringLiteral("100");
    QTest::newRow("numbers by their leading value, rounded") << Crlf(numbers) << numbersRead;
    QStringList foreign = kFullLines;
    foreign[5] = QStringLiteral("/home/ann/Φωτογραφίες/Архив");
    QTest::newRow("a folder in another script") << Crlf(foreign) << foreign;
    QTest::newRow("empty file") << QString() << ScoutSettingsLines(ScoutSettings());
}

void TestScoutSettings::readsTheLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Glyphscout.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();

    ScoutSettings settings;
    QCOMPARE(ReadScoutSettings(path, settings), ScoutSettingsRead::Ok);
    QCOMPARE(ScoutSettingsLines(settings), expected);
}

void TestScoutSettings::writesFifteenLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Glyphscout.ini"));
    // A hand-written file with a section line is written back without it.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("[Glyphscout]\r\n; mine\r\nold note\r\n");
    old.close();
    ScoutSettings read;
    QCOMPARE(ReadScoutSettings(path, read), ScoutSettingsRead::Ok);
    QCOMPARE(read.NoteLine, QStringLiteral("old note"));

    ScoutSettings settings = Full();
    settings.NoteLine = read.NoteLine;
    QVERIFY(WriteScoutSettings(path, settings).ok);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QByteArray expected = "old note\r\n-15\r\n300\r\n9600\r\n13500\r\n/home/ann/Pictures\r\n260\r\n"
                          "Calibri\r\n11\r\n-1\r\nDejaVu Sans\r\n10\r\n0\r\n2\r\n200\r\n";
    QCOMPARE(written.readAll(), expected);
}

void TestScoutSettings::writesNamesInAnyScript_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Western: the code page") << QStringLiteral("/home/ren\u00e9e")
                                            << QByteArray("/home/ren\xe9" "e");
    QTest::newRow("Greek: UTF-8") << QStringLiteral("/home/\u03a6\u03c9")
                                  << QByteArray("/home/\xce\xa6\xcf\x89");
}

void TestScoutSettings::writesNamesInAnyScript()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Glyphscout.ini"));
    ScoutSettings settings = Full();
    settings.LastFolder = folder;
    QVERIFY(WriteScoutSettings(path, settings).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\r\n" + bytes + "\r\n"));
    ScoutSettings back;
    QCOMPARE(ReadScoutSettings(path, back), ScoutSettingsRead::Ok);
    QCOMPARE(back.LastFolder, folder);
}

void TestScoutSettings::missingFileKeepsValues()
{
    QTemporaryDir dir;
    ScoutSettings settings = Full();
    QCOMPARE(ReadScoutSettings(dir.filePath(QStringLiteral("none.ini")), settings),
             ScoutSettingsRead::Missing);
    QCOMPARE(ReadScoutSettings(QString(), settings), ScoutSettingsRead::Missing);
    // A folder where the file should be cannot be read as one.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Glyphscout.ini")));
    QCOMPARE(ReadScoutSettings(dir.filePath(QStringLiteral("Glyphscout.ini")), settings),
             ScoutSettingsRead::Unreadable);
    QCOMPARE(ScoutSettingsLines(settings), ScoutSettingsLines(Full()));
}

QTEST_GUILESS_MAIN(TestScoutSettings)
#include "tst_scoutsettings.moc"
