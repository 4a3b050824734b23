#pragma once

#include <QDateTime>
#include <QString>

/**
 * The key a thumbnail is kept under: the file's path, size and time of last
 * change, so that a picture changed on disk gets a new thumbnail.
 */
QString ThumbnailKey(const QString &path, qint64 size, const QDateTime &modified);
