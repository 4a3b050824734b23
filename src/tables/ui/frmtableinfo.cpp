#include "frmtableinfo.h"
