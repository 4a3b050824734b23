#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

/** Where the wallpaper window puts its picture, and what its caption says. */
namespace WallpaperPlace {

/**
 * The top left corner of the picture in the window: centred on a screen of
 * @p screen, with the height of a caption (120 twips) kept free. A picture
 * larger than the screen gets a negative corner and shows only in part.
 */
QPoint PictureCorner(const QSize &screen, const QSize &picture);

/** The window's caption: "File: " and the wallpaper path. */
QString Caption(const QString &wallpaperPath);

} // namespace WallpaperPlace
