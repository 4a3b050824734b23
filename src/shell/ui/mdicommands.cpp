/*
 * Builds the constant tables behind the menu bar and the toolbar, which hold captions, keys,
 * tooltips and the routine a command runs. The small helpers in the anonymous namespace pair a
 * member function pointer with a CommandRoute, so a row states both what runs and under which
 * condition. MainMenus and ToolbarButtons each fill their list on the first call and hand out a
 * reference to the same list afterwards. No routine is called and no widget is created here. A
 * toolbar row either carries its own handler or gives the name of a menu item, so those name
 * strings tie the two lists together.
 */
#include "mdicommands.h"

#include "frmmdiparent.h"
#include "frmtblchild.h"

namespace {

using Table = frmTBLchild;
using Main = frmMDIParent;

/** A routine of the active table window. */
CommandHandler Active(TableWindowRoutine routine) { return {CommandRoute::ActiveWindow, routine, nullptr}; }
/** A main-window routine reached through the active table window. */
CommandHandler ActiveMain(MainWindowRoutine routine) { return {CommandRoute::ActiveWindow, nullptr, routine}; }
/** A program-wide routine. */
CommandHandler Program(MainWindowRoutine routine) { return {CommandRoute::Program, nullptr, routine}; }
/**
 * A routine of the active table window that works without one too: with no
 * table window active the main window's @p alone runs instead.
 */
CommandHandler ActiveOrMain(TableWindowRoutine routine, MainWindowRoutine alone)
{
    // Both pointers are set, which none of the other helpers do. The route has to be Program,
    // because an ActiveWindow command does nothing without a table window and the routine in alone
    // would then never get its turn.
    return {CommandRoute::Program, routine, alone};
}
/** A program-wide routine that runs only while some table is open. */
CommandHandler IfOpen(MainWindowRoutine routine) { return {CommandRoute::IfOpen, nullptr, routine}; }

// Builds one menu row. An empty key list gives an item without a shortcut, and the order of the
// list matters because the first key is the one shown. The keys come from this list alone: nothing
// here looks for key names inside the caption, so a caption and its keys have to be kept in step
// by hand.
MenuItemDef Item(const char *name, const char *caption, QList<QKeySequence> keys, CommandHandler handler)
{
    // The values follow the field order of MenuItemDef. Name and caption have the same type, so
    // swapping those two would still compile. QLatin1String turns each byte into one character, so
    // a literal with characters outside Latin-1 would come out garbled.
    return {QLatin1String(name), QLatin1String(caption), std::move(keys), handler};
}

// Every field keeps its default, and the empty name is what marks the row as a separator. Its
// handler has no routine either, so IsAvailable() is false here too: code that walks the items
// must test the name first, or a separator looks like a command that is not available yet.
MenuItemDef Separator() { return {}; }

// Wraps one key press, either a bare key such as Qt::Key_F8 or a combination such as Qt::CTRL |
// Qt::Key_S. Alternative keys for one item need one Key() each, as in MenuFile_Save, because a
// QKeySequence holding two combinations means pressing them one after the other.
QKeySequence Key(QKeyCombination combination) { return QKeySequence(combination); }

} // namespace

