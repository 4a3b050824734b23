#include "folderlistmodel.h"
#include "foldertree.h"
#include "frmmain.h"
#include "recordingmessenger.h"
#include "scoutsettings.h"
#include "thumbnailmaker.h"
#include "twips.h"
#include "windowplacement.h"

#include "../common/withoutfilerights.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <csignal>
#include <sys/resource.h>

using explorertest::FolderTree;

Q_DECLARE_METATYPE(ScoutSettings)

namespace {

/** A folder tree, a settings file of the test's own and the places that lead to them. */
struct Fixture
{
    FolderTree tree;
    QTemporaryDir dir;
    ScoutPlaces places;

    Fixture()
    {
        places.settingsPath = dir.filePath(QStringLiteral("Glyphscout.ini"));
        places.shippedSettingsPath = dir.filePath(QStringLiteral("shipped/Glyphscout.ini"));
        places.currentFolder = tree.Root();
    }
    /** Writes @p settings as the file the window reads. */
    void Write(const ScoutSettings &settings) const
    {
        QVERIFY(WriteScoutSettings(places.settingsPath, settings).ok);
    }
    ScoutSettings Read() const
    {
        ScoutSettings settings;
        ReadScoutSettings(places.settingsPath, settings);
        return settings;
    }
};

/** Shows @p window and waits until it shows the folder it starts on. */
bool Start(frmMain &window)
{
    window.show();
    return QTest::qWaitFor([&window] { return window.OutsetShown(); }, 5000);
}

QModelIndex RowNamed(const FolderListModel &model, const QString &name)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data().toString() == name)
            return model.index(row, 0);
    }
    return QModelIndex();
}

QString TreeFolder(frmMain &window)
{
    auto *tree = window.findChild<QTreeView *>(QStringLiteral("ExTvw"));
    const auto *files = qobject_cast<const QFileSystemModel *>(tree->model());
    return files->filePath(tree->currentIndex());
}

QString PathBox(frmMain &window)
{
    return window.findChild<QLineEdit *>(QStringLiteral("txtPath"))->text();
}

/** A double click as a person makes it: a click, then the second press. */
void DoubleClick(QWidget *viewport, QPoint at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** While it lives, no file written by this process may grow past @p bytes. */
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Past the limit a write fails with EFBIG instead of ending the process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

class TestFrmMain : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWithoutSettings();
    void readsTheCopyBesideTheProgram();
    void startsOnTheCommandLineFolder_data();
    void startsOnTheCommandLineFolder();
    void storedViewAtStart_data();
    void storedViewAtStart();
    void switchesViews_data();
    void switchesViews();
    void parentEntryGoesUp();
    void openingItems_data();
    void openingItems();
    void contextMenuOpens();
    void unreadableFolderKeepsTheOneBefore();
    void emptyFolderSaysSo();
    void fonts_data();
    void fonts();
    void placementAtStart_data();
    void placementAtStart();
    void splitterDrag();
    void settingsWrittenAtClose();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
};

