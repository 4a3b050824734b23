#include "frmmain.h"

#include "folderlistmodel.h"
#include "folderrules.h"
#include "menustrip.h"
#include "messenger.h"
#include "panelayout.h"
#include "programfolder.h"
#include "scouticons.h"
#include "scoutmessages.h"
#include "splitterbar.h"
#include "tiledelegate.h"
#include "twips.h"
#include "viewmodes.h"
#include "windowplacement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <limits>

namespace {

const QString kCaption = QStringLiteral("Glyphscout");
constexpr int kButtonSize = 32;
constexpr int kPathLeft = 164;
/** After this long without word from the file model, a folder without items counts as empty. */
constexpr int kSettleMs = 300;

/** @p pixels in twips. */
QRect TwipsRect(const QRect &pixels)
{
    const TwipsPlacement twips = PlacementFromPixels(pixels);
    return QRect(twips.Left, twips.Top, twips.Width, twips.Height);
}

QFont PaneFont()
{
    QFont font(QStringLiteral("Calibri"));
    font.setPointSizeF(11.25);
    return font;
}

/** @p current with the name, size and bold of @p chosen (the rest of the font stays). */
QFont WithChoice(const QFont &current, const QFont &chosen)
{
    QFont font = current;
    font.setFamily(chosen.family());
    if (chosen.pointSizeF() > 0)
        font.setPointSizeF(chosen.pointSizeF());
    font.setBold(chosen.bold());
    return font;
}

qint16 ClampedShort(qint64 value)
{
    return static_cast<qint16>(std::clamp<qint64>(value, std::numeric_limits<qint16>::min(),
                                                   std::numeric_limits<qint16>::max()));
}

/** A busy pointer for as long as the object lives. */
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QToolButton *ToolButton(QWidget *parent, const char *name, const QIcon &icon, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

frmMain::frmMain(const ScoutPlaces &places, QWidget *parent)
    : QMainWindow(parent), m_places(places), m_iconProvider(std::make_unique<QFileIconProvider>()),
      m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      m_fontChooser([](const QFont &current, QWidget *owner) -> std::optional<QFont> {
          bool ok = false;
          const QFont font = QFontDialog::getFont(&ok, current, owner);
          return ok ? std::optional<QFont>(font) : std::nullopt;
      })
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setWindowIcon(ScoutIcons::Window());
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPointSizeF(8.25);
    setFont(windowFont);
    setMinimumSize(kMinimumWindowSize);
    BuildControls();

    ReadSettings();
    ApplyPlacement();
    ApplyStoredFonts();
    // The list starts in details, the view mode that goes with that layout.
    ApplyViewMode(ViewModes::ModeForLayout(ListLayout::Details));
}

frmMain::~frmMain() = default;

void frmMain::BuildControls()
{
    BuildMenu();
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->installEventFilter(this);
    setCentralWidget(m_client);
    BuildStrip();
    BuildPanes();
    BuildNotice();
}

void frmMain::BuildMenu()
{
    m_menu = new MenuStrip(this);
    m_menu->setObjectName(QStringLiteral("OfficeMenu1"));
    QFont menuFont(QStringLiteral("Calibri"));
    menuFont.setPointSizeF(11.25);
    m_menu->setFont(menuFont);
    m_mnuClose = m_menu->AddEntry(ScoutIcons::Exit(), QStringLiteral("&Close"));
    m_mnuClose->setObjectName(QStringLiteral("mnuClose"));
    m_mnuFonts = m_menu->AddEntry(ScoutIcons::Fonts(), QStringLiteral("F&onts"));
    m_mnuFonts->setObjectName(QStringLiteral("mnuFonts"));
    m_mnuDetails = m_menu->AddEntry(ScoutIcons::Details(), QStringLiteral("&File details"));
    m_mnuDetails->setObjectName(QStringLiteral("mnuDetails"));
    m_mnuDetails->setCheckable(true);
    m_mnuThumbnails = m_menu->AddEntry(ScoutIcons::Thumbnails(), QStringLiteral("T&humbnails"));
    m_mnuThumbnails->setObjectName(QStringLiteral("mnuThumbnails"));
    m_mnuThumbnails->setCheckable(true);
    connect(m_mnuClose, &QAction::triggered, this, &QWidget::close);
    connect(m_mnuFonts, &QAction::triggered, this, &frmMain::ChooseFonts);
    connect(m_mnuDetails, &QAction::triggered, this,
            [this] { ChooseView(ViewModes::DetailsSetting); });
    connect(m_mnuThumbnails, &QAction::triggered, this,
            [this] { ChooseView(ViewModes::ThumbnailsSetting); });
    setMenuBar(m_menu);
}

void frmMain::BuildStrip()
{
    m_strip = new QFrame(m_client);
    m_strip->setObjectName(QStringLiteral("Picture1"));
    m_strip->setFrameShape(QFrame::NoFrame);

    m_btnExitProg = ToolButton(m_strip, "btnExitProg", ScoutIcons::Exit(),
                               QStringLiteral("Exit program"));
    m_cmdFonts = ToolButton(m_strip, "cmdFonts", ScoutIcons::Fonts(),
                            QStringLiteral("Choose fonts for display"));
    m_cmdThumbnails = ToolButton(m_strip, "cmdThumbnails", ScoutIcons::Thumbnails(),
                                 QStringLiteral("View as thumbnails"));
    m_cmdDetails = ToolButton(m_strip, "cmdDetails", ScoutIcons::Details(),
                              QStringLiteral("Detailed view of files"));
    int x = 4;
    for (QToolButton *button : {m_btnExitProg, m_cmdFonts, m_cmdThumbnails, m_cmdDetails}) {
        button->setGeometry(x, 4, kButtonSize, kButtonSize);
        x += kButtonSize + 4;
    }
    connect(m_btnExitProg, &QToolButton::clicked, this, &QWidget::close);
    connect(m_cmdFonts, &QToolButton::clicked, this, &frmMain::ChooseFonts);
    connect(m_cmdThumbnails, &QToolButton::clicked, this,
            [this] { ChooseView(ViewModes::ThumbnailsSetting); });
    connect(m_cmdDetails, &QToolButton::clicked, this,
            [this] { ChooseView(ViewModes::DetailsSetting); });

    // The white strip before the path box makes its text stand off the edge.
    m_label1 = new QLabel(m_strip);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAutoFillBackground(true);
    QPalette white = m_label1->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_label1->setPalette(white);
    m_label1->setGeometry(kPathLeft - 8, 8, 8, 26);

    m_txtPath = new QLineEdit(m_strip);
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    m_txtPath->setFrame(false);
    m_txtPath->setReadOnly(true);
    QFont pathFont(QStringLiteral("Calibri"));
    pathFont.setPointSizeF(11.25);
    m_txtPath->setFont(pathFont);
    QPalette pathPalette = m_txtPath->palette();
    pathPalette.setColor(QPalette::Base, Qt::white);
    pathPalette.setColor(QPalette::Text, Qt::black);
    m_txtPath->setPalette(pathPalette);
    m_txtPath->setGeometry(kPathLeft, 8, 400, 26);
}

void frmMain::BuildPanes()
{
    m_treeModel = new QFileSystemModel(this);
    m_treeModel->setObjectName(QStringLiteral("treeModel"));
    m_treeModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_treeModel->setReadOnly(true);
    m_treeModel->setIconProvider(m_iconProvider.get());
    m_treeModel->setRootPath(QDir::rootPath());

    m_tree = new QTreeView(m_client);
    m_tree->setObjectName(QStringLiteral("ExTvw"));
    m_tree->setModel(m_treeModel);
    m_tree->setHeaderHidden(true);
    for (int column = 1; column < m_treeModel->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setUniformRowHeights(true);
    m_tree->setFont(PaneFont());
    m_tree->setAnimated(false);
    m_tree->setExpandsOnDoubleClick(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // "/" stands at the top, open.
    m_tree->expand(m_treeModel->index(QDir::rootPath()));
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmMain::OnTreeCaretChanged);
    connect(m_treeModel, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        // Folders arriving above the selected one push it down: keep it in sight.
        const QModelIndex current = m_tree->currentIndex();
        if (!current.isValid())
            return;
        const QString loaded = QDir::cleanPath(path);
        const QString selected = m_treeModel->filePath(current);
        if (selected.startsWith(loaded == QDir::rootPath() ? loaded : loaded + QLatin1Char('/')))
            m_tree->scrollTo(current, QAbstractItemView::PositionAtCenter);
    });

    m_splitter = new SplitterBar(m_client);
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));
    connect(m_splitter, &SplitterBar::dragged, this, &frmMain::DragSplitter);

    m_filesModel = new QFileSystemModel(this);
    m_filesModel->setObjectName(QStringLiteral("filesModel"));
    m_filesModel->setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);
    m_filesModel->setReadOnly(true);
    m_filesModel->setIconProvider(m_iconProvider.get());
    m_listModel = new FolderListModel(m_filesModel, this);

    m_list = new QStackedWidget(m_client);
    m_list->setObjectName(QStringLiteral("ExLvw"));

    m_details = new QTreeView(m_list);
    m_details->setObjectName(QStringLiteral("lvwDetails"));
    m_details->setModel(m_listModel);
    m_details->setRootIsDecorated(false);
    m_details->setItemsExpandable(false);
    m_details->setUniformRowHeights(true);
    m_details->setSortingEnabled(true);
    m_details->sortByColumn(0, Qt::AscendingOrder);
    m_details->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_details->setAllColumnsShowFocus(true);
    m_details->header()->setStretchLastSection(false);
    m_details->header()->setSectionsMovable(false);
    // The other columns wide enough for what they usually hold (measuring every
    // row of a large folder would cost more than it gives).
    const QFontMetrics columnMetrics(PaneFont());
    m_details->header()->resizeSection(1, columnMetrics.horizontalAdvance(QStringLiteral("999.99 MiB")) + 16);
    m_details->header()->resizeSection(2, columnMetrics.horizontalAdvance(QStringLiteral("plain text document")) + 16);
    m_details->header()->resizeSection(
        3, columnMetrics.horizontalAdvance(QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat)) + 24);

    m_icons = new QListView(m_list);
    m_icons->setObjectName(QStringLiteral("lvwIcons"));
    m_icons->setModel(m_listModel);
    // One selection for both views: switching views keeps what is selected.
    m_icons->setSelectionModel(m_details->selectionModel());
    m_icons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_icons->setUniformItemSizes(true);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setMovement(QListView::Static);
    m_tileDelegate = new TileDelegate(m_icons);

    m_list->addWidget(m_details);
    m_list->addWidget(m_icons);

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_details),
                                    static_cast<QAbstractItemView *>(m_icons)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(view, &QAbstractItemView::activated, this, &frmMain::ActivateListItem);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &at) { ShowListMenu(view, at); });
        view->viewport()->installEventFilter(this);
    }

    m_emptyNotice = new QLabel(QStringLiteral("This folder does not contain any items."), m_list);
    m_emptyNotice->setObjectName(QStringLiteral("lblEmpty"));
    m_emptyNotice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_emptyNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emptyNotice->hide();
    SetListFont(PaneFont());
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, [this] {
        m_folderLoaded = true;
        UpdateEmptyNotice();
    });
    connect(m_listModel, &FolderListModel::folderLoaded, this, [this] {
        m_folderLoaded = true;
        UpdateEmptyNotice();
    });
    connect(m_listModel, &QAbstractItemModel::rowsInserted, this, &frmMain::UpdateEmptyNotice);
    connect(m_listModel, &QAbstractItemModel::rowsRemoved, this, &frmMain::UpdateEmptyNotice);
    connect(m_listModel, &QAbstractItemModel::modelReset, this, &frmMain::UpdateEmptyNotice);
    connect(m_listModel, &QAbstractItemModel::layoutChanged, this, &frmMain::UpdateEmptyNotice);
}

