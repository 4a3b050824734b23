#pragma once

// What the fuzz targets share: a check that names the promise a reader broke.

#include <cstdio>
#include <cstdlib>

/**
 * Ends the run as a crash when @p holds is false, naming @p promise (what a
 * caller of the reader relies on), so that libFuzzer keeps the input.
 */
inline void Require(bool holds, const char *promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "==fuzz== broken promise of the reader: %s\n", promise);
    std::fflush(stderr);
    std::abort();
}
