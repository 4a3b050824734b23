#pragma once

#include "bigmemory.h"
#include "textcodec.h"
#include "workprogress.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

/**
 * The cells of one table, kept compactly: every cell's text lives as encoded
 * bytes (the encoding of the table's file, Windows-1252 or UTF-8) in one of two
 * byte arenas, and a flat row-major array holds one packed reference per cell.
 *
 * The base arena is normally the file's own bytes as read, so a table read from
 * disk costs little more than its file; texts that had to be built (joined
 * lines, removed delimiters) and every edit go to the extra arena. A cell is
 * decoded to a QString only when it is asked for, and any cell is reached in
 * constant time by row and column.
 *
 * The room is RowRoom() rows by ColumnPlaces() columns (at most 65 places,
 * 0 .. 64). A cell never written, or outside the room, is empty.
 */
/** Rows first .. last of a table (0-based, both included). */
struct RowSpan
{
    qint64 first = 0;
    qint64 last = 0;
};

class CellStore
{
public:
    /** Most column places a table keeps (columns 0 .. 64). */
    static constexpr int MaxColumnPlaces = 65;

    CellStore() = default;

    /** The encoding of the stored bytes; files of this table are written in it. */
    TextEncoding Encoding() const { return m_encoding; }
    /** Sets the encoding of an empty store (nothing is converted). */
    void SetEncoding(TextEncoding encoding) { m_encoding = encoding; }
    /**
     * True when no byte of any cell is beyond ASCII, so the texts read the same in
     * either encoding. False may be said of a store that holds only ASCII again.
     */
    bool HoldsOnlyAscii() const { return m_asciiOnly; }

    /** Rows that have room (a table's rows are 0 .. TableRowCount - 1 of these). */
    qint64 RowRoom() const { return m_rows; }
    /** Column places per row. */
    int ColumnPlaces() const { return m_cols; }

    /** The text of cell (row, col), decoded; empty outside the room. */
    QString Cell(qint64 row, int col) const;
    /** The encoded bytes of cell (row, col), valid until the next change. */
    QByteArrayView CellBytes(qint64 row, int col) const;
    /** True when cell (row, col) holds no text. */
    bool IsCellEmpty(qint64 row, int col) const;

    /**
     * Sets the text of cell (row, col), growing the room when needed. A text
     * that Windows-1252 cannot hold turns an ANSI table into a UTF-8 one, so no
     * character is lost. Columns from 65 on are not kept.
     */
    void SetCell(qint64 row, int col, QStringView text);
    /** Sets cell (row, col) to bytes already in the store's encoding. */
    void SetCellBytes(qint64 row, int col, QByteArrayView bytes);

    /** Gives room for at least @p rows rows (new rows are empty). */
    void EnsureRows(qint64 rows);
    /** Gives room for at least @p cols column places (at most 65). */
    void EnsureColumns(int cols);
    /** Removes row @p row and moves the later rows up by one; the room shrinks by one row. */
    void RemoveRow(qint64 row);
    /**
     * Removes the rows of @p spans (sorted, not touching, inside the room) in
     * one pass and moves the later rows up; returns the rows removed. Reports
     * to @p progress in rows of the room when given.
     */
    qint64 RemoveRows(const std::vector<RowSpan> &spans, WorkProgress *progress = nullptr);
    /** Inserts an empty row before @p row (at the end when row >= RowRoom()). */
    void InsertRow(qint64 row);
    /** Empties the store: no rows, no column places, no bytes. */
    void Clear();

    /** Bytes held for the cells (arenas and references), for the table information. */
    qint64 MemoryUsed() const;

    // --- building, for the file readers -------------------------------------------------

