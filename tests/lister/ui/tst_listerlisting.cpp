#include "listerwindowtest.h"

#include "filechoice.h"
#include "listingsort.h"
#include "frmfindstinginlist.h"
#include "nextmodal.h"
#include "recordingmessenger.h"

#include <QAction>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>

using namespace listertest;

namespace {

/** Notes what the window looked like when its Stop button came up. */
class StopWatcher : public QObject
{
public:
    explicit StopWatcher(QWidget &window)
        : m_stop(Child<QPushButton>(window, "cmdEscape")), m_list(List(window)),
          m_progress(Child<QProgressBar>(window, "ProgressBar1"))
    {
        m_stop->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++shows;
            listHidden = !m_list->isVisible();
            progressMaximum = m_progress->maximum();
        }
        return false;
    }
    int shows = 0;
    bool listHidden = false;
    int progressMaximum = -1;

private:
    QPushButton *m_stop;
    QTableView *m_list;
    QProgressBar *m_progress;
};

/** Opens file URLs into a list instead of the desktop's opener. */
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestListerListing : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetListerValues(); }
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }
    void progressFromAThousandAndOneFiles_data();
    void progressFromAThousandAndOneFiles();
    void stopKeepsTheRowsRead_data();
    void stopKeepsTheRowsRead();
    void closingStopsTheListingFirst();
    void sortHeadings();
    void headingOnOneRowDoesNothing();
    void unreadableNamesAreReported();
    void questionMarkIsNoProblem();
    void patternsFilterTheList();
    void treeClickListsTheFolder();
    void findInList();
    void findInListClosedSearchesNothing();
    void desktopOpener_data();
    void desktopOpener();
    void clockOpens();
};

void TestListerListing::progressFromAThousandAndOneFiles_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("longListing");
    QTest::newRow("1,000") << 1000 << false;
    QTest::newRow("1,001") << 1001 << true;
}

void TestListerListing::progressFromAThousandAndOneFiles()
{
    QFETCH(int, count);
    QFETCH(bool, longListing);
    ListerTree tree;
    QVERIFY(MakeManyFiles(tree.Path(), count));
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    StopWatcher watcher(*window);
    window->RereadDirectory();
    QVERIFY(WaitForListing(*window));
    QCOMPARE(watcher.shows, longListing ? 1 : 0);
    if (longListing) {
        QVERIFY(watcher.listHidden);
        QCOMPARE(watcher.progressMaximum, count - 1);
    }
    QCOMPARE(window->Model()->rowCount(), count);
    QVERIFY(List(*window)->isVisible());
    QVERIFY(!Child<QPushButton>(*window, "cmdEscape")->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Directory lister  ( %1 matching files)").arg(count));
    QVERIFY(messages.shown.isEmpty());
}

void TestListerListing::stopKeepsTheRowsRead_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("Space") << QStringLiteral("space");
}

void TestListerListing::stopKeepsTheRowsRead()
{
    QFETCH(QString, how);
    const int total = 40000;
    ListerTree tree;
    QVERIFY(MakeManyFiles(tree.Path(), total));
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceLoad, 99, tree.Path());
    auto *stop = Child<QPushButton>(*window, "cmdEscape");
    window->RereadDirectory();
    QVERIFY(window->IsListing());
    QVERIFY(QTest::qWaitFor([&] { return stop->isVisible(); }, 10000));
    // While it runs every other command is refused.
    QVERIFY(!window->findChild<QAction *>(QStringLiteral("mnuFile_Reread"))->isEnabled());
    QVERIFY(!window->findChild<QAction *>(QStringLiteral("cmdDeleteFile"))->isEnabled());
    QVERIFY(!Child<QTreeWidget>(*window, "dirTree")->isEnabled());
    QVERIFY(!Child<QPushButton>(*window, "cmdRetrieve")->isEnabled());
    QElapsedTimer answer;
    answer.start();
    if (how == QLatin1String("click"))
        QTest::mouseClick(stop, Qt::LeftButton);
    else
        QTest::keyClick(stop, how == QLatin1String("escape") ? Qt::Key_Escape : Qt::Key_Space);
    QVERIFY(WaitForListing(*window));
    QVERIFY2(answer.elapsed() < 1000, qPrintable(QString::number(answer.elapsed())));
    QVERIFY(window->isVisible());
    const int rows = window->Model()->rowCount();
    QVERIFY(rows < total);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().icon, MessageIcon::Warning);
    QCOMPARE(messages.shown.first().text, QStringLiteral("Only ") + SizeText(rows) + QStringLiteral(" of the ") +
                                              SizeText(total) +
                                              QStringLiteral(" files in this directory were read."));
    // The rows read are kept, sorted.
    const QStringList names = window->Model()->Names();
    QVERIFY(std::is_sorted(names.begin(), names.end()));
    QVERIFY(List(*window)->isVisible());
    QVERIFY(!stop->isVisible());
    QVERIFY(window->findChild<QAction *>(QStringLiteral("mnuFile_Reread"))->isEnabled());
}

