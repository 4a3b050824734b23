#include "instanceserver.h"
#include "programruns.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <utility>

namespace {

/**
 * A receiver that shows a modal dialog on the first path it gets and runs
 * @c whileBusy inside the dialog's own event loop. The dialog stays a little
 * longer, so that closed connections and deletions put off meanwhile are done
 * in there. Every path is taken once the receiver is free again.
 */
class BusyReceiver : public QObject
{
public:
    explicit BusyReceiver(InstanceServer *server) : m_server(server)
    {
        connect(server, &InstanceServer::commandReceived, this, &BusyReceiver::Receive);
    }

    std::function<void()> whileBusy;
    QStringList paths;

private:
    void Receive(const QString &path)
    {
        paths.append(path);
        if (whileBusy) {
            const std::function<void()> work = std::exchange(whileBusy, {});
            QDialog dialog;
            QTimer::singleShot(0, &dialog, [&] {
                work();
                QTimer::singleShot(300, &dialog, &QDialog::accept);
            });
            dialog.exec();
        }
        m_server->CommandTaken();
    }

    InstanceServer *m_server;
};

} // namespace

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
    void answeredWhileTheReceiverHoldsThePath();
    void senderDroppedWhileTheReceiverIsBusy_data();
    void senderDroppedWhileTheReceiverIsBusy();
    void handOversWhileTheReceiverIsBusy();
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
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    QProcess *second = StartSecond({argument.replace(QStringLiteral("%1"), m_files.path())},
                                   relative ? m_files.path() : QString());
    QVERIFY(received.wait(15000));
    QCOMPARE(received.first().first().toString(), table);
    // The later start has its answer and ends while the path is still in the receiver.
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 15000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(m_server->PendingCount(), 1);
    m_server->CommandTaken();
    QCOMPARE(m_server->PendingCount(), 0);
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
    QList<QProcess *> later{StartSecond({tables.at(0)})};
    QVERIFY(received.wait(15000));
    later.append(StartSecond({tables.at(1)}));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->PendingCount(), 2, 15000);
    // Both starts have their answer, yet the second path stays out of the
    // receiver while the first is in it.
    for (QProcess *process : std::as_const(later)) {
        QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 15000);
        QCOMPARE(process->exitCode(), 0);
    }
    QCOMPARE(received.size(), 1);

    m_server->CommandTaken();
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 15000);
    QCOMPARE(received.at(1).first().toString(), tables.at(1));
    m_server->CommandTaken();
    QCOMPARE(m_server->PendingCount(), 0);
}

void TestHandOver::pathsWaitUntilTheReceiverIsReady()
{
    // The running instance is still starting (its settings message is up, say).
    delete m_server;
    m_server = new InstanceServer(this);
    QVERIFY(m_server->Listen());
    const QStringList tables{EmptyTable(QStringLiteral("one.tbx")),
                             EmptyTable(QStringLiteral("two.tbx"))};
    QVERIFY(!tables.contains(QString()));
    QSignalSpy received(m_server, &InstanceServer::commandReceived);
    QList<QProcess *> later;
    for (const QString &table : std::as_const(tables)) {
        later.append(StartSecond({table}));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->PendingCount(), later.size(), 15000);
    }
    // The later starts have their answer at once; their tables wait.
    for (QProcess *process : std::as_const(later)) {
        QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 15000);
        QCOMPARE(process->exitCode(), 0);
    }
    QCOMPARE(received.size(), 0);

    m_server->ReceiverReady();
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.at(0).first().toString(), tables.at(0));
    m_server->CommandTaken();
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received.at(1).first().toString(), tables.at(1));
    m_server->CommandTaken();
    QCOMPARE(m_server->PendingCount(), 0);
}

