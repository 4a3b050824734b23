#pragma once

class frmTBLchild;

/** "Columns to view": the column chooser over @p window's grid. */
void ChooseFieldsToView(frmTBLchild &window);
/** "Resize table cells": the row-height and column-width levels of @p window's table. */
void ResizeTableCells(frmTBLchild &window);
/** "Colour for table": the colour of all grids, applied to @p window's at once. */
void ChooseTableColour(frmTBLchild &window);
/** "Set screen size": one of the main window's layouts on the screen. */
void SetScreenSize(frmTBLchild &window);
