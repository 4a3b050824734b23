#include "appstate.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "instanceserver.h"
#include "programruns.h"
#include "programfolder.h"
#include "recordingmessenger.h"
#include "settingsfile.h"
#include "startup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

/**
 * Answers like RecordingMessenger; while the first box is up it runs
 * @c whileShown, as a user reading a message gives other starts their turn.
 */
class MessengerWithPause : public RecordingMessenger
{
public:
    MessageButton Show(const MessageRequest &request) override
    {
        if (whileShown) {
            const std::function<void()> pause = std::move(whileShown);
            whileShown = {};
            pause();
        }
        return RecordingMessenger::Show(request);
    }
    std::function<void()> whileShown;
};

/**
 * An instance that listens, then hangs: it answers nobody until @c resume is
 * released. Then it takes the first path handed over and ends.
 */
class HungInstance : public QThread
{
public:
    explicit HungInstance(QString name) : m_name(std::move(name)) {}
    QSemaphore listening;
    QSemaphore resume;
    /** The path it took once it came back (read after the thread ended). */
    QString received;

protected:
    void run() override
    {
        InstanceServer server;
        server.Listen(m_name);
        listening.release();
        resume.acquire();
        connect(&server, &InstanceServer::commandReceived, &server, [this](const QString &path) {
            received = path;
            quit();
        });
        server.ReceiverReady();
        exec();
    }

private:
    QString m_name;
};

QByteArray SettingsWithColour(qint32 colour)
{
    Settings settings;
    settings.TableColour = colour;
    return SettingsFileBytes(settings);
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList WindowTitles(const frmMDIParent *main)
{
    QStringList titles;
    for (const frmTBLchild *child : main->TableWindows())
        titles.append(child->windowTitle());
    return titles;
}

} // namespace

/**
 * Lattica's start in this process, with later starts of the real program
 * handing over to it, under a private runtime folder.
 */
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fileToRead_data();
    void fileToRead();
    void writableFolder_data();
    void writableFolder();
    void settingsAtStart_data();
    void settingsAtStart();
    void handOverDuringStartOpensAfterIt();
    void senderGivesUpAfterTenSeconds();
    void killedInstanceDoesNotBlockAStart();
    void handOverWhileTheImportDialogIsUp_data();
    void handOverWhileTheImportDialogIsUp();

private:
    QProcess *StartProgram(const QStringList &arguments);
    QString MakeTable(const QString &name);

    QTemporaryDir m_runtime;
    QTemporaryDir m_files;
    QString m_startFolder;
    MessengerWithPause *m_messages = nullptr;
    QPointer<frmMDIParent> m_main;
    ProgramRuns m_runs;
};

void TestStartup::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    QVERIFY(m_runs.Prepare());
    m_startFolder = QDir::currentPath();
}

void TestStartup::init()
{
    ResetApp();
    m_messages = new MessengerWithPause;
}

void TestStartup::cleanup()
{
    m_runs.EndAll();
    delete m_main;
    delete m_messages;
    m_messages = nullptr;
    QDir::setCurrent(m_startFolder);
    QVERIFY(!QFile::exists(m_runs.ProgramFolder() + QStringLiteral("/Lattica.ini")));
}

QProcess *TestStartup::StartProgram(const QStringList &arguments)
{
    return m_runs.Start(arguments, m_runtime.path());
}

QString TestStartup::MakeTable(const QString &name)
{
    const QString path = m_files.filePath(name);
    QFile::remove(path);
    QFile::copy(QStringLiteral(LATTICA_TEST_DATA "/tables/example.tbx"), path);
    return path;
}

void TestStartup::fileToRead_data()
{
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<QString>("read"); // "written", "shipped" or empty
    QTest::newRow("the user's own file first") << true << true << QStringLiteral("written");
    QTest::newRow("the shipped file when the user has none")
        << false << true << QStringLiteral("shipped");
    QTest::newRow("the user's file alone") << true << false << QStringLiteral("written");
    QTest::newRow("neither") << false << false << QString();
}

