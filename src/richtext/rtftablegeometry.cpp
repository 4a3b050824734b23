#include "rtftablegeometry.h"

#include "rtfproperties.h"
#include "twips.h"

#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A column no constraint gives a width gets at least half an inch.
constexpr long long MinimumFreeColumn = Twips::PerInch / 2;
// A computed cell is never narrower than one pixel.
constexpr long long MinimumCell = Twips::PerPixel;

long long PixelsToTwips(double pixels)
{
    return std::llround(pixels * Twips::PerPixel);
}

} // namespace

RtfTableGeometry::RtfTableGeometry(const QTextTable &table, long long textWidthTwips)
    : m_table(table)
{
    const QTextTableFormat format = table.format();
    m_tableLeft = PixelsToTwips(format.leftMargin());
    const int columns = table.columns();
    const QList<QTextLength> constraints = format.columnWidthConstraints();

    QList<long long> widths(columns, -1);
    long long taken = 0;
    int free = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints.at(c) : QTextLength();
        switch (length.type()) {
        case QTextLength::FixedLength:
            widths[c] = std::max(MinimumCell, PixelsToTwips(length.rawValue()));
            break;
        case QTextLength::PercentageLength:
            widths[c] = std::max(MinimumCell,
                                 std::llround(length.rawValue() * double(textWidthTwips) / 100.0));
            break;
        case QTextLength::VariableLength:
            ++free;
            continue;
        }
        taken += widths[c];
    }
    if (free > 0) {
        const long long share =
            std::max(MinimumFreeColumn, (textWidthTwips - m_tableLeft - taken) / free);
        for (long long &width : widths) {
            if (width < 0)
                width = share;
        }
    }
    m_columnEdges.reserve(columns);
    long long edge = 0;
    for (const long long width : std::as_const(widths)) {
        edge += width;
        m_columnEdges.append(edge);
    }
}

RtfRowGeometry RtfTableGeometry::Row(int row) const
{
    const int columns = m_table.columns();
    RtfRowGeometry geometry;
    geometry.left = m_tableLeft;
    // The row's own cells say where it starts; a cell merged down from a row
    // above speaks for that row.
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        for (int c = 0; c < columns && !found; ++c) {
            const QTextTableCell cell = m_table.cellAt(row, c);
            const QTextFormat format = cell.format();
            if ((pass == 1 || cell.row() == row) && format.hasProperty(RtfProperty::RowLeftTwips)) {
                geometry.left = format.property(RtfProperty::RowLeftTwips).toLongLong();
                found = true;
            }
        }
    }

    geometry.rightEdges.reserve(columns);
    long long previous = geometry.left;
    int c = 0;
    while (c < columns) {
        const QTextTableCell cell = m_table.cellAt(row, c);
        const int last = std::min(columns - 1, std::max(c, cell.column() + cell.columnSpan() - 1));
        const QTextFormat format = cell.format();
        for (int k = c; k <= last; ++k) {
            long long edge;
            if (k == c && format.hasProperty(RtfProperty::CellRightTwips)) {
                // The cell's own edge from its file, exactly as it was. A
                // merged cell keeps the edge of its first place; the places
                // it covers take the widths of their columns after it.
                edge = format.property(RtfProperty::CellRightTwips).toLongLong();
                // A cell that keeps its own left edge too keeps its width:
                // cells follow each other in a file, as they do on screen.
                if (format.hasProperty(RtfProperty::CellLeftTwips))
                    edge = previous + edge - format.property(RtfProperty::CellLeftTwips).toLongLong();
            } else {
                const long long width = m_columnEdges.at(k) - (k > 0 ? m_columnEdges.at(k - 1) : 0);
                edge = previous + std::max(MinimumCell, width);
            }
            geometry.rightEdges.append(edge);
            previous = edge;
        }
        c = last + 1;
    }
    return geometry;
}
