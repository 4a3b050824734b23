/*
 * Drives the renaming, copying, creating and deleting of files and folders against real trees on
 * disk. Each case checks what is on disk afterwards and usually the messages shown, and the cases
 * that build a dialog themselves mostly check whether it closed. Some tests construct a dialog
 * directly; others open the lister and reach the dialog through a key or a window method. In the
 * latter the handler for the modal dialog is registered first, because the call that opens it
 * returns only once the dialog is closed. The listing is then awaited before the window is read.
 */
#include "listerwindowtest.h"

#include "filechoice.h"
#include "filemessages.h"
#include "frmdupfile.h"
#include "frmnewdir.h"
#include "frmrendir.h"
#include "frmrenfile.h"
#include "nextmodal.h"
#include "recordingmessenger.h"

#include <QClipboard>
#include <QGroupBox>
#include <QStandardPaths>

using namespace listertest;

class TestListerDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { ResetListerValues(); }
    // Runs after the test function has returned, even a failed one, when its local tree is already
    // destroyed. It moves the process out of whatever folder was left current.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }
    void renameFile_data();
    void renameFile();
    void renameFileLength_data();
    void renameFileLength();
    void renameFileBuffersTheName();
    void renameFileThroughTheLister();
    void duplicateFile_data();
    void duplicateFile();
    void newFolder_data();
    void newFolder();
    void newFolderByEnter();
    void renameFolder_data();
    void renameFolder();
    void deleteFilesNamesWhatGoes_data();
    void deleteFilesNamesWhatGoes();
    void deleteFolder_data();
    void deleteFolder();

private:
    // A member and not a local, because the trash inside it has to last through all tests; the
    // folder is removed together with the test object.
    QTemporaryDir m_data;
};

void TestListerDialogs::initTestCase()
{
    // A private trash: deleted files go to $XDG_DATA_HOME/Trash.
    QVERIFY(m_data.isValid());
    // initTestCase() runs before all other slots, so the variable is set before the first
    // deletion. encodeName() gives the path in the byte encoding used for file names.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
}

void TestListerDialogs::renameFile_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message"); // the start of the message; empty: none
    QTest::addColumn<bool>("renamed");
    QTest::newRow("new name") << QStringLiteral("new.txt") << QString() << true;
    // The name is taken as typed: the file must exist with its blank at the end.
    QTest::newRow("trailing blank kept") << QStringLiteral("new.txt ") << QString() << true;
    // The unchanged name gets no special treatment; it counts as an existing file and is refused
    // with the warning.
    QTest::newRow("own name") << QStringLiteral("old.txt")
                              << QStringLiteral("A file with this name already exists in the current directory!\r\n\r\nold.txt\r\n")
                              << false;
    QTest::newRow("existing") << QStringLiteral("other.txt")
                              << QStringLiteral("A file with this name already exists in the current directory!\r\n\r\nother.txt\r\n")
                              << false;
    // The folder "sub" does exist, yet the name is refused: a rename cannot move the file to
    // another folder. Only the start of the message is given, as the reason follows it.
    QTest::newRow("slash") << QStringLiteral("sub/new.txt") << QStringLiteral("File:   old.txt\n\r\nError:   ") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("File:   old.txt\n\r\nError:   ") << false;
    // A name of blanks only is refused like an empty one, with the error message and not the
    // warning.
    QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("File:   old.txt\n\r\nError:   ") << false;
}