void TestFrmMain::firstStartWithoutSettings()
{
    Fixture f;
    RecordingMessenger messages;
    {
        frmMain window(f.places);
        QCOMPARE(messages.shown.size(), 1);
        const MessageRequest &missing = messages.shown.first();
        QCOMPARE(missing.icon, MessageIcon::Error);
        QCOMPARE(missing.text, QStringLiteral("Cannot locate the following program/file:\r\n\r\n") +
                                   f.places.settingsPath +
                                   QStringLiteral("\r\n\r\nCheck the path before the name and see whether\r\n"
                                                  "the program/file exists on your hard disk."));
        QCOMPARE(missing.title, QDir::toNativeSeparators(QDir::currentPath()));
        QVERIFY(Start(window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Glyphscout"));
        QCOMPARE(window.size(), kDesignSize);
        QCOMPARE(window.pos(), QPoint(0, 0));
        const QFont treeFont = window.findChild<QTreeView *>(QStringLiteral("ExTvw"))->font();
        QCOMPARE(treeFont.family(), QStringLiteral("Calibri"));
        QCOMPARE(treeFont.pointSizeF(), 11.25);
        QVERIFY(!treeFont.bold());
        const QFont listFont = window.findChild<QTreeView *>(QStringLiteral("lvwDetails"))->font();
        QCOMPARE(listFont.family(), QStringLiteral("Calibri"));
        QCOMPARE(listFont.pointSizeF(), 11.25);
        // Neither a command line nor a last folder: the current folder.
        QCOMPARE(window.ShownFolder(), f.tree.Root());
        QCOMPARE(window.ViewMode(), 7);
        window.close();
    }
    QCOMPARE(messages.shown.size(), 1);
    const QByteArray written = Contents(f.places.settingsPath);
    QCOMPARE(written.count("\r\n"), 15);
    QVERIFY(written.startsWith("\r\n")); // no note line was read
    const ScoutSettings settings = f.Read();
    QCOMPARE(settings.LastFolder, QDir::toNativeSeparators(f.tree.Root()));
    QCOMPARE(settings.TreeFontName, QStringLiteral("Calibri"));
    QCOMPARE(settings.TreeFontSize, 11);
    QCOMPARE(settings.View, 0);

    // The next start finds it and says nothing.
    frmMain again(f.places);
    QCOMPARE(messages.shown.size(), 1);
}

void TestFrmMain::readsTheCopyBesideTheProgram()
{
    Fixture f;
    RecordingMessenger messages;
    QVERIFY(QDir().mkpath(QFileInfo(f.places.shippedSettingsPath).path()));
    ScoutSettings shipped;
    shipped.NoteLine = QStringLiteral("shipped");
    shipped.LastFolder = f.tree.Path(QStringLiteral("Φωτογραφίες"));
    QVERIFY(WriteScoutSettings(f.places.shippedSettingsPath, shipped).ok);
    {
        frmMain window(f.places);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(Start(window));
        QCOMPARE(window.ShownFolder(), shipped.LastFolder);
        window.close();
    }
    // This run's file is written where it may write; the shipped copy stays as it was.
    QCOMPARE(f.Read().NoteLine, QStringLiteral("shipped"));
    ScoutSettings stillShipped;
    QCOMPARE(ReadScoutSettings(f.places.shippedSettingsPath, stillShipped), ScoutSettingsRead::Ok);
    QCOMPARE(stillShipped.LastFolder, shipped.LastFolder);
}

void TestFrmMain::startsOnTheCommandLineFolder_data()
{
    QTest::addColumn<QString>("commandLine"); // relative to the tree
    QTest::addColumn<QString>("lastFolder");
    QTest::addColumn<QString>("shown");
    QTest::newRow("path with spaces") << "folder with spaces" << "empty" << "folder with spaces";
    QTest::newRow("Greek name") << "Φωτογραφίες" << "empty" << "Φωτογραφίες";
    QTest::newRow("gone: the last folder") << "gone" << "empty" << "empty";
    QTest::newRow("empty: the last folder") << "" << "folder with spaces" << "folder with spaces";
}

void TestFrmMain::startsOnTheCommandLineFolder()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, lastFolder);
    QFETCH(QString, shown);
    Fixture f;
    RecordingMessenger messages;
    ScoutSettings settings;
    settings.LastFolder = f.tree.Path(lastFolder);
    f.Write(settings);
    if (!commandLine.isEmpty())
        f.places.commandLine = f.tree.Path(commandLine);
    frmMain window(f.places);
    QVERIFY(Start(window));
    QCOMPARE(window.ShownFolder(), f.tree.Path(shown));
    QCOMPARE(TreeFolder(window), f.tree.Path(shown));
    QCOMPARE(PathBox(window), QDir::toNativeSeparators(f.tree.Path(shown)));
    QVERIFY(messages.shown.isEmpty());
}

void TestFrmMain::storedViewAtStart_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("mode");
    QTest::newRow("not set: the list's own layout") << 0 << 7;
    QTest::newRow("details") << 1 << 7;
    QTest::newRow("thumbnails") << 2 << 3;
}

