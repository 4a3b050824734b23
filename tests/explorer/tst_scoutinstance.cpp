#include "foldertree.h"
#include "frmmain.h"
#include "instancename.h"
#include "recordingmessenger.h"
#include "scoutinstance.h"
#include "scoutsettings.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using explorertest::FolderTree;

namespace {

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestScoutInstance : public QObject
{
    Q_OBJECT
private slots:
    void secondStartAsksFirstToComeForward();
    void firstWindowComesForwardAndKeepsItsFolder();
    void leftoverSocketIsTakenOver();
    void nobodyListening();
    void secondProgramEndsAtOnceWritingNothing();
};

void TestScoutInstance::secondStartAsksFirstToComeForward()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("scout.socket"));
    ScoutInstance first;
    QVERIFY(first.ClaimOrHandOver(name));
    QVERIFY(first.Listening());
    QSignalSpy forward(&first, &ScoutInstance::comeForwardRequested);

    ScoutInstance second;
    QVERIFY(!second.ClaimOrHandOver(name));
    QVERIFY(!second.Listening());
    QTRY_COMPARE(forward.count(), 1);

    ScoutInstance third;
    QVERIFY(!third.ClaimOrHandOver(name));
    QTRY_COMPARE(forward.count(), 2);
}

void TestScoutInstance::firstWindowComesForwardAndKeepsItsFolder()
{
    FolderTree tree;
    QTemporaryDir dir;
    RecordingMessenger messages;
    const QString name = dir.filePath(QStringLiteral("scout.socket"));
    ScoutInstance first;
    QVERIFY(first.ClaimOrHandOver(name));

    ScoutPlaces places;
    places.settingsPath = dir.filePath(QStringLiteral("Glyphscout.ini"));
    places.commandLine = tree.Spaced();
    places.currentFolder = tree.Root();
    QVERIFY(WriteScoutSettings(places.settingsPath, ScoutSettings()).ok);
    frmMain window(places);
    connect(&first, &ScoutInstance::comeForwardRequested, &window, &frmMain::BringForward);
    window.show();
    QTRY_VERIFY(window.OutsetShown());
    QCOMPARE(window.ShownFolder(), tree.Spaced());
    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());

    // The later start was given another folder: it never travels.
    ScoutInstance second;
    QVERIFY(!second.ClaimOrHandOver(name));
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QCOMPARE(window.ShownFolder(), tree.Spaced());
    QVERIFY(messages.shown.isEmpty());
}

void TestScoutInstance::leftoverSocketIsTakenOver()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("scout.socket"));
    // What a killed instance leaves behind: the name taken, nobody listening.
    FolderTree::Text(name, "left over");
    ScoutInstance first;
    QVERIFY(first.ClaimOrHandOver(name));
    QVERIFY(first.Listening());
    QSignalSpy forward(&first, &ScoutInstance::comeForwardRequested);
    QVERIFY(ScoutInstance::AskToComeForward(name));
    QTRY_COMPARE(forward.count(), 1);
}

void TestScoutInstance::nobodyListening()
{
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!ScoutInstance::AskToComeForward(dir.filePath(QStringLiteral("nobody.socket"))));
    QVERIFY(timer.elapsed() < 2000);
}

void TestScoutInstance::secondProgramEndsAtOnceWritingNothing()
{
    // The program copied into a folder of its own, so that its settings file is the test's.
    FolderTree tree;
    QTemporaryDir programFolder;
    QTemporaryDir runtime;
    const QString program = programFolder.filePath(QStringLiteral("glyphscout"));
    QVERIFY(QFile::copy(QStringLiteral(LATTICA_BIN_DIR "/glyphscout"), program));
    const QString ini = programFolder.filePath(QStringLiteral("Glyphscout.ini"));
    ScoutSettings settings;
    settings.NoteLine = QStringLiteral("kept");
    settings.LastFolder = tree.Root();
    QVERIFY(WriteScoutSettings(ini, settings).ok);
    const QByteArray before = Contents(ini);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = GlyphscoutInstanceName();

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {tree.Spaced()});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(name), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ScoutInstance::AskToComeForward(name), 10000);

    QProcess second;
    second.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    second.start(program, {tree.Path(QStringLiteral("Φωτογραφίες"))});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(timer.elapsed() < 5000, "the second start ends at once");
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(Contents(ini), before);

    first.kill();
    first.waitForFinished();
}

QTEST_MAIN(TestScoutInstance)
#include "tst_scoutinstance.moc"