void TestListerDialogs::renameFile()
{
    QFETCH(QString, newName);
    QFETCH(QString, message);
    QFETCH(bool, renamed);
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("old.txt"), "old"));
    QVERIFY(tree.AddFile(QStringLiteral("other.txt"), "other"));
    QVERIFY(tree.AddFolder(QStringLiteral("sub")));
    RecordingMessenger messages;
    frmRenFile dialog(tree.Path(), QStringLiteral("old.txt"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter new name for file"));
    QCOMPARE(dialog.NameBox()->text(), QStringLiteral("old.txt"));
    // Shown first, because the later isVisible() check can tell a closed dialog from an open one
    // only if it was visible.
    dialog.show();
    dialog.NameBox()->setText(newName);
    QTest::keyClick(dialog.NameBox(), Qt::Key_Return); // Enter is "&Accept"
    // A refused name leaves the dialog open, so that it can be corrected.
    QCOMPARE(dialog.isVisible(), !renamed);
    QCOMPARE(App().DialogAccepted, qint16(renamed ? 1 : 0));
    // The comparison binds tighter than &&, so this reads: the new name exists and the old one is
    // gone. That tells a move from a copy, and is false in the "own name" row, where both are the
    // same file.
    QCOMPARE(tree.Exists(newName) && tree.Exists(QStringLiteral("old.txt")) == false, renamed);
    if (message.isEmpty()) {
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(dialog.NewName(), newName);
    } else {
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().text.startsWith(message), qPrintable(messages.shown.first().text));
        QVERIFY(tree.Exists(QStringLiteral("old.txt")));
        // The two kinds of refusal are told apart by their first word. An error has a varying
        // reason in the middle, so only its start and end are compared; a warning is fixed text
        // and is compared whole.
        if (message.startsWith(QLatin1String("File:"))) {
            QCOMPARE(messages.shown.first().icon, MessageIcon::Error);
            QVERIFY(messages.shown.first().text.endsWith(
                QStringLiteral("\n\r\nIs this file open elsewhere or access-protected ?")));
        } else {
            QCOMPARE(messages.shown.first().icon, MessageIcon::Warning);
            QCOMPARE(messages.shown.first().text, message);
        }
    }
}

void TestListerDialogs::renameFileLength_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("warning");
    QTest::newRow("short") << QStringLiteral("abc.txt") << QStringLiteral("3 characters") << QString();
    QTest::newRow("eight") << QStringLiteral("abcdefgh.txt") << QStringLiteral("8 characters") << QString();
    // The limit lies between this row and the one before: 8 characters pass without a warning, 9
    // do not.
    QTest::newRow("nine") << QStringLiteral("abcdefghi.txt") << QStringLiteral("9 characters")
                          << QStringLiteral("File name exceeds 8 chars.");
    QTest::newRow("no dot") << QStringLiteral("abcdefghij") << QStringLiteral("10 characters")
                            << QStringLiteral("File name exceeds 8 chars.");
    // The count stops at the first dot, not the last: "a.b.c.longer" counts as "a". The label has
    // no singular form.
    QTest::newRow("first dot counts") << QStringLiteral("a.b.c.longer") << QStringLiteral("1 characters") << QString();
}

void TestListerDialogs::renameFileLength()
{
    QFETCH(QString, name);
    QFETCH(QString, length);
    QFETCH(QString, warning);
    // The dialog is never shown and no file is made for it; setting the text is enough to update
    // both labels.
    frmRenFile dialog(QDir::tempPath(), QStringLiteral("x"));
    dialog.NameBox()->setText(name);
    QCOMPARE(dialog.LengthText(), length);
    QCOMPARE(dialog.WarningText(), warning);
}

void TestListerDialogs::renameFileBuffersTheName()
{
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("keep me.txt")));
    RecordingMessenger messages;
    frmRenFile dialog(tree.Path(), QStringLiteral("keep me.txt"));
    dialog.show();
    dialog.NameBox()->setText(QStringLiteral("changed.txt"));
    // Copies the file's original name, not the edited text in the box, then closes the dialog
    // without renaming anything.
    dialog.BufferName();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("keep me.txt"));
    QCOMPARE(messages.TextsShown(),
             QStringList{QStringLiteral("You can retrieve this record by pressing Ctrl-V or using the \"Paste\" option.")});
    QVERIFY(tree.Exists(QStringLiteral("keep me.txt")));
    QVERIFY(!tree.Exists(QStringLiteral("changed.txt")));
}