    /**
     * Starts a store over @p base (the file's bytes) with @p cols places and room
     * reserved for @p rowsHint rows; @p asciiOnly tells that base holds nothing beyond ASCII.
     */
    void BeginBuild(ByteBlock &&base, TextEncoding encoding, bool asciiOnly, int cols,
                    qint64 rowsHint);
    /**
     * Starts a store over @p base with exactly @p rows empty rows of @p cols
     * places, to be filled by CellStoreParts (see there) and joined by FinishParts.
     */
    void BeginPartsBuild(ByteBlock &&base, TextEncoding encoding, bool asciiOnly, int cols, qint64 rows);
    /**
     * Joins what the parts wrote: their extra texts go after each other into
     * the extra arena, and the references of each part are set to where its
     * texts now are.
     */
    void FinishParts(std::vector<class CellStorePart> &parts);
    /** Reserves room for @p rows rows at the current column places (a hint only). */
    void ReserveRows(qint64 rows);
    /** Appends one empty row and returns its number. */
    qint64 AppendEmptyRow();
    /** Drops every row (the places and arenas stay); used when a table file restarts its rows. */
    void DropRows();
    /** Changes the column places of a store that holds no rows. */
    void SetColumnPlacesEmpty(int cols);
    /** Makes cell (row, col) refer to base bytes [offset, offset + length). */
    void SetCellSpan(qint64 row, int col, qint64 offset, qint64 length)
    {
        if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
            return;
        if (length > 0 && length < kLongLengthInline)
            m_refs[static_cast<size_t>(row * m_cols + col)] =
                (static_cast<Ref>(offset) << 24) | static_cast<Ref>(length);
        else
            RefAt(row, col) = MakeRef(false, offset, length);
    }
    /** Makes cell (row, col) refer to extra bytes [offset, offset + length) appended by the caller. */
    void SetCellExtraSpan(qint64 row, int col, qint64 offset, qint64 length);
    /** The extra arena, for building texts in place while reading. */
    QByteArray &ExtraArena() { return m_extra; }

    /** One reference: where a cell's bytes are and how many (0: an empty cell). */
    using Ref = std::uint64_t;
    /** The references, one array for the whole table, over BigMemory. */
    using RefArray = std::vector<Ref, BigAllocator<Ref>>;

private:
    friend class CellStorePart;
    static constexpr qint64 kLongLengthInline = (qint64(1) << 24) - 1;
    Ref MakeRef(bool extra, qint64 offset, qint64 length);
    QByteArrayView Resolve(Ref ref) const;
    Ref &RefAt(qint64 row, int col) { return m_refs[static_cast<size_t>(row * m_cols + col)]; }
    void ConvertToUtf8();
    void CompactExtraIfWasteful();

    ByteBlock m_base;            ///< usually the file's bytes as read
    QByteArray m_extra;          ///< built texts and edits
    RefArray m_refs;             ///< row-major, m_cols references per row
    qint64 m_rows = 0;
    int m_cols = 0;
    qint64 m_extraWaste = 0;     ///< bytes of the extra arena no cell refers to any more
    TextEncoding m_encoding = TextEncoding::Ansi;
    bool m_asciiOnly = true; ///< no cell byte beyond ASCII (see HoldsOnlyAscii)
};

/**
 * Writes the cells of some rows of a store being built with BeginPartsBuild,
 * apart from the other parts: each part keeps its own extra texts, so parts
 * may write on threads of their own (each to rows of its own). A part must
 * not outlive the build.
 */
class CellStorePart
{
public:
    /** A part that writes rows [firstRow, lastRow] (both included) of @p store. */
    CellStorePart(CellStore &store, qint64 firstRow, qint64 lastRow);

    /** Makes cell (row, col) refer to base bytes [offset, offset + length). */
    void SetSpan(qint64 row, int col, qint64 offset, qint64 length)
    {
        if (length <= 0 || col >= m_cols)
            return;
        if (length < CellStore::kLongLengthInline) {
            m_refs[row * m_cols + col] = (static_cast<CellStore::Ref>(offset) << 24)
                                         | static_cast<CellStore::Ref>(length);
            return;
        }
        SetLongSpan(row, col, QByteArrayView(m_base + offset, length));
    }
    /** This part's extra texts, for building texts in place. */
    QByteArray &Extra() { return m_extra; }
    /** Makes cell (row, col) refer to this part's extra bytes [offset, offset + length). */
    void SetExtraSpan(qint64 row, int col, qint64 offset, qint64 length);

private:
    friend class CellStore;
    void SetLongSpan(qint64 row, int col, QByteArrayView bytes);

    CellStore::Ref *m_refs;
    const char *m_base;
    int m_cols;
    qint64 m_firstRow;
    qint64 m_lastRow;
    QByteArray m_extra;
};
