#pragma once

#include <QString>
#include <Qt>
#include <optional>

class QTextBlockFormat;
class QXmlStreamReader;

/**
 * The paragraph properties of a .docx (w:pPr) that the document keeps:
 * alignment, indents and spacing in twips, a page break before, the style
 * and the list the paragraph belongs to. Levels merge as run properties do.
 */
struct DocxParagraphProperties
{
    std::optional<Qt::Alignment> alignment;
    std::optional<int> leftTwips;
    std::optional<int> rightTwips;
    std::optional<int> firstLineTwips; ///< negative for a hanging indent
    std::optional<int> beforeTwips;
    std::optional<int> afterTwips;
    std::optional<bool> pageBreakBefore;
    std::optional<int> outlineLevel;
    std::optional<int> numberingId;    ///< w:numId; 0 takes a paragraph out of its style's list
    std::optional<int> numberingLevel; ///< w:ilvl
    QString style;                     ///< w:pStyle, resolved by the styles

    /** Takes every property @p over sets. */
    void MergeFrom(const DocxParagraphProperties &over);

    /** Reads the w:pPr element the reader stands on to its end (its run properties are passed
     * over). */
    static DocxParagraphProperties Read(QXmlStreamReader &xml);

    /** Sets the properties that are set on @p format, lengths in pixels; @p inList leaves the left
     * indent to the list. */
    void ApplyTo(QTextBlockFormat &format, bool inList) const;
};
