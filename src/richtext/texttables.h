#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextTableCell>

#include <optional>

class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextTable;

/**
 * The tables of a text, numbered and addressed as the editor's table
 * commands address them: a table's id is its place among the document's
 * tables in text order, from 1; rows and columns count from 1.
 *
 * Each cell keeps its measures exactly, in twips, as properties of its
 * format (rtfproperties.h): its left edge and right edge, its border width,
 * the space beside its text. Qt shows one set of column widths per table,
 * so the view takes the widths of row 1 and the indent and border of cell
 * (1, 1); the RTF writer writes every row's own values, so a save and load
 * gives them back and other programs see them.
 *
 * Changing many cells is fast inside one edit block of the document; the
 * table's own format changes only when row 1 changes.
 *
 * A table of more than BandRows rows is made of bands: tables of BandRows
 * rows each (the last one the rest), stacked so that they look one table,
 * with an empty joint paragraph between each two (the document needs one
 * between two tables; it takes no room). A key typed in a cell then lays
 * out one band instead of every row, and a long table opens band by band.
 * Every function here takes a table by its first band and counts rows over
 * all its bands; the lists of tables hold first bands only, and the writers
 * write the bands as one table.
 */
namespace TextTables {

/** The numbered attributes of a cell. */
enum Attribute {
    Position = 0,     ///< the cell's left edge from the text's left edge, twips
    Width = 1,        ///< twips
    BorderWidth = 2,  ///< twips; 0 draws no line
    Background = 4,   ///< red + 256 * green + 65536 * blue; -1 when the cell has none
    LeftOffset = 9,   ///< the space between the left border and the text, twips
    RightOffset = 11, ///< the space between the text and the right border, twips
};

/** The largest table Insert() makes: a bigger one would stall the editor. */
inline constexpr int MaxRows = 100'000;
inline constexpr int MaxColumns = 64;
inline constexpr int MaxCells = 1'000'000;

/** Whether a table of @p rows x @p columns is one Insert() makes. */
constexpr bool FitsNewTable(long long rows, long long columns)
{
    return rows >= 1 && columns >= 1 && rows <= MaxRows && columns <= MaxColumns &&
           rows * columns <= MaxCells;
}

/** The most rows one band of a table holds (see above). */
inline constexpr int BandRows = 40;

/** Whether @p table is a band that continues the table above it. */
bool ContinuesTable(const QTextTable &table);

/**
 * The bands of the table that @p band begins (it and the bands after it),
 * in text order. Found by their places in the text, so this holds inside an
 * open edit block too.
 */
QList<QTextTable *> Bands(const QTextTable &band);

/** The first band of the table @p band belongs to. */
QTextTable *FirstBand(QTextTable *band);

/** The rows of the table @p table begins, its bands counted together. */
int RowCount(const QTextTable &table);

/** The cell at 1-based (@p row, @p column) of the table @p table begins, its bands counted together; invalid for none. */
QTextTableCell Cell(const QTextTable &table, int row, int column);

/** Whether @p block is the empty joint between two bands of a table. */
bool IsBandJoint(const QTextBlock &block);

/**
 * Adds a band of @p rows rows after @p last, the last band of its table:
 * the format of @p last (shown joined to it) and its cells' formats of its
 * last row. Gives the new band.
 */
QTextTable *AppendBand(QTextTable &last, int rows);

/** The look a new table gets. */
struct NewTableLook
{
    int cellWidthTwips = 1800;
    int borderTwips = 15;
    int offsetTwips = 60;
};

/** The document's tables in text order, tables inside cells included; each table by its first band. */
QList<QTextTable *> Tables(const QTextDocument &document);

/** The table with id @p id; nullptr when there is none. */
QTextTable *TableById(const QTextDocument &document, int id);

/**
 * The id of @p table (0 for none): 1 + the number of tables before it. This
 * holds for a table inserted inside an open edit block too, while the
 * document's list of tables (and so TableById) catches up only when the
 * block ends: whoever inserts in a block keeps the table itself.
 */
int IdOf(const QTextDocument &document, const QTextTable *table);

/**
 * Inserts an empty table of @p rows x @p columns at @p cursor (its selection
 * is replaced), as one edit, and gives it. Refused (nullptr, nothing
 * changed) when the cursor or selection touches a table, for no rows or
 * columns, and past 64 columns or 100,000 rows. The table stands between
 * the paragraphs before and after the cursor; the cursor ends in its first
 * cell.
 */
QTextTable *Insert(QTextCursor &cursor, int rows, int columns, const NewTableLook &look = {});

/**
 * The text of cell (@p row, @p column): its paragraphs joined by CR LF.
 * Nothing when there is no such cell.
 */
std::optional<QString> CellText(const QTextTable &table, int row, int column);

/**
 * Replaces the text of cell (@p row, @p column) by @p text in the format of
 * the cell's first character; CR LF, LF and CR each start a new paragraph.
 * False when there is no such cell.
 */
bool SetCellText(QTextTable &table, int row, int column, const QString &text);

/** Attribute @p attribute of a cell; nothing for no such cell or an unknown attribute. */
std::optional<int> CellAttribute(const QTextTable &table, int row, int column, int attribute);

/**
 * Sets attribute @p attribute of a cell. A new position keeps the cell's
 * width; a new width keeps its position. False for no such cell, an unknown
 * attribute or a value out of range (negative widths, borders, offsets).
 */
bool SetCellAttribute(QTextTable &table, int row, int column, int attribute, int value);

/**
 * Gives the text of a cell the colour @p colour: the text in it now and,
 * since text typed or set in a cell takes the character part of the cell's
 * format (CharacterFormat), the text written there later. False when there
 * is no such cell.
 */
bool SetCellTextColour(QTextTable &table, int row, int column, const QColor &colour);

/** The text position of the first character of a cell; -1 when there is no such cell. */
int CellStart(const QTextTable &table, int row, int column);

/** Whether the caret or any part of the selection of @p cursor lies in a table. */
bool InTable(const QTextCursor &cursor);

/**
 * The table at the caret of @p cursor; nullptr outside tables and when the
 * selection spans more than one cell.
 */
QTextTable *TableAt(const QTextCursor &cursor);

/** The row / column of the cell at the caret of @p cursor; 0 outside tables. */
int RowAt(const QTextCursor &cursor);
int ColumnAt(const QTextCursor &cursor);

/**
 * Deletes the rows the selection of @p cursor covers (the caret's row when
 * nothing is selected) as one edit; a table that loses all its rows goes
 * altogether. False when the cursor is in no table.
 */
bool DeleteRows(QTextCursor &cursor);

/**
 * The character part of @p format. The first paragraph of a table cell
 * takes its character format from the cell's format, background included,
 * and so does text typed or set there; that background belongs to the cell,
 * not to the characters, and is left out here with every other property of
 * the cell. Any other format comes back as it is.
 */
QTextCharFormat CharacterFormat(const QTextCharFormat &format);

} // namespace TextTables
