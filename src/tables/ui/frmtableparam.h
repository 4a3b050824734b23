#pragma once

#include "tablestore.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

/**
 * "Parameters for new table": the user lists the column titles of a new
 * table. "&Ok" with one title or more writes them into the table's slot;
 * any other way out leaves the slot untouched.
 */
class frmTableParam : public QDialog
{
    Q_OBJECT
public:
    explicit frmTableParam(TableIndex idx, QWidget *parent = nullptr);

    /** Adds the text of the entry box to the list (the 64-title limit applies). */
    void AddTitle();
    /** Removes the selected title. */
    void RemoveTitle();
    /** "&Ok": writes the titles into the table, or warns when there are none. */
    void Accept();

    /** The titles listed so far. */
    QStringList Titles() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateCount();
    void UpdateRemove();

    TableIndex m_idx;
    QLabel *m_count = nullptr;
    QLineEdit *m_name = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
};
