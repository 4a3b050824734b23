#include "frmresize.h"
