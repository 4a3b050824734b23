#include "rtftablebuilder.h"

#include "rtfproperties.h"
#include "texttables.h"
#include "twips.h"

#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace {

// The width a cell gets when the row defines none for it: an inch, as word processors do.
constexpr int DefaultCellTwips = 1440;
// Each merge rebuilds the whole table's grid: merges times cells stays below
// this, and merges past it leave their cells apart (with all their text).
constexpr qint64 MergeWork = 50'000'000;

// Right edges of the row's first @p count cells. Cells the file gave no \cellx
// for (a row may hold more cells than definitions) continue at the width of the
// row's last defined cell.
QList<int> RightEdges(const RtfRowDefinition &definition, int count)
{
    QList<int> edges;
    edges.reserve(count);
    int previous = definition.leftTwips;
    int width = DefaultCellTwips;
    for (int i = 0; i < count; ++i) {
        if (i < definition.cells.size()) {
            const int right = definition.cells.at(i).rightTwips;
            if (right > previous)
                width = right - previous;
            edges.append(right);
            previous = right;
        } else {
            previous += width;
            edges.append(previous);
        }
    }
    return edges;
}

int BorderTwips(const RtfRowDefinition &row, int column)
{
    if (column < row.cells.size() && row.cells.at(column).borderTwips >= 0)
        return row.cells.at(column).borderTwips;
    return row.borderTwips;
}

QTextTableCellFormat CellFormat(const RtfRowDefinition &row, int column, int rightTwips)
{
    const RtfCellDefinition cell = column < row.cells.size() ? row.cells.at(column) : RtfCellDefinition();
    QTextTableCellFormat format;
    if (cell.background.isValid())
        format.setBackground(cell.background);
    // Word's space between cells is the padding on either side of the text.
    const int left = cell.paddingLeftTwips >= 0 ? cell.paddingLeftTwips : row.gapTwips;
    const int right = cell.paddingRightTwips >= 0 ? cell.paddingRightTwips : row.gapTwips;
    format.setLeftPadding(Twips::ToPixels(std::max(0, left)));
    format.setRightPadding(Twips::ToPixels(std::max(0, right)));
    if (cell.paddingLeftTwips >= 0)
        format.setProperty(RtfProperty::CellPaddingLeftTwips, cell.paddingLeftTwips);
    if (cell.paddingRightTwips >= 0)
        format.setProperty(RtfProperty::CellPaddingRightTwips, cell.paddingRightTwips);
    if (cell.verticalAlignment != QTextCharFormat::AlignTop)
        format.setVerticalAlignment(cell.verticalAlignment);
    format.setProperty(RtfProperty::CellRightTwips, rightTwips);
    format.setProperty(RtfProperty::RowLeftTwips, row.leftTwips);
    format.setProperty(RtfProperty::RowGapTwips, row.gapTwips);
    const int border = BorderTwips(row, column);
    if (border >= 0)
        format.setProperty(RtfProperty::CellBorderTwips, border);
    return format;
}

} // namespace

void RtfTableBuilder::AddParagraph(RtfParagraph paragraph)
{
    m_openCell.append(std::move(paragraph));
}

void RtfTableBuilder::EndCell()
{
    if (m_openCells.size() >= MaxColumns)
        m_openCells.last().append(std::move(m_openCell));
    else
        m_openCells.append(std::move(m_openCell));
    m_openCell.clear();
}

void RtfTableBuilder::EndRow(const RtfRowDefinition &definition)
{
    if (!m_openCell.isEmpty())
        EndCell();
    if (m_openCells.isEmpty())
        return;
    m_rows.append({std::move(m_openCells), definition});
    m_openCells.clear();
}

void RtfTableBuilder::FillBand(QTextTable &band, int firstRow, int columns)
{
    for (int r = 0; r < band.rows(); ++r) {
        const Row &row = m_rows.at(firstRow + r);
        const QList<int> edges = RightEdges(row.definition, columns);
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = band.cellAt(r, c);
            if (c < row.cells.size()) {
                QTextCursor cellCursor = cell.firstCursorPosition();
                bool newBlock = false;
                for (const RtfParagraph &paragraph : row.cells.at(c)) {
                    InsertRtfParagraph(cellCursor, paragraph, newBlock);
                    newBlock = true;
                }
            }
            // The cell's format is the char format of its first block: set it
            // after the paragraphs, whose mark format would replace it.
            cell.setFormat(CellFormat(row.definition, c, edges.at(c)));
        }
    }
}

