#include "drivemap.h"
#include "processshellexecutor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

/** Writes a small program that records its working folder and arguments in "ran.txt". */
bool WriteRecordingProgram(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\npwd -P > ran.tmp\nfor a in \"$@\"; do echo \"$a\" >> ran.tmp; done\n"
               "mv ran.tmp ran.txt\n");
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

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
    void missingProgramStartsNothing();
};

void TestProcessShellExecutor::plan_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("pkexec");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("throughPkexec");
    QTest::addColumn<QStringList>("extraArguments");

    const QString pkexec = QStringLiteral("/usr/bin/pkexec");
    QTest::newRow("runas through pkexec")
        << QStringLiteral("runas") << pkexec << QString() << true << true << true << QStringList();
    QTest::newRow("runas without pkexec starts plainly")
        << QStringLiteral("runas") << QString() << QString() << true << true << false
        << QStringList();
    QTest::newRow("Open never elevates")
        << QStringLiteral("Open") << pkexec << QString() << true << true << false << QStringList();
    QTest::newRow("parameters become arguments, no shell")
        << QStringLiteral("Open") << QString() << QStringLiteral("-x \"a b\" ;rm") << true << true
        << false << QStringList{QStringLiteral("-x"), QStringLiteral("a b"), QStringLiteral(";rm")};
    QTest::newRow("parameters follow the program under pkexec")
        << QStringLiteral("runas") << pkexec << QStringLiteral("--new") << true << true << true
        << QStringList{QStringLiteral("--new")};
    QTest::newRow("a file that is no program") << QStringLiteral("runas") << pkexec << QString()
                                               << false << false << false << QStringList();
    QTest::newRow("unknown verb") << QStringLiteral("explore") << pkexec << QString() << true
                                  << false << false << QStringList();
}

void TestProcessShellExecutor::plan()
{
    QFETCH(QString, verb);
    QFETCH(QString, pkexec);
    QFETCH(QString, parameters);
    QFETCH(bool, executable);
    QFETCH(bool, starts);
    QFETCH(bool, throughPkexec);
    QFETCH(QStringList, extraArguments);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const DriveMap drives(
        [root = tmp.path()](QChar letter) { return root + QLatin1Char('/') + letter; });
    const QString native = tmp.path() + QStringLiteral("/G/Marrow/Quirel/Quirel.exe");
    QVERIFY(WriteRecordingProgram(native));
    if (!executable)
        QVERIFY(QFile::setPermissions(native, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    ShellExecuteRequest request;
    request.verb = verb;
    request.file = QStringLiteral("G:\\Marrow\\Quirel\\Quirel.exe");
    request.directory = QStringLiteral("G:\\Marrow\\Quirel");
    request.parameters = parameters;

    const std::optional<ProcessCommand> command = PlanProcessStart(request, drives, pkexec);
    QCOMPARE(command.has_value(), starts);
    if (!starts)
        return;
    if (throughPkexec) {
        QCOMPARE(command->program, pkexec);
        QCOMPARE(command->arguments, QStringList{native} + extraArguments);
    } else {
        QCOMPARE(command->program, native);
        QCOMPARE(command->arguments, extraArguments);
    }
    QCOMPARE(command->workingFolder, tmp.path() + QStringLiteral("/G/Marrow/Quirel"));
}

void TestProcessShellExecutor::startsTheProgramInItsFolder()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const DriveMap drives(
        [root = tmp.path()](QChar letter) { return root + QLatin1Char('/') + letter; });
    const QString folder = tmp.path() + QStringLiteral("/G/Marrow");
    QVERIFY(WriteRecordingProgram(folder + QStringLiteral("/Marrow.exe")));

    // Without pkexec an elevated start is a plain one, so this runs unattended.
    ProcessShellExecutor shell(drives, QString());
    const bool started = ExecuteProcess(shell, QStringLiteral("G:\\Marrow\\Marrow.exe"), 0, 1,
                                        QStringLiteral("one \"two words\""), true);
    QVERIFY(started);
    const QStringList lines = WaitForLines(folder + QStringLiteral("/ran.txt"));
    QCOMPARE(lines, (QStringList{QDir(folder).canonicalPath(), QStringLiteral("one"),
                                 QStringLiteral("two words")}));
}

void TestProcessShellExecutor::missingProgramStartsNothing()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const DriveMap drives(
        [root = tmp.path()](QChar letter) { return root + QLatin1Char('/') + letter; });
    ProcessShellExecutor shell(drives, QStringLiteral("/usr/bin/pkexec"));
    QVERIFY(
        !ExecuteProcess(shell, QStringLiteral("G:\\Marrow\\Marrow.exe"), 0, 1, QString(), true));
    QVERIFY(!ExecuteProcess(shell, QString(), 0, 1, QString(), false));
}

QTEST_GUILESS_MAIN(TestProcessShellExecutor)
#include "tst_processshellexecutor.moc"