void frmMain::BuildNotice()
{
    m_notice = new QFrame(m_client);
    m_notice->setObjectName(QStringLiteral("Frame1"));
    m_notice->setFrameShape(QFrame::StyledPanel);
    m_notice->setAutoFillBackground(true);
    m_noticeInner = new QFrame(m_notice);
    m_noticeInner->setObjectName(QStringLiteral("Frame2"));
    m_noticeInner->setFrameShape(QFrame::NoFrame);
    auto *image = new QLabel(m_noticeInner);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFixedSize(48, 48);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(ScoutIcons::Locating().pixmap(48));
    auto *label = new QLabel(QStringLiteral("Locating outset folder in tree..."), m_noticeInner);
    label->setObjectName(QStringLiteral("lblLocating"));
    QFont noticeFont(QStringLiteral("Cambria"));
    noticeFont.setPointSizeF(18);
    label->setFont(noticeFont);
    label->setAlignment(Qt::AlignCenter);
    auto *row = new QHBoxLayout(m_noticeInner);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(16);
    row->addWidget(image);
    row->addWidget(label);
    m_noticeInner->resize(m_noticeInner->sizeHint());
    m_notice->hide();
}

void frmMain::ReadSettings()
{
    const QString source = FileToRead(m_places.settingsPath, m_places.shippedSettingsPath);
    const ScoutSettingsRead read =
        source.isEmpty() ? ScoutSettingsRead::Missing : ReadScoutSettings(source, m_settings);
    // The message names the file this run writes: the one the user can put in place.
    if (read == ScoutSettingsRead::Missing)
        ShowMessage(MessageIcon::Error, ScoutMessages::MissingSettings(m_places.settingsPath),
                    QDir::toNativeSeparators(QDir::currentPath()));
    m_settingsFound = read == ScoutSettingsRead::Ok;
}

