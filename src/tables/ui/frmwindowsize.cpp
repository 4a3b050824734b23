#include "frmwindowsize.h"
