#include "instanceserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

/**
 * A later start of the real program hands its table over to the instance
 * that listens here, in the test, under a private runtime folder.
 */
class TestHandOver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void handsOverAnAbsolutePath_data();
    void handsOverAnAbsolutePath();
    void withoutATableOnlyRaises_data();
    void withoutATableOnlyRaises();
    void secondHandOverWaitsForTheFirst();
    void staleSocketDoesNotBlockANewStart();
    void nobodyListeningMeansFirstStart();

private:
    QProcess *StartSecond(const QStringList &arguments, const QString &workingFolder = {});

    QTemporaryDir m_runtime;
    QTemporaryDir m_files;
    QTemporaryDir m_programFolder;
    QString m_program;
    InstanceServer *m_server = nullptr;
    QList<QProcess *> m_processes;
};

void TestHandOver::init()
{
    QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    // The program runs from a folder of its own, so that a settings file it
    // must not write would show.
    m_program = m_programFolder.filePath(QStringLiteral("lattica"));
    if (!QFile::exists(m_program))
        QVERIFY(QFile::copy(QStringLiteral(LATTICA_BIN_DIR "/lattica"), m_program));
    m_server = new InstanceServer(this);
    QVERIFY(m_server->Listen());
}

void TestHandOver::cleanup()
{
    for (QProcess *process : std::as_const(m_processes)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
        delete process;
    }
    m_processes.clear();
    delete m_server;
    m_server = nullptr;
    QVERIFY(!QFile::exists(m_programFolder.filePath(QStringLiteral("Lattica.ini"))));
}

QProcess *TestHandOver::StartSecond(const QStringList &arguments, const QString &workingFolder)
{
    auto *process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    if (!workingFolder.isEmpty())
        process->setWorkingDirectory(workingFolder);
    process->start(m_program, arguments);
    m_processes.append(process);
    return process;
}

void TestHandOver::handsOverAnAbsolutePath_data()
{
    QTest::addColumn<QString>("argument"); // %1: the folder of the table
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute") << QStringLiteral("%1/a.tbx") << false;
    QTest::newRow("quoted") << QStringLiteral("\"%1/a.tbx\"") << false;
    QTest::newRow("relative to the second start's folder") << QStringLiteral("a.tbx") << true;
}

void TestHandOver::handsOverAnAbsolutePath()
{
    QFETCH(QString, argument);
    QFETCH(bool, relative);
    const QString table = m_files.filePath(QStringLiteral("a.tbx"));
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    QProcess *second = StartSecond({argument.replace(QStringLiteral("%1"), m_files.path())},
                                   relative ? m_files.path() : QString());
    QVERIFY(received.wait(15000));
    QCOMPARE(received.first().first().toString(), table);
    // The later start waits until the path was taken out of the receiver.
    QVERIFY(!second->waitForFinished(300));
    m_server->CommandTaken();
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 15000);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
}

void TestHandOver::withoutATableOnlyRaises_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList();
    QTest::newRow("a table that does not exist") << QStringList{QStringLiteral("/no/such.tbx")};
}

void TestHandOver::withoutATableOnlyRaises()
{
    QFETCH(QStringList, arguments);
    QSignalSpy raised(m_server, &InstanceServer::raiseRequested);
    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    QProcess *second = StartSecond(arguments);
    // The test is the running instance: its event loop must go on meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 15000);
    QCOMPARE(second->exitCode(), 0);
    QTRY_COMPARE(raised.size(), 1);
    QCOMPARE(received.size(), 0);
}

void TestHandOver::secondHandOverWaitsForTheFirst()
{
    QStringList tables;
    for (const char *name : {"one.tbx", "two.tbx"}) {
        tables.append(m_files.filePath(QLatin1String(name)));
        QFile file(tables.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    QProcess *first = StartSecond({tables.at(0)});
    QVERIFY(received.wait(15000));
    QProcess *second = StartSecond({tables.at(1)});
    // The second path stays out of the receiver while the first is in it.
    QTest::qWait(1000);
    QCOMPARE(received.size(), 1);
    QCOMPARE(second->state(), QProcess::Running);

    m_server->CommandTaken();
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 15000);
    QCOMPARE(received.at(1).first().toString(), tables.at(1));
    QTRY_COMPARE_WITH_TIMEOUT(first->state(), QProcess::NotRunning, 15000);
    QCOMPARE(second->state(), QProcess::Running);
    m_server->CommandTaken();
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 15000);
    QCOMPARE(second->exitCode(), 0);
}

void TestHandOver::staleSocketDoesNotBlockANewStart()
{
    delete m_server;
    m_server = nullptr;
    // What a crashed instance leaves behind: the socket's name taken, nobody listening.
    const QString name = InstanceServer::ServerName();
    QFile stale(name);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QCOMPARE(HandOverToRunningInstance(QString(), name, 1000), HandOverResult::NoInstance);
    InstanceServer server;
    QVERIFY(server.Listen(name));
    QSignalSpy raised(&server, &InstanceServer::raiseRequested);
    QProcess *later = StartSecond({});
    QVERIFY(raised.wait(15000));
    QTRY_COMPARE_WITH_TIMEOUT(later->state(), QProcess::NotRunning, 15000);
    QCOMPARE(later->exitCode(), 0);
}

void TestHandOver::nobodyListeningMeansFirstStart()
{
    const QString name = m_runtime.filePath(QStringLiteral("nobody.socket"));
    QCOMPARE(HandOverToRunningInstance(QStringLiteral("/x.tbx"), name, 1000),
             HandOverResult::NoInstance);
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
