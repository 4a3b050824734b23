#pragma once

#include <QIcon>

/**
 * The icons of Glyphscout: from the desktop's icon theme where it has them, else
 * the style's own.
 */
namespace ScoutIcons {

/**
 * Outside a desktop that names an icon theme (a bare X server) the icons of files
 * and buttons come from the common desktop theme when it is installed.
 */
void UseDesktopIconTheme();

/** "..": the parent folder. */
QIcon Up();
/** "Exit program" and "&Close". */
QIcon Exit();
/** "Choose fonts for display" and "F&onts". */
QIcon Fonts();
/** "View as thumbnails" and "T&humbnails". */
QIcon Thumbnails();
/** "Detailed view of files" and "&File details". */
QIcon Details();
/** The picture of the locating notice. */
QIcon Locating();
/** The window's icon. */
QIcon Window();

} // namespace ScoutIcons
