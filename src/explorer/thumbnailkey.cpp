#include "thumbnailkey.h"

QString ThumbnailKey(const QString &path, qint64 size, const QDateTime &modified)
{
    // A NUL cannot occur in a path, so no path can run into the numbers.
    return path + QChar(u'\0') + QString::number(size) + QChar(u'\0') +
           QString::number(modified.toMSecsSinceEpoch());
}
