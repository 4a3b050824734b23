#pragma once

#include "scoutsettings.h"

#include <QFont>
#include <QMainWindow>
#include <QModelIndex>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class FolderListModel;
class MenuStrip;
class QAbstractItemView;
class QAction;
class QFileIconProvider;
class QFileSystemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeView;
class SplitterBar;
class TileDelegate;

/** Where Glyphscout finds its files and what it was started with. */
struct ScoutPlaces
{
    QString settingsPath;        ///< the settings file this run reads and writes
    QString shippedSettingsPath; ///< a copy beside the program, read while there is no other
    QString commandLine;         ///< the folder named on the command line (may be empty)
    QString currentFolder;       ///< shown when neither that nor the last folder exists
};

/**
 * Glyphscout's window: the folder tree on the left, the contents of the folder
 * selected there on the right (details or thumbnails), a toolbar and a path box
 * across the top. It reads its settings as it is made and writes them when it
 * closes; the folder to show is looked up the first time the window is shown.
 */
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    /** Opens a file or folder with the desktop's program for it; false when that failed. */
    using Opener = std::function<bool(const QUrl &)>;
    /** Asks for a font starting from the one given; nullopt when the choice was cancelled. */
    using FontChooser = std::function<std::optional<QFont>(const QFont &current, QWidget *parent)>;

    explicit frmMain(const ScoutPlaces &places, QWidget *parent = nullptr);
    ~frmMain() override;

    /** Selects @p folder in the tree, which shows it in the list; false when it cannot be shown. */
    bool NavigateTo(const QString &folder);
    /** The folder the list shows ("/"-separated). */
    QString ShownFolder() const;
    /** True once the folder to start on was looked up and shown. */
    bool OutsetShown() const { return m_outsetShown; }

    /** Applies view mode @p mode (0 to 7) to the list and checks its menu entry. */
    void ApplyViewMode(int mode);
    /** The view mode in use. */
    int ViewMode() const { return m_viewMode; }
    /** The user's choice of view: 1 details, 2 thumbnails (kept in the settings). */
    void ChooseView(int setting);

    /** "F&onts": asks, then lets the user choose the tree's and the list's fonts. */
    void ChooseFonts();

    /** An item of the list activated (double click or Enter). */
    void ActivateListItem(const QModelIndex &index);
    /** "Open" on @p items: one folder (or link to one) is shown here, anything else opened. */
    void OpenItems(const QModelIndexList &items);

    /** Brings the window to the front, restored if minimised (a later start asked). */
    void BringForward();

    /** Replaces the desktop's opener (tests record instead). */
    void SetOpener(Opener opener) { m_opener = std::move(opener); }
    /** Replaces the font dialog (tests answer instead). */
    void SetFontChooser(FontChooser chooser) { m_fontChooser = std::move(chooser); }

    /** The settings as they stand (written at close). */
    const ScoutSettings &Settings() const { return m_settings; }
    /** The list's model. */
    FolderListModel &ListModel() const { return *m_listModel; }
    /** The list view of the current view mode. */
    QAbstractItemView *CurrentListView() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BuildMenu();
    void BuildStrip();
    void BuildPanes();
    void BuildNotice();
    void ReadSettings();
    void ApplyPlacement();
    void ApplyStoredFonts();
    void FirstActivation();
    void ShowOutsetFolder();
    void LayoutClient();
    void LayoutPanes();
    void DragSplitter(int x);
    void OnTreeCaretChanged(const QModelIndex &current, const QModelIndex &previous);
    void UpdateEmptyNotice();
    void ShowListMenu(QAbstractItemView *view, const QPoint &at);
    void StoreSettings();
    void WriteSettings();
    void SetListFont(const QFont &font);

    ScoutPlaces m_places;
    ScoutSettings m_settings;
    bool m_settingsFound = false;
    bool m_firstActivation = true;
    bool m_firstLayout = true;
    bool m_outsetShown = false;
    bool m_revertingCaret = false;
    bool m_folderLoaded = false;
    int m_viewMode = 7;
    std::unique_ptr<QFileIconProvider> m_iconProvider;
    Opener m_opener;
    FontChooser m_fontChooser;

    MenuStrip *m_menu = nullptr;
    QAction *m_mnuClose = nullptr;
    QAction *m_mnuFonts = nullptr;
    QAction *m_mnuDetails = nullptr;
    QAction *m_mnuThumbnails = nullptr;
    QWidget *m_client = nullptr;
    QFrame *m_strip = nullptr;
    QToolButton *m_btnExitProg = nullptr;
    QToolButton *m_cmdFonts = nullptr;
    QToolButton *m_cmdThumbnails = nullptr;
    QToolButton *m_cmdDetails = nullptr;
    QLabel *m_label1 = nullptr;
    QLineEdit *m_txtPath = nullptr;
    QFileSystemModel *m_treeModel = nullptr;
    QTreeView *m_tree = nullptr;
    SplitterBar *m_splitter = nullptr;
    QFileSystemModel *m_filesModel = nullptr;
    FolderListModel *m_listModel = nullptr;
    QStackedWidget *m_list = nullptr;
    QTreeView *m_details = nullptr;
    QListView *m_icons = nullptr;
    TileDelegate *m_tileDelegate = nullptr;
    QLabel *m_emptyNotice = nullptr;
    QTimer *m_settle = nullptr;
    QFrame *m_notice = nullptr;
    QFrame *m_noticeInner = nullptr;
};
