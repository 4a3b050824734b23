#include "viewmodes.h"

#include <QList>

namespace ViewModes {

ViewMode Mode(int index, bool newerSystem)
{
    struct Row
    {
        const char16_t *name;
        ListLayout layout;
        int ownIconSize;
        bool thumbnails;
        int sizeCode;
    };
    static constexpr Row kRows[Count] = {
        {u"Filmstrip", ListLayout::Icons, 16, false, 0},
        {u"Thumbnails", ListLayout::Icons, 16, false, 0},
        {u"Tiles", ListLayout::Tiles, 48, true, -4},
        {u"Extended Tiles", ListLayout::ExtendedTiles, 48, true, -4},
        {u"Icons", ListLayout::Icons, 32, true, -3},
        {u"Small Icons", ListLayout::SmallIcons, 16, false, 0},
        {u"List", ListLayout::List, 16, false, 0},
        {u"Details", ListLayout::Details, 16, false, 0},
    };
    if (index < 0 || index >= Count)
        index = Details;
    const Row &row = kRows[index];
    ViewMode mode;
    mode.Index = index;
    mode.Name = QString::fromUtf16(row.name);
    mode.Layout = row.layout;
    mode.OwnIconSize = row.ownIconSize;
    mode.Thumbnails = newerSystem && row.thumbnails;
    mode.ThumbnailSizeCode = mode.Thumbnails ? row.sizeCode : 0;
    mode.Filmstrip = index == 0;
    mode.OwnThumbnails = !newerSystem && (index == 0 || index == 1);
    mode.DetailsOption = newerSystem && index == Details ? 2 : 0;
    mode.TileOption = index == 2 ? 2 : index == 3 ? 5 : 0;
    return mode;
}

int ModeForLayout(ListLayout layout)
{
    switch (layout) {
    case ListLayout::Icons:
        return 4;
    case ListLayout::SmallIcons:
        return 5;
    case ListLayout::List:
        return 6;
    case ListLayout::Details:
        return 7;
    case ListLayout::Tiles:
        return 2;
    case ListLayout::ExtendedTiles:
        return 3;
    }
    return Details;
}

QList<int> ModesForSetting(int setting)
{
    if (setting == DetailsSetting)
        return {Details};
    if (setting == ThumbnailsSetting)
        return {Details, Thumbnails};
    return {};
}

int ThumbnailPixels(int code)
{
    // The larger code shows pictures large enough to tell apart at a glance.
    if (code == -4)
        return 96;
    if (code == -3)
        return 48;
    return 0;
}

} // namespace ViewModes
