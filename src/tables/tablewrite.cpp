#include "tablewrite.h"

#include "celltext.h"
#include "chunkwriter.h"
#include "csvwrite.h"
#include "linescan.h"
#include "safefile.h"
#include "tableformat.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstring>
#include <vector>

namespace {

bool FitsAnsi(QStringView text)
{
    return DecodeAs(EncodeText(text, TextEncoding::Ansi), TextEncoding::Ansi) == text;
}

/**
 * Whether the pieces of a Windows-1252 file, each standing between ASCII
 * bytes, would make a reader take the whole file for UTF-8.
 */
class Utf8Lookalike
{
public:
    void Add(QByteArrayView piece)
    {
        if (m_notUtf8)
            return;
        switch (ClassifyUtf8(piece)) {
        case Utf8Kind::Ascii:
            break;
        case Utf8Kind::Utf8:
            m_utf8 = true;
            break;
        case Utf8Kind::NotUtf8:
            m_notUtf8 = true;
            break;
        }
    }
    /** One byte sequence that is no UTF-8 settles it: the file reads as Windows-1252. */
    bool Settled() const { return m_notUtf8; }
    bool ReadsAsUtf8() const { return m_utf8 && !m_notUtf8; }

private:
    bool m_utf8 = false;
    bool m_notUtf8 = false;
};

/** Adds every cell of the table's rows and columns to @p check, until it is settled. */
void AddCells(const TableSlot &slot, Utf8Lookalike &check)
{
    const CellStore &cells = slot.TableCells;
    if (cells.HoldsOnlyAscii())
        return;
    for (qint64 r = 0; r < slot.TableRowCount && !check.Settled(); ++r) {
        for (int c = 0; c < slot.TableColCount; ++c)
            check.Add(cells.CellBytes(r, c));
    }
}

/** The path as the "; End of File: " line shows it: a line break in it would end that line. */
QString PathForComment(const QString &path)
{
    QString text = path;
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

/**
 * The encoding a table file of @p slot is written in: the table's own, UTF-8 for a
 * file that had the byte-order mark, and UTF-8 when Windows-1252 cannot hold a
 * caption or the font name, or when its bytes would read back as UTF-8.
 */
TextEncoding TableFileEncoding(const TableSlot &slot, const QString &comment)
{
    if (slot.TableHasByteOrderMark || slot.TableCells.Encoding() == TextEncoding::Utf8)
        return TextEncoding::Utf8;
    bool fits = FitsAnsi(slot.TableFontName);
    for (int c = 0; fits && c < slot.TableColCount; ++c)
        fits = FitsAnsi(slot.TableColCaptions.value(c));
    if (!fits)
        return TextEncoding::Utf8;
    Utf8Lookalike check;
    check.Add(EncodeText(slot.TableFontName, TextEncoding::Ansi));
    for (int c = 0; c < slot.TableColCount; ++c)
        check.Add(EncodeText(slot.TableColCaptions.value(c), TextEncoding::Ansi));
    check.Add(EncodeText(comment, TextEncoding::Ansi));
    AddCells(slot, check);
    return check.ReadsAsUtf8() ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

/** A cell text line that a reader would take for a comment, caption or marker (after any backslashes). */
bool NeedsEscape(const char *p, qint64 n)
{
    qint64 k = 0;
    while (k < n && p[k] == '\\')
        ++k;
    p += k;
    n -= k;
    if (n <= 0)
        return false;
    if (p[0] == ';' || p[0] == '!')
        return true;
    return n >= 4 && (std::memcmp(p, "@row", 4) == 0 || std::memcmp(p, "@col", 4) == 0);
}

/** The length of the line break at @p p (CR LF, CR or LF), p < end. */
qint64 BreakLength(const char *p, const char *end)
{
    return (p[0] == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
}

/** The name a table file's note gives the line break at @p p (see TableBreakNote). */
QByteArrayView BreakName(const char *p, qint64 length)
{
    if (length == 2)
        return "CRLF";
    return p[0] == '\r' ? "CR" : "LF";
}

/**
 * The note (see TableBreakNote) on the line breaks of the cell @p p: empty
 * when they are all CR LF, as in every table the file form has known so far.
 */
QByteArray BreakNote(const char *p, qint64 n)
{
    QByteArray names;
    QByteArrayView first;
    bool allCrLf = true;
    bool alike = true;
    for (qint64 at = FindLineBreak(p, n); at < n;) {
        const qint64 length = BreakLength(p + at, p + n);
        const QByteArrayView name = BreakName(p + at, length);
        allCrLf = allCrLf && length == 2;
        if (first.isNull())
            first = name;
        alike = alike && name == first;
        names += ' ';
        names += name;
        at += length;
        at += FindLineBreak(p + at, n - at);
    }
    if (allCrLf)
        return QByteArray();
    return QByteArray(TableBreakNote) + (alike ? ' ' + first.toByteArray() : names);
}

/**
 * Writes one cell of a table file: each of its lines (ended by CR LF, CR or LF
 * in the text) as one line ending with CR LF, and each marker-like line with
 * one more backslash in front. Breaks other than CR LF are named in a note
 * before the lines, so the cell reads back as it was.
 */
void AppendTableCell(ChunkWriter &out, QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qint64 n = bytes.size();
    if (n > 0 && p[0] != ';' && p[0] != '!' && p[0] != '@' && p[0] != '\\' &&
        FindLineBreak(p, n) == n) {
        out.Line(bytes);
        return;
    }
    const QByteArray note = BreakNote(p, n);
    if (!note.isEmpty())
        out.Line(note);
    qint64 pos = 0;
    for (;;) {
        const qint64 lineEnd = pos + FindLineBreak(p + pos, n - pos);
        if (NeedsEscape(p + pos, lineEnd - pos))
            out.Append('\\');
        out.Append(p + pos, lineEnd - pos);
        out.LineEnd();
        if (lineEnd >= n)
            break;
        pos = lineEnd + BreakLength(p + lineEnd, p + n);
    }
}

/**
 * A cell as a delimited text holds it: without its trailing line breaks, each
 * inner line break as one space, then without leading and trailing spaces.
 */
QByteArrayView DelimitedCellText(QByteArrayView text, QByteArray &scratch)
{
    qint64 n = WithoutTrailingBreaks(text);
    const char *p = text.data();
    qint64 at = FindLineBreak(p, n);
    if (at < n) {
        scratch.resize(0);
        scratch.reserve(n);
        qint64 pos = 0;
        while (at < n) {
            scratch.append(p + pos, at - pos);
            scratch.append(' ');
            pos = at + BreakLength(p + at, p + n);
            at = pos + FindLineBreak(p + pos, n - pos);
        }
        scratch.append(p + pos, n - pos);
        p = scratch.constData();
        n = scratch.size();
    }
    while (n > 0 && p[n - 1] == ' ')
        --n;
    qint64 b = 0;
    while (b < n && p[b] == ' ')
        ++b;
    return QByteArrayView(p + b, n - b);
}

/**
 * The encoding a delimited text of @p slot is written in, as for a table file; and
 * UTF-8 when Windows-1252 cannot hold the delimiter, or when the first bytes would
 * read as a byte-order mark.
 */
TextEncoding DelimitedEncoding(const TableSlot &slot, const QString &delimiter)
{
    const CellStore &cells = slot.TableCells;
    if (slot.TableHasByteOrderMark || cells.Encoding() == TextEncoding::Utf8 ||
        !FitsAnsi(delimiter))
        return TextEncoding::Utf8;
    if (slot.TableRowCount <= 0 || slot.TableColCount <= 0)
        return TextEncoding::Ansi;
    const QByteArray delim = EncodeText(delimiter, TextEncoding::Ansi);
    QByteArray scratch;
    // The file starts with the delimiter and the first cell; a reader must not take them for a
    // mark.
    const QByteArray first =
        delim + DelimitedCellText(cells.CellBytes(0, 0), scratch).toByteArray();
    if (LeadingByteOrderMark(first) != ByteOrderMark::None)
        return TextEncoding::Utf8;
    Utf8Lookalike check;
    if (ClassifyUtf8(delim) == Utf8Kind::Ascii) {
        AddCells(slot, check);
    } else if (!cells.HoldsOnlyAscii()) {
        // A delimiter beyond ASCII stands right beside the cell's bytes: look at them together.
        QByteArray piece;
        for (qint64 r = 0; r < slot.TableRowCount && !check.Settled(); ++r) {
            for (int c = 0; c < slot.TableColCount; ++c) {
                piece = delim;
                piece += DelimitedCellText(cells.CellBytes(r, c), scratch);
                piece += delim;
                check.Add(piece);
            }
        }
    }
    return check.ReadsAsUtf8() ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

/** True when a delimited text written with @p delimiter reads back with it. */
bool ReadsBackAsDelimiter(const QString &delimiter)
{
    if (delimiter.isEmpty() || delimiter.size() > 2)
        return false;
    if (delimiter.size() == 2)
        return delimiter.at(0).isHighSurrogate() && delimiter.at(1).isLowSurrogate();
    const char16_t c = delimiter.at(0).unicode();
    // A digit starts an unenclosed field, "," parts fields, ";" makes a comment line, a
    // line break ends the row, and spaces and tabs are what a reader trims.
    if ((c >= u'0' && c <= u'9') || c == u',' || c == u';' || c == u' ' || c == u'\t' ||
        c == u'\r' || c == u'\n')
        return false;
    return !QChar::isSurrogate(c);
}

/** The candidates for a delimiter when the table's own will not do, in the order they are tried. */
constexpr std::array<char, 7> kDelimiterCandidates = {'|', '"', '\'', '~', '^', '`', '#'};

} // namespace

DelimitedSaveCheck CheckDelimitedSave(const TableSlot &slot)
{
    const CellStore &cells = slot.TableCells;
    const QString own = slot.FieldDelimiter.isEmpty() ? QStringLiteral("|") : slot.FieldDelimiter;
    const bool ownReadsBack = ReadsBackAsDelimiter(own);
    // The delimiter as the cells' bytes would hold it; a character their encoding
    // cannot hold is in no cell.
    const QByteArray ownBytes = EncodeText(own, cells.Encoding());
    const bool ownInCells = DecodeAs(ownBytes, cells.Encoding()) == own;

    DelimitedSaveCheck check;
    bool ownHeld = false;
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        for (int c = 0; c < slot.TableColCount; ++c) {
            const QByteArrayView bytes = cells.CellBytes(r, c);
            if (bytes.isEmpty())
                continue;
            const qint64 n = WithoutTrailingBreaks(bytes);
            const bool innerBreak = FindLineBreak(bytes.data(), n) < n;
            const bool holdsOwn = ownInCells && bytes.indexOf(ownBytes) >= 0;
            ownHeld = ownHeld || holdsOwn;
            if (innerBreak || (holdsOwn && ownReadsBack))
                ++check.cellsToChange;
        }
    }
    if (ownReadsBack && !ownHeld) {
        check.delimiter = own;
        return check;
    }
    // The candidates are ASCII: in either encoding a cell holds one exactly when its bytes do.
    std::array<bool, kDelimiterCandidates.size()> held{};
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        for (int c = 0; c < slot.TableColCount; ++c) {
            const QByteArrayView bytes = cells.CellBytes(r, c);
            for (size_t k = 0; k < held.size(); ++k) {
                if (!held[k] && !bytes.isEmpty() &&
                    std::memchr(bytes.data(), kDelimiterCandidates[k],
                                static_cast<size_t>(bytes.size())))
                    held[k] = true;
            }
        }
    }
    for (size_t k = 0; k < held.size(); ++k) {
        if (!held[k]) {
            check.delimiter = QString(QLatin1Char(kDelimiterCandidates[k]));
            break;
        }
    }
    return check;
}

namespace {
// The writers report how far they have come after this many rows.
constexpr qint64 kRowsPerReport = 1 << 16;
}

bool WriteTableFile(const TableSlot &slot, const QString &path, qint64 tableColour, QIODevice &out,
                    WorkProgress *progress)
{
    const CellStore &cells = slot.TableCells;
    const QString comment = PathForComment(path);
    const TextEncoding encoding = TableFileEncoding(slot, comment);
    ChunkWriter w(out);
    if (slot.TableHasByteOrderMark)
        w.Append(Utf8ByteOrderMark, 3);
    w.Line(";");
    w.Line("; Values for colour, font type, font size, cell height, cell width");
    w.Line(";");
    w.Append('!');
    w.AppendNumber(tableColour);
    w.LineEnd();
    w.Append('!');
    w.Line(EncodeText(slot.TableFontName, encoding));
    w.Append('!');
    w.AppendNumber(slot.TableFontSize);
    w.LineEnd();
    w.Append('!');
    w.AppendNumber(slot.TableCellHeight);
    w.LineEnd();
    w.Append('!');
    w.AppendNumber(slot.TableCellWidth);
    w.LineEnd();
    w.Line(";");
    w.Line("; Column names");
    w.Line(";");
    for (int c = 0; c < slot.TableColCount; ++c) {
        w.Append('!');
        w.Line(EncodeText(slot.TableColCaptions.value(c), encoding));
    }
    w.Line(";");
    w.Line("; File data");
    w.Line(";");
    QByteArray scratch;
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        w.Append("@row_", 5);
        w.AppendNumber(r + 1);
        w.LineEnd();
        for (int c = 0; c < slot.TableColCount; ++c) {
            w.Append("@col_", 5);
            w.AppendNumber(c + 1);
            w.LineEnd();
            AppendTableCell(w, CellBytesIn(cells, r, c, encoding, scratch));
        }
        if ((r + 1) % kRowsPerReport == 0)
            ReportProgress(progress, kRowsPerReport);
    }
    ReportProgress(progress, slot.TableRowCount % kRowsPerReport);
    w.Line(";");
    w.Append("; End of File: ", 15);
    w.Line(EncodeText(comment, encoding));
    w.Line(";");
    return w.Finish();
}

bool WriteDelimitedText(const TableSlot &slot, const QString &fieldDelimiter, QIODevice &out,
                        WorkProgress *progress)
{
    const CellStore &cells = slot.TableCells;
    const QString delimiter = fieldDelimiter.isEmpty() ? QStringLiteral("|") : fieldDelimiter;
    const TextEncoding encoding = DelimitedEncoding(slot, delimiter);
    const QByteArray delim = EncodeText(delimiter, encoding);
    ChunkWriter w(out);
    // A file that starts with U+FEFF as its delimiter needs the mark in front, or a
    // reader would take the delimiter for the mark.
    if (slot.TableHasByteOrderMark || delimiter.startsWith(QChar(QChar::ByteOrderMark)))
        w.Append(Utf8ByteOrderMark, 3);
    QByteArray scratch;
    QByteArray trimScratch;
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        for (int c = 0; c < slot.TableColCount; ++c) {
            if (c > 0)
                w.Append(',');
            w.Append(delim);
            w.Append(DelimitedCellText(CellBytesIn(cells, r, c, encoding, scratch), trimScratch));
            w.Append(delim);
        }
        w.LineEnd();
        if ((r + 1) % kRowsPerReport == 0)
            ReportProgress(progress, kRowsPerReport);
    }
    ReportProgress(progress, slot.TableRowCount % kRowsPerReport);
    return w.Finish();
}

