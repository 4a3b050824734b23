#pragma once

#include "delimitedimport.h"

class TextControl;

/** How putting delimited text into a new table went. */
enum class DelimitedTableOutcome
{
    Inserted,     ///< the table holds the text
    InsideTable,  ///< refused: the caret or selection is in a table; nothing changed
    TooLarge,     ///< refused: no table has that many rows, columns or cells; nothing changed
    Empty         ///< no lines: nothing to do
};

/**
 * Inserts a table of @p grid's rows and columns at the caret of @p control
 * and writes its cells, as one edit. With @p alternateLines the odd rows
 * take the text's background and the even rows @p alternateColour (a
 * colour code).
 */
DelimitedTableOutcome InsertDelimitedTable(TextControl &control, const DelimitedImport::Grid &grid,
                                           bool alternateLines, int alternateColour);