void TestHandOver::answeredWhileTheReceiverHoldsThePath()
{
    const QString table = EmptyTable(QStringLiteral("late.tbx"));
    QSignalSpy received(m_server, &InstanceServer::commandReceived);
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
    QCOMPARE(received.first().first().toString(), table);
    // The receiver holds the path for longer than the sender would wait for it.
    QTest::qWait(2000);
    QVERIFY(sender->isFinished());
    delete sender;
    QCOMPARE(result.load(), HandOverResult::HandedOver);
    QVERIFY2(waited < 1000, qPrintable(QString::number(waited)));
    QCOMPARE(m_server->PendingCount(), 1);
    m_server->CommandTaken();
    QCOMPARE(m_server->PendingCount(), 0);
}

void TestHandOver::senderDroppedWhileTheReceiverIsBusy_data()
{
    QTest::addColumn<bool>("program"); // the real program, killed; else a bare connection
    QTest::newRow("a later start killed") << true;
    QTest::newRow("a connection dropped without reading its answer") << false;
}

void TestHandOver::senderDroppedWhileTheReceiverIsBusy()
{
    QFETCH(bool, program);
    const QString table = EmptyTable(QStringLiteral("dropped.tbx"));
    const QString next = EmptyTable(QStringLiteral("next.tbx"));
    QProcess *sender = nullptr;
    QLocalSocket connection;
    BusyReceiver receiver(m_server);
    receiver.whileBusy = [&] {
        if (sender) {
            sender->kill();
            QTRY_COMPARE_WITH_TIMEOUT(sender->state(), QProcess::NotRunning, 5000);
        } else {
            // The instance answered and let go of the connection before its
            // receiver got busy: nothing of it is left to be touched meanwhile.
            QVERIFY(connection.state() == QLocalSocket::UnconnectedState ||
                    connection.waitForDisconnected(5000));
            QVERIFY(connection.bytesAvailable() > 0);
            connection.abort();
        }
        // The dropped connection is dealt with while the receiver is still busy.
        QTest::qWait(500);
    };
    if (program) {
        sender = StartSecond({table});
    } else {
        connection.connectToServer(InstanceServer::ServerName());
        QVERIFY(connection.waitForConnected(5000));
        connection.write(table.toUtf8().toBase64() + '\n');
        QVERIFY(connection.waitForBytesWritten(5000));
    }
    QTRY_COMPARE_WITH_TIMEOUT(receiver.paths, QStringList{table}, 15000);
    QVERIFY(!receiver.whileBusy);

    // This instance lives on and takes the next table as before.
    QProcess *after = StartSecond({next});
    QTRY_COMPARE_WITH_TIMEOUT(after->state(), QProcess::NotRunning, 15000);
    QCOMPARE(after->exitCode(), 0);
    QTRY_COMPARE(receiver.paths, (QStringList{table, next}));
    QCOMPARE(m_server->PendingCount(), 0);
}

void TestHandOver::handOversWhileTheReceiverIsBusy()
{
    const QStringList tables{EmptyTable(QStringLiteral("one.tbx")),
                             EmptyTable(QStringLiteral("two.tbx")),
                             EmptyTable(QStringLiteral("three.tbx"))};
    QVERIFY(!tables.contains(QString()));
    BusyReceiver receiver(m_server);
    QList<QProcess *> later;
    QStringList pathsWhileBusy;
    receiver.whileBusy = [&] {
        for (qsizetype i = 1; i < tables.size(); ++i) {
            later.append(StartSecond({tables.at(i)}));
            QTRY_COMPARE_WITH_TIMEOUT(m_server->PendingCount(), i + 1, 15000);
        }
        // Every later start has its answer and is gone while the receiver is still busy.
        for (QProcess *process : std::as_const(later)) {
            QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 5000);
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }
        pathsWhileBusy = receiver.paths;
    };
    later.append(StartSecond({tables.at(0)}));
    // Afterwards the tables come one by one, in the order they came.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.paths, tables, 20000);
    QCOMPARE(later.size(), tables.size());
    QCOMPARE(pathsWhileBusy, QStringList{tables.at(0)});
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
