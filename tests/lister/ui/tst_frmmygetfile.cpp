#include "listerwindowtest.h"

#include "filechoice.h"
#include "filemessages.h"
#include "listingsort.h"
#include "recordingmessenger.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QTreeWidget>

using namespace listertest;

class TestFrmMyGetFile : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetListerValues(); }
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }
    void loadSkipsATableAlreadyOpen();
    void loadWithNothingSelectedIsCancelled();
    void saveNames_data();
    void saveNames();
    void saveNamesTakePaths_data();
    void saveNamesTakePaths();
    void saveProposesTheCallersFile();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void closingWithoutAChoiceIsCancelled_data();
    void closingWithoutAChoiceIsCancelled();
    void listerExit();
    void placementAndSplitter();
    void fullAndSplitScreen();
    void glyphscoutStartsOnTheFolder();
    void glyphscoutMissing();
    void quickView_data();
    void quickView();
};

void TestFrmMyGetFile::loadSkipsATableAlreadyOpen()
{
    ListerTree tree;
    for (const char *name : {"a.tbx", "b.tbx", "c.tbx"})
        QVERIFY(tree.AddFile(QString::fromLatin1(name), "x"));
    RecordingMessenger messages;
    TableStore &tables = App().tables;
    const int slot = tables.AllocateTableSlot();
    QObject open;
    open.setProperty("windowTitle", tree.PathOf(QStringLiteral("b.tbx")));
    tables.Slot(slot).TableWindow = &open;

    App().DialogAccepted = 1;
    auto window = OpenLister(ChoiceLoad, 1, tree.Path());
    QCOMPARE(window->Model()->rowCount(), 3);
    List(*window)->selectAll();
    window->Proceed();
    QVERIFY(!window->isVisible());
    const FileChoice &choice = App().fileChoice;
    QCOMPARE(choice.ChosenFiles, QStringList({tree.PathOf(QStringLiteral("a.tbx")), tree.PathOf(QStringLiteral("c.tbx"))}));
    QCOMPARE(choice.ChosenFileCount(), 2);
    QCOMPARE(choice.ChosenPath, tree.PathOf(QStringLiteral("a.tbx")));
    QCOMPARE(App().DialogAccepted, qint16(1));
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text, QStringLiteral("The following file has already been loaded: \r\n\r\n") +
                                              tree.PathOf(QStringLiteral("b.tbx")) + QStringLiteral("\t\r\n"));
    QCOMPARE(App().settings.LoadFolder, tree.Path());
    tables.ReleaseTableSlot(slot);
}

void TestFrmMyGetFile::loadWithNothingSelectedIsCancelled()
{
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("a.tbx")));
    App().DialogAccepted = 1;
    auto window = OpenLister(ChoiceLoad, 1, tree.Path());
    List(*window)->clearSelection();
    window->Proceed();
    QVERIFY(!window->isVisible());
    QCOMPARE(App().DialogAccepted, qint16(0));
    QCOMPARE(App().fileChoice.ChosenFileCount(), 0);
}

void TestFrmMyGetFile::saveNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("empty") << 6 << QString() << QStringLiteral("Untitled.tbx");
    QTest::newRow("blank") << 6 << QStringLiteral("   ") << QStringLiteral("Untitled.tbx");
    QTest::newRow("plain") << 6 << QStringLiteral("report") << QStringLiteral("report.tbx");
    QTest::newRow("other extension") << 6 << QStringLiteral("report.txt") << QStringLiteral("report.txt");
    QTest::newRow("upper case") << 6 << QStringLiteral("REPORT.TBX") << QStringLiteral("REPORT.TBX");
    QTest::newRow("delimited text") << 5 << QStringLiteral("report") << QStringLiteral("report.txt");
    QTest::newRow("database") << 8 << QStringLiteral("report") << QStringLiteral("report.dbf");
    QTest::newRow("jotter") << 9 << QStringLiteral("report") << QStringLiteral("report.rtf");
    QTest::newRow("shortcuts") << 4 << QStringLiteral("report") << QStringLiteral("report.sho");
    QTest::newRow("csv") << int(ChoiceKindCsv) << QStringLiteral("report") << QStringLiteral("report.csv");
    QTest::newRow("tsv") << int(ChoiceKindTsv) << QStringLiteral("report") << QStringLiteral("report.tsv");
    QTest::newRow("inserted text") << 16 << QStringLiteral("report") << QStringLiteral("report");
    QTest::newRow("inserted text, empty") << 16 << QString() << QStringLiteral("Untitled");
    QTest::newRow("trailing blank kept") << 6 << QStringLiteral("notes.tbx ") << QStringLiteral("notes.tbx ");
}

