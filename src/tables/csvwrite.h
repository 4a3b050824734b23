#pragma once

#include "csvform.h"
#include "tableslot.h"
#include "workprogress.h"

#include <QIODevice>

/**
 * The form Save really writes @p slot in when @p form is chosen: the row
 * ends (their kind, the last one, how a cell's line breaks are written) are
 * always those of the table's own TableCsvForm, so a table read from a CSV
 * file keeps its file's and any other table has CR LF after every row. A
 * Windows-1252 form whose cells or captions do not all fit becomes UTF-8
 * with a byte-order mark; the rest of @p form stays as it is.
 */
CsvForm CsvFormToWrite(const TableSlot &slot, const CsvForm &form);

/**
 * Streams @p slot as CSV in @p form: a field is quoted only when it holds the
 * separator, a quote, CR or LF (quotes doubled); rows end with form.rowEnd,
 * the last one only when form.finalRowEnd (or when it is an empty line); a
 * cell's line breaks become form.rowEnd when form.breaksAreRowEnds, else
 * they stay as they are; the captions come first as a row when form.header;
 * the byte-order mark when form.byteOrderMark (always for UTF-16).
 * Characters the encoding cannot hold become '?': ask CsvFormToWrite first.
 * False when a write failed.
 */
bool WriteCsv(const TableSlot &slot, const CsvForm &form, QIODevice &out, WorkProgress *progress = nullptr);

/** "CSV (comma separated)": comma, UTF-8 without a mark, header row. */
CsvForm CsvCommaForm();
/** "TSV (tab separated)": tab, UTF-8 without a mark, header row. */
CsvForm CsvTabForm();
/** "CSV for spreadsheets": comma, UTF-8 with a byte-order mark, header row. */
CsvForm CsvSpreadsheetForm();
