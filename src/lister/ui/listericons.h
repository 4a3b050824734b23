#pragma once

#include <QIcon>
#include <QString>

/** The six pictures of the folder tree, numbered as the tree uses them. */
enum class TreeImage { RemovableDrive = 1, HardDisk = 2, OtherDrive = 3, Folder = 4, OpenFolder = 5, SelectedFolder = 6 };

/** A picture of the folder tree (16 x 16, drawn here). */
QIcon TreePicture(TreeImage image);

/** The picture of a toolbar button of the lister, by the button's name ("cmdExit" ...). */
QIcon ListerToolbarPicture(const QString &buttonName);