void TestFrmMain::storedViewAtStart()
{
    QFETCH(int, view);
    QFETCH(int, mode);
    Fixture f;
    ScoutSettings settings;
    settings.View = static_cast<qint16>(view);
    f.Write(settings);
    frmMain window(f.places);
    QVERIFY(Start(window));
    QCOMPARE(window.ViewMode(), mode);
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("mnuDetails"))->isChecked(), mode == 7);
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("mnuThumbnails"))->isChecked(), mode == 3);
}

void TestFrmMain::switchesViews_data()
{
    QTest::addColumn<int>("startView");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("listView");
    QTest::newRow("thumbnails button") << 1 << "cmdThumbnails" << 3 << "lvwIcons";
    QTest::newRow("thumbnails menu") << 1 << "mnuThumbnails" << 3 << "lvwIcons";
    QTest::newRow("details button") << 2 << "cmdDetails" << 7 << "lvwDetails";
    QTest::newRow("details menu") << 2 << "mnuDetails" << 7 << "lvwDetails";
}

void TestFrmMain::switchesViews()
{
    QFETCH(int, startView);
    QFETCH(QString, control);
    QFETCH(int, mode);
    QFETCH(QString, listView);
    Fixture f;
    ScoutSettings settings;
    settings.View = static_cast<qint16>(startView);
    f.Write(settings);
    f.places.commandLine = f.tree.Spaced();
    frmMain window(f.places);
    QVERIFY(Start(window));
    QTRY_COMPARE(window.ListModel().EntryCount(), 7);
    const int before = window.ViewMode();
    QVERIFY(before != mode);

    if (auto *button = window.findChild<QToolButton *>(control))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        window.findChild<QAction *>(control)->trigger();

    QCOMPARE(window.ViewMode(), mode);
    QCOMPARE(window.Settings().View, mode == 3 ? 2 : 1);
    QCOMPARE(window.CurrentListView()->objectName(), listView);
    QCOMPARE(window.findChild<QStackedWidget *>(QStringLiteral("ExLvw"))->currentWidget()->objectName(),
             listView);
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("mnuDetails"))->isChecked(), mode == 7);
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("mnuThumbnails"))->isChecked(), mode == 3);
    // The folder and its ".." entry stay whatever the view.
    QCOMPARE(window.ShownFolder(), f.tree.Spaced());
    QCOMPARE(window.CurrentListView()->model()->index(0, 0).data().toString(), QStringLiteral(".."));
    if (mode == 3) {
        QCOMPARE(window.ListModel().ThumbnailSize(), 96);
        QTRY_COMPARE(window.ListModel().Thumbnails().MadeCount(), 2);
        const QIcon red = RowNamed(window.ListModel(), QStringLiteral("a.png"))
                              .data(Qt::DecorationRole).value<QIcon>();
        QCOMPARE(red.actualSize(QSize(96, 96)), QSize(40, 30));
    } else {
        QCOMPARE(window.ListModel().ThumbnailSize(), 0);
    }
}

void TestFrmMain::parentEntryGoesUp()
{
    Fixture f;
    f.Write(ScoutSettings());
    f.places.commandLine = f.tree.Spaced();
    frmMain window(f.places);
    QVERIFY(Start(window));
    FolderListModel &list = window.ListModel();
    QCOMPARE(list.index(0, 0).data().toString(), QStringLiteral(".."));
    // Double click on "..".
    QTreeView *details = window.findChild<QTreeView *>(QStringLiteral("lvwDetails"));
    const QRect up = details->visualRect(list.index(0, 0));
    DoubleClick(details->viewport(), up.center());
    QTRY_COMPARE(window.ShownFolder(), f.tree.Root());
    QCOMPARE(TreeFolder(window), f.tree.Root());
    QCOMPARE(PathBox(window), QDir::toNativeSeparators(f.tree.Root()));

    // Up to the root, where there is no ".." any more.
    while (window.ShownFolder() != QStringLiteral("/")) {
        const QString before = window.ShownFolder();
        window.ActivateListItem(list.index(0, 0));
        QCOMPARE(window.ShownFolder(), QFileInfo(before).path());
    }
    QCOMPARE(TreeFolder(window), QStringLiteral("/"));
    QTRY_VERIFY(list.rowCount() > 0);
    QVERIFY(!list.IsParentEntry(list.index(0, 0)));
    QVERIFY(!RowNamed(list, QStringLiteral("..")).isValid());
}

