#include "texttables.h"

#include "colourcode.h"
#include "documentpage.h"
#include "rtfproperties.h"
#include "rtftablegeometry.h"
#include "textbreaks.h"
#include "twips.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace TextTables {
namespace {

// Measures beyond this many twips (about 11 metres) are nobody's page.
constexpr int MaxTwips = 16'000'000;

void CollectTables(const QTextFrame &frame, QList<QTextTable *> &tables)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        CollectTables(*child, tables);
    }
}

// The cell at a 1-based place; invalid for none.
QTextTableCell CellAt(const QTextTable &table, int row, int column)
{
    if (row < 1 || column < 1 || row > table.rows() || column > table.columns())
        return {};
    return table.cellAt(row - 1, column - 1);
}

// The left and right edges of a cell in twips: its own where it keeps them,
// else where the table's geometry puts it.
struct Edges
{
    int left = 0;
    int right = 0;
};

Edges EdgesOf(const QTextTable &table, int row, int column)
{
    const QTextFormat format = table.cellAt(row, column).format();
    Edges edges;
    const bool hasLeft = format.hasProperty(RtfProperty::CellLeftTwips);
    const bool hasRight = format.hasProperty(RtfProperty::CellRightTwips);
    if (!hasLeft || !hasRight) {
        const RtfRowGeometry geometry =
            RtfTableGeometry(table, PageOf(*table.document()).TextWidthTwips()).Row(row);
        edges.left = int(column == 0 ? geometry.left : geometry.rightEdges.at(column - 1));
        edges.right = int(geometry.rightEdges.at(column));
    }
    if (hasLeft)
        edges.left = format.intProperty(RtfProperty::CellLeftTwips);
    if (hasRight)
        edges.right = format.intProperty(RtfProperty::CellRightTwips);
    return edges;
}

// Gives every cell of @p row its edges as properties, so that changing one
// cell's edges moves no other cell.
void KeepRowEdges(QTextTable &table, int row)
{
    const int columns = table.columns();
    QList<Edges> edges;
    edges.reserve(columns);
    for (int c = 0; c < columns; ++c)
        edges.append(EdgesOf(table, row, c));
    for (int c = 0; c < columns; ++c) {
        QTextTableCell cell = table.cellAt(row, c);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        if (format.hasProperty(RtfProperty::CellLeftTwips) && format.hasProperty(RtfProperty::CellRightTwips))
            continue;
        format.setProperty(RtfProperty::CellLeftTwips, edges.at(c).left);
        format.setProperty(RtfProperty::CellRightTwips, edges.at(c).right);
        cell.setFormat(format);
    }
}

void SetEdges(QTextTable &table, int row, int column, Edges edges)
{
    QTextTableCell cell = table.cellAt(row, column);
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setProperty(RtfProperty::CellLeftTwips, edges.left);
    format.setProperty(RtfProperty::CellRightTwips, edges.right);
    if (column == 0)
        format.setProperty(RtfProperty::RowLeftTwips, edges.left);
    cell.setFormat(format);

    // The view shows row 1's widths and cell (1, 1)'s indent.
    if (row != 0)
        return;
    QTextTableFormat tableFormat = table.format();
    bool changed = false;
    if (column == 0) {
        const qreal indent = Twips::ToPixels(std::max(0, edges.left));
        if (tableFormat.leftMargin() != indent) {
            tableFormat.setLeftMargin(indent);
            changed = true;
        }
    }
    QList<QTextLength> widths = tableFormat.columnWidthConstraints();
    widths.resize(table.columns());
    const QTextLength width(QTextLength::FixedLength,
                            std::max(1, Twips::ToPixels(edges.right - edges.left)));
    if (widths.at(column) != width) {
        widths[column] = width;
        tableFormat.setColumnWidthConstraints(widths);
        changed = true;
    }
    if (changed)
        table.setFormat(tableFormat);
}

void SetBorder(QTextTableCellFormat &format, int twips)
{
    format.setProperty(RtfProperty::CellBorderTwips, twips);
}

// The lines the view draws: one width for the whole table. Lines of each
// cell's own (a collapsed border) would make every key typed in a big
// table several times slower to lay out.
void ShowBorder(QTextTable &table, int twips)
{
    QTextTableFormat format = table.format();
    format.setBorder(twips > 0 ? std::max(1, Twips::ToPixels(twips)) : 0);
    format.setBorderStyle(twips > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    if (format != table.format())
        table.setFormat(format);
}

int BorderOf(const QTextTable &table, const QTextTableCellFormat &format)
{
    if (format.hasProperty(RtfProperty::CellBorderTwips))
        return format.intProperty(RtfProperty::CellBorderTwips);
    const QTextTableFormat tableFormat = table.format();
    if (tableFormat.borderStyle() == QTextFrameFormat::BorderStyle_None)
        return 0;
    return int(Twips::FromPixels(int(tableFormat.border())));
}

int PaddingOf(const QTextTableCellFormat &format, int property, qreal pixels)
{
    if (format.hasProperty(property))
        return format.intProperty(property);
    return int(Twips::FromPixels(int(pixels)));
}

} // namespace

