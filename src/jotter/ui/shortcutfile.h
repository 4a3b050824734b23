#pragma once

#include "safefile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

/**
 * The shortcut file: plain text, one shortcut per line, the whole line being
 * the shortcut's text. Lines end at CR LF, CR or LF; an empty line is an
 * empty shortcut. The file is ANSI text as the suite reads it (UTF-8 when
 * its bytes are valid UTF-8, else Windows-1252) and is written with CR LF
 * after every entry.
 */
namespace ShortcutFile {

/** How reading a shortcut file went. */
enum class ReadStatus
{
    Missing,    ///< no file at the path: nothing to read, nothing to say
    Unreadable, ///< a file is there but cannot be read
    Read        ///< the entries are those of the file
};

/** The outcome of Read(). */
struct ReadResult
{
    ReadStatus status = ReadStatus::Missing;
    QStringList entries; ///< in file order; empty unless Read
};

/** The entries held by the file bytes @p bytes; a last line without a line end counts too. */
QStringList Entries(QByteArrayView bytes);

/**
 * The file bytes for @p entries: each entry followed by CR LF, in
 * Windows-1252 while every character fits, else in UTF-8.
 */
QByteArray Bytes(const QStringList &entries);

/** Reads the shortcut file at @p path. */
ReadResult Read(const QString &path);

/** Saves @p entries to @p path; the old file stays until the new one is complete. */
FileResult Write(const QString &path, const QStringList &entries);

/**
 * The folder a file choice for @p shortcutFilePath starts in: the folder of
 * that file ("/" for a file in the root); empty for an empty path.
 */
QString StartFolder(const QString &shortcutFilePath);

/** The caption of the shortcut window for the file @p path. */
QString Caption(const QString &path);

} // namespace ShortcutFile