void TestFrmMyGetFile::saveNames()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    ListerTree tree;
    RecordingMessenger messages;
    App().DialogAccepted = 1;
    auto window = OpenLister(ChoiceSave, static_cast<qint16>(kind), tree.Path());
    Child<QLineEdit>(*window, "txtFileName")->setText(typed);
    QCOMPARE(Child<QPushButton>(*window, "cmdRetrieve")->text(), QStringLiteral("&Save"));
    QTest::mouseClick(Child<QPushButton>(*window, "cmdRetrieve"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(App().DialogAccepted, qint16(1));
    QCOMPARE(App().fileChoice.ChosenPath, tree.Path() + QLatin1Char('/') + saved);
    QCOMPARE(Lister().SaveFolder, tree.Path());
    QVERIFY(messages.shown.isEmpty());
}

void TestFrmMyGetFile::saveNamesTakePaths_data()
{
    QTest::addColumn<QString>("typed"); // %1: the test's tree, whose folder "in" is shown
    QTest::addColumn<QString>("saved"); // empty: refused, the window stays open

    QTest::newRow("absolute path") << QStringLiteral("%1/other/out.txt") << QStringLiteral("%1/other/out.txt");
    QTest::newRow("absolute path, extension added") << QStringLiteral("%1/other/out") << QStringLiteral("%1/other/out.tbx");
    QTest::newRow("relative path, resolved") << QStringLiteral("../other/./out.txt") << QStringLiteral("%1/other/out.txt");
    QTest::newRow("into a folder below") << QStringLiteral("sub/out.txt") << QStringLiteral("%1/in/sub/out.txt");
    QTest::newRow("the home folder") << QStringLiteral("~/out.txt") << QStringLiteral("%1/home/out.txt");
    QTest::newRow("a folder that does not exist") << QStringLiteral("%1/missing/out.txt") << QString();
}

void TestFrmMyGetFile::saveNamesTakePaths()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    ListerTree tree;
    for (const char *folder : {"in/sub", "other", "home"})
        QVERIFY(tree.AddFolder(QLatin1String(folder)));
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", tree.PathOf(QStringLiteral("home")).toLocal8Bit());
    RecordingMessenger messages;
    App().DialogAccepted = 1;
    auto window = OpenLister(ChoiceSave, 6, tree.PathOf(QStringLiteral("in")));
    auto *name = Child<QLineEdit>(*window, "txtFileName");
    name->setText(typed.arg(tree.Path()));
    QTest::mouseClick(Child<QPushButton>(*window, "cmdRetrieve"), Qt::LeftButton);
    qputenv("HOME", home);
    if (saved.isEmpty()) {
        QVERIFY(window->isVisible());
        QCOMPARE(messages.TextsShown(),
                 QStringList{QStringLiteral("This folder does not exist:\r\n\r\n") + tree.PathOf(QStringLiteral("missing")) +
                             QStringLiteral("\r\n")});
        window->close();
        QCOMPARE(App().DialogAccepted, qint16(0));
        return;
    }
    QVERIFY(!window->isVisible());
    QCOMPARE(App().DialogAccepted, qint16(1));
    QCOMPARE(App().fileChoice.ChosenPath, saved.arg(tree.Path()));
    QCOMPARE(name->text(), saved.arg(tree.Path())); // shown as it was taken
    QCOMPARE(Lister().SaveFolder, QFileInfo(saved.arg(tree.Path())).path());
    QVERIFY(messages.shown.isEmpty());
}

