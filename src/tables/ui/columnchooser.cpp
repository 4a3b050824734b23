#include "columnchooser.h"
