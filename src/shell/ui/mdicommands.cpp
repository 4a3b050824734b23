#include "mdicommands.h"

namespace {

MenuItemDef Item(const char *name, const char *caption, QKeySequence key, const char *routine,
                  CommandRoute route = CommandRoute::ActiveWindow)
{
    return {QLatin1String(name), QLatin1String(caption), key, QLatin1String(routine), route};
}

MenuItemDef Separator() { return {}; }

QKeySequence Keys(QKeyCombination combination) { return QKeySequence(combination); }

} // namespace

const QList<MenuDef> &MainMenus()
{
    using Qt::Key;
    static const QList<MenuDef> menus = {
        {QStringLiteral("MenuFile"),
         QStringLiteral("&File"),
         {
             Item("MenuFile_FromDir", "&Open a table...", Keys(Qt::CTRL | Qt::Key_O),
                  "MenuFile_FromDir_Clack"),
             Item("MenuFile_NewTable", "Start a n&ew table", Keys(Qt::CTRL | Qt::Key_N),
                  "MenuFile_NewTable_Clack"),
             Separator(),
             Item("MenuFile_Save", "&Save   (  Ctrl-F12 )", Keys(Qt::CTRL | Qt::Key_S),
                  "MenuFile_Save_Clack"),
             Item("MenuFile_SaveAs", "Save &As...   ( F10 )", {}, "MenuFile_SaveAs_Clack"),
             Separator(),
             Item("MenuFile_Loaded", "&List of loaded tables", Keys(Qt::Key_F8),
                  "MenuFile_Loaded_Clack"),
             Item("MenuFile_Info", "&Information on table", Keys(Qt::SHIFT | Qt::Key_F9),
                  "MenuFile_Info_Clack"),
             Item("MnuFile_DirList", "&Directory listing", Keys(Qt::Key_F2),
                  "mnuFile_DirList_Clack"),
             Separator(),
             Item("MenuFile_Exit", "E&xit program   ( Alt-F4 )", {}, "ExitProgram",
                  CommandRoute::Program),
         }},
        {QStringLiteral("MenuEdit"),
         QStringLiteral("&Edit"),
         {
             Item("MenuEdit_EditCell", "&Edit cell contents in window", Keys(Qt::Key_F12),
                  "MenuEdit_EditCell_Clack"),
             Separator(),
             Item("MenuEdit_Font", "&Font for current table   ( Ctrl-1 )", {},
                  "MenuEdit_Font_Clack"),
             Item("MenuEdit_Resize", "Resi&ze table cells", Keys(Qt::CTRL | Qt::Key_R),
                  "MenuEdit_Resize_Clack"),
             Item("MenuEdit_Colour", "Colour for ta&ble", {}, "MenuEdit_Colour_Clack"),
             Separator(),
             Item("MenuEdit_Find", "&Find string in table", Keys(Qt::CTRL | Qt::Key_F),
                  "MenuEdit_Find_Clack"),
             Item("MenuEdit_Next", "&Next find for string", {}, "MenuEdit_Next_Clack"),
         }},
        {QStringLiteral("mnuExport"),
         QStringLiteral("Export"),
         {
             Item("MnuNavigate_FieldsToView", "Columns to &view", Keys(Qt::Key_F11),
                  "MnuNavigate_FieldsToView_Clack"),
             Separator(),
             Item("MenuEdit_Export", "E&xport table to text", Keys(Qt::Key_F3),
                  "MenuEdit_Export_Clack"),
             Item("MenuEdit_HeadClick", "Copy selected &column", Keys(Qt::SHIFT | Qt::Key_F3),
                  "MenuEdit_HeadClick_Clack"),
             Item("MenuEdit_SelRows", "Copy selected &rows", Keys(Qt::CTRL | Qt::Key_F3),
                  "MenuEdit_SelRows_Clack"),
             Separator(),
             Item("MenuEdit_SaveToDb", "Make &database of table", Keys(Qt::Key_F6),
                  "MenuEdit_SaveToDb_Clack"),
             Item("MenuEdit_SaveToRTF_Table", "Make &RTF text table", Keys(Qt::Key_F5),
                  "MenuEdit_SaveToRTF_Table_Clack"),
         }},
        {QStringLiteral("MnuNavigate"),
         QStringLiteral("&Navigate"),
         {
             Item("MnuNavigate_Beginning", "Move &up 20 rows", {}, "mnuNavigate_Beginning_Clack"),
             Item("MnuNavigate_End", "Move &down 20 rows", {}, "mnuNavigate_End_Clack"),
             Item("MnuNavigate_FirstCol", "&First column", {}, "mnuNavigate_FirstCol_Clack"),
             Item("MnuNavigate_LastCol", "&Last column", {}, "mnuNavigate_LastCol_Clack"),
         }},
        {QStringLiteral("mnuWindow"),
         QStringLiteral("&Window"),
         {
             Item("mnuWindow_ScreenSize", "Set screen si&ze",
                  Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), "mnuWindow_ScreenSize_Clack"),
             Item("mnuWindow_Size", "&Window size", Keys(Qt::SHIFT | Qt::Key_F4),
                  "mnuWindow_Size_Clack"),
             Separator(),
             Item("mnuWindow_Cascade", "&Cascade", Keys(Qt::SHIFT | Qt::Key_F12),
                  "mnuWindow_Cascade_Clack"),
             Item("mnuWindow_TileHorizontal", "Tile &horizontal", {},
                  "mnuWindow_TileHorizontal_Clack"),
             Item("mnuWindow_TileVertical", "Tile &vertical", {}, "mnuWindow_TileVertical_Clack"),
             Item("mnuWindow_ArrangeIcons", "&Arrange icons", {}, "mnuWindow_ArrangeIcons_Clack"),
             Item("mnuWindow_NextWindow", "&Next window", Keys(Qt::CTRL | Qt::Key_F6),
                  "mnuWindow_NextWindow_Clack"),
             Item("mnuWindow_PrevWindow", "&Previous window",
                  Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), "mnuWindow_PrevWindow_Clack"),
         }},
        {QStringLiteral("MenuMisc"),
         QStringLiteral("&Miscellaneous"),
         {
             Item("MenuFile_Explore", "Open e&xplorer window",
                  Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F9), "OpenExplorer", CommandRoute::Program),
             Separator(),
             Item("MenuMisc_Jotter", "Open &Jotter", Keys(Qt::CTRL | Qt::Key_J), "OpenJotterEmpty",
                  CommandRoute::Program),
             Separator(),
             Item("MenuMisc_Time", "Date and &time", Keys(Qt::SHIFT | Qt::Key_F11),
                  "MenuMisc_Time_Clack"),
             Item("MenuMisc_Calc", "&Pocket calculator", {}, "MenuMisc_Calc_Clack"),
             Separator(),
             Item("MenuFile_ExtInterface", "&What file interface", {}, "AskFileInterface",
                  CommandRoute::Program),
             Item("MenuMisc_MyProg", "&Your program", Keys(Qt::Key_F9), "MenuMisc_MyProg_Clack"),
             Separator(),
             Item("MenuMisc_ShowWallpaper", "Show &wallpaper", Keys(Qt::Key_F7),
                  "MenuMisc_ShowWallpaper_Clack"),
             Item("MenuMisc_GetWallpaper", "&Get wallpaper file", {},
                  "MenuMisc_GetWallpaper_Clack"),
             Separator(),
             Item("MenuMisc_Help", "&Help text", Keys(Qt::Key_F1), "MenuMisc_Help_Clack"),
             Item("MenuMisc_About", "About the &Table Editor", {}, "MenuMisc_About_Clack"),
         }},
    };
    return menus;
}