void frmMain::ApplyPlacement()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect whole = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect available = screen ? screen->availableGeometry() : whole;
    const TwipsPlacement stored{m_settings.WindowTop, m_settings.WindowLeft,
                                m_settings.WindowHeight, m_settings.WindowWidth};
    const TwipsPlacement design = PlacementFromPixels(QRect(QPoint(), kDesignSize));
    const TwipsPlacement placed = CorrectedPlacement(stored, design, TwipsRect(whole).size(),
                                                     TwipsRect(available));
    const QRect pixels = PlacementToPixels(placed);
    // A placement smaller than the window can be is widened or heightened to it.
    resize(pixels.size().expandedTo(minimumSize()));
    move(pixels.topLeft());
}

void frmMain::ApplyStoredFonts()
{
    if (!m_settingsFound)
        return;
    auto stored = [](QFont font, const QString &name, qint16 size, qint16 bold) {
        if (!name.isEmpty())
            font.setFamily(name);
        if (size > 0)
            font.setPointSizeF(size);
        font.setBold(bold != 0);
        return font;
    };
    m_tree->setFont(stored(m_tree->font(), m_settings.TreeFontName, m_settings.TreeFontSize,
                           m_settings.TreeFontBold));
    SetListFont(stored(m_details->font(), m_settings.ListFontName, m_settings.ListFontSize,
                       m_settings.ListFontBold));
}