void TestFrmMyGetFile::saveProposesTheCallersFile()
{
    ListerTree tree;
    App().fileChoice.ChosenPath = QStringLiteral("/data/old name.dtx");
    auto window = OpenLister(ChoiceSave, 5, tree.Path());
    QCOMPARE(Child<QLineEdit>(*window, "txtFileName")->text(), QStringLiteral("old name.dtx"));
    QCOMPARE(Child<QComboBox>(*window, "txtSearchSpec")->currentText(), QStringLiteral("*.txt"));
}

void TestFrmMyGetFile::overwriteQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("accepted");
    QTest::newRow("yes") << int(MessageButton::Yes) << false << 1;
    QTest::newRow("no") << int(MessageButton::No) << true << 0;
    QTest::newRow("cancel") << int(MessageButton::Cancel) << false << 0;
}

void TestFrmMyGetFile::overwriteQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(int, accepted);
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("report.tbx"), QByteArray(1234, 'x')));
    QVERIFY(tree.SetModified(QStringLiteral("report.tbx"), 1700000000));
    RecordingMessenger messages;
    messages.Answer(static_cast<MessageButton>(answer));
    App().DialogAccepted = 1;
    App().fileChoice.ChosenPath = QStringLiteral("/elsewhere/x.tbx");
    auto window = OpenLister(ChoiceSave, 6, tree.Path());
    auto *name = Child<QLineEdit>(*window, "txtFileName");
    name->setText(QStringLiteral("report"));
    window->Proceed();
    QCOMPARE(messages.shown.size(), 1);
    const MessageRequest &question = messages.shown.first();
    QCOMPARE(question.icon, MessageIcon::Question);
    QCOMPARE(question.buttons, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    QCOMPARE(question.defaultButton, MessageButton::No);
    QCOMPARE(question.text,
             QStringLiteral("The following file exists on disk :\r\n\r\nreport.tbx\r\n\r\nFile size  ") +
                 SizeText(1234) + QStringLiteral("    Archived  ") +
                 DateText(QDateTime::fromSecsSinceEpoch(1700000000)) +
                 QStringLiteral("\t\r\n\r\nDo you wish to overwrite it ?\r\n\r\nCurrent directory  ") + tree.Path() +
                 QStringLiteral("\r\n\r\n"));
    QCOMPARE(window->isVisible(), open);
    QCOMPARE(name->text(), QStringLiteral("report.tbx"));
    if (open) {
        // Still open: closing now is a cancel.
        window->close();
        QVERIFY(!window->isVisible());
    }
    QCOMPARE(App().DialogAccepted, qint16(accepted));
    if (accepted)
        QCOMPARE(App().fileChoice.ChosenPath, tree.PathOf(QStringLiteral("report.tbx")));
}

void TestFrmMyGetFile::closingWithoutAChoiceIsCancelled_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("how");
    for (const int mode : {int(ChoiceLoad), int(ChoiceSave)}) {
        const QByteArray prefix = mode == ChoiceLoad ? "load, " : "save, ";
        QTest::newRow(prefix + "close box") << mode << QStringLiteral("close");
        QTest::newRow(prefix + "Ctrl+Q") << mode << QStringLiteral("ctrlq");
        QTest::newRow(prefix + "exit button") << mode << QStringLiteral("exit");
        QTest::newRow(prefix + "cancel button") << mode << QStringLiteral("cancel");
        QTest::newRow(prefix + "Escape in the list") << mode << QStringLiteral("escape");
    }
}

