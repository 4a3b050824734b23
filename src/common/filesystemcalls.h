#pragma once

#include <sys/types.h>

/**
 * The system calls a safe save makes on the file it saves, gathered so that a
 * test can make any one of them fail the way a disk or a folder would. Each
 * follows its system call: -1 with errno set on failure, except fallocate,
 * which returns the error number as posix_fallocate does.
 */
struct FileSystemCalls
{
    /** mkostemp(nameTemplate, O_CLOEXEC): the temporary file beside the saved one. */
    int (*makeTemporary)(char *nameTemplate);
    /** open(path, flags | O_CLOEXEC) of the saved file itself (in place, or a device). */
    int (*open)(const char *path, int flags);
    /** write(descriptor, data, size) of the new content (and of the old one, put back). */
    ssize_t (*write)(int descriptor, const void *data, size_t size);
    /** fdatasync(descriptor). */
    int (*fdatasync)(int descriptor);
    /** rename(from, to): the temporary file over the saved one. */
    int (*rename)(const char *from, const char *to);
    /** posix_fallocate(descriptor, offset, length): the room of a save in place. */
    int (*fallocate)(int descriptor, off_t offset, off_t length);
    /** ftruncate(descriptor, length). */
    int (*ftruncate)(int descriptor, off_t length);
};

/** The system's own calls. */
const FileSystemCalls &SystemFileCalls();

/** The calls saves use now: the system's own unless a test set others. */
const FileSystemCalls &FileCalls();

/**
 * Makes @p calls the ones saves use, until ResetFileCalls. Set it before the
 * save starts (a save on a worker thread reads them without a lock).
 */
void SetFileCalls(const FileSystemCalls &calls);

/** Goes back to the system's own calls. */
void ResetFileCalls();
