#pragma once

#include "rtfparagraph.h"
#include "rtftabledefinition.h"

#include <QList>

class QTextCursor;
class QTextTable;

/**
 * Gathers the rows of one RTF table, paragraph by paragraph and cell by cell,
 * and puts them into the document as one QTextTable when the table ends.
 * Building the whole table at once is much faster than growing it row by row.
 */
class RtfTableBuilder
{
public:
    /** Cells past this many in a row go into the last one, so nothing is lost. */
    static constexpr int MaxColumns = 64;

    /** Whether nothing is gathered. */
    bool IsEmpty() const { return m_rows.isEmpty() && m_openCells.isEmpty() && m_openCell.isEmpty(); }

    /** Adds @p paragraph to the cell being read. */
    void AddParagraph(RtfParagraph paragraph);

    /** Ends the cell being read (\cell). */
    void EndCell();

    /** Ends the row being read (\row) with @p definition in force. */
    void EndRow(const RtfRowDefinition &definition);

    /**
     * Inserts the table at @p cursor, which must be at the end of the document,
     * and leaves the cursor in the empty block after it; then starts afresh.
     * A row still open ends with @p definition.
     */
    void Finish(QTextCursor &cursor, const RtfRowDefinition &definition);

private:
    using Cell = QList<RtfParagraph>;
    struct Row
    {
        QList<Cell> cells;
        RtfRowDefinition definition;
    };

    /** Fills the @p band's cells and formats from the rows kept, from row @p firstRow on. */
    void FillBand(QTextTable &band, int firstRow, int columns);
    /** Merges the @p band's cells as its rows say, at most @p mergesLeft merges; the merges still left. */
    qint64 MergeBand(QTextTable &band, int firstRow, int columns, qint64 mergesLeft);

    QList<Row> m_rows;
    QList<Cell> m_openCells;
    Cell m_openCell;
};
