#pragma once

#include "exportselection.h"

#include <QString>

class QTextDocument;
class QTextTable;
struct TableSlot;

/** The width of every cell of a text table made from a table, in twips. */
inline constexpr int TextTableCellTwips = 2000;

/** A cell's text as a text table holds it: each CR becomes a space and each LF goes, so a cell is one line. */
QString TextTableCellText(const QString &cell);

/** Why a table cannot become a text table: empty when it can. */
QString TextTableRefusal(const TableSlot &table, const ExportSelection &selection);

/**
 * Appends to @p document, after a line break, a text table of the rows of
 * @p table that @p selection names (in its order) by the columns it writes
 * (in table order), every cell TextTableCellTwips wide, as one edit: the
 * text's last paragraph, then the table, then an empty paragraph. Gives the
 * table; null when no row or no column is taken, or when TextTableRefusal
 * says no: then only the line break is appended.
 */
QTextTable *AppendTextTable(QTextDocument &document, const TableSlot &table, const ExportSelection &selection);
