#pragma once

#include "cellstore.h"

#include <vector>

/**
 * What of a table an export writes: its rows, span by span in the order they
 * are written, and which of its columns.
 */
struct ExportSelection
{
    /** The rows, in the order written (the grid's selection order, or the table's). */
    std::vector<RowSpan> rows;
    /** Per column, whether it is written; empty: every column. */
    std::vector<bool> columnWritten;

    /** All @p rowCount rows in table order, every column. */
    static ExportSelection Everything(qint64 rowCount)
    {
        ExportSelection all;
        if (rowCount > 0)
            all.rows.push_back({0, rowCount - 1});
        return all;
    }
    /** True when column @p col is written. */
    bool Writes(int col) const
    {
        return columnWritten.empty() || (col < static_cast<int>(columnWritten.size()) && columnWritten[size_t(col)]);
    }
    /** The number of rows written. */
    qint64 RowCount() const
    {
        qint64 n = 0;
        for (const RowSpan &span : rows)
            n += span.last - span.first + 1;
        return n;
    }
};
