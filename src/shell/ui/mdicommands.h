#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class frmMDIParent;
class frmTBLchild;

/** Where a menu item or toolbar button sends its command. */
enum class CommandRoute {
    ActiveWindow, ///< a routine of the active table window; nothing without one
    Program,      ///< a program-wide routine of the main window
    IfOpen        ///< a program-wide routine, only while some table is open
};

/** A routine of a table window, run on the active one. */
using TableWindowRoutine = void (frmTBLchild::*)();
/** A routine of the main window. */
using MainWindowRoutine = void (frmMDIParent::*)();

/**
 * What a command runs: a routine of the active table window, or a routine of
 * the main window (for ActiveWindow commands that only forward to
 * program-wide work, reached only while a table window is active). Neither
 * set: the command is not available yet and says so.
 */
struct CommandHandler
{
    CommandRoute route = CommandRoute::ActiveWindow;
    TableWindowRoutine tableWindow = nullptr;
    MainWindowRoutine mainWindow = nullptr;

    /** True when the command has a routine to run. */
    bool IsAvailable() const { return tableWindow || mainWindow; }
};

/** One item of the menu bar; an empty name is a separator. */
struct MenuItemDef
{
    QString name;
    QString caption;
    /** The item's keys, the one shown in the menu first. */
    QList<QKeySequence> keys;
    CommandHandler handler;
};

/** One menu of the menu bar with its items. */
struct MenuDef
{
    QString name;
    QString caption;
    QList<MenuItemDef> items;
};

/** One toolbar button: its tooltip and the routine or menu item it runs. */
struct ToolButtonDef
{
    QString name;
    QString tooltip;
    CommandHandler handler; ///< what it runs, unless it acts as a menu item
    QString menuItem;       ///< the menu item it acts as, or empty
};

/** The menu bar of the main window, left to right. */
const QList<MenuDef> &MainMenus();

/** The toolbar buttons, left to right. */
const QList<ToolButtonDef> &ToolbarButtons();
