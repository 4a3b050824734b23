/*
 * Runs the lister's file operations on real files in a temporary tree and checks both the returned
 * result and what is left on disk. Before each test init() builds a fresh tree and points
 * XDG_DATA_HOME into it, so that trashed files land under the tree's "data" folder and not in the
 * user's own trash; cleanup() undoes both. The table-driven tests lay out the same files for each
 * row and let the row choose the names. A refused operation must give a reason and leave the files
 * as they were, which is why the failure branches read contents back.
 */
#include "fileoperations.h"
#include "listertree.h"

#include "filebytes.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

using listertest::ListerTree;

// Init() and cleanup() run around each test and around each row of a table, so no row sees files
// made by another. The _data slots run outside that pair, when m_tree is null, and must not use
// the tree.
class TestFileOperations : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void isPlainEntryName_data();
    void isPlainEntryName();
    void trashMovesTheFileIntoThePrivateTrash();
    void trashMakesTheDataFolderFirst();
    void trashTakesAnUndecodableName();
    void failingTrashKeepsAnUndecodableName();
    void failingTrashKeepsTheFile_data();
    void failingTrashKeepsTheFile();
    void removeEmptyFolder();
    void removeRefusesANonEmptyFolder();
    void removeRefusesRoots_data();
    void removeRefusesRoots();
    void renameInFolder_data();
    void renameInFolder();
    void renameNeverReplaces();
    void renameFolder();
    void makeFolder_data();
    void makeFolder();
    void duplicate_data();
    void duplicate();

private:
    void SetDataHome(const QString &folder);

    // Owned here; set by init(), deleted and nulled by cleanup(). It lives on the heap so that a
    // new tree can be made for each run.
    ListerTree *m_tree = nullptr;
    // The value from before init(). Null means the variable was not set, which differs from set
    // but empty.
    QByteArray m_oldDataHome;
};

void TestFileOperations::init()
{
    m_tree = new ListerTree;
    QVERIFY(m_tree->IsValid());
    // Must be read before SetDataHome() overwrites the variable. The "data" folder is only named
    // here, not created, so the trash code has to make it.
    m_oldDataHome = qgetenv("XDG_DATA_HOME");
    SetDataHome(m_tree->PathOf(QStringLiteral("data")));
}

void TestFileOperations::cleanup()
{
    // An unset variable has to be removed again: putting back an empty value would leave it
    // defined.
    if (m_oldDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    // The destructor deletes the whole tree from disk, including trashed files and names that are
    // not valid UTF-8.
    delete m_tree;
    m_tree = nullptr;
}

// Redirects the trash by way of the environment, then asks Qt for the folder to prove that the
// change took effect; otherwise a test could move files into the real trash. A failed compare
// marks the test as failed but returns only from this helper, so the caller runs on. Tests may
// call it again to replace the folder chosen by init(), as the saved old value stays untouched.
void TestFileOperations::SetDataHome(const QString &folder)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), folder);
}

void TestFileOperations::isPlainEntryName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::newRow("ordinary") << QStringLiteral("notes.txt") << true;
    // Blanks are legal at the end of a name and must not be trimmed away; only a name made of
    // nothing but blanks is refused, as below.
    QTest::newRow("trailing blanks") << QStringLiteral("notes ") << true;
    QTest::newRow("leading dot") << QStringLiteral(".profile") << true;
    QTest::newRow("three dots") << QStringLiteral("...") << true;
    // Only the exact names "." and ".." are special to the file system, so ". " and "..." are
    // ordinary.
    QTest::newRow("dot and blank") << QStringLiteral(". ") << true;
    QTest::newRow("question mark") << QStringLiteral("what?") << true;
    QTest::newRow("backslash is a letter here") << QStringLiteral("a\\b") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks only") << QStringLiteral("   ") << false;
    QTest::newRow("slash") << QStringLiteral("sub/name") << false;
    QTest::newRow("leading slash") << QStringLiteral("/etc") << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    // The NUL is joined on as a QChar to keep it inside the string. A system call stops reading a
    // path at NUL, so "a", NUL, "b" would act on the file "a".
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b") << false;
}

