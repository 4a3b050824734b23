/*
 * Finds the Glyphscout program, preferring copies near the program folder to one on PATH, and
 * searches a list of names for a text.
 */
#include "listerstart.h"

#include "programfolder.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool IsProgramFile(const QString &path)
{
    const QFileInfo info(path);
    // Folders usually carry the execute permission too, so isFile is needed to reject them.
    return info.isFile() && info.isExecutable();
}

} // namespace

QString FindGlyphscout(const QString &programFolder)
{
    if (!programFolder.isEmpty()) {
        const QString inOwnFolder =
            JoinPath(programFolder, QStringLiteral("Glyphscout/glyphscout"));
        if (IsProgramFile(inOwnFolder))
            return inOwnFolder;
        const QString beside = JoinPath(programFolder, QStringLiteral("glyphscout"));
        if (IsProgramFile(beside))
            return beside;
    }
    return QStandardPaths::findExecutable(QStringLiteral("glyphscout"));
}

qsizetype FindInNames(const QStringList &names, qsizetype from, const QString &text)
{
    if (text.isEmpty())
        return -1;
    // A negative start means row 0; a start past the end finds nothing, as the search does not
    // wrap.
    for (qsizetype row = std::max<qsizetype>(from, 0); row < names.size(); ++row) {
        if (names.at(row).contains(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}
