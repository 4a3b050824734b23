/*
 * Holds two tables of plain function pointers: a constant one that forwards to the system, and a
 * current one that starts as its copy and that FileCalls hands out by reference. Setting or
 * resetting overwrites the current table whole, so a reference taken earlier sees the new calls
 * too.
 */
#include "filesystemcalls.h"

#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Entries match the struct's fields by position. O_CLOEXEC keeps programs started meanwhile from
// inheriting the descriptors.
const FileSystemCalls kSystemCalls{
    [](char *nameTemplate) { return ::mkostemp(nameTemplate, O_CLOEXEC); },
    [](const char *path, int flags) { return ::open(path, flags | O_CLOEXEC); },
    [](int descriptor, const void *data, size_t size) { return ::write(descriptor, data, size); },
    [](int descriptor) { return ::fdatasync(descriptor); },
    [](const char *from, const char *to) { return ::rename(from, to); },
    [](int descriptor, off_t offset, off_t length) {
        return ::posix_fallocate(descriptor, offset, length);
    },
    [](int descriptor, off_t length) { return ::ftruncate(descriptor, length); },
};

// One set for the whole program: the tests that change it put it back in their cleanup.
FileSystemCalls g_calls = kSystemCalls;

} // namespace

const FileSystemCalls &SystemFileCalls()
{
    return kSystemCalls;
}

const FileSystemCalls &FileCalls()
{
    return g_calls;
}

void SetFileCalls(const FileSystemCalls &calls)
{
    g_calls = calls;
}

void ResetFileCalls()
{
    g_calls = kSystemCalls;
}
