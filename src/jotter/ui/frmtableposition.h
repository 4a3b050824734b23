#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TextControl;
class TextTableColourLabel;

/**
 * "Alter table parameters": widths, left margin, text offset, border width
 * and background colour of the text table App().jotter.TextTableId in the
 * jotter's editor, or centring it; with several cells selected (no table
 * id) only deleting the selected rows. The dialog opens where it was last
 * closed (TableParamsDialogPos, twips), centred on the screen the first
 * time.
 */
class frmTablePosition : public QDialog
{
    Q_OBJECT

public:
    /** Reads the table's measures into the boxes. */
    explicit frmTablePosition(TextControl &control, QWidget *parent = nullptr);

    /** "&Ok": applies what is ticked and closes; a value no table takes gives its message instead. */
    void ApplyParams();
    /** "C&entre table": centres the table between the page's margins and closes. */
    void CentreTable();
    /** "&Delete empty rows": after a Yes, deletes the selected rows and closes. */
    void DeleteRows();
    /** "&Get colour": the colour dialog, started from the colour shown; cancelling keeps it. */
    void ChooseBackgroundColour();

    /** Stores the dialog's place when it closes. */
    void done(int result) override;

private:
    QComboBox *MakeList(const char *name, const QStringList &entries);
    QCheckBox *MakeCheck(const char *name, const QString &caption);
    QPushButton *MakeButton(const char *name, const QString &caption);
    QLabel *MakeLabel(const char *name, const QString &caption);
    void Place();

    TextControl &m_control;
    int m_table = 0;
    QComboBox *m_cellWidth = nullptr;
    QLineEdit *m_leftMargin = nullptr;
    QComboBox *m_textGap = nullptr;
    QComboBox *m_borderWidth = nullptr;
    QCheckBox *m_alterMargin = nullptr;     // Option2
    QCheckBox *m_alterOffset = nullptr;     // Option3
    QCheckBox *m_alterBorder = nullptr;     // Option4
    QCheckBox *m_thisColumnWidth = nullptr; // Option5
    QCheckBox *m_allWidths = nullptr;       // Option1
    QCheckBox *m_alterColour = nullptr;
    QCheckBox *m_entireRow = nullptr;
    QCheckBox *m_entireColumn = nullptr;
    QLabel *m_currentColumn = nullptr;
    QLabel *m_allColumns = nullptr;
    TextTableColourLabel *m_backgroundColour = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_centre = nullptr;
    QPushButton *m_getColour = nullptr;
    QPushButton *m_deleteRows = nullptr;
};
