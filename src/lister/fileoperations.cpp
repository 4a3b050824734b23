#include "fileoperations.h"

#include "drives.h"
#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileOpResult Done()
{
    return FileOpResult{true, QString()};
}

FileOpResult Failed(const QString &reason)
{
    return FileOpResult{false, reason};
}

FileOpResult FailedWithErrno(int error)
{
    return Failed(QString::fromLocal8Bit(std::strerror(error)));
}

FileOpResult NotAPlainName(const QString &name)
{
    return Failed(QStringLiteral("\"%1\" is no name of a file in this folder: a name may not "
                                 "hold \"/\", nor be \".\" or \"..\".")
                      .arg(name));
}

bool EntryExists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

/**
 * Renames without ever replacing what the target names: the existence test of a dialog
 * and the rename are two steps, and another program may create the target in between.
 */
FileOpResult RenameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return Done();
    const int error = errno;
    if (error != EINVAL && error != ENOSYS)
        return FailedWithErrno(error);
    // A filesystem that cannot refuse by itself: test first, then rename.
    if (EntryExists(to))
        return FailedWithErrno(EEXIST);
    if (::rename(from.constData(), to.constData()) == 0)
        return Done();
    return FailedWithErrno(errno);
}

/** mkdir -p, reporting the system's reason for the first level that cannot be made. */
FileOpResult MakePath(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    qsizetype from = 1;
    while (from <= clean.size()) {
        qsizetype slash = clean.indexOf(QLatin1Char('/'), from);
        if (slash < 0)
            slash = clean.size();
        const QByteArray level = QFile::encodeName(clean.left(slash));
        if (!level.isEmpty() && ::mkdir(level.constData(), 0700) != 0) {
            const int error = errno;
            struct stat st;
            if (error != EEXIST || ::stat(level.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
                return Failed(
                    QFile::decodeName(level) + QStringLiteral(": ") +
                    QString::fromLocal8Bit(std::strerror(error == EEXIST ? ENOTDIR : error)));
        }
        from = slash + 1;
    }
    return Done();
}

/**
 * Puts a file that the trash call left in a "trash" under the current folder back where it
 * was, and takes away what that call made there: its info file and the two folders, when
 * they are empty.
 */
void PutBack(const QString &movedTo, const QString &original)
{
    const QFileInfo moved(movedTo);
    const QString strayTrash = moved.absolutePath() + QStringLiteral("/..");
    ::rename(QFile::encodeName(moved.absoluteFilePath()).constData(),
             QFile::encodeName(original).constData());
    const QString info =
        strayTrash + QStringLiteral("/info/") + moved.fileName() + QStringLiteral(".trashinfo");
    ::unlink(QFile::encodeName(info).constData());
    ::rmdir(QFile::encodeName(strayTrash + QStringLiteral("/info")).constData());
    ::rmdir(QFile::encodeName(moved.absolutePath()).constData());
}

FileOpResult MoveToTrash(const QString &path)
{
    // When a trash folder cannot be made, the trash call builds its trash under the current
    // folder and reports success. So the home trash is made here first, and a failure to
    // make it is the failure of the whole move.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty() || !QDir::isAbsolutePath(dataFolder))
        return Failed(QStringLiteral("There is no data folder for the trash."));
    const QString trash = dataFolder + QStringLiteral("/Trash");
    for (const QString &folder :
         {trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
        const FileOpResult made = MakePath(folder);
        if (!made.ok)
            return made;
    }

    QFile file(path);
    if (!file.moveToTrash())
        return Failed(file.errorString());
    // After the move the file object names the file in the trash.
    const QString pathInTrash = file.fileName();
    if (!QDir::isAbsolutePath(pathInTrash)) {
        PutBack(pathInTrash, path);
        return Failed(QStringLiteral("The trash could not be found."));
    }
    return Done();
}

} // namespace

bool IsPlainEntryName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

FileOpResult SendFileToRecycleBin(const QString &path)
{
    if (path.isEmpty())
        return FailedWithErrno(ENOENT);
    return MoveToTrash(QFileInfo(path).absoluteFilePath());
}

FileOpResult SendRawFileToRecycleBin(const QString &folder, const QByteArray &rawName)
{
    if (rawName.isEmpty() || rawName.contains('/') || rawName == "." || rawName == "..")
        return FailedWithErrno(EINVAL);
    // The trash call takes a QString; a name that is no valid UTF-8 cannot travel in one,
    // so it is first renamed within its folder to a name that can.
    const QByteArray folderBytes = QFile::encodeName(QDir(folder).absolutePath());
    const QByteArray from = folderBytes + '/' + rawName;
    const QString readable = QString::fromUtf8(rawName);
    if (readable.toUtf8() == rawName)
        return MoveToTrash(QFile::decodeName(from));

    QString stand = readable;
    stand.replace(QChar(QChar::ReplacementCharacter), QLatin1Char('_'));
    const QByteArray standBytes = QFile::encodeName(stand);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QByteArray candidate =
            standBytes + (attempt ? '.' + QByteArray::number(attempt) : QByteArray());
        const QByteArray to = folderBytes + '/' + candidate;
        const FileOpResult renamed = RenameNoReplace(from, to);
        if (renamed.ok) {
            const FileOpResult trashed = MoveToTrash(QFile::decodeName(to));
            if (!trashed.ok)
                ::rename(to.constData(), from.constData()); // leave the file as it was
            return trashed;
        }
        if (!EntryExists(from))
            return FailedWithErrno(ENOENT);
        if (!EntryExists(to))
            return renamed;
    }
    return FailedWithErrno(EEXIST);
}

FileOpResult RemoveEmptyFolder(const QString &path)
{
    if (path.trimmed().isEmpty())
        return FailedWithErrno(ENOENT);
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (clean == QLatin1String("/"))
        return FailedWithErrno(EBUSY);
    const QList<DriveEntry> drives = ListDrives();
    for (const DriveEntry &drive : drives) {
        if (QDir::cleanPath(drive.root) == clean)
            return FailedWithErrno(EBUSY);
    }
    // rmdir itself: it removes only an empty folder, never anything inside one.
    if (::rmdir(QFile::encodeName(clean).constData()) == 0)
        return Done();
    return FailedWithErrno(errno);
}

FileOpResult RenameInFolder(const QString &folder, const QString &oldName, const QString &newName)
{
    if (!IsPlainEntryName(oldName))
        return NotAPlainName(oldName);
    if (!IsPlainEntryName(newName))
        return NotAPlainName(newName);
    return RenameNoReplace(QFile::encodeName(JoinPath(folder, oldName)),
                           QFile::encodeName(JoinPath(folder, newName)));
}

FileOpResult RenameFolder(const QString &path, const QString &newPath)
{
    if (path.trimmed().isEmpty() || newPath.trimmed().isEmpty() || newPath.contains(QChar(u'\0')))
        return FailedWithErrno(ENOENT);
    return RenameNoReplace(QFile::encodeName(path), QFile::encodeName(newPath));
}

FileOpResult MakeFolder(const QString &base, const QString &nameOrPath)
{
    QString path;
    if (QDir::isAbsolutePath(nameOrPath)) {
        if (nameOrPath.contains(QChar(u'\0')))
            return NotAPlainName(nameOrPath);
        path = nameOrPath;
    } else {
        if (!IsPlainEntryName(nameOrPath))
            return NotAPlainName(nameOrPath);
        path = JoinPath(base, nameOrPath);
    }
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return Done();
    return FailedWithErrno(errno);
}

FileOpResult DuplicateFile(const QString &folder, const QString &oldName, const QString &newName)
{
    if (!IsPlainEntryName(oldName))
        return NotAPlainName(oldName);
    if (!IsPlainEntryName(newName))
        return NotAPlainName(newName);
    const QString source = JoinPath(folder, oldName);
    const QString target = JoinPath(folder, newName);
    if (EntryExists(QFile::encodeName(target)))
        return FailedWithErrno(EEXIST);
    QFile file(source);
    if (!file.copy(target))
        return Failed(file.errorString());
    return Done();
}
