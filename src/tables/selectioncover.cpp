/*
 * Works out which rows and columns a set of possibly overlapping cell rectangles covers, and keeps
 * lists of row spans in an order given earlier. Rectangles and spans include both their ends.
 * WholeRows, FirstWholeColumn and TouchedRows clip the rectangles to the table's rows and merge
 * the pieces with Joined. Restrict, Appended and InOrder work on span lists alone: one list in an
 * order to be kept, the other ascending and free of overlaps, as WholeRows and TouchedRows return
 * it.
 */
#include "selectioncover.h"

#include <algorithm>
#include <utility>

namespace {

/** Appends @p span to @p spans, joining it to the last one when they touch. */
void AppendJoined(std::vector<RowSpan> &spans, const RowSpan &span)
{
    // Only the last span is compared, so spans must arrive in ascending order. The + 1 joins
    // neighbours: 0 to 4 and 5 to 9 become 0 to 9.
    if (!spans.empty() && span.first <= spans.back().last + 1)
        spans.back().last = std::max(spans.back().last, span.last);
    else
        spans.push_back(span);
}

/** @p intervals sorted and joined where they overlap or touch. */
template <typename T>
std::vector<std::pair<T, T>> Joined(std::vector<std::pair<T, T>> intervals)
{
    std::sort(intervals.begin(), intervals.end());
    std::vector<std::pair<T, T>> joined;
    for (const auto &interval : intervals) {
        // The larger end is kept because an interval may lie inside the one before it, as 2 to 3
        // does in 0 to 9.
        if (!joined.empty() && interval.first <= joined.back().second + 1)
            joined.back().second = std::max(joined.back().second, interval.second);
        else
            joined.push_back(interval);
    }
    return joined;
}

} // namespace

namespace SelectionCover {

std::vector<RowSpan> WholeRows(const std::vector<CellBlock> &blocks, qint64 rowCount,
                               const std::vector<bool> &counted)
{
    std::vector<RowSpan> whole;
    const int columns = static_cast<int>(counted.size());
    // countedBefore[c]: how many counted columns lie left of column c.
    std::vector<int> countedBefore(size_t(columns) + 1, 0);
    for (int c = 0; c < columns; ++c)
        countedBefore[size_t(c) + 1] = countedBefore[size_t(c)] + (counted[size_t(c)] ? 1 : 0);
    const int needed = countedBefore.back();
    // With no counted column, the comparison of covered with needed would be 0 == 0 and pass for
    // every stretch under a block.
    if (needed == 0 || rowCount < 1)
        return whole;

    // Sweep down the rows: between two edges of rectangles the same ones lie
    // over every row, so each stretch is judged once.
    struct Edge
    {
        qint64 row;
        int block; // the block's index + 1 where it starts, -(index + 1) where it ends
    };
    std::vector<Edge> edges;
    edges.reserve(blocks.size() * 2);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const CellBlock &b = blocks[i];
        const qint64 top = std::max<qint64>(b.top, 0);
        const qint64 bottom = std::min(b.bottom, rowCount - 1);
        if (top > bottom || b.left > b.right || b.right < 0 || b.left >= columns)
            continue;
        edges.push_back({top, int(i) + 1});
        // The end edge is on the row below the block, so it sorts after the block's own start.
        // Edges of different blocks on one row may come in any order, and the erase below still
        // finds its block.
        edges.push_back({bottom + 1, -(int(i) + 1)});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.row < b.row; });

    std::vector<int> over; // the blocks over the current stretch
    for (size_t e = 0; e < edges.size();) {
        const qint64 row = edges[e].row;
        for (; e < edges.size() && edges[e].row == row; ++e) {
            if (edges[e].block > 0)
                over.push_back(edges[e].block - 1);
            else
                over.erase(std::find(over.begin(), over.end(), -edges[e].block - 1));
        }
        const qint64 next = e < edges.size() ? edges[e].row : rowCount;
        if (over.empty() || next <= row)
            continue;
        std::vector<std::pair<int, int>> spans;
        spans.reserve(over.size());
        for (int i : over)
            spans.emplace_back(std::max(blocks[size_t(i)].left, 0), std::min(blocks[size_t(i)].right, columns - 1));
        // The joined spans are disjoint, so no column counts twice. With columns 0 and 2 counted
        // out of three, countedBefore is 0, 1, 1, 2; spans 0 to 0 and 2 to 2 give 1 + 1, which
        // equals needed although column 1 is uncovered.
        int covered = 0;
        for (const auto &[left, right] : Joined(std::move(spans)))
            covered += countedBefore[size_t(right) + 1] - countedBefore[size_t(left)];
        if (covered == needed)
            AppendJoined(whole, {row, next - 1});
    }
    return whole;
}

