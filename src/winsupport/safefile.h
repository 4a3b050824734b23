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
 * old one's place: a failed write leaves the old file as it was.
 * @p write streams the content; returning false abandons the save.
 */
FileResult WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write);

/** WriteFileSafely for content already in memory. */
FileResult WriteFileSafely(const QString &path, const QByteArray &content);
