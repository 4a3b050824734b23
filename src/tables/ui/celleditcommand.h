#pragma once

class frmTBLchild;

/** Edits the current cell of @p window's table in the cell editor window. */
void EditCellInWindow(frmTBLchild &window);
