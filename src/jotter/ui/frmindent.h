#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

/**
 * "Type of indent": how many tab widths the selected paragraphs are
 * indented by, and whether the first line hangs out and the right side is
 * indented too. "&Indent" keeps the choices in the program's values;
 * Closing() tells the indent command which button closed the dialog.
 */
class frmIndent : public QDialog
{
    Q_OBJECT

public:
    /** The ways the dialog closes. */
    enum class Closing
    {
        Cancel,       ///< "&Cancel", Escape or the close box: nothing changes
        Indent,       ///< "&Indent": indent by the choices kept
        DeleteIndent, ///< "&Delete paragraph indentation"
    };

    /**
     * Loads the dialog: the option of the program's indent factor (one of
     * 0 or less becomes 1), the hanging box as last kept, the right box
     * unticked.
     */
    explicit frmIndent(QWidget *parent = nullptr);

    /** How the dialog closed; Cancel until it has. */
    Closing HowClosed() const { return m_closing; }

    /** The number of tab widths chosen, 1 .. 6. */
    int ChosenFactor() const;

public slots:
    /** "&Indent": keeps the factor and the two boxes in the program's values; closes. */
    void Indent();
    /** "&Delete paragraph indentation": closes for the indentation to be taken away. */
    void DeleteIndent();

private:
    QButtonGroup *m_options = nullptr;
    QCheckBox *m_chkHangingIndent = nullptr;
    QCheckBox *m_chkRightIndent = nullptr;
    Closing m_closing = Closing::Cancel;
};
