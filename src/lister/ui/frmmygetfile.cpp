#include "frmmygetfile.h"

#include "appstate.h"
#include "filechoicerunner.h"
#include "filemessages.h"
#include "foldertree.h"
#include "listerpatterns.h"
#include "listersession.h"
#include "listingjob.h"
#include "listingmodel.h"
#include "listingsort.h"
#include "messenger.h"
#include "programfolder.h"
#include "twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window never gets smaller than 9600 x 6000 twips.
constexpr int MinWidthTwips = 9600;
constexpr int MinHeightTwips = 6000;

/** The caption of the table window active in the main window; empty when there is none. */
QString ActiveChildCaption()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        const auto *area = top->findChild<QMdiArea *>();
        if (!area)
            continue;
        if (const QMdiSubWindow *active = area->currentSubWindow())
            return active->widget() ? active->widget()->windowTitle() : active->windowTitle();
    }
    return QString();
}

QString ModeTitle(qint16 mode)
{
    switch (mode) {
    case ChoiceSave:
        return QStringLiteral("Save a file");
    case ChoiceDirectoryListing:
        return QStringLiteral("Directory lister");
    default:
        return QStringLiteral("Load a file");
    }
}

} // namespace

frmMyGetFile::frmMyGetFile(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMyGetFile"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    const FileChoice &choice = App().fileChoice;
    m_mode = choice.FileChoiceMode;
    m_kind = choice.FileChoiceKind;
    m_callerAccepted = App().DialogAccepted;
    m_job = new ListingJob(this);
    m_model = new ListingModel(this);
    connect(m_job, &ListingJob::Progress, this, &frmMyGetFile::ShowProgress);
    connect(m_job, &ListingJob::Finished, this, &frmMyGetFile::ListingFinished);

    BuildControls();
    BuildMenus();
    BuildToolbar();
    m_retrieve->setText(m_mode == ChoiceSave               ? QStringLiteral("&Save")
                        : m_mode == ChoiceDirectoryListing ? QStringLiteral("E&xit")
                                                           : QStringLiteral("&Load"));
    setWindowTitle(ModeTitle(m_mode));

    m_savedCurrentDir = QDir::currentPath();
    App().fileChoice.SavedCurrentDir = m_savedCurrentDir;
    PlaceWindow();

    m_patterns->addItems(PatternsForKind(m_kind));
    m_patterns->setCurrentIndex(m_patterns->count() > 0 ? 0 : -1);
    if (m_mode == ChoiceDirectoryListing && m_proceedAction)
        m_proceedAction->setEnabled(false);

    ListerSession &session = Lister();
    session.ListerFolder = QDir::currentPath();
    if (m_mode == ChoiceSave || m_mode == ChoiceDirectoryListing) {
        if (!session.SaveFolder.isEmpty() && QFileInfo(session.SaveFolder).isDir()) {
            QDir::setCurrent(session.SaveFolder);
            session.ListerFolder = session.SaveFolder;
        }
        // The caller's own file when it named one, else the table window in front.
        m_fileName->setText(!choice.ChosenPath.isEmpty() ? QFileInfo(choice.ChosenPath).fileName()
                                                         : NameFromCaption(ActiveChildCaption()));
    } else {
        const QString &loadFolder = App().settings.LoadFolder;
        if (!loadFolder.isEmpty() && QFileInfo(loadFolder).isDir()) {
            QDir::setCurrent(loadFolder);
            session.ListerFolder = loadFolder;
        }
    }
    // Load and save answer "cancelled" unless a choice succeeds.
    if (m_mode == ChoiceLoad || m_mode == ChoiceSave)
        App().DialogAccepted = 0;
}

frmMyGetFile::~frmMyGetFile() = default;

