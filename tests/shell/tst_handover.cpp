/*
 * Tests the single-instance rule across real processes: the test listens as the running instance,
 * and copies of the program are started against it. A path travels from the later start to the
 * server, which emits commandReceived when its receiver is free; CommandTaken then lets the sender
 * end and the next path in. Without a usable table only raiseRequested comes. Since server and
 * test share one thread, most waits have to keep the event loop running.
 */
#include "instanceserver.h"
#include "programruns.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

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
    void pathsWaitUntilTheReceiverIsReady();
    void senderGivesUpButItsPathStaysQueued();
    void staleSocketDoesNotBlockANewStart();
    void nobodyListeningMeansFirstStart();

private:
    QProcess *StartSecond(const QStringList &arguments, const QString &workingFolder = {});
    /** An empty file @p name among the test's files; its path, or nothing when it failed. */
    QString EmptyTable(const QString &name);

    // Members go in reverse order, so m_runs ends its processes before the two folders they use
    // are removed.
    QTemporaryDir m_runtime;
    QTemporaryDir m_files;
    InstanceServer *m_server = nullptr;
    ProgramRuns m_runs;
};

void TestHandOver::init()
{
    // Qt expects the runtime folder to be open to its owner only, so other permissions are taken
    // away first.
    QFile::setPermissions(m_runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Set for the test's own process as well, so that the server here and the programs started
    // later look in the same folder.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    // Runs before every test, but the program is copied only once: Prepare is content with a copy
    // that already exists.
    QVERIFY(m_runs.Prepare());
    m_server = new InstanceServer(this);
    QVERIFY(m_server->Listen());
    // Until this is called, paths are queued and not handed out; pathsWaitUntilTheReceiverIsReady
    // relies on that.
    m_server->ReceiverReady();
}

void TestHandOver::cleanup()
{
    // The runs end before the server goes and before the check below, when none of them can write
    // a settings file any more.
    m_runs.EndAll();
    delete m_server;
    // A test may have deleted the server itself and left nullptr, which delete accepts.
    m_server = nullptr;
    QVERIFY(!QFile::exists(m_runs.ProgramFolder() + QStringLiteral("/Lattica.ini")));
}

QProcess *TestHandOver::StartSecond(const QStringList &arguments, const QString &workingFolder)
{
    return m_runs.Start(arguments, m_runtime.path(), workingFolder);
}

QString TestHandOver::EmptyTable(const QString &name)
{
    QFile file(m_files.filePath(name));
    // An empty string means failure, which callers look for with contains(QString()).
    return file.open(QIODevice::WriteOnly) ? file.fileName() : QString();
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
    // The table must really exist: for a missing one the later start only asks for a raise and
    // sends no path.
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    // For the relative row the program starts in the table's folder with just "a.tbx", yet the
    // server must still receive the full path.
    QProcess *second = StartSecond({argument.replace(QStringLiteral("%1"), m_files.path())},
                                   relative ? m_files.path() : QString());
    // The signal cannot be missed between start and wait, as the server gets to work only when
    // this thread's event loop runs.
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
    // The process may be gone before the server has handled its request, so this check waits as
    // well.
    QTRY_COMPARE(raised.size(), 1);
    QCOMPARE(received.size(), 0);
}

void TestHandOver::secondHandOverWaitsForTheFirst()
{
    const QStringList tables{EmptyTable(QStringLiteral("one.tbx")),
                             EmptyTable(QStringLiteral("two.tbx"))};
    QVERIFY(!tables.contains(QString()));
    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    QProcess *first = StartSecond({tables.at(0)});
    QVERIFY(received.wait(15000));
    QProcess *second = StartSecond({tables.at(1)});
    // The second path stays out of the receiver while the first is in it.
    QTest::qWait(1000);
    QCOMPARE(received.size(), 1);
    QCOMPARE(second->state(), QProcess::Running);

    m_server->CommandTaken();
    // Taking the first path out is what brings the second one in.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 15000);
    QCOMPARE(received.at(1).first().toString(), tables.at(1));
    QTRY_COMPARE_WITH_TIMEOUT(first->state(), QProcess::NotRunning, 15000);
    // One CommandTaken frees one sender: the second still waits for its own.
    QCOMPARE(second->state(), QProcess::Running);
    m_server->CommandTaken();
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 15000);
    QCOMPARE(second->exitCode(), 0);
}

