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
 * Takes a command text apart: the program is the text before the first
 * space (so a program path with a space is never found); the rest is split
 * into arguments the way a command line is, quotes respected.
 */
ProgramCall SplitProgramCommand(const QString &command);

/**
 * Starts the program of @p command (program, a space, arguments) without a
 * shell; reports a missing program with ReportMissingFile(@p shownOnMissing).
 * Returns whether a start was attempted.
 */
bool RunProgramCommand(const QString &command, const QString &shownOnMissing);

/** The toolbar's "Load your program": runs the command of settings line 8. */
bool RunYourProgram(const QString &yourProgramCommand);

/** The command line of "Your program": the path, and a space and the arguments when there are any. */
QString YourProgramCommandLine(const QString &path, const QString &arguments);

/** Lattica's command line: the optional table path, double quotes around it removed. */
QString ParseCommandLine(const QStringList &arguments);
