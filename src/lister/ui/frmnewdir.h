#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

/**
 * "Enter name for new directory": makes a folder in the listed folder (or
 * at a full path typed). "&Accept" tests first whether it exists; Enter in
 * the name box makes it at once and says nothing.
 */
class frmNewDir : public QDialog
{
    Q_OBJECT

public:
    explicit frmNewDir(const QString &currentFolder, QWidget *parent = nullptr);

    /** "&Accept": the existence test, then the folder is made; an error keeps the dialog open. */
    void Accept();
    /** Enter in the name box: makes the folder without the test and without any message, and closes. */
    void MakeAtOnce();
    /** The name box. */
    QLineEdit *NameBox() const { return m_name; }

private:
    QString m_folder;
    QLineEdit *m_name = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
};
