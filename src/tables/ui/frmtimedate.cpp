#include "frmtimedate.h"
