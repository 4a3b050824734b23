#pragma once

#include "tablefind.h"

#include <QString>
#include <QtGlobal>

class frmTBLchild;
struct TableFindState;

/** The texts of finding in a table, exactly as the user sees them. */
namespace LocateTexts {

/** Shown (warning icon, OK, no title) when nothing after the current cell matches @p text. */
QString NoMatch(const QString &text);

/** Shown (warning icon, OK, no title) for a regular expression that is not valid. */
QString InvalidExpression(const QString &pattern, const QString &error);

/** Asked (information icon; Yes, No; no title) before the history list is emptied. */
QString ClearHistoryQuestion();

/** The caption of the progress bar while a long search runs. */
QString SearchCaption(const QString &text);

} // namespace LocateTexts

/**
 * Where find left a table window's current cell: the cell found, and the
 * cell made current for it (another one when the found cell's column is
 * hidden from view). Negative rows: find has not moved the current cell.
 */
struct LocateMark
{
    qint64 foundRow = -1;
    int foundCol = -1;
    qint64 shownRow = -1;
    int shownCol = -1;
};

/** A cell of a table (0-based); column -1 stands before the row's first cell. */
struct LocateCell
{
    qint64 row = 0;
    int col = -1;
};

/**
 * The cell a search starts after. With no current cell (negative row or
 * column) that is the place before the first cell, so the whole table is
 * searched. When the current cell is still the one find made current for
 * @p mark, the search goes on after the cell found then, so that a match in
 * a hidden column is not found again and again; otherwise it starts after
 * the current cell.
 */
LocateCell LocateScanStart(qint64 currentRow, int currentCol, const LocateMark &mark);

/** The comparison the find state asks for (case, whole cell, regular expression). */
TableFindOptions LocateOptions(const TableFindState &find);

/**
 * Finds the text of the find state in @p window's table after its current
 * cell and moves the current cell there; with @p ask on (or no text yet) the
 * find dialog asks for the text first. Nothing after the current cell
 * matching gives the "No match for this string !" message. A search through
 * many cells runs as long work (busy pointer, progress bar), so the windows
 * go on painting.
 */
void LocateInTable(frmTBLchild &window, qint16 &ask);
