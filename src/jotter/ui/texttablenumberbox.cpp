#include "texttablenumberbox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TextTableNumberBox::TextTableNumberBox(const QString &name, const QStringList &entries, const QString &start,
                                       QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    addItems(entries);
    setCurrentIndex(int(entries.indexOf(start)));
    setEditText(start);
}

void TextTableNumberBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !view()->isVisible()) {
        // Left to the dialog, whose default button it presses.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}