// The order of menus and items here is the order on screen. An item's name need not match the menu
// it sits in: MnuNavigate_FieldsToView is under mnuExport and MenuFile_Explore under MenuMisc, so
// find items by their full name and not by prefix. No key sequence is used twice, and a new one
// should keep to that, since Qt treats a shortcut shared by two enabled actions as ambiguous and
// triggers neither.
const QList<MenuDef> &MainMenus()
{
    // A static local is built once, on the first call, and stays unchanged until the program
    // exits, so references to its items remain valid between calls.
    static const QList<MenuDef> menus = {
        {QStringLiteral("MenuFile"),
         QStringLiteral("&File"),
         {
             Item("MenuFile_FromDir", "&Open a table...", {Key(Qt::CTRL | Qt::Key_O)},
                  ActiveMain(&Main::MenuFile_FromDir_Clack)),
             Item("MenuFile_NewTable", "Start a n&ew table", {Key(Qt::CTRL | Qt::Key_N)},
                  ActiveMain(&Main::MenuFile_NewTable_Clack)),
             Separator(),
             // The caption promises Ctrl+F12 as well.
             Item("MenuFile_Save", "&Save   (  Ctrl-F12 )",
                  {Key(Qt::CTRL | Qt::Key_S), Key(Qt::CTRL | Qt::Key_F12)},
                  Active(&Table::MenuFile_Save_Clack)),
             Item("MenuFile_SaveAs", "Save &As...   ( F10 )", {}, Active(&Table::MenuFile_SaveAs_Clack)),
             Separator(),
             Item("MenuFile_Loaded", "&List of loaded tables", {Key(Qt::Key_F8)}, Active(&Table::MenuFile_Loaded_Clack)),
             Item("MenuFile_Info", "&Information on table", {Key(Qt::SHIFT | Qt::Key_F9)},
                  Active(&Table::MenuFile_Info_Clack)),
             Item("MnuFile_DirList", "&Directory listing", {Key(Qt::Key_F2)},
                  ActiveMain(&Main::mnuFile_DirList_Clack)),
             Separator(),
             Item("MenuFile_Exit", "E&xit program   ( Alt-F4 )", {}, Program(&Main::ExitProgram)),
         }},
        {QStringLiteral("MenuEdit"),
         QStringLiteral("&Edit"),
         {
             Item("MenuEdit_EditCell", "&Edit cell contents in window", {Key(Qt::Key_F12)},
                  Active(&Table::MenuEdit_EditCell_Clack)),
             Separator(),
             Item("MenuEdit_Font", "&Font for current table   ( Ctrl-1 )", {},
                  Active(&Table::MenuEdit_Font_Clack)),
             Item("MenuEdit_Resize", "Resi&ze table cells", {Key(Qt::CTRL | Qt::Key_R)},
                  Active(&Table::MenuEdit_Resize_Clack)),
             Item("MenuEdit_Colour", "Colour for ta&ble", {}, Active(&Table::MenuEdit_Colour_Clack)),
             Separator(),
             Item("MenuEdit_Find", "&Find string in table", {Key(Qt::CTRL | Qt::Key_F)},
                  Active(&Table::MenuEdit_Find_Clack)),
             Item("MenuEdit_Next", "&Next find for string", {}, Active(&Table::MenuEdit_Next_Clack)),
         }},
        {QStringLiteral("mnuExport"),
         QStringLiteral("Export"),
         {
             Item("MnuNavigate_FieldsToView", "Columns to &view", {Key(Qt::Key_F11)},
                  Active(&Table::MnuNavigate_FieldsToView_Clack)),
             Separator(),
             Item("MenuEdit_Export", "E&xport table to text", {Key(Qt::Key_F3)}, Active(&Table::MenuEdit_Export_Clack)),
             Item("MenuEdit_HeadClick", "Copy selected &column", {Key(Qt::SHIFT | Qt::Key_F3)},
                  Active(&Table::MenuEdit_HeadClick_Clack)),
             Item("MenuEdit_SelRows", "Copy selected &rows", {Key(Qt::CTRL | Qt::Key_F3)},
                  Active(&Table::MenuEdit_SelRows_Clack)),
             Separator(),
             Item("MenuEdit_SaveToDb", "Make &database of table", {Key(Qt::Key_F6)},
                  Active(&Table::MenuEdit_SaveToDb_Clack)),
             Item("MenuEdit_SaveToRTF_Table", "Make &RTF text table", {Key(Qt::Key_F5)},
                  Active(&Table::MenuEdit_SaveToRTF_Table_Clack)),
         }},
        {QStringLiteral("MnuNavigate"),
         QStringLiteral("&Navigate"),
         {
             Item("MnuNavigate_Beginning", "Move &up 20 rows", {}, Active(&Table::mnuNavigate_Beginning_Clack)),
             Item("MnuNavigate_End", "Move &down 20 rows", {}, Active(&Table::mnuNavigate_End_Clack)),
             Item("MnuNavigate_FirstCol", "&First column", {}, Active(&Table::mnuNavigate_FirstCol_Clack)),
             Item("MnuNavigate_LastCol", "&Last column", {}, Active(&Table::mnuNavigate_LastCol_Clack)),
         }},
        {QStringLiteral("mnuWindow"),
         QStringLiteral("&Window"),
         {
             Item("mnuWindow_ScreenSize", "Set screen si&ze", {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F2)},
                  Active(&Table::mnuWindow_ScreenSize_Clack)),
             Item("mnuWindow_Size", "&Window size", {Key(Qt::SHIFT | Qt::Key_F4)},
                  Active(&Table::mnuWindow_Size_Clack)),
             Separator(),
             Item("mnuWindow_Cascade", "&Cascade", {Key(Qt::SHIFT | Qt::Key_F12)},
                  ActiveMain(&Main::mnuWindow_Cascade_Clack)),
             Item("mnuWindow_TileHorizontal", "Tile &horizontal", {},
                  ActiveMain(&Main::mnuWindow_TileHorizontal_Clack)),
             Item("mnuWindow_TileVertical", "Tile &vertical", {},
                  ActiveMain(&Main::mnuWindow_TileVertical_Clack)),
             Item("mnuWindow_ArrangeIcons", "&Arrange icons", {},
                  ActiveMain(&Main::mnuWindow_ArrangeIcons_Clack)),
             Item("mnuWindow_NextWindow", "&Next window", {Key(Qt::CTRL | Qt::Key_F6)},
                  ActiveMain(&Main::mnuWindow_NextWindow_Clack)),
             Item("mnuWindow_PrevWindow", "&Previous window", {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)},
                  ActiveMain(&Main::mnuWindow_PrevWindow_Clack)),
         }},
        {QStringLiteral("MenuMisc"),
         QStringLiteral("&Miscellaneous"),
         {
             Item("MenuFile_Explore", "Open e&xplorer window", {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F9)},
                  Program(&Main::OpenExplorer)),
             Separator(),
             Item("MenuMisc_Jotter", "Open &Jotter", {Key(Qt::CTRL | Qt::Key_J)},
                  Program(&Main::OpenJotterEmpty)),
             Separator(),
             Item("MenuMisc_Time", "Date and &time", {Key(Qt::SHIFT | Qt::Key_F11)},
                  ActiveOrMain(&Table::MenuMisc_Time_Clack, &Main::ShowTimeAndDate)),
             Item("MenuMisc_Calc", "&Pocket calculator", {},
                  ActiveOrMain(&Table::MenuMisc_Calc_Clack, &Main::ShowPocketCalculator)),
             Separator(),
             Item("MenuFile_ExtInterface", "&What file interface", {}, Program(&Main::AskFileInterface)),
             Item("MenuMisc_MyProg", "&Your program", {Key(Qt::Key_F9)}, ActiveMain(&Main::MenuMisc_MyProg_Clack)),
             Separator(),
             Item("MenuMisc_ShowWallpaper", "Show &wallpaper", {Key(Qt::Key_F7)},
                  ActiveOrMain(&Table::MenuMisc_ShowWallpaper_Clack, &Main::ShowWallpaperWindow)),
             Item("MenuMisc_GetWallpaper", "&Get wallpaper file", {},
                  ActiveOrMain(&Table::MenuMisc_GetWallpaper_Clack, &Main::GetWallpaperFile)),
             Separator(),
             Item("MenuMisc_Help", "&Help text", {Key(Qt::Key_F1)}, ActiveMain(&Main::MenuMisc_Help_Clack)),
             Item("MenuMisc_About", "About the &Table Editor", {}, ActiveMain(&Main::MenuMisc_About_Clack)),
         }},
    };
    return menus;
}

