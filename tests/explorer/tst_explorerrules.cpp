#include "folderrules.h"
#include "instancename.h"
#include "panelayout.h"
#include "thumbnailkey.h"
#include "viewmodes.h"
#include "windowplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TwipsPlacement)

namespace {
// A 1280 x 1024 screen whose free area starts below a 30-pixel panel.
const QSize kScreen(1280 * 15, 1024 * 15);
const QRect kAvailable(0, 30 * 15, 1280 * 15, 994 * 15);
const TwipsPlacement kDesign{0, 0, 9600, 13500};
} // namespace

class TestExplorerRules : public QObject
{
    Q_OBJECT
private slots:
    void placementCorrections_data();
    void placementCorrections();
    void panes();
    void splitterKeepsOffTheSides_data();
    void splitterKeepsOffTheSides();
    void firstColumnWidth_data();
    void firstColumnWidth();
    void viewModes_data();
    void viewModes();
    void olderSystemHasOnlyOwnThumbnails();
    void viewSettingAtStart();
    void parentEntry_data();
    void parentEntry();
    void commandLine_data();
    void commandLine();
    void outsetFolder();
    void folderToOpen();
    void thumbnailKeyFollowsTheFile();
    void instanceNameIsPerUser();
};

void TestExplorerRules::placementCorrections_data()
{
    QTest::addColumn<TwipsPlacement>("stored");
    QTest::addColumn<TwipsPlacement>("placed");
    // {top, left, height, width}
    QTest::newRow("kept as stored") << TwipsPlacement{900, 1200, 8000, 12000}
                                    << TwipsPlacement{900, 1200, 8000, 12000};
    QTest::newRow("no settings: design size at the top left corner")
        << TwipsPlacement{} << TwipsPlacement{0, 0, 9600, 13500};
    QTest::newRow("height 3999 gives the design height")
        << TwipsPlacement{900, 1200, 3999, 12000} << TwipsPlacement{900, 1200, 9600, 12000};
    QTest::newRow("height 4000 is kept") << TwipsPlacement{900, 1200, 4000, 12000}
                                         << TwipsPlacement{900, 1200, 4000, 12000};
    QTest::newRow("width 9323 gives the design width")
        << TwipsPlacement{900, 1200, 8000, 9323} << TwipsPlacement{900, 1200, 8000, 13500};
    QTest::newRow("width 9324 is kept") << TwipsPlacement{900, 1200, 8000, 9324}
                                        << TwipsPlacement{900, 1200, 8000, 9324};
    QTest::newRow("top at screen height less 240 gives 360")
        << TwipsPlacement{1024 * 15 - 240, 1200, 8000, 12000}
        << TwipsPlacement{360, 1200, 8000, 12000};
    QTest::newRow("top just above that is kept")
        << TwipsPlacement{1024 * 15 - 241, 1200, 8000, 12000}
        << TwipsPlacement{1024 * 15 - 241, 1200, 8000, 12000};
    QTest::newRow("left beyond the screen gives 360")
        << TwipsPlacement{900, 40000, 8000, 12000} << TwipsPlacement{900, 360, 8000, 12000};
    QTest::newRow("closed while minimised: pulled back onto the free area")
        << TwipsPlacement{-32000, -32000, 8000, 12000} << TwipsPlacement{450, 0, 8000, 12000};
    QTest::newRow("only one side off the screen")
        << TwipsPlacement{900, -15, 8000, 12000} << TwipsPlacement{900, 0, 8000, 12000};
}

void TestExplorerRules::placementCorrections()
{
    QFETCH(TwipsPlacement, stored);
    QFETCH(TwipsPlacement, placed);
    const TwipsPlacement result = CorrectedPlacement(stored, kDesign, kScreen, kAvailable);
    QCOMPARE(result.Top, placed.Top);
    QCOMPARE(result.Left, placed.Left);
    QCOMPARE(result.Height, placed.Height);
    QCOMPARE(result.Width, placed.Width);
}

void TestExplorerRules::panes()
{
    const PaneGeometry panes = PaneLayout::Panes(QSize(900, 600), 260);
    QCOMPARE(panes.Splitter, QRect(260, 44, 5, 552));
    QCOMPARE(panes.Tree, QRect(6, 44, 248, 552));
    QCOMPARE(panes.List, QRect(267, 44, 627, 552));
    // The list ends as far from the right edge as the tree starts from the left.
    QCOMPARE(900 - (panes.List.x() + panes.List.width()), panes.Tree.x());
    QCOMPARE(PaneLayout::LocatingNotice(QSize(900, 600)), QRect(20, 56, 860, 532));
}

