#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

/** The outcome of a file operation: ok, or the system's reason for the failure. */
struct FileResult
{
    bool ok = true;
    QString reason; ///< the system's description; empty when unknown
    /**
     * The save was refused, nothing written: the file's folder takes no
     * temporary file, so the file could only be overwritten in place, and no
     * InPlaceSaveConsent allowed that.
     */
    bool unsafeFolder = false;
    static FileResult Failed(const QString &why) { return {false, why}; }
};

/**
 * Saves @p path so that a failed save never costs the old file. The new
 * content goes to a temporary file beside the final target of the path's
 * symbolic links ("<name>.XXXXXX", with the old file's permission bits), is
 * flushed to the disk, and only then renamed over the target; any failure
 * removes the temporary file and leaves the old one as it was. A device or
 * FIFO is written straight into and stays what it is; a folder is refused;
 * "-" is standard output.
 *
 * When the folder takes no temporary file but the old file may be written,
 * the save is refused (FileResult::unsafeFolder) unless an
 * InPlaceSaveConsent for the file is alive: then the old file is copied to
 * the user's cache folder, the room for the new content reserved, the file
 * overwritten, and on any failure its old content put back from the copy.
 *
 * @p write streams the content (see WriteAll); returning false abandons the save.
 */
FileResult WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write);

/** WriteFileSafely for content already in memory. */
FileResult WriteFileSafely(const QString &path, const QByteArray &content);

/**
 * Whether a save of @p path would have to overwrite the file in place: the
 * file exists, may be written, and its folder takes no temporary file (tried
 * for real, as root is not told by the permission bits).
 */
bool NeedsInPlaceSave(const QString &path);

/** The file a save of @p path writes: an absolute path, its symbolic links followed. */
QString SaveTarget(const QString &path);

/** The reason of a save refused because its folder takes no temporary file. */
QString UnsafeFolderReason();

/** The folder of the user's cache where a file saved in place keeps its old content meanwhile. */
QString InPlaceCopyFolder();

/**
 * Writes all @p size bytes to @p out, going on after a short write; false when
 * the device takes no more, with the device's error string set by the system.
 */
bool WriteAll(QIODevice &out, const char *data, qint64 size);