void TestFileOperations::isPlainEntryName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainEntryName(name), plain);
}

// A trashed file has two parts: the contents under Trash/files and a record under Trash/info that
// tells where it came from. Both are checked, since without the record the file could not be put
// back in its old place.
void TestFileOperations::trashMovesTheFileIntoThePrivateTrash()
{
    QVERIFY(m_tree->AddFile(QStringLiteral("work/old report.txt"), "contents"));
    const QString path = m_tree->PathOf(QStringLiteral("work/old report.txt"));

    const FileOpResult result = SendFileToRecycleBin(path);
    QVERIFY2(result.ok, qPrintable(result.reason));
    QVERIFY(result.reason.isEmpty());
    QVERIFY(!m_tree->Exists(QStringLiteral("work/old report.txt")));
    const QString trashed = m_tree->PathOf(QStringLiteral("data/Trash/files/old report.txt"));
    QCOMPARE(ReadBytes(trashed), QByteArray("contents"));
    const QByteArray info =
        ReadBytes(m_tree->PathOf(QStringLiteral("data/Trash/info/old report.txt.trashinfo")));
    QVERIFY2(info.startsWith("[Trash Info]"), info.constData());
    // The leading line break ties the match to the start of a line. The path is expected byte for
    // byte, so the blank in "old report.txt" stands as a blank and not as %20.
    QVERIFY2(info.contains("\nPath=" + QFile::encodeName(path) + '\n'), info.constData());
    // Only the key is looked for, because the time differs from run to run.
    QVERIFY(info.contains("DeletionDate="));
}

void TestFileOperations::trashMakesTheDataFolderFirst()
{
    // A data folder that does not exist yet (a fresh account) is made, not replaced by a
    // trash under the current folder.
    const QString dataHome = m_tree->PathOf(QStringLiteral("fresh/deeper/data"));
    // Replaces the folder set by init(). Three levels, "fresh", "deeper" and "data", are missing
    // at this point, so making just the last one would not be enough.
    SetDataHome(dataHome);
    QVERIFY(m_tree->AddFile(QStringLiteral("work/a.txt"), "a"));
    // An empty current folder acts as a trap: a trash made at a relative path would show up in it.
    QVERIFY(m_tree->AddFolder(QStringLiteral("cwd")));
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_tree->PathOf(QStringLiteral("cwd"))));
    const FileOpResult result = SendFileToRecycleBin(m_tree->PathOf(QStringLiteral("work/a.txt")));
    // Put back before the checks below, because a failing check leaves the function at once and
    // the process would stay in a folder that cleanup() deletes.
    QDir::setCurrent(oldCurrent);

    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(ReadBytes(dataHome + QStringLiteral("/Trash/files/a.txt")), QByteArray("a"));
    // Hidden entries are asked for as well, since a stray trash folder could have a name that
    // starts with a dot.
    QVERIFY(QDir(m_tree->PathOf(QStringLiteral("cwd")))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestFileOperations::trashTakesAnUndecodableName()
{
    QVERIFY(m_tree->AddFolder(QStringLiteral("work")));
    QVERIFY(m_tree->AddFile(QStringLiteral("work/keep"), "k"));
    const QString folder = m_tree->PathOf(QStringLiteral("work"));
    // The byte 0xE9 opens a three-byte sequence in UTF-8, but "s" and "." cannot continue one, so
    // the name does not decode. A \x escape swallows all hex digits after it; the letters that
    // follow here are none, so each escape ends where it should.
    const QByteArray raw("r\xe9sum\xe9.txt");
    const QByteArray rawPath = QFile::encodeName(folder) + '/' + raw;
    // Made with a plain system call because the name cannot pass through a QString unchanged.
    // O_EXCL makes the call fail if the name is already there.
    const int fd = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "cv", 2), ssize_t(2));
    ::close(fd);

    const FileOpResult result = SendRawFileToRecycleBin(folder, raw);
    QVERIFY2(result.ok, qPrintable(result.reason));
    struct stat st;
    // Exists() takes a QString and could not name this file, so the raw path is looked up
    // directly.
    QVERIFY(::lstat(rawPath.constData(), &st) != 0);
    // Qt lists decodable names only, so this also shows that the file was not left in the folder
    // under some readable new name.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("keep")});
    const QStringList trashed =
        QDir(m_tree->PathOf(QStringLiteral("data/Trash/files"))).entryList(QDir::Files);
    // The name given in the trash is left open; the test wants exactly one entry, listed by Qt and
    // thus readable, and finds it by position.
    QCOMPARE(trashed.size(), 1);
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("data/Trash/files/")) + trashed.first()),
             QByteArray("cv"));

    // A name that is valid UTF-8 goes the ordinary way.
    QVERIFY(SendRawFileToRecycleBin(folder, QByteArray("keep")).ok);
    QVERIFY(!m_tree->Exists(QStringLiteral("work/keep")));
    // The first call moved "keep" away, so a second one has no source and must fail.
    QVERIFY(!SendRawFileToRecycleBin(folder, QByteArray("keep")).ok);
    // From "work" this would mean the tree's own top folder, with everything in it.
    QVERIFY(!SendRawFileToRecycleBin(folder, QByteArray("..")).ok);
}