int FirstWholeColumn(const std::vector<CellBlock> &blocks, qint64 rowCount, const std::vector<bool> &counted)
{
    if (rowCount < 1)
        return -1;
    for (int c = 0; c < static_cast<int>(counted.size()); ++c) {
        if (!counted[size_t(c)])
            continue;
        std::vector<std::pair<qint64, qint64>> rows;
        for (const CellBlock &b : blocks) {
            // A block beyond the table's rows gives a reversed pair, such as (20, 9) for rows 20
            // to 30 of 10, which cannot pass the test below.
            if (b.left <= c && c <= b.right && b.top <= b.bottom)
                rows.emplace_back(std::max<qint64>(b.top, 0), std::min(b.bottom, rowCount - 1));
        }
        const auto joined = Joined(std::move(rows));
        for (const auto &[first, last] : joined) {
            if (first <= 0 && last >= rowCount - 1)
                return c;
        }
    }
    return -1;
}

std::vector<RowSpan> TouchedRows(const std::vector<CellBlock> &blocks, qint64 rowCount)
{
    std::vector<std::pair<qint64, qint64>> rows;
    rows.reserve(blocks.size());
    for (const CellBlock &b : blocks) {
        const qint64 top = std::max<qint64>(b.top, 0);
        const qint64 bottom = std::min(b.bottom, rowCount - 1);
        if (top <= bottom && b.left <= b.right)
            rows.emplace_back(top, bottom);
    }
    std::vector<RowSpan> touched;
    for (const auto &[first, last] : Joined(std::move(rows)))
        touched.push_back({first, last});
    return touched;
}

std::vector<RowSpan> Restrict(const std::vector<RowSpan> &order, const std::vector<RowSpan> &rows)
{
    std::vector<RowSpan> result;
    for (const RowSpan &span : order) {
        // The binary search needs rows ascending and disjoint. Order 5 to 9, 0 to 2 with rows 1 to
        // 6 gives 5 to 6, then 1 to 2.
        auto it = std::lower_bound(rows.begin(), rows.end(), span.first,
                                   [](const RowSpan &s, qint64 r) { return s.last < r; });
        for (; it != rows.end() && it->first <= span.last; ++it)
            result.push_back({std::max(span.first, it->first), std::min(span.last, it->last)});
    }
    return result;
}

std::vector<RowSpan> Appended(const std::vector<RowSpan> &order, const std::vector<RowSpan> &whole)
{
    std::vector<RowSpan> result = order;
    std::vector<RowSpan> known = order;
    std::sort(known.begin(), known.end(), [](const RowSpan &a, const RowSpan &b) { return a.first < b.first; });
    size_t k = 0;
    for (const RowSpan &span : whole) {
        qint64 from = span.first;
        // Since k never moves back, whole must be ascending. The inner loop uses its own index
        // because one known span can reach into the next span of whole too.
        while (k < known.size() && known[k].last < from)
            ++k;
        for (size_t j = k; j < known.size() && known[j].first <= span.last && from <= span.last; ++j) {
            if (known[j].last < from)
                continue;
            // Adds the gap before a known span: with 3 to 4 known, 0 to 9 adds 0 to 2 here and 5
            // to 9 after the loop.
            if (known[j].first > from)
                result.push_back({from, known[j].first - 1});
            from = std::max(from, known[j].last + 1);
        }
        if (from <= span.last)
            result.push_back({from, span.last});
    }
    return result;
}

std::vector<RowSpan> InOrder(const std::vector<RowSpan> &order, const std::vector<RowSpan> &whole)
{
    // Rows no longer whole drop out first, then newly whole ones go to the end: order 5 to 6, 0 to
    // 1 with whole 0 to 9 gives 5 to 6, 0 to 1, 2 to 4, 7 to 9.
    return Appended(Restrict(order, whole), whole);
}

} // namespace SelectionCover
