#pragma once

#include <QTextBlockFormat>

/**
 * The paragraph dialog's values and how they map onto a paragraph's block
 * format, free of widgets. Indents are twips, spacing is points; the block
 * format keeps lengths in pixels of 15 twips.
 */
struct ParagraphValues
{
    /** The line spacings the dialog offers. */
    enum class Spacing { Single, OneAndHalf, Double, Exactly };
    /** The alignments the dialog offers. */
    enum class Alignment { Left, Centre, Right, Justify };

    int leftTwips = 0;
    int rightTwips = 0;
    int firstLineTwips = 0; ///< from the left indent; negative hangs
    double beforePoints = 0;
    double afterPoints = 0;
    Spacing spacing = Spacing::Single;
    double exactPoints = 12; ///< the line height of Spacing::Exactly
    Alignment alignment = Alignment::Left;

    bool operator==(const ParagraphValues &) const = default;

    /**
     * The values of a paragraph of format @p format. A proportional spacing
     * shows as the nearest offered; a fixed or minimum height as Exactly;
     * a leading or trailing alignment as Left or Right.
     */
    static ParagraphValues Of(const QTextBlockFormat &format);

    /**
     * A format that, merged into a paragraph, sets what differs from
     * @p before in these values and leaves all else as the paragraph has it.
     * Spacing counts as changed when the choice or, for Exactly, its height
     * differs.
     */
    QTextBlockFormat ChangesFrom(const ParagraphValues &before) const;
};