TableWriteResult SaveTableToFile(const TableSlot &slot, const QString &path,
                                 const TableSaveOptions &options)
{
    TableWriteResult result;
    result.path = path;
    if (options.form != TableSaveForm::TableFile && options.form != TableSaveForm::DelimitedText
        && options.form != TableSaveForm::Csv) {
        result.error = TableFileError::UnknownForm;
        return result;
    }
    const QFileInfo info(path);
    if (info.exists() && info.isFile()) {
        // A file the system will not let us write is not replaced behind its back.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            result.error = TableFileError::CannotWrite;
            result.reason = probe.errorString();
            return result;
        }
    }
    return SaveRowsSafely(path, slot.TableRowCount, options.progress, [&](QIODevice &out) {
        if (options.form == TableSaveForm::Csv)
            return WriteCsv(slot, options.csvForm.value_or(CsvCommaForm()), out, options.progress);
        return options.form == TableSaveForm::TableFile
                   ? WriteTableFile(slot, path, options.tableColour, out, options.progress)
                   : WriteDelimitedText(slot, options.fieldDelimiter, out, options.progress);
    });
}

TableWriteResult SaveRowsSafely(const QString &path, qint64 rows, WorkProgress *progress,
                                const std::function<bool(QIODevice &)> &write)
{
    TableWriteResult result;
    result.path = path;
    // The rows, and a half as much again for putting the file safely on the disk at the end.
    if (progress)
        progress->Start(rows + rows / 2 + 1);
    QString writeReason;
    const FileResult written = WriteFileSafely(path, [&](QIODevice &out) {
        const bool ok = write(out);
        if (!ok)
            writeReason = out.errorString();
        return ok;
    });
    if (progress)
        progress->Add(progress->Total() - progress->Done());
    if (!written.ok) {
        result.error = TableFileError::CannotWrite;
        result.reason = written.reason.isEmpty() ? writeReason : written.reason;
    }
    return result;
}

TableWriteResult SaveTableSlot(TableSlot &slot, qint64 tableColour)
{
    TableSaveOptions options{slot.TableSaveFormat, tableColour, slot.FieldDelimiter};
    if (slot.TableSaveFormat == TableSaveForm::Csv)
        options.csvForm = CsvFormToWrite(slot, slot.TableCsvForm);
    const TableWriteResult result = SaveTableToFile(slot, slot.TablePath, options);
    if (result.ok()) {
        slot.TableModified = false;
        if (options.csvForm)
            slot.TableCsvForm = *options.csvForm;
    }
    return result;
}
