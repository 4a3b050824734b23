#pragma once

#include <QString>

#include <optional>

class frmTBLchild;

/**
 * The text a cell holds after the cell editor closed: @p accepted is the
 * editor's result (DialogAccepted: 0 leaves the cell, 1 appends the box text
 * after one space, 2 replaces the cell's text), @p edited the box text handed
 * back. None when the cell stays as it was, also for a box text that is
 * empty or spaces only (the editor never clears a cell).
 */
std::optional<QString> EditedCellText(const QString &former, const QString &edited,
                                      qint16 accepted);

/**
 * Edits the current cell of @p window's table in the cell editor window
 * (frmEdOptions) and writes the result through the grid's model, so the
 * grid keeps its rows in view and its current cell. On the new-row line an
 * edited text appends a row, as typing there does.
 */
void EditCellInWindow(frmTBLchild &window);
