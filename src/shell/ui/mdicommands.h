#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

/** Where a menu item or toolbar button sends its command. */
enum class CommandRoute {
    ActiveWindow, ///< the named routine of the active table window; nothing without one
    Program,      ///< a program-wide routine of the main window
    IfOpen        ///< a program-wide routine, only while some table is open
};

/** One item of the menu bar; an empty name is a separator. */
struct MenuItemDef
{
    QString name;
    QString caption;
    QKeySequence key;
    QString routine;
    CommandRoute route = CommandRoute::ActiveWindow;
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
    QString routine;  ///< a program-wide routine, or empty when it runs a menu item
    QString menuItem; ///< the menu item it acts as, or empty
    CommandRoute route = CommandRoute::Program;
};

/** The menu bar of the main window, left to right. */
const QList<MenuDef> &MainMenus();

/** The toolbar buttons, left to right. */
const QList<ToolButtonDef> &ToolbarButtons();
