#pragma once

class frmTBLchild;

/** The list of loaded tables; the table chosen there comes to the front, maximized. */
void ShowLoadedTables();
/** The information window on @p window's table. */
void ShowTableInformation(frmTBLchild &window);
