/*
 * Clicks and types on the frmElevon window over a temporary drive tree and checks what the window
 * asks its ShellExecutor to start. The cases with a recording shell compare the request field by
 * field and start no process; one case uses the real process starter and waits for a file its
 * program writes. A case builds the tree, then the shell, then the window, so the window is
 * destroyed first and its shell outlives it. The data-driven case repeats this for several system
 * versions and install places.
 */
#include "drivetree.h"
#include "frmelevon.h"
#include "processshellexecutor.h"
#include "shellexecutor.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>

using launchertest::DriveTree;

namespace {

/** Keeps the start requests instead of starting anything. */
class RecordingShell : public ShellExecutor
{
public:
    bool Execute(const ShellExecuteRequest &request) override
    {
        // The request is stored before the answer is given, so a start that is refused still
        // counts as one request.
        requests.append(request);
        return answer;
    }
    QList<ShellExecuteRequest> requests;
    // What Execute reports back; set it to false before the click to play a failed start.
    bool answer = true;
};

// The first value is true for the Windows entries and false for Debian. Debian carries 6.1 on
// purpose of the cases: it must still start with "Open" and show its full name, although the
// higher Windows versions here elevate.
const SystemVersion kVista{true, 6, 0, QStringLiteral("Windows Vista")};
const SystemVersion kXP{true, 5, 1, QStringLiteral("Windows XP")};
const SystemVersion kWindows10{true, 10, 0, QStringLiteral("Windows 10")};
const SystemVersion kLinux{false, 6, 1, QStringLiteral("Debian GNU/Linux 12 (bookworm)")};

// Finds a button by its object name, not its caption, and gives null when the window has no such
// child.
QPushButton *Button(QWidget &window, const QString &name)
{
    return window.findChild<QPushButton *>(name);
}

} // namespace

// Lets a SystemVersion travel through QVariant, which addColumn and QFETCH need for the "system"
// column. The macro has to stand outside any namespace and before the first use of the type in a
// column.
Q_DECLARE_METATYPE(SystemVersion)

class TestFrmElevon : public QObject
{
    Q_OBJECT
private slots:
    void showsButtonsAndSystem();
    void clickStartsResolvedProgram_data();
    void clickStartsResolvedProgram();
    void accessKeyStartsProgram();
    void failedStartShowsNothing();
    void startsProgramBesideLauncher();
    void exitClosesWindow();
};

