#include "filemessages.h"

#include "messenger.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {
const QString kBreak = QStringLiteral("\r\n");
}

namespace FileMessageTexts {

QString MissingFile(const QString &path)
{
    return QStringLiteral("Cannot locate the following program/file:") + kBreak + kBreak + path +
           kBreak;
}

QString ReadError(const QString &path)
{
    return QStringLiteral("Error reading this file :") + kBreak + kBreak + path + kBreak;
}

QString FileError(const QString &path, const QString &action, const QString &reason)
{
    const QString shownPath = path.trimmed().isEmpty()
                                  ? QStringLiteral("( no name specified or name is empty ! )")
                                  : path;
    const QString shownAction = action.isEmpty() ? QStringLiteral("save") : action;
    const QString shownReason = reason.isEmpty()
                                    ? QStringLiteral("(unknown)")
                                    : QLatin1Char('"') + reason + QLatin1Char('"');
    const QStringList lines = {
        QStringLiteral("Cannot ") + shownAction + QStringLiteral(" this file :"),
        QString(),
        shownPath,
        QString(),
        QStringLiteral("The error was probably triggered for the following reason : "),
        QString(),
        shownReason,
        QString(),
        QStringLiteral("Maybe permission to write to disk is not available here. Remember"),
        QStringLiteral("that with Windows NT/2000 you must log on as \"administrator\"."),
        QString(),
        QStringLiteral("Check that the file in question in not \"Read-Only\". You can alter this"),
        QStringLiteral("setting from within the Windows Explorer. Select file(s) and then choose"),
        QStringLiteral("\"File\", \"Properties\" and look at \"Attributes\"."),
    };
    return lines.join(kBreak) + kBreak;
}

} // namespace FileMessageTexts

void ReportMissingFile(QString &path)
{
    if (path.isEmpty())
        path = QStringLiteral("( Filename empty! )");
    ShowMessage(MessageIcon::Warning, FileMessageTexts::MissingFile(path),
                QDir::toNativeSeparators(QDir::currentPath()));
    // A wait cursor left by the caller would hang over the message's aftermath.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

void ReportMissingFile(const QString &path)
{
    QString copy = path;
    ReportMissingFile(copy);
}

void ReportReadError(const QString &path)
{
    ShowMessage(MessageIcon::Warning, FileMessageTexts::ReadError(path));
}

void ReportFileError(const QString &path, const QString &action, const QString &reason)
{
    ShowMessage(MessageIcon::Error, FileMessageTexts::FileError(path, action, reason));
}

bool RemoveFile(const QString &path, bool quiet)
{
    if (path.isEmpty() || !QFile::exists(path))
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    if (!quiet)
        ReportFileError(path, QStringLiteral("delete"), file.errorString());
    return false;
}