void TestListerDialogs::renameFileThroughTheLister()
{
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("a.txt")));
    QVERIFY(tree.AddFile(QStringLiteral("b.txt")));
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    // Rows count from 0, so this selects and focuses b.txt, the second name.
    SelectRows(*window, {1}, 1);
    // Has to be registered before the key press: F2 opens a modal dialog, and keyClick() does not
    // return until that dialog is closed.
    OnNextModal<frmRenFile>([](frmRenFile *dialog) {
        QCOMPARE(dialog->NameBox()->text(), QStringLiteral("b.txt"));
        dialog->NameBox()->setText(QStringLiteral("c.txt"));
        dialog->Accept();
    });
    QTest::keyClick(List(*window), Qt::Key_F2);
    // The folder is listed again after the rename, and the model can be read only when that has
    // finished.
    QVERIFY(WaitForListing(*window));
    QCOMPARE(window->Model()->Names(), Names({"a.txt", "c.txt"}));
}

void TestListerDialogs::duplicateFile_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("made");
    QTest::newRow("copy") << QStringLiteral("copy.txt") << QString() << true;
    // Names are compared with regard to case, so this is a different file and a copy is made. The
    // row needs a file system that tells the two apart.
    QTest::newRow("other case") << QStringLiteral("SOURCE.txt") << QString() << true;
    // The target exists here as well, but the check for the same name comes first and has its own
    // message.
    QTest::newRow("same name") << QStringLiteral("source.txt")
                               << QStringLiteral("Files must be different!\r\rSource :  source.txt\rTarget  :  source.txt\r")
                               << false;
    QTest::newRow("existing") << QStringLiteral("other.txt")
                              << QStringLiteral("A file with this name already exists in the current directory!\r\rother.txt\r")
                              << false;
    // If accepted, this would write outside the dialog's folder, into the root of the tree.
    QTest::newRow("slash") << QStringLiteral("../escaped.txt") << QStringLiteral("File:   source.txt\n\r\nError:   ")
                           << false;
}

