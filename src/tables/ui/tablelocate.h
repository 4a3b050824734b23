#pragma once

#include <QtGlobal>

class frmTBLchild;

/**
 * Finds the text of the find state in @p window's table after its current
 * cell and moves the current cell there; with @p ask on (or no text yet) the
 * find dialog asks for the text first.
 */
void LocateInTable(frmTBLchild &window, qint16 &ask);
