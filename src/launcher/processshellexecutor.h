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
    /**
     * Start it with administrator rights through the system's own prompt. Only Windows
     * has such a step for a desktop program; everywhere else this stays false and a
     * "runas" request is a plain start.
     */
    bool elevated = false;
};

/** True where a desktop program can be started with administrator rights (Windows). */
bool SystemHasElevation();

/**
 * Turns @p request into a process: "Open" is a plain start, and so is "runas" unless the
 * system has an elevation step (SystemHasElevation). The program must be an existing
 * executable file; the parameters are split into arguments without a shell. Nothing when
 * the program is missing or the verb unknown.
 */
std::optional<ProcessCommand> PlanProcessStart(const ShellExecuteRequest &request,
                                               const DriveMap &drives);

/** Starts programs as detached processes, never through a shell. */
class ProcessShellExecutor : public ShellExecutor
{
public:
    /** Starts programs whose drive-letter paths are mapped through @p drives. */
    explicit ProcessShellExecutor(DriveMap drives);

    bool Execute(const ShellExecuteRequest &request) override;

private:
    DriveMap m_drives;
};
