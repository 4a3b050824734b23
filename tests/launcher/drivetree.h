#pragma once

#include "drivemap.h"
#include "pathresolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace launchertest {

inline const QString kLauncher = QStringLiteral("@launcher");

/**
 * A folder tree that stands in for the drives: "<tmp>/drives/<letter>" for each letter
 * and "<tmp>/launcher" for the launcher's own folder. Paths of the cases are written in
 * drive-letter form, or as "@launcher\name" for a file beside the launcher.
 */
class DriveTree
{
public:
    DriveTree()
        : m_drives([root = m_dir.path()](QChar letter) {
              return root + QStringLiteral("/drives/") + letter;
          })
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("launcher"));
    }

    bool IsValid() const { return m_dir.isValid(); }
    const DriveMap &Drives() const { return m_drives; }
    QString LauncherFolder() const { return m_dir.path() + QStringLiteral("/launcher"); }
    PathResolver Resolver() const { return PathResolver(m_drives, LauncherFolder()); }

    /** The real path of a case path: "@launcher\x" lies beside the launcher. */
    QString Native(const QString &path) const
    {
        if (path == kLauncher)
            return LauncherFolder();
        if (path.startsWith(kLauncher))
            return LauncherFolder() + QLatin1Char('/') + path.mid(kLauncher.size() + 1);
        return m_drives.ToNative(path);
    }

    /** What the resolver is expected to answer for a case path. */
    QString Expected(const QString &path) const
    {
        return path.startsWith(kLauncher) ? Native(path) : path;
    }

    /** Creates the file of case path @p path with @p content, runnable when @p executable. */
    bool AddFile(const QString &path, const QByteArray &content = QByteArrayLiteral("x"),
                 bool executable = false) const
    {
        const QString native = Native(path);
        QDir().mkpath(FolderOfPath(native));
        QFile file(native);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
        file.close();
        return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    bool AddFolder(const QString &path) const { return QDir().mkpath(Native(path)); }

private:
    QTemporaryDir m_dir;
    DriveMap m_drives;
};

} // namespace launchertest
