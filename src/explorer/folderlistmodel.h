#pragma once

#include <QAbstractProxyModel>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStringList>
#include <QTimer>

class QFileSystemModel;
class ThumbnailMaker;

/**
 * The contents of one folder as a flat list for the list views: the items of a
 * QFileSystemModel under the folder, and before them the list's own entry ".."
 * (except at the root), which leads to the parent folder. Sorting goes to the
 * file model and keeps ".." on top. While thumbnails are on, pictures show
 * their thumbnail once the background has made it, their file icon until then.
 */
class FolderListModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    /** A list over @p files (not owned; its folders are read through it). */
    explicit FolderListModel(QFileSystemModel *files, QObject *parent = nullptr);
    ~FolderListModel() override;

    /** Shows @p folder; false (and nothing changed) when it is no folder that can be read. */
    bool SetFolder(const QString &folder);
    /** The folder shown ("/"-separated); empty before the first. */
    QString Folder() const { return m_folder; }

    /** True for the own entry "..", the one item that is no file. */
    bool IsParentEntry(const QModelIndex &index) const;
    /** The path of the file or folder at @p index; empty for "..". */
    QString FilePath(const QModelIndex &index) const;
    /** True for a folder (or a link to one) at @p index. */
    bool IsFolder(const QModelIndex &index) const;
    /** The number of the folder's own items (without ".."). */
    int EntryCount() const;

    /** The icon of "..", and the size it is shown at. */
    void SetParentEntryIcon(const QIcon &icon, int pixels);

    /** Thumbnails at most @p pixels large; 0 turns them off. */
    void SetThumbnailSize(int pixels);
    int ThumbnailSize() const { return m_thumbnailSize; }
    /** The maker of the thumbnails. */
    ThumbnailMaker &Thumbnails() { return *m_maker; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;

signals:
    /** The file model finished reading the folder shown. */
    void folderLoaded();

private:
    int Offset() const { return m_hasParentEntry ? 1 : 0; }
    bool UnderRoot(const QModelIndex &sourceParent) const;
    bool RootWithin(const QModelIndex &sourceParent, int first, int last) const;
    QVariant Thumbnail(const QModelIndex &sourceIndex) const;
    void AskAhead();
    void AskAheadSome();
    void RefreshThumbnails();

    QFileSystemModel *m_files;
    ThumbnailMaker *m_maker;
    QPersistentModelIndex m_root;
    QString m_folder;
    bool m_hasParentEntry = false;
    bool m_rootGoing = false;
    QIcon m_parentIcon;
    int m_parentIconSize = 16;
    int m_thumbnailSize = 0;
    QModelIndexList m_layoutProxy;
    QList<QPersistentModelIndex> m_layoutSource;
    QTimer m_refresh;           // shows the thumbnails made, a group at a time
    QTimer m_askAhead;          // asks for the thumbnails of the whole folder, a few at a time
    int m_askAheadRow = 0;
    QSet<QString> m_askedAhead; // names of the pictures asked for ahead
};