void TestFrmElevon::showsButtonsAndSystem()
{
    DriveTree tree;
    RecordingShell shell;
    frmElevon window(kLinux, tree.Resolver(), shell);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral("Elevon"));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());

    // Names and captions are matched by index, and their order is also the expected order on
    // screen. The ampersand marks the access key, so "&Plinthor" answers to Alt+P.
    const QStringList names{QStringLiteral("cmdMarrowind"), QStringLiteral("cmdHoardix"),
                            QStringLiteral("cmdSleuthic"), QStringLiteral("cmdQuirel"),
                            QStringLiteral("cmdPlinthor")};
    const QStringList captions{QStringLiteral("&Marrowind"), QStringLiteral("&Hoardix"),
                               QStringLiteral("&Sleuthic"), QStringLiteral("&Quirel"),
                               QStringLiteral("&Plinthor")};
    // Starting at -1 lets the first button sit at y = 0 and still pass the strict comparison; two
    // buttons at the same height fail it.
    int lastTop = -1;
    for (int i = 0; i < names.size(); ++i) {
        QPushButton *button = Button(window, names.at(i));
        QVERIFY2(button, qPrintable(names.at(i)));
        QCOMPARE(button->text(), captions.at(i));
        QVERIFY(!button->icon().isNull());
        QVERIFY2(button->y() > lastTop, "buttons run top to bottom");
        lastTop = button->y();
    }
    QCOMPARE(Button(window, QStringLiteral("cmdExit"))->text(), QStringLiteral("E&xit"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblWhichOS"))->text(),
             QStringLiteral("Which OS"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblOS"))->text(),
             QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    // Building and showing the window must not start a program by itself.
    QVERIFY(shell.requests.isEmpty());
}

// An empty "installed" means that no program file is created. "file" and "folder" are case paths
// that go through DriveTree::Expected before they are compared.
void TestFrmElevon::clickStartsResolvedProgram_data()
{
    QTest::addColumn<SystemVersion>("system");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("label");

    QTest::newRow("Vista, suite on drive G")
        << kVista << QStringLiteral("cmdQuirel") << QStringLiteral("G:\\Marrow\\Quirel\\Quirel.exe")
        << QStringLiteral("G:\\Marrow\\Quirel\\Quirel.exe") << QStringLiteral("G:\\Marrow\\Quirel")
        << QStringLiteral("runas") << QStringLiteral("Vista");
    // Version 5.1 asks for "Open", while 6.0 in the row above asks for "runas".
    QTest::newRow("XP opens plainly")
        << kXP << QStringLiteral("cmdPlinthor")
        << QStringLiteral("C:\\Drive_G\\Marrow\\Hoardix\\Plinthor\\Plinthor.exe")
        << QStringLiteral("C:\\Drive_G\\Marrow\\Hoardix\\Plinthor\\Plinthor.exe")
        << QStringLiteral("C:\\Drive_G\\Marrow\\Hoardix\\Plinthor") << QStringLiteral("Open")
        << QStringLiteral("Win XP");
    // The label and the verb are decided separately: this version gets an empty label and is still
    // started with "runas".
    QTest::newRow("10.0 elevates with no label")
        << kWindows10 << QStringLiteral("cmdHoardix")
        << QStringLiteral("E:\\Drive_G\\Marrow\\Hoardix\\Hoardix.exe")
        << QStringLiteral("E:\\Drive_G\\Marrow\\Hoardix\\Hoardix.exe")
        << QStringLiteral("E:\\Drive_G\\Marrow\\Hoardix") << QStringLiteral("runas") << QString();
    // Outside Windows a program starts plainly: a desktop program has no elevation step.
    QTest::newRow("beside the launcher")
        << kLinux << QStringLiteral("cmdMarrowind") << QStringLiteral("@launcher\\Marrow.exe")
        << QStringLiteral("@launcher\\Marrow.exe") << QStringLiteral("@launcher")
        << QStringLiteral("Open") << kLinux.prettyName;
    // With no file anywhere the click still sends a request, naming the place beside the launcher.
    // Reporting the missing program is left to the shell's answer.
    QTest::newRow("nothing installed")
        << kLinux << QStringLiteral("cmdSleuthic") << QString()
        << QStringLiteral("@launcher\\Sleuthic.exe") << QStringLiteral("@launcher")
        << QStringLiteral("Open") << kLinux.prettyName;
}

void TestFrmElevon::clickStartsResolvedProgram()
{
    QFETCH(SystemVersion, system);
    QFETCH(QString, button);
    QFETCH(QString, installed);
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(QString, verb);
    QFETCH(QString, label);

    DriveTree tree;
    QVERIFY(tree.IsValid());
    // The file is in place before the window exists, so it is found whether the path is resolved
    // at construction or at the click.
    if (!installed.isEmpty())
        QVERIFY(tree.AddFile(installed));
    RecordingShell shell;
    frmElevon window(system, tree.Resolver(), shell);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblOS"))->text(), label);

    // The simulated click is delivered before this call returns, so the request can be counted at
    // once.
    QTest::mouseClick(Button(window, button), Qt::LeftButton);

    QCOMPARE(shell.requests.size(), 1);
    const ShellExecuteRequest &request = shell.requests.first();
    // A drive-letter path must arrive unchanged, not in native form. "@launcher\Marrow.exe" is
    // expected as "<tmp>/launcher/Marrow.exe".
    QCOMPARE(request.file, tree.Expected(file));
    QCOMPARE(request.directory, tree.Expected(folder));
    QCOMPARE(request.verb, verb);
    QCOMPARE(request.parameters, QString());
    QCOMPARE(request.showCommand, 1);
    // The request has to name this very window as its owner.
    QCOMPARE(request.ownerWindow, static_cast<quintptr>(window.winId()));
}

void TestFrmElevon::accessKeyStartsProgram()
{
    DriveTree tree;
    RecordingShell shell;
    frmElevon window(kVista, tree.Resolver(), shell);
    window.show();
    // Access keys work only in the active window, so being exposed is not enough here and the case
    // waits for activation.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);

    // An access key presses the button visibly, so the click comes a moment later.
    QTRY_COMPARE(shell.requests.size(), 1);
    // The tree holds no programs, so the resolver falls back to the launcher's folder.
    QCOMPARE(shell.requests.first().file, tree.LauncherFolder() + QStringLiteral("/Plinthor.exe"));
}

void TestFrmElevon::failedStartShowsNothing()
{
    DriveTree tree;
    RecordingShell shell;
    shell.answer = false;
    frmElevon window(kVista, tree.Resolver(), shell);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(Button(window, QStringLiteral("cmdQuirel")), Qt::LeftButton);

    QCOMPARE(shell.requests.size(), 1);
    QVERIFY(window.isVisible());
    // A message box would be a second top-level widget, so a count of one shows that the failure
    // stayed silent.
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
}

void TestFrmElevon::startsProgramBesideLauncher()
{
    DriveTree tree;
    QVERIFY(tree.IsValid());
    // The script writes to a temporary name and renames it at the end, so once started.txt exists
    // its content is complete. It uses relative names, so the file lands here only if the working
    // folder was set to the launcher's folder.
    QVERIFY(tree.AddFile(QStringLiteral("@launcher\\Marrow.exe"),
                         QByteArrayLiteral("#!/bin/sh\npwd -P > started.tmp\n"
                                           "mv started.tmp started.txt\n"),
                         true));
    // The real starter: the program runs as this user, on this display, with no prompt.
    ProcessShellExecutor shell(tree.Drives());
    frmElevon window(kLinux, tree.Resolver(), shell);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(Button(window, QStringLiteral("cmdMarrowind")), Qt::LeftButton);

    const QString marker = tree.LauncherFolder() + QStringLiteral("/started.txt");
    // The program runs in its own process, so its result is polled for, up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // "pwd -P" prints the path with symbolic links resolved, so the expected side must be
    // canonical too; trimming removes the line end.
    QCOMPARE(QString::fromLocal8Bit(file.readAll()).trimmed(),
             QDir(tree.LauncherFolder()).canonicalPath());
}

void TestFrmElevon::exitClosesWindow()
{
    DriveTree tree;
    RecordingShell shell;
    frmElevon window(kVista, tree.Resolver(), shell);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(Button(window, QStringLiteral("cmdExit")), Qt::LeftButton);

    // The close has taken effect when the click returns, and leaving must not send a start
    // request.
    QVERIFY(!window.isVisible());
    QVERIFY(shell.requests.isEmpty());
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestFrmElevon)
#include "tst_frmelevon.moc"
