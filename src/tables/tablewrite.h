#pragma once

#include "tableerror.h"
#include "tableslot.h"

#include <QIODevice>
#include <QString>

/** The default table colour (white) written into table files. */
inline constexpr qint64 DefaultTableColour = 16777215;

/** The outcome of a save: ok, or the kind of failure with the system's reason. */
struct TableWriteResult
{
    TableFileError error = TableFileError::None;
    QString path;
    QString reason; ///< the system's description; empty when unknown
    bool ok() const { return error == TableFileError::None; }
};

/** What a save needs besides the table itself. */
struct TableSaveOptions
{
    TableSaveForm form = TableSaveForm::TableFile;
    /** The program-wide table colour, written into a table file. */
    qint64 tableColour = DefaultTableColour;
    /** The program-wide field delimiter; "|" is used when it is empty. */
    QString fieldDelimiter;
};

/**
 * Writes @p slot to @p path in the options' form. The new file is written
 * completely beside the old one and replaces it only then: on failure the old
 * file is as it was and the result carries the system's reason. A read-only
 * file is not replaced. The table's "; End of File: " line names @p path.
 */
TableWriteResult SaveTableToFile(const TableSlot &slot, const QString &path,
                                 const TableSaveOptions &options);

/**
 * The file part of Save: writes the slot to its own TablePath in its own save
 * form, and clears TableModified when the file was written.
 */
TableWriteResult SaveTableSlot(TableSlot &slot, qint64 tableColour, const QString &fieldDelimiter);

/** Streams the table file form of @p slot to @p out; false when a write failed. */
bool WriteTableFile(const TableSlot &slot, const QString &path, qint64 tableColour, QIODevice &out);

/** Streams the delimited text form of @p slot to @p out ("|" for an empty delimiter); false when a write failed. */
bool WriteDelimitedText(const TableSlot &slot, const QString &fieldDelimiter, QIODevice &out);
