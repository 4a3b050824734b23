/*
 * Checks with tables of rows how program paths are searched for, how the two forms of a drive path
 * are exchanged, how a folder is cut from a path and how drive letters become native paths. The
 * first two groups build a fresh DriveTree for each row, because their answers depend on which
 * files or folders exist. The last two work on text alone and need nothing on disk. Together the
 * search rows fix one order: the target itself, beside the launcher, the suite's own drive, Drive_
 * copies by letter, then C:\Marrow.
 */
#include "drivetree.h"
#include "pathresolver.h"

#include <QTest>

using launchertest::DriveTree;

// Qt Test pairs the slots by name: it runs "x_data" first and then calls "x" once for each row.
// Renaming one of a pair without the other cuts the test off from its rows.
class TestPathResolver : public QObject
{
    Q_OBJECT
private slots:
    void resolveProgramPath_data();
    void resolveProgramPath();
    void mapDriveFolderPath_data();
    void mapDriveFolderPath();
    void folderOfPath_data();
    void folderOfPath();
    void toNative_data();
    void toNative();
};

// "files" lists what exists on disk, "target" is the path asked for and "expected" the answer,
// both as case paths.
void TestPathResolver::resolveProgramPath_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");

    // This path and the next are two forms of one place: "C:\Drive_G\" plus the rest stands for
    // "G:\" plus the same rest.
    const QString quirel = QStringLiteral("C:\\Drive_G\\Marrow\\Quirel\\Quirel.exe");
    const QString onG = QStringLiteral("G:\\Marrow\\Quirel\\Quirel.exe");
    const QString copyOnD = QStringLiteral("D:\\Drive_G\\Marrow\\Quirel\\Quirel.exe");
    const QString copyOnE = QStringLiteral("E:\\Drive_G\\Marrow\\Quirel\\Quirel.exe");
    const QString beside = QStringLiteral("@launcher\\Quirel.exe");
    // The old place keeps just the file name: the Quirel subfolder of the target does not appear
    // in it.
    const QString oldPlace = QStringLiteral("C:\\Marrow\\Quirel.exe");

    // An existing target is returned as it is, even with copies in places that are searched later.
    QTest::newRow("fixed target beats a copy beside the launcher")
        << QStringList{quirel, beside, onG} << QStringList() << quirel << quirel;
    QTest::newRow("beside the launcher beats every suite place")
        << QStringList{beside, onG, copyOnE, oldPlace} << QStringList() << quirel << beside;
    QTest::newRow("suite on its own drive") << QStringList{onG} << QStringList() << quirel << onG;
    QTest::newRow("own drive beats a copy under Drive_G")
        << QStringList{onG, copyOnE} << QStringList() << quirel << onG;
    QTest::newRow("copy under another drive's Drive_ folder")
        << QStringList{copyOnE} << QStringList() << quirel << copyOnE;
    // E is listed before D, so the result shows that the letter decides and not the order in which
    // the files were made.
    QTest::newRow("first drive letter with a copy wins")
        << QStringList{copyOnE, copyOnD} << QStringList() << quirel << copyOnD;
    QTest::newRow("suite copy beats the old place")
        << QStringList{copyOnE, oldPlace} << QStringList() << quirel << copyOnE;
    QTest::newRow("old place C:\\Marrow")
        << QStringList{oldPlace} << QStringList() << quirel << oldPlace;
    // The answer names a file that does not exist, so a returned path is no proof that the program
    // is installed.
    QTest::newRow("nothing installed goes beside the launcher")
        << QStringList() << QStringList() << quirel << beside;
    QTest::newRow("deep target on its own drive")
        << QStringList{QStringLiteral("G:\\Marrow\\Hoardix\\Plinthor\\Plinthor.exe")}
        << QStringList() << QStringLiteral("C:\\Drive_G\\Marrow\\Hoardix\\Plinthor\\Plinthor.exe")
        << QStringLiteral("G:\\Marrow\\Hoardix\\Plinthor\\Plinthor.exe");
    // The search also works from the drive form: G:\Marrow is missing, so the same rest is found
    // under C:\Drive_G.
    QTest::newRow("drive form finds the Drive_ copy on C")
        << QStringList{QStringLiteral("C:\\Drive_G\\Marrow\\Marrow.exe")} << QStringList()
        << QStringLiteral("G:\\Marrow\\Marrow.exe")
        << QStringLiteral("C:\\Drive_G\\Marrow\\Marrow.exe");
    // A file lies beside the launcher here, yet an empty target must not turn into the launcher's
    // folder or a file in it.
    QTest::newRow("empty path stays empty")
        << QStringList{beside} << QStringList() << QString() << QString();
}

void TestPathResolver::resolveProgramPath()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, target);
    QFETCH(QString, expected);

    DriveTree tree;
    QVERIFY(tree.IsValid());
    // The file name is the failure message, so a setup error shows which path could not be
    // created.
    for (const QString &file : files)
        QVERIFY2(tree.AddFile(file), qPrintable(file));
    for (const QString &folder : folders)
        QVERIFY2(tree.AddFolder(folder), qPrintable(folder));

    // The resolver answers with a native path for a hit beside the launcher and with a
    // drive-letter path otherwise; Expected covers both.
    QCOMPARE(tree.Resolver().ResolveProgramPath(target), tree.Expected(expected));
}