void TestListerDialogs::duplicateFile()
{
    QFETCH(QString, newName);
    QFETCH(QString, message);
    QFETCH(bool, made);
    ListerTree tree;
    // The source lies one level down, so that a copy escaping through ".." would land inside the
    // tree, where the test can look for it.
    QVERIFY(tree.AddFile(QStringLiteral("dir/source.txt"), "source"));
    QVERIFY(tree.AddFile(QStringLiteral("dir/other.txt"), "other"));
    RecordingMessenger messages;
    frmDupFile dialog(tree.PathOf(QStringLiteral("dir")), QStringLiteral("source.txt"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter name for file duplicate"));
    dialog.show();
    dialog.NameBox()->setText(newName);
    QTest::keyClick(dialog.NameBox(), Qt::Key_Return);
    QCOMPARE(dialog.isVisible(), !made);
    QCOMPARE(App().DialogAccepted, qint16(made ? 1 : 0));
    // Checked in every row, though only the "slash" row could create this file.
    QVERIFY(!tree.Exists(QStringLiteral("escaped.txt")));
    if (made) {
        QVERIFY(messages.shown.isEmpty());
        QFile copy(tree.PathOf(QStringLiteral("dir/") + newName));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Comparing the bytes shows that the contents were copied and not just an empty file
        // created.
        QCOMPARE(copy.readAll(), QByteArray("source"));
    } else {
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().text.startsWith(message), qPrintable(messages.shown.first().text));
        // An error message ends in a reason that varies, so only the fixed messages are compared
        // in full.
        if (!message.startsWith(QLatin1String("File:")))
            QCOMPARE(messages.shown.first().text, message);
    }
}

void TestListerDialogs::newFolder_data()
{
    QTest::addColumn<QString>("typed"); // "@" stands for the folder's own path
    QTest::addColumn<QString>("made");  // relative to the tree; empty: nothing
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("open");
    QTest::newRow("plain") << QStringLiteral("fresh") << QStringLiteral("dir/fresh") << QString() << false;
    // A full path is used as it stands: the folder appears in the root of the tree, not below
    // "dir", where the dialog was opened.
    QTest::newRow("full path") << QStringLiteral("@/elsewhere") << QStringLiteral("elsewhere") << QString() << false;
    // An existing folder brings a warning, yet the dialog closes, unlike after the refusal in the
    // next row.
    QTest::newRow("existing") << QStringLiteral("old") << QString()
                              << QStringLiteral("This directory already exists!\r\n\r\nold") << false;
    QTest::newRow("refused") << QStringLiteral("a/b") << QString()
                             << QStringLiteral("Error creating directory:   a/b\n\r\nError:   ") << true;
}

void TestListerDialogs::newFolder()
{
    QFETCH(QString, typed);
    QFETCH(QString, made);
    QFETCH(QString, message);
    QFETCH(bool, open);
    ListerTree tree;
    QVERIFY(tree.AddFolder(QStringLiteral("dir/old")));
    // The rows are built before the tree exists, so its path can be filled in only here.
    typed.replace(QLatin1Char('@'), tree.Path());
    RecordingMessenger messages;
    frmNewDir dialog(tree.PathOf(QStringLiteral("dir")));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter name for new directory"));
    QCOMPARE(dialog.findChild<QGroupBox *>()->title(),
             QStringLiteral(" Current Dir. :  ") + tree.PathOf(QStringLiteral("dir")) + QStringLiteral(" "));
    dialog.show();
    dialog.NameBox()->setText(typed);
    // Calls Accept() directly, the way that reports an existing folder. Enter in the name box
    // passes over the same case in silence, as newFolderByEnter() shows.
    dialog.Accept();
    QCOMPARE(dialog.isVisible(), open);
    if (!made.isEmpty())
        QVERIFY(QFileInfo(tree.PathOf(made)).isDir());
    // For "a/b" not even the first part may be created, so a refusal leaves nothing half made.
    QVERIFY(!tree.Exists(QStringLiteral("dir/a")));
    if (message.isEmpty()) {
        QVERIFY(messages.shown.isEmpty());
    } else {
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().text.startsWith(message), qPrintable(messages.shown.first().text));
        // The icon goes with the state of the dialog: an error while it stays open, a warning when
        // it has closed.
        QCOMPARE(messages.shown.first().icon, open ? MessageIcon::Error : MessageIcon::Warning);
    }
}

void TestListerDialogs::newFolderByEnter()
{
    ListerTree tree;
    QVERIFY(tree.AddFolder(QStringLiteral("old")));
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    // Each handler serves one dialog, so the second call of NewFolder() below gets its own.
    OnNextModal<frmNewDir>([](frmNewDir *dialog) {
        dialog->NameBox()->setText(QStringLiteral("old"));
        QTest::keyClick(dialog->NameBox(), Qt::Key_Return); // exists: nothing said
    });
    window->NewFolder();
    QVERIFY(WaitForListing(*window));
    OnNextModal<frmNewDir>([](frmNewDir *dialog) {
        dialog->NameBox()->setText(QStringLiteral("made by enter"));
        QTest::keyClick(dialog->NameBox(), Qt::Key_Return);
    });
    window->NewFolder();
    QVERIFY(WaitForListing(*window));
    // Covers both rounds: neither the name that existed nor the new one brought up a message.
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(QFileInfo(tree.PathOf(QStringLiteral("made by enter"))).isDir());
    // The lister stays in the folder where the new one was made.
    QCOMPARE(Child<QLineEdit>(*window, "txtFullPath")->text(), tree.Path());
}

void TestListerDialogs::renameFolder_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("listed"); // relative to the tree
    QTest::newRow("renamed") << QStringLiteral("new name") << QString() << QStringLiteral("new name");
    QTest::newRow("existing") << QStringLiteral("other")
                              << QStringLiteral("A directory with this name already exists on the current drive!\r\r@/other\r")
                              << QStringLiteral("old");
    // There is no folder "x", so the rename fails. The message quotes both full paths, and the
    // lister stays on "old".
    QTest::newRow("slash") << QStringLiteral("x/y")
                           << QStringLiteral("Error trying to rename directory\r\n\r\n@/old\r\n\r\nTo \r\n\r\n@/x/y"
                                             "\r\n\r\nIs this drive access-protected ?\r\n\r\n")
                           << QStringLiteral("old");
}

