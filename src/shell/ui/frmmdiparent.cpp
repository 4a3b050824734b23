#include "frmmdiparent.h"

#include "accessories.h"
#include "appstate.h"
#include "busywork.h"
#include "externalprograms.h"
#include "filechoicerunner.h"
#include "frmaboutdlg.h"
#include "frmjotter.h"
#include "frmsetyourprog.h"
#include "frmtblchild.h"
#include "helpviewer.h"
#include "tablegrid.h"
#include "instanceserver.h"
#include "messenger.h"
#include "notavailable.h"
#include "settingsfile.h"
#include "filemessages.h"
#include "tablecommands.h"
#include "twips.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

// The icons live in a static library: their resources must be brought in by hand.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace {

// The least size the window opens at from a stored placement: the menu bar,
// most of the toolbar and a table window with a few rows and columns.
constexpr int kUsableWidthTwips = 6000;
constexpr int kUsableHeightTwips = 4500;

/** The available area of every screen, the primary one first. */
QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

} // namespace

frmMDIParent::frmMDIParent(QWidget *parent) : QMainWindow(parent)
{
    InitIconResources();
    setObjectName(QStringLiteral("frmMDIParent"));
    setWindowTitle(QStringLiteral("Lattica"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/lattica.svg")));
    resize(Twips::ToPixels(13335), Twips::ToPixels(8010));

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    m_area->setBackground(QColor(0xAB, 0xAB, 0xAB));
    setCentralWidget(m_area);

    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    SetTableHost(this);
    SetProgressHost(this);
}

frmMDIParent::~frmMDIParent()
{
    if (TableHost() == this)
        SetTableHost(nullptr);
    if (ProgressHost() == this)
        SetProgressHost(nullptr);
}

void frmMDIParent::BuildMenus()
{
    for (const MenuDef &def : MainMenus()) {
        QMenu *menu = menuBar()->addMenu(def.caption);
        menu->setObjectName(def.name);
        menu->menuAction()->setObjectName(def.name);
        for (const MenuItemDef &item : def.items) {
            if (item.name.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            action->setShortcuts(item.keys);
            action->setShortcutContext(Qt::ApplicationShortcut);
            connect(action, &QAction::triggered, this, [this, handler = item.handler] { Run(handler); });
        }
        if (def.name == QLatin1String("mnuWindow")) {
            m_windowMenu = menu;
            connect(menu, &QMenu::aboutToShow, this, &frmMDIParent::FillWindowMenu);
        }
    }
}

void frmMDIParent::BuildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("filToolbar"));
    m_toolbar->setObjectName(QStringLiteral("filToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->toggleViewAction()->setVisible(false);
    m_toolbar->setFixedHeight(Twips::ToPixels(480));
    m_toolbar->setIconSize(QSize(20, 20));
    for (const ToolButtonDef &def : ToolbarButtons()) {
        auto *button = new QToolButton(m_toolbar);
        button->setObjectName(def.name);
        button->setToolTip(def.tooltip);
        button->setIcon(QIcon(QStringLiteral(":/icons/") + def.name + QStringLiteral(".svg")));
        button->setFixedSize(Twips::ToPixels(420), Twips::ToPixels(393));
        button->setAutoRaise(false);
        const QString face = def.name == QLatin1String("cmdExitProg") ? QStringLiteral("#FFFDF4")
                                                                        : QStringLiteral("#F7F2F3");
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid "
                                             "#B8B4C0; border-radius: 2px; }"
                                             "QToolButton:hover { border-color: #0A246A; "
                                             "background: #E6E8F2; }"
                                             "QToolButton:pressed { background: #B6BED3; }")
                                  .arg(face));
        connect(button, &QToolButton::clicked, this, [this, def] {
            if (!def.menuItem.isEmpty()) {
                if (auto *action = findChild<QAction *>(def.menuItem))
                    action->trigger();
                return;
            }
            Run(def.handler);
        });
        m_toolbar->addWidget(button);
    }
    // The receiver of handed-over paths: a text box nobody sees.
    m_receiver = new QLineEdit(m_toolbar);
    m_receiver->setObjectName(QStringLiteral("txtCommand"));
    m_receiver->hide();
    connect(m_receiver, &QLineEdit::textChanged, this, &frmMDIParent::ReceiveCommand);
}

void frmMDIParent::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_workCaption = new QLabel(bar);
    m_workCaption->setObjectName(QStringLiteral("WorkCaption"));
    m_workBar = new QProgressBar(bar);
    m_workBar->setObjectName(QStringLiteral("WorkProgress"));
    m_workBar->setRange(0, 100);
    m_workBar->setTextVisible(true);
    m_workBar->setFormat(QStringLiteral("%p%"));
    m_workBar->setFixedWidth(Twips::ToPixels(3600));
    bar->addWidget(m_workCaption);
    bar->addWidget(m_workBar);
    // The status bar is there for long work only.
    bar->hide();
}