const QList<ToolButtonDef> &ToolbarButtons()
{
    auto runs = [](const char *name, const char *tooltip, const char *routine,
                   CommandRoute route = CommandRoute::Program) {
        return ToolButtonDef{QLatin1String(name), QLatin1String(tooltip), QLatin1String(routine),
                              QString(), route};
    };
    auto actsAs = [](const char *name, const char *tooltip, const char *menuItem) {
        return ToolButtonDef{QLatin1String(name), QLatin1String(tooltip), QString(),
                              QLatin1String(menuItem), CommandRoute::Program};
    };
    static const QList<ToolButtonDef> buttons = {
        runs("cmdExitProg", "Exit table editor", "ExitProgram"),
        runs("cmdOpenFile", "Load a table from disk", "OpenTablesWithChoice"),
        runs("cmdNewFile", "Start a new table", "NewTable"),
        runs("cmdSaveFile", "Save current table", "SaveActiveTable", CommandRoute::IfOpen),
        runs("cmdSaveAs", "Save text file as...", "MenuFile_SaveAs_Clack",
             CommandRoute::ActiveWindow),
        runs("cmdTblInfo", "Table statistics", "ShowTableInfo", CommandRoute::IfOpen),
        actsAs("cmdLoadedTables", "Show loaded tables", "MenuFile_Loaded"),
        runs("cmdCellFont", "Font for grid cells", "ChooseTableFont", CommandRoute::IfOpen),
        actsAs("cmdCellSize", "Size of grid cells", "MenuEdit_Resize"),
        actsAs("cmdDirList", "Directory lister", "MnuFile_DirList"),
        actsAs("cmdColsToView", "Columns of table to view", "MnuNavigate_FieldsToView"),
        actsAs("cmdExport", "Export current table to text file", "MenuEdit_Export"),
        actsAs("cmdCopyCol", "Copy selected column to text editor", "MenuEdit_HeadClick"),
        actsAs("cmdCopyRows", "Copy selected rows to text editor", "MenuEdit_SelRows"),
        actsAs("cmdRTF", "Make RTF text table from current table", "MenuEdit_SaveToRTF_Table"),
        actsAs("cmdDBF", "Export current table to database", "MenuEdit_SaveToDb"),
        actsAs("cmdEditCell", "Edit cell contents in window", "MenuEdit_EditCell"),
        runs("cmdFirstCol", "First column in line", "GoToFirstColumn", CommandRoute::IfOpen),
        runs("cmdLastCol", "Last column in line", "GoToLastColumn", CommandRoute::IfOpen),
        runs("cmdFirstRecord", "Up 20 records", "MoveUpRows", CommandRoute::IfOpen),
        runs("cmdLastRecord", "Down 20 records", "MoveDownRows", CommandRoute::IfOpen),
        runs("cmdLoadEditor", "Load your program", "RunYourProgram"),
        runs("cmdDateTime", "Show time & date", "ShowClock"),
        runs("cmdJotter", "Open jotter", "OpenJotterUntitled"),
        runs("cmdHelp", "Help text", "ShowHelpText"),
    };
    return buttons;
}
