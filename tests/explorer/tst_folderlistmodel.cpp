#include "folderlistmodel.h"
#include "foldertree.h"
#include "thumbnailkey.h"
#include "thumbnailmaker.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QSignalSpy>
#include <QTest>

using explorertest::FolderTree;

namespace {

QStringList Names(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, 0).data().toString());
    return names;
}

/** The colour in the middle of the thumbnail of the row named @p name. */
QColor ThumbnailColour(const FolderListModel &model, const QString &name, QSize *size)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (index.data().toString() != name)
            continue;
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        *size = icon.actualSize(QSize(96, 96));
        const QImage image = icon.pixmap(*size).toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    return QColor();
}

} // namespace

class TestFolderListModel : public QObject
{
    Q_OBJECT
private slots:
    void parentEntryOnTop();
    void noParentEntryAtRoot();
    void sortingKeepsParentEntryOnTop();
    void followsChangesOnDisk();
    void refusesWhatIsNoFolder();
    void thumbnailsComeFromTheBackground();
};

void TestFolderListModel::parentEntryOnTop()
{
    FolderTree tree;
    QFileSystemModel files;
    FolderListModel model(&files);
    QVERIFY(model.SetFolder(tree.Spaced()));
    QCOMPARE(model.Folder(), tree.Spaced());
    QTRY_COMPARE(model.EntryCount(), 7);
    QCOMPARE(model.rowCount(), 8);
    const QModelIndex up = model.index(0, 0);
    QCOMPARE(up.data().toString(), QStringLiteral(".."));
    QCOMPARE(up.data(Qt::ToolTipRole).toString(), QStringLiteral("Go to parent folder"));
    QVERIFY(model.IsParentEntry(up));
    QVERIFY(model.FilePath(up).isEmpty());
    QVERIFY(!model.index(0, 1).data().isValid());
    // The folder's own items follow, each leading to its file.
    for (int row = 1; row < model.rowCount(); ++row) {
        const QModelIndex item = model.index(row, 0);
        QVERIFY(!model.IsParentEntry(item));
        QCOMPARE(QFileInfo(model.FilePath(item)).fileName(), item.data().toString());
        QVERIFY(!model.hasChildren(item));
    }
    QVERIFY(Names(model).contains(QStringLiteral("sub")));
}

void TestFolderListModel::noParentEntryAtRoot()
{
    QFileSystemModel files;
    FolderListModel model(&files);
    QVERIFY(model.SetFolder(QStringLiteral("/")));
    QTRY_VERIFY(model.EntryCount() > 0);
    QCOMPARE(model.rowCount(), model.EntryCount());
    QVERIFY(!model.IsParentEntry(model.index(0, 0)));
    QVERIFY(!Names(model).contains(QStringLiteral("..")));
}

void TestFolderListModel::sortingKeepsParentEntryOnTop()
{
    FolderTree tree;
    QFileSystemModel files;
    FolderListModel model(&files);
    QVERIFY(model.SetFolder(tree.Spaced()));
    QTRY_COMPARE(model.EntryCount(), 7);
    model.sort(0, Qt::AscendingOrder);
    QTRY_COMPARE(Names(model).mid(1, 2), (QStringList{QStringLiteral("sub"), QStringLiteral("to sub")}));
    const QPersistentModelIndex up(model.index(0, 0));
    QPersistentModelIndex notes;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data().toString() == QStringLiteral("notes.txt"))
            notes = model.index(row, 0);
    }
    QVERIFY(notes.isValid());
    const QStringList ascending = Names(model);
    model.sort(0, Qt::DescendingOrder);
    QTRY_VERIFY(Names(model) != ascending);
    QCOMPARE(Names(model).first(), QStringLiteral(".."));
    // Items kept by a view follow their files through the sort.
    QCOMPARE(up.row(), 0);
    QCOMPARE(notes.data().toString(), QStringLiteral("notes.txt"));
    QCOMPARE(QFileInfo(model.FilePath(notes)).fileName(), QStringLiteral("notes.txt"));
}

void TestFolderListModel::followsChangesOnDisk()
{
    FolderTree tree;
    QFileSystemModel files;
    FolderListModel model(&files);
    QVERIFY(model.SetFolder(tree.Path(QStringLiteral("empty"))));
    QTest::qWait(200);
    QCOMPARE(model.EntryCount(), 0);
    QCOMPARE(Names(model), QStringList{QStringLiteral("..")});
    FolderTree::Text(tree.Path(QStringLiteral("empty/new one.txt")), "x");
    QTRY_COMPARE(Names(model), (QStringList{QStringLiteral(".."), QStringLiteral("new one.txt")}));
    QVERIFY(QFile::remove(tree.Path(QStringLiteral("empty/new one.txt"))));
    QTRY_COMPARE(Names(model), QStringList{QStringLiteral("..")});
}

void TestFolderListModel::refusesWhatIsNoFolder()
{
    FolderTree tree;
    QFileSystemModel files;
    FolderListModel model(&files);
    QVERIFY(model.SetFolder(tree.Spaced()));
    QVERIFY(!model.SetFolder(tree.Path(QStringLiteral("folder with spaces/notes.txt"))));
    QVERIFY(!model.SetFolder(tree.Path(QStringLiteral("gone"))));
    QCOMPARE(model.Folder(), tree.Spaced());
}

void TestFolderListModel::thumbnailsComeFromTheBackground()
{
    FolderTree tree;
    QFileSystemModel files;
    FolderListModel model(&files);
    QVERIFY(model.SetFolder(tree.Spaced()));
    QTRY_COMPARE(model.EntryCount(), 7);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SetThumbnailSize(96);
    // Both pictures are made without anyone asking for them; the text is left alone.
    QTRY_COMPARE(model.Thumbnails().MadeCount(), 2);
    QTRY_VERIFY(!changed.isEmpty());
    QSize size;
    QCOMPARE(ThumbnailColour(model, QStringLiteral("a.png"), &size), QColor(Qt::red));
    QCOMPARE(size, QSize(40, 30)); // a small picture is not blown up
    QCOMPARE(ThumbnailColour(model, QStringLiteral("b.png"), &size), QColor(Qt::blue));
    QCOMPARE(size, QSize(96, 48)); // a large one fits the box
    // A file that only looks like a picture is tried once and keeps its file icon.
    const QString fake = tree.Path(QStringLiteral("folder with spaces/fake.png"));
    const QFileInfo info(fake);
    QTRY_VERIFY(model.Thumbnails().Failed(ThumbnailKey(fake, info.size(), info.lastModified())));
    QCOMPARE(model.Thumbnails().MadeCount(), 2);

    // Off again: pictures show their file icons.
    model.SetThumbnailSize(0);
    for (int row = 1; row < model.rowCount(); ++row) {
        const QModelIndex item = model.index(row, 0);
        if (item.data().toString() == QStringLiteral("a.png")) {
            const QIcon icon = item.data(Qt::DecorationRole).value<QIcon>();
            QVERIFY(icon.actualSize(QSize(96, 96)) != QSize(40, 30));
        }
    }
}

QTEST_MAIN(TestFolderListModel)
#include "tst_folderlistmodel.moc"