void TestListerListing::closingStopsTheListingFirst()
{
    ListerTree tree;
    QVERIFY(MakeManyFiles(tree.Path(), 40000));
    RecordingMessenger messages;
    App().DialogAccepted = 1;
    auto window = OpenLister(ChoiceSave, 6, tree.Path());
    window->RereadDirectory();
    QVERIFY(window->IsListing());
    window->close();
    // A second listing is refused while this one runs.
    window->RereadDirectory();
    QVERIFY(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000));
    QVERIFY(!window->IsListing());
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(App().DialogAccepted, qint16(0));
}

void TestListerListing::sortHeadings()
{
    ListerTree tree;
    struct File
    {
        const char *name;
        qint64 size;
        qint64 modified;
    };
    // Sizes that sort wrongly as text; dates that sort wrongly month first.
    const QList<File> files = {{"a.dat", 1234, 1609459200 /* 2021-01-01 */},
                               {"B.dat", 0, 1577836800 /* 2020-01-01 */},
                               {"c.dat", 1000000000, 1638316800 /* 2021-12-01 */},
                               {"d.dat", 200000000, 1606780800 /* 2020-12-01 */}};
    for (const File &file : files) {
        QVERIFY(tree.AddFile(QString::fromLatin1(file.name)));
        QVERIFY(QFile::resize(tree.PathOf(QString::fromLatin1(file.name)), file.size));
        QVERIFY(tree.SetModified(QString::fromLatin1(file.name), file.modified));
    }
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    QCOMPARE(window->Model()->Names(), Names({"a.dat", "B.dat", "c.dat", "d.dat"}));
    QHeaderView *header = List(*window)->horizontalHeader();
    const auto click = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        QVERIFY(WaitForListing(*window));
    };
    click(1); // the first click of a run sorts descending
    QCOMPARE(window->Model()->Names(), Names({"c.dat", "d.dat", "a.dat", "B.dat"}));
    QCOMPARE(window->Model()->index(2, 1).data().toString(), SizeText(1234));
    QCOMPARE(window->Model()->index(3, 1).data().toString(), QString());
    click(1);
    QCOMPARE(window->Model()->Names(), Names({"B.dat", "a.dat", "d.dat", "c.dat"}));
    click(2); // the direction switch is shared: now descending
    QCOMPARE(window->Model()->Names(), Names({"c.dat", "a.dat", "d.dat", "B.dat"}));
    QCOMPARE(window->Model()->index(0, 2).data().toString(),
             DateText(QDateTime::fromSecsSinceEpoch(1638316800)));
    click(0);
    QCOMPARE(window->Model()->Names(), Names({"a.dat", "B.dat", "c.dat", "d.dat"}));
    QCOMPARE(Lister().ListerSortColumn, qint16(0));
    QCOMPARE(Lister().ListerSortDescending, qint16(0));
}

void TestListerListing::headingOnOneRowDoesNothing()
{
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("only.txt")));
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    QHeaderView *header = List(*window)->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QVERIFY(!window->IsListing());
    QCOMPARE(Lister().ListerSortColumn, qint16(0));
    QCOMPARE(Lister().ListerSortDescending, qint16(0));
}

void TestListerListing::unreadableNamesAreReported()
{
    ListerTree tree;
    QVERIFY(tree.AddRawFile(QByteArray("bad\xff\xfename.txt"), "x"));
    QVERIFY(tree.AddFile(QStringLiteral("good.txt")));
    RecordingMessenger messages;
    messages.Answer(MessageButton::Yes);
    UrlCatcher urls;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    QCOMPARE(window->Model()->rowCount(), 2);
    QCOMPARE(messages.shown.size(), 1);
    const QString shownName = window->Model()->Names().at(RowOf(*window, QStringLiteral("good.txt")) == 0 ? 1 : 0);
    QVERIFY(shownName.contains(QChar(0xFFFD)));
    QCOMPARE(messages.shown.first().icon, MessageIcon::Warning);
    QCOMPARE(messages.shown.first().text,
             QStringLiteral("Errors reading file(s) - possibly due to Unicode symbols.\r\n\r\n") + shownName +
                 QStringLiteral("\r\n\r\nLoad Windows Explorer to check?\r\n\r\n"
                                "( Press Insert key afterwards to reread directory. )\r\n"));
    QCOMPARE(urls.opened, QList<QUrl>{QUrl::fromLocalFile(tree.Path())});

    // Such a file cannot be renamed: the rename's own error says so.
    const int row = static_cast<int>(window->Model()->Names().indexOf(shownName));
    SelectRows(*window, {row}, row);
    messages.shown.clear();
    window->RenameFile();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().text.startsWith(QStringLiteral("File:   ") + shownName +
                                                   QStringLiteral("\n\r\nError:   ")));
    QVERIFY(messages.shown.first().text.endsWith(QStringLiteral("Is this file open elsewhere or access-protected ?")));
}

