#include "safefile.h"

#include "descriptordevice.h"
#include "filesystemcalls.h"
#include "inplacesaveconsent.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

/** As the kernel does: a chain of more links than this is a loop. */
constexpr int kMostLinks = 40;

/** The old content is copied aside and put back in pieces of this size. */
constexpr size_t kCopyPiece = 1 << 20;

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/** The final target of @p path's links, or the system's error on the way. */
struct Target
{
    QByteArray path;
    int error = 0;
};

/**
 * Follows the links of the last part of the path only: links among the
 * folders are the kernel's to follow, and a lexical clean-up of ".." would go
 * wrong across them.
 */
Target ResolveLinks(const QString &path)
{
    QByteArray current = QFile::encodeName(path);
    if (!current.startsWith('/'))
        current = QFile::encodeName(QDir::currentPath()) + '/' + current;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat info;
        if (::lstat(current.constData(), &info) != 0)
            return {current, errno == ENOENT ? 0 : errno};
        if (!S_ISLNK(info.st_mode))
            return {current, 0};
        std::vector<char> link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(current.constData(), link.data(), link.size());
        if (length < 0)
            return {current, errno};
        if (static_cast<size_t>(length) == link.size())
            return {current, ENAMETOOLONG}; // grew while we looked
        const QByteArray next(link.data(), length);
        current = next.startsWith('/') ? next : current.left(current.lastIndexOf('/') + 1) + next;
    }
    return {current, ELOOP};
}

QByteArray FolderOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash > 0 ? target.left(slash) : QByteArray("/");
}

QByteArray NameOf(const QByteArray &target)
{
    return target.mid(target.lastIndexOf('/') + 1);
}

/** The process's umask; read where the kernel tells it, as setting it to read it races other
 * threads. */
