/*
 * Checks the drive list and the details read for one root against the live system, not against a
 * prepared tree. ListDrives has to give the root folder first and the home folder next, and its
 * texts are compared with what ReadDriveInfo returns for the same root. Labels come from
 * QStorageInfo at run time, so no volume name is written down here, but Linux paths such as
 * /dev/shm have to exist.
 */
#include "drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The full set of texts that DriveTypeText may hold; a new type text has to be added here or
// readDriveInfo() fails.
const QStringList kTypeTexts{QStringLiteral("Unknown"), QStringLiteral("Removable"),
                             QStringLiteral("Fixed"),   QStringLiteral("Network"),
                             QStringLiteral("CD-ROM"),  QStringLiteral("RAM disk")};

} // namespace

class TestDrives : public QObject
{
    Q_OBJECT
private slots:
    void rootFirstThenHome();
    void everyDriveIsAMountedFolder();
    void readDriveInfo_data();
    void readDriveInfo();
    void ramDisk();
};

void TestDrives::rootFirstThenHome()
{
    const QList<DriveEntry> drives = ListDrives();
    QVERIFY(drives.size() >= 1);
    QCOMPARE(drives.at(0).root, QStringLiteral("/"));
    QVERIFY2(drives.at(0).text.startsWith(QStringLiteral("/ [ ")), qPrintable(drives.at(0).text));
    QCOMPARE(drives.at(0).kind, DriveKind::Fixed);
    // Cleaned so that a trailing slash in the home path cannot break the comparison. If home is
    // "/" itself, the first entry already covers it.
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QLatin1String("/")) {
        QVERIFY(drives.size() >= 2);
        QCOMPARE(drives.at(1).root, home);
        QVERIFY2(drives.at(1).text.startsWith(home + QStringLiteral(" [ ")),
                 qPrintable(drives.at(1).text));
    }
}

void TestDrives::everyDriveIsAMountedFolder()
{
    const QList<DriveEntry> drives = ListDrives();
    QStringList roots;
    for (qsizetype i = 0; i < drives.size(); ++i) {
        const DriveEntry &drive = drives.at(i);
        QVERIFY2(!roots.contains(drive.root), qPrintable(drive.root));
        roots.append(drive.root);
        QVERIFY2(QFileInfo(drive.root).isDir(), qPrintable(drive.root));
        // The text is the root and the label in brackets, never an empty label.
        const DriveInfo info = ReadDriveInfo(drive.root);
        QCOMPARE(drive.text,
                 drive.root + QStringLiteral(" [ ") + info.DriveLabel + QStringLiteral(" ]"));
        QVERIFY(!info.DriveLabel.trimmed().isEmpty());
        // Pseudo filesystems are no drives (the root and the home folder are always there).
        if (i >= 2) {
            // Entries 0 and 1 are exempt because they are listed whatever they lie on; in a
            // container the root is often an overlay.
            const QByteArray type = QStorageInfo(drive.root).fileSystemType();
            for (const char *pseudo :
                 {"proc", "sysfs", "cgroup2", "devpts", "mqueue", "overlay", "tmpfs"})
                QVERIFY2(type != pseudo, qPrintable(drive.root));
        }
    }
}

void TestDrives::readDriveInfo_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("typeText"); // empty: any of the table's texts

    // The type of the root volume differs between machines, so the row leaves it open.
    QTest::newRow("root") << QStringLiteral("/") << QString();
    QTest::newRow("a folder on the root volume") << QStringLiteral("/usr") << QString();
    // A folder that is not there has no type to read: "Fixed", and no label.
    QTest::newRow("missing") << QStringLiteral("/no/such/volume") << QStringLiteral("Fixed");
}

void TestDrives::readDriveInfo()
{
    QFETCH(QString, root);
    QFETCH(QString, typeText);
    const DriveInfo info = ReadDriveInfo(root);
    QVERIFY2(kTypeTexts.contains(info.DriveTypeText), qPrintable(info.DriveTypeText));
    if (!typeText.isEmpty()) {
        QCOMPARE(info.DriveTypeText, typeText);
        QCOMPARE(info.DriveLabel, QStringLiteral("no label"));
    }
    // Worked out apart from ReadDriveInfo and checked for all rows: a name of blanks only counts
    // as no label.
    const QString expectedLabel = QStorageInfo(root).name().trimmed();
    QCOMPARE(info.DriveLabel, expectedLabel.isEmpty() ? QStringLiteral("no label") : expectedLabel);
}

void TestDrives::ramDisk()
{
    // /dev/shm is a memory filesystem on every Linux system.
    const QStorageInfo shm(QStringLiteral("/dev/shm"));
    // A system without this mount fails the test here; it is not skipped.
    QVERIFY2(shm.isValid() && shm.fileSystemType() == "tmpfs", shm.fileSystemType().constData());
    // Though tmpfs is kept out of the later drive entries, its type must still be named when asked
    // for directly.
    const DriveInfo info = ReadDriveInfo(QStringLiteral("/dev/shm"));
    QCOMPARE(info.DriveTypeText, QStringLiteral("RAM disk"));
    QCOMPARE(info.DriveLabel, QStringLiteral("no label"));
}

QTEST_GUILESS_MAIN(TestDrives)
#include "tst_drives.moc"
