/*
 * Checks the process starter in two steps: the plan it makes for a request, and real starts of a
 * small script. PlanProcessStart turns a request and a DriveMap into a command, or into nothing
 * when the request must not start. ExecuteProcess goes the whole way, and the script reports its
 * working folder and arguments in ran.txt, which the case waits for. Each case has its own
 * temporary folder in which a subfolder per letter plays the drive.
 */
#include "drivemap.h"
#include "processshellexecutor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

/** Writes a small program that records its working folder and arguments in "ran.txt". */
bool WriteRecordingProgram(const QString &path)
{
    // QFile does not create missing folders, so the parent has to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The report is renamed into place as the last step, so a reader that sees ran.txt sees all of
    // it. The quoted "$@" keeps an argument with spaces on one line. The names are relative, so
    // the report also shows which working folder was set.
    file.write("#!/bin/sh\npwd -P > ran.tmp\nfor a in \"$@\"; do echo \"$a\" >> ran.tmp; done\n"
               "mv ran.tmp ran.txt\n");
    // The file must be closed before it is started: the content is flushed, and Linux refuses to
    // run a file that is still open for writing.
    file.close();
    // The execute bit is added to the present permissions, because the script must stay readable
    // for its interpreter.
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Looks every 20 ms for up to ten seconds and returns the lines of the file. A timeout gives an
// empty list, which then fails the caller's comparison. Empty parts are skipped to drop the end
// after the last newline, so an empty argument would not show up either.
QStringList WaitForLines(const QString &path)
{
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestProcessShellExecutor : public QObject
{
    Q_OBJECT
private slots:
    void plan_data();
    void plan();
    void startsTheProgramInItsFolder();
    void runasStartsPlainlyEvenWithPkexecAtHand();
    void missingProgramStartsNothing();
};

// "executable" sets the file's permission and "starts" says whether a plan is expected;
// "arguments" matters only when it is.
void TestProcessShellExecutor::plan_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("arguments");

    // Both verbs start the program itself: this system has no elevation step.
    QTest::newRow("runas is a plain start")
        << QStringLiteral("runas") << QString() << true << true << QStringList();
    // The verb is compared without regard to case.
    QTest::newRow("runas in another case")
        << QStringLiteral("RunAs") << QString() << true << true << QStringList();
    QTest::newRow("Open") << QStringLiteral("Open") << QString() << true << true << QStringList();
    // Quotes group words and are removed, so the text splits into -x, a b and ;rm. The semicolon
    // has no special meaning because no shell reads it.
    QTest::newRow("parameters become arguments, no shell")
        << QStringLiteral("Open") << QStringLiteral("-x \"a b\" ;rm") << true << true
        << QStringList{QStringLiteral("-x"), QStringLiteral("a b"), QStringLiteral(";rm")};
    QTest::newRow("parameters of runas follow the program")
        << QStringLiteral("runas") << QStringLiteral("--new") << true << true
        << QStringList{QStringLiteral("--new")};
    // The file exists but lacks the execute permission, so no plan is made.
    QTest::newRow("a file that is no program")
        << QStringLiteral("runas") << QString() << false << false << QStringList();
    // The program could run, but a verb other than "Open" and "runas" is refused and not treated
    // as a plain start.
    QTest::newRow("unknown verb") << QStringLiteral("explore") << QString() << true << false
                                  << QStringList();
}

void TestProcessShellExecutor::plan()
{
    QFETCH(QString, verb);
    QFETCH(QString, parameters);
    QFETCH(bool, executable);
    QFETCH(bool, starts);
    QFETCH(QStringList, arguments);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Maps the letter G to "<tmp>/G", so "G:\Marrow" in the request means "<tmp>/G/Marrow" on
    // disk.
    const DriveMap drives(
        [root = tmp.path()](QChar letter) { return root + QLatin1Char('/') + letter; });
    const QString native = tmp.path() + QStringLiteral("/G/Marrow/Quirel/Quirel.exe");
    QVERIFY(WriteRecordingProgram(native));
    // Replaces the permissions with read and write alone, which takes back the execute bit set by
    // the helper above.
    if (!executable)
        QVERIFY(QFile::setPermissions(native, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    ShellExecuteRequest request;
    request.verb = verb;
    request.file = QStringLiteral("G:\\Marrow\\Quirel\\Quirel.exe");
    request.directory = QStringLiteral("G:\\Marrow\\Quirel");
    request.parameters = parameters;

    const std::optional<ProcessCommand> command = PlanProcessStart(request, drives);
    QCOMPARE(command.has_value(), starts);
    // A refused request has no command to look into.
    if (!starts)
        return;
    QCOMPARE(command->program, native);
    QCOMPARE(command->arguments, arguments);
    QCOMPARE(command->workingFolder, tmp.path() + QStringLiteral("/G/Marrow/Quirel"));
    // Holds for the "runas" rows as well: the verb leaves no mark on the planned command.
    QCOMPARE(command->elevated, false);
}

void TestProcessShellExecutor::startsTheProgramInItsFolder()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const DriveMap drives(
        [root = tmp.path()](QChar letter) { return root + QLatin1Char('/') + letter; });
    const QString folder = tmp.path() + QStringLiteral("/G/Marrow");
    QVERIFY(WriteRecordingProgram(folder + QStringLiteral("/Marrow.exe")));

    ProcessShellExecutor shell(drives);
    // No working folder is passed here; the report must still show the program's own folder, so it
    // has to come from the program path.
    const bool started = ExecuteProcess(shell, QStringLiteral("G:\\Marrow\\Marrow.exe"), 0, 1,
                                        QStringLiteral("one \"two words\""), true);
    // Success means that the program was started, not that it has finished, hence the wait that
    // follows.
    QVERIFY(started);
    const QStringList lines = WaitForLines(folder + QStringLiteral("/ran.txt"));
    QCOMPARE(lines, (QStringList{QDir(folder).canonicalPath(), QStringLiteral("one"),
                                 QStringLiteral("two words")}));
}

void TestProcessShellExecutor::runasStartsPlainlyEvenWithPkexecAtHand()
{
    // An elevation helper on the search path must not be used: started through it, a
    // desktop program would ask for a password and then find no display.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString helpers = tmp.filePath(QStringLiteral("bin"));
    const QString helperRan = tmp.filePath(QStringLiteral("pkexec-ran.txt"));
    QVERIFY(QDir().mkpath(helpers));
    QFile helper(helpers + QStringLiteral("/pkexec"));
    QVERIFY(helper.open(QIODevice::WriteOnly));
    helper.write("#!/bin/sh\necho \"$@\" > '" + helperRan.toLocal8Bit() + "'\n");
    helper.close();
    QVERIFY(helper.setPermissions(helper.permissions() | QFileDevice::ExeOwner));
    const QByteArray oldPath = qgetenv("PATH");
    // Put in front, this helper is found before a real one. The old path stays behind it so that
    // the script still finds its tools.
    qputenv("PATH", helpers.toLocal8Bit() + ':' + oldPath);
    // The variable belongs to the whole process, so it must be restored for later cases, also when
    // a failed check returns early. The guard refers to oldPath, which therefore has to be
    // declared before it.
    const auto restorePath = qScopeGuard([&oldPath] { qputenv("PATH", oldPath); });

    const DriveMap drives(
        [root = tmp.path()](QChar letter) { return root + QLatin1Char('/') + letter; });
    const QString folder = tmp.path() + QStringLiteral("/G/Marrow/Quirel");
    QVERIFY(WriteRecordingProgram(folder + QStringLiteral("/Quirel.exe")));
    ProcessShellExecutor shell(drives);
    QVERIFY(ExecuteProcess(shell, QStringLiteral("G:\\Marrow\\Quirel\\Quirel.exe"), 0, 1,
                           QStringLiteral("--new"), true));

    // Waiting for the report first gives the absence of the helper's file some meaning: by then
    // the program has run.
    const QStringList lines = WaitForLines(folder + QStringLiteral("/ran.txt"));
    QCOMPARE(lines, (QStringList{QDir(folder).canonicalPath(), QStringLiteral("--new")}));
    QVERIFY(!QFile::exists(helperRan));
}

void TestProcessShellExecutor::missingProgramStartsNothing()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const DriveMap drives(
        [root = tmp.path()](QChar letter) { return root + QLatin1Char('/') + letter; });
    ProcessShellExecutor shell(drives);
    // The drive folder is empty, so the failure must come back from the call itself, with nothing
    // to wait for.
    QVERIFY(
        !ExecuteProcess(shell, QStringLiteral("G:\\Marrow\\Marrow.exe"), 0, 1, QString(), true));
    // An empty path must be refused as well, and not be taken for a folder or the current
    // directory.
    QVERIFY(!ExecuteProcess(shell, QString(), 0, 1, QString(), false));
}

// Creates a core application without a GUI, so these cases run without a display.
QTEST_GUILESS_MAIN(TestProcessShellExecutor)
#include "tst_processshellexecutor.moc"
