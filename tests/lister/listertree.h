#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listertest {

/** A temporary folder tree for the lister's tests, with files made byte by byte. */
class ListerTree
{
public:
    ListerTree() { m_dir.setAutoRemove(false); }
    ~ListerTree()
    {
        // Removed by bytes: Qt's own removal skips names that are no valid UTF-8.
        if (m_dir.isValid())
            ::nftw(QFile::encodeName(m_dir.path()).constData(), RemoveOne, 16,
                   FTW_DEPTH | FTW_PHYS);
    }
    ListerTree(const ListerTree &) = delete;
    ListerTree &operator=(const ListerTree &) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    QString PathOf(const QString &relative) const
    {
        return m_dir.path() + QLatin1Char('/') + relative;
    }

    /** Creates the file @p relative (its folder too) holding @p content. */
    bool AddFile(const QString &relative, const QByteArray &content = QByteArray()) const
    {
        const QString path = PathOf(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    /** Creates a file whose name is the raw bytes @p rawName (which need not be UTF-8). */
    bool AddRawFile(const QByteArray &rawName, const QByteArray &content = QByteArray()) const
    {
        const QByteArray path = QFile::encodeName(Path()) + '/' + rawName;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        const bool written =
            ::write(fd, content.constData(), size_t(content.size())) == content.size();
        return ::close(fd) == 0 && written;
    }

    bool AddFolder(const QString &relative) const { return QDir().mkpath(PathOf(relative)); }

    /** A symbolic link @p relative that points to @p target (as written). */
    bool AddLink(const QString &relative, const QString &target) const
    {
        return ::symlink(QFile::encodeName(target).constData(),
                         QFile::encodeName(PathOf(relative)).constData()) == 0;
    }

    /** Sets the last-write time of @p relative to @p secondsSinceEpoch. */
    bool SetModified(const QString &relative, qint64 secondsSinceEpoch) const
    {
        struct timespec times[2];
        times[0].tv_sec = time_t(secondsSinceEpoch);
        times[0].tv_nsec = 0;
        times[1] = times[0];
        return ::utimensat(AT_FDCWD, QFile::encodeName(PathOf(relative)).constData(), times,
                           AT_SYMLINK_NOFOLLOW) == 0;
    }

    bool Exists(const QString &relative) const
    {
        struct stat st;
        return ::lstat(QFile::encodeName(PathOf(relative)).constData(), &st) == 0;
    }

    /** Creates @p count empty files "f00000.dat", "f00001.dat", ... in @p relative. */
    bool AddManyFiles(const QString &relative, int count) const
    {
        const QString folder = PathOf(relative);
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QFile file(folder + QStringLiteral("/f%1.dat").arg(i, 5, 10, QLatin1Char('0')));
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }

private:
    static int RemoveOne(const char *path, const struct stat *, int, struct FTW *)
    {
        ::remove(path);
        return 0;
    }

    QTemporaryDir m_dir;
};

} // namespace listertest