void frmMyGetFile::BuildControls()
{
    m_menuBar = new QMenuBar(this);
    QFont menuFont(QStringLiteral("Calibri"));
    menuFont.setPointSizeF(11.25);
    m_menuBar->setFont(menuFont);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    m_client = new QWidget(this);
    layout->addWidget(m_client);
    m_client->installEventFilter(this);

    m_toolbar = new QToolBar(m_client);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setIconSize(QSize(20, 20));
    m_tree = new FolderTree(m_client);
    m_tree->setObjectName(QStringLiteral("dirTree"));
    m_tree->installEventFilter(this);
    m_splitter = new QFrame(m_client);
    m_splitter->setObjectName(QStringLiteral("imgSplitV"));
    m_splitter->setFrameShape(QFrame::VLine);
    m_splitter->setCursor(Qt::SplitHCursor);
    m_splitter->installEventFilter(this);
    m_fileName = new QLineEdit(m_client);
    m_fileName->setObjectName(QStringLiteral("txtFileName"));
    m_pathBox = new QLineEdit(m_client);
    m_pathBox->setObjectName(QStringLiteral("txtFullPath"));
    m_pathBox->setReadOnly(true);
    m_list = new QTableView(m_client);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setModel(m_model);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(20);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setIconSize(QSize(16, 16));
    m_list->installEventFilter(this);
    m_patterns = new QComboBox(m_client);
    m_patterns->setObjectName(QStringLiteral("txtSearchSpec"));
    m_patterns->setEditable(true);
    m_patterns->setInsertPolicy(QComboBox::NoInsert);
    m_patterns->lineEdit()->installEventFilter(this);
    m_stop = new QPushButton(QStringLiteral("Stop"), m_client);
    m_stop->setObjectName(QStringLiteral("cmdEscape"));
    m_stop->setAutoDefault(false);
    m_stop->hide();
    m_progress = new QProgressBar(m_client);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();
    m_retrieve = new QPushButton(m_client);
    m_retrieve->setObjectName(QStringLiteral("cmdRetrieve"));
    m_retrieve->setDefault(true);
    m_noLoad = new QPushButton(QStringLiteral("&Cancel"), m_client);
    m_noLoad->setObjectName(QStringLiteral("cmdNoLoad"));
    m_noLoad->setAutoDefault(false);
    m_quickView = new QPushButton(QStringLiteral("&View file"), m_client);
    m_quickView->setObjectName(QStringLiteral("cmdQuickView"));
    m_quickView->setAutoDefault(false);
    m_explorer = new QPushButton(QStringLiteral("&Explorer"), m_client);
    m_explorer->setObjectName(QStringLiteral("cmdExplorer"));
    m_explorer->setAutoDefault(false);

    connect(m_tree, &FolderTree::FolderChosen, this, &frmMyGetFile::ListFolder);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmMyGetFile::SortByColumn);
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        m_fileName->setText(m_model->Entry(index.row()).name);
        if (m_mode == ChoiceLoad)
            TakeChosenFiles();
    });
    connect(m_patterns, &QComboBox::activated, this, [this] {
        m_listedFolder.clear();
        ListDirectory();
    });
    connect(m_stop, &QPushButton::clicked, this, &frmMyGetFile::StopListing);
    connect(m_retrieve, &QPushButton::clicked, this, &frmMyGetFile::Proceed);
    connect(m_noLoad, &QPushButton::clicked, this, &frmMyGetFile::CancelChoice);
    connect(m_quickView, &QPushButton::clicked, this, &frmMyGetFile::QuickViewFile);
    connect(m_explorer, &QPushButton::clicked, this, &frmMyGetFile::OpenExplorer);
}

void frmMyGetFile::PlaceWindow()
{
    std::array<qint32, 4> &stored = App().settings.ListerPlacement;
    const int width = Twips::ToPixels(std::max(stored[2], MinWidthTwips));
    const int height = Twips::ToPixels(std::max(stored[3], MinHeightTwips));
    int left = Twips::ToPixels(stored[0]);
    int top = Twips::ToPixels(stored[1]);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QSize area = screen->size();
        // A window stored off the screen comes back 600 twips from its edge.
        if (top > area.height() - Twips::ToPixels(600))
            top = Twips::ToPixels(600);
        if (left > area.width() - Twips::ToPixels(600))
            left = Twips::ToPixels(600);
    }
    setMinimumSize(Twips::ToPixels(MinWidthTwips), Twips::ToPixels(MinHeightTwips));
    resize(width, height);
    move(left, top);
}

void frmMyGetFile::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_firstActivation)
        FirstActivation();
}

void frmMyGetFile::FirstActivation()
{
    if (m_mode == ChoiceSave)
        m_fileName->setFocus();
    m_firstActivation = false;
    ShowStartFolder();
    ListDirectory();
    LayOutPanes();
}