void TestFrmMain::openingItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("shown");  // relative to the tree; empty: stays
    QTest::addColumn<QString>("opened"); // relative to the tree; empty: nothing opened
    QTest::newRow("folder") << "sub" << false << "folder with spaces/sub" << "";
    QTest::newRow("folder by Enter") << "sub" << true << "folder with spaces/sub" << "";
    QTest::newRow("link to a folder goes to its target")
        << "to sub" << false << "folder with spaces/sub" << "";
    QTest::newRow("file opens with its program") << "notes.txt" << false << ""
                                                 << "folder with spaces/notes.txt";
    QTest::newRow("file by Enter") << "notes.txt" << true << "" << "folder with spaces/notes.txt";
    QTest::newRow("link to a file opens too") << "to notes" << false << ""
                                              << "folder with spaces/to notes";
}

void TestFrmMain::openingItems()
{
    QFETCH(QString, name);
    QFETCH(bool, byKey);
    QFETCH(QString, shown);
    QFETCH(QString, opened);
    Fixture f;
    f.Write(ScoutSettings());
    f.places.commandLine = f.tree.Spaced();
    frmMain window(f.places);
    QList<QUrl> openedUrls;
    window.SetOpener([&openedUrls](const QUrl &url) {
        openedUrls.append(url);
        return true;
    });
    QVERIFY(Start(window));
    QTRY_COMPARE(window.ListModel().EntryCount(), 7);
    const QModelIndex item = RowNamed(window.ListModel(), name);
    QVERIFY(item.isValid());
    QAbstractItemView *view = window.CurrentListView();
    view->setCurrentIndex(item);
    if (byKey) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        DoubleClick(view->viewport(), view->visualRect(item).center());
    }
    QCOMPARE(window.ShownFolder(), shown.isEmpty() ? f.tree.Spaced() : f.tree.Path(shown));
    QCOMPARE(TreeFolder(window), window.ShownFolder());
    if (opened.isEmpty())
        QVERIFY(openedUrls.isEmpty());
    else
        QCOMPARE(openedUrls, QList<QUrl>{QUrl::fromLocalFile(f.tree.Path(opened))});
}

void TestFrmMain::contextMenuOpens()
{
    Fixture f;
    f.Write(ScoutSettings());
    f.places.commandLine = f.tree.Spaced();
    frmMain window(f.places);
    QVERIFY(Start(window));
    QTRY_COMPARE(window.ListModel().EntryCount(), 7);
    QAbstractItemView *view = window.CurrentListView();
    const QPersistentModelIndex sub = RowNamed(window.ListModel(), QStringLiteral("sub"));
    // The list settles (sorting, thumbnails) before the point names the folder.
    QPoint at;
    QTRY_VERIFY((at = view->visualRect(sub).center(), view->indexAt(at) == sub));
    QStringList entries;
    QTimer::singleShot(200, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions)
            entries.append(action->text());
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QCOMPARE(entries, QStringList{QStringLiteral("Open")});
    QTRY_COMPARE(window.ShownFolder(), f.tree.Path(QStringLiteral("folder with spaces/sub")));
}

