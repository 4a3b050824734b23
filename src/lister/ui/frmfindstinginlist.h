#pragma once

#include <QDialog>

class QLineEdit;

/** "Find file in list": asks for the text to look for in the names of the file list. */
class frmFindStingInList : public QDialog
{
    Q_OBJECT

public:
    explicit frmFindStingInList(QWidget *parent = nullptr);

    /** "&Search" (and Enter in the box): keeps the text as FileListSearchText, DialogAccepted 1, closes. */
    void Search();
    /** The text box. */
    QLineEdit *TextBox() const { return m_text; }

private:
    QLineEdit *m_text = nullptr;
};
