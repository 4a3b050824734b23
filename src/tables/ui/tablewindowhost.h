#pragma once

class QWidget;
class frmTBLchild;

/**
 * What the table commands need of the main window: a place for new table
 * windows and the window that is active. The main window installs itself.
 */
class TableWindowHost
{
public:
    virtual ~TableWindowHost() = default;
    /** Adds @p child to the frame, shows it and makes it the active window. */
    virtual frmTBLchild *AddTableWindow(frmTBLchild *child) = 0;
    /** The active table window, or null. */
    virtual frmTBLchild *ActiveTableWindow() const = 0;
    /** The main window, as owner of dialogs and title of messages. */
    virtual QWidget *HostWindow() = 0;
};

/** The installed host, or null before the main window exists. */
TableWindowHost *TableHost();

/** Installs @p host (not owned); nullptr removes it. */
void SetTableHost(TableWindowHost *host);
