#include "pathresolver.h"

#include <QDir>

namespace {

const QLatin1String kDriveFolderMark(":\\Drive_");

qsizetype LastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

/** The file name of @p path: the part after its last separator, or all of it. */
QString FileNameOf(const QString &path)
{
    return path.mid(LastSeparator(path) + 1);
}

bool IsLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

/** "X:\Drive_L" at the very start, L a drive letter. */
bool IsDriveFolderForm(const QString &path)
{
    return path.size() >= 10 && IsLetter(path.at(0)) &&
           QStringView(path).mid(1).startsWith(kDriveFolderMark) && IsLetter(path.at(9)) &&
           (path.size() == 10 || path.at(10) == QLatin1Char('\\'));
}

/** "X:\rest" or the bare drive "X:". */
bool IsDriveForm(const QString &path)
{
    return path.size() >= 2 && IsLetter(path.at(0)) && path.at(1) == QLatin1Char(':') &&
           (path.size() == 2 || path.at(2) == QLatin1Char('\\'));
}

} // namespace

QString FolderOfPath(const QString &path)
{
    const qsizetype separator = LastSeparator(path);
    if (separator < 0)
        return QString();
    if (separator == 0 && path.at(0) == QLatin1Char('/'))
        return QStringLiteral("/");
    return path.left(separator);
}

PathResolver::PathResolver(DriveMap drives, QString launcherFolder)
    : m_drives(std::move(drives)), m_launcherFolder(std::move(launcherFolder))
{
}

QString PathResolver::BesideLauncher(const QString &fileName) const
{
    return QDir(m_launcherFolder).filePath(fileName);
}

QString PathResolver::ResolveProgramPath(const QString &path) const
{
    const QString fileName = FileNameOf(path);

    if (!path.isEmpty() && m_drives.FileExists(path))
        return path;

    // A copy beside the launcher wins over every other place: that is how a single
    // program is tried out without installing the whole suite.
    if (!path.isEmpty() && !fileName.isEmpty()) {
        const QString beside = BesideLauncher(fileName);
        if (m_drives.FileExists(beside))
            return beside;
    }

    const QString mapped = MapDriveFolderPath(path);
    if (!mapped.isEmpty() && m_drives.FileExists(mapped))
        return mapped;

    if (!fileName.isEmpty()) {
        const QString oldPlace = QStringLiteral("C:\\Marrow\\") + fileName;
        if (m_drives.FileExists(oldPlace))
            return oldPlace;
    }

    if (!mapped.isEmpty() && !fileName.isEmpty() && !m_drives.FileExists(mapped))
        return BesideLauncher(fileName);
    return mapped;
}

QString PathResolver::MapDriveFolderPath(const QString &path) const
{
    if (path.isEmpty() || m_drives.FileOrFolderExists(path))
        return path;

    if (IsDriveFolderForm(path)) {
        // "C:\Drive_G\rest" -> "G:\rest"
        const QChar letter = path.at(9);
        const QString rest = path.mid(10);
        const QString mapped = letter + QLatin1Char(':') + rest;
        if (m_drives.FileOrFolderExists(mapped))
            return mapped;
        for (char16_t drive = u'C'; drive <= u'Z'; ++drive) {
            const QString candidate = QChar(drive) + kDriveFolderMark + letter + rest;
            if (m_drives.FileOrFolderExists(candidate))
                return candidate;
        }
        return mapped;
    }

    // "G:\rest" -> "C:\Drive_G\rest". A path in neither form (a native path, a bare
    // file name) has no other form and stays as it is.
    if (IsDriveForm(path))
        return QStringLiteral("C:\\Drive_") + path.at(0) + path.mid(2);
    return path;
}