QTextCharFormat CharacterFormat(const QTextCharFormat &format)
{
    if (!format.isTableCellFormat())
        return format;
    // Character properties are the font's and text's range and the text colour.
    constexpr int FirstCharacterProperty = QTextFormat::FirstFontProperty;
    constexpr int EndOfCharacterProperties = QTextFormat::ObjectType; // objects' properties begin
    QTextCharFormat characters;
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const int key = it.key();
        if ((key >= FirstCharacterProperty && key < EndOfCharacterProperties) ||
            key == QTextFormat::ForegroundBrush)
            characters.setProperty(key, it.value());
    }
    return characters;
}

QList<QTextTable *> Tables(const QTextDocument &document)
{
    QList<QTextTable *> tables;
    CollectTables(*document.rootFrame(), tables);
    std::sort(tables.begin(), tables.end(), [](const QTextTable *a, const QTextTable *b) {
        return a->firstPosition() < b->firstPosition();
    });
    return tables;
}

QTextTable *TableById(const QTextDocument &document, int id)
{
    if (id < 1)
        return nullptr;
    const QList<QTextTable *> tables = Tables(document);
    return id <= tables.size() ? tables.at(id - 1) : nullptr;
}

int IdOf(const QTextDocument &document, const QTextTable *table)
{
    if (!table || table->document() != &document)
        return 0;
    const QList<QTextTable *> tables = Tables(document);
    const int position = table->firstPosition();
    return 1 + int(std::count_if(tables.begin(), tables.end(), [&](const QTextTable *other) {
               return other != table && other->firstPosition() < position;
           }));
}

QTextTable *Insert(QTextCursor &cursor, int rows, int columns, const NewTableLook &look)
{
    if (cursor.isNull() || !FitsNewTable(rows, columns) || InTable(cursor))
        return nullptr;
    const int width = std::clamp(look.cellWidthTwips, Twips::PerPixel, MaxTwips / MaxColumns);
    const int border = std::clamp(look.borderTwips, 0, MaxTwips);
    const int offset = std::clamp(look.offsetTwips, 0, MaxTwips);

    QTextTableFormat format;
    format.setColumnWidthConstraints(
        QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, Twips::ToPixels(width))));
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setBorder(border > 0 ? std::max(1, Twips::ToPixels(border)) : 0);
    format.setBorderStyle(border > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);

    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    QTextTable *table = cursor.insertTable(rows, columns, format);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setProperty(RtfProperty::CellLeftTwips, c * width);
            cellFormat.setProperty(RtfProperty::CellRightTwips, (c + 1) * width);
            cellFormat.setProperty(RtfProperty::RowLeftTwips, 0);
            SetBorder(cellFormat, border);
            cellFormat.setProperty(RtfProperty::CellPaddingLeftTwips, offset);
            cellFormat.setProperty(RtfProperty::CellPaddingRightTwips, offset);
            cellFormat.setLeftPadding(Twips::ToPixels(offset));
            cellFormat.setRightPadding(Twips::ToPixels(offset));
            cell.setFormat(cellFormat);
        }
    }
    cursor.endEditBlock();
    cursor = table->cellAt(0, 0).firstCursorPosition();
    return table;
}

std::optional<QString> CellText(const QTextTable &table, int row, int column)
{
    const QTextTableCell cell = CellAt(table, row, column);
    if (!cell.isValid())
        return std::nullopt;
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return TextBreaks::ToCrLf(cursor.selectedText());
}

bool SetCellText(QTextTable &table, int row, int column, const QString &text)
{
    const QTextTableCell cell = CellAt(table, row, column);
    if (!cell.isValid())
        return false;
    QTextCursor cursor = cell.firstCursorPosition();
    const QTextCharFormat format = CharacterFormat(cursor.charFormat());
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    cursor.insertText(TextBreaks::ToParagraphBreaks(text), format);
    return true;
}

std::optional<int> CellAttribute(const QTextTable &table, int row, int column, int attribute)
{
    const QTextTableCell cell = CellAt(table, row, column);
    if (!cell.isValid())
        return std::nullopt;
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    switch (attribute) {
    case Position:
        return EdgesOf(table, row - 1, column - 1).left;
    case Width: {
        const Edges edges = EdgesOf(table, row - 1, column - 1);
        return edges.right - edges.left;
    }
    case BorderWidth:
        return BorderOf(table, format);
    case Background:
        if (!format.hasProperty(QTextFormat::BackgroundBrush) ||
            format.background().style() == Qt::NoBrush)
            return -1;
        return ColourCode::Of(format.background().color());
    case LeftOffset:
        return PaddingOf(format, RtfProperty::CellPaddingLeftTwips, format.leftPadding());
    case RightOffset:
        return PaddingOf(format, RtfProperty::CellPaddingRightTwips, format.rightPadding());
    default:
        return std::nullopt;
    }
}

