#include "texttables.h"

#include "colourcode.h"
#include "documentpage.h"
#include "rtfproperties.h"
#include "rtftablegeometry.h"
#include "textbreaks.h"
#include "twips.h"

#include <QTextBlock>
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

// Every table of the document in text order, bands after the first included.
QList<QTextTable *> AllTables(const QTextDocument &document)
{
    QList<QTextTable *> tables;
    CollectTables(*document.rootFrame(), tables);
    std::sort(tables.begin(), tables.end(), [](const QTextTable *a, const QTextTable *b) {
        return a->firstPosition() < b->firstPosition();
    });
    return tables;
}

// The table whose first cell starts at @p position; nullptr for none. Read
// from the text itself: the document's list of frames catches up with a new
// table only when the edit that made it ends.
QTextTable *TableStartingAt(const QTextDocument &document, int position)
{
    if (position <= 0 || position >= document.characterCount())
        return nullptr;
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid() || block.position() != position)
        return nullptr;
    auto *table = qobject_cast<QTextTable *>(document.objectForFormat(block.charFormat()));
    return table && table->firstPosition() == position ? table : nullptr;
}

// The band after @p band; nullptr when it is the last of its table.
QTextTable *NextBand(const QTextTable &band)
{
    const QTextDocument &document = *band.document();
    const QTextBlock joint = document.findBlock(band.lastPosition() + 1);
    if (!IsBandJoint(joint))
        return nullptr;
    QTextTable *next = TableStartingAt(document, joint.position() + joint.length());
    return next && ContinuesTable(*next) ? next : nullptr;
}

// Where a row of a table lies: its band and its 0-based row there.
struct Place
{
    QTextTable *band = nullptr;
    int row = 0;
};

// The band and band row of 1-based row @p row of the table @p table begins.
Place Locate(const QTextTable &table, int row)
{
    if (row < 1)
        return {};
    int rest = row - 1;
    for (auto *band = const_cast<QTextTable *>(&table); band; band = NextBand(*band)) {
        if (rest < band->rows())
            return {band, rest};
        rest -= band->rows();
    }
    return {};
}

// The cell at a 1-based place, its bands counted together; invalid for none.
QTextTableCell CellAt(const QTextTable &table, int row, int column)
{
    const Place place = Locate(table, row);
    if (!place.band || column < 1 || column > place.band->columns())
        return {};
    return place.band->cellAt(place.row, column - 1);
}

// The format a band after the first takes: the first band's, drawn so that
// its top lines lie on the lines below the band above it.
QTextTableFormat BandFormat(QTextTableFormat format)
{
    format.setProperty(RtfProperty::TableContinues, true);
    format.setTopMargin(-2 * format.border());
    return format;
}

