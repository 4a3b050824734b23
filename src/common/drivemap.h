#pragma once

#include <QString>

#include <functional>

/**
 * Where the drive letters of the suite's paths live on this system.
 *
 * The launcher and the lister's quick view keep the suite's programs in drive-letter
 * form ("C:\Drive_G\Marrow\Marrow.exe"), because that is how the suite names an
 * installation. This system has no drive letters, so each letter stands for one folder:
 * by default C: is the root "/" and every other letter X: is the folder "/mnt/X". Only
 * existence checks and the actual start see the native form; the path rules themselves
 * work on the drive-letter form.
 */
class DriveMap
{
public:
    /** Gives the native folder of a drive letter (always upper case A to Z). */
    using RootFunction = std::function<QString(QChar letter)>;

    /** The mapping of this system: C: is "/", any other X: is "/mnt/X". */
    DriveMap();
    /** A mapping of our own, for example a folder per letter in a test tree. */
    explicit DriveMap(RootFunction rootOf);

    /** The native folder that stands for drive @p letter (upper or lower case). */
    QString RootOf(QChar letter) const;

    /** True when @p path starts with a drive letter and a colon ("G:\x", "G:"). */
    static bool IsDrivePath(const QString &path);

    /**
     * The native form of @p path: a drive-letter path becomes the letter's folder plus
     * the rest with "/" separators; any other path comes back unchanged.
     */
    QString ToNative(const QString &path) const;

    /** True when @p path (either form) names an existing file. */
    bool FileExists(const QString &path) const;

    /** True when @p path (either form) names an existing file or folder. */
    bool FileOrFolderExists(const QString &path) const;

private:
    RootFunction m_rootOf;
};
