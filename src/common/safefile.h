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
    static FileResult Failed(const QString &why) { return {false, why}; }
};

/**
 * Writes a file completely beside the old one and only then puts it in the
 * old one's place: a failed write leaves the old file as it was and reports
 * the system's reason (a full disk says so). Only when the folder cannot take
 * a file beside it while the old file itself may be written is the old file
 * rewritten in place, since that is the one way left to save it.
 * @p write streams the content (see WriteAll); returning false abandons the save.
 */
FileResult WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write);

/** WriteFileSafely for content already in memory. */
FileResult WriteFileSafely(const QString &path, const QByteArray &content);

/**
 * Writes all @p size bytes to @p out, going on after a short write; false when
 * the device takes no more, with the device's error string set by the system.
 */
bool WriteAll(QIODevice &out, const char *data, qint64 size);
