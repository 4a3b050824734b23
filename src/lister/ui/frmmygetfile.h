#pragma once

#include "folderreader.h"
#include "listedentry.h"
#include "panelayout.h"

#include <QDialog>

#include <optional>

class FolderTree;
class ListingJob;
class ListingModel;
class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolBar;
class QFrame;

/**
 * Lattica's own file window: the open dialog (load several files), the save
 * dialog (a folder and a name, an overwrite question) and the directory
 * lister with its file operations, by App().fileChoice.FileChoiceMode. A
 * drive and folder tree on the left, the file list on the right; the
 * listing runs on a worker thread and can be stopped. In load and save mode
 * every close without a successful choice answers DialogAccepted 0.
 */
class frmMyGetFile : public QDialog
{
    Q_OBJECT

public:
    explicit frmMyGetFile(QWidget *parent = nullptr);
    ~frmMyGetFile() override;

    // The commands of the menus, the toolbar, the buttons and the keys.
    void Proceed();
    void RereadDirectory();
    void CancelMenu();  ///< "&Cancel" and the exit button: DialogAccepted as it stands
    void CancelChoice(); ///< "&Cancel" button and Escape in the list: nothing chosen
    void QuickViewFile();
    void ToggleScreen();
    void DeleteFiles();
    void RenameFile();
    void DuplicateFile();
    void NewFolder();
    void DeleteFolder();
    void RenameFolder();
    void CentreOnScreen();
    void OpenExplorer();
    void ShowClock();
    void FindInFileList();
    void StartGlyphscout();
    void StopListing();

    /** The folder listed last (empty while none is). */
    QString ListedFolder() const { return m_listedFolder; }
    /** True while a listing runs. */
    bool IsListing() const;
    /** The list model (for tests and the commands). */
    ListingModel *Model() const { return m_model; }
    /** The splitter's left edge in pixels. */
    int SplitPos() const { return m_splitPos; }
    /** Moves the splitter to @p x (kept inside its bounds) and lays the panes out again. */
    void MoveSplitter(int x);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    /**
     * The focused row's entry when a rename or duplicate can use it; nothing when no row
     * is focused, or (after the rename error) when its name cannot be read here.
     */
    std::optional<ListedEntry> EntryToRenameOrCopy();
    void BuildControls();
    void BuildMenus();
    void BuildToolbar();
    void PlaceWindow();
    void FirstActivation();
    void ShowStartFolder();
    void ListDirectory();
    void ShowProgress(qsizetype done, qsizetype total);
    void ListingFinished(const FolderListing &listing);
    void SetBusy(bool busy);
    void LayOutPanes();
    void SortByColumn(int column);
    void ListFolder(const QString &folder);
    void TakeChosenFiles();
    void SaveChosenFile();
    void StoreOnClose();
    QString PathBoxText() const;
    QString FocusedName(bool *usable = nullptr) const;
    QList<int> SelectedRows() const;
    void OpenFileElsewhere(const QString &path, const QString &missingProgram);
    bool HandleListKey(QKeyEvent *event);
    bool HandleTreeKey(QKeyEvent *event);

    qint16 m_mode = 0;
    qint16 m_kind = 0;
    qint16 m_callerAccepted = 0;
    bool m_choiceMade = false;
    bool m_firstActivation = true;
    bool m_closing = false;
    int m_closeResult = 0;
    int m_splitPos = 0;
    bool m_splitPlaced = false;
    QString m_listedFolder;
    QString m_savedCurrentDir;

    ListingJob *m_job = nullptr;
    ListingModel *m_model = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolbar = nullptr;
    QWidget *m_client = nullptr;
    FolderTree *m_tree = nullptr;
    QFrame *m_splitter = nullptr;
    QLineEdit *m_fileName = nullptr;
    QLineEdit *m_pathBox = nullptr;
    QTableView *m_list = nullptr;
    QComboBox *m_patterns = nullptr;
    QPushButton *m_stop = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_retrieve = nullptr;
    QPushButton *m_noLoad = nullptr;
    QPushButton *m_quickView = nullptr;
    QPushButton *m_explorer = nullptr;
    QAction *m_proceedAction = nullptr;
};