void frmMDIParent::ShowProgress(const QString &caption, int percent)
{
    m_workCaption->setText(caption);
    m_workBar->setValue(std::clamp(percent, 0, 100));
    statusBar()->show();
}

void frmMDIParent::HideProgress() { statusBar()->hide(); }

void frmMDIParent::Run(const CommandHandler &handler)
{
    // No command starts inside long work: it would meet a table half read,
    // half saved or half deleted.
    if (BusyWorkRunning())
        return;
    frmTBLchild *child = ActiveTableWindow();
    switch (handler.route) {
    case CommandRoute::ActiveWindow:
        if (!child)
            return;
        break;
    case CommandRoute::IfOpen:
        if (!App().tables.AnyTableOpen())
            return;
        break;
    case CommandRoute::Program:
        break;
    }
    // Whatever the command does with the table, it sees the text still being typed.
    if (child)
        child->Grid()->CommitEdit();
    if (handler.tableWindow && child)
        (child->*handler.tableWindow)();
    else if (handler.mainWindow)
        (this->*handler.mainWindow)();
    else if (!handler.IsAvailable())
        ShowNotAvailableYet();
}


frmTBLchild *frmMDIParent::ActiveTableWindow() const
{
    return qobject_cast<frmTBLchild *>(m_area->activeSubWindow());
}

QList<frmTBLchild *> frmMDIParent::TableWindows() const
{
    QList<frmTBLchild *> windows;
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *child = qobject_cast<frmTBLchild *>(sub))
            windows.append(child);
    }
    return windows;
}

frmTBLchild *frmMDIParent::AddTableWindow(frmTBLchild *child)
{
    m_area->addSubWindow(child);
    child->show();
    m_area->setActiveSubWindow(child);
    return child;
}

void frmMDIParent::AttachInstanceServer(InstanceServer *server)
{
    connect(server, &InstanceServer::commandReceived, m_receiver, &QLineEdit::setText);
    connect(this, &frmMDIParent::commandTaken, server, &InstanceServer::CommandTaken);
    connect(server, &InstanceServer::raiseRequested, this, [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
}

void frmMDIParent::ApplyPlacement()
{
    const QList<QRect> screens = AvailableScreenAreas();
    const QRect work = screens.isEmpty() ? QRect(0, 0, 1024, 768) : screens.first();
    const auto &p = App().settings.MainWindowPlacement;
    const int left = p[0] ? Twips::ToPixels(p[0]) : work.left();
    const int top = p[1] ? Twips::ToPixels(p[1]) : work.top();
    const int width = p[2] ? Twips::ToPixels(p[2]) : work.width();
    const int height = p[3] ? Twips::ToPixels(p[3]) : work.height();
    // The rectangle stored at the end of the program is the window's own
    // geometry (without the frame), so it is put back the same way. A size
    // from an edited file that leaves no room for the menus, the toolbar and
    // a table window opens at the least size that does.
    const QSize usable =
        QSize(Twips::ToPixels(kUsableWidthTwips), Twips::ToPixels(kUsableHeightTwips))
            .expandedTo(minimumSizeHint());
    setGeometry(FitIntoScreens(QRect(left, top, width, height), screens, usable));
}

void frmMDIParent::ReceiveCommand(const QString &text)
{
    if (text.isEmpty())
        return;
    if (BusyWorkRunning()) {
        // The server waits for commandTaken, so the path stays in the receiver
        // until the work is done and it is opened.
        RunWhenNotBusy(this, [this, text] { ReceiveCommand(text); });
        return;
    }
    if (QFileInfo(text).isFile()) {
        App().fileChoice.ChosenFiles = {text};
        TableCommands::OpenTables(true, false);
    }
    m_receiver->clear();
    emit commandTaken();
}

void frmMDIParent::FillWindowMenu()
{
    for (QAction *action : std::as_const(m_windowListActions)) {
        m_windowMenu->removeAction(action);
        action->deleteLater();
    }
    m_windowListActions.clear();
    const QList<frmTBLchild *> windows = TableWindows();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(m_windowMenu->addSeparator());
    int number = 0;
    for (frmTBLchild *child : windows) {
        ++number;
        QAction *action = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(
            child->windowTitle()));
        action->setCheckable(true);
        action->setChecked(child == m_area->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, child = QPointer<frmTBLchild>(child)] {
            if (child)
                m_area->setActiveSubWindow(child);
        });
        m_windowListActions.append(action);
    }
}

