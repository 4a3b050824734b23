#pragma once

#include "exportselection.h"
#include "tableslot.h"

#include <QString>
#include <QStringList>

#include <functional>

/** The plain texts the column and row copies hand to the jotter, and the delimited lines of a text table. */
namespace CopyTexts {

/**
 * Column @p col of every row, each cell without its trailing line breaks
 * (spaces stay) and followed by CR LF; an empty cell gives an empty line.
 */
QString ColumnText(const TableSlot &slot, int col);

/** The options of the row copy. */
struct RowsOptions
{
    bool visibleOnly = false;  ///< columns hidden from view are left out
    bool columnTitles = false; ///< each cell comes after its column's title
    bool rowTitles = false;    ///< each row comes after "Row n: "
    bool separator = false;    ///< each row is followed by a dashed line
};

/**
 * The rows of @p selection (in its order) one cell a line, with the titles
 * and separators the options ask for; with @p options.visibleOnly only the
 * columns @p selection writes. Without it a cell blank but for spaces adds
 * nothing, not even a line end.
 */
QString RowsText(const TableSlot &slot, const ExportSelection &selection, const RowsOptions &options);

/**
 * One line per row of a text table of @p rows by @p cols: each cell between
 * two @p delimiter texts, a comma between cells. @p cell gives a cell's text
 * (row and column counted from 0).
 */
QStringList DelimitedLines(int rows, int cols, const std::function<QString(int row, int col)> &cell,
                           const QString &delimiter);

} // namespace CopyTexts
