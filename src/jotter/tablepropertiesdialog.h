#pragma once

#include "tableedits.h"

#include <QColor>
#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class TextControl;

/**
 * "Table properties": the width, text offset, border width and background
 * of the cell at the editor's caret, and which cells a change goes to (the
 * cell, its row, its column or the whole table). OK writes what was changed
 * to those cells as one edit and keeps every row touched side by side;
 * what was left alone stays as each cell has it.
 */
class TablePropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    /** A dialog for the cell at @p control's caret; with no table there, OK changes nothing. */
    explicit TablePropertiesDialog(TextControl &control, QWidget *parent = nullptr);

    /**
     * Shows the dialog for the table at @p control's caret and waits for it.
     * False, showing nothing, when the caret is in no table.
     */
    static bool Run(TextControl &control);

    /** The cell's width in centimetres. */
    QDoubleSpinBox *WidthBox() const { return m_width; }
    /** The space between the borders and the text, left and right, in centimetres. */
    QDoubleSpinBox *OffsetBox() const { return m_offset; }
    /** The border width in twips. */
    QSpinBox *BorderBox() const { return m_border; }
    QCheckBox *NoColourBox() const { return m_noColour; }
    QPushButton *ColourButton() const { return m_colourButton; }

    QColor Colour() const { return m_colour; }
    /** Takes @p colour as the background, as choosing it from the colour button does. */
    void SetColour(const QColor &colour);

    TableEdits::Scope Scope() const;
    void SetScope(TableEdits::Scope scope);

    /** What the controls change against the cell's values on opening. */
    TableEdits::Changes Changes() const;

    /** Writes the changes to the cells of the scope as one edit. */
    void Apply();
    /** Applies and closes. */
    void accept() override;

private:
    void ChooseColour();
    void ShowColour();

    TextControl &m_control;
    int m_table = 0;
    int m_row = 0;
    int m_column = 0;
    QDoubleSpinBox *m_width = nullptr;
    QDoubleSpinBox *m_offset = nullptr;
    QSpinBox *m_border = nullptr;
    QCheckBox *m_noColour = nullptr;
    QPushButton *m_colourButton = nullptr;
    QButtonGroup *m_scopes = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QColor m_colour;
    // The values on opening, as the controls showed them.
    int m_widthTwips = 0;
    int m_offsetTwips = 0;
    int m_borderTwips = 0;
    int m_background = -1;
};
