#include "shortcutfile.h"

#include "textcodec.h"
#include "textlines.h"

#include <QFile>
#include <QFileInfo>

namespace ShortcutFile {

QStringList Entries(QByteArrayView bytes)
{
    return SplitTextLines(DecodeText(bytes).text);
}

QByteArray Bytes(const QStringList &entries)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (const QString &entry : entries)
        text += entry + crlf;
    return EncodeText(text, EncodingForWriting(text, TextEncoding::Ansi));
}

ReadResult Read(const QString &path)
{
    ReadResult result;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return result;
    QFile file(path);
    result.status = ReadStatus::Unreadable;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return result;
    result.status = ReadStatus::Read;
    result.entries = Entries(bytes);
    return result;
}

FileResult Write(const QString &path, const QStringList &entries)
{
    return WriteFileSafely(path, Bytes(entries));
}

QString StartFolder(const QString &shortcutFilePath)
{
    if (shortcutFilePath.isEmpty())
        return QString();
    return QFileInfo(shortcutFilePath).absolutePath();
}

QString Caption(const QString &path)
{
    return QStringLiteral("File: ") + path;
}

} // namespace ShortcutFile