void TestListerListing::questionMarkIsNoProblem()
{
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("what?.txt")));
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    QCOMPARE(window->Model()->Names(), QStringList{QStringLiteral("what?.txt")});
    QVERIFY(messages.shown.isEmpty());
}

void TestListerListing::patternsFilterTheList()
{
    ListerTree tree;
    for (const char *name : {"a.tbx", "b.TXT", "c.csv", "d.tsv", "e.tab", "f.doc"})
        QVERIFY(tree.AddFile(QString::fromLatin1(name)));
    auto window = OpenLister(ChoiceLoad, 1, tree.Path());
    QCOMPARE(window->Model()->Names(), QStringList{QStringLiteral("a.tbx")});
    auto *patterns = Child<QComboBox>(*window, "txtSearchSpec");
    QCOMPARE(patterns->itemText(4), QStringLiteral("*.csv;*.tsv;*.tab"));
    patterns->setCurrentIndex(4);
    emit patterns->activated(4);
    QVERIFY(WaitForListing(*window));
    QCOMPARE(window->Model()->Names(), Names({"c.csv", "d.tsv", "e.tab"}));
    // Enter in the pattern box lists with what was typed and does not proceed.
    patterns->lineEdit()->setText(QStringLiteral("*.txt"));
    QTest::keyClick(patterns->lineEdit(), Qt::Key_Return);
    QVERIFY(WaitForListing(*window));
    QCOMPARE(window->Model()->Names(), QStringList{QStringLiteral("b.TXT")});
    QVERIFY(window->isVisible());
}

