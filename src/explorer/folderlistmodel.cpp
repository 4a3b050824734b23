#include "folderlistmodel.h"

#include "folderrules.h"
#include "thumbnailkey.h"
#include "thumbnailmaker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace {
/** Thumbnails made are shown in groups, so that thousands cost few repaints. */
constexpr int kRefreshMs = 40;
/** The longest the window's thread spends at one time asking for thumbnails ahead. */
constexpr int kAskAheadMs = 8;

/** True when the folder's entries can be read (asked of the system itself: rights bits and ACLs aside). */
bool CanList(const QString &folder)
{
#ifdef Q_OS_UNIX
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
#else
    const QFileInfo info(folder);
    return info.isReadable() && info.isExecutable();
#endif
}
} // namespace

FolderListModel::FolderListModel(QFileSystemModel *files, QObject *parent)
    : QAbstractProxyModel(parent), m_files(files), m_maker(new ThumbnailMaker(this))
{
    QAbstractProxyModel::setSourceModel(files);
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(kRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &FolderListModel::RefreshThumbnails);
    m_askAhead.setSingleShot(true);
    m_askAhead.setInterval(0);
    connect(&m_askAhead, &QTimer::timeout, this, &FolderListModel::AskAheadSome);
    connect(m_maker, &ThumbnailMaker::made, this, [this](const QString &path) {
        if (path.startsWith(m_folder) && !m_refresh.isActive())
            m_refresh.start();
    });

    connect(files, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (UnderRoot(parent))
                    beginInsertRows(QModelIndex(), first + Offset(), last + Offset());
            });
    connect(files, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent) {
                if (!UnderRoot(parent))
                    return;
                endInsertRows();
                AskAhead();
            });
    connect(files, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (UnderRoot(parent)) {
                    beginRemoveRows(QModelIndex(), first + Offset(), last + Offset());
                } else if (RootWithin(parent, first, last)) {
                    // The folder shown itself goes (deleted or renamed): the list empties.
                    m_rootGoing = true;
                    beginResetModel();
                }
            });
    connect(files, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &parent) {
        if (m_rootGoing) {
            m_rootGoing = false;
            m_root = QPersistentModelIndex();
            endResetModel();
        } else if (UnderRoot(parent)) {
            endRemoveRows();
        }
    });
    connect(files, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                   const QList<int> &roles) {
                if (UnderRoot(topLeft.parent()))
                    emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
            });
    connect(files, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
    connect(files, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        emit layoutAboutToBeChanged();
        m_layoutProxy = persistentIndexList();
        m_layoutSource.clear();
        for (const QModelIndex &proxy : std::as_const(m_layoutProxy))
            m_layoutSource.append(QPersistentModelIndex(mapToSource(proxy)));
    });
    connect(files, &QAbstractItemModel::layoutChanged, this, [this] {
        QModelIndexList moved;
        for (qsizetype i = 0; i < m_layoutProxy.size(); ++i) {
            const QModelIndex &proxy = m_layoutProxy.at(i);
            moved.append(IsParentEntry(proxy) ? proxy : mapFromSource(m_layoutSource.at(i)));
        }
        changePersistentIndexList(m_layoutProxy, moved);
        m_layoutProxy.clear();
        m_layoutSource.clear();
        emit layoutChanged();
        // Sorted anew: rows not yet looked at may now stand where the look has passed.
        AskAhead();
    });
    // Moves and resets are rare (a sort is a layout change): the list starts over.
    connect(files, &QAbstractItemModel::rowsAboutToBeMoved, this,
            &FolderListModel::beginResetModel);
    connect(files, &QAbstractItemModel::rowsMoved, this, &FolderListModel::endResetModel);
    connect(files, &QAbstractItemModel::modelAboutToBeReset, this,
            &FolderListModel::beginResetModel);
    connect(files, &QAbstractItemModel::modelReset, this, [this] {
        m_root = m_folder.isEmpty() ? QPersistentModelIndex()
                                    : QPersistentModelIndex(m_files->index(m_folder));
        endResetModel();
        AskAhead();
    });
    connect(files, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        if (QDir::cleanPath(path) == m_folder)
            emit folderLoaded();
    });
}

FolderListModel::~FolderListModel() = default;

bool FolderListModel::SetFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !CanList(info.absoluteFilePath()))
        return false;
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    beginResetModel();
    m_maker->CancelPending();
    m_folder = clean;
    m_hasParentEntry = FolderRules::HasParentEntry(clean);
    // The file model watches the folder shown, so that the list follows changes on disk.
    m_root = QPersistentModelIndex(m_files->setRootPath(clean));
    m_askedAhead.clear();
    endResetModel();
    if (m_root.isValid() && m_files->canFetchMore(m_root))
        m_files->fetchMore(m_root);
    AskAhead();
    return m_root.isValid();
}

bool FolderListModel::IsParentEntry(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && m_hasParentEntry && index.row() == 0;
}

QString FolderListModel::FilePath(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? m_files->filePath(source) : QString();
}

bool FolderListModel::IsFolder(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() && m_files->isDir(source);
}

int FolderListModel::EntryCount() const
{
    return m_root.isValid() ? m_files->rowCount(m_root) : 0;
}

