#pragma once

#include <QString>

/** The folder of the running program, without a trailing separator. */
QString ProgramFolder();

/**
 * Where the program keeps the files it writes beside itself (settings,
 * shortcuts): the program folder when it is writable, else the per-user
 * configuration folder (created when needed).
 */
QString WritableFolderFor(const QString &programFolder);

/** Joins a folder and a name with one separator; a root gets no doubled one. */
QString JoinPath(const QString &folder, const QString &name);
