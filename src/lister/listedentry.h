#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

/** One file of a listing. */
struct ListedEntry
{
    /** The name to show; bytes that are no valid UTF-8 show as U+FFFD. */
    QString name;
    /** The name's bytes as the folder holds them (use these for every file operation). */
    QByteArray rawName;
    qint64 size = 0;
    /** Local time of the last write; invalid when the file could not be examined. */
    QDateTime modified;
    /** False: the name cannot be decoded, or the file vanished / cannot be stat'ed. */
    bool usable = true;
};

Q_DECLARE_METATYPE(ListedEntry)
