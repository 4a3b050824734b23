#include "scoutmessages.h"

namespace {
const QString kBreak = QStringLiteral("\r\n");
}

namespace ScoutMessages {

QString MissingSettings(const QString &path)
{
    return QStringLiteral("Cannot locate the following program/file:") + kBreak + kBreak + path + kBreak + kBreak +
           QStringLiteral("Check the path before the name and see whether") + kBreak +
           QStringLiteral("the program/file exists on your hard disk.");
}

QString SaveFailed(const QString &path, const QString &reason)
{
    const QString shownPath =
        path.trimmed().isEmpty() ? QStringLiteral("( no name specified or name is empty ! )") : path;
    const QString shownReason =
        reason.isEmpty() ? QStringLiteral("(unknown)") : QLatin1Char('"') + reason + QLatin1Char('"');
    return QStringLiteral("Cannot save this file :") + kBreak + kBreak + shownPath + kBreak + kBreak +
           QStringLiteral("The error was probably triggered for the following reason : ") + kBreak + kBreak +
           shownReason + kBreak;
}

} // namespace ScoutMessages
