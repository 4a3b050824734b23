#pragma once

#include <QString>

/** One request to start a program, as the launcher hands it to the system. */
struct ShellExecuteRequest
{
    quintptr ownerWindow = 0; ///< the window the start belongs to (for prompts)
    QString verb;             ///< "runas" for administrator rights, "Open" for a plain start
    QString file;             ///< the program, in drive-letter or native form
    QString parameters;       ///< the program's arguments as one text
    QString directory;        ///< the working folder, in drive-letter or native form
    int showCommand = 1;      ///< 1: a normal window
};

/**
 * Starts programs for the launcher. The real one starts a process; tests install a
 * recorder that keeps the requests.
 */
class ShellExecutor
{
public:
    virtual ~ShellExecutor() = default;
    /** Starts the program of @p request without waiting; false when it did not start. */
    virtual bool Execute(const ShellExecuteRequest &request) = 0;
};

/**
 * Starts @p filePath through @p shell: verb "runas" when @p launchElevated, else "Open";
 * the program's own folder (FolderOfPath) as working folder. True when it started.
 */
bool ExecuteProcess(ShellExecutor &shell, const QString &filePath, quintptr ownerWindow,
                    int shellShowType, const QString &exeParameters, bool launchElevated);