void TestFrmMain::unreadableFolderKeepsTheOneBefore()
{
    Fixture f;
    f.Write(ScoutSettings());
    f.places.commandLine = f.tree.Spaced();
    const QString locked = f.tree.Path(QStringLiteral("empty"));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    frmMain window(f.places);
    QVERIFY(Start(window));
    {
        WithoutFileRights asAnyone;
        QVERIFY(!window.NavigateTo(locked));
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
    QCOMPARE(window.ShownFolder(), f.tree.Spaced());
    QCOMPARE(TreeFolder(window), f.tree.Spaced());
    QCOMPARE(PathBox(window), QDir::toNativeSeparators(f.tree.Spaced()));
    // Readable again, it can be shown.
    QVERIFY(window.NavigateTo(locked));
}

void TestFrmMain::emptyFolderSaysSo()
{
    Fixture f;
    f.Write(ScoutSettings());
    f.places.commandLine = f.tree.Path(QStringLiteral("empty"));
    frmMain window(f.places);
    QVERIFY(Start(window));
    auto *notice = window.findChild<QLabel *>(QStringLiteral("lblEmpty"));
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("This folder does not contain any items."));
    // Below the ".." entry, not over it.
    QTreeView *details = window.findChild<QTreeView *>(QStringLiteral("lvwDetails"));
    const QRect up = details->visualRect(window.ListModel().index(0, 0));
    QVERIFY(notice->y() > details->viewport()->mapTo(notice->parentWidget(), up.bottomLeft()).y());
    QVERIFY(window.NavigateTo(f.tree.Spaced()));
    QVERIFY(!notice->isVisible());
    QTest::qWait(400);
    QVERIFY(!notice->isVisible());
}

void TestFrmMain::fonts_data()
{
    QTest::addColumn<int>("answer");      // to the question
    QTest::addColumn<QStringList>("chosen"); // font names, empty: cancelled
    QTest::addColumn<QString>("treeFont");
    QTest::addColumn<QString>("listFont");
    QTest::addColumn<int>("dialogs");
    const QString calibri = QStringLiteral("Calibri");
    QTest::newRow("no") << int(MessageButton::No) << QStringList{} << calibri << calibri << 0;
    QTest::newRow("closed without an answer")
        << int(MessageButton::None) << QStringList{} << calibri << calibri << 0;
    QTest::newRow("yes, both") << int(MessageButton::Yes)
                               << QStringList{QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono")}
                               << "DejaVu Serif" << "DejaVu Sans Mono" << 2;
    QTest::newRow("tree cancelled: the list is not asked")
        << int(MessageButton::Yes) << QStringList{QString()} << calibri << calibri << 1;
    QTest::newRow("list cancelled: the tree keeps its new font")
        << int(MessageButton::Yes) << QStringList{QStringLiteral("DejaVu Serif"), QString()}
        << "DejaVu Serif" << calibri << 2;
}

void TestFrmMain::fonts()
{
    QFETCH(int, answer);
    QFETCH(QStringList, chosen);
    QFETCH(QString, treeFont);
    QFETCH(QString, listFont);
    QFETCH(int, dialogs);
    Fixture f;
    RecordingMessenger messages;
    f.Write(ScoutSettings());
    frmMain window(f.places);
    int asked = 0;
    window.SetFontChooser([&](const QFont &current, QWidget *) -> std::optional<QFont> {
        const QString name = chosen.value(asked++);
        if (name.isEmpty())
            return std::nullopt;
        QFont font = current;
        font.setFamily(name);
        font.setPointSizeF(14);
        font.setBold(true);
        font.setItalic(true); // not taken: name, size and bold only
        return font;
    });
    QVERIFY(Start(window));
    messages.Answer(static_cast<MessageButton>(answer));
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("cmdFonts")), Qt::LeftButton);

    QCOMPARE(messages.shown.size(), 1);
    const MessageRequest &question = messages.shown.first();
    QCOMPARE(question.icon, MessageIcon::Question);
    QCOMPARE(question.buttons, MessageButton::Yes | MessageButton::No);
    QCOMPARE(question.text, QStringLiteral("You can now set fonts for:\r\n\r\n(i) the folder tree on "
                                           "left\r\n(ii) the file listing on right\r\n\r\nContinue?"));
    QCOMPARE(asked, dialogs);
    const QFont tree = window.findChild<QTreeView *>(QStringLiteral("ExTvw"))->font();
    QCOMPARE(tree.family(), treeFont);
    QCOMPARE(tree.bold(), treeFont != QStringLiteral("Calibri"));
    QVERIFY(!tree.italic());
    for (const char *name : {"lvwDetails", "lvwIcons"}) {
        const QFont list = window.findChild<QAbstractItemView *>(QLatin1String(name))->font();
        QCOMPARE(list.family(), listFont);
        QCOMPARE(list.pointSizeF(), listFont == QStringLiteral("Calibri") ? 11.25 : 14.0);
    }
}