// A button that shares its purpose with a menu item does not have to share its routine.
// cmdSaveFile runs SaveActiveTable while the menu's save item runs MenuFile_Save_Clack, and
// cmdJotter runs OpenJotterUntitled where the menu runs OpenJotterEmpty. Changing a menu item's
// handler therefore reaches only the buttons made with actsAs; those made with runs must be
// changed here.
const QList<ToolButtonDef> &ToolbarButtons()
{
    // For a button with its own routine. The empty menuItem is what tells a reader of the row to
    // use the handler.
    auto runs = [](const char *name, const char *tooltip, CommandHandler handler) {
        return ToolButtonDef{QLatin1String(name), QLatin1String(tooltip), handler, QString()};
    };
    // For a button that stands in for a menu item. The handler stays empty, so IsAvailable() is
    // false and menuItem has to be looked at before the handler. The compiler cannot check the
    // name: it must match the item's string in MainMenus() exactly, as with MnuFile_DirList, whose
    // capital M differs from the routine mnuFile_DirList_Clack.
    auto actsAs = [](const char *name, const char *tooltip, const char *menuItem) {
        return ToolButtonDef{QLatin1String(name), QLatin1String(tooltip), {}, QLatin1String(menuItem)};
    };
    // The rows mix three conditions: Program runs at any time, IfOpen needs some open table, and
    // cmdSaveAs alone uses Active and so needs an active table window.
    static const QList<ToolButtonDef> buttons = {
        runs("cmdExitProg", "Exit table editor", Program(&Main::ExitProgram)),
        runs("cmdOpenFile", "Load a table from disk", Program(&Main::OpenTablesWithChoice)),
        runs("cmdNewFile", "Start a new table", Program(&Main::NewTable)),
        runs("cmdSaveFile", "Save current table", IfOpen(&Main::SaveActiveTable)),
        runs("cmdSaveAs", "Save text file as...", Active(&Table::MenuFile_SaveAs_Clack)),
        runs("cmdTblInfo", "Table statistics", IfOpen(&Main::ShowTableInfo)),
        actsAs("cmdLoadedTables", "Show loaded tables", "MenuFile_Loaded"),
        runs("cmdCellFont", "Font for grid cells", IfOpen(&Main::ChooseTableFont)),
        actsAs("cmdCellSize", "Size of grid cells", "MenuEdit_Resize"),
        actsAs("cmdDirList", "Directory lister", "MnuFile_DirList"),
        actsAs("cmdColsToView", "Columns of table to view", "MnuNavigate_FieldsToView"),
        actsAs("cmdExport", "Export current table to text file", "MenuEdit_Export"),
        actsAs("cmdCopyCol", "Copy selected column to text editor", "MenuEdit_HeadClick"),
        actsAs("cmdCopyRows", "Copy selected rows to text editor", "MenuEdit_SelRows"),
        actsAs("cmdRTF", "Make RTF text table from current table", "MenuEdit_SaveToRTF_Table"),
        actsAs("cmdDBF", "Export current table to database", "MenuEdit_SaveToDb"),
        actsAs("cmdEditCell", "Edit cell contents in window", "MenuEdit_EditCell"),
        runs("cmdFirstCol", "First column in line", IfOpen(&Main::GoToFirstColumn)),
        runs("cmdLastCol", "Last column in line", IfOpen(&Main::GoToLastColumn)),
        runs("cmdFirstRecord", "Up 20 records", IfOpen(&Main::MoveUpRows)),
        runs("cmdLastRecord", "Down 20 records", IfOpen(&Main::MoveDownRows)),
        runs("cmdLoadEditor", "Load your program", Program(&Main::RunYourProgram)),
        runs("cmdDateTime", "Show time & date", Program(&Main::ShowTimeAndDate)),
        runs("cmdJotter", "Open jotter", Program(&Main::OpenJotterUntitled)),
        runs("cmdHelp", "Help text", Program(&Main::ShowHelpText)),
    };
    return buttons;
}