void TestHandOver::pathsWaitUntilTheReceiverIsReady()
{
    // The running instance is still starting (its settings message is up, say).
    delete m_server;
    // The server made by init is already ready, so it is replaced by one that listens but has not
    // been told so.
    m_server = new InstanceServer(this);
    QVERIFY(m_server->Listen());
    const QStringList tables{EmptyTable(QStringLiteral("one.tbx")),
                             EmptyTable(QStringLiteral("two.tbx"))};
    QVERIFY(!tables.contains(QString()));
    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    QList<QProcess *> later;
    for (const QString &table : std::as_const(tables)) {
        later.append(StartSecond({table}));
        // Waiting for the count to reach 1 and then 2 fixes the order of the queue; started
        // together, the two processes could arrive either way round.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->PendingCount(), later.size(), 15000);
    }
    QTest::qWait(300);
    QCOMPARE(received.size(), 0);
    QCOMPARE(later.at(0)->state(), QProcess::Running);
    QCOMPARE(later.at(1)->state(), QProcess::Running);

    m_server->ReceiverReady();
    // No waiting here: ReceiverReady emits the first path before it returns, and CommandTaken does
    // the same with the next.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).first().toString(), tables.at(0));
    m_server->CommandTaken();
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(1).first().toString(), tables.at(1));
    m_server->CommandTaken();
    for (QProcess *process : std::as_const(later)) {
        QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 15000);
        QCOMPARE(process->exitCode(), 0);
    }
}

void TestHandOver::senderGivesUpButItsPathStaysQueued()
{
    const QString table = m_files.filePath(QStringLiteral("late.tbx"));
    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    // Starts with a value other than the expected Failed, so a result that was never written would
    // be noticed. Both values are atomic because the sender's thread writes them and this one
    // reads them.
    std::atomic<HandOverResult> result{HandOverResult::NoInstance};
    std::atomic<qint64> waited{0};
    // The sender blocks while it waits, so it runs beside this event loop.
    QThread *sender = QThread::create([&] {
        QElapsedTimer timer;
        timer.start();
        result = HandOverToRunningInstance(table, InstanceServer::ServerName(), 1500);
        waited = timer.elapsed();
    });
    sender->start();
    QVERIFY(received.wait(15000));
    QTRY_VERIFY_WITH_TIMEOUT(sender->isFinished(), 15000);
    delete sender;
    QCOMPARE(result.load(), HandOverResult::Failed);
    // The limit is 1500 ms: 1400 allows for coarse timers, and 5000 for a slow machine while still
    // showing that the sender did give up.
    QVERIFY2(waited >= 1400 && waited < 5000, qPrintable(QString::number(waited)));
    // The path was received all the same, and taking it later disturbs nothing.
    QCOMPARE(received.first().first().toString(), table);
    m_server->CommandTaken();
    // The entry outlived its sender and stayed until it was taken; now the queue is empty.
    QCOMPARE(m_server->PendingCount(), 0);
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
    // A name that exists but has no listener gives the same result as no name at all, so the
    // caller can go on as the first start.
    QCOMPARE(HandOverToRunningInstance(QString(), name, 1000), HandOverResult::NoInstance);
    InstanceServer server;
    // Listening must succeed although a file already occupies the name.
    QVERIFY(server.Listen(name));
    server.ReceiverReady();
    QSignalSpy raised(&server, &InstanceServer::raiseRequested);
    QProcess *later = StartSecond({});
    QVERIFY(raised.wait(15000));
    QTRY_COMPARE_WITH_TIMEOUT(later->state(), QProcess::NotRunning, 15000);
    QCOMPARE(later->exitCode(), 0);
}

void TestHandOver::nobodyListeningMeansFirstStart()
{
    // The server from init is listening under its own name, so a different one is needed to find
    // nobody.
    const QString name = m_runtime.filePath(QStringLiteral("nobody.socket"));
    QCOMPARE(HandOverToRunningInstance(QStringLiteral("/x.tbx"), name, 1000),
             HandOverResult::NoInstance);
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
