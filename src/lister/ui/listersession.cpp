#include "listersession.h"

namespace {
ListerSession g_session;
}

ListerSession &Lister() { return g_session; }

void ResetLister() { g_session = ListerSession(); }
