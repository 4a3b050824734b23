#pragma once

#include "exportselection.h"

#include <QString>

#include <functional>

class QWidget;
struct TableSlot;

/** What the exports need of a table window: its table, its grid's selection and columns in view. */
struct ExportSource
{
    TableSlot *table = nullptr;
    /** The rows selected whole in the grid, in the order selected. */
    std::vector<RowSpan> selectedRows;
    /** The first column selected whole in the grid; -1 for none. */
    int selectedColumn = -1;
    /** Per column, whether it is in view. */
    std::vector<bool> columnsInView;
    /** Selects every row in the grid (after an export of all rows). */
    std::function<void()> selectAllRows;
    /** The owner of dialogs and messages. */
    QWidget *owner = nullptr;
};

/** What an export of the selected rows says when no row is selected. */
QString NoRowsSelectedText();

/** What a copy says whose text of @p lines lines is too long for the jotter. */
QString TooLongForJotterText(qint64 lines);

/**
 * "Export table to text": the layout dialog, the file choice (starting in
 * the table's folder, proposing the last export file), then the export,
 * written safely. Without "Only export selected rows" every row is written
 * and selected in the grid afterwards.
 */
void ExportToText(const ExportSource &source);

/**
 * "Make RTF text table": the dialog choosing rows and columns, then the
 * jotter with the text table appended to its text after a line break, its
 * text marked as altered. Without "Only export selected rows" every row is
 * taken and selected in the grid afterwards.
 */
void MakeRtfTextTable(const ExportSource &source);

/**
 * "Copy selected column": the selected column's texts, one a line, become
 * the jotter's text; without a selected column a warning says how to
 * select one.
 */
void CopySelectedColumn(const ExportSource &source);

/**
 * "Copy selected rows": the layout dialog, then the selected rows (in the
 * order selected) one cell a line become the jotter's text.
 */
void CopySelectedRows(const ExportSource &source);

/** "Make database of table": the question, then SaveTableAsDatabase. */
void MakeDatabaseOfTable(const ExportSource &source);

/** Asks for a name (proposing the table's own with ".dbf") and writes the dBASE III file, dated today. */
void SaveTableAsDatabase(const ExportSource &source);