void frmMyGetFile::ShowStartFolder()
{
    const QString folder = Lister().ListerFolder;
    m_tree->BuildDriveTree();
    m_tree->SetTreePath(folder);
    m_pathBox->setText(folder);
    setWindowTitle(ModeTitle(m_mode) + QStringLiteral("   ( date: ") +
                   QLocale::c().toString(QDate::currentDate(), QStringLiteral("dddd, d MMM yyyy")) +
                   QStringLiteral("; time: ") + QTime::currentTime().toString(QStringLiteral("hh:mm")) +
                   QStringLiteral(" )"));
}

QString frmMyGetFile::PathBoxText() const { return m_pathBox->text(); }

bool frmMyGetFile::IsListing() const { return m_job->IsRunning(); }

void frmMyGetFile::ListFolder(const QString &folder)
{
    if (IsListing())
        return;
    m_pathBox->setText(folder);
    RereadDirectory();
}

void frmMyGetFile::RereadDirectory()
{
    m_listedFolder.clear();
    ListDirectory();
}

void frmMyGetFile::ListDirectory()
{
    if (m_firstActivation || IsListing())
        return;
    const QString folder = PathBoxText();
    if (!m_listedFolder.isEmpty() && m_listedFolder == folder)
        return;
    if (QFileInfo(folder).isDir())
        QDir::setCurrent(folder);
    if (!m_job->Start(folder, m_patterns->currentText()))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetBusy(true);
}

void frmMyGetFile::ShowProgress(qsizetype done, qsizetype total)
{
    // Only long listings show how far they are, with the list hidden while it fills.
    if (total < 1001 || !IsListing())
        return;
    if (!m_stop->isVisible()) {
        m_progress->setRange(0, static_cast<int>(total - 1));
        m_list->hide();
        m_progress->show();
        m_stop->show();
        m_stop->setFocus();
        QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
    }
    m_progress->setValue(static_cast<int>(std::min(done, total - 1)));
}

void frmMyGetFile::StopListing() { m_job->Stop(); }

void frmMyGetFile::ListingFinished(const FolderListing &listing)
{
    QGuiApplication::restoreOverrideCursor();
    QList<ListedEntry> entries = listing.entries;
    SortListing(entries, static_cast<ListingColumn>(Lister().ListerSortColumn), Lister().ListerSortDescending == 1);
    m_model->SetEntries(std::move(entries));
    m_stop->hide();
    m_progress->hide();
    m_list->show();
    SetBusy(false);
    if (m_closing) {
        done(m_closeResult);
        return;
    }
    setWindowTitle(ModeTitle(m_mode) + QStringLiteral("  ( ") + QString::number(listing.totalFiles) +
                   QStringLiteral(" matching files)"));
    m_list->setFocus();
    if (m_model->rowCount() < listing.totalFiles) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Only ") + SizeText(m_model->rowCount()) +
                                              QStringLiteral(" of the ") + SizeText(listing.totalFiles) +
                                              QStringLiteral(" files in this directory were read."));
    }
    if (!listing.problemNames.isEmpty()) {
        QString problems;
        for (const QString &name : listing.problemNames)
            problems += name + QStringLiteral("\r\n");
        const MessageButton answer = ShowMessage(
            MessageIcon::Warning,
            QStringLiteral("Errors reading file(s) - possibly due to Unicode symbols.\r\n\r\n") + problems +
                QStringLiteral("\r\nLoad Windows Explorer to check?\r\n\r\n"
                               "( Press Insert key afterwards to reread directory. )\r\n"),
            QString(), MessageButton::Yes | MessageButton::No);
        if (answer == MessageButton::Yes)
            QDesktopServices::openUrl(QUrl::fromLocalFile(listing.folder));
    }
    if (m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0, 0));
        m_list->selectRow(0);
    }
    m_listedFolder = PathBoxText();
}

void frmMyGetFile::SetBusy(bool busy)
{
    // While a listing runs, Stop is the only command.
    for (QWidget *control : std::initializer_list<QWidget *>{m_menuBar, m_toolbar, m_tree, m_fileName, m_list,
                                                             m_patterns, m_retrieve, m_noLoad, m_quickView,
                                                             m_explorer})
        control->setEnabled(!busy);
    for (QAction *action : findChildren<QAction *>()) {
        if (!action->objectName().isEmpty())
            action->setEnabled(!busy && !(action == m_proceedAction && m_mode == ChoiceDirectoryListing));
    }
}

