#pragma once

#include "mdicommands.h"
#include "progressdisplay.h"
#include "tablewindowhost.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;
class frmTBLchild;
class InstanceServer;

/**
 * Lattica's main window: the frame of the table windows, with the toolbar
 * and the menu bar. Menu items run a routine of the active table window
 * (nothing happens without one); toolbar buttons run program-wide routines
 * (see mdicommands.h). The hidden receiver txtCommand takes table paths
 * handed over by a later start of the program.
 *
 * While long work runs (see RunBusyWork) its bar shows in the status bar,
 * which is hidden at all other times; a table handed over meanwhile opens
 * once the work is done, and the window cannot be closed.
 */
class frmMDIParent : public QMainWindow, public TableWindowHost, public ProgressDisplay
{
    Q_OBJECT
public:
    explicit frmMDIParent(QWidget *parent = nullptr);
    ~frmMDIParent() override;

    /** The frame that holds the table windows. */
    QMdiArea *MdiArea() const { return m_area; }
    /** The active table window, or null. */
    frmTBLchild *ActiveTableWindow() const override;
    /** Every table window, in the order they were opened. */
    QList<frmTBLchild *> TableWindows() const;

    /** Adds a table window to the frame, shows it and makes it active. */
    frmTBLchild *AddTableWindow(frmTBLchild *child) override;
    QWidget *HostWindow() override { return this; }

    /** Shows the status bar with the bar of long work: @p caption and @p percent. */
    void ShowProgress(const QString &caption, int percent) override;
    /** Hides the status bar again. */
    void HideProgress() override;

    /** Connects the receiver to the single-instance server. */
    void AttachInstanceServer(InstanceServer *server);

    /**
     * Places the window at the settings' placement (the same rectangle the
     * end of the program stores); a part that is 0 comes from the work area,
     * a place off every screen, or larger than the screen, is pulled back
     * into the available area, and a size too small to work in (an edited
     * file can even hold a negative one) grows to the least usable size.
     */
    void ApplyPlacement();

    /**
     * Runs a command the way a menu item or toolbar button does: an edit
     * still open in the active table's grid is stored first, so every
     * command sees the table as the user sees it.
     */
    void Run(const CommandHandler &handler);

    // Program-wide routines reached from the toolbar and the menus.
    void ExitProgram();
    void OpenTablesWithChoice();
    void NewTable();
    void SaveActiveTable();
    void ShowTableInfo();
    void ChooseTableFont();
    void GoToFirstColumn();
    void GoToLastColumn();
    void MoveUpRows();
    void MoveDownRows();
    void RunYourProgram();
    void ShowHelpText();
    void ShowDirectoryLister();
    void OpenExplorer();
    /** "Open &Jotter": the jotter on an empty path (a new text). */
    void OpenJotterEmpty();
    /** The toolbar's "Open jotter": the jotter on "Untitled.rtf". */
    void OpenJotterUntitled();
    void AskFileInterface();
    /** The clock window (the toolbar's "Show time & date"; the menu's without a table window). */
    void ShowTimeAndDate();
    /** The pocket calculator, when no table window is active. */
    void ShowPocketCalculator();
    /** The wallpaper, when no table window is active. */
    void ShowWallpaperWindow();
    /** Choosing a new wallpaper, when no table window is active. */
    void GetWallpaperFile();

    // Routines of the active table window that act on the whole program:
    // reached only while a table window is active.
    void MenuFile_FromDir_Clack();
    void MenuFile_NewTable_Clack();
    void mnuFile_DirList_Clack();
    void mnuWindow_Cascade_Clack();
    void mnuWindow_TileHorizontal_Clack();
    void mnuWindow_TileVertical_Clack();
    void mnuWindow_ArrangeIcons_Clack();
    void mnuWindow_NextWindow_Clack();
    void mnuWindow_PrevWindow_Clack();
    void MenuMisc_MyProg_Clack();
    void MenuMisc_Help_Clack();
    void MenuMisc_About_Clack();

    /**
     * Opens the table handed over through the receiver (the text of
     * txtCommand). During long work it waits until the work is done.
     */
    void ReceiveCommand(const QString &text);

signals:
    /** The receiver is empty again after a handed-over path was handled. */
    void commandTaken();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void FillWindowMenu();
    void Arrange(int code);
    void Cascade(const QList<QMdiSubWindow *> &windows);

    QMdiArea *m_area = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLineEdit *m_receiver = nullptr;
    QLabel *m_workCaption = nullptr;
    QProgressBar *m_workBar = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowListActions;
};
