#pragma once

#include <QString>

/** The messages of the jotter's table commands and dialogs, word for word. */
namespace TextTableTexts {

/** A new table refused because the caret is in a table. */
QString CaretInsideTable();
/** "&Edit table" away from a single table cell. */
QString NotWithinTable();
/** "Alter parameters" away from any table. */
QString NotPositionedInTable();
/** The question before the selected table rows go. */
QString DeleteRowsQuestion();
/** The question before delimited text becomes a table of @p lines rows and @p columns columns. */
QString ImportQuestion(int lines, int columns);
/** The advice of the import's "&Help". */
QString ImportHelp();
/** The notice after delimited lines went to the clipboard. */
QString ClipboardNotice();

} // namespace TextTableTexts