void FolderListModel::SetParentEntryIcon(const QIcon &icon, int pixels)
{
    m_parentIcon = icon;
    m_parentIconSize = pixels;
    if (m_hasParentEntry)
        emit dataChanged(index(0, 0), index(0, 0), {Qt::DecorationRole});
}

void FolderListModel::SetThumbnailSize(int pixels)
{
    if (pixels == m_thumbnailSize)
        return;
    m_thumbnailSize = pixels;
    m_maker->CancelPending();
    m_askedAhead.clear();
    if (pixels > 0) {
        m_maker->SetBoxSize(pixels);
        AskAhead();
    }
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::DecorationRole});
}

QModelIndex FolderListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FolderListModel::parent(const QModelIndex &) const { return QModelIndex(); }

QModelIndex FolderListModel::sibling(int row, int column, const QModelIndex &idx) const
{
    return idx.isValid() ? index(row, column) : QModelIndex();
}

int FolderListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return Offset() + (m_root.isValid() ? m_files->rowCount(m_root) : 0);
}

int FolderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_files->columnCount(QModelIndex());
}

bool FolderListModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

QModelIndex FolderListModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !m_root.isValid() || proxyIndex.row() < Offset())
        return QModelIndex();
    return m_files->index(proxyIndex.row() - Offset(), proxyIndex.column(), m_root);
}

QModelIndex FolderListModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || !UnderRoot(sourceIndex.parent()))
        return QModelIndex();
    return createIndex(sourceIndex.row() + Offset(), sourceIndex.column());
}

QVariant FolderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (IsParentEntry(index)) {
        if (index.column() != 0)
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return FolderRules::ParentEntryText();
        case Qt::ToolTipRole:
            return FolderRules::ParentEntryTip();
        case Qt::DecorationRole:
            // At its own size, however large the view draws its icons.
            return QIcon(m_parentIcon.pixmap(m_parentIconSize));
        default:
            return QVariant();
        }
    }
    const QModelIndex source = mapToSource(index);
    if (role == Qt::DecorationRole && index.column() == 0 && m_thumbnailSize > 0) {
        const QVariant thumbnail = Thumbnail(source);
        if (thumbnail.isValid())
            return thumbnail;
    }
    return m_files->data(source, role);
}

QVariant FolderListModel::Thumbnail(const QModelIndex &source) const
{
    if (m_files->isDir(source) || !ThumbnailMaker::IsPictureName(m_files->fileName(source)))
        return QVariant();
    const QString path = m_files->filePath(source);
    const QString key = ThumbnailKey(path, m_files->size(source), m_files->lastModified(source));
    const QIcon icon = m_maker->Find(key);
    if (!icon.isNull())
        return icon;
    // Asked for while drawn: an item on the screen goes first.
    m_maker->Request(key, path, true);
    return QVariant();
}

void FolderListModel::AskAhead()
{
    // From the top again: the rows may have moved; the pictures asked for already
    // are passed over quickly by name.
    m_askAheadRow = 0;
    if (m_thumbnailSize > 0 && m_root.isValid())
        m_askAhead.start();
}

void FolderListModel::AskAheadSome()
{
    if (m_thumbnailSize <= 0 || !m_root.isValid())
        return;
    // A few milliseconds at a time: a folder of thousands of pictures must not hold
    // up the window while its thumbnails are asked for.
    QElapsedTimer clock;
    clock.start();
    const int rows = m_files->rowCount(m_root);
    while (m_askAheadRow < rows && clock.elapsed() < kAskAheadMs) {
        const QModelIndex source = m_files->index(m_askAheadRow++, 0, m_root);
        const QString name = m_files->fileName(source);
        if (!ThumbnailMaker::IsPictureName(name) || m_askedAhead.contains(name))
            continue;
        m_askedAhead.insert(name);
        if (m_files->isDir(source))
            continue;
        const QString path = m_files->filePath(source);
        m_maker->Request(ThumbnailKey(path, m_files->size(source), m_files->lastModified(source)),
                         path, false);
    }
    if (m_askAheadRow < rows)
        m_askAhead.start();
}

void FolderListModel::RefreshThumbnails()
{
    // One change for the whole list: looking up each file's row costs a search of
    // the folder, and the views only draw what is on the screen anyway.
    const int rows = rowCount();
    if (rows > Offset())
        emit dataChanged(index(Offset(), 0), index(rows - 1, 0), {Qt::DecorationRole});
}

Qt::ItemFlags FolderListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant FolderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_files->headerData(section, orientation, role);
}

bool FolderListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_root.isValid() && m_files->canFetchMore(m_root);
}

void FolderListModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && m_root.isValid())
        m_files->fetchMore(m_root);
}

void FolderListModel::sort(int column, Qt::SortOrder order) { m_files->sort(column, order); }

bool FolderListModel::UnderRoot(const QModelIndex &sourceParent) const
{
    return m_root.isValid() && sourceParent == m_root;
}

bool FolderListModel::RootWithin(const QModelIndex &sourceParent, int first, int last) const
{
    for (QModelIndex at = m_root; at.isValid(); at = at.parent()) {
        if (at.parent() == sourceParent && at.row() >= first && at.row() <= last)
            return true;
    }
    return false;
}