void frmMDIParent::closeEvent(QCloseEvent *event)
{
    // Closing would ask about tables and close windows under long work.
    if (BusyWorkRunning()) {
        event->ignore();
        return;
    }
    // Every table window may refuse; a Cancel keeps everything as it was.
    const QList<frmTBLchild *> windows = TableWindows();
    for (frmTBLchild *child : windows) {
        if (!child->QueryClose()) {
            event->ignore();
            return;
        }
    }
    if (isMinimized())
        showMaximized();
    const QRect g = geometry();
    App().settings.MainWindowPlacement = {static_cast<qint32>(Twips::FromPixels(g.left())),
                                          static_cast<qint32>(Twips::FromPixels(g.top())),
                                          static_cast<qint32>(Twips::FromPixels(g.width())),
                                          static_cast<qint32>(Twips::FromPixels(g.height()))};
    const FileResult written = WriteSettingsFile(App().SettingsFilePath, App().settings);
    if (!written.ok)
        ReportFileError(App().SettingsFilePath, QStringLiteral("save"), written.reason);
    for (int i = static_cast<int>(windows.size()) - 1; i >= 0; --i)
        windows.at(i)->CloseAsked();
    event->accept();
}

void frmMDIParent::Arrange(int code)
{
    const QList<QMdiSubWindow *> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow *> open;
    for (QMdiSubWindow *w : windows) {
        if (!w->isMinimized())
            open.append(w);
    }
    const QRect area = m_area->viewport()->rect();
    switch (code) {
    case 0:
        Cascade(open);
        break;
    case 1:
    case 2: {
        // 1 stacks the windows one above the other, 2 puts them side by side.
        if (open.isEmpty())
            break;
        const int n = static_cast<int>(open.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow *w = open.at(i);
            w->showNormal();
            if (code == 1) {
                const int h = area.height() / n;
                w->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
            } else {
                const int wd = area.width() / n;
                w->setGeometry(i * wd, 0, i == n - 1 ? area.width() - i * wd : wd, area.height());
            }
        }
        break;
    }
    case 3: {
        // Line the minimized windows up along the bottom edge.
        int x = 0;
        for (QMdiSubWindow *w : windows) {
            if (!w->isMinimized())
                continue;
            const QSize s = w->size();
            w->move(x, area.height() - s.height());
            x += s.width();
        }
        break;
    }
    default:
        break;
    }
}

void frmMDIParent::Cascade(const QList<QMdiSubWindow *> &windows)
{
    // Each window two thirds of the area, each one step right of and below
    // the one before, the active one last and on top; a step that would push
    // a window out of the area starts again at the top left.
    const QRect area = m_area->viewport()->rect();
    const QSize size(std::max(area.width() * 2 / 3, 200), std::max(area.height() * 2 / 3, 150));
    const int step = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight), 16);
    QList<QMdiSubWindow *> order = windows;
    if (QMdiSubWindow *active = m_area->activeSubWindow(); order.removeOne(active))
        order.append(active);
    int slot = 0;
    for (QMdiSubWindow *w : std::as_const(order)) {
        QPoint at(slot * step, slot * step);
        if (at.x() + size.width() > area.width() || at.y() + size.height() > area.height()) {
            slot = 0;
            at = QPoint(0, 0);
        }
        w->showNormal();
        w->setGeometry(QRect(at, size));
        w->raise();
        ++slot;
    }
    if (!order.isEmpty())
        m_area->setActiveSubWindow(order.last());
}

void frmMDIParent::ExitProgram() { close(); }

void frmMDIParent::OpenTablesWithChoice() { TableCommands::OpenTables(true, true); }

