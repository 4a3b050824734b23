// The table window's accessory commands: each opens its window over the main window.
#include "frmtblchild.h"

#include "accessories.h"
#include "tablewindowhost.h"

namespace {
/** The owner of the accessories: the main window, or this window without one. */
QWidget *AccessoryOwner(frmTBLchild *child)
{
    TableWindowHost *host = TableHost();
    return host ? host->HostWindow() : child->window();
}
} // namespace

void frmTBLchild::MenuMisc_Time_Clack()
{
    ShowClock(AccessoryOwner(this));
}

void frmTBLchild::MenuMisc_Calc_Clack()
{
    ShowCalculator(AccessoryOwner(this));
}

void frmTBLchild::MenuMisc_ShowWallpaper_Clack()
{
    ShowWallpaper(AccessoryOwner(this));
}

void frmTBLchild::MenuMisc_GetWallpaper_Clack()
{
    ChooseWallpaper(AccessoryOwner(this));
}
