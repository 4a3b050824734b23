/*
 * Computes the picture's corner and the caption text from plain values, without a window.
 */
#include "wallpaperplace.h"

#include "twips.h"

namespace WallpaperPlace {

QPoint PictureCorner(const QSize &screen, const QSize &picture)
{
    // With 8 pixels of room, a picture 600 high on a 1080 screen starts at 236.
    const int captionRoom = Twips::ToPixels(120);
    return {(screen.width() - picture.width()) / 2,
            (screen.height() - picture.height() - captionRoom) / 2};
}

QString Caption(const QString &wallpaperPath)
{
    return QStringLiteral("File: ") + wallpaperPath;
}

} // namespace WallpaperPlace
