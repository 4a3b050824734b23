#include "frmedoptions.h"
