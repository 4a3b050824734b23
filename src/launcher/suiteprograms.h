#pragma once

#include <QList>
#include <QString>

/** One program of the suite that the launcher has a button for. */
struct SuiteProgram
{
    QString objectName; ///< name of its button, e.g. "cmdMarrowind"
    QString caption;    ///< button text with its access key, e.g. "&Marrowind"
    QString targetPath; ///< where the suite installs it, in drive-letter form
};

/** The five programs, top to bottom as the window shows them. */
QList<SuiteProgram> SuitePrograms();