void TestExplorerRules::splitterKeepsOffTheSides_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("clamped");
    QTest::addColumn<bool>("dragTakes");
    QTest::newRow("inside") << 300 << 300 << true;
    QTest::newRow("left margin") << 40 << 40 << true;
    QTest::newRow("too far left") << 39 << 40 << false;
    QTest::newRow("stored 0") << 0 << 40 << false;
    QTest::newRow("right margin") << 860 << 860 << true;
    QTest::newRow("too far right") << 861 << 860 << false;
}

void TestExplorerRules::splitterKeepsOffTheSides()
{
    QFETCH(int, x);
    QFETCH(int, clamped);
    QFETCH(bool, dragTakes);
    QCOMPARE(PaneLayout::ClampedSplitter(x, 900), clamped);
    QCOMPARE(PaneLayout::SplitterMayGoTo(x, 900), dragTakes);
}

void TestExplorerRules::firstColumnWidth_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("listWidth");
    QTest::addColumn<int>("width");
    QTest::newRow("10 in a list 600 wide becomes 200") << 10 << 600 << 200;
    QTest::newRow("unset becomes a third") << 0 << 600 << 200;
    QTest::newRow("a twentieth is kept") << 30 << 600 << 30;
    QTest::newRow("a stored width is kept") << 350 << 600 << 350;
}

void TestExplorerRules::firstColumnWidth()
{
    QFETCH(int, stored);
    QFETCH(int, listWidth);
    QFETCH(int, width);
    QCOMPARE(PaneLayout::FirstColumnWidth(stored, listWidth), width);
}

void TestExplorerRules::viewModes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("ownIcon");
    QTest::addColumn<int>("thumbnailPixels");
    QTest::addColumn<bool>("filmstrip");
    QTest::addColumn<int>("details");
    QTest::addColumn<int>("tile");
    QTest::newRow("0") << 0 << "Filmstrip" << int(ListLayout::Icons) << 16 << 0 << true << 0 << 0;
    QTest::newRow("1") << 1 << "Thumbnails" << int(ListLayout::Icons) << 16 << 0 << false << 0 << 0;
    QTest::newRow("2") << 2 << "Tiles" << int(ListLayout::Tiles) << 48 << 96 << false << 0 << 2;
    QTest::newRow("3") << 3 << "Extended Tiles" << int(ListLayout::ExtendedTiles) << 48 << 96
                       << false << 0 << 5;
    QTest::newRow("4") << 4 << "Icons" << int(ListLayout::Icons) << 32 << 48 << false << 0 << 0;
    QTest::newRow("5") << 5 << "Small Icons" << int(ListLayout::SmallIcons) << 16 << 0 << false
                       << 0 << 0;
    QTest::newRow("6") << 6 << "List" << int(ListLayout::List) << 16 << 0 << false << 0 << 0;
    QTest::newRow("7") << 7 << "Details" << int(ListLayout::Details) << 16 << 0 << false << 2 << 0;
}

void TestExplorerRules::viewModes()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, layout);
    QFETCH(int, ownIcon);
    QFETCH(int, thumbnailPixels);
    QFETCH(bool, filmstrip);
    QFETCH(int, details);
    QFETCH(int, tile);
    const ViewMode mode = ViewModes::Mode(index);
    QCOMPARE(mode.Index, index);
    QCOMPARE(mode.Name, name);
    QCOMPARE(int(mode.Layout), layout);
    QCOMPARE(mode.OwnIconSize, ownIcon);
    QCOMPARE(ViewModes::ThumbnailPixels(mode.ThumbnailSizeCode), thumbnailPixels);
    QCOMPARE(mode.Thumbnails, thumbnailPixels > 0);
    QCOMPARE(mode.Filmstrip, filmstrip);
    QVERIFY(!mode.OwnThumbnails);
    QCOMPARE(mode.DetailsOption, details);
    QCOMPARE(mode.TileOption, tile);
    // The list's layout leads back to its mode (modes 0 and 1 share the icons layout).
    if (index >= 2)
        QCOMPARE(ViewModes::ModeForLayout(mode.Layout), index);
}

void TestExplorerRules::olderSystemHasOnlyOwnThumbnails()
{
    for (int index = 0; index < ViewModes::Count; ++index) {
        const ViewMode mode = ViewModes::Mode(index, false);
        QVERIFY(!mode.Thumbnails);
        QCOMPARE(mode.OwnThumbnails, index <= 1);
        QCOMPARE(mode.DetailsOption, 0);
    }
    QCOMPARE(ViewModes::Mode(42).Index, ViewModes::Details);
}

void TestExplorerRules::viewSettingAtStart()
{
    QCOMPARE(ViewModes::ModesForSetting(0), QList<int>{});
    QCOMPARE(ViewModes::ModesForSetting(1), QList<int>{7});
    QCOMPARE(ViewModes::ModesForSetting(2), (QList<int>{7, 3}));
    QCOMPARE(ViewModes::ModesForSetting(5), QList<int>{});
}

