#pragma once

#include "csvform.h"
#include "tableslot.h"
#include "workprogress.h"

#include <QIODevice>

/**
 * The encoding Save really writes for @p slot with @p form: a Windows-1252
 * form whose cells or captions do not all fit becomes UTF-8 with a
 * byte-order mark; every other form stays as it is.
 */
CsvForm CsvFormToWrite(const TableSlot &slot, const CsvForm &form);

/**
 * Streams @p slot as CSV in @p form: a field is quoted only when it holds the
 * separator, a quote, CR or LF (quotes doubled); rows end with CR LF; the
 * captions come first as a row when form.header; the byte-order mark when
 * form.byteOrderMark (always for UTF-16). Characters the encoding cannot hold
 * become '?': ask CsvFormToWrite first. False when a write failed.
 */
bool WriteCsv(const TableSlot &slot, const CsvForm &form, QIODevice &out, WorkProgress *progress = nullptr);

/** "CSV (comma separated)": comma, UTF-8 without a mark, header row. */
CsvForm CsvCommaForm();
/** "TSV (tab separated)": tab, UTF-8 without a mark, header row. */
CsvForm CsvTabForm();
/** "CSV for spreadsheets": comma, UTF-8 with a byte-order mark, header row. */
CsvForm CsvSpreadsheetForm();
