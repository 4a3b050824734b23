#pragma once

#include <QDialog>

class QLineEdit;

/**
 * "Set your program": the program and arguments of the menu item
 * "&Your program". Every change is kept for the rest of the run; "&Load"
 * starts the program and leaves the dialog open.
 */
class frmSetYourProg : public QDialog
{
    Q_OBJECT
public:
    explicit frmSetYourProg(QWidget *parent = nullptr);

    /** "&Load": starts the program with its arguments. */
    void Load();
    /** "&Browse": lets the user pick the program through the common file dialog. */
    void Browse();

private:
    QLineEdit *m_program = nullptr;
    QLineEdit *m_arguments = nullptr;
};