void frmMain::SetListFont(const QFont &font)
{
    m_details->setFont(font);
    m_icons->setFont(font);
    m_emptyNotice->setFont(font);
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstActivation)
        QTimer::singleShot(0, this, &frmMain::FirstActivation);
}

void frmMain::FirstActivation()
{
    if (!m_firstActivation)
        return;
    const QList<int> modes = ViewModes::ModesForSetting(m_settings.View);
    for (int mode : modes)
        ApplyViewMode(mode);
    ShowOutsetFolder();
    m_firstActivation = false;
    LayoutClient();
}

void frmMain::ShowOutsetFolder()
{
    m_notice->show();
    m_notice->raise();
    m_notice->repaint();
    BusyCursor busy;
    LayoutPanes();
    const int listWidth = m_list->width();
    const int column = PaneLayout::FirstColumnWidth(m_settings.FirstColumnWidth, listWidth);
    m_details->header()->resizeSection(0, column);
    m_list->show();

    const QString outset = FolderRules::OutsetFolder(m_places.commandLine, m_settings.LastFolder,
                                                     m_places.currentFolder);
    if (!NavigateTo(outset))
        NavigateTo(QDir::rootPath());
    LayoutPanes();
    m_notice->hide();
    m_outsetShown = true;
}

bool frmMain::NavigateTo(const QString &folder)
{
    if (!FolderRules::IsFolder(folder))
        return false;
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const QModelIndex item = m_treeModel->index(clean);
    if (!item.isValid())
        return false;
    BusyCursor busy;
    if (m_tree->currentIndex() == item) {
        // Selected already (the list may show another folder after a failure): show it again.
        OnTreeCaretChanged(item, QModelIndex());
    } else {
        m_tree->setCurrentIndex(item);
    }
    m_tree->scrollTo(item, QAbstractItemView::PositionAtCenter);
    return m_listModel->Folder() == clean;
}

