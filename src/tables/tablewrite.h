#pragma once

#include "tableerror.h"
#include "tableslot.h"
#include "workprogress.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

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
    /**
     * The delimiter a delimited text is written with ("|" when empty): the
     * table's own FieldDelimiter, or the one CheckDelimitedSave chose.
     */
    QString fieldDelimiter;
    /**
     * Where the save reports how far it has come (in rows, and a half as much
     * again for the disk at the end); null for none.
     */
    WorkProgress *progress = nullptr;
    /** The form a CSV save (form Csv) writes in; the comma form with a header when unset. */
    std::optional<CsvForm> csvForm = std::nullopt;
};

/** What a delimited save of a table has to change so that the file still holds the table. */
struct DelimitedSaveCheck
{
    /**
     * Cells holding an inner line break, or the table's own delimiter when that
     * is one a delimited text can be read back with.
     */
    qint64 cellsToChange = 0;
    QString delimiter; ///< the delimiter to write with; empty when none is free
};

/**
 * Looks at every cell of @p slot (its rows and columns only) against its own
 * FieldDelimiter ("|" when empty). The delimiter is the table's own when no
 * cell holds it and it reads back (one character, not a digit, comma,
 * semicolon, space, tab or line break), else the first of | " ' ~ ^ ` # that
 * no cell holds, else empty. Line breaks at the very end of a cell do not
 * count: a delimited text drops them anyway.
 */
DelimitedSaveCheck CheckDelimitedSave(const TableSlot &slot);

/**
 * Writes @p path safely (WriteFileSafely) with @p write, the way every table
 * file and export is saved: @p progress (when given) counts @p rows rows and
 * a half as much again for putting the file on the disk. On failure the
 * result carries the system's reason, or the device's when @p write gave up.
 */
TableWriteResult SaveRowsSafely(const QString &path, qint64 rows, WorkProgress *progress,
                                const std::function<bool(QIODevice &)> &write);

/**
 * Writes @p slot to @p path in the options' form, and nothing into the slot.
 * The new file is written completely beside the old one and replaces it only
 * then: on failure the old file is as it was and the result carries the
 * system's reason. A read-only file is not replaced. The table's
 * "; End of File: " line names @p path.
 */
TableWriteResult SaveTableToFile(const TableSlot &slot, const QString &path,
                                 const TableSaveOptions &options);

/**
 * The file part of Save: writes the slot to its own TablePath in its own save
 * form, a delimited text with its own FieldDelimiter, a CSV table with
 * CsvFormToWrite(slot, slot.TableCsvForm) (which it stores back in the slot
 * when written), and clears TableModified when the file was written. A caller that must not lose a cell asks
 * CheckDelimitedSave first and saves with SaveTableToFile.
 */
TableWriteResult SaveTableSlot(TableSlot &slot, qint64 tableColour);

/**
 * Streams the table file form of @p slot to @p out; false when a write failed.
 * Every line of a cell (whatever its line end in the table) is written as one
 * text line ending with CR LF; a cell whose line breaks are not all CR LF
 * gets the note that names them before its lines (see TableBreakNote).
 */
bool WriteTableFile(const TableSlot &slot, const QString &path, qint64 tableColour, QIODevice &out,
                    WorkProgress *progress = nullptr);

/**
 * Streams the delimited text form of @p slot to @p out ("|" for an empty
 * delimiter); false when a write failed. A cell loses its trailing line
 * breaks, each inner line break (CR LF, CR or LF) becomes one space, and then
 * the leading and trailing spaces go, so every row stays one line.
 */
bool WriteDelimitedText(const TableSlot &slot, const QString &fieldDelimiter, QIODevice &out,
                        WorkProgress *progress = nullptr);
