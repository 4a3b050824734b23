#pragma once

#include <QByteArray>
#include <QString>

/**
 * What the path of an input names, as the readers take it. "-" is standard
 * input; symbolic links are followed.
 */
enum class InputNature
{
    Missing,     ///< nothing there (or a link to nothing)
    RegularFile, ///< a file the readers read as they always do
    Folder,
    Stream,      ///< standard input or a FIFO: read to its end, its size unknown before
    Other,       ///< a device or a socket: never read (it may never end)
};

/** The path of standard input, as a command line names it. */
inline bool IsStandardInput(const QString &path) { return path == QLatin1String("-"); }

/** What @p path names. */
InputNature NatureOfInput(const QString &path);

/** The words a reader refuses an input with that is not a regular file. */
QString NotARegularFileReason(InputNature nature);

/** All bytes of a stream, or why there are none. */
struct StreamBytes
{
    bool ok = false;
    QByteArray bytes;
    QString reason; ///< the system's words, or that the stream is longer than allowed
};

/**
 * Reads the stream @p path (standard input for "-", else a FIFO) to its
 * end, at most @p limit bytes: a longer stream is refused as soon as it
 * goes past the limit, so the memory never holds more than that.
 */
StreamBytes ReadWholeStream(const QString &path, qint64 limit);
