#include "progressdisplay.h"

namespace {
ProgressDisplay *g_display = nullptr;
}

ProgressDisplay *ProgressHost()
{
    return g_display;
}

void SetProgressHost(ProgressDisplay *display)
{
    g_display = display;
}
