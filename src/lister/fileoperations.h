#pragma once

#include <QString>

/** How a file operation went: every failure comes back as a value, never as a message. */
struct FileOpResult
{
    bool ok = false;
    /** The system's description of what went wrong; empty on success. */
    QString reason;
};

/** True for a name that stays inside its folder: not empty after trimming, no "/", not "." or "..",
 * no NUL. */
bool IsPlainEntryName(const QString &name);

/**
 * Moves @p path to the desktop trash (QFile::moveToTrash), after making sure the user's
 * data folder exists; a trash path that is not absolute is a failure. Never deletes for good.
 */
FileOpResult SendFileToRecycleBin(const QString &path);

/**
 * Same for a name given as the bytes the folder holds (a name that is no valid UTF-8):
 * @p folder and @p rawName are joined without any decoding.
 */
FileOpResult SendRawFileToRecycleBin(const QString &folder, const QByteArray &rawName);

/** Removes the empty folder @p path (never recursive); a filesystem root or a drive root of the
 * lister is refused. */
FileOpResult RemoveEmptyFolder(const QString &path);

/**
 * Renames @p oldName to @p newName inside @p folder (exact names; a new name that is no
 * plain name is refused). An existing file of the new name is never replaced.
 */
FileOpResult RenameInFolder(const QString &folder, const QString &oldName, const QString &newName);

/** Renames folder @p path to @p newPath; an existing @p newPath is never replaced. */
FileOpResult RenameFolder(const QString &path, const QString &newPath);

/**
 * Makes the folder @p nameOrPath (relative to @p base, or a full path). A relative name
 * must be a plain name; one level only, the parent must exist.
 */
FileOpResult MakeFolder(const QString &base, const QString &nameOrPath);

/** Copies @p oldName to @p newName inside @p folder; an existing target is refused, never replaced.
 */
FileOpResult DuplicateFile(const QString &folder, const QString &oldName, const QString &newName);