// The counterpart of the test above: when the trash cannot be made, the file has to end up under
// its old bytes again or never have left them.
void TestFileOperations::failingTrashKeepsAnUndecodableName()
{
    QVERIFY(m_tree->AddFile(QStringLiteral("plain"), "not a folder"));
    // Lies below the regular file "plain", so no folder can be created there and the trash has no
    // place to go.
    SetDataHome(m_tree->PathOf(QStringLiteral("plain/data")));
    QVERIFY(m_tree->AddFolder(QStringLiteral("work")));
    const QString folder = m_tree->PathOf(QStringLiteral("work"));
    // Here 0xEF opens a three-byte sequence that "v" cannot continue, so again the name is not
    // valid UTF-8.
    const QByteArray raw("na\xefve.txt");
    const QByteArray rawPath = QFile::encodeName(folder) + '/' + raw;
    const int fd = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "n", 1), ssize_t(1));
    ::close(fd);

    const FileOpResult result = SendRawFileToRecycleBin(folder, raw);
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    // Still there under its own bytes; no readable stand-in name is left beside it
    // (a directory listing of Qt shows no undecodable names, so it must show nothing).
    struct stat st;
    QCOMPARE(::lstat(rawPath.constData(), &st), 0);
    // One byte, the "n" written above: the file is whole and not an empty shell created again
    // under the same name.
    QCOMPARE(st.st_size, off_t(1));
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestFileOperations::failingTrashKeepsTheFile_data()
{
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("file");

    // Run as root, permissions stop nothing; a folder below a regular file cannot exist.
    QTest::newRow("data folder below a regular file")
        << QStringLiteral("plain/data") << QStringLiteral("work/a.txt");
    QTest::newRow("data folder is a regular file")
        << QStringLiteral("plain") << QStringLiteral("work/a.txt");
    // The data folder "blocked" is usable in this row; only the step from there to its "Trash"
    // folder fails, because a file has that name.
    QTest::newRow("trash folder is a regular file")
        << QStringLiteral("blocked") << QStringLiteral("work/a.txt");
    // The only row with a usable trash place: here the source is missing, and that too must be
    // reported as a failure.
    QTest::newRow("file that is not there")
        << QStringLiteral("data") << QStringLiteral("work/missing.txt");
}

