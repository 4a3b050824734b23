#include "helpfileinfo.h"

#include <QDir>
#include <QFileInfo>

QString GroupedByThousands(qint64 bytes)
{
    if (bytes == 0)
        return {};
    QString digits = QString::number(bytes < 0 ? -bytes : bytes);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return bytes < 0 ? QStringLiteral("-") + digits : digits;
}

HelpFileInfo DescribeHelpFile(const QString &path, const QDateTime &now,
                              const QString &currentFolder, const QLocale &locale)
{
    const QFileInfo file(path);
    HelpFileInfo info;
    info.name = QStringLiteral("Name   ") + file.fileName().toUpper();
    info.archived = QStringLiteral("Archived   ") +
                    locale.toString(file.lastModified(), QStringLiteral("dd.MM.yyyy  hh:mm:ss"));
    info.size = QStringLiteral("File size   ") + GroupedByThousands(file.size());
    info.folder = QStringLiteral("Folder   ") + QDir::toNativeSeparators(currentFolder);
    info.time = QStringLiteral("Time   ") + now.time().toString(QStringLiteral("hh:mm:ss"));
    info.date =
        QStringLiteral("Date   ") + locale.toString(now.date(), QStringLiteral("dddd, MMM d yyyy"));
    return info;
}