void TestStartup::fileToRead()
{
    QFETCH(bool, written);
    QFETCH(bool, shipped);
    QFETCH(QString, read);
    QTemporaryDir dir;
    const QString writtenPath = dir.filePath(QStringLiteral("user/Lattica.ini"));
    const QString shippedPath = dir.filePath(QStringLiteral("program/Lattica.ini"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("user"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("program"))));
    if (written)
        QVERIFY(WriteFile(writtenPath, "x"));
    if (shipped)
        QVERIFY(WriteFile(shippedPath, "x"));
    const QString expected = read == QLatin1String("written")   ? writtenPath
                             : read == QLatin1String("shipped") ? shippedPath
                                                                : QString();
    QCOMPARE(FileToRead(writtenPath, shippedPath), expected);
}

void TestStartup::writableFolder_data()
{
    QTest::addColumn<QString>("programFolder"); // %1: a temporary folder
    QTest::addColumn<bool>("usesProgramFolder");
    QTest::newRow("a writable program folder") << QStringLiteral("%1") << true;
    // Nothing can be created under a regular file, not even by root: it stands
    // for a program folder on a read-only mount.
    QTest::newRow("a program folder no file can be made in")
        << QStringLiteral("%1/plain-file/bin") << false;
}

void TestStartup::writableFolder()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, usesProgramFolder);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("plain-file")), "x"));
    programFolder.replace(QStringLiteral("%1"), dir.path());
    const QString userFolder = dir.filePath(QStringLiteral("config/Lattica"));

    const QString chosen = WritableFolderFor(programFolder, userFolder);
    QCOMPARE(chosen, usesProgramFolder ? programFolder : userFolder);
    QVERIFY(QFileInfo(chosen).isDir());
    // The probe leaves nothing behind.
    QCOMPARE(QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             usesProgramFolder ? QStringList{QStringLiteral("plain-file")} : QStringList());
}

void TestStartup::settingsAtStart_data()
{
    QTest::addColumn<bool>("writable");  // the program folder takes the files written
    QTest::addColumn<qint32>("shipped"); // colour in Lattica.ini beside the program; -1: none
    QTest::addColumn<qint32>("own");     // colour in the user's own Lattica.ini; -1: none
    QTest::addColumn<qint32>("colour");  // the table colour after the start
    QTest::addColumn<bool>("missing");   // the missing-file message came

    QTest::newRow("writable folder with its file") << true << 255 << -1 << 255 << false;
    QTest::newRow("writable folder without a file") << true << -1 << -1 << 0xFFFFFF << true;
    QTest::newRow("read-only folder, the shipped file") << false << 255 << -1 << 255 << false;
    QTest::newRow("read-only folder, the user's own file first")
        << false << 255 << 0x00FF00 << 0x00FF00 << false;
    QTest::newRow("read-only folder, only the user's file")
        << false << -1 << 0x00FF00 << 0x00FF00 << false;
    QTest::newRow("read-only folder, no file anywhere") << false << -1 << -1 << 0xFFFFFF << true;
}

void TestStartup::settingsAtStart()
{
    QFETCH(bool, writable);
    QFETCH(qint32, shipped);
    QFETCH(qint32, own);
    QFETCH(qint32, colour);
    QFETCH(bool, missing);
    QTemporaryDir program;
    QTemporaryDir user;
    const QString dataFolder = writable ? program.path() : user.path();
    const QString shippedPath = program.filePath(QStringLiteral("Lattica.ini"));
    const QString written = QDir(dataFolder).filePath(QStringLiteral("Lattica.ini"));
    if (shipped >= 0)
        QVERIFY(WriteFile(shippedPath, SettingsWithColour(shipped)));
    if (own >= 0)
        QVERIFY(WriteFile(user.filePath(QStringLiteral("Lattica.ini")), SettingsWithColour(own)));
    const QByteArray shippedBefore = ReadFile(shippedPath);

    int exitCode = -1;
    m_main = StartLattica(
        {}, exitCode,
        {program.path(), dataFolder, m_runtime.filePath(QStringLiteral("settings.socket"))});
    QVERIFY(m_main);
    QCOMPARE(App().settings.TableColour, colour);
    QCOMPARE(App().SettingsFilePath, written);
    if (missing) {
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown.first().text,
                 QStringLiteral("Cannot locate the following program/file:\r\n\r\n") + written +
                     QStringLiteral("\r\n"));
    } else {
        QVERIFY(m_messages->shown.isEmpty());
    }

    // The end of the run writes the file it named; a shipped file is only read.
    m_main->close();
    QTRY_VERIFY(!m_main);
    Settings read;
    QCOMPARE(ReadSettingsFile(written, read), SettingsReadResult::Ok);
    QCOMPARE(read.TableColour, colour);
    if (!writable)
        QCOMPARE(ReadFile(shippedPath), shippedBefore);
}