bool SetCellAttribute(QTextTable &table, int row, int column, int attribute, int value)
{
    QTextTableCell cell = CellAt(table, row, column);
    if (!cell.isValid())
        return false;
    const int r = row - 1;
    const int c = column - 1;
    switch (attribute) {
    case Position:
    case Width: {
        if (value < -MaxTwips || value > MaxTwips || (attribute == Width && value < 0))
            return false;
        KeepRowEdges(table, r);
        Edges edges = EdgesOf(table, r, c);
        if (attribute == Position) {
            edges.right = value + (edges.right - edges.left);
            edges.left = value;
        } else {
            edges.right = edges.left + value;
        }
        SetEdges(table, r, c, edges);
        return true;
    }
    case BorderWidth: {
        if (value < 0 || value > MaxTwips)
            return false;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        SetBorder(format, value);
        cell.setFormat(format);
        if (r == 0 && c == 0)
            ShowBorder(table, value);
        return true;
    }
    case Background: {
        if (value > 0xFFFFFF)
            return false;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        if (value < 0)
            format.clearBackground();
        else
            format.setBackground(ColourCode::ToColour(value));
        cell.setFormat(format);
        return true;
    }
    case LeftOffset:
    case RightOffset: {
        if (value < 0 || value > MaxTwips)
            return false;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        if (attribute == LeftOffset) {
            format.setProperty(RtfProperty::CellPaddingLeftTwips, value);
            format.setLeftPadding(Twips::ToPixels(value));
        } else {
            format.setProperty(RtfProperty::CellPaddingRightTwips, value);
            format.setRightPadding(Twips::ToPixels(value));
        }
        cell.setFormat(format);
        return true;
    }
    default:
        return false;
    }
}

bool SetCellTextColour(QTextTable &table, int row, int column, const QColor &colour)
{
    QTextTableCell cell = CellAt(table, row, column);
    if (!cell.isValid())
        return false;
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setForeground(colour);
    cell.setFormat(format);
    QTextCharFormat characters;
    characters.setForeground(colour);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    if (cursor.hasSelection())
        cursor.mergeCharFormat(characters);
    // An empty paragraph keeps its colour for what is typed into it later.
    cursor.mergeBlockCharFormat(characters);
    return true;
}

int CellStart(const QTextTable &table, int row, int column)
{
    const QTextTableCell cell = CellAt(table, row, column);
    return cell.isValid() ? cell.firstPosition() : -1;
}

bool InTable(const QTextCursor &cursor)
{
    if (cursor.isNull())
        return false;
    if (!cursor.hasSelection())
        return cursor.currentTable() != nullptr;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QList<QTextTable *> tables = Tables(*cursor.document());
    return std::any_of(tables.begin(), tables.end(), [&](const QTextTable *table) {
        return end >= table->firstPosition() && start <= table->lastPosition();
    });
}

QTextTable *TableAt(const QTextCursor &cursor)
{
    if (cursor.isNull())
        return nullptr;
    QTextTable *table = cursor.currentTable();
    if (!table)
        return nullptr;
    if (cursor.hasSelection()) {
        QTextCursor start(cursor);
        start.setPosition(cursor.selectionStart());
        QTextCursor end(cursor);
        end.setPosition(cursor.selectionEnd());
        if (start.currentTable() != table || end.currentTable() != table ||
            table->cellAt(start.position()) != table->cellAt(end.position()))
            return nullptr;
    }
    return table;
}

int RowAt(const QTextCursor &cursor)
{
    const QTextTable *table = cursor.isNull() ? nullptr : cursor.currentTable();
    return table ? table->cellAt(cursor.position()).row() + 1 : 0;
}

int ColumnAt(const QTextCursor &cursor)
{
    const QTextTable *table = cursor.isNull() ? nullptr : cursor.currentTable();
    return table ? table->cellAt(cursor.position()).column() + 1 : 0;
}

bool DeleteRows(QTextCursor &cursor)
{
    if (cursor.isNull())
        return false;
    QTextCursor start(cursor);
    start.setPosition(cursor.selectionStart());
    QTextTable *table = start.currentTable();
    if (!table)
        return false;
    int firstRow = table->cellAt(start.position()).row();
    int lastRow = firstRow;
    QTextCursor end(cursor);
    end.setPosition(cursor.selectionEnd());
    if (end.currentTable() == table)
        lastRow = table->cellAt(end.position()).row();
    else if (cursor.hasSelection())
        lastRow = table->rows() - 1; // the selection runs on past the table
    cursor.beginEditBlock();
    table->removeRows(firstRow, lastRow - firstRow + 1);
    cursor.endEditBlock();
    return true;
}

} // namespace TextTables
