#pragma once

class QWidget;

/** Opens the pocket calculator modally over @p owner. */
void ShowCalculator(QWidget *owner);

/** Opens the clock window modally, centred on @p owner. */
void ShowClock(QWidget *owner);

/** Shows the wallpaper modally over the area of @p owner's window. */
void ShowWallpaper(QWidget *owner);

/**
 * Lets the user choose a new wallpaper file (the image files' choice,
 * proposing the present one). Accepted: it becomes the wallpaper and is
 * shown over @p owner's window. Cancelled: the current directory goes back
 * to what it was.
 */
void ChooseWallpaper(QWidget *owner);
