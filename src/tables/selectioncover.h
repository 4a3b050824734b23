#pragma once

#include "cellstore.h"

#include <vector>

/** One rectangle of a grid's selection, inclusive on every side. */
struct CellBlock
{
    qint64 top = 0;
    qint64 bottom = 0;
    int left = 0;
    int right = 0;
};

/**
 * Which rows and columns a grid shows selected whole, read from the
 * rectangles its selection is made of. A selection built by clicks, Ctrl and
 * Shift holds overlapping and split rectangles (a row header clicked after
 * one of the row's cells gives the rest of the row in pieces), so a row is
 * whole when the rectangles over it cover every column together, not when
 * one of them does. Work is in the number of rectangles, never in rows.
 */
namespace SelectionCover {

/**
 * The rows 0 .. @p rowCount - 1 whose columns in @p counted (true: the
 * column must be selected; hidden columns count for nothing) are all covered,
 * as sorted spans that do not touch. When no column counts, none is whole.
 */
std::vector<RowSpan> WholeRows(const std::vector<CellBlock> &blocks, qint64 rowCount,
                               const std::vector<bool> &counted);

/** The rows 0 .. @p rowCount - 1 with at least one cell selected, as sorted spans that do not touch. */
std::vector<RowSpan> TouchedRows(const std::vector<CellBlock> &blocks, qint64 rowCount);

/**
 * The first column, from the left, among @p counted whose rows 0 ..
 * @p rowCount - 1 are all covered; -1 when none is.
 */
int FirstWholeColumn(const std::vector<CellBlock> &blocks, qint64 rowCount, const std::vector<bool> &counted);

/**
 * The spans of @p whole (sorted, not touching) in the order given by
 * @p order (spans in the order they were selected, no row in two of
 * them): first what of each
 * ordered span is whole, then the whole rows @p order does not hold, top
 * down. A row comes once.
 */
std::vector<RowSpan> InOrder(const std::vector<RowSpan> &order, const std::vector<RowSpan> &whole);

/** What of @p order (spans in order, no row in two) lies in @p rows (sorted, not touching), in that order. */
std::vector<RowSpan> Restrict(const std::vector<RowSpan> &order, const std::vector<RowSpan> &rows);

/** @p order followed by the rows of @p whole (sorted, not touching) it does not hold, top down. */
std::vector<RowSpan> Appended(const std::vector<RowSpan> &order, const std::vector<RowSpan> &whole);

} // namespace SelectionCover
