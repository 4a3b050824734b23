#pragma once

#include <QTreeWidget>

/**
 * The lister's drive and folder tree. The roots are the drives; a folder's
 * key is its full path and its text its own name. Children are read when a
 * node is first expanded: until then a node that has subfolders holds one
 * placeholder child with empty text and no key.
 */
class FolderTree : public QTreeWidget
{
    Q_OBJECT

public:
    /** The key of a node (its folder's full path) is kept in this role. */
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit FolderTree(QWidget *parent = nullptr);

    /** Removes every node and adds one root with a placeholder per drive. */
    void BuildDriveTree();
    /**
     * Expands the tree from the drive whose root is the longest prefix of
     * @p path down to the parent of @p path and selects the node of @p path
     * (a folder node gets the selected picture, a drive root not). Stops
     * where a level cannot be found; false then.
     */
    bool SetTreePath(const QString &path);
    /** The node of the folder @p key among the nodes read so far; nullptr when none. */
    QTreeWidgetItem *NodeFor(const QString &key) const;
    /** The key of @p node; empty for a placeholder. */
    static QString KeyOf(const QTreeWidgetItem *node);

signals:
    /** A node was clicked: the folder @p key is to be listed. */
    void FolderChosen(const QString &key);

private:
    void FillChildren(QTreeWidgetItem *node);
    void MarkSelected(QTreeWidgetItem *node);
    QTreeWidgetItem *ChildWithKey(QTreeWidgetItem *node, const QString &key) const;

    QTreeWidgetItem *m_selected = nullptr;
};
