#pragma once

#include <QString>

/** Why reading or writing a table file failed. */
enum class TableFileError
{
    None,
    NotFound,    ///< the file does not exist (or vanished before it was read)
    CannotRead,  ///< it exists but cannot be opened or read (rights, a folder, an I/O error)
    OutOfMemory, ///< too large for the memory at hand
    CannotWrite, ///< the new file could not be written; the old one is as it was
    UnknownForm  ///< a file of no known form (by its extension), or a save form that does not exist
};

/** A short English name of the error kind, for the command line and logs. */
QString TableFileErrorName(TableFileError error);
