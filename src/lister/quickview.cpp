#include "quickview.h"

#include "programfolder.h"

#include <QDir>

namespace {

const QLatin1String kDriveFolderMark(":\\Drive_");
const QLatin1String kOfficeProgram("soffice");

/** One row of the quick-view table: the extensions and who shows them. */
struct QuickViewRow
{
    std::initializer_list<const char *> extensions;
    QuickViewKind kind;
    const char *program;
};

// Tested in this order; the first row whose extension ends the path decides.
const QuickViewRow kRows[] = {
    {{".JPG", ".JPEG", ".GIF", ".TIF", ".BMP", ".ICO", ".PNG"},
     QuickViewKind::SuiteProgram,
     "C:\\Drive_G\\Marrow\\Hoardix\\Pictara\\Pictara.exe"},
    {{".DBF"}, QuickViewKind::SuiteProgram, "C:\\Drive_G\\Marrow\\Cartulo\\Cartulo.exe"},
    {{".RTF"}, QuickViewKind::SuiteProgram, "C:\\Drive_G\\Marrow\\Scrivel\\Scrivel.exe"},
    // Every office document goes to the one office suite of this system.
    {{".DOC", ".DOCX"}, QuickViewKind::OfficeProgram, "soffice"},
    {{".PPT", ".PPTX"}, QuickViewKind::OfficeProgram, "soffice"},
    {{".PUB"}, QuickViewKind::OfficeProgram, "soffice"},
    {{".XLS", ".XLSX"}, QuickViewKind::OfficeProgram, "soffice"},
    {{".MDB", ".ACCDB"}, QuickViewKind::OfficeProgram, "soffice"},
    {{".HTM", ".HTML", ".ASP", ".PHP", ".CGI"},
     QuickViewKind::SuiteProgram,
     "C:\\Drive_G\\Marrow\\Roamlet\\Roamlet.exe"},
    {{".WAV", ".MP3"},
     QuickViewKind::SuiteProgram,
     "C:\\Drive_G\\Marrow\\Hoardix\\Sonavo\\Sonavo.exe"},
    {{".EXE"}, QuickViewKind::RunFile, ""},
    {{".MPG", ".MPG4", ".MPEG", ".WMV", ".FLV", ".AVI"}, QuickViewKind::Nothing, ""},
};

const char *const kTextTool = "C:\\Drive_G\\Marrow\\Quirel\\Quirel.exe";

bool IsLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

/** The file name with its leading separator: the part of @p path from its last "\" or "/" on. */
QString SeparatorAndName(const QString &path)
{
    const qsizetype last =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return last < 0 ? QLatin1Char('\\') + path : path.mid(last);
}

/** "X:\Drive_" + the first letter of @p path + @p path from its third character on. */
QString MirrorOnDrive(QChar drive, const QString &path)
{
    return drive + kDriveFolderMark + path.at(0) + path.mid(2);
}

/** The drive letter whose folder holds @p nativeFolder (the deepest such folder); none: a null
 * QChar. */
QChar DriveOfFolder(const QString &nativeFolder, const DriveMap &drives)
{
    QChar best;
    qsizetype bestLength = -1;
    const QString folder = QDir::cleanPath(nativeFolder);
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const QString root = QDir::cleanPath(drives.RootOf(QChar(letter)));
        if (root.isEmpty())
            continue;
        const bool holds = root == QLatin1String("/") || folder == root ||
                           folder.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = QChar(letter);
            bestLength = root.size();
        }
    }
    return best;
}

} // namespace

QuickViewChoice QuickViewFor(const QString &path)
{
    const QString upper = path.toUpper();
    for (const QuickViewRow &row : kRows) {
        for (const char *extension : row.extensions) {
            if (upper.endsWith(QLatin1String(extension)))
                return QuickViewChoice{row.kind, QString::fromLatin1(row.program)};
        }
    }
    return QuickViewChoice{QuickViewKind::TextTool, QString::fromLatin1(kTextTool)};
}

QString FindSuiteProgram(const QString &programPath, const QString &latticaFolder,
                         const DriveMap &drives)
{
    if (programPath.isEmpty())
        return QString();
    QStringList candidates{programPath,
                           QStringLiteral("C:\\Marrow") + SeparatorAndName(programPath)};
    if (DriveMap::IsDrivePath(programPath)) {
        for (char16_t letter = u'C'; letter <= u'Z'; ++letter)
            candidates.append(MirrorOnDrive(QChar(letter), programPath));
        // Lattica's own drive, which may lie outside C to Z.
        const QChar ownDrive = DriveOfFolder(latticaFolder, drives);
        if (!ownDrive.isNull())
            candidates.append(MirrorOnDrive(ownDrive, programPath));
    }
    if (!latticaFolder.isEmpty()) {
        candidates.append(JoinPath(latticaFolder, SeparatorAndName(programPath).mid(1)));
    }
    for (const QString &candidate : candidates) {
        if (drives.FileExists(candidate))
            return drives.ToNative(candidate);
    }
    return QString();
}

QString ResolveSuitePath(const QString &path, const DriveMap &drives)
{
    QString resolved = path;
    // A bare name is a file of the current folder.
    if (resolved.size() > 1 && !resolved.contains(QLatin1Char('\\')) &&
        !resolved.contains(QLatin1Char('/')))
        resolved = JoinPath(QDir::currentPath(), resolved);

    // A mirror "E:\Drive_C\Dir\F" that is not there may be the original "C:\Dir\F".
    if (!drives.FileOrFolderExists(resolved) && resolved.indexOf(kDriveFolderMark) >= 1 &&
        resolved.size() > 9 && IsLetter(resolved.at(9)))
        resolved = resolved.at(9) + QLatin1Char(':') + resolved.mid(10);

    if (!drives.FileOrFolderExists(resolved) && DriveMap::IsDrivePath(resolved)) {
        for (char16_t letter = u'C'; letter <= u'Z'; ++letter) {
            const QString mirror = MirrorOnDrive(QChar(letter), resolved);
            if (drives.FileOrFolderExists(mirror))
                return drives.ToNative(mirror);
        }
    }
    return drives.ToNative(resolved);
}
