#include "tablelocate.h"

#include "messenger.h"

void LocateInTable(frmTBLchild &, qint16 &) { ShowNotAvailableYet(); }
