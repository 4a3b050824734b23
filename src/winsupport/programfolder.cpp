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

QString WritableFolderFor(const QString &programFolder)
{
    // Asking the file system beats guessing from permission bits: a read-only
    // mount or an ACL can refuse what the bits allow.
    QTemporaryFile probe(JoinPath(programFolder, QStringLiteral(".lattica-probe-XXXXXX")));
    if (probe.open())
        return programFolder;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config/lattica");
    QDir().mkpath(folder);
    return folder;
}

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}
