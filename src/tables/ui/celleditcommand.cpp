#include "celleditcommand.h"

#include "messenger.h"

void EditCellInWindow(frmTBLchild &) { ShowNotAvailableYet(); }