void TestListerListing::treeClickListsTheFolder()
{
    ListerTree tree;
    QVERIFY(tree.AddFile(QStringLiteral("top.txt")));
    QVERIFY(tree.AddFile(QStringLiteral("sub/inner.txt")));
    QVERIFY(tree.AddFolder(QStringLiteral("sub/deeper")));
    App().settings.ListerSplitPos = 320;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    auto *dirTree = Child<QTreeWidget>(*window, "dirTree");
    QTreeWidgetItem *current = dirTree->currentItem();
    QVERIFY(current);
    QCOMPARE(current->data(0, Qt::UserRole + 1).toString(), tree.Path());
    // Lazy: the folder's child is read, its own child waits behind a placeholder.
    QVERIFY(!current->isExpanded());
    current->setExpanded(true);
    QCOMPARE(current->childCount(), 1);
    QTreeWidgetItem *sub = current->child(0);
    QCOMPARE(sub->text(0), QStringLiteral("sub"));
    QCOMPARE(sub->childCount(), 1);
    QCOMPARE(sub->child(0)->text(0), QString());
    dirTree->scrollToItem(sub);
    QTest::qWait(50);
    const QRect rect = dirTree->visualItemRect(sub);
    QVERIFY(dirTree->viewport()->rect().contains(rect.center()));
    QTest::mouseClick(dirTree->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(WaitForListing(*window));
    QCOMPARE(Child<QLineEdit>(*window, "txtFullPath")->text(), tree.PathOf(QStringLiteral("sub")));
    QCOMPARE(window->Model()->Names(), QStringList{QStringLiteral("inner.txt")});
}

void TestListerListing::findInList()
{
    ListerTree tree;
    for (const char *name : {"a0.txt", "a1.txt", "a2.txt", "a3.txt", "a4.txt", "a5.txt", "a6.txt", "a7_TbX.txt",
                             "a8.txt", "a9tbx.txt"})
        QVERIFY(tree.AddFile(QString::fromLatin1(name)));
    tree.AddFile(QStringLiteral("a2tbx.txt")); // before the focused row: never found
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    const int from = RowOf(*window, QStringLiteral("a5.txt"));
    const int match = RowOf(*window, QStringLiteral("a7_TbX.txt"));
    QList<int> all;
    for (int row = 0; row < window->Model()->rowCount(); ++row)
        all.append(row);
    SelectRows(*window, all, from);
    for (int round = 0; round < 2; ++round) {
        OnNextModal<frmFindStingInList>([](frmFindStingInList *dialog) {
            dialog->TextBox()->setText(QStringLiteral("tbx"));
            QTest::keyClick(dialog->TextBox(), Qt::Key_Return);
        });
        QTest::keyClick(List(*window), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(List(*window)->currentIndex().row(), match);
        QItemSelectionModel *selection = List(*window)->selectionModel();
        QVERIFY(selection->isRowSelected(match, QModelIndex()));
        QVERIFY(!selection->isRowSelected(from, QModelIndex()));
        QVERIFY(!selection->isRowSelected(match - 1, QModelIndex()));
        QVERIFY(selection->isRowSelected(from - 1, QModelIndex()));
    }
    QCOMPARE(Lister().FileListSearchText, QStringLiteral("tbx"));
    QVERIFY(messages.shown.isEmpty());

    OnNextModal<frmFindStingInList>([](frmFindStingInList *dialog) {
        QCOMPARE(dialog->TextBox()->text(), QStringLiteral("tbx"));
        dialog->TextBox()->setText(QStringLiteral("zzz"));
        dialog->Search();
    });
    window->FindInFileList();
    QCOMPARE(messages.TextsShown(), QStringList{QStringLiteral("No find for this string: \"zzz\"")});
    QCOMPARE(messages.shown.first().icon, MessageIcon::Information);
}

void TestListerListing::findInListClosedSearchesNothing()
{
    ListerTree tree;
    for (const char *name : {"a.txt", "b.txt", "tbx.txt"})
        QVERIFY(tree.AddFile(QString::fromLatin1(name)));
    Lister().FileListSearchText = QStringLiteral("tbx");
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    SelectRows(*window, {0, 1}, 0);
    OnNextModal<frmFindStingInList>([](frmFindStingInList *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
    });
    window->FindInFileList();
    QCOMPARE(List(*window)->currentIndex().row(), 0);
    QVERIFY(List(*window)->selectionModel()->isRowSelected(1, QModelIndex()));
    QVERIFY(messages.shown.isEmpty());
}

void TestListerListing::desktopOpener_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("opened"); // relative to the tree; "." the folder itself
    QTest::newRow("Ctrl+F9") << QStringLiteral("ctrlf9") << QStringLiteral(".");
    QTest::newRow("explorer button") << QStringLiteral("button") << QStringLiteral(".");
    QTest::newRow("explorer on the toolbar") << QStringLiteral("toolbar") << QStringLiteral(".");
    QTest::newRow("office file, no office program") << QStringLiteral("view letter.doc") << QStringLiteral("letter.doc");
    QTest::newRow("suite program missing") << QStringLiteral("view picture.png") << QStringLiteral("picture.png");
    QTest::newRow("program that cannot start") << QStringLiteral("view broken.exe") << QStringLiteral("broken.exe");
}

void TestListerListing::desktopOpener()
{
    QFETCH(QString, how);
    QFETCH(QString, opened);
    ListerTree tree;
    for (const char *name : {"letter.doc", "picture.png", "broken.exe"})
        QVERIFY(tree.AddFile(QStringLiteral("files/") + QString::fromLatin1(name)));
    QVERIFY(tree.AddFolder(QStringLiteral("program")));
    QVERIFY(tree.AddFolder(QStringLiteral("no programs")));
    App().ProgramFolder = tree.PathOf(QStringLiteral("program"));
    App().ProgramFilesFolder = tree.PathOf(QStringLiteral("no programs")) + QLatin1Char('/');
    RecordingStarter starter;
    starter.succeed = false;
    RecordingMessenger messages;
    UrlCatcher urls;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.PathOf(QStringLiteral("files")));
    if (how == QLatin1String("ctrlf9")) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(List(*window), Qt::Key_F9, Qt::ControlModifier);
    } else if (how == QLatin1String("button")) {
        QTest::mouseClick(Child<QPushButton>(*window, "cmdExplorer"), Qt::LeftButton);
    } else if (how == QLatin1String("toolbar")) {
        window->findChild<QAction *>(QStringLiteral("cmdWindowsExplorer"))->trigger();
    } else {
        const int row = RowOf(*window, how.mid(5));
        SelectRows(*window, {row}, row);
        QTest::mouseClick(Child<QPushButton>(*window, "cmdQuickView"), Qt::LeftButton);
        QVERIFY(WaitForListing(*window));
    }
    const QString path = opened == QLatin1String(".") ? tree.PathOf(QStringLiteral("files"))
                                                      : tree.PathOf(QStringLiteral("files/") + opened);
    QCOMPARE(urls.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    // The opener stepped in: no missing-program message.
    QVERIFY(messages.shown.isEmpty());
}

void TestListerListing::clockOpens()
{
    ListerTree tree;
    RecordingMessenger messages;
    auto window = OpenLister(ChoiceDirectoryListing, 99, tree.Path());
    for (const char *command : {"cmdClock", "mnuMisc_Time"}) {
        QString opened;
        OnNextModal([&](QDialog *dialog) {
            opened = dialog->objectName();
            dialog->reject();
        });
        window->findChild<QAction *>(QLatin1String(command))->trigger();
        QCOMPARE(opened, QStringLiteral("frmShowTimer"));
    }
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(TestListerListing)
#include "tst_listerlisting.moc"