void TestFrmMain::placementAtStart_data()
{
    QTest::addColumn<ScoutSettings>("stored");
    QTest::addColumn<QRect>("geometry");
    ScoutSettings kept;
    kept.WindowTop = 1500;
    kept.WindowLeft = 750;
    kept.WindowHeight = 9000;
    kept.WindowWidth = 12000;
    QTest::newRow("kept") << kept << QRect(50, 100, 800, 600);
    ScoutSettings low = kept;
    low.WindowHeight = 3999;
    QTest::newRow("height 3999: the design height") << low << QRect(QPoint(50, 100), QSize(800, kDesignSize.height()));
    ScoutSettings below = kept;
    below.WindowTop = 100000;
    QTest::newRow("top beyond the screen: 360 twips") << below << QRect(50, 24, 800, 600);
    ScoutSettings minimised = kept;
    minimised.WindowTop = -4800;
    minimised.WindowLeft = -4800;
    QTest::newRow("closed while minimised: back on the screen") << minimised << QRect(0, 0, 800, 600);
    ScoutSettings small = kept;
    small.WindowWidth = 9400; // allowed by the rules, smaller than the window can be
    QTest::newRow("too narrow: widened to the smallest size")
        << small << QRect(50, 100, kMinimumWindowSize.width(), 600);
}

void TestFrmMain::placementAtStart()
{
    QFETCH(ScoutSettings, stored);
    QFETCH(QRect, geometry);
    Fixture f;
    f.Write(stored);
    frmMain window(f.places);
    QVERIFY(Start(window));
    // The position is the frame's, the size the window's own.
    QCOMPARE(window.pos(), geometry.topLeft());
    QCOMPARE(window.size(), geometry.size());
}

void TestFrmMain::splitterDrag()
{
    Fixture f;
    ScoutSettings settings;
    settings.SplitterPos = 300;
    f.Write(settings);
    frmMain window(f.places);
    QVERIFY(Start(window));
    QWidget *bar = window.findChild<QWidget *>(QStringLiteral("imgSplitter"));
    QWidget *tree = window.findChild<QWidget *>(QStringLiteral("ExTvw"));
    QWidget *list = window.findChild<QWidget *>(QStringLiteral("ExLvw"));
    QCOMPARE(bar->x(), 300);
    QCOMPARE(tree->width(), 288);
    QCOMPARE(list->x(), 307);

    auto dragTo = [bar](int x) {
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(bar->mapFromParent(QPoint(x, bar->y() + 10))),
                         bar->mapToGlobal(QPointF(bar->mapFromParent(QPoint(x, bar->y() + 10)))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton);
    };
    dragTo(200);
    QCOMPARE(bar->x(), 200);
    QCOMPARE(tree->width(), 188);
    QCOMPARE(list->x(), 207);
    QCOMPARE(list->x() + list->width(), bar->parentWidget()->width() - 6);
    dragTo(20); // too close to the edge: stays
    QCOMPARE(bar->x(), 200);
    window.close();
    QCOMPARE(f.Read().SplitterPos, 200);
}