// All the obstacles are built for each row, and the row picks one through its data folder.
// "work/a.txt" is there even when the row names another file, so the contents check after the call
// holds for all of them.
void TestFileOperations::failingTrashKeepsTheFile()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, file);
    QVERIFY(m_tree->AddFile(QStringLiteral("plain"), "not a folder"));
    QVERIFY(m_tree->AddFile(QStringLiteral("blocked/Trash"), "not a folder"));
    QVERIFY(m_tree->AddFile(QStringLiteral("work/a.txt"), "a"));
    SetDataHome(m_tree->PathOf(dataHome));
    QVERIFY(m_tree->AddFolder(QStringLiteral("cwd")));
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_tree->PathOf(QStringLiteral("cwd"))));
    const FileOpResult result = SendFileToRecycleBin(m_tree->PathOf(file));
    QDir::setCurrent(oldCurrent);

    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("work/a.txt"))), QByteArray("a"));
    // The file that stood in the way must not be replaced by a folder to make room for the trash.
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("plain"))), QByteArray("not a folder"));
    // No stray trash under the current folder either.
    QVERIFY(QDir(m_tree->PathOf(QStringLiteral("cwd")))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestFileOperations::removeEmptyFolder()
{
    QVERIFY(m_tree->AddFolder(QStringLiteral("parent/empty")));
    const FileOpResult result = RemoveEmptyFolder(m_tree->PathOf(QStringLiteral("parent/empty")));
    QVERIFY2(result.ok, qPrintable(result.reason));
    QVERIFY(!m_tree->Exists(QStringLiteral("parent/empty")));
    // Only the named folder goes; a parent that becomes empty by it stays.
    QVERIFY(m_tree->Exists(QStringLiteral("parent")));

    // The folder is gone by now. Already missing counts as a failure with a reason, not as a
    // success.
    const FileOpResult again = RemoveEmptyFolder(m_tree->PathOf(QStringLiteral("parent/empty")));
    QVERIFY(!again.ok);
    QVERIFY(!again.reason.isEmpty());
}

void TestFileOperations::removeRefusesANonEmptyFolder()
{
    // Files that a pattern hides still make the folder non-empty.
    QVERIFY(m_tree->AddFile(QStringLiteral("full/hidden.dat"), "keep me"));
    // A file one level down shows that nothing inside is deleted on the way to the refusal, not
    // even in subfolders.
    QVERIFY(m_tree->AddFile(QStringLiteral("full/sub/deep.txt"), "me too"));
    const FileOpResult result = RemoveEmptyFolder(m_tree->PathOf(QStringLiteral("full")));
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("full/hidden.dat"))), QByteArray("keep me"));
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("full/sub/deep.txt"))), QByteArray("me too"));

    // A path to a regular file is refused too; the call must not fall back to deleting the file.
    QVERIFY(m_tree->AddFile(QStringLiteral("afile"), "x"));
    QVERIFY(!RemoveEmptyFolder(m_tree->PathOf(QStringLiteral("afile"))).ok);
    QVERIFY(m_tree->Exists(QStringLiteral("afile")));
}

void TestFileOperations::removeRefusesRoots_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("root") << QStringLiteral("/");
    // This row and the next write the root in other ways, so comparing the text with "/" alone
    // would not catch them.
    QTest::newRow("root written twice") << QStringLiteral("//");
    QTest::newRow("root through a dot dot") << QStringLiteral("/tmp/..");
    // This is the real home folder of whoever runs the test, not one inside the tree.
    QTest::newRow("home folder") << QDir::homePath();
    // Qt reads an empty path as the current folder, so it has to be refused before a QDir is made
    // of it.
    QTest::newRow("empty") << QString();
}

void TestFileOperations::removeRefusesRoots()
{
    QFETCH(QString, path);
    const FileOpResult result = RemoveEmptyFolder(path);
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    // Checked after each row, as the paths here lie outside the temporary tree and cleanup() could
    // not bring them back.
    QVERIFY(QDir::home().exists());
}

