#pragma once

#include <QDialog>

/** The About box of the table editor. */
class frmAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit frmAboutDlg(QWidget *parent = nullptr);
};
