#pragma once

#include <QString>
#include <QStringList>

/** A program and its arguments, taken apart from a command text. */
struct ProgramCall
{
    QString program;
    QStringList arguments;
};

/**
 * The folder where installed programs live, ending with a separator: the
 * system's program folder when it exists, else the root; empty when neither does.
 */
QString FindProgramFilesFolder(const QString &systemProgramFolder = QStringLiteral("/usr/bin"));

/** The path under which the office program @p name is expected (the last candidate untested). */
QString FindOfficeProgram(const QString &programFilesFolder, const QString &name);

/**
 * Takes a command text apart, never through a shell. When the whole text names an
 * existing file, that file is the program and there are no arguments (so a program path
 * with spaces works). Otherwise the program is the text before the first space and the
 * rest is split into arguments the way a command line is, quotes respected. A program
 * given by a bare name (no separator) is looked up on the search path (PATH); when it is
 * not found there it stays as written.
 */
ProgramCall SplitProgramCommand(const QString &command);

/**
 * Starts @p call without a shell, in the current folder; when its program is empty or no
 * file, reports ReportMissingFile(@p shownOnMissing) instead. Returns whether a start was
 * attempted.
 */
bool RunProgramCall(const ProgramCall &call, const QString &shownOnMissing);

/**
 * Starts the program of @p command (see SplitProgramCommand); reports a missing program
 * with ReportMissingFile(@p shownOnMissing). Returns whether a start was attempted.
 */
bool RunProgramCommand(const QString &command, const QString &shownOnMissing);

/** The toolbar's "Load your program": runs the command of settings line 8. */
bool RunYourProgram(const QString &yourProgramCommand);

/**
 * The "&Load" of "Your program": the program is found from @p path as in
 * SplitProgramCommand, and @p arguments (split like a command line) follow whatever that
 * left; a missing program is reported with @p path.
 */
bool LoadYourProgram(const QString &path, const QString &arguments);

/** Lattica's command line: the optional table path, double quotes around it removed. */
QString ParseCommandLine(const QStringList &arguments);
