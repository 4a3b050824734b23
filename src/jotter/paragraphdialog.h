#pragma once

#include "paragraphedits.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class TextControl;

/**
 * "Paragraph": the indents, spacing, line spacing and alignment of the
 * paragraph at the editor's caret. OK writes what was changed to every
 * paragraph of the selection as one edit; what was left alone stays as
 * each paragraph has it.
 */
class ParagraphDialog : public QDialog
{
    Q_OBJECT

public:
    /** A dialog showing the paragraph at @p control's caret. */
    explicit ParagraphDialog(TextControl &control, QWidget *parent = nullptr);

    /** Shows the dialog for @p control and waits for it; true when it was accepted. */
    static bool Run(TextControl &control);

    /** Indents in centimetres; the first line's from the left indent, negative to hang. */
    QDoubleSpinBox *LeftBox() const { return m_left; }
    QDoubleSpinBox *RightBox() const { return m_right; }
    QDoubleSpinBox *FirstLineBox() const { return m_firstLine; }
    /** Space before and after the paragraph in points. */
    QDoubleSpinBox *BeforeBox() const { return m_before; }
    QDoubleSpinBox *AfterBox() const { return m_after; }
    /** "Single", "1.5 lines", "Double", "Exactly" (ParagraphValues::Spacing order). */
    QComboBox *SpacingBox() const { return m_spacing; }
    /** The line height of "Exactly", in points. */
    QDoubleSpinBox *ExactBox() const { return m_exact; }
    /** "Left", "Centre", "Right", "Justify" (ParagraphValues::Alignment order). */
    QComboBox *AlignmentBox() const { return m_alignment; }

    /** The values the controls show. */
    ParagraphValues Values() const;

    /** Writes what was changed to the paragraphs of the selection as one edit. */
    void Apply();
    /** Applies and closes. */
    void accept() override;

private:
    void Show(const ParagraphValues &values);

    TextControl &m_control;
    ParagraphValues m_opened; // as the controls showed them on opening
    QDoubleSpinBox *m_left = nullptr;
    QDoubleSpinBox *m_right = nullptr;
    QDoubleSpinBox *m_firstLine = nullptr;
    QDoubleSpinBox *m_before = nullptr;
    QDoubleSpinBox *m_after = nullptr;
    QComboBox *m_spacing = nullptr;
    QDoubleSpinBox *m_exact = nullptr;
    QComboBox *m_alignment = nullptr;
};
