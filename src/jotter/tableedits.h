#pragma once

#include <QList>

#include <functional>
#include <optional>

/**
 * What the table dialog writes, free of widgets: the cells a choice of scope
 * covers, and the attribute writes (TextTables::Attribute) that put the
 * changed measures on them while every row touched keeps its cells side by
 * side. Rows and columns count from 1.
 */
namespace TableEdits {

/** The cells a change goes to, seen from the cell at the caret. */
enum class Scope { Cell, Row, Column, Table };

/** One cell of a table. */
struct Cell
{
    int row = 0;
    int column = 0;

    bool operator==(const Cell &) const = default;
};

/** One attribute of one cell set to a value. */
struct Write
{
    Cell cell;
    int attribute = 0;
    int value = 0;

    bool operator==(const Write &) const = default;
};

/** The measures the dialog changed; what it left alone is nothing. */
struct Changes
{
    std::optional<int> width;      ///< twips
    std::optional<int> offset;     ///< twips, left and right text offset together
    std::optional<int> border;     ///< twips
    std::optional<int> background; ///< colour code, -1 for none
};

/** Gives the present value of attribute @p attribute of cell (@p row, @p column). */
using CellValue = std::function<int(int row, int column, int attribute)>;

/**
 * The cells of @p scope in a table of @p rows x @p columns seen from cell
 * (@p row, @p column), row by row; none when that cell lies outside the table.
 */
QList<Cell> CellsOf(Scope scope, int rows, int columns, int row, int column);

/**
 * The writes that put @p changes on the cells of @p scope. Where the width
 * changes, every row touched gets its cells side by side again afterwards:
 * cell 1 keeps its position, each other cell starts where the one before it
 * ends; a position already right is not written.
 */
QList<Write> Plan(const Changes &changes, Scope scope, int rows, int columns, int row, int column,
                  const CellValue &current);

} // namespace TableEdits
