#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

/** The bytes of the file at @p path; "<unreadable>" when it cannot be read. */
inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

/** Writes @p bytes as the whole file at @p path; false when that fails. */
inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
