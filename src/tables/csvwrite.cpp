#include "csvwrite.h"

#include "chunkwriter.h"
#include "textcodec.h"

#include <QStringEncoder>

#include <algorithm>

namespace {

/** Rows between two reports of progress. */
constexpr qint64 kRowsPerReport = 4096;

bool FitsAnsi(QStringView text)
{
    return DecodeAs(EncodeText(text, TextEncoding::Ansi), TextEncoding::Ansi) == text;
}

/** The single byte the separator is written as (see the reader: ',' when none can stand for it). */
char SeparatorByte(QChar separator)
{
    const char16_t c = separator.unicode();
    if (c == 0 || c >= 0x80 || c == u'"' || c == u'\r' || c == u'\n')
        return ',';
    return static_cast<char>(c);
}

/** The bytes of @p rowEnd. */
QByteArrayView RowEndBytes(CsvRowEnd rowEnd)
{
    switch (rowEnd) {
    case CsvRowEnd::Lf:
        return QByteArrayView("\n", 1);
    case CsvRowEnd::Cr:
        return QByteArrayView("\r", 1);
    case CsvRowEnd::CrLf:
        break;
    }
    return QByteArrayView("\r\n", 2);
}

/**
 * Appends @p field to @p out, quoted only when it holds the separator, a
 * quote, CR or LF; with @p breaks (not empty) each line break of the field
 * (CR LF, CR or LF) is written as those bytes.
 */
void AppendField(QByteArray &out, QByteArrayView field, char separator, QByteArrayView breaks)
{
    bool quote = false;
    for (char c : field) {
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        out.append(field);
        return;
    }
    out.append('"');
    if (breaks.isEmpty()) {
        for (char c : field) {
            if (c == '"')
                out.append('"');
            out.append(c);
        }
    } else {
        const qsizetype n = field.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char c = field[i];
            if (c == '\r' || c == '\n') {
                out.append(breaks);
                if (c == '\r' && i + 1 < n && field[i + 1] == '\n')
                    ++i;
                continue;
            }
            if (c == '"')
                out.append('"');
            out.append(c);
        }
    }
    out.append('"');
}

} // namespace

CsvForm CsvCommaForm()
{
    return CsvForm{QLatin1Char(','), true, CsvEncoding::Utf8, false};
}

CsvForm CsvTabForm()
{
    return CsvForm{QLatin1Char('\t'), true, CsvEncoding::Utf8, false};
}

CsvForm CsvSpreadsheetForm()
{
    return CsvForm{QLatin1Char(','), true, CsvEncoding::Utf8, true};
}

CsvForm CsvFormToWrite(const TableSlot &slot, const CsvForm &chosen)
{
    // How rows end belongs to the table, not to the form a save chose: the
    // forms of Save As know only separators, encodings and marks.
    CsvForm form = chosen;
    form.rowEnd = slot.TableCsvForm.rowEnd;
    form.finalRowEnd = slot.TableCsvForm.finalRowEnd;
    form.breaksAreRowEnds = slot.TableCsvForm.breaksAreRowEnds;
    if (form.encoding != CsvEncoding::Windows1252)
        return form;
    // Every character must fit the code page, and its bytes must not read back as UTF-8.
    bool looksUtf8 = false;
    bool settled = false; // some bytes are no UTF-8: the file reads back as Windows-1252
    auto check = [&](QStringView text) {
        if (!FitsAnsi(text))
            return false;
        if (!settled) {
            switch (ClassifyUtf8(EncodeText(text, TextEncoding::Ansi))) {
            case Utf8Kind::Ascii:
                break;
            case Utf8Kind::Utf8:
                looksUtf8 = true;
                break;
            case Utf8Kind::NotUtf8:
                settled = true;
                break;
            }
        }
        return true;
    };
    bool fits = true;
    if (form.header) {
        for (int c = 0; c < slot.TableColCount && fits; ++c)
            fits = check(slot.TableColCaptions.value(c));
    }
    const CellStore &cells = slot.TableCells;
    if (fits && !cells.HoldsOnlyAscii()) {
        for (qint64 r = 0; r < slot.TableRowCount && fits; ++r) {
            for (int c = 0; c < slot.TableColCount && fits; ++c) {
                const QByteArrayView bytes = cells.CellBytes(r, c);
                if (ClassifyUtf8(bytes) == Utf8Kind::Ascii)
                    continue;
                fits = check(cells.Cell(r, c));
            }
        }
    }
    if (fits && !(looksUtf8 && !settled))
        return form;
    CsvForm utf8 = form;
    utf8.encoding = CsvEncoding::Utf8;
    utf8.byteOrderMark = true;
    return utf8;
}

bool WriteCsv(const TableSlot &slot, const CsvForm &form, QIODevice &out, WorkProgress *progress)
{
    const CellStore &cells = slot.TableCells;
    const char separator = SeparatorByte(form.separator);
    const bool utf16 = form.encoding == CsvEncoding::Utf16LE || form.encoding == CsvEncoding::Utf16BE;
    // Rows are built in UTF-8 or Windows-1252; UTF-16 converts each row as a whole.
    const TextEncoding rowEncoding = form.encoding == CsvEncoding::Windows1252 ? TextEncoding::Ansi : TextEncoding::Utf8;
    const bool sameBytes = cells.Encoding() == rowEncoding || cells.HoldsOnlyAscii();
    QStringEncoder toUtf16(form.encoding == CsvEncoding::Utf16BE ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE,
                           QStringEncoder::Flag::Stateless);
    ChunkWriter w(out);
    if (utf16)
        w.Append(form.encoding == CsvEncoding::Utf16BE ? "\xFE\xFF" : "\xFF\xFE", 2);
    else if (form.byteOrderMark && form.encoding == CsvEncoding::Utf8)
        w.Append(Utf8ByteOrderMark, 3);
    const QByteArrayView rowEnd = RowEndBytes(form.rowEnd);
    const QByteArrayView breaks = form.breaksAreRowEnds ? rowEnd : QByteArrayView();
    // The last row goes without its row end when the file had none, unless it is an
    // empty line, which would then be no row at all.
    qint64 rowsLeft = (form.header ? 1 : 0) + std::max<qint64>(slot.TableRowCount, 0);
    QByteArray row;
    QByteArray scratch;
    auto flushRow = [&]() {
        if (--rowsLeft > 0 || form.finalRowEnd || row.isEmpty())
            row.append(rowEnd);
        if (utf16) {
            const QByteArray wide = toUtf16.encode(QString::fromUtf8(row));
            w.Append(wide);
        } else {
            w.Append(row);
        }
        row.clear();
    };
    if (form.header) {
        for (int c = 0; c < slot.TableColCount; ++c) {
            if (c > 0)
                row.append(separator);
            AppendField(row, EncodeText(slot.TableColCaptions.value(c), rowEncoding), separator,
                        breaks);
        }
        flushRow();
    }
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        for (int c = 0; c < slot.TableColCount; ++c) {
            if (c > 0)
                row.append(separator);
            QByteArrayView bytes = cells.CellBytes(r, c);
            if (!sameBytes && ClassifyUtf8(bytes) != Utf8Kind::Ascii) {
                scratch = EncodeText(cells.Cell(r, c), rowEncoding);
                bytes = scratch;
            }
            AppendField(row, bytes, separator, breaks);
        }
        flushRow();
        if ((r + 1) % kRowsPerReport == 0)
            ReportProgress(progress, kRowsPerReport);
    }
    ReportProgress(progress, slot.TableRowCount % kRowsPerReport);
    return w.Finish();
}