void frmMyGetFile::SortByColumn(int column)
{
    if (m_model->rowCount() < 2 || IsListing())
        return;
    ListerSession &session = Lister();
    session.ListerSortColumn = static_cast<qint16>(column);
    // One direction switch for every column: a new column starts where the last left off.
    session.ListerSortDescending = session.ListerSortDescending == 1 ? 0 : 1;
    RereadDirectory();
}

void frmMyGetFile::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_firstActivation)
        LayOutPanes();
}

void frmMyGetFile::MoveSplitter(int x)
{
    m_splitPos = PaneLayout::ClampSplit(x, m_client->width());
    LayOutPanes();
}

void frmMyGetFile::LayOutPanes()
{
    if (!m_splitPlaced) {
        m_splitPos = App().settings.ListerSplitPos;
        // A splitter never stored (a fresh settings file) starts at a third of the width.
        if (m_splitPos == 0)
            m_splitPos = m_client->width() / 3;
        m_splitPlaced = true;
    }
    const bool full = Lister().ListerFullList == 1;
    const int toolbarHeight = m_toolbar->sizeHint().height();
    m_toolbar->setGeometry(0, 0, m_client->width(), toolbarHeight);
    const PaneGeometry g = PaneLayout::Compute(m_client->size(), toolbarHeight, m_splitPos, full);
    m_splitPos = g.splitPos;
    App().settings.ListerSplitPos = static_cast<qint16>(m_splitPos);
    m_tree->setGeometry(g.tree);
    m_fileName->setGeometry(g.fileName);
    m_splitter->setGeometry(g.splitter);
    m_tree->setVisible(!full);
    m_fileName->setVisible(!full);
    m_splitter->setVisible(!full);
    m_pathBox->setGeometry(g.pathBox);
    m_list->setGeometry(g.list);
    m_stop->setGeometry(g.stop);
    m_progress->setGeometry(g.progress);
    m_patterns->setGeometry(g.patterns);
    m_retrieve->setGeometry(g.retrieve);
    m_noLoad->setGeometry(g.noLoad);
    m_quickView->setGeometry(g.quickView);
    m_explorer->setGeometry(g.explorer);
    // The shares of the width leave a narrow window too little room for a size or a date:
    // those two columns get at least the room of their widest text, taken from the name.
    const QFontMetrics metrics(m_list->font());
    const int padding = 2 * m_list->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    const int sizeWidth = std::max(g.sizeColumn, metrics.horizontalAdvance(SizeText(999999999)) + padding);
    const int dateWidth =
        std::max(g.dateColumn, metrics.horizontalAdvance(QStringLiteral("12/31/2099  23:59")) + padding);
    const int nameWidth =
        std::max(80, g.nameColumn - (sizeWidth - g.sizeColumn) - (dateWidth - g.dateColumn));
    m_list->setColumnWidth(0, nameWidth);
    m_list->setColumnWidth(1, sizeWidth);
    m_list->setColumnWidth(2, dateWidth);
}

void frmMyGetFile::ToggleScreen()
{
    Lister().ListerFullList = Lister().ListerFullList == 1 ? 0 : 1;
    LayOutPanes();
    m_list->setFocus();
}

bool frmMyGetFile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize) {
        if (!m_firstActivation)
            LayOutPanes();
        return false;
    }
    if (watched == m_splitter && event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const int x = m_client->mapFromGlobal(mouse->globalPosition().toPoint()).x();
            if (x > PaneLayout::SplitMargin && x < m_client->width() - PaneLayout::SplitMargin)
                MoveSplitter(x);
        }
        return true;
    }
    if (m_patterns && watched == m_patterns->lineEdit()) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_patterns->lineEdit(), &QLineEdit::selectAll);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter here lists the folder with the pattern typed; it does not proceed.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_listedFolder.clear();
                ListDirectory();
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_list && HandleListKey(key))
            return true;
        if (watched == m_tree && HandleTreeKey(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmMyGetFile::keyPressEvent(QKeyEvent *event)
{
    // Escape during a listing stops it; it does not close the window.
    if (IsListing() && event->key() == Qt::Key_Escape) {
        StopListing();
        return;
    }
    QDialog::keyPressEvent(event);
}

QList<int> frmMyGetFile::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString frmMyGetFile::FocusedName(bool *usable) const
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || current.row() >= m_model->rowCount())
        return QString();
    const ListedEntry &entry = m_model->Entry(current.row());
    if (usable)
        *usable = entry.usable;
    return entry.name;
}

