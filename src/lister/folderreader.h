#pragma once

#include "listedentry.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <functional>

/** The patterns of a pattern box text, split on ";" only, trimmed; "*.*" (and "*") mean every file.
 */
QStringList SplitPatterns(const QString &patternText);

/**
 * True when @p name matches one of @p patterns (wildcards * and ?, letter case ignored).
 * "*.*" and "*" match every name, with or without an extension; no patterns at all
 * match every name too.
 */
bool MatchesPatterns(QStringView name, const QStringList &patterns);

/** What one listing found. */
struct FolderListing
{
    QString folder;
    /** The files read (all of them, or those read before a stop). */
    QList<ListedEntry> entries;
    /** Matching files the folder holds (known before the sizes are read). */
    qsizetype totalFiles = 0;
    /** Names to report: not decodable, or not found when stat'ed. */
    QStringList problemNames;
    /** Cut short by Stop. */
    bool stopped = false;
    /** The folder could not be opened (reason); empty when it could. */
    QString error;
};

Q_DECLARE_METATYPE(FolderListing)

/**
 * Lists the files (regular files and links to them; hidden ones too; no folders, sockets,
 * devices) of @p folder whose names match @p patternText, with opendir/readdir/stat.
 * @p stop is polled between files; @p progress(done, total) is called at most every ~30 ms
 * (and once with done 0 as soon as the total is known). Entries come back unsorted.
 * A link that leads nowhere is listed as unusable and reported, like a file that vanished.
 */
FolderListing ReadFolderFiles(const QString &folder, const QString &patternText,
                              const std::atomic_bool *stop = nullptr,
                              const std::function<void(qsizetype, qsizetype)> &progress = {});

/**
 * The subfolders of @p folder (full paths, no "." / "..", links to folders included),
 * sorted by name ignoring case. Hidden folders are included; folders whose names are no
 * valid UTF-8 are left out, since no path of ours could reach them.
 */
QStringList ReadSubfolders(const QString &folder);

/** True when @p folder has at least one subfolder (stops at the first). */
bool HasSubfolders(const QString &folder);
