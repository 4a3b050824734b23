#pragma once

// A file system of a few kilobytes, to make a disk fill up for real. It needs
// the right to mount (root, as in CI); the mount lives in a mount namespace of
// the test's own, so it never shows outside the test and goes with it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

/** A small tmpfs mounted on a fresh folder for as long as the object lives. */
class SmallFileSystem
{
public:
    /** Mounts @p bytes of tmpfs; Ok() tells whether it worked, Why() why not. */
    explicit SmallFileSystem(qint64 bytes)
    {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        static bool ownNamespace = false;
        if (!ownNamespace) {
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                m_why = QStringLiteral("cannot have a mount namespace: ") +
                        QString::fromLocal8Bit(std::strerror(errno));
                return;
            }
            ownNamespace = true;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                  options.constData()) != 0) {
            m_why = QStringLiteral("cannot mount a small file system: ") +
                    QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool Ok() const { return m_mounted; }
    QString Why() const { return m_why; }
    /** A path inside the small file system. */
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
