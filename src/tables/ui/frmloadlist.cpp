#include "frmloadlist.h"