void TestListerDialogs::renameFolder()
{
    QFETCH(QString, newName);
    QFETCH(QString, message);
    QFETCH(QString, listed);
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("old/inside.txt")));
    QVERIFY(tree.AddFolder(QStringLiteral("other")));
    message.replace(QLatin1Char('@'), tree.Path());
    RecordingMessenger messages;
    // The lister opens on the folder itself, so F2 in the tree applies to "old".
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.PathOf(QStringLiteral("old")));
    // Capturing by reference is sound here, since the handler runs inside keyClick() below, while
    // the locals are still alive.
    OnNextModal<frmRenDir>([&](frmRenDir *dialog) {
        QCOMPARE(dialog->NameBox()->text(), QStringLiteral("old"));
        dialog->NameBox()->setText(newName);
        dialog->Accept();
        // A refused dialog stays open, and its modal loop would keep keyClick() from returning, so
        // it has to be dismissed here.
        if (dialog->isVisible())
            dialog->reject(); // refused: the user gives up
    });
    QTest::keyClick(Child<QWidget>(*window, "dirTree"), Qt::Key_F2);
    QVERIFY(WaitForListing(*window));
    QCOMPARE(messages.TextsShown(), message.isEmpty() ? QStringList() : QStringList{message});
    // After a rename the lister follows the folder to its new path; after a refusal it shows the
    // old one. The file inside is listed either way.
    QCOMPARE(Child<QLineEdit>(*window, "txtFullPath")->text(), tree.PathOf(listed));
    QCOMPARE(window->Model()->Names(), QStringList{QStringLiteral("inside.txt")});
}

void TestListerDialogs::deleteFilesNamesWhatGoes_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("focused");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    // The question names c.txt, the selected row 2, and not a.txt, which merely has the focus.
    QTest::newRow("one selected, another focused") << QList<int>{2} << 0 << QStringLiteral("Delete this file ?\r\n\r\nc.txt")
                                                   << Names({"a.txt", "b.txt", "d.txt"});
    QTest::newRow("three") << QList<int>{0, 1, 3} << 3 << QStringLiteral("Delete   >   3   <   files ?")
                           << QStringList{QStringLiteral("c.txt")};
    // With nothing selected the focused file is not taken instead: the count is 0, and all four
    // files stay even though the answer is Yes.
    QTest::newRow("none") << QList<int>{} << 1 << QStringLiteral("Delete   >   0   <   files ?")
                          << Names({"a.txt", "b.txt", "c.txt", "d.txt"});
}

void TestListerDialogs::deleteFilesNamesWhatGoes()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, focused);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    ListerTree tree;
    for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        QVERIFY(tree.AddFile(QString::fromLatin1(name), name));
    RecordingMessenger messages;
    // The answer must be in place before the Delete key, as the question is asked while that key
    // is handled.
    messages.Answer(MessageButton::Yes);
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    SelectRows(*window, selected, focused);
    QTest::keyClick(List(*window), Qt::Key_Delete);
    QVERIFY(WaitForListing(*window));
    QCOMPARE(messages.TextsShown(), QStringList{question});
    // The default is No, so pressing Enter by reflex deletes nothing.
    QCOMPARE(messages.shown.first().defaultButton, MessageButton::No);
    QCOMPARE(window->Model()->Names(), left);
    // What went is in the private trash, with its trash record.
    const QString trash = m_data.path() + QStringLiteral("/Trash");
    for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        const QString file = QString::fromLatin1(name);
        if (left.contains(file))
            continue;
        QVERIFY(!tree.Exists(file));
        QDir files(trash + QStringLiteral("/files"));
        // Matches the base name with anything after it, because a trash may store a file under a
        // changed name if its own is taken.
        const QStringList kept = files.entryList({QFileInfo(file).completeBaseName() + QStringLiteral("*")}, QDir::Files);
        QVERIFY2(!kept.isEmpty(), qPrintable(file));
        // The record bears the name the file has in the trash, so it is looked up by the name
        // found there and not by the original.
        QVERIFY(QFile::exists(trash + QStringLiteral("/info/") + kept.first() + QStringLiteral(".trashinfo")));
        for (const QString &name : kept)
            QFile::remove(files.filePath(name));
    }
}

