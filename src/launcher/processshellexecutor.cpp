#include "processshellexecutor.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

std::optional<ProcessCommand> PlanProcessStart(const ShellExecuteRequest &request,
                                               const DriveMap &drives, const QString &pkexecPath)
{
    const bool elevated = request.verb.compare(QLatin1String("runas"), Qt::CaseInsensitive) == 0;
    const bool plain = request.verb.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
    if (!elevated && !plain)
        return std::nullopt;

    const QFileInfo program(drives.ToNative(request.file));
    if (request.file.isEmpty() || !program.isFile() || !program.isExecutable())
        return std::nullopt;

    ProcessCommand command;
    // pkexec wants an absolute program path, and so does a start that must not depend
    // on the launcher's current folder.
    const QString absolute = program.absoluteFilePath();
    const QStringList arguments = QProcess::splitCommand(request.parameters);
    if (elevated && !pkexecPath.isEmpty()) {
        command.program = pkexecPath;
        command.arguments = QStringList{absolute} + arguments;
    } else {
        command.program = absolute;
        command.arguments = arguments;
    }
    command.workingFolder = drives.ToNative(request.directory);
    return command;
}

ProcessShellExecutor::ProcessShellExecutor(DriveMap drives)
    : ProcessShellExecutor(std::move(drives),
                           QStandardPaths::findExecutable(QStringLiteral("pkexec")))
{
}

ProcessShellExecutor::ProcessShellExecutor(DriveMap drives, QString pkexecPath)
    : m_drives(std::move(drives)), m_pkexecPath(std::move(pkexecPath))
{
}

bool ProcessShellExecutor::Execute(const ShellExecuteRequest &request)
{
    const std::optional<ProcessCommand> command = PlanProcessStart(request, m_drives, m_pkexecPath);
    if (!command)
        return false;
    return QProcess::startDetached(command->program, command->arguments, command->workingFolder);
}
