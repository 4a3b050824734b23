#include "convertrtf.h"

#include "documentpage.h"
#include "rtfwriter.h"
#include "safefile.h"
#include "tableslot.h"
#include "texttableexport.h"

#include <QFont>
#include <QTextDocument>

#include <algorithm>

namespace {

/** Rows made into one document at a time. */
constexpr qint64 kRowsAtATime = 2000;

/** The RTF of the text table of rows [@p first, @p last] of @p slot in a new jotter text. */
QByteArray RtfOfRows(const TableSlot &slot, qint64 first, qint64 last)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Cambria"), 12));
    DocumentPage page;
    page.leftTwips = page.rightTwips = page.topTwips = page.bottomTwips = 240;
    ApplyPage(page, document);
    ExportSelection rows;
    rows.rows.push_back({first, last});
    AppendTextTable(document, slot, rows);
    return WriteRtf(document);
}

/** Where the rows of a text table's RTF begin and end (after the last row's line end). */
struct RowsPart
{
    qsizetype begin = -1;
    qsizetype end = -1;
};

RowsPart FindRows(const QByteArray &rtf)
{
    // Text is written with its backslashes doubled: the first row definition
    // and the last row's end are the writer's own control words.
    RowsPart part;
    part.begin = rtf.indexOf("\\trowd");
    const qsizetype lastRow = rtf.lastIndexOf("\\row");
    if (part.begin < 0 || lastRow < part.begin)
        return {};
    const qsizetype lineEnd = rtf.indexOf('\n', lastRow);
    part.end = lineEnd < 0 ? lastRow + 4 : lineEnd + 1;
    return part;
}

} // namespace

bool WriteRtfTextTable(const TableSlot &slot, QIODevice &out)
{
    const qint64 rows = slot.TableRowCount;
    const qint64 firstLast = std::min(rows, kRowsAtATime) - 1;
    const QByteArray first = RtfOfRows(slot, 0, firstLast);
    const RowsPart part = rows > 0 ? FindRows(first) : RowsPart();
    if (part.begin < 0)
        return WriteAll(out, first.constData(), first.size());
    // The text before the rows and after them is the first part's; every
    // later part gives only its rows, which follow on in the same state.
    if (!WriteAll(out, first.constData(), part.end))
        return false;
    for (qint64 from = firstLast + 1; from < rows; from += kRowsAtATime) {
        const QByteArray next = RtfOfRows(slot, from, std::min(rows, from + kRowsAtATime) - 1);
        const RowsPart rowsOfNext = FindRows(next);
        if (!WriteAll(out, next.constData() + rowsOfNext.begin, rowsOfNext.end - rowsOfNext.begin))
            return false;
    }
    return WriteAll(out, first.constData() + part.end, first.size() - part.end);
}
