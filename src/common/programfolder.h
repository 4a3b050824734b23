#pragma once

#include <QString>

/** The folder of the running program, without a trailing separator. */
QString ProgramFolder();

/** The per-user configuration folder of the program (not created here). */
QString UserConfigFolder();

/**
 * Where the program keeps the files it writes beside itself (settings,
 * shortcuts): @p programFolder when a file can be created there, else
 * @p userFolder (created when needed).
 */
QString WritableFolderFor(const QString &programFolder,
                          const QString &userFolder = UserConfigFolder());

/**
 * Which copy of a file to read when the program writes it to @p written but
 * may find it shipped beside the program as @p shipped: the written copy when
 * it exists, else the shipped one when that exists; empty when neither does.
 */
QString FileToRead(const QString &written, const QString &shipped);

/** Joins a folder and a name with one separator; a root gets no doubled one. */
QString JoinPath(const QString &folder, const QString &name);
