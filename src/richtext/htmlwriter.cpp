/*
 * Exports a document as UTF-8 HTML, first joining tables that are held as several bands. Unbanded
 * documents are serialised directly; otherwise the joining edits a clone, so the caller's document
 * stays unchanged. Cells are copied into the first band before the later bands are deleted, since
 * the copying reads from them.
 */
#include "htmlwriter.h"

#include "texttables.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>
#include <memory>

namespace {

/** Moves the rows of every band after @p first into @p first, and takes the bands out. */
void JoinBands(QTextTable &first)
{
    const QList<QTextTable *> bands = TextTables::Bands(first);
    for (qsizetype b = 1; b < bands.size(); ++b) {
        QTextTable &band = *bands.at(b);
        // Taken before the rows are appended, as the offset for this band: if the first table has
        // 100 rows, band row 3 lands in row 103.
        const int base = first.rows();
        first.appendRows(band.rows());
        for (int r = 0; r < band.rows(); ++r) {
            for (int c = 0; c < band.columns(); ++c) {
                const QTextTableCell from = band.cellAt(r, c);
                // A merged cell is returned for each position it covers, so only its top-left one
                // is copied; a 2x2 cell at (0, 0) skips three positions.
                if (from.row() != r || from.column() != c)
                    continue; // covered by a merged cell
                QTextTableCell to = first.cellAt(base + r, c);
                to.setFormat(from.format());
                QTextCursor source = from.firstCursorPosition();
                source.setPosition(from.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                if (source.hasSelection()) {
                    QTextCursor target = to.firstCursorPosition();
                    target.insertFragment(source.selection());
                }
                if (from.rowSpan() > 1 || from.columnSpan() > 1)
                    first.mergeCells(base + r, c, from.rowSpan(), from.columnSpan());
            }
        }
    }
    for (qsizetype b = bands.size() - 1; b >= 1; --b) {
        QTextTable &band = *bands.at(b);
        QTextCursor cursor(band.document());
        // The selection reaches one position beyond the table's contents at both ends, so the
        // table itself goes, not just its cells' text.
        cursor.setPosition(band.firstPosition() - 1);
        cursor.setPosition(band.lastPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace

QByteArray WriteHtml(const QTextDocument &document)
{
    const QList<QTextTable *> tables = TextTables::Tables(document);
    const bool banded = std::any_of(tables.begin(), tables.end(),
                                    [](const QTextTable *table) { return TextTables::Bands(*table).size() > 1; });
    if (!banded)
        return document.toHtml().toUtf8();
    std::unique_ptr<QTextDocument> joined(document.clone());
    for (QTextTable *table : TextTables::Tables(*joined))
        JoinBands(*table);
    return joined->toHtml().toUtf8();
}
