#pragma once

#include <QDialog>

class QButtonGroup;
class QPushButton;
struct TableSlot;

/**
 * "Resize cells": the row-height and column-width levels (0 to 5) of one
 * table, each in a frame of six options. The options of the table's levels
 * are chosen on opening (none for a level the file gave outside 0 to 5);
 * "&Ok" stores the chosen levels and closes. There is no cancel button:
 * closing the window keeps the levels.
 */
class frmResize : public QDialog
{
    Q_OBJECT
public:
    /** A dialog for @p table (may be null: then "&Ok" changes nothing). */
    explicit frmResize(TableSlot *table, QWidget *parent = nullptr);

    /** The row-height level chosen, -1 when none is. */
    int ChosenHeight() const;
    /** The column-width level chosen, -1 when none is. */
    int ChosenWidth() const;

    QPushButton *cmdOk = nullptr;

private:
    void Store();

    TableSlot *m_table = nullptr;
    QButtonGroup *m_heights = nullptr;
    QButtonGroup *m_widths = nullptr;
};