void TestExplorerRules::parentEntry_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("hasEntry");
    QTest::addColumn<QString>("parent");
    QTest::newRow("root") << "/" << false << "/";
    QTest::newRow("at the root") << "/home" << true << "/";
    QTest::newRow("deeper") << "/home/ann/Φωτογραφίες" << true << "/home/ann";
    QTest::newRow("trailing slash") << "/home/ann/" << true << "/home";
    QTest::newRow("spaces") << "/tmp/my pictures/2023 trip" << true << "/tmp/my pictures";
}

void TestExplorerRules::parentEntry()
{
    QFETCH(QString, folder);
    QFETCH(bool, hasEntry);
    QFETCH(QString, parent);
    QCOMPARE(FolderRules::HasParentEntry(folder), hasEntry);
    QCOMPARE(FolderRules::ParentFolder(folder), parent);
}

void TestExplorerRules::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    QTest::newRow("none") << QStringList{QStringLiteral("glyphscout")} << QString();
    QTest::newRow("one") << QStringList{QStringLiteral("glyphscout"), QStringLiteral("/tmp/a")}
                         << "/tmp/a";
    QTest::newRow("spaces split by the shell are one path")
        << QStringList{QStringLiteral("glyphscout"), QStringLiteral("/tmp/my"),
                       QStringLiteral("pictures")}
        << "/tmp/my pictures";
    QTest::newRow("quotes around it all")
        << QStringList{QStringLiteral("glyphscout"), QStringLiteral("\"/tmp/my pictures\"")}
        << "/tmp/my pictures";
}

void TestExplorerRules::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QCOMPARE(FolderRules::CommandLineFolder(arguments), folder);
}

void TestExplorerRules::outsetFolder()
{
    QTemporaryDir dir;
    const QString spaced = dir.filePath(QStringLiteral("my pictures"));
    const QString last = dir.filePath(QStringLiteral("last"));
    QVERIFY(QDir().mkpath(spaced));
    QVERIFY(QDir().mkpath(last));
    const QString gone = dir.filePath(QStringLiteral("gone"));
    const QString current = dir.path();
    using FolderRules::OutsetFolder;
    QCOMPARE(OutsetFolder(spaced, last, current), spaced);
    QCOMPARE(OutsetFolder(gone, last, current), last);
    QCOMPARE(OutsetFolder(QString(), last, current), last);
    QCOMPARE(OutsetFolder(QString(), gone, current), current);
    // A file is no folder to start on.
    QFile file(dir.filePath(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(OutsetFolder(file.fileName(), QString(), current), current);
}

void TestExplorerRules::folderToOpen()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile file(dir.filePath(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("to sub"))));
    QVERIFY(QFile::link(file.fileName(), dir.filePath(QStringLiteral("to file"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nothing")), dir.filePath(QStringLiteral("broken"))));
    const QString sub = QDir(dir.filePath(QStringLiteral("sub"))).canonicalPath();
    QCOMPARE(QDir(FolderRules::FolderToOpen(dir.filePath(QStringLiteral("sub")))).canonicalPath(), sub);
    QCOMPARE(FolderRules::FolderToOpen(dir.filePath(QStringLiteral("to sub"))), sub);
    QCOMPARE(FolderRules::FolderToOpen(file.fileName()), QString());
    QCOMPARE(FolderRules::FolderToOpen(dir.filePath(QStringLiteral("to file"))), QString());
    QCOMPARE(FolderRules::FolderToOpen(dir.filePath(QStringLiteral("broken"))), QString());
}

void TestExplorerRules::thumbnailKeyFollowsTheFile()
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123);
    const QString key = ThumbnailKey(QStringLiteral("/p/a.png"), 100, when);
    QCOMPARE(ThumbnailKey(QStringLiteral("/p/a.png"), 100, when), key);
    QVERIFY(ThumbnailKey(QStringLiteral("/p/a.png"), 101, when) != key);
    QVERIFY(ThumbnailKey(QStringLiteral("/p/a.png"), 100, when.addMSecs(1)) != key);
    QVERIFY(ThumbnailKey(QStringLiteral("/p/b.png"), 100, when) != key);
    // A name that ends in digits cannot pass for another file's size.
    QVERIFY(ThumbnailKey(QStringLiteral("/p/a1"), 0, when) !=
            ThumbnailKey(QStringLiteral("/p/a"), 10, when));
}

void TestExplorerRules::instanceNameIsPerUser()
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = GlyphscoutInstanceName();
    QVERIFY2(name.startsWith(runtime.path() + QStringLiteral("/glyphscout-")), qPrintable(name));
    QVERIFY(name.endsWith(QStringLiteral(".socket")));
}

QTEST_GUILESS_MAIN(TestExplorerRules)
#include "tst_explorerrules.moc"
