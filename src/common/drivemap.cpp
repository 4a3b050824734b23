#include "drivemap.h"

#include <QFileInfo>

namespace {

QString DefaultRoot(QChar letter)
{
    // The system drive is the root of this system; the others are mount points
    // named after their letter, as an administrator would set them up in /mnt.
    if (letter == QLatin1Char('C'))
        return QStringLiteral("/");
    return QStringLiteral("/mnt/") + letter;
}

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

DriveMap::DriveMap() : m_rootOf(DefaultRoot) {}

DriveMap::DriveMap(RootFunction rootOf) : m_rootOf(std::move(rootOf)) {}

QString DriveMap::RootOf(QChar letter) const
{
    return m_rootOf(letter.toUpper());
}

bool DriveMap::IsDrivePath(const QString &path)
{
    return path.size() >= 2 && IsAsciiLetter(path.at(0)) && path.at(1) == QLatin1Char(':');
}

QString DriveMap::ToNative(const QString &path) const
{
    if (!IsDrivePath(path))
        return path;
    QString root = RootOf(path.at(0));
    QString rest = path.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    if (rest.isEmpty())
        return root;
    // A root gets no doubled separator: "/" + "Marrow" is "/Marrow", not "//Marrow".
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + rest;
}

bool DriveMap::FileExists(const QString &path) const
{
    if (path.isEmpty())
        return false;
    return QFileInfo(ToNative(path)).isFile();
}

bool DriveMap::FileOrFolderExists(const QString &path) const
{
    if (path.isEmpty())
        return false;
    return QFileInfo::exists(ToNative(path));
}