void TestFileOperations::renameInFolder_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("ok");

    QTest::newRow("plain rename") << QStringLiteral("a") << QStringLiteral("b") << true;
    QTest::newRow("trailing blank kept") << QStringLiteral("a") << QStringLiteral("b ") << true;
    QTest::newRow("from the name with a blank")
        << QStringLiteral("a ") << QStringLiteral("c") << true;
    // On a file system that tells letter case apart, "A" is a free name, so this is an ordinary
    // rename.
    QTest::newRow("letter case only") << QStringLiteral("a") << QStringLiteral("A") << true;
    QTest::newRow("into a subfolder") << QStringLiteral("a") << QStringLiteral("sub/a") << false;
    QTest::newRow("up a level") << QStringLiteral("a") << QStringLiteral("../a") << false;
    QTest::newRow("dot") << QStringLiteral("a") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("a") << QStringLiteral("..") << false;
    QTest::newRow("blank") << QStringLiteral("a") << QStringLiteral("  ") << false;
    // The target differs from the source by one blank and already exists. Code that trims names
    // would mix the two up.
    QTest::newRow("onto the other file") << QStringLiteral("a") << QStringLiteral("a ") << false;
    // Changing nothing is reported as a failure, so the caller cannot take it for a rename that
    // was done.
    QTest::newRow("onto itself") << QStringLiteral("a") << QStringLiteral("a") << false;
    QTest::newRow("missing source") << QStringLiteral("zz") << QStringLiteral("b") << false;
}

void TestFileOperations::renameInFolder()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(bool, ok);
    // "a" and "a " are two different files.
    QVERIFY(m_tree->AddFile(QStringLiteral("dir/a"), "first"));
    QVERIFY(m_tree->AddFile(QStringLiteral("dir/a "), "second"));
    // The folder really exists, so "sub/a" would be a reachable target: it must be refused for its
    // form, not for a missing folder. Together with the two files it makes three entries in "dir".
    QVERIFY(m_tree->AddFolder(QStringLiteral("dir/sub")));
    const QString folder = m_tree->PathOf(QStringLiteral("dir"));
    // Read before the call, since afterwards the old name is gone.
    const QByteArray before = ReadBytes(folder + QLatin1Char('/') + oldName);

    const FileOpResult result = RenameInFolder(folder, oldName, newName);
    QCOMPARE(result.ok, ok);
    // The reason is empty exactly when the operation succeeded; the rename, create and copy tests
    // all hold to this.
    QCOMPARE(result.reason.isEmpty(), ok);
    // Starts as the untouched state and is changed only for a success. Renaming "a " to "c" drops
    // "a " and adds "c", leaving "a" and "c"; a refusal leaves both names in place.
    QStringList expected{QStringLiteral("a"), QStringLiteral("a ")};
    if (ok) {
        expected.removeOne(oldName);
        expected.append(newName);
        QCOMPARE(ReadBytes(folder + QLatin1Char('/') + newName), before);
    }
    // The new name was appended at the end, while the listing comes sorted by name, so both need
    // the same order: after "a" becomes "A" the list is "A", "a ".
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    // Nothing went elsewhere, and the other file kept its contents.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
    QVERIFY(QDir(m_tree->PathOf(QStringLiteral("dir/sub"))).isEmpty());
    if (!ok) {
        QCOMPARE(ReadBytes(folder + QStringLiteral("/a")), QByteArray("first"));
        QCOMPARE(ReadBytes(folder + QStringLiteral("/a ")), QByteArray("second"));
    }
}

// The system's plain rename() replaces an existing target file without asking. RenameInFolder has
// to refuse instead, and both files must still hold their own contents.
void TestFileOperations::renameNeverReplaces()
{
    QVERIFY(m_tree->AddFile(QStringLiteral("dir/source.txt"), "source"));
    QVERIFY(m_tree->AddFile(QStringLiteral("dir/target.txt"), "target"));
    const FileOpResult result =
        RenameInFolder(m_tree->PathOf(QStringLiteral("dir")), QStringLiteral("source.txt"),
                       QStringLiteral("target.txt"));
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("dir/source.txt"))), QByteArray("source"));
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("dir/target.txt"))), QByteArray("target"));
}