// Gives every band of the table @p first begins the view's format of @p first.
void FormatBands(QTextTable &first)
{
    const QTextTableFormat format = first.format();
    QTextTable *band = NextBand(first);
    while (band) {
        const QTextTableFormat wanted = BandFormat(format);
        if (band->format() != wanted)
            band->setFormat(wanted);
        band = NextBand(*band);
    }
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

void SetEdges(QTextTable &table, int row, int column, Edges edges, bool firstRow)
{
    QTextTableCell cell = table.cellAt(row, column);
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setProperty(RtfProperty::CellLeftTwips, edges.left);
    format.setProperty(RtfProperty::CellRightTwips, edges.right);
    if (column == 0)
        format.setProperty(RtfProperty::RowLeftTwips, edges.left);
    cell.setFormat(format);

    // The view shows row 1's widths and cell (1, 1)'s indent.
    if (!firstRow)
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
    if (changed) {
        table.setFormat(tableFormat);
        FormatBands(table);
    }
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
    if (format != table.format()) {
        table.setFormat(format);
        FormatBands(table);
    }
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

bool ContinuesTable(const QTextTable &table)
{
    return table.format().boolProperty(RtfProperty::TableContinues);
}

bool IsBandJoint(const QTextBlock &block)
{
    return block.isValid() && block.length() == 1 && block.blockFormat().boolProperty(RtfProperty::BandJoint);
}

QList<QTextTable *> Bands(const QTextTable &band)
{
    QList<QTextTable *> bands;
    for (auto *next = const_cast<QTextTable *>(&band); next; next = NextBand(*next))
        bands.append(next);
    return bands;
}

QTextTable *FirstBand(QTextTable *band)
{
    while (band && ContinuesTable(*band)) {
        // The band above ends right before the joint above this one.
        QTextCursor above(band->document());
        above.setPosition(band->firstPosition() - 2);
        QTextTable *previous = above.currentTable();
        while (previous && previous->lastPosition() != band->firstPosition() - 2)
            previous = qobject_cast<QTextTable *>(previous->parentFrame());
        if (!previous || NextBand(*previous) != band)
            break;
        band = previous;
    }
    return band;
}

QTextTableCell Cell(const QTextTable &table, int row, int column)
{
    return CellAt(table, row, column);
}

int RowCount(const QTextTable &table)
{
    int rows = 0;
    for (auto *band = const_cast<QTextTable *>(&table); band; band = NextBand(*band))
        rows += band->rows();
    return rows;
}

QTextTable *AppendBand(QTextTable &last, int rows)
{
    QTextDocument &document = *last.document();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Put at the start of the paragraph after the table, the band leaves that
    // paragraph's empty front between itself and the table: the joint.
    cursor.setPosition(last.lastPosition() + 1);
    const QTextTableFormat format =
        ContinuesTable(last) ? last.format() : BandFormat(last.format());
    QTextTable *band = cursor.insertTable(rows, last.columns(), format);
    QTextCursor joint(&document);
    joint.setPosition(last.lastPosition() + 1);
    QTextBlockFormat jointFormat;
    jointFormat.setProperty(RtfProperty::BandJoint, true);
    joint.setBlockFormat(jointFormat);
    const int from = last.rows() - 1;
    for (int c = 0; c < last.columns(); ++c) {
        const QTextCharFormat cellFormat = last.cellAt(from, c).format();
        for (int r = 0; r < rows; ++r)
            band->cellAt(r, c).setFormat(cellFormat);
    }
    cursor.endEditBlock();
    return band;
}

QList<QTextTable *> Tables(const QTextDocument &document)
{
    QList<QTextTable *> tables = AllTables(document);
    tables.removeIf([](const QTextTable *table) { return ContinuesTable(*table); });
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
    table = FirstBand(const_cast<QTextTable *>(table));
    const QList<QTextTable *> tables = Tables(document);
    const int position = table->firstPosition();
    return 1 + int(std::count_if(tables.begin(), tables.end(), [&](const QTextTable *other) {
               return other != table && other->firstPosition() < position && !ContinuesTable(*other);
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
    // A big table comes in bands (see above): the first holds BandRows rows.
    QTextTable *table = cursor.insertTable(std::min(rows, BandRows), columns, format);
    for (int r = 0; r < table->rows(); ++r) {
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
    QTextTable *last = table;
    for (int made = table->rows(); made < rows; made += last->rows())
        last = AppendBand(*last, std::min(rows - made, BandRows));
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

std::optional<int> CellAttribute(const QTextTable &first, int row, int column, int attribute)
{
    const QTextTableCell cell = CellAt(first, row, column);
    if (!cell.isValid())
        return std::nullopt;
    const Place place = Locate(first, row);
    const QTextTable &table = *place.band;
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    switch (attribute) {
    case Position:
        return EdgesOf(table, place.row, column - 1).left;
    case Width: {
        const Edges edges = EdgesOf(table, place.row, column - 1);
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

bool SetCellAttribute(QTextTable &first, int row, int column, int attribute, int value)
{
    QTextTableCell cell = CellAt(first, row, column);
    if (!cell.isValid())
        return false;
    // The band the row lies in; only the table's own first row sets the view's widths.
    const Place place = Locate(first, row);
    QTextTable &table = *place.band;
    const int r = place.row;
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
        SetEdges(table, r, c, edges, row == 1);
        return true;
    }
    case BorderWidth: {
        if (value < 0 || value > MaxTwips)
            return false;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        SetBorder(format, value);
        cell.setFormat(format);
        if (row == 1 && c == 0)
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
    const QList<QTextTable *> tables = AllTables(*cursor.document());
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
    return FirstBand(table);
}

namespace {

/** The 0-based row of the whole table at text position @p position of @p band, and its first band. */
int TableRowOf(QTextTable *band, int position, QTextTable **first = nullptr)
{
    QTextTable *head = FirstBand(band);
    int row = band->cellAt(position).row();
    for (QTextTable *before = head; before && before != band; before = NextBand(*before))
        row += before->rows();
    if (first)
        *first = head;
    return row;
}

/** Takes @p band out of the text with the joint beside it; the band after a first band becomes the first. */
void RemoveBand(QTextTable &band)
{
    QTextDocument &document = *band.document();
    QTextTable *next = NextBand(band);
    const bool first = !ContinuesTable(band);
    if (next && first)
        next->setFormat(band.format());
    QTextCursor cursor(&document);
    cursor.setPosition(band.firstPosition() - 1);
    cursor.setPosition(band.lastPosition() + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (!next || !first)
        return;
    // The joint that led to the new first band is none now: it goes into the
    // paragraph before it, or becomes a plain one where a table stands before.
    const QTextBlock joint = document.findBlock(next->firstPosition() - 1);
    if (!IsBandJoint(joint))
        return;
    QTextCursor mend(joint);
    mend.setBlockFormat(QTextBlockFormat());
    const QTextBlock before = joint.previous();
    if (before.isValid() && !QTextCursor(before).currentTable()) {
        mend.setPosition(before.position() + before.length() - 1);
        mend.deleteChar();
    }
}

} // namespace

int RowAt(const QTextCursor &cursor)
{
    QTextTable *table = cursor.isNull() ? nullptr : cursor.currentTable();
    return table ? TableRowOf(table, cursor.position()) + 1 : 0;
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
    const int selectionStart = cursor.selectionStart();
    const int selectionEnd = cursor.selectionEnd();
    QTextCursor start(cursor);
    start.setPosition(selectionStart);
    QTextTable *band = start.currentTable();
    if (!band && cursor.hasSelection()) {
        // A selection from one band into another takes the first band whole
        // (the view selects whole tables across tables): it starts before it.
        const QList<QTextTable *> tables = AllTables(*cursor.document());
        for (QTextTable *table : tables) {
            if (table->firstPosition() > selectionStart && table->firstPosition() <= selectionEnd &&
                !table->parentFrame()->parentFrame()) {
                band = table;
                break;
            }
        }
    }
    if (!band)
        return false;
    QTextTable *first = nullptr;
    const int firstRow = TableRowOf(band, std::max(selectionStart, band->firstPosition()), &first);
    int lastRow = firstRow;
    QTextCursor end(cursor);
    end.setPosition(selectionEnd);
    QTextTable *endBand = end.currentTable();
    const QList<QTextTable *> bands = Bands(*first);
    if (endBand && FirstBand(endBand) == first) {
        lastRow = TableRowOf(endBand, selectionEnd);
    } else if (cursor.hasSelection()) {
        // The selection runs on past the table, or past the bands it takes whole.
        lastRow = -1;
        for (const QTextTable *each : bands) {
            if (each->firstPosition() <= selectionEnd)
                lastRow += each->rows();
        }
    }
    cursor.beginEditBlock();
    // From the last band up, so the bands above stay where they are.
    int bandStart = RowCount(*first);
    for (auto it = bands.crbegin(); it != bands.crend(); ++it) {
        QTextTable *each = *it;
        bandStart -= each->rows();
        const int from = std::max(firstRow, bandStart);
        const int to = std::min(lastRow, bandStart + each->rows() - 1);
        if (from > to)
            continue;
        if (from == bandStart && to == bandStart + each->rows() - 1 && bands.size() > 1)
            RemoveBand(*each);
        else
            each->removeRows(from - bandStart, to - from + 1);
    }
    cursor.endEditBlock();
    return true;
}

} // namespace TextTables
