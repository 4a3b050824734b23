#pragma once

#include "tableslot.h"

#include <QDialog>

class QRadioButton;

/** "Options for file save": the form a table is saved in. */
class frmSavingOptions : public QDialog
{
    Q_OBJECT
public:
    /** Opens on the form @p current; DialogAccepted is 0 until "&Ok". */
    explicit frmSavingOptions(TableSaveForm current, QWidget *parent = nullptr);

    /** The form chosen (valid after "&Ok"). */
    TableSaveForm ChosenForm() const;

private:
    QRadioButton *m_tableFile = nullptr;
    QRadioButton *m_delimited = nullptr;
};