void TestStartup::handOverDuringStartOpensAfterIt()
{
    const QString first = MakeTable(QStringLiteral("first.tbx"));
    const QStringList handed{MakeTable(QStringLiteral("second.tbx")),
                             MakeTable(QStringLiteral("third.tbx"))};
    QTemporaryDir program;
    QList<QProcess *> later;
    // The settings file is missing, so start-up shows its message before the
    // main window exists; two later starts hand over their tables meanwhile.
    m_messages->whileShown = [&] {
        auto *server = qApp->findChild<InstanceServer *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(server);
        for (qsizetype i = 0; i < handed.size(); ++i) {
            later.append(StartProgram({handed.at(i)}));
            QTRY_COMPARE_WITH_TIMEOUT(server->PendingCount(), i + 1, 15000);
        }
        // The later starts have their answer and end while the message is still up.
        for (QProcess *process : std::as_const(later)) {
            QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 15000);
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }
        QCOMPARE(server->PendingCount(), handed.size());
    };

    int exitCode = -1;
    m_main = StartLattica({first}, exitCode, {program.path(), program.path(), {}});
    QVERIFY(m_main);
    QCOMPARE(later.size(), 2);
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(
        m_messages->shown.first().text.contains(program.filePath(QStringLiteral("Lattica.ini"))));

    // The command line's table goes into the placeholder first; the handed-over
    // ones follow in the order they came.
    QTRY_COMPARE_WITH_TIMEOUT(WindowTitles(m_main), (QStringList{first} + handed), 15000);
    QCOMPARE(m_messages->shown.size(), 1);
}

void TestStartup::senderGivesUpAfterTenSeconds()
{
    const QString table = MakeTable(QStringLiteral("waiting.tbx"));
    const QString name = m_runtime.filePath(QStringLiteral("stuck.socket"));
    HungInstance running(name);
    running.start();
    running.listening.acquire();

    QElapsedTimer timer;
    timer.start();
    int exitCode = -1;
    m_main = StartLattica({table}, exitCode, {m_files.path(), m_files.path(), name});
    const qint64 waited = timer.elapsed();
    // The instance comes back and still finds the table sent to it.
    running.resume.release();
    const bool took = running.wait(15000);
    if (!took) {
        running.quit();
        running.wait();
    }
    QVERIFY(took);
    QCOMPARE(running.received, table);

    QVERIFY(!m_main);
    QCOMPARE(exitCode, 1);
    QVERIFY2(waited >= 9500 && waited < 13000, qPrintable(QString::number(waited)));
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Error);
    QCOMPARE(m_messages->shown.first().text, QStringLiteral("Error accessing Lattica"));
    // A start that hands over never gets as far as the settings.
    QVERIFY(App().SettingsFilePath.isEmpty());
    QVERIFY(!QFile::exists(m_files.filePath(QStringLiteral("Lattica.ini"))));
}

