#pragma once

#include "cellstore.h"
#include "csvform.h"
#include "tableerror.h"
#include "tableformat.h"
#include "tableslot.h"
#include "workprogress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/** The view settings lines of a table file; a line missing from the file leaves its value unset. */
struct TableViewSettings
{
    /** Settings line 1: the colour for this table's grid only (not kept in the store). */
    std::optional<qint64> colour;
    std::optional<QString> fontName;
    std::optional<int> fontSize;
    std::optional<int> cellHeight;
    std::optional<int> cellWidth;
};

/** What a read may take of the machine. */
struct TableReadLimits
{
    /**
     * The physical memory to reckon with, in bytes; 0 asks the system. A table
     * whose cell references alone (8 bytes a cell) would take more than half of
     * it is refused before it is built.
     */
    qint64 physicalMemory = 0;
    /**
     * Where the read reports how far it has come (in bytes of the file, from
     * the threads that read it); null for none.
     */
    WorkProgress *progress = nullptr;
    /**
     * Into how many parts, each on a thread of its own, a file is read; 0
     * lets the machine decide (a part for each core, none smaller than
     * minPartBytes). The table is the same whatever the parts.
     */
    int parts = 0;
    /** The least a part takes when the machine decides. */
    qint64 minPartBytes = qint64(8) << 20;
};

/** The machine's physical memory in bytes; 0 when the system does not tell. */
qint64 PhysicalMemory();

/**
 * A table read from a file into a fresh object, apart from every slot. On
 * failure it already holds what the failed read leaves: no columns and an
 * empty table (one empty row for a table file).
 */
struct TableReadResult
{
    TableFileError error = TableFileError::None;
    QString path;
    QString reason; ///< the system's description of a failure; empty when unknown
    TableFileForm form = TableFileForm::TableFile;

    int TableColCount = 0;
    qint64 TableRowCount = 0;
    QStringList TableColCaptions;
    CellStore TableCells;

    /** Table file only: the settings lines found. */
    TableViewSettings settings;
    /**
     * Delimited text only: the delimiter of the last line read (empty for an
     * empty line); what the table's FieldDelimiter becomes. Unset when no
     * line was read.
     */
    std::optional<QString> fieldDelimiter;
    /** The file started with the UTF-8 byte-order mark (which is no part of any line). */
    bool byteOrderMark = false;
    /** CSV only: the form the file was read in (what Save writes back). */
    std::optional<CsvForm> csvForm;
    /** CSV only: columns beyond the 64 a table keeps, left out of the table. */
    int csvColumnsDropped = 0;
    /** CSV only: the 1-based line of an opening quote never closed (its field runs to the end); 0 for none. */
    qint64 unterminatedQuoteLine = 0;
    /** CSV only: NUL characters left out of the cells. */
    qint64 csvNulsDropped = 0;

    bool ok() const { return error == TableFileError::None; }
};

/**
 * Reads @p path in @p form (see TableFileFormOf; a delimited text only after
 * the user confirmed it). The whole file is read at once; nothing else of the
 * program is touched. Never throws: a missing, unreadable or too large file
 * comes back as an error value, and so does a path of no known form
 * (UnknownForm), which is not opened at all.
 */
TableReadResult ReadTableFromFile(const QString &path, TableFileForm form,
                                  const TableReadLimits &limits = {});

/** How many leading bytes of a file tell whether it holds text at all. */
inline constexpr qint64 TextProbeBytes = 64 * 1024;

/**
 * Whether @p head, a file's first TextProbeBytes, shows no text: it holds a
 * NUL byte and does not start with a UTF-16 byte-order mark.
 */
bool HoldsNoText(QByteArrayView head);

/** The reason a read gives for a file that holds no text. */
QString NoTextReason();

/**
 * Opens and reads all of @p path for a reader of @p form, then hands the
 * bytes to @p parse. The failures before the parse (missing, not a file,
 * unreadable, no memory) come back as they do for every table read, and so
 * does a file whose start holds no text (HoldsNoText), refused before the
 * rest is read, unless @p nulMeansText (a text named UTF-16 without a mark).
 */
TableReadResult ReadFileWith(const QString &path, TableFileForm form, const TableReadLimits &limits,
                             const std::function<TableReadResult(ByteBlock &&)> &parse,
                             bool nulMeansText = false);

/** Reads @p path in the form its extension gives. */
TableReadResult ReadTableFromFile(const QString &path);

/**
 * Parses the bytes of a table file (.tbx). Bytes without a single line that
 * starts with ";", "!" or "@" are no table file (CannotRead); no bytes at all
 * are an empty table. A UTF-16 text cannot be read (CannotRead). A cell's
 * lines are joined with CR LF, or with the breaks its note names (see
 * TableBreakNote).
 */
TableReadResult ParseTableFile(const QByteArray &bytes, const TableReadLimits &limits = {});

/** Parses the bytes of a delimited text. A UTF-16 text cannot be read (CannotRead). */
TableReadResult ParseDelimitedText(const QByteArray &bytes, const TableReadLimits &limits = {});

/**
 * Puts a read table into @p slot (the slot being opened, nothing else): the
 * captions, counts and cells; for a table file also the font name, font size
 * and cell sizes found in it (a delimited text keeps the slot's own); the
 * slot's save form (a path of no known form leaves it); whether the file had a
 * byte-order mark; the delimited text's field delimiter; a CSV file's form
 * (the save form becomes Csv) and whether it lost columns; and not modified. The
 * path, window and font style stay. The colour is left to the caller.
 */
void ApplyReadResult(TableSlot &slot, TableReadResult &&result);
