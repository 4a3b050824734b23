#pragma once

#include <QList>

class QTextTable;

/** The left edge and the cells' right edges of one table row, in twips (\trleft, \cellx). */
struct RtfRowGeometry
{
    /** The row's left edge (\trleft). */
    long long left = 0;
    /** The right edge of each column position of the row (\cellx), one per column. */
    QList<long long> rightEdges;
};

/**
 * Where a table's cells end, row by row, as an RTF file gives them. A cell
 * read from a file keeps its own \cellx (RtfProperty::CellRightTwips) and
 * is written back with it (a merged cell: the edge of its first place); a
 * cell that keeps its left edge as well (RtfProperty::CellLeftTwips) ends
 * its own width after the edge before it; every other edge is the one
 * before it plus its column's width from the table's column width
 * constraints over the width of the text.
 */
class RtfTableGeometry
{
public:
    /** The geometry of @p table on a text @p textWidthTwips wide. */
    RtfTableGeometry(const QTextTable &table, long long textWidthTwips);

    /** The edges of row @p row. */
    RtfRowGeometry Row(int row) const;

private:
    const QTextTable &m_table;
    QList<long long> m_columnEdges; // right edge of each column from the row's left edge
    long long m_tableLeft = 0;
};
