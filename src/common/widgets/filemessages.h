#pragma once

#include <QString>

/** Warns that a program or file cannot be found. An empty @p path becomes "( Filename empty! )". */
void ReportMissingFile(QString &path);
/** ReportMissingFile for a path the caller keeps. */
void ReportMissingFile(const QString &path);

/** Warns that a file could not be read. */
void ReportReadError(const QString &path);

/**
 * The long error message of a failed save or delete. @p action is "save" or
 * "delete" (empty means "save"); @p reason is the system's description of
 * the failure, empty when there is none.
 */
void ReportFileError(const QString &path, const QString &action = QString(),
                     const QString &reason = QString());

/** Deletes @p path if it exists; a failure is reported unless @p quiet. True when gone. */
bool RemoveFile(const QString &path, bool quiet);

/** The texts of the messages above, for callers that need to compose them. */
namespace FileMessageTexts {
QString MissingFile(const QString &path);
QString ReadError(const QString &path);
QString FileError(const QString &path, const QString &action, const QString &reason);
} // namespace FileMessageTexts