mode_t CurrentUmask()
{
    const int status = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (status >= 0) {
        char text[4096];
        const ssize_t length = ::read(status, text, sizeof text - 1);
        ::close(status);
        if (length > 0) {
            text[length] = '\0';
            if (const char *line = std::strstr(text, "\nUmask:"))
                return static_cast<mode_t>(std::strtoul(line + 7, nullptr, 8)) & 0777;
        }
    }
    static QMutex lock;
    const QMutexLocker locker(&lock);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

/** Best effort: the rename reaches the disk with the folder. */
void SyncFolder(const QByteArray &folder)
{
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

/** A temporary file that goes away unless kept: every way out of a failed save removes it. */
class TemporaryFile
{
public:
    TemporaryFile(int descriptor, QByteArray name)
        : m_descriptor(descriptor), m_name(std::move(name))
    {
    }
    ~TemporaryFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (!m_kept)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int Descriptor() const { return m_descriptor; }
    const QByteArray &Name() const { return m_name; }
    /** Closes the file; the system's error number, or 0. */
    int Close()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return ::close(descriptor) == 0 ? 0 : errno;
    }
    void Keep() { m_kept = true; }

private:
    int m_descriptor;
    QByteArray m_name;
    bool m_kept = false;
};

/** Writes @p size bytes of @p data to @p descriptor with @p calls; the error number, or 0. */
int WriteWhole(const FileSystemCalls &calls, int descriptor, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = calls.write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC; // a file that takes nothing more is as good as a full disk
        data += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}

/** Runs @p write on @p device; the failure with the device's reason when it gave up. */
FileResult Stream(const std::function<bool(QIODevice &)> &write, DescriptorDevice &device)
{
    if (write(device))
        return {};
    return FileResult::Failed(device.Reason());
}

/** A device, a FIFO or standard output: there is no file to put beside it, so it takes the bytes.
 */
FileResult WriteStraight(const QByteArray &target, const std::function<bool(QIODevice &)> &write)
{
    const int descriptor = FileCalls().open(target.constData(), O_WRONLY | O_NOCTTY);
    if (descriptor < 0)
        return FileResult::Failed(SystemReason(errno));
    DescriptorDevice device(descriptor);
    const FileResult streamed = Stream(write, device);
    const int closed = ::close(descriptor) == 0 ? 0 : errno;
    if (!streamed.ok)
        return streamed;
    return closed == 0 ? FileResult() : FileResult::Failed(SystemReason(closed));
}

/** The old content of a file saved in place, kept aside until the save is through. */
class AsideCopy
{
public:
    ~AsideCopy()
    {
        if (!m_name.isEmpty() && !m_kept)
            ::unlink(m_name.constData());
    }
    /** Copies what @p descriptor holds; the error number, or 0. */
    int Make(int descriptor, const QByteArray &fileName)
    {
        const QString folder = InPlaceCopyFolder();
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return EACCES;
        QByteArray name = QFile::encodeName(folder) + '/' + fileName + ".XXXXXX";
        // Only the user may read it: it holds what the file held.
        const int copy = ::mkostemp(name.data(), O_CLOEXEC);
        if (copy < 0)
            return errno;
        m_name = name;
        const int error = CopyBytes(descriptor, copy);
        const int closed = ::close(copy);
        return error != 0 ? error : (closed == 0 ? 0 : errno);
    }
    /** Writes the copy back over @p descriptor, @p length bytes; true when the file is as it was.
     */
    bool PutBack(int descriptor, off_t length) const
    {
        const int copy = ::open(m_name.constData(), O_RDONLY | O_CLOEXEC);
        if (copy < 0)
            return false;
        const FileSystemCalls &calls = FileCalls();
        std::vector<char> piece(kCopyPiece);
        bool ok = ::lseek(descriptor, 0, SEEK_SET) == 0;
        while (ok) {
            const ssize_t got = ::read(copy, piece.data(), piece.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            ok = WriteWhole(calls, descriptor, piece.data(), static_cast<size_t>(got)) == 0;
        }
        ::close(copy);
        return ok && calls.ftruncate(descriptor, length) == 0 && calls.fdatasync(descriptor) == 0;
    }
    QString Path() const { return QFile::decodeName(m_name); }
    void Keep() { m_kept = true; }

private:
    static int CopyBytes(int from, int to)
    {
        std::vector<char> piece(kCopyPiece);
        for (off_t offset = 0;;) {
            const ssize_t got = ::pread(from, piece.data(), piece.size(), offset);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return errno;
            if (got == 0)
                break;
            const int error =
                WriteWhole(SystemFileCalls(), to, piece.data(), static_cast<size_t>(got));
            if (error != 0)
                return error;
            offset += got;
        }
        // The copy is all there is of the old content once the file is being overwritten.
        return ::fdatasync(to) == 0 ? 0 : errno;
    }

    QByteArray m_name;
    bool m_kept = false;
};

/**
 * The one way left when the folder takes no file beside it: overwrite the
 * file itself. Nothing is changed until the new content is whole in memory,
 * the old one is copied aside and the disk has room for the new one; a
 * failure after that puts the old content back.
 */
FileResult SaveInPlace(const QByteArray &target, int descriptor, off_t oldLength,
                       const std::function<bool(QIODevice &)> &write)
{
    QByteArray content;
    try {
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        if (!write(buffer))
            return FileResult::Failed(QString());
    } catch (const std::bad_alloc &) {
        return FileResult::Failed(SystemReason(ENOMEM));
    }
    AsideCopy copy;
    if (const int error = copy.Make(descriptor, NameOf(target)))
        return FileResult::Failed(SystemReason(error));
    const FileSystemCalls &calls = FileCalls();
    const off_t length = static_cast<off_t>(content.size());
    // The room is taken before a byte changes: a full disk fails here, with the file whole.
    if (length > 0) {
        int reserved = EINTR;
        while (reserved == EINTR)
            reserved = calls.fallocate(descriptor, 0, length);
        if (reserved != 0)
            return FileResult::Failed(SystemReason(reserved));
    }
    int error = ::lseek(descriptor, 0, SEEK_SET) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteWhole(calls, descriptor, content.constData(), static_cast<size_t>(length));
    if (error == 0 && calls.ftruncate(descriptor, length) != 0)
        error = errno;
    if (error == 0 && calls.fdatasync(descriptor) != 0)
        error = errno;
    if (error == 0)
        return {};
    if (copy.PutBack(descriptor, oldLength))
        return FileResult::Failed(SystemReason(error));
    copy.Keep();
    return FileResult::Failed(SystemReason(error) +
                              QStringLiteral("; the file is damaged, its old content is kept in ") +
                              copy.Path());
}

/** Whether a temporary file could not be made for want of rights, not for a fault of the path. */
bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

/** The folder takes no temporary file: the old file is written in place, when it may be and is
 * allowed. */
FileResult WriteWithoutTemporary(const QByteArray &target, int folderError, off_t oldLength,
                                 const std::function<bool(QIODevice &)> &write)
{
    const int descriptor = FileCalls().open(target.constData(), O_RDWR | O_NOCTTY);
    if (descriptor < 0)
        return FileResult::Failed(SystemReason(folderError));
    FileResult result;
    if (InPlaceSaveAllowed(QFile::decodeName(target))) {
        result = SaveInPlace(target, descriptor, oldLength, write);
    } else {
        result = FileResult::Failed(UnsafeFolderReason());
        result.unsafeFolder = true;
    }
    ::close(descriptor);
    return result;
}

/** The new content beside the old file, then over it. */
FileResult WriteBeside(const QByteArray &target, const struct stat *old,
                       const std::function<bool(QIODevice &)> &write)
{
    const FileSystemCalls &calls = FileCalls();
    QByteArray name = target + ".XXXXXX";
    const int descriptor = calls.makeTemporary(name.data());
    if (descriptor < 0) {
        const int error = errno;
        if (old && FolderRefuses(error))
            return WriteWithoutTemporary(target, error, old->st_size, write);
        return FileResult::Failed(SystemReason(error));
    }
    TemporaryFile temporary(descriptor, name);
    if (old) {
        // Best effort, as a folder of another file system may not keep owners or bits.
        struct stat made;
        if (::fstat(descriptor, &made) == 0 &&
            (made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
            ::fchown(descriptor, old->st_uid, old->st_gid) != 0 &&
            ::fchown(descriptor, static_cast<uid_t>(-1), old->st_gid) != 0) {
            // Saved by someone else: the file becomes theirs, as any new file would.
        }
    }
    if (::fchmod(descriptor, old ? old->st_mode & 07777 : 0666 & ~CurrentUmask()) != 0) {
        // Kept at mkstemp's 0600: too strict rather than too open.
    }
    DescriptorDevice device(descriptor);
    if (FileResult streamed = Stream(write, device); !streamed.ok)
        return streamed;
    if (calls.fdatasync(descriptor) != 0)
        return FileResult::Failed(SystemReason(errno));
    if (const int error = temporary.Close())
        return FileResult::Failed(SystemReason(error));
    if (calls.rename(name.constData(), target.constData()) != 0)
        return FileResult::Failed(SystemReason(errno));
    temporary.Keep();
    SyncFolder(FolderOf(target));
    return {};
}

} // namespace

bool WriteAll(QIODevice &out, const char *data, qint64 size)
{
    // A write that fills the disk part-way returns the bytes it got in without an
    // error; only the next write fails and carries the system's reason.
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

QString UnsafeFolderReason()
{
    return QStringLiteral("its folder is not writable, so it cannot be replaced safely");
}

QString InPlaceCopyFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/in-place saves");
}

QString SaveTarget(const QString &path)
{
    return QFile::decodeName(ResolveLinks(path).path);
}

FileResult WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    if (path.isEmpty())
        return FileResult::Failed(SystemReason(ENOENT));
    if (path == QLatin1String("-")) {
        DescriptorDevice device(STDOUT_FILENO);
        return Stream(write, device);
    }
    const Target target = ResolveLinks(path);
    if (target.error != 0)
        return FileResult::Failed(SystemReason(target.error));
    struct stat old;
    if (::stat(target.path.constData(), &old) != 0) {
        if (errno != ENOENT)
            return FileResult::Failed(SystemReason(errno));
        return WriteBeside(target.path, nullptr, write);
    }
    if (S_ISDIR(old.st_mode))
        return FileResult::Failed(SystemReason(EISDIR));
    if (!S_ISREG(old.st_mode))
        return WriteStraight(target.path, write);
    return WriteBeside(target.path, &old, write);
}

FileResult WriteFileSafely(const QString &path, const QByteArray &content)
{
    return WriteFileSafely(path, [&content](QIODevice &out) {
        return WriteAll(out, content.constData(), content.size());
    });
}

bool NeedsInPlaceSave(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String("-"))
        return false;
    const Target target = ResolveLinks(path);
    struct stat old;
    if (target.error != 0 || ::stat(target.path.constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return false;
    const FileSystemCalls &calls = FileCalls();
    QByteArray name = target.path + ".XXXXXX";
    const int probe = calls.makeTemporary(name.data());
    if (probe >= 0) {
        ::close(probe);
        ::unlink(name.constData());
        return false;
    }
    if (!FolderRefuses(errno))
        return false;
    const int file = calls.open(target.path.constData(), O_RDWR | O_NOCTTY);
    if (file < 0)
        return false;
    ::close(file);
    return true;
}