void frmMyGetFile::Proceed()
{
    if (IsListing())
        return;
    if (m_mode == ChoiceSave)
        SaveChosenFile();
    else if (m_mode == ChoiceLoad)
        TakeChosenFiles();
    else
        done(QDialog::Accepted);
}

void frmMyGetFile::TakeChosenFiles()
{
    FileChoice &choice = App().fileChoice;
    m_choiceMade = false;
    const QString folder = PathBoxText();
    QDir::setCurrent(folder);
    App().settings.LoadFolder = folder;
    if (m_model->rowCount() == 0) {
        done(QDialog::Rejected);
        return;
    }
    choice.ChosenFiles.clear();
    for (const int row : SelectedRows()) {
        const ListedEntry &entry = m_model->Entry(row);
        const QString path = JoinPath(folder, entry.name);
        if (!entry.usable) {
            // A name this system cannot spell cannot be opened either.
            ReportReadError(path);
            continue;
        }
        if (IsTableLoaded(path) == 1)
            continue;
        choice.ChosenFiles.append(path);
        m_choiceMade = true;
    }
    if (m_choiceMade)
        choice.ChosenPath = choice.ChosenFiles.constFirst();
    App().settings.LoadFolder = folder;
    done(m_choiceMade ? QDialog::Accepted : QDialog::Rejected);
}

void frmMyGetFile::SaveChosenFile()
{
    const SaveTarget target =
        ResolveSaveTarget(PathBoxText(), m_fileName->text(), SaveExtensionForKind(m_kind), QDir::homePath());
    const QString &name = target.name;
    const QString &folder = target.folder;
    const QString path = JoinPath(folder, name);
    m_fileName->setText(target.typedPath ? path : name);
    if (target.typedPath && !QFileInfo(folder).isDir()) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("This folder does not exist:\r\n\r\n") + folder + QStringLiteral("\r\n"));
        return;
    }
    const QFileInfo existing(path);
    if (existing.exists()) {
        const MessageButton answer = ShowMessage(
            MessageIcon::Question,
            QStringLiteral("The following file exists on disk :\r\n\r\n") + name +
                QStringLiteral("\r\n\r\nFile size  ") + SizeText(existing.size()) + QStringLiteral("    Archived  ") +
                DateText(existing.lastModified()) + QStringLiteral("\t\r\n\r\nDo you wish to overwrite it ?\r\n\r\n") +
                QStringLiteral("Current directory  ") + folder + QStringLiteral("\r\n\r\n"),
            QString(), MessageButton::Yes | MessageButton::No | MessageButton::Cancel, MessageButton::No);
        if (answer == MessageButton::Cancel) {
            m_choiceMade = false;
            done(QDialog::Rejected);
            return;
        }
        if (answer != MessageButton::Yes)
            return;
    }
    FileChoice &choice = App().fileChoice;
    choice.ChosenPath = path;
    choice.ChosenFiles = {path};
    Lister().SaveFolder = folder;
    m_choiceMade = true;
    done(QDialog::Accepted);
}

void frmMyGetFile::CancelMenu() { done(QDialog::Rejected); }

void frmMyGetFile::CancelChoice()
{
    m_choiceMade = false;
    done(QDialog::Rejected);
}

void frmMyGetFile::done(int result)
{
    if (IsListing()) {
        // Closing stops the listing first; the window closes when it has ended.
        m_closing = true;
        m_closeResult = result;
        StopListing();
        return;
    }
    StoreOnClose();
    m_closing = false;
    QDialog::done(result);
}

void frmMyGetFile::StoreOnClose()
{
    std::array<qint32, 4> &stored = App().settings.ListerPlacement;
    stored = {static_cast<qint32>(Twips::FromPixels(x())), static_cast<qint32>(Twips::FromPixels(y())),
              static_cast<qint32>(Twips::FromPixels(width())), static_cast<qint32>(Twips::FromPixels(height()))};
    const QString folder = PathBoxText();
    if (!folder.isEmpty()) {
        Lister().ListerFolder = folder;
        App().settings.LoadFolder = folder;
    }
    if (m_mode == ChoiceLoad || m_mode == ChoiceSave)
        App().DialogAccepted = m_choiceMade ? 1 : 0;
    else
        App().DialogAccepted = m_callerAccepted; // the lister hands nothing back
    QDir::setCurrent(m_savedCurrentDir);
}