// The rows create folders only, so an existing folder must count as a hit just as a file does.
void TestPathResolver::mapDriveFolderPath_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QStringList() << QString() << QString();
    QTest::newRow("existing path unchanged")
        << QStringList{QStringLiteral("C:\\Drive_G\\Marrow")}
        << QStringLiteral("C:\\Drive_G\\Marrow") << QStringLiteral("C:\\Drive_G\\Marrow");
    // With nothing on disk the change is purely one of text: the letter after "Drive_" becomes the
    // drive and the rest is kept.
    QTest::newRow("Drive_ form to drive form when nothing exists")
        << QStringList() << QStringLiteral("C:\\Drive_G\\Marrow\\Quirel\\Quirel.exe")
        << QStringLiteral("G:\\Marrow\\Quirel\\Quirel.exe");
    QTest::newRow("Drive_ form to an existing folder on its drive")
        << QStringList{QStringLiteral("G:\\Marrow")} << QStringLiteral("C:\\Drive_G\\Marrow")
        << QStringLiteral("G:\\Marrow");
    // G:\Marrow is missing, so the copies are tried by letter and F comes before Z.
    QTest::newRow("Drive_ form to a copy on another drive")
        << QStringList{QStringLiteral("F:\\Drive_G\\Marrow"), QStringLiteral("Z:\\Drive_G\\Marrow")}
        << QStringLiteral("C:\\Drive_G\\Marrow") << QStringLiteral("F:\\Drive_G\\Marrow");
    QTest::newRow("own drive beats a copy")
        << QStringList{QStringLiteral("G:\\Marrow"), QStringLiteral("D:\\Drive_G\\Marrow")}
        << QStringLiteral("C:\\Drive_G\\Marrow") << QStringLiteral("G:\\Marrow");
    // The opposite direction goes to C: "G:\" plus the rest becomes "C:\Drive_G\" plus the rest.
    QTest::newRow("drive form to Drive_ form")
        << QStringList() << QStringLiteral("G:\\Marrow\\Quirel.exe")
        << QStringLiteral("C:\\Drive_G\\Marrow\\Quirel.exe");
    // Without a drive letter there is nothing to exchange, and the input comes back unchanged.
    QTest::newRow("bare file name has no other form")
        << QStringList() << QStringLiteral("Quirel.exe") << QStringLiteral("Quirel.exe");
    QTest::newRow("native path has no other form")
        << QStringList() << QStringLiteral("/opt/marrow/Quirel.exe")
        << QStringLiteral("/opt/marrow/Quirel.exe");
}

void TestPathResolver::mapDriveFolderPath()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, path);
    QFETCH(QString, expected);

    DriveTree tree;
    QVERIFY(tree.IsValid());
    for (const QString &folder : folders)
        QVERIFY2(tree.AddFolder(folder), qPrintable(folder));

    // No row uses a launcher path, so the answer is compared directly.
    QCOMPARE(tree.Resolver().MapDriveFolderPath(path), expected);
}

void TestPathResolver::folderOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");

    QTest::newRow("suite path") << QStringLiteral("C:\\Drive_G\\Marrow\\Marrow.exe")
                                << QStringLiteral("C:\\Drive_G\\Marrow");
    // The separator is dropped along with the name, which leaves "G:" and not "G:\".
    QTest::newRow("file on a drive root")
        << QStringLiteral("G:\\Marrow.exe") << QStringLiteral("G:");
    // A bare name and an empty path both give an empty folder, so the result does not tell them
    // apart.
    QTest::newRow("no separator") << QStringLiteral("Marrow.exe") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("native") << QStringLiteral("/opt/elevon/Marrow.exe")
                            << QStringLiteral("/opt/elevon");
    // Dropping the slash here would leave an empty string, which already means that there is no
    // folder.
    QTest::newRow("native root keeps its separator")
        << QStringLiteral("/Marrow.exe") << QStringLiteral("/");
}

void TestPathResolver::folderOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    // DriveTree::AddFile uses this function to create parent folders, so a break here can also
    // fail the cases that place files.
    QCOMPARE(FolderOfPath(path), folder);
}

// These rows describe the default mapping, without the letter function that DriveTree passes in.
void TestPathResolver::toNative_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("native");

    QTest::newRow("C is the root") << QStringLiteral("C:\\Drive_G\\Marrow\\Marrow.exe")
                                   << QStringLiteral("/Drive_G/Marrow/Marrow.exe");
    QTest::newRow("other letters under /mnt")
        << QStringLiteral("G:\\Marrow\\Marrow.exe") << QStringLiteral("/mnt/G/Marrow/Marrow.exe");
    // The letter is raised to upper case, so "e:" and "E:" reach the same folder even where file
    // names are case-sensitive.
    QTest::newRow("lower-case letter")
        << QStringLiteral("e:\\Drive_G\\Marrow") << QStringLiteral("/mnt/E/Drive_G/Marrow");
    // A drive without a separator must work, since FolderOfPath returns this form for a file on a
    // drive root.
    QTest::newRow("bare drive") << QStringLiteral("G:") << QStringLiteral("/mnt/G");
    QTest::newRow("root of C") << QStringLiteral("C:\\") << QStringLiteral("/");
    QTest::newRow("native path unchanged")
        << QStringLiteral("/usr/bin/true") << QStringLiteral("/usr/bin/true");
    QTest::newRow("empty") << QString() << QString();
}

void TestPathResolver::toNative()
{
    QFETCH(QString, path);
    QFETCH(QString, native);
    QCOMPARE(DriveMap().ToNative(path), native);
}

// Neither widgets nor an event loop are used, so no application object is created.
QTEST_APPLESS_MAIN(TestPathResolver)
#include "tst_pathresolver.moc"
