#pragma once

#include <QString>
#include <QStringList>

/**
 * Starts outside programs: always a program and a list of arguments, never
 * a command line through a shell. Tests install a recorder instead.
 */
class ProcessStarter
{
public:
    virtual ~ProcessStarter() = default;
    /** Starts @p program without waiting; false when it could not be started. */
    virtual bool StartDetached(const QString &program, const QStringList &arguments,
                               const QString &workingFolder) = 0;
};

/** The starter in use: a real one unless a test installed another. */
ProcessStarter &Processes();

/** Installs @p starter (not owned); nullptr goes back to the real one. */
void SetProcessStarter(ProcessStarter *starter);