void TestFrmMain::settingsWrittenAtClose()
{
    Fixture f;
    ScoutSettings settings;
    settings.NoteLine = QStringLiteral("my note");
    settings.WindowTop = 1500;
    settings.WindowLeft = 750;
    settings.WindowHeight = 9000;
    settings.WindowWidth = 12000;
    settings.SplitterPos = 280;
    settings.TreeFontName = QStringLiteral("DejaVu Serif");
    settings.TreeFontSize = 12;
    settings.TreeFontBold = -1;
    settings.ListFontName = QStringLiteral("DejaVu Sans");
    settings.ListFontSize = 10;
    settings.FirstColumnWidth = 10; // below a twentieth: a third of the list
    f.Write(settings);
    f.places.commandLine = f.tree.Spaced();
    {
        frmMain window(f.places);
        QVERIFY(Start(window));
        QTreeView *details = window.findChild<QTreeView *>(QStringLiteral("lvwDetails"));
        const int listWidth = window.findChild<QWidget *>(QStringLiteral("ExLvw"))->width();
        QCOMPARE(details->header()->sectionSize(0), listWidth / 3);
        details->header()->resizeSection(0, 222);
        window.ChooseView(2);
        QVERIFY(window.NavigateTo(f.tree.Path(QStringLiteral("Φωτογραφίες"))));
        window.findChild<QAction *>(QStringLiteral("mnuClose"))->trigger();
        QVERIFY(!window.isVisible());
    }
    const ScoutSettings written = f.Read();
    QCOMPARE(written.NoteLine, QStringLiteral("my note"));
    QCOMPARE(written.WindowTop, 1500);
    QCOMPARE(written.WindowLeft, 750);
    QCOMPARE(written.WindowHeight, 9000);
    QCOMPARE(written.WindowWidth, 12000);
    QCOMPARE(written.LastFolder, QDir::toNativeSeparators(f.tree.Path(QStringLiteral("Φωτογραφίες"))));
    QCOMPARE(written.SplitterPos, 280);
    QCOMPARE(written.TreeFontName, QStringLiteral("DejaVu Serif"));
    QCOMPARE(written.TreeFontSize, 12);
    QCOMPARE(written.TreeFontBold, -1);
    QCOMPARE(written.ListFontName, QStringLiteral("DejaVu Sans"));
    QCOMPARE(written.ListFontSize, 10);
    QCOMPARE(written.ListFontBold, 0);
    QCOMPARE(written.View, 2);
    QCOMPARE(written.FirstColumnWidth, 222);
    // A Greek folder makes the file UTF-8.
    QVERIFY(Contents(f.places.settingsPath).contains(QStringLiteral("Φωτογραφίες").toUtf8()));
}

void TestFrmMain::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("underAFile");
    QTest::newRow("settings path under a regular file") << true;
    QTest::newRow("disk refuses the new file (size limit)") << false;
}

void TestFrmMain::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, underAFile);
    Fixture f;
    RecordingMessenger messages;
    ScoutSettings old;
    old.NoteLine = QStringLiteral("old");
    old.LastFolder = f.tree.Spaced();
    old.View = 2;
    f.Write(old);
    const QString oldPath = f.places.settingsPath;
    const QByteArray oldBytes = Contents(oldPath);
    if (underAFile) {
        // Read from the old file, written below a file: no folder can be made there.
        f.places.shippedSettingsPath = oldPath;
        f.places.settingsPath = oldPath + QStringLiteral("/Glyphscout.ini");
    }
    frmMain window(f.places);
    QVERIFY(Start(window));
    QCOMPARE(window.ShownFolder(), f.tree.Spaced());
    QVERIFY(window.NavigateTo(f.tree.Path(QStringLiteral("empty"))));
    window.ChooseView(1);
    messages.shown.clear();
    {
        std::optional<FileSizeLimit> limit;
        if (!underAFile)
            limit.emplace(16);
        window.close();
    }
    QCOMPARE(messages.shown.size(), 1);
    const MessageRequest &message = messages.shown.first();
    QCOMPARE(message.icon, MessageIcon::Error);
    const QString start = QStringLiteral("Cannot save this file :\r\n\r\n") + f.places.settingsPath +
                          QStringLiteral("\r\n\r\nThe error was probably triggered for the "
                                         "following reason : \r\n\r\n\"");
    QVERIFY2(message.text.startsWith(start), qPrintable(message.text));
    QVERIFY(!message.text.contains(QStringLiteral("(unknown)")));
    QVERIFY(message.text.endsWith(QStringLiteral("\"\r\n")));
    // Nothing lost: the old file is there, whole.
    QCOMPARE(Contents(oldPath), oldBytes);
    QVERIFY(!QFileInfo::exists(oldPath + QStringLiteral("/Glyphscout.ini")));
    const QStringList left = QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral("Glyphscout.ini")});
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
