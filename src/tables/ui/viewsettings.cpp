#include "viewsettings.h"

#include "messenger.h"

void ChooseFieldsToView(frmTBLchild &) { ShowNotAvailableYet(); }
void ResizeTableCells(frmTBLchild &) { ShowNotAvailableYet(); }
void ChooseTableColour(frmTBLchild &) { ShowNotAvailableYet(); }
void SetScreenSize(frmTBLchild &) { ShowNotAvailableYet(); }
