#include "filesystemcalls.h"
#include "inplacesaveconsent.h"
#include "safefile.h"

#include "withoutfilerights.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

/*
 * The safe save: each way a save can fail (a folder that takes no temporary
 * file, a full disk, a failed flush or rename, in place or beside) leaves the
 * old file as it was and nothing beside it; links stay links, devices and
 * FIFOs stay what they are, permission bits stay, "-" is standard output.
 */

namespace {

/**
 * The failures the injected calls make. Each fails once (later calls pass, so
 * an in-place save can put the old content back) unless always is set.
 */
struct Injection
{
    int temporaryError = 0;
    int writeError = 0;
    qint64 writeAfter = 0; ///< bytes that reach the file before the write fails
    int syncError = 0;
    int renameError = 0;
    int fallocateError = 0;
    int truncateError = 0;
    bool always = false;
};

/** The injection in use, and what it saw. */
struct InjectionState
{
    Injection injection;
    bool writeSpent = false;
    bool syncSpent = false;
    bool truncateSpent = false;
    int writes = 0; ///< calls of write on the saved file (or its temporary file)
    qint64 written = 0;
};

InjectionState g_state;

/** Whether a failure armed with @p error fires now; @p spent keeps a once-only one from firing
 * again. */
bool Fires(int error, bool &spent)
{
    if (error == 0 || spent)
        return false;
    spent = !g_state.injection.always;
    errno = error;
    return true;
}

const FileSystemCalls kInjected{
    [](char *nameTemplate) {
        if (g_state.injection.temporaryError != 0) {
            errno = g_state.injection.temporaryError;
            return -1;
        }
        return SystemFileCalls().makeTemporary(nameTemplate);
    },
    [](const char *path, int flags) { return SystemFileCalls().open(path, flags); },
    [](int descriptor, const void *data, size_t size) -> ssize_t {
        ++g_state.writes;
        const Injection &in = g_state.injection;
        if (in.writeError != 0 && !g_state.writeSpent) {
            if (g_state.written < in.writeAfter) {
                size = std::min(size, static_cast<size_t>(in.writeAfter - g_state.written));
            } else if (Fires(in.writeError, g_state.writeSpent)) {
                return -1;
            }
        }
        const ssize_t written = SystemFileCalls().write(descriptor, data, size);
        if (written > 0)
            g_state.written += written;
        return written;
    },
    [](int descriptor) {
        if (Fires(g_state.injection.syncError, g_state.syncSpent))
            return -1;
        return SystemFileCalls().fdatasync(descriptor);
    },
    [](const char *from, const char *to) {
        if (g_state.injection.renameError != 0) {
            errno = g_state.injection.renameError;
            return -1;
        }
        return SystemFileCalls().rename(from, to);
    },
    [](int descriptor, off_t offset, off_t length) {
        if (g_state.injection.fallocateError != 0)
            return g_state.injection.fallocateError;
        return SystemFileCalls().fallocate(descriptor, offset, length);
    },
    [](int descriptor, off_t length) {
        if (Fires(g_state.injection.truncateError, g_state.truncateSpent))
            return -1;
        return SystemFileCalls().ftruncate(descriptor, length);
    },
};

/** Makes the saves fail as @p injection says. */
void Inject(const Injection &injection)
{
    g_state = InjectionState();
    g_state.injection = injection;
    SetFileCalls(kInjected);
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFixture(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct stat StatOf(const QString &path)
{
    struct stat info
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

/** Bytes unlike each other line by line, so a write cut short or put back wrong shows. */
QByteArray Lines(const char *word, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += word + QByteArray::number(i) + "\r\n";
    return bytes;
}

/** What the link @p path says, as written. */
QString LinkText(const QString &path)
{
    char text[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(text, length));
}

/** Every name in @p folder, hidden ones too: a temporary file left behind shows here. */
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

Q_DECLARE_METATYPE(Injection)

class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failures_data();
    void failures();
    void failedPutBackKeepsTheCopy();
    void writerSeesTheSystemsReason();
    void linksStayLinks_data();
    void linksStayLinks();
    void fifoIsWrittenStraight();
    void deviceStaysADevice();
    void folderIsRefused();
    void permissionBitsAreKept_data();
    void permissionBitsAreKept();
    void dashIsStandardOutput();
    void needsInPlaceSave_data();
    void needsInPlaceSave();
    void consentIsForOneFileWhileItLives();
    void consentReachesAWorkerThread();

private:
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSafeFile::initTestCase()
{
    // The copies of files saved in place go to a cache folder of the tests' own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSafeFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("table.tbx"));
    QDir(InPlaceCopyFolder()).removeRecursively();
}

void TestSafeFile::cleanup()
{
    ResetFileCalls();
    m_dir.reset();
    QDir(InPlaceCopyFolder()).removeRecursively();
}

void TestSafeFile::failures_data()
{
    QTest::addColumn<Injection>("injection");
    QTest::addColumn<bool>("consent");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("unsafeFolder");
    QTest::addColumn<bool>("nothingWritten"); // no write reached any file

    const Injection none;
    Injection locked;
    locked.temporaryError = EACCES;
    QTest::newRow("nothing fails") << none << false << true << false << QString() << false << false;
    QTest::newRow("no temporary file, not allowed")
        << locked << false << false << false << UnsafeFolderReason() << true << true;
    QTest::newRow("no temporary file, allowed")
        << locked << true << true << true << QString() << false << false;
    {
        Injection full;
        full.writeError = ENOSPC;
        full.writeAfter = 500;
        QTest::newRow("full disk")
            << full << false << false << false << Reason(ENOSPC) << false << false;
    }
    {
        Injection full = locked;
        full.fallocateError = ENOSPC;
        QTest::newRow("full disk, in place")
            << full << true << false << true << Reason(ENOSPC) << false << true;
    }
    {
        Injection half = locked;
        half.writeError = ENOSPC;
        half.writeAfter = 500;
        QTest::newRow("write fails half-way, in place")
            << half << true << false << true << Reason(ENOSPC) << false << false;
    }
    {
        Injection flush;
        flush.syncError = EIO;
        QTest::newRow("flush fails")
            << flush << false << false << false << Reason(EIO) << false << false;
    }
    {
        Injection flush = locked;
        flush.syncError = EIO;
        QTest::newRow("flush fails, in place")
            << flush << true << false << true << Reason(EIO) << false << false;
    }
    {
        Injection truncate = locked;
        truncate.truncateError = EIO;
        QTest::newRow("truncation fails, in place")
            << truncate << true << false << true << Reason(EIO) << false << false;
    }
    {
        Injection rename;
        rename.renameError = EXDEV;
        QTest::newRow("rename fails")
            << rename << false << false << false << Reason(EXDEV) << false << false;
    }
}

void TestSafeFile::failures()
{
    QFETCH(Injection, injection);
    QFETCH(bool, consent);
    QFETCH(bool, saved);
    QFETCH(bool, inPlace);
    QFETCH(QString, reason);
    QFETCH(bool, unsafeFolder);
    QFETCH(bool, nothingWritten);

    // The new content is longer than the old, so a save in place needs more room.
    const QByteArray old = Lines("old line ", 30);
    const QByteArray fresh = Lines("the new content ", 60);
    QVERIFY(WriteFixture(m_path, old));
    const ino_t inode = StatOf(m_path).st_ino;
    const QStringList before = Entries(m_dir->path());

    Inject(injection);
    FileResult result;
    if (consent) {
        const InPlaceSaveConsent allowed(m_path);
        result = WriteFileSafely(m_path, fresh);
    } else {
        result = WriteFileSafely(m_path, fresh);
    }
    ResetFileCalls();

    QCOMPARE(result.ok, saved);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.unsafeFolder, unsafeFolder);
    QCOMPARE(ReadAll(m_path), saved ? fresh : old);
    if (nothingWritten)
        QCOMPARE(g_state.writes, 0);
    if (saved)
        QCOMPARE(StatOf(m_path).st_ino == inode, inPlace);
    // Neither the temporary file nor the copy of a file saved in place is left.
    QCOMPARE(Entries(m_dir->path()), before);
    QCOMPARE(Entries(InPlaceCopyFolder()), QStringList());
}

void TestSafeFile::failedPutBackKeepsTheCopy()
{
    const QByteArray old = Lines("old line ", 30);
    QVERIFY(WriteFixture(m_path, old));
    Injection broken;
    broken.temporaryError = EACCES;
    broken.writeError = EIO;
    broken.writeAfter = 200;
    broken.always = true;
    Inject(broken);
    FileResult result;
    {
        const InPlaceSaveConsent allowed(m_path);
        result = WriteFileSafely(m_path, Lines("new ", 100));
    }
    ResetFileCalls();
    QVERIFY(!result.ok);
    // The file is damaged; its old content is where the reason says.
    const QStringList copies = Entries(InPlaceCopyFolder());
    QCOMPARE(copies.size(), 1);
    QVERIFY2(copies.first().startsWith(QStringLiteral("table.tbx.")), qPrintable(copies.first()));
    const QString copy = InPlaceCopyFolder() + QLatin1Char('/') + copies.first();
    QCOMPARE(result.reason,
             Reason(EIO) + QStringLiteral("; the file is damaged, its old content is kept in ") +
                 copy);
    QCOMPARE(ReadAll(copy), old);
    QCOMPARE(StatOf(copy).st_mode & 07777, mode_t(0600));
}

void TestSafeFile::writerSeesTheSystemsReason()
{
    QVERIFY(WriteFixture(m_path, "old"));
    Injection full;
    full.writeError = ENOSPC;
    Inject(full);
    QString seen;
    const FileResult result = WriteFileSafely(m_path, [&seen](QIODevice &out) {
        if (out.write("new", 3) == 3)
            return true;
        seen = out.errorString();
        return false;
    });
    QCOMPARE(seen, Reason(ENOSPC));
    QCOMPARE(result.reason, Reason(ENOSPC));
    QCOMPARE(ReadAll(m_path), QByteArray("old"));
}

void TestSafeFile::linksStayLinks_data()
{
    QTest::addColumn<QStringList>("links"); // link name, then what it points to, pairs
    QTest::addColumn<QString>("target");    // the file that takes the bytes
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("relative") << QStringList{QStringLiteral("l"), QStringLiteral("real.txt")}
                              << QStringLiteral("real.txt") << true;
    QTest::newRow("into a folder")
        << QStringList{QStringLiteral("l"), QStringLiteral("sub/real.txt")}
        << QStringLiteral("sub/real.txt") << true;
    QTest::newRow("a link to a link")
        << QStringList{QStringLiteral("l"), QStringLiteral("m"), QStringLiteral("m"),
                       QStringLiteral("real.txt")}
        << QStringLiteral("real.txt") << true;
    QTest::newRow("dangling") << QStringList{QStringLiteral("l"), QStringLiteral("sub/made.txt")}
                              << QStringLiteral("sub/made.txt") << false;
}

void TestSafeFile::linksStayLinks()
{
    QFETCH(QStringList, links);
    QFETCH(QString, target);
    QFETCH(bool, targetExists);
    const QDir dir(m_dir->path());
    QVERIFY(dir.mkdir(QStringLiteral("sub")));
    if (targetExists)
        QVERIFY(WriteFixture(dir.filePath(target), "old"));
    for (qsizetype i = 0; i + 1 < links.size(); i += 2) {
        // Relative to the link's own folder, the way the system reads a link.
        QCOMPARE(::symlink(QFile::encodeName(links[i + 1]).constData(),
                           QFile::encodeName(dir.filePath(links[i])).constData()),
                 0);
    }
    const QString link = dir.filePath(links.first());
    const FileResult result = WriteFileSafely(link, QByteArray("new bytes"));
    QVERIFY2(result.ok, qPrintable(result.reason));
    for (qsizetype i = 0; i + 1 < links.size(); i += 2) {
        QVERIFY(S_ISLNK(StatOf(dir.filePath(links[i])).st_mode));
        QCOMPARE(LinkText(dir.filePath(links[i])), links[i + 1]);
    }
    QVERIFY(S_ISREG(StatOf(dir.filePath(target)).st_mode));
    QCOMPARE(ReadAll(dir.filePath(target)), QByteArray("new bytes"));
    // Nothing is left beside the target.
    QStringList expected{QStringLiteral("sub")};
    for (qsizetype i = 0; i < links.size(); i += 2)
        expected.append(links[i]);
    if (!target.startsWith(QStringLiteral("sub/")))
        expected.append(target);
    expected.sort();
    QCOMPARE(Entries(dir.path()), expected);
    QCOMPARE(Entries(dir.filePath(QStringLiteral("sub"))), target.startsWith(QStringLiteral("sub/"))
                                                               ? QStringList{target.mid(4)}
                                                               : QStringList());
}

void TestSafeFile::fifoIsWrittenStraight()
{
    const QString fifo = m_dir->filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opened without waiting, then kept open for writing by the test as well, so the
    // reader meets the end only when both writers are done, and nothing hangs on a failure.
    const int reader =
        ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    QCOMPARE(::fcntl(reader, F_SETFL, 0), 0);
    const int holder = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    QByteArray received;
    std::thread reading([&] {
        char piece[8192];
        for (;;) {
            const ssize_t got = ::read(reader, piece, sizeof piece);
            if (got <= 0)
                break;
            received.append(piece, got);
        }
    });
    // More than the pipe holds: it must be read while it is written.
    const QByteArray content = Lines("through the pipe ", 20000);
    const FileResult result = WriteFileSafely(fifo, content);
    ::close(holder);
    reading.join();
    ::close(reader);
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(received, content);
    QVERIFY(S_ISFIFO(StatOf(fifo).st_mode));
    QCOMPARE(Entries(m_dir->path()), QStringList{QStringLiteral("pipe")});
}

void TestSafeFile::deviceStaysADevice()
{
    const QString null = QStringLiteral("/dev/null");
    const struct stat before = StatOf(null);
    QVERIFY(S_ISCHR(before.st_mode));
    const FileResult result = WriteFileSafely(null, Lines("gone ", 100));
    QVERIFY2(result.ok, qPrintable(result.reason));
    const struct stat after = StatOf(null);
    QVERIFY(S_ISCHR(after.st_mode));
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
}

void TestSafeFile::folderIsRefused()
{
    const QString folder = m_dir->filePath(QStringLiteral("folder.tbx"));
    QVERIFY(QDir().mkdir(folder));
    const FileResult result = WriteFileSafely(folder, QByteArray("x"));
    QVERIFY(!result.ok);
    QCOMPARE(result.reason, Reason(EISDIR));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(Entries(m_dir->path()), QStringList{QStringLiteral("folder.tbx")});
}

void TestSafeFile::permissionBitsAreKept_data()
{
    QTest::addColumn<int>("oldMode"); // -1: no old file
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("expected");
    QTest::newRow("group may read") << 0640 << 022 << 0640;
    QTest::newRow("private") << 0600 << 022 << 0600;
    QTest::newRow("executable") << 0755 << 077 << 0755;
    QTest::newRow("new file, usual mask") << -1 << 022 << 0644;
    QTest::newRow("new file, strict mask") << -1 << 027 << 0640;
}

void TestSafeFile::permissionBitsAreKept()
{
    QFETCH(int, oldMode);
    QFETCH(int, mask);
    QFETCH(int, expected);
    if (oldMode >= 0) {
        QVERIFY(WriteFixture(m_path, "old"));
        QCOMPARE(::chmod(QFile::encodeName(m_path).constData(), static_cast<mode_t>(oldMode)), 0);
    }
    const mode_t saved = ::umask(static_cast<mode_t>(mask));
    const FileResult result = WriteFileSafely(m_path, QByteArray("new"));
    ::umask(saved);
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(int(StatOf(m_path).st_mode & 07777), expected);
}

void TestSafeFile::dashIsStandardOutput()
{
    QTemporaryFile capture;
    QVERIFY(capture.open());
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    QVERIFY(saved >= 0);
    ::dup2(capture.handle(), STDOUT_FILENO);
    const FileResult result = WriteFileSafely(QStringLiteral("-"), QByteArray("to the pipe\r\n"));
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(ReadAll(capture.fileName()), QByteArray("to the pipe\r\n"));
    QVERIFY(!QFile::exists(QStringLiteral("-")));
}

void TestSafeFile::needsInPlaceSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("temporaryError");
    QTest::addColumn<bool>("lockedForReal"); // the folder's write permission taken away
    QTest::addColumn<bool>("needed");
    QTest::newRow("writable folder") << QStringLiteral("t.tbx") << true << 0 << false << false;
    QTest::newRow("folder refuses") << QStringLiteral("t.tbx") << true << EACCES << false << true;
    QTest::newRow("folder not permitted")
        << QStringLiteral("t.tbx") << true << EPERM << false << true;
    QTest::newRow("no old file") << QStringLiteral("t.tbx") << false << EACCES << false << false;
    QTest::newRow("no room at all") << QStringLiteral("t.tbx") << true << ENOSPC << false << false;
    QTest::newRow("standard output") << QStringLiteral("-") << false << EACCES << false << false;
    QTest::newRow("folder locked for real") << QStringLiteral("t.tbx") << true << 0 << true << true;
}

void TestSafeFile::needsInPlaceSave()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(int, temporaryError);
    QFETCH(bool, lockedForReal);
    QFETCH(bool, needed);
    const QString path = name == QLatin1String("-") ? name : m_dir->filePath(name);
    if (exists)
        QVERIFY(WriteFixture(path, "old"));
    Injection injection;
    injection.temporaryError = temporaryError;
    Inject(injection);
    if (lockedForReal)
        QVERIFY(
            QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    bool answer = false;
    FileResult refusal;
    {
        const WithoutFileRights asAnyone;
        answer = NeedsInPlaceSave(path);
        if (needed)
            refusal = WriteFileSafely(path, QByteArray("new"));
    }
    QFile::setPermissions(m_dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(answer, needed);
    if (needed) {
        // The save that the question is about is indeed refused without a consent.
        QVERIFY(refusal.unsafeFolder);
        QCOMPARE(ReadAll(path), QByteArray("old"));
    }
    // The probe leaves nothing behind.
    QCOMPARE(Entries(m_dir->path()), exists ? QStringList{name} : QStringList());
}

void TestSafeFile::consentIsForOneFileWhileItLives()
{
    const QString other = m_dir->filePath(QStringLiteral("other.tbx"));
    const QString link = m_dir->filePath(QStringLiteral("link.tbx"));
    QVERIFY(WriteFixture(m_path, "old"));
    QVERIFY(WriteFixture(other, "old"));
    QVERIFY(QFile::link(m_path, link));
    Injection locked;
    locked.temporaryError = EACCES;
    Inject(locked);
    {
        // Given through a link, it is the consent for the file the link leads to.
        const InPlaceSaveConsent allowed(link);
        QVERIFY(WriteFileSafely(m_path, QByteArray("first")).ok);
        QVERIFY(WriteFileSafely(other, QByteArray("new")).unsafeFolder);
    }
    QVERIFY(WriteFileSafely(m_path, QByteArray("second")).unsafeFolder);
    QCOMPARE(ReadAll(m_path), QByteArray("first"));
    QCOMPARE(ReadAll(other), QByteArray("old"));
}

void TestSafeFile::consentReachesAWorkerThread()
{
    QVERIFY(WriteFixture(m_path, "old"));
    Injection locked;
    locked.temporaryError = EACCES;
    Inject(locked);
    const InPlaceSaveConsent allowed(m_path);
    FileResult result;
    std::thread worker([&] { result = WriteFileSafely(m_path, QByteArray("from the worker")); });
    worker.join();
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(ReadAll(m_path), QByteArray("from the worker"));
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