void TestFrmMyGetFile::closingWithoutAChoiceIsCancelled()
{
    QFETCH(int, mode);
    QFETCH(QString, how);
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("a.tbx")));
    App().DialogAccepted = 1; // the caller's preset
    auto window = OpenLister(static_cast<qint16>(mode), 6, tree.Path());
    if (how == QLatin1String("close")) {
        window->close();
    } else if (how == QLatin1String("ctrlq")) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    } else if (how == QLatin1String("exit")) {
        window->findChild<QAction *>(QStringLiteral("cmdExit"))->trigger();
    } else if (how == QLatin1String("cancel")) {
        QTest::mouseClick(Child<QPushButton>(*window, "cmdNoLoad"), Qt::LeftButton);
    } else {
        QTest::keyClick(List(*window), Qt::Key_Escape);
    }
    QVERIFY(!window->isVisible());
    QCOMPARE(App().DialogAccepted, qint16(0));
    QCOMPARE(Lister().ListerFolder, tree.Path());
}

void TestFrmMyGetFile::listerExit()
{
    ListerTree tree;
    App().DialogAccepted = 1;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    QCOMPARE(Child<QPushButton>(*window, "cmdRetrieve")->text(), QStringLiteral("E&xit"));
    QAction *proceed = window->findChild<QAction *>(QStringLiteral("mnuFile_Proceed"));
    QVERIFY(proceed);
    QVERIFY(!proceed->isEnabled());
    auto *patterns = Child<QComboBox>(*window, "txtSearchSpec");
    QCOMPARE(patterns->count(), 4);
    QCOMPARE(patterns->itemText(0), QStringLiteral("*.*"));
    QTest::mouseClick(Child<QPushButton>(*window, "cmdRetrieve"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // The directory lister hands nothing back.
    QCOMPARE(App().DialogAccepted, qint16(1));
}

void TestFrmMyGetFile::placementAndSplitter()
{
    ListerTree tree;
    App().settings.ListerPlacement = {0, 0, 0, 0};
    App().settings.ListerSplitPos = 10;
    auto window = OpenLister(ChoiceLoad, 1, tree.Path());
    QCOMPARE(window->size(), QSize(9600 / 15, 6000 / 15));
    QCOMPARE(window->SplitPos(), 40);
    QCOMPARE(Child<QFrame>(*window, "imgSplitV")->x(), 40);
    window->MoveSplitter(5000);
    // The client area is as wide as the window: the splitter stops 40 pixels before its edge.
    QCOMPARE(window->SplitPos(), window->width() - 40);
    window->MoveSplitter(200);
    QCOMPARE(window->SplitPos(), 200);
    QCOMPARE(Child<QTreeWidget>(*window, "dirTree")->width(), 200 - 12);
    QCOMPARE(List(*window)->x(), 200 + 5 + 2);
    window->close();
    QCOMPARE(App().settings.ListerSplitPos, qint16(200));
    QCOMPARE(App().settings.ListerPlacement[2], 9600);
    QCOMPARE(App().settings.ListerPlacement[3], 6000);
}

void TestFrmMyGetFile::fullAndSplitScreen()
{
    ListerTree tree;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    auto *treeView = Child<QTreeWidget>(*window, "dirTree");
    QVERIFY(treeView->isVisible());
    const int splitListLeft = List(*window)->x();
    window->findChild<QAction *>(QStringLiteral("cmdToggleScreen"))->trigger();
    QCOMPARE(Lister().ListerFullList, qint16(1));
    QVERIFY(!treeView->isVisible());
    QVERIFY(!Child<QLineEdit>(*window, "txtFileName")->isVisible());
    QCOMPARE(List(*window)->x(), treeView->x());
    QVERIFY(List(*window)->width() > window->width() - 40);
    window->ToggleScreen();
    QCOMPARE(Lister().ListerFullList, qint16(0));
    QVERIFY(treeView->isVisible());
    QCOMPARE(List(*window)->x(), splitListLeft);
}

void TestFrmMyGetFile::glyphscoutStartsOnTheFolder()
{
    ListerTree tree;
    QVERIFY(tree.AddFolder(QStringLiteral("my folder")));
    QVERIFY(tree.AddFile(QStringLiteral("my folder/a.txt")));
    QVERIFY(tree.AddFile(QStringLiteral("program/Glyphscout/glyphscout"), "#!/bin/sh\n"));
    QFile::setPermissions(tree.PathOf(QStringLiteral("program/Glyphscout/glyphscout")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    App().ProgramFolder = tree.PathOf(QStringLiteral("program"));
    RecordingStarter starter;
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.PathOf(QStringLiteral("my folder")));
    QTest::keyClick(List(*window), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(starter.starts.size(), 1);
    QCOMPARE(starter.starts.first().program, tree.PathOf(QStringLiteral("program/Glyphscout/glyphscout")));
    QCOMPARE(starter.starts.first().arguments, QStringList{tree.PathOf(QStringLiteral("my folder"))});
    QCOMPARE(starter.starts.first().folder, tree.PathOf(QStringLiteral("my folder")));
    // The tree knows the key too.
    QTest::keyClick(Child<QTreeWidget>(*window, "dirTree"), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(starter.starts.size(), 2);
    QVERIFY(messages.shown.isEmpty());
}

void TestFrmMyGetFile::glyphscoutMissing()
{
    ListerTree tree;
    QVERIFY(tree.AddFolder(QStringLiteral("program")));
    QVERIFY(tree.AddFolder(QStringLiteral("emptypath")));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tree.PathOf(QStringLiteral("emptypath"))));
    App().ProgramFolder = tree.PathOf(QStringLiteral("program"));
    RecordingStarter starter;
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    QTest::keyClick(List(*window), Qt::Key_U, Qt::AltModifier);
    qputenv("PATH", oldPath);
    QVERIFY(starter.starts.isEmpty());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text,
             FileMessageTexts::MissingFile(tree.PathOf(QStringLiteral("program/glyphscout"))));
}

void TestFrmMyGetFile::quickView_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("program"); // file name of the program started; empty: none
    QTest::addColumn<bool>("reread");
    QTest::newRow("five-letter extension") << QStringLiteral("photo.JPEG") << QStringLiteral("Pictara.exe") << true;
    QTest::newRow("text") << QStringLiteral("notes.txt") << QStringLiteral("Quirel.exe") << true;
    QTest::newRow("video") << QStringLiteral("film.avi") << QString() << true;
    QTest::newRow("program itself") << QStringLiteral("tool run.exe") << QStringLiteral("tool run.exe") << true;
}

void TestFrmMyGetFile::quickView()
{
    QFETCH(QString, file);
    QFETCH(QString, program);
    QFETCH(bool, reread);
    ListerTree tree;
    QVERIFY(tree.AddFile(file, "x"));
    // The suite programs found beside Lattica, as an installation on this system keeps them.
    for (const char *name : {"Pictara.exe", "Quirel.exe"})
        QVERIFY(tree.AddFile(QStringLiteral("program/") + QString::fromLatin1(name), "x"));
    App().ProgramFolder = tree.PathOf(QStringLiteral("program"));
    RecordingStarter starter;
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    SelectRows(*window, {RowOf(*window, file)}, RowOf(*window, file));
    // A file made meanwhile shows when the folder is read again.
    QVERIFY(tree.AddFile(QStringLiteral("later.bin")));
    QTest::keyClick(List(*window), Qt::Key_Space);
    QVERIFY(WaitForListing(*window));
    if (program.isEmpty()) {
        QVERIFY(starter.starts.isEmpty());
    } else {
        QCOMPARE(starter.starts.size(), 1);
        QCOMPARE(QFileInfo(starter.starts.first().program).fileName(), program);
        if (program != file)
            QCOMPARE(starter.starts.first().arguments, QStringList{tree.PathOf(file)});
        else
            QVERIFY(starter.starts.first().arguments.isEmpty());
    }
    QCOMPARE(RowOf(*window, QStringLiteral("later.bin")) >= 0, reread);
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(TestFrmMyGetFile)
#include "tst_frmmygetfile.moc"