qint64 RtfTableBuilder::MergeBand(QTextTable &band, int firstRow, int columns, qint64 mergesLeft)
{
    // Merges last: each one rebuilds the band's grid.
    const int rows = band.rows();
    auto definitionAt = [&](int r, int c) {
        const RtfRowDefinition &definition = m_rows.at(firstRow + r).definition;
        return c < definition.cells.size() ? definition.cells.at(c) : RtfCellDefinition();
    };
    QList<bool> covered(qsizetype(rows) * columns, false);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const RtfCellDefinition cell = definitionAt(r, c);
            if (!cell.mergeFirst && !cell.verticalMergeFirst)
                continue;
            int columnSpan = 1;
            if (cell.mergeFirst) {
                while (c + columnSpan < columns && definitionAt(r, c + columnSpan).mergePrevious)
                    ++columnSpan;
            }
            int rowSpan = 1;
            if (cell.verticalMergeFirst) {
                while (r + rowSpan < rows && definitionAt(r + rowSpan, c).verticalMergePrevious)
                    ++rowSpan;
            }
            if ((columnSpan == 1 && rowSpan == 1) || mergesLeft == 0)
                continue;
            bool free = true;
            for (int i = r; i < r + rowSpan && free; ++i) {
                for (int j = c; j < c + columnSpan && free; ++j)
                    free = !covered.at(qsizetype(i) * columns + j);
            }
            if (!free)
                continue;
            for (int i = r; i < r + rowSpan; ++i) {
                for (int j = c; j < c + columnSpan; ++j)
                    covered[qsizetype(i) * columns + j] = true;
            }
            band.mergeCells(r, c, rowSpan, columnSpan);
            --mergesLeft;
        }
    }
    return mergesLeft;
}

void RtfTableBuilder::Finish(QTextCursor &cursor, const RtfRowDefinition &definition)
{
    EndRow(definition);
    if (m_rows.isEmpty())
        return;

    int columns = 1;
    for (const Row &row : std::as_const(m_rows))
        columns = std::max(columns, int(row.cells.size()));
    const int rows = int(m_rows.size());

    const RtfRowDefinition &first = m_rows.first().definition;
    const QList<int> firstEdges = RightEdges(first, columns);
    QList<QTextLength> widths;
    int previous = first.leftTwips;
    int border = -1;
    for (int column = 0; column < columns; ++column) {
        const int width = firstEdges.at(column) - previous;
        previous = firstEdges.at(column);
        widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, Twips::ToPixels(width)) : QTextLength());
        border = std::max(border, BorderTwips(first, column));
    }

    QTextTableFormat format;
    format.setColumnWidthConstraints(widths);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setBorderCollapse(true);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorder(border > 0 ? std::max(1, Twips::ToPixels(border)) : 0);
    format.setAlignment(first.alignment);
    if (first.leftTwips > 0)
        format.setLeftMargin(Twips::ToPixels(first.leftTwips));

    auto definitionAt = [this](int r, int c) {
        const RtfRowDefinition &definition = m_rows.at(r).definition;
        return c < definition.cells.size() ? definition.cells.at(c) : RtfCellDefinition();
    };
    // A big table is laid out in bands (TextTables); a band never ends
    // inside cells merged down, which one table must hold.
    auto continuesMerge = [&](int r) {
        for (int c = 0; c < columns; ++c) {
            if (definitionAt(r, c).verticalMergePrevious)
                return true;
        }
        return false;
    };
    qint64 mergesLeft = std::max<qint64>(64, MergeWork / (qint64(rows) * columns));
    QTextTable *band = nullptr;
    for (int start = 0; start < rows;) {
        int end = std::min(rows, start + TextTables::BandRows);
        while (end < rows && continuesMerge(end) && end - start < 4 * TextTables::BandRows)
            ++end;
        band = band ? TextTables::AppendBand(*band, end - start) : cursor.insertTable(end - start, columns, format);
        FillBand(*band, start, columns);
        mergesLeft = MergeBand(*band, start, columns, mergesLeft);
        start = end;
    }
    cursor.movePosition(QTextCursor::End);
    m_rows.clear();
}