void TestListerDialogs::deleteFolder_data()
{
    QTest::addColumn<QString>("folder"); // relative to the tree; "/" the root
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("gone");
    const QString confirm = QStringLiteral("Do you wish to delete this folder ?\r\n\r\n@/box\r\n");
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("*.*")
                          << QStringList{QStringLiteral("You cannot delete the root folder!")} << false;
    // The refusal comes before any question: files in the listing are enough to stop the deletion.
    QTest::newRow("files listed") << QStringLiteral("full") << QStringLiteral("*.*")
                                  << QStringList{QStringLiteral("You can only delete an empty folder.")} << false;
    // The pattern hides kept.txt, so the listing looks empty and the question is asked. The
    // removal itself then fails because the folder still holds the file, which gives the second
    // message.
    QTest::newRow("files not matching") << QStringLiteral("box") << QStringLiteral("*.tbx")
                                        << QStringList{confirm,
                                                       QStringLiteral("There was an error attempting to remove the "
                                                                      "following folder.\r\n\r\n@/box\r\n\r\nMaybe it "
                                                                      "is not a terminal node in the drive tree ?\r\n")}
                                        << false;
    QTest::newRow("empty") << QStringLiteral("box") << QStringLiteral("*.*") << QStringList{confirm} << true;
}

void TestListerDialogs::deleteFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, pattern);
    QFETCH(QStringList, messages);
    QFETCH(bool, gone);
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("full/a.txt")));
    QVERIFY(tree.AddFolder(QStringLiteral("box")));
    // Only this row puts a file into "box"; in the "empty" row the same folder has to be really
    // empty.
    if (QTest::currentDataTag() == QByteArray("files not matching"))
        QVERIFY(tree.AddFile(QStringLiteral("box/kept.txt")));
    for (QString &text : messages)
        text.replace(QLatin1Char('@'), tree.Path());
    RecordingMessenger recorder;
    recorder.Answer(MessageButton::Yes);
    const QString path = folder == QLatin1String("/") ? QStringLiteral("/") : tree.PathOf(folder);
    auto window = OpenLister(ChoiceDirectoryListing, 99, path);
    auto *patterns = Child<QComboBox>(*window, "txtSearchSpec");
    // Typing a pattern and pressing Enter lists the folder again. That must be finished before
    // DeleteFolder(), whose result depends on the files listed.
    patterns->lineEdit()->setText(pattern);
    QTest::keyClick(patterns->lineEdit(), Qt::Key_Return);
    QVERIFY(WaitForListing(*window));
    // Drops anything recorded while opening and listing, so that only the messages of
    // DeleteFolder() are compared.
    recorder.shown.clear();
    window->DeleteFolder();
    QVERIFY(WaitForListing(*window));
    QCOMPARE(recorder.TextsShown(), messages);
    // Selects the rows in which the question was asked: "files not matching" has two messages, and
    // "empty" has one but is gone. The two early refusals have one message and stay.
    if (messages.size() > 1 || gone)
        QCOMPARE(recorder.shown.first().title, QStringLiteral("Please confirm"));
    QCOMPARE(!QFileInfo(path).exists(), gone);
    // The deleted folder cannot remain on show, so the lister moves up to its parent, here the
    // root of the tree.
    if (gone)
        QCOMPARE(Child<QLineEdit>(*window, "txtFullPath")->text(), tree.Path());
}

QTEST_MAIN(TestListerDialogs)
#include "tst_listerdialogs.moc"
