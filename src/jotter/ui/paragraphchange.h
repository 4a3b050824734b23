#pragma once

#include <optional>

class TextControl;

/**
 * A change of the selected paragraphs' format by the indent and alignment
 * commands: each value that is set replaces the paragraphs' own; the
 * others stay as each paragraph has them. Lengths in twips.
 */
struct ParagraphChange
{
    /** 0 left, 1 right, 2 centred, 3 justified. */
    std::optional<int> alignment;
    std::optional<int> leftIndent;
    std::optional<int> rightIndent;
    /** From the left indent; negative hangs the first line out. */
    std::optional<int> firstLineIndent;

    bool operator==(const ParagraphChange &) const = default;
};

/**
 * "&Indent" of the indent dialog with the first tab stop at @p tabTwips:
 * left indent @p factor tab widths, justified, the right indent one tab
 * width when @p rightIndent, the first line hanging out by the left indent
 * when @p hanging. A factor of 0 or less takes the indentation away
 * (DeleteIndentChange()).
 */
ParagraphChange IndentChange(int tabTwips, int factor, bool hanging, bool rightIndent);

/** "&Delete paragraph indentation": justified, every indent 0. */
ParagraphChange DeleteIndentChange();

/**
 * The alignment dialog's choice @p choice (0 .. 3): left alignment also
 * takes every indent away; right, centred and justified change the
 * alignment only. Another value changes nothing.
 */
ParagraphChange AlignChange(int choice);

/** Applies @p change to every paragraph of @p control's selection, as one edit. */
void ApplyParagraphChange(TextControl &control, const ParagraphChange &change);

/** The alignment of the paragraph at @p control's caret: 0 left, 1 right, 2 centred, 3 justified. */
int ParagraphAlignment(const TextControl &control);
