#include "foldertree.h"

#include "drives.h"
#include "folderreader.h"
#include "listericons.h"
#include "waitpointer.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

namespace {

constexpr int DriveRole = Qt::UserRole + 2; // 1 for a drive's node
// Deeper paths than this are not followed (the tree stops before expanding anything).
constexpr int MaxLevels = 20;

void AddPlaceholder(QTreeWidgetItem *node) { node->addChild(new QTreeWidgetItem); }

bool IsPlaceholder(const QTreeWidgetItem *node)
{
    return node && node->text(0).isEmpty() && FolderTree::KeyOf(node).isEmpty();
}

/** True when @p path is @p root or lies below it. */
bool LiesUnder(const QString &path, const QString &root)
{
    if (path == root)
        return true;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.startsWith(prefix);
}

} // namespace

FolderTree::FolderTree(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setIconSize(QSize(16, 16));
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        FillChildren(node);
        if (!node->data(0, DriveRole).toBool() && node != m_selected && node->childCount() > 0)
            node->setIcon(0, TreePicture(TreeImage::OpenFolder));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *node) {
        if (!node->data(0, DriveRole).toBool() && node != m_selected)
            node->setIcon(0, TreePicture(TreeImage::Folder));
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        const QString key = KeyOf(node);
        if (key.isEmpty())
            return;
        MarkSelected(node);
        emit FolderChosen(key);
    });
}

QString FolderTree::KeyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

void FolderTree::BuildDriveTree()
{
    WaitPointer wait;
    m_selected = nullptr;
    clear();
    for (const DriveEntry &drive : ListDrives()) {
        auto *node = new QTreeWidgetItem(this);
        node->setText(0, drive.text.isEmpty() ? drive.root : drive.text);
        node->setData(0, KeyRole, drive.root);
        node->setData(0, DriveRole, true);
        const TreeImage image = drive.kind == DriveKind::Removable ? TreeImage::RemovableDrive
                                : drive.kind == DriveKind::Fixed   ? TreeImage::HardDisk
                                                                   : TreeImage::OtherDrive;
        node->setIcon(0, TreePicture(image));
        AddPlaceholder(node);
    }
}

void FolderTree::FillChildren(QTreeWidgetItem *node)
{
    if (node->childCount() == 0 || !IsPlaceholder(node->child(0)))
        return;
    delete node->takeChild(0);
    WaitPointer wait;
    for (const QString &folder : ReadSubfolders(KeyOf(node))) {
        auto *child = new QTreeWidgetItem(node);
        child->setText(0, QFileInfo(folder).fileName());
        child->setData(0, KeyRole, folder);
        child->setIcon(0, TreePicture(TreeImage::Folder));
        if (HasSubfolders(folder))
            AddPlaceholder(child);
    }
}

QTreeWidgetItem *FolderTree::ChildWithKey(QTreeWidgetItem *node, const QString &key) const
{
    for (int i = 0; i < node->childCount(); ++i) {
        if (KeyOf(node->child(i)) == key)
            return node->child(i);
    }
    return nullptr;
}

QTreeWidgetItem *FolderTree::NodeFor(const QString &key) const
{
    const QList<QTreeWidgetItem *> found = findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem *node : found) {
        if (KeyOf(node) == key)
            return node;
    }
    return nullptr;
}

void FolderTree::MarkSelected(QTreeWidgetItem *node)
{
    if (m_selected && m_selected != node && !m_selected->data(0, DriveRole).toBool())
        m_selected->setIcon(0, TreePicture(m_selected->isExpanded() && m_selected->childCount() > 0
                                               ? TreeImage::OpenFolder
                                               : TreeImage::Folder));
    m_selected = node;
    // A drive keeps its own picture when it is the folder shown.
    if (!node->data(0, DriveRole).toBool())
        node->setIcon(0, TreePicture(TreeImage::SelectedFolder));
}

bool FolderTree::SetTreePath(const QString &path)
{
    const QString folder = QDir::cleanPath(path);
    QTreeWidgetItem *root = nullptr;
    qsizetype longest = -1;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QString key = KeyOf(topLevelItem(i));
        if (LiesUnder(folder, key) && key.size() > longest) {
            root = topLevelItem(i);
            longest = key.size();
        }
    }
    if (!root)
        return false;
    const QString rootKey = KeyOf(root);
    const QString rest = folder.mid(rootKey.size());
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() > MaxLevels)
        return false;
    QTreeWidgetItem *node = root;
    QString key = rootKey;
    for (const QString &part : parts) {
        node->setExpanded(true);
        FillChildren(node);
        key = key.endsWith(QLatin1Char('/')) ? key + part : key + QLatin1Char('/') + part;
        QTreeWidgetItem *child = ChildWithKey(node, key);
        if (!child)
            return false;
        node = child;
    }
    setCurrentItem(node);
    scrollToItem(node);
    MarkSelected(node);
    return true;
}