void TestStartup::killedInstanceDoesNotBlockAStart()
{
    const QString name = InstanceServer::ServerName();
    // A running instance of the real program, killed without a chance to clean up.
    QVERIFY(WriteFile(m_runs.ProgramFolder() + QStringLiteral("/Lattica.ini"),
                      SettingsWithColour(0xFFFFFF)));
    QProcess *killed = StartProgram({});
    QTRY_COMPARE_WITH_TIMEOUT(HandOverToRunningInstance(QString(), name, 1000),
                              HandOverResult::HandedOver, 15000);
    killed->kill();
    QVERIFY(killed->waitForFinished());
    QVERIFY(QFile::remove(m_runs.ProgramFolder() + QStringLiteral("/Lattica.ini")));
    QVERIFY2(QFile::exists(name), "the killed instance leaves its socket behind");

    QTemporaryDir program;
    QElapsedTimer timer;
    timer.start();
    int exitCode = -1;
    m_main = StartLattica({}, exitCode, {program.path(), program.path(), {}});
    QVERIFY(m_main);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));

    // This start took the name over: a later one hands its table to it at once.
    const QString table = MakeTable(QStringLiteral("later.tbx"));
    QProcess *later = StartProgram({table});
    QTRY_COMPARE_WITH_TIMEOUT(later->state(), QProcess::NotRunning, 15000);
    QCOMPARE(later->exitCode(), 0);
    QTRY_COMPARE(WindowTitles(m_main), (QStringList{QStringLiteral("Untitled_1"), table}));
}

void TestStartup::handOverWhileTheImportDialogIsUp_data()
{
    QTest::addColumn<bool>("killFirst"); // the later start of the CSV file is killed meanwhile
    QTest::addColumn<int>("more");       // later starts handing over while the dialog is up
    QTest::newRow("the later start killed while the dialog is up") << true << 0;
    QTest::newRow("two more later starts while the dialog is up") << false << 2;
}

void TestStartup::handOverWhileTheImportDialogIsUp()
{
    QFETCH(bool, killFirst);
    QFETCH(int, more);
    QTemporaryDir program;
    QVERIFY(
        WriteFile(program.filePath(QStringLiteral("Lattica.ini")), SettingsWithColour(0xFFFFFF)));
    int exitCode = -1;
    m_main = StartLattica({}, exitCode, {program.path(), program.path(), {}});
    QVERIFY(m_main);
    auto *server = m_main->findChild<InstanceServer *>();
    QVERIFY(server);
    const QString csv = m_files.filePath(QStringLiteral("people.csv"));
    QVERIFY(WriteFile(csv, "Name;Town\r\nAnna;Bern\r\n"));
    QStringList expected{QStringLiteral("Untitled_1"), csv};
    QList<QProcess *> later;

    // What happens while the running instance's import dialog is up, its own
    // event loop running inside the hand-over.
    const auto whileUp = [&] {
        if (killFirst) {
            later.first()->kill();
            QTRY_COMPARE_WITH_TIMEOUT(later.first()->state(), QProcess::NotRunning, 5000);
            // The dropped connection is dealt with while the dialog is still up.
            QTest::qWait(500);
        }
        // One after the other, so that the order they arrive in is known.
        for (int i = 0; i < more; ++i) {
            expected.append(MakeTable(QStringLiteral("more%1.tbx").arg(i)));
            later.append(StartProgram({expected.last()}));
            QTRY_COMPARE_WITH_TIMEOUT(server->PendingCount(), i + 2, 8000);
        }
        // Well before the later starts would give up, they have their answer and end.
        for (QProcess *process : std::as_const(later)) {
            if (process == later.first() && killFirst)
                continue;
            QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 8000);
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }
    };
    QString shown;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch.stop();
        shown = dialog->windowTitle();
        whileUp();
        if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            dialog->reject();
    });
    watch.start();
    later.append(StartProgram({csv}));
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 15000);
    QCOMPARE(shown, QStringLiteral("Import CSV table"));

    // Once Ok was clicked, the tables open in the order they came.
    QTRY_COMPARE_WITH_TIMEOUT(WindowTitles(m_main), expected, 15000);
    // This instance lives on and still answers.
    QProcess *last = StartProgram({});
    QTRY_COMPARE_WITH_TIMEOUT(last->state(), QProcess::NotRunning, 15000);
    QCOMPARE(last->exitCode(), 0);
    QVERIFY(m_messages->shown.isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
