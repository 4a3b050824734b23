#pragma once

#include "tableslot.h"
#include "tablewrite.h"
#include "workprogress.h"

#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <vector>

/**
 * The dBASE III file of a table (version 3, character fields only, no memo):
 * a 32-byte header, a 32-byte descriptor per column, the bytes 13 and 0, a
 * record per row (a space, then each field padded with spaces) and the byte
 * 26 at the end. Numbers are little-endian.
 */
namespace Dbf {

/** The encoding of the file: Windows-1252 when it holds every character of the table, else UTF-8. */
TextEncoding EncodingFor(const TableSlot &slot);

/**
 * The field length of each column: the longest cell, in bytes of @p encoding
 * (without trailing line breaks and outer spaces), plus 4; at most 254.
 */
std::vector<int> FieldLengths(const TableSlot &slot, TextEncoding encoding);

/** @p bytes cut to at most @p limit bytes, never inside a UTF-8 sequence when @p encoding is UTF-8. */
QByteArrayView CutTo(QByteArrayView bytes, qint64 limit, TextEncoding encoding);

/** The 32-byte header: version, the date's year (its last two digits), month and day, counts and lengths. */
QByteArray Header(QDate date, qint64 records, int columns, int recordLength);

/** The 32-byte descriptor of a character field named @p name (cut to 10 bytes) of @p length bytes. */
QByteArray FieldDescriptor(QByteArrayView name, int length, TextEncoding encoding);

/**
 * The field names of @p captions in @p encoding: each caption without its
 * trailing spaces, cut to 10 bytes. A name that an earlier field already has
 * (compared as dBASE readers do: without case, trailing spaces aside) gets
 * "_2", "_3" ... within its 10 bytes, never a name another field has; the
 * first of them keeps its name, and captions that differ give their names
 * unchanged.
 */
std::vector<QByteArray> FieldNames(const QStringList &captions, TextEncoding encoding);

/** Writes the file of @p slot, dated @p date, to @p out; reports rows to @p progress. False when a write failed. */
bool Write(const TableSlot &slot, QDate date, QIODevice &out, WorkProgress *progress = nullptr);

/** Write to @p path, written safely: on failure the old file stays and the reason comes back. */
TableWriteResult Save(const TableSlot &slot, const QString &path, QDate date, WorkProgress *progress = nullptr);

/**
 * The name a database of the table at @p tablePath is proposed under: the
 * file name's extension replaced by "dbf" (a dot in a folder name is no
 * extension), or ".dbf" added to a name without one.
 */
QString SuggestedName(const QString &tablePath);

} // namespace Dbf
