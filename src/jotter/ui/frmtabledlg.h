#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TextControl;
class TextTableColourLabel;

/**
 * "Create a table": the size and look of a new text table. The border
 * width, text offset, left margin, colours and the two row options are
 * settings, written back as the user changes them; "&Ok" inserts the table
 * at the caret of the jotter's editor.
 */
class frmTableDlg : public QDialog
{
    Q_OBJECT

public:
    /** The dialog for a table to be inserted into @p control; the left margin starts at 200. */
    explicit frmTableDlg(TextControl &control, QWidget *parent = nullptr);

    /**
     * "&Ok": inserts the table and closes. A value no table takes gives its
     * message and keeps the dialog open; a caret inside a table gives its
     * message and closes with nothing inserted.
     */
    void InsertTable();
    /** The colour buttons: the colour dialog starts from the colour shown; cancelling keeps it. */
    void ChooseFirstLineBackColour();
    void ChooseFirstLineForeColour();
    void ChooseAlternateLinesColour();

private:
    QComboBox *MakeList(const char *name, const QStringList &entries, const QString &start);
    QPushButton *MakeButton(const char *name, const QString &caption);

    TextControl &m_control;
    QComboBox *m_rows = nullptr;
    QComboBox *m_columns = nullptr;
    QComboBox *m_cellWidth = nullptr;
    QComboBox *m_borderWidth = nullptr;
    QComboBox *m_textGap = nullptr;
    QLineEdit *m_leftMargin = nullptr;
    QCheckBox *m_firstLineDark = nullptr;
    QCheckBox *m_alternateLines = nullptr;
    TextTableColourLabel *m_firstLineBack = nullptr;
    TextTableColourLabel *m_firstLineFore = nullptr;
    TextTableColourLabel *m_alternateColour = nullptr;
};