QString frmMain::ShownFolder() const { return m_listModel->Folder(); }

void frmMain::OnTreeCaretChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (m_revertingCaret || !current.isValid())
        return;
    const QString folder = m_treeModel->filePath(current);
    if (!m_listModel->SetFolder(folder)) {
        // A folder whose contents cannot be shown leaves the tree where it was.
        if (previous.isValid()) {
            m_revertingCaret = true;
            m_tree->setCurrentIndex(previous);
            m_revertingCaret = false;
        }
        return;
    }
    m_folderLoaded = false;
    m_settle->start();
    CurrentListView()->scrollToTop();
    m_txtPath->setText(FolderRules::PathBoxText(folder));
    m_txtPath->setCursorPosition(0);
    UpdateEmptyNotice();
}

QAbstractItemView *frmMain::CurrentListView() const
{
    return m_list->currentWidget() == m_details ? static_cast<QAbstractItemView *>(m_details)
                                                 : static_cast<QAbstractItemView *>(m_icons);
}

void frmMain::UpdateEmptyNotice()
{
    const bool empty = m_folderLoaded && !m_listModel->Folder().isEmpty() &&
                       m_listModel->EntryCount() == 0;
    if (!empty) {
        m_emptyNotice->hide();
        return;
    }
    // Below the ".." entry, where the first item would be.
    QAbstractItemView *view = CurrentListView();
    int top = 12;
    if (m_listModel->rowCount() > 0) {
        const QRect first = view->visualRect(m_listModel->index(0, 0));
        top = first.bottom() + 12;
    }
    const QPoint origin = view->viewport()->mapTo(m_list, QPoint(0, top));
    m_emptyNotice->setGeometry(0, origin.y(), m_list->width(),
                               m_emptyNotice->sizeHint().height() + 4);
    m_emptyNotice->show();
    m_emptyNotice->raise();
}

