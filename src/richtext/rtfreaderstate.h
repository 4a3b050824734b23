#pragma once

#include <QList>
#include <QString>
#include <QTextOption>

/** Where the text of an RTF group goes. */
enum class RtfDestination {
    Text,             ///< the document
    FontTable,        ///< \fonttbl entries
    ColorTable,       ///< \colortbl entries
    FieldInstruction, ///< a field's instruction (HYPERLINK "...")
    Picture,          ///< \pict data
};

/** The character properties in force, as the file gave them (indexes, half points). */
struct RtfCharState
{
    enum Underline { NoUnderline, SingleUnderline, DottedUnderline, DashedUnderline, WavyUnderline };
    enum Vertical { Baseline, Superscript, Subscript };
    enum Caps { NoCaps, AllCaps, SmallCaps };

    /** \fN; -1 is the document's default font (\deff). */
    int font = -1;
    /** \fsN: half points. */
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    Underline underline = NoUnderline;
    Vertical vertical = Baseline;
    Caps caps = NoCaps;
    /** Colour table indexes; 0 is automatic. */
    int foreground = 0;
    int background = 0;
    /** The target of the hyperlink field the text is the result of. */
    QString href;

    bool operator==(const RtfCharState &) const = default;
};

/** The paragraph properties in force; lengths in twips. */
struct RtfParagraphState
{
    enum Alignment { Left, Centre, Right, Justify };

    Alignment alignment = Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    /** \slN and \slmultN. */
    int lineSpacing = 0;
    bool lineMultiple = false;
    /** Tab stops so far (positions in pixels) and the kind the next \txN gets. */
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    /** \intbl or \itapN with N >= 1. */
    bool inTable = false;
    /** \pagebb: the paragraph starts a page. */
    bool pageBreakBefore = false;

    /** Whether @p other lays a paragraph out the same (the table flags aside). */
    bool SameLayout(const RtfParagraphState &other) const
    {
        return alignment == other.alignment && leftIndent == other.leftIndent &&
               rightIndent == other.rightIndent && firstIndent == other.firstIndent &&
               spaceBefore == other.spaceBefore && spaceAfter == other.spaceAfter &&
               lineSpacing == other.lineSpacing && lineMultiple == other.lineMultiple &&
               tabs == other.tabs && pageBreakBefore == other.pageBreakBefore;
    }
};

/** What an RTF group carries and restores when it closes. */
struct RtfGroupState
{
    RtfDestination destination = RtfDestination::Text;
    /** \ucN: how many fallback characters follow each \uN. */
    int unicodeSkip = 1;
    RtfCharState chars;
    RtfParagraphState paragraph;
    /** The group began a field (\field), a picture (\pict) or a font table entry. */
    bool opensField = false;
    bool opensPicture = false;
    bool opensFontEntry = false;
};
