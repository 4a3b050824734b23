#pragma once

#include <QList>
#include <QString>

/** How the list lays out its items. */
enum class ListLayout { Icons, SmallIcons, List, Details, Tiles, ExtendedTiles };

/** One of the list's eight view modes and what it sets. */
struct ViewMode
{
    int Index = 7;
    QString Name;
    ListLayout Layout = ListLayout::Details;
    int OwnIconSize = 16;      ///< size of the ".." icon, pixels
    bool Thumbnails = false;   ///< pictures shown as thumbnails
    int ThumbnailSizeCode = 0; ///< -4 or -3 where thumbnails are on
    bool Filmstrip = false;
    bool OwnThumbnails = false; ///< the list's own thumbnails (only on old systems)
    int DetailsOption = 0;      ///< 2 in details on newer systems
    int TileOption = 0;         ///< 2 for tiles, 5 for extended tiles
};

/** The view modes and the view setting kept in the settings file. */
namespace ViewModes {

inline constexpr int Count = 8;
/** The mode of "&File details" and "Detailed view of files". */
inline constexpr int Details = 7;
/** The mode of "T&humbnails" and "View as thumbnails". */
inline constexpr int Thumbnails = 3;

/** The view setting: nothing chosen yet, details, thumbnails. */
enum Setting : qint16 { NotSet = 0, DetailsSetting = 1, ThumbnailsSetting = 2 };

/**
 * Mode @p index (0 to 7; another index gives details). @p newerSystem: the
 * system draws thumbnails itself; on an older one only the list's own
 * thumbnails of modes 0 and 1 exist.
 */
ViewMode Mode(int index, bool newerSystem = true);

/** The mode that matches a list laid out as @p layout. */
int ModeForLayout(ListLayout layout);

/**
 * The modes applied, in order, at the first activation for view setting
 * @p setting: details for 1, details then thumbnails for 2, none otherwise.
 */
QList<int> ModesForSetting(int setting);

/** The pixel size of the thumbnails of size code @p code (0 when there are none). */
int ThumbnailPixels(int code);

} // namespace ViewModes
