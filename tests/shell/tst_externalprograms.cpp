#include "externalprograms.h"
#include "processstarter.h"
#include "recordingmessenger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

/** Keeps the starts instead of starting anything. */
struct RecordingStarter : ProcessStarter
{
    RecordingStarter() { SetProcessStarter(this); }
    ~RecordingStarter() override { SetProcessStarter(nullptr); }
    bool StartDetached(const QString &program, const QStringList &arguments,
                       const QString &) override
    {
        starts.append(QStringList{program} + arguments);
        return true;
    }
    QList<QStringList> starts;
};

} // namespace

class TestExternalPrograms : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void splitCommand_data();
    void splitCommand();
    void runYourProgram_data();
    void runYourProgram();
    void officeProgramFallsBackToTheLastFolder();
    void programFilesFolderEndsWithASeparator();
};

void TestExternalPrograms::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("plain") << QStringList{QStringLiteral("/data/a.tbx")}
                           << QStringLiteral("/data/a.tbx");
    QTest::newRow("quoted") << QStringList{QStringLiteral("\"/data/a.tbx\"")}
                            << QStringLiteral("/data/a.tbx");
    QTest::newRow("opening quote only is taken whole")
        << QStringList{QStringLiteral("\"/data/a.tbx")} << QStringLiteral("\"/data/a.tbx");
    QTest::newRow("words of an unquoted path with spaces")
        << QStringList{QStringLiteral("/my"), QStringLiteral("data/a.tbx")}
        << QStringLiteral("/my data/a.tbx");
    QTest::newRow("a lone quote") << QStringList{QStringLiteral("\"")} << QStringLiteral("\"");
}

void TestExternalPrograms::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QCOMPARE(ParseCommandLine(arguments), path);
}

void TestExternalPrograms::splitCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("program only") << QStringLiteral("/usr/bin/ed") << QStringLiteral("/usr/bin/ed")
                                  << QStringList();
    QTest::newRow("one argument") << QStringLiteral("/tools/ed readme.txt")
                                  << QStringLiteral("/tools/ed")
                                  << QStringList{QStringLiteral("readme.txt")};
    QTest::newRow("quoted argument")
        << QStringLiteral("/tools/ed \"my notes.txt\" -n") << QStringLiteral("/tools/ed")
        << QStringList{QStringLiteral("my notes.txt"), QStringLiteral("-n")};
    // No shell ever sees the text: its special characters are plain arguments.
    QTest::newRow("shell characters stay arguments")
        << QStringLiteral("/tools/ed a;rm -rf x") << QStringLiteral("/tools/ed")
        << QStringList{QStringLiteral("a;rm"), QStringLiteral("-rf"), QStringLiteral("x")};
}

void TestExternalPrograms::splitCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const ProgramCall call = SplitProgramCommand(command);
    QCOMPARE(call.program, program);
    QCOMPARE(call.arguments, arguments);
}

void TestExternalPrograms::runYourProgram_data()
{
    QTest::addColumn<QString>("command"); // %1 is a folder holding the program "ed"
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QString>("missing");
    QTest::newRow("program and argument")
        << QStringLiteral("%1/ed readme.txt")
        << QStringList{QStringLiteral("%1/ed"), QStringLiteral("readme.txt")} << QString();
    QTest::newRow("a path with a space is never found")
        << QStringLiteral("%1/my tools/ed") << QStringList() << QStringLiteral("%1/my tools/ed");
    QTest::newRow("empty command") << QString() << QStringList()
                                   << QStringLiteral("( Filename empty! )");
    QTest::newRow("no such program") << QStringLiteral("%1/nothing x") << QStringList()
                                     << QStringLiteral("%1/nothing x");
}

void TestExternalPrograms::runYourProgram()
{
    QFETCH(QString, command);
    QFETCH(QStringList, started);
    QFETCH(QString, missing);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("my tools"))));
    for (const QString &name : {QStringLiteral("ed"), QStringLiteral("my tools/ed")}) {
        QFile program(dir.filePath(name));
        QVERIFY(program.open(QIODevice::WriteOnly));
    }
    auto fill = [&dir](QString text) { return text.replace(QStringLiteral("%1"), dir.path()); };

    RecordingMessenger messages;
    RecordingStarter starter;
    RunYourProgram(command.isEmpty() ? command : fill(command));
    if (started.isEmpty()) {
        QVERIFY(starter.starts.isEmpty());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown.first().text.contains(fill(missing)));
    } else {
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(starter.starts.size(), 1);
        QStringList expected;
        for (const QString &part : std::as_const(started))
            expected.append(fill(part));
        QCOMPARE(starter.starts.first(), expected);
    }
}

void TestExternalPrograms::officeProgramFallsBackToTheLastFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QCOMPARE(FindOfficeProgram(folder, QStringLiteral("EXCEL.EXE")),
             folder + QStringLiteral("/Microsoft Office/Office/EXCEL.EXE"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("Microsoft Office/OFFICE11")));
    QFile found(folder + QStringLiteral("Microsoft Office/OFFICE11/EXCEL.EXE"));
    QVERIFY(found.open(QIODevice::WriteOnly));
    QCOMPARE(FindOfficeProgram(folder, QStringLiteral("EXCEL.EXE")),
             folder + QStringLiteral("/Microsoft Office/OFFICE11/EXCEL.EXE"));
}

void TestExternalPrograms::programFilesFolderEndsWithASeparator()
{
    QTemporaryDir dir;
    QCOMPARE(FindProgramFilesFolder(dir.path() + QStringLiteral("  ")), dir.path() + QLatin1Char('/'));
    QCOMPARE(FindProgramFilesFolder(dir.path() + QLatin1Char('/')), dir.path() + QLatin1Char('/'));
    QCOMPARE(FindProgramFilesFolder(dir.filePath(QStringLiteral("none"))), QDir::rootPath());
}

QTEST_MAIN(TestExternalPrograms)
#include "tst_externalprograms.moc"
