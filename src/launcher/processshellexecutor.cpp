#include "processshellexecutor.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

#ifdef Q_OS_WIN
/** The shell's "runas" verb: the system asks for consent, then starts the program. */
bool StartElevated(const ProcessCommand &command)
{
    const std::wstring file = QDir::toNativeSeparators(command.program).toStdWString();
    QStringList quoted;
    for (const QString &argument : command.arguments)
        quoted.append(argument.contains(QLatin1Char(' '))
                          ? QLatin1Char('"') + argument + QLatin1Char('"')
                          : argument);
    const std::wstring parameters = quoted.join(QLatin1Char(' ')).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(command.workingFolder).toStdWString();
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}
#endif

} // namespace

bool SystemHasElevation()
{
#ifdef Q_OS_WIN
    return true;
#else
    // A desktop program has no elevation step here: a helper such as pkexec would start
    // it without the user's display, so the program could not show a window at all.
    return false;
#endif
}

std::optional<ProcessCommand> PlanProcessStart(const ShellExecuteRequest &request,
                                               const DriveMap &drives)
{
    const bool elevated = request.verb.compare(QLatin1String("runas"), Qt::CaseInsensitive) == 0;
    const bool plain = request.verb.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
    if (!elevated && !plain)
        return std::nullopt;

    const QFileInfo program(drives.ToNative(request.file));
    if (request.file.isEmpty() || !program.isFile() || !program.isExecutable())
        return std::nullopt;

    ProcessCommand command;
    // A start that must not depend on the launcher's current folder wants an absolute path.
    command.program = program.absoluteFilePath();
    command.arguments = QProcess::splitCommand(request.parameters);
    command.workingFolder = drives.ToNative(request.directory);
    command.elevated = elevated && SystemHasElevation();
    return command;
}

ProcessShellExecutor::ProcessShellExecutor(DriveMap drives) : m_drives(std::move(drives)) {}

bool ProcessShellExecutor::Execute(const ShellExecuteRequest &request)
{
    const std::optional<ProcessCommand> command = PlanProcessStart(request, m_drives);
    if (!command)
        return false;
#ifdef Q_OS_WIN
    if (command->elevated)
        return StartElevated(*command);
#endif
    return QProcess::startDetached(command->program, command->arguments, command->workingFolder);
}