void TestFileOperations::renameFolder()
{
    QVERIFY(m_tree->AddFile(QStringLiteral("old/inside.txt"), "in"));
    // Left empty on purpose: the system's rename() may put a folder in place of an empty one, so
    // only an explicit refusal passes here. A filled folder would make the system call fail by
    // itself.
    QVERIFY(m_tree->AddFolder(QStringLiteral("taken")));
    QVERIFY(m_tree->AddFile(QStringLiteral("takenfile"), "t"));

    FileOpResult result = RenameFolder(m_tree->PathOf(QStringLiteral("old")),
                                       m_tree->PathOf(QStringLiteral("taken")));
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    // The same source is used again, which works only because the first refusal left it in place.
    result = RenameFolder(m_tree->PathOf(QStringLiteral("old")),
                          m_tree->PathOf(QStringLiteral("takenfile")));
    QVERIFY(!result.ok);
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("takenfile"))), QByteArray("t"));
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("old/inside.txt"))), QByteArray("in"));

    // The blank at the end has to survive into the new name. Reading "inside.txt" through the new
    // path shows that the contents moved along with the folder.
    result = RenameFolder(m_tree->PathOf(QStringLiteral("old")),
                          m_tree->PathOf(QStringLiteral("new name ")));
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("new name /inside.txt"))), QByteArray("in"));
    QVERIFY(!m_tree->Exists(QStringLiteral("old")));

    result = RenameFolder(m_tree->PathOf(QStringLiteral("missing")),
                          m_tree->PathOf(QStringLiteral("other")));
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
}

void TestFileOperations::makeFolder_data()
{
    QTest::addColumn<QString>("nameOrPath"); // "@" stands for the tree's folder
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("made"); // relative to the tree; empty: nothing made

    QTest::newRow("name in the base")
        << QStringLiteral("New") << true << QStringLiteral("base/New");
    QTest::newRow("trailing blank kept")
        << QStringLiteral("New ") << true << QStringLiteral("base/New ");
    QTest::newRow("full path") << QStringLiteral("@/elsewhere") << true
                               << QStringLiteral("elsewhere");
    // Input is either a single name, placed in the base folder, or a full path. "a/b" is neither
    // and is refused.
    QTest::newRow("relative path refused") << QStringLiteral("a/b") << false << QString();
    QTest::newRow("parent refused") << QStringLiteral("../up") << false << QString();
    QTest::newRow("dot dot refused") << QStringLiteral("..") << false << QString();
    QTest::newRow("blank refused") << QStringLiteral(" ") << false << QString();
    QTest::newRow("exists as folder") << QStringLiteral("existing") << false << QString();
    QTest::newRow("exists as file") << QStringLiteral("file.txt") << false << QString();
    QTest::newRow("full path below a file")
        << QStringLiteral("@/base/file.txt/sub") << false << QString();
    // Only the last level may be created; missing parents are not made on the way.
    QTest::newRow("full path, parent missing")
        << QStringLiteral("@/no/such/parent") << false << QString();
}

