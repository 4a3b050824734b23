#include "externalprograms.h"

#include "filemessages.h"
#include "processstarter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

namespace {

bool HasSeparator(const QString &program)
{
    return program.contains(QLatin1Char('/')) || program.contains(QDir::separator());
}

} // namespace

ProgramCall SplitProgramCommand(const QString &command)
{
    ProgramCall call;
    if (QFileInfo(command).isFile()) {
        call.program = command;
    } else {
        const qsizetype space = command.indexOf(QLatin1Char(' '));
        call.program = space < 0 ? command : command.left(space);
        if (space >= 0)
            call.arguments = QProcess::splitCommand(command.mid(space + 1));
    }
    // A bare name means a program on the search path, as a terminal would take it.
    if (!call.program.isEmpty() && !HasSeparator(call.program)) {
        const QString found = QStandardPaths::findExecutable(call.program);
        if (!found.isEmpty())
            call.program = found;
    }
    return call;
}

bool RunProgramCall(const ProgramCall &call, const QString &shownOnMissing)
{
    if (call.program.isEmpty() || !QFileInfo(call.program).isFile()) {
        ReportMissingFile(shownOnMissing);
        return false;
    }
    // A start that fails after the program was found is not reported.
    Processes().StartDetached(QFileInfo(call.program).absoluteFilePath(), call.arguments,
                              QDir::currentPath());
    return true;
}

bool RunProgramCommand(const QString &command, const QString &shownOnMissing)
{
    return RunProgramCall(SplitProgramCommand(command), shownOnMissing);
}

bool RunYourProgram(const QString &yourProgramCommand)
{
    return RunProgramCommand(yourProgramCommand, yourProgramCommand);
}

bool LoadYourProgram(const QString &path, const QString &arguments)
{
    ProgramCall call = SplitProgramCommand(path);
    call.arguments += QProcess::splitCommand(arguments);
    return RunProgramCall(call, path);
}

QString ParseCommandLine(const QStringList &arguments)
{
    const QString line = arguments.join(QLatin1Char(' '));
    if (line.size() >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
        return line.mid(1, line.size() - 2);
    return line;
}
