#include "externalprograms.h"

#include "processstarter.h"
#include "filemessages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString FindProgramFilesFolder(const QString &systemProgramFolder)
{
    QString folder = systemProgramFolder;
    while (folder.endsWith(QLatin1Char(' ')))
        folder.chop(1);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        return folder;
    }
    return QFileInfo(QDir::rootPath()).isDir() ? QDir::rootPath() : QString();
}

QString FindOfficeProgram(const QString &programFilesFolder, const QString &name)
{
    // The folder already ends with a separator, so the joined path holds two
    // in a row; the file system takes that as one.
    const QStringList candidates = {
        programFilesFolder + QStringLiteral("/Microsoft Office/OFFICE12/") + name,
        programFilesFolder + QStringLiteral("/Microsoft Office/OFFICE11/") + name,
        programFilesFolder + QStringLiteral("/Microsoft Office/Office/") + name,
    };
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return candidates.last();
}

ProgramCall SplitProgramCommand(const QString &command)
{
    const qsizetype space = command.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {command, {}};
    return {command.left(space), QProcess::splitCommand(command.mid(space + 1))};
}

bool RunProgramCommand(const QString &command, const QString &shownOnMissing)
{
    const ProgramCall call = SplitProgramCommand(command);
    if (command.isEmpty() || !QFileInfo(call.program).isFile()) {
        ReportMissingFile(shownOnMissing);
        return false;
    }
    // A start that fails after the program was found is not reported.
    Processes().StartDetached(QFileInfo(call.program).absoluteFilePath(), call.arguments,
                              QDir::currentPath());
    return true;
}

bool RunYourProgram(const QString &yourProgramCommand)
{
    return RunProgramCommand(yourProgramCommand, yourProgramCommand);
}

QString YourProgramCommandLine(const QString &path, const QString &arguments)
{
    return arguments.isEmpty() ? path : path + QLatin1Char(' ') + arguments;
}

QString ParseCommandLine(const QStringList &arguments)
{
    const QString line = arguments.join(QLatin1Char(' '));
    if (line.size() >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
        return line.mid(1, line.size() - 2);
    return line;
}
