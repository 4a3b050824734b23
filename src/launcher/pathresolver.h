#pragma once

#include "drivemap.h"

#include <QString>

/**
 * The folder part of @p path: everything before its last separator ("\" or "/"), without
 * that separator; empty when the path holds none. The native root keeps its "/", so a
 * program lying in "/" gets "/" and not an empty folder.
 */
QString FolderOfPath(const QString &path);

/**
 * Finds where a suite program really is.
 *
 * An installation lives either on its own drive ("G:\Marrow\...") or, copied to another
 * machine, in a folder "Drive_G" on some drive ("C:\Drive_G\Marrow\..."). A copy of the
 * program beside the launcher, and the old place "C:\Marrow", are tried as well.
 * Paths in drive-letter form are checked through the drive map; the launcher's own
 * folder is a native folder.
 */
class PathResolver
{
public:
    /** Resolves against @p drives, with @p launcherFolder the native folder of the launcher. */
    PathResolver(DriveMap drives, QString launcherFolder);

    /**
     * Where the program of @p path is, first match wins: the path itself; the same file
     * name beside the launcher; the other form of the path (MapDriveFolderPath);
     * "C:\Marrow" plus the file name. When none exists the result is the name beside the
     * launcher, which then simply fails to start.
     */
    QString ResolveProgramPath(const QString &path) const;

    /**
     * Translates between the two forms of a suite path. "C:\Drive_G\rest" becomes
     * "G:\rest" when that exists, else the first existing "X:\Drive_G\rest" for X from
     * C to Z, else "G:\rest". "G:\rest" becomes "C:\Drive_G\rest". An empty or existing
     * path, and a path in neither form, comes back unchanged.
     */
    QString MapDriveFolderPath(const QString &path) const;

    /** The drive map the rules check existence through. */
    const DriveMap &Drives() const { return m_drives; }

    /** The launcher's own (native) folder. */
    const QString &LauncherFolder() const { return m_launcherFolder; }

private:
    QString BesideLauncher(const QString &fileName) const;

    DriveMap m_drives;
    QString m_launcherFolder;
};
