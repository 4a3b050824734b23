#pragma once

#include "loadedtables.h"

#include <QDialog>

class QListWidget;

/**
 * "Currently loaded tables": the tables in use, one line each, to switch to
 * one of them or to put the list on the clipboard. Each line keeps the
 * number of its table beside its text, so the choice never depends on
 * reading the number back from the text.
 */
class frmLoadList : public QDialog
{
    Q_OBJECT
public:
    /** Shows @p lines, the line of table @p active selected (the first when none is). */
    frmLoadList(const QList<LoadedTableLine> &lines, TableIndex active, QWidget *parent = nullptr);

    /** The table chosen; -1 until a line was chosen. */
    TableIndex ChosenTableIndex() const { return m_chosen; }

    /** The lines as shown, in order. */
    QStringList LineTexts() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Chooses the selected line and closes; nothing happens without one. */
    void ChooseSelected();
    /** Puts every line on the cleared clipboard and says how to get it back. */
    void CopyList();

    QListWidget *m_list = nullptr;
    TableIndex m_chosen = -1;
};
