#pragma once

#include <QString>

#include <optional>

class TextControl;

/** What a new text table looks like; the defaults are those of "Create a table". */
struct NewTextTable
{
    int rows = 4;
    int columns = 2;
    int cellWidth = 1800;  ///< twips, every cell
    int leftMargin = 200;  ///< twips from the text's left edge to the first cell
    int borderWidth = 15;  ///< twips
    int textOffset = 60;   ///< twips between a cell's border and its text, both sides
    bool firstLineDark = false;
    int firstLineBack = 0; ///< colour code, as stored (TextTableColours)
    int firstLineText = 0; ///< colour code, as stored
    bool alternateLines = false;
    int alternateColour = 0; ///< colour code, as stored
};

/** The look of a new table as the settings hold it, with @p rows, @p columns and @p cellWidth. */
NewTextTable NewTextTableFromSettings(int rows, int columns, int cellWidth);

/** The message for a value of @p table no table takes; nothing when all are fine. */
std::optional<QString> CheckNewTextTable(const NewTextTable &table);

/**
 * Inserts @p table at the caret of @p control as one edit and gives its id;
 * 0 when refused (the caret or selection in a table, or a size no table
 * has), with nothing changed. At the very start of the text the table gets
 * one empty paragraph before it. Every cell gets the width, border and
 * offsets; cells lie side by side from the left margin; the alternate rows
 * and the first row take their colours (the first row's text colour stays
 * for text typed there later). The caret ends at the start of cell (1, 1).
 */
int InsertTextTable(TextControl &control, const NewTextTable &table);
