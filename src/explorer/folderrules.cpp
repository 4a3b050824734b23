#include "folderrules.h"

#include <QDir>
#include <QFileInfo>

namespace FolderRules {

QString ParentEntryText() { return QStringLiteral(".."); }

QString ParentEntryTip() { return QStringLiteral("Go to parent folder"); }

bool HasParentEntry(const QString &folder)
{
    return !folder.isEmpty() && !QDir(folder).isRoot();
}

QString ParentFolder(const QString &folder)
{
    QDir dir(QDir::cleanPath(folder));
    if (dir.isRoot())
        return dir.absolutePath();
    return QFileInfo(dir.absolutePath()).absolutePath();
}

QString CommandLineFolder(const QStringList &arguments)
{
    QString line = arguments.mid(1).join(QLatin1Char(' ')).trimmed();
    if (line.size() >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
        line = line.mid(1, line.size() - 2);
    return line;
}

bool IsFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

QString OutsetFolder(const QString &commandLine, const QString &lastFolder,
                     const QString &currentFolder)
{
    if (IsFolder(commandLine))
        return QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(commandLine).absoluteFilePath()));
    if (IsFolder(lastFolder))
        return QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(lastFolder).absoluteFilePath()));
    return QDir::cleanPath(currentFolder);
}

QString FolderToOpen(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        return !target.isEmpty() && QFileInfo(target).isDir() ? target : QString();
    }
    return info.isDir() ? QDir::cleanPath(info.absoluteFilePath()) : QString();
}

QString PathBoxText(const QString &folder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

} // namespace FolderRules
