#pragma once

#include <QString>

#include <optional>

class TextControl;

/** The measures of a text table as "Alter table parameters" shows them, twips. */
struct TextTableParams
{
    int leftMargin = 0;  ///< the first cell's position of the last row reaching further right
    int columnWidth = 0; ///< the widest cell
    int textOffset = 0;  ///< the largest text offset
    int borderWidth = 0; ///< the widest border
    QString columnWidths; ///< row 1's widths: "1: 1800; 2: 1800; "
};

/** Reads the measures of table @p table of @p control (all 0 for no such table). */
TextTableParams ReadTextTableParams(const TextControl &control, int table);

/** The changes "Alter table parameters" makes: what is ticked and the values to apply. */
struct TextTableChanges
{
    bool allWidths = false;        ///< every cell gets @c width
    bool thisColumnWidth = false;  ///< the cells of the caret's column get @c width
    bool leftMargin = false;       ///< each row's cells lie side by side from @c margin
    bool textOffset = false;
    bool borderWidth = false;
    bool backColour = false;       ///< the caret's cell, or its row or column, gets @c colour
    bool entireRow = false;
    bool entireColumn = false;
    int width = 0;
    int margin = 0;
    int offset = 0;
    int border = 0;
    int colour = 0; ///< colour code
    int caretRow = 0;
    int caretColumn = 0;
};

/** The message for a value to apply that no table takes; values not ticked are not looked at. */
std::optional<QString> CheckTableChanges(const TextTableChanges &changes);

/** Applies @p changes to every cell of table @p table of @p control, as one edit. */
void ApplyTableParams(TextControl &control, int table, const TextTableChanges &changes);

/**
 * Centres table @p table between the page's side margins, as one edit: row
 * 1's width decides the offset, and each row's cells lie side by side from
 * it.
 */
void CentreTextTable(TextControl &control, int table);
