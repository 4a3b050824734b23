#pragma once

#include "exportselection.h"
#include "tableslot.h"
#include "tablewrite.h"
#include "workprogress.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

/** The layout of a text export, as the export dialog sets it. */
struct TextExportOptions
{
    /** Off: one line per cell. On: the cells of a row on one line, a separator between them. */
    bool allOnOneLine = false;
    /** 0 tab, 1 comma, 2 period, 3 colon, 4 semicolon, 5 vertical bar, 6 a line of dashes; else none. */
    int separatorChoice = 0;
    /** Written between cells instead of the listed separator when not empty. */
    QString customSeparator;
    /** A row ends with a form feed instead of CR LF. */
    bool pageBreak = false;
};

/**
 * What follows the cell of column @p col on a row of a one-line export of a
 * table of @p colCount columns: nothing after the table's last column,
 * whether or not it is written; else the custom separator, or the listed one
 * (the line is 72 "-", or 72 "=" after the column before the last).
 */
QString TextExportSeparator(const TextExportOptions &options, int col, int colCount);

/**
 * Writes the text export of @p slot to @p out: for each row of @p selection
 * (in its order) each written column's cell without its trailing line breaks
 * and its outer spaces, then CR LF (one line per cell) or the separator (one
 * line), and a row end (CR LF, or a form feed). The table's encoding is kept;
 * a Windows-1252 table whose custom separator it cannot hold is written as
 * UTF-8. Reports rows to @p progress. False when a write failed.
 */
bool WriteTextExport(const TableSlot &slot, const TextExportOptions &options, const ExportSelection &selection,
                     QIODevice &out, WorkProgress *progress = nullptr);

/** WriteTextExport to @p path, written safely: on failure the old file stays and the reason comes back. */
TableWriteResult SaveTextExport(const TableSlot &slot, const QString &path, const TextExportOptions &options,
                                const ExportSelection &selection, WorkProgress *progress = nullptr);