void TestFileOperations::makeFolder()
{
    QFETCH(QString, nameOrPath);
    QFETCH(bool, ok);
    QFETCH(QString, made);
    QVERIFY(m_tree->AddFolder(QStringLiteral("base/existing")));
    QVERIFY(m_tree->AddFile(QStringLiteral("base/file.txt"), "f"));
    // The tree's path is known only once init() has run, so the rows carry "@" and it is filled in
    // here: "@/elsewhere" becomes the tree's path followed by "/elsewhere".
    nameOrPath.replace(QLatin1Char('@'), m_tree->Path());

    const QStringList before =
        QDir(m_tree->Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const FileOpResult result = MakeFolder(m_tree->PathOf(QStringLiteral("base")), nameOrPath);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.reason.isEmpty(), ok);
    if (ok) {
        QVERIFY(QFileInfo(m_tree->PathOf(made)).isDir());
    } else {
        // Two listings are needed to catch a stray folder: "../up" would appear beside "base",
        // while "a/b" would leave an "a" inside it.
        QCOMPARE(QDir(m_tree->Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // The extra parentheses around the list keep its comma from splitting the macro's
        // arguments.
        QCOMPARE(QDir(m_tree->PathOf(QStringLiteral("base")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("existing"), QStringLiteral("file.txt")}));
        QCOMPARE(ReadBytes(m_tree->PathOf(QStringLiteral("base/file.txt"))), QByteArray("f"));
    }
}

void TestFileOperations::duplicate_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("ok");

    QTest::newRow("copy") << QStringLiteral("a") << QStringLiteral("copy of a") << true;
    QTest::newRow("copy of the blank-ended name")
        << QStringLiteral("a ") << QStringLiteral("b") << true;
    QTest::newRow("letter case only") << QStringLiteral("a") << QStringLiteral("A") << true;
    // Opening the target for writing would empty the very file that is being copied, so the same
    // name has to be refused before that.
    QTest::newRow("same name") << QStringLiteral("a") << QStringLiteral("a") << false;
    // The source is the name that ends in a blank. If that blank were trimmed, the call would look
    // like a copy of "a" onto itself.
    QTest::newRow("onto the other file") << QStringLiteral("a ") << QStringLiteral("a") << false;
    QTest::newRow("onto an existing file")
        << QStringLiteral("a") << QStringLiteral("other") << false;
    QTest::newRow("into a subfolder") << QStringLiteral("a") << QStringLiteral("sub/a") << false;
    QTest::newRow("up a level") << QStringLiteral("a") << QStringLiteral("../a") << false;
    QTest::newRow("dot") << QStringLiteral("a") << QStringLiteral(".") << false;
    QTest::newRow("missing source") << QStringLiteral("zz") << QStringLiteral("yy") << false;
}

void TestFileOperations::duplicate()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(bool, ok);
    QVERIFY(m_tree->AddFile(QStringLiteral("dir/a"), "first"));
    QVERIFY(m_tree->AddFile(QStringLiteral("dir/a "), "second"));
    QVERIFY(m_tree->AddFile(QStringLiteral("dir/other"), "other"));
    QVERIFY(m_tree->AddFolder(QStringLiteral("dir/sub")));
    const QString folder = m_tree->PathOf(QStringLiteral("dir"));

    const FileOpResult result = DuplicateFile(folder, oldName, newName);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.reason.isEmpty(), ok);
    // Unlike a rename, a copy takes no name away: the list either stays at three or grows by the
    // new one. Copying "a" to "A" gives "A", "a", "a " and "other".
    QStringList expected{QStringLiteral("a"), QStringLiteral("a "), QStringLiteral("other")};
    if (ok) {
        expected.append(newName);
        // The source stays in place, so it can be read after the call and needs no saved contents.
        QCOMPARE(ReadBytes(folder + QLatin1Char('/') + newName),
                 ReadBytes(folder + QLatin1Char('/') + oldName));
    }
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    // The source and every file that was there keep their contents.
    QCOMPARE(ReadBytes(folder + QStringLiteral("/a")), QByteArray("first"));
    QCOMPARE(ReadBytes(folder + QStringLiteral("/a ")), QByteArray("second"));
    QCOMPARE(ReadBytes(folder + QStringLiteral("/other")), QByteArray("other"));
    // This check and the next look at the two places where "sub/a" and "../a" would have landed.
    QVERIFY(QDir(m_tree->PathOf(QStringLiteral("dir/sub"))).isEmpty());
    QVERIFY(!m_tree->Exists(QStringLiteral("a")));
}

// Gives the tests a core application object without any GUI, so they also run where there is no
// display.
QTEST_GUILESS_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
