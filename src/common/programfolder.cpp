#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString ProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString UserConfigFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config/lattica");
    return folder;
}

QString WritableFolderFor(const QString &programFolder, const QString &userFolder)
{
    // Asking the file system beats guessing from permission bits: a read-only
    // mount or an ACL can refuse what the bits allow.
    QTemporaryFile probe(JoinPath(programFolder, QStringLiteral(".lattica-probe-XXXXXX")));
    if (probe.open())
        return programFolder;
    QDir().mkpath(userFolder);
    return userFolder;
}

QString FileToRead(const QString &written, const QString &shipped)
{
    if (QFileInfo(written).isFile())
        return written;
    if (QFileInfo(shipped).isFile())
        return shipped;
    return QString();
}

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}
