#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QKeyEvent;

/**
 * Draws and edits the grid's cells. The editor is a word-wrapping text box,
 * so a cell of several lines can be edited: Enter stores the text, Shift+Enter
 * (or Ctrl+Enter) starts a new line in the cell, Escape drops the edit.
 */
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CellDelegate(QObject *parent = nullptr);

    /** The editor now open, or null. */
    QWidget *OpenEditor() const { return m_editor; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    /**
     * A key pressed in the editor that belongs to the table window (see
     * TableGrid::IsWindowKey); the edit has been stored and the editor closed.
     */
    void windowKeyPressed(QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    mutable QPointer<QWidget> m_editor;
};