void frmMain::ApplyViewMode(int index)
{
    const ::ViewMode mode = ViewModes::Mode(index);
    m_viewMode = mode.Index;
    m_listModel->SetParentEntryIcon(ScoutIcons::Up(), mode.OwnIconSize);
    const int thumbnails = ViewModes::ThumbnailPixels(mode.ThumbnailSizeCode);
    m_listModel->SetThumbnailSize(thumbnails);
    const int iconSize = std::max(mode.OwnIconSize, thumbnails);
    const QFontMetrics metrics(m_icons->font());
    switch (mode.Layout) {
    case ListLayout::Details:
        m_details->setIconSize(QSize(16, 16));
        m_list->setCurrentWidget(m_details);
        break;
    case ListLayout::Icons:
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setItemDelegate(new QStyledItemDelegate(m_icons));
        m_icons->setIconSize(QSize(iconSize, iconSize));
        m_icons->setGridSize(QSize(iconSize + 72, iconSize + 2 * metrics.height() + 12));
        m_icons->setWordWrap(true);
        break;
    case ListLayout::SmallIcons:
    case ListLayout::List:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setItemDelegate(new QStyledItemDelegate(m_icons));
        m_icons->setFlow(mode.Layout == ListLayout::List ? QListView::TopToBottom
                                                         : QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setIconSize(QSize(iconSize, iconSize));
        m_icons->setGridSize(QSize());
        m_icons->setWordWrap(false);
        break;
    case ListLayout::Tiles:
    case ListLayout::ExtendedTiles: {
        m_icons->setViewMode(QListView::ListMode);
        m_tileDelegate->SetExtended(mode.Layout == ListLayout::ExtendedTiles);
        m_icons->setItemDelegate(m_tileDelegate);
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setIconSize(QSize(iconSize, iconSize));
        const int lines = m_tileDelegate->Extended() ? 4 : 2;
        // Text room for a date and time on one line.
        const int textWidth = std::max(200, metrics.horizontalAdvance(QLocale().toString(
                                                QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)),
                                                QLocale::ShortFormat)) + 40);
        const QSize tile(iconSize + textWidth, std::max(iconSize, lines * metrics.lineSpacing()) + 12);
        m_tileDelegate->SetTileSize(tile - QSize(4, 4));
        m_icons->setGridSize(tile);
        m_icons->setWordWrap(true);
        m_icons->setSpacing(0);
        break;
    }
    }
    if (mode.Layout != ListLayout::Details) {
        m_icons->setResizeMode(QListView::Adjust);
        m_icons->setMovement(QListView::Static);
        m_icons->setUniformItemSizes(true);
        m_list->setCurrentWidget(m_icons);
    }
    m_mnuDetails->setChecked(mode.Index == ViewModes::Details);
    m_mnuThumbnails->setChecked(mode.Index == ViewModes::Thumbnails);
    m_menu->update();
    UpdateEmptyNotice();
}

void frmMain::ChooseView(int setting)
{
    ApplyViewMode(setting == ViewModes::ThumbnailsSetting ? ViewModes::Thumbnails
                                                           : ViewModes::Details);
    m_settings.View = static_cast<qint16>(setting);
}

void frmMain::ChooseFonts()
{
    const QString br = QStringLiteral("\r\n");
    const QString question = QStringLiteral("You can now set fonts for:") + br + br +
                             QStringLiteral("(i) the folder tree on left") + br +
                             QStringLiteral("(ii) the file listing on right") + br + br +
                             QStringLiteral("Continue?");
    if (ShowMessage(MessageIcon::Question, question, kCaption,
                    MessageButton::Yes | MessageButton::No) != MessageButton::Yes)
        return;
    const std::optional<QFont> treeFont = m_fontChooser(m_tree->font(), this);
    if (!treeFont)
        return;
    m_tree->setFont(WithChoice(m_tree->font(), *treeFont));
    const std::optional<QFont> listFont = m_fontChooser(m_details->font(), this);
    if (!listFont)
        return;
    SetListFont(WithChoice(m_details->font(), *listFont));
    // Grids measured for the old font would cut the new one.
    ApplyViewMode(m_viewMode);
}

void frmMain::ActivateListItem(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (m_listModel->IsParentEntry(index)) {
        NavigateTo(FolderRules::ParentFolder(m_listModel->Folder()));
        return;
    }
    QModelIndexList items = CurrentListView()->selectionModel()->selectedRows(0);
    if (items.isEmpty() || !items.contains(index.siblingAtColumn(0)))
        items = {index.siblingAtColumn(0)};
    OpenItems(items);
}

