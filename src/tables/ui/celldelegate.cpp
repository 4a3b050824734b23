/*
 * Lets a cell be edited in a text box laid over it, and decides which keys end the edit. The
 * cell's text goes from the model into the box and back only on a commit, while the event filter
 * sees the box's keys first and turns some of them into commit and close signals.
 */
#include "celldelegate.h"

#include "tablegrid.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

CellDelegate::CellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *CellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &) const
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setObjectName(QStringLiteral("cellEditor"));
    editor->setFrameShape(QFrame::NoFrame);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setTabChangesFocus(true);
    editor->document()->setDocumentMargin(2);
    m_editor = editor;
    return editor;
}

void CellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *text = qobject_cast<QPlainTextEdit *>(editor);
    if (!text)
        return;
    text->setPlainText(index.data(Qt::EditRole).toString());
    // Setting the text leaves the cursor at the start; from the end, typing adds to the cell.
    text->moveCursor(QTextCursor::End);
}

void CellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The box hands its lines back joined by LF, so "a\r\nb" returns as "a\nb".
    if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
        model->setData(index, text->toPlainText(), Qt::EditRole);
}

void CellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

bool CellDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(watched);
    if (editor && event->type() == QEvent::ShortcutOverride) {
        // The table window's keys reach the editor before any shortcut.
        if (TableGrid::IsWindowKey(static_cast<QKeyEvent *>(event))) {
            // Accepting makes Qt deliver the key as a KeyPress, handled below, instead of firing a
            // matching shortcut.
            event->accept();
            return true;
        }
    }
    if (editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (TableGrid::IsWindowKey(key)) {
            // The order matters: the commit reads the box, so it precedes the close, and listeners
            // get the key last.
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            emit windowKeyPressed(key);
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries a keypad modifier, so only Shift and Ctrl are tested.
        if (enter && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            return true;
        }
        if (enter) {
            // A line break inside the cell.
            if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
                text->insertPlainText(QStringLiteral("\n"));
            // Passed on, the key could add a second break.
            return true;
        }
    }
    // Escape and Tab get Qt's usual handling here.
    return QStyledItemDelegate::eventFilter(watched, event);
}