void frmMDIParent::NewTable() { TableCommands::NewTable(); }

void frmMDIParent::SaveActiveTable()
{
    if (frmTBLchild *child = ActiveTableWindow())
        TableCommands::SaveTable(child->Tag().toInt());
}

void frmMDIParent::ShowTableInfo()
{
    if (frmTBLchild *child = ActiveTableWindow())
        child->MenuFile_Info_Clack();
}

void frmMDIParent::ChooseTableFont()
{
    if (frmTBLchild *child = ActiveTableWindow())
        child->ChooseTableFont();
}

void frmMDIParent::GoToFirstColumn()
{
    if (frmTBLchild *child = ActiveTableWindow())
        child->GoToFirstColumn();
}

void frmMDIParent::GoToLastColumn()
{
    if (frmTBLchild *child = ActiveTableWindow())
        child->GoToLastColumn();
}

void frmMDIParent::MoveUpRows()
{
    if (frmTBLchild *child = ActiveTableWindow())
        child->MoveUpRows();
}

void frmMDIParent::MoveDownRows()
{
    if (frmTBLchild *child = ActiveTableWindow())
        child->MoveDownRows();
}

void frmMDIParent::RunYourProgram() { ::RunYourProgram(App().settings.YourProgramCommand); }

void frmMDIParent::ShowHelpText() { ::ShowHelpText(this); }

void frmMDIParent::ShowDirectoryLister()
{
    App().fileChoice.FileChoiceKind = ChoiceDirectoryListing;
    App().fileChoice.FileChoiceMode = ChoiceDirectoryListing;
    RunFileChoice();
    App().fileChoice.FileChoiceMode = ChoiceLoad;
}

void frmMDIParent::OpenJotterEmpty()
{
    App().jotter.JotterPath.clear();
    ShowJotter(this);
}

void frmMDIParent::OpenJotterUntitled()
{
    App().jotter.JotterPath = QStringLiteral("Untitled.rtf");
    ShowJotter(this);
}

void frmMDIParent::OpenExplorer()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::currentPath()));
}

void frmMDIParent::AskFileInterface()
{
    qint16 &setting = App().settings.UseCommonFileDialog;
    const QString text = QStringLiteral("Use extended file interface ?\r\n\r\nPresent setting   ") +
                         (setting == 0 ? QStringLiteral("YES") : QStringLiteral("NO")) +
                         QStringLiteral("\r\n\r\n\"No\" = Use the standard Windows interface.\r\n");
    const MessageButton answer =
        ShowMessage(MessageIcon::Question, text, QString(), MessageButton::Yes | MessageButton::No);
    // Escape or the close box answer nothing: the setting stays.
    if (answer == MessageButton::Yes)
        setting = 0;
    else if (answer == MessageButton::No)
        setting = 1;
}

void frmMDIParent::MenuFile_FromDir_Clack() { OpenTablesWithChoice(); }


void frmMDIParent::MenuFile_NewTable_Clack() { NewTable(); }

void frmMDIParent::mnuFile_DirList_Clack() { ShowDirectoryLister(); }

void frmMDIParent::mnuWindow_Cascade_Clack() { Arrange(0); }

void frmMDIParent::mnuWindow_TileHorizontal_Clack() { Arrange(1); }

void frmMDIParent::mnuWindow_TileVertical_Clack() { Arrange(2); }

void frmMDIParent::mnuWindow_ArrangeIcons_Clack() { Arrange(3); }

void frmMDIParent::mnuWindow_NextWindow_Clack() { m_area->activateNextSubWindow(); }

void frmMDIParent::mnuWindow_PrevWindow_Clack() { m_area->activatePreviousSubWindow(); }

void frmMDIParent::MenuMisc_MyProg_Clack()
{
    frmSetYourProg dialog(this);
    dialog.exec();
}

void frmMDIParent::MenuMisc_Help_Clack() { ShowHelpText(); }

void frmMDIParent::MenuMisc_About_Clack()
{
    frmAboutDlg dialog(this);
    dialog.exec();
}

void frmMDIParent::ShowTimeAndDate() { ShowClock(this); }

void frmMDIParent::ShowPocketCalculator() { ShowCalculator(this); }

void frmMDIParent::ShowWallpaperWindow() { ShowWallpaper(this); }

void frmMDIParent::GetWallpaperFile() { ChooseWallpaper(this); }