void frmMain::OpenItems(const QModelIndexList &items)
{
    QStringList paths;
    for (const QModelIndex &item : items) {
        const QString path = m_listModel->FilePath(item);
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    if (paths.size() == 1) {
        // One folder, or a link to one, is shown here rather than handed to the desktop.
        const QString folder = FolderRules::FolderToOpen(paths.first());
        if (!folder.isEmpty()) {
            NavigateTo(folder);
            return;
        }
    }
    for (const QString &path : std::as_const(paths))
        m_opener(QUrl::fromLocalFile(path));
}

void frmMain::ShowListMenu(QAbstractItemView *view, const QPoint &at)
{
    // The list may change while the menu is up (thumbnails, files coming and going).
    const QPersistentModelIndex item = view->indexAt(at);
    if (!item.isValid())
        return;
    if (!view->selectionModel()->isSelected(item))
        view->selectionModel()->select(item, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    QMenu menu(this);
    QAction *open = menu.addAction(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("mnuOpen"));
    menu.setDefaultAction(open);
    if (menu.exec(view->viewport()->mapToGlobal(at)) != open || !item.isValid())
        return;
    ActivateListItem(item);
}

void frmMain::BringForward()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        LayoutClient();
    else if (event->type() == QEvent::Resize && m_emptyNotice->isVisible())
        UpdateEmptyNotice();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::LayoutClient()
{
    const QSize client = m_client->size();
    m_strip->setGeometry(0, 0, client.width(), PaneLayout::StripHeight);
    m_txtPath->setGeometry(kPathLeft, m_txtPath->y(),
                           std::max(0, client.width() - kPathLeft - 16), m_txtPath->height());
    const QRect notice = PaneLayout::LocatingNotice(client);
    m_notice->setGeometry(notice);
    m_noticeInner->move((notice.width() - m_noticeInner->width()) / 2,
                        (notice.height() - m_noticeInner->height()) / 2);
    if (!m_firstActivation)
        LayoutPanes();
}

void frmMain::LayoutPanes()
{
    const QSize client = m_client->size();
    int left = m_splitter->x();
    if (m_firstLayout) {
        // Nothing stored yet: the splitter stands where the window was designed with it.
        left = m_settings.SplitterPos > 0 ? m_settings.SplitterPos : PaneLayout::DesignSplitterPos;
        m_firstLayout = false;
    }
    left = PaneLayout::ClampedSplitter(left, client.width());
    const PaneGeometry panes = PaneLayout::Panes(client, left);
    m_splitter->setGeometry(panes.Splitter);
    m_tree->setGeometry(panes.Tree);
    m_list->setGeometry(panes.List);
    m_settings.SplitterPos = left;
    if (m_emptyNotice->isVisible())
        UpdateEmptyNotice();
}

void frmMain::DragSplitter(int x)
{
    if (!PaneLayout::SplitterMayGoTo(x, m_client->width()))
        return;
    m_splitter->move(x, m_splitter->y());
    LayoutPanes();
}

void frmMain::StoreSettings()
{
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized |
                                           Qt::WindowFullScreen));
    // A minimised or maximised window keeps the place it will be restored to.
    const QRect restored = !normal && normalGeometry().isValid() ? normalGeometry() : geometry();
    const QPoint topLeft = normal ? pos() : restored.topLeft();
    const TwipsPlacement placement = PlacementFromPixels(QRect(topLeft, restored.size()));
    m_settings.WindowTop = placement.Top;
    m_settings.WindowLeft = placement.Left;
    m_settings.WindowHeight = placement.Height;
    m_settings.WindowWidth = placement.Width;
    m_settings.LastFolder = m_txtPath->text();
    const QFont treeFont = m_tree->font();
    m_settings.TreeFontName = treeFont.family();
    m_settings.TreeFontSize = ClampedShort(qRound(treeFont.pointSizeF()));
    m_settings.TreeFontBold = treeFont.bold() ? -1 : 0;
    const QFont listFont = m_details->font();
    m_settings.ListFontName = listFont.family();
    m_settings.ListFontSize = ClampedShort(qRound(listFont.pointSizeF()));
    m_settings.ListFontBold = listFont.bold() ? -1 : 0;
    m_settings.FirstColumnWidth = ClampedShort(m_details->header()->sectionSize(0));
}

void frmMain::WriteSettings()
{
    const FileResult written = WriteScoutSettings(m_places.settingsPath, m_settings);
    if (written.ok)
        return;
    // The old file is still there, whole: only this run's changes are lost.
    QApplication::beep();
    ShowMessage(MessageIcon::Error, ScoutMessages::SaveFailed(m_places.settingsPath, written.reason));
}

void frmMain::closeEvent(QCloseEvent *event)
{
    StoreSettings();
    WriteSettings();
    QMainWindow::closeEvent(event);
}
