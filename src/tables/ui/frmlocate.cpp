#include "frmlocate.h"
