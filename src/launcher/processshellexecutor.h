#pragma once

#include "drivemap.h"
#include "shellexecutor.h"

#include <QStringList>

#include <optional>

/** A process to start: program, argument list and working folder, all native. */
struct ProcessCommand
{
    QString program;
    QStringList arguments;
    QString workingFolder;
};

/**
 * Turns @p request into a process: "runas" runs the program through @p pkexecPath when
 * that is given, else it starts like "Open". The program must be an existing executable
 * file (checked before anything starts, so a missing program never raises a password
 * prompt); the parameters are split into arguments without a shell. Nothing when the
 * program is missing or the verb unknown.
 */
std::optional<ProcessCommand> PlanProcessStart(const ShellExecuteRequest &request,
                                               const DriveMap &drives, const QString &pkexecPath);

/** Starts programs as detached processes, never through a shell. */
class ProcessShellExecutor : public ShellExecutor
{
public:
    /** Uses the pkexec found on the search path, if any. */
    explicit ProcessShellExecutor(DriveMap drives);
    /** Uses @p pkexecPath for elevation; empty means elevation is not available. */
    ProcessShellExecutor(DriveMap drives, QString pkexecPath);

    bool Execute(const ShellExecuteRequest &request) override;

private:
    DriveMap m_drives;
    QString m_pkexecPath;
};
