#include "loadedtables.h"

#include "messenger.h"

void ShowLoadedTables() { ShowNotAvailableYet(); }
void ShowTableInformation(frmTBLchild &) { ShowNotAvailableYet(); }
