#include "tableread.h"

#include "linescan.h"
#include "tablemessages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

bool StartsWith(const char *p, qint64 n, const char *prefix, qint64 len)
{
    return n >= len && std::memcmp(p, prefix, static_cast<size_t>(len)) == 0;
}

bool IsMarkerStart(const char *p, qint64 n)
{
    return n > 0
           && (p[0] == ';' || p[0] == '!' || StartsWith(p, n, "@row", 4) || StartsWith(p, n, "@col", 4));
}

/** A cell line written with an extra backslash because it would read as a marker. */
bool IsEscapedMarker(const char *p, qint64 n)
{
    qint64 k = 0;
    while (k < n && p[k] == '\\')
        ++k;
    return k > 0 && IsMarkerStart(p + k, n - k);
}

void FillFailure(TableReadResult &result)
{
    // What a failed read leaves: no columns and an empty table (one empty row for a table file).
    result.TableColCaptions.clear();
    result.TableColCount = 0;
    result.TableCells.Clear();
    result.TableRowCount = result.form == TableFileForm::TableFile ? 1 : 0;
    result.TableCells.EnsureRows(result.TableRowCount);
    result.settings = {};
    result.fieldDelimiter.reset();
}

/** Ends a read with @p error: the result holds what a failed read leaves. */
TableReadResult Failed(TableReadResult &result, TableFileError error, const QString &reason)
{
    result.error = error;
    result.reason = reason;
    FillFailure(result);
    return std::move(result);
}

QString NotEnoughMemory()
{
    return QStringLiteral("not enough memory");
}

/** Where the text of a file starts, and what it is. */
struct TextStart
{
    qint64 offset = 0;          ///< past the byte-order mark
    bool byteOrderMark = false; ///< the file starts with the UTF-8 mark
    bool utf16 = false;         ///< a UTF-16 text: not readable
    TextEncoding encoding = TextEncoding::Ansi;
    bool asciiOnly = true;
};

TextStart ExamineText(const QByteArray &bytes)
{
    TextStart text;
    switch (LeadingByteOrderMark(bytes)) {
    case ByteOrderMark::Utf16:
        text.utf16 = true;
        return text;
    case ByteOrderMark::Utf8:
        text.offset = 3;
        text.byteOrderMark = true;
        break;
    case ByteOrderMark::None:
        break;
    }
    const Utf8Kind kind = ClassifyUtf8(QByteArrayView(bytes).sliced(text.offset));
    text.asciiOnly = kind == Utf8Kind::Ascii;
    // A file that says it is UTF-8 is taken as UTF-8 unless its bytes are none.
    text.encoding = kind == Utf8Kind::Utf8 || (text.byteOrderMark && kind == Utf8Kind::Ascii)
                        ? TextEncoding::Utf8
                        : TextEncoding::Ansi;
    return text;
}

QString Utf16NotSupported()
{
    return QStringLiteral("UTF-16 text is not supported");
}

/** The most bytes the cell references of one table may take. */
qint64 CellReferenceAllowance(const TableReadLimits &limits)
{
    const qint64 memory = limits.physicalMemory > 0 ? limits.physicalMemory : PhysicalMemory();
    return memory > 0 ? memory / 2 : std::numeric_limits<qint64>::max();
}

/** True when @p rows rows of @p cols references (8 bytes each) would take more than @p allowance.
 */
bool TooManyCells(qint64 rows, int cols, qint64 allowance)
{
    return cols > 0 && rows > allowance / (8 * qint64(cols));
}

/** Counts the lines of [from, size) that satisfy @p counts; for the rare exact check of a size. */
template <typename Pred> qint64 CountLines(const char *data, qint64 from, qint64 size, Pred counts)
{
    LineCursor lines(data, size, from);
    qint64 start = 0;
    qint64 end = 0;
    qint64 n = 0;
    while (lines.Next(start, end))
        n += counts(data + start, end - start) ? 1 : 0;
    return n;
}

/** The cell whose lines are being gathered while a table file is read. */
struct CellBuild
{
    bool active = false;
    qint64 row = 0;
    int col = 0;
    bool hasLines = false;
    bool inExtra = false;
    qint64 baseStart = 0;
    qint64 baseEnd = 0;
    qint64 extraStart = 0;
};

} // namespace

TableReadResult ParseTableFile(const QByteArray &bytes, const TableReadLimits &limits)
{
    TableReadResult result;
    result.form = TableFileForm::TableFile;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    const TextStart text = ExamineText(bytes);
    if (text.utf16)
        return Failed(result, TableFileError::CannotRead, Utf16NotSupported());
    result.byteOrderMark = text.byteOrderMark;
    const TextEncoding encoding = text.encoding;
    const qint64 allowance = CellReferenceAllowance(limits);
    // A renamed text of some other kind has no comment, caption or marker line at all.
    bool anyMarkerLine = false;

    CellStore &cells = result.TableCells;
    cells.BeginBuild(bytes, encoding, text.asciiOnly, 0, 0);
    int settingsRead = 0;
    int captionCount = 0;
    qint64 rowsSinceCaption = 0;
    qint64 currentRow = -1;
    int currentCol = -1;
    bool sizedRows = false;
    std::optional<LineEndCounts> restEnds; ///< line ends after the first "@row"
    std::optional<qint64> restRows;        ///< "@row" lines after the first one
    CellBuild cell;

    auto finishCell = [&]() {
        if (cell.active && cell.hasLines) {
            if (cell.inExtra)
                cells.SetCellExtraSpan(cell.row, cell.col, cell.extraStart,
                                       cells.ExtraArena().size() - cell.extraStart);
            else
                cells.SetCellSpan(cell.row, cell.col, cell.baseStart, cell.baseEnd - cell.baseStart);
        }
        cell = CellBuild();
    };
    auto addLine = [&](qint64 start, qint64 end) {
        const bool escaped = IsEscapedMarker(data + start, end - start);
        if (escaped)
            ++start; // the extra backslash the writer put in front of a marker-like line
        QByteArray &extra = cells.ExtraArena();
        if (!cell.hasLines) {
            cell.hasLines = true;
            if (escaped) {
                cell.inExtra = true;
                cell.extraStart = extra.size();
                extra.append(data + start, end - start);
            } else {
                cell.baseStart = start;
                cell.baseEnd = end;
            }
            return;
        }
        // Lines of one cell are joined by CR LF; while the file holds exactly that, the
        // cell stays a span of the file's bytes.
        const bool contiguous = !cell.inExtra && !escaped && start == cell.baseEnd + 2
                                && data[cell.baseEnd] == '\r' && data[cell.baseEnd + 1] == '\n';
        if (contiguous) {
            cell.baseEnd = end;
            return;
        }
        if (!cell.inExtra) {
            cell.inExtra = true;
            cell.extraStart = extra.size();
            extra.append(data + cell.baseStart, cell.baseEnd - cell.baseStart);
        }
        extra.append("\r\n", 2);
        extra.append(data + start, end - start);
    };

    LineCursor lines(data, size, text.offset);
    qint64 start = 0;
    qint64 end = 0;
    while (lines.Next(start, end)) {
        const char *line = data + start;
        const qint64 len = end - start;
        if (len > 0 && line[0] == ';') {
            anyMarkerLine = true;
            continue; // a comment wherever it stands
        }
        if (len > 0 && (line[0] == '!' || line[0] == '@'))
            anyMarkerLine = true;
        if (settingsRead < 5) {
            const QByteArrayView value = len > 0 ? QByteArrayView(line + 1, len - 1) : QByteArrayView();
            switch (settingsRead) {
            case 0: {
                const double colour = std::nearbyint(LeadingNumber(value).value_or(0.0));
                if (colour >= -2147483648.0 && colour <= 4294967295.0)
                    result.settings.colour = static_cast<qint64>(colour);
                break;
            }
            case 1:
                result.settings.fontName = DecodeAs(value, encoding);
                break;
            case 2:
                result.settings.fontSize = LeadingNumber16(value);
                break;
            case 3:
                result.settings.cellHeight = LeadingNumber16(value);
                break;
            default:
                result.settings.cellWidth = LeadingNumber16(value);
                break;
            }
            ++settingsRead;
            continue;
        }
        if (len > 0 && line[0] == '!') {
            finishCell();
            if (captionCount < MaxTableColumns) {
                result.TableColCaptions.append(DecodeAs(QByteArrayView(line + 1, len - 1), encoding));
                ++captionCount;
            }
            // A caption restarts the rows: the next "@row" is row 0 again.
            cells.DropRows();
            cells.SetColumnPlacesEmpty(captionCount);
            sizedRows = false;
            rowsSinceCaption = 0;
            currentRow = -1;
            currentCol = -1;
            continue;
        }
        if (StartsWith(line, len, "@row", 4)) {
            finishCell();
            if (!sizedRows) {
                sizedRows = true;
                // The rest of the file is counted once: after a later caption the first count
                // still bounds what follows, and counting again could take forever.
                const qint64 from = lines.Position();
                if (!restEnds)
                    restEnds = CountLineEnds(data + from, size - from);
                // Rows past what the memory can take are refused before they are built; only
                // a file with that many lines is counted exactly.
                if (TooManyCells(restEnds->Most() + 1, captionCount, allowance)) {
                    if (!restRows) {
                        restRows = CountLines(data, from, size, [](const char *p, qint64 n) {
                            return StartsWith(p, n, "@row", 4);
                        });
                    }
                    if (TooManyCells(*restRows + 1, captionCount, allowance))
                        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
                }
                // Every full row takes at least 1 + 2 * columns lines: reserve once.
                if (captionCount > 0)
                    cells.ReserveRows(restEnds->Typical() / (1 + 2 * captionCount) + 1);
            }
            currentRow = cells.AppendEmptyRow();
            ++rowsSinceCaption;
            currentCol = -1;
            continue;
        }
        if (StartsWith(line, len, "@col", 4)) {
            finishCell();
            if (currentRow >= 0) {
                ++currentCol;
                if (currentCol < captionCount) {
                    cell.active = true;
                    cell.row = currentRow;
                    cell.col = currentCol;
                }
            }
            continue;
        }
        if (cell.active)
            addLine(start, end);
    }
    finishCell();
    if (!anyMarkerLine && size > text.offset)
        return Failed(result, TableFileError::CannotRead, QStringLiteral("not a table file"));

    result.TableColCount = captionCount;
    result.TableRowCount = rowsSinceCaption;
    if (captionCount == 0 && rowsSinceCaption == 0) {
        result.TableRowCount = 1; // a file without captions and rows gives one empty row
        cells.EnsureRows(1);
    }
    return result;
}

namespace {

/** Length in bytes of the character that starts at @p p (UTF-8 aware). */
int CharLength(const char *p, qint64 n, TextEncoding encoding)
{
    if (encoding == TextEncoding::Ansi || n <= 0)
        return n > 0 ? 1 : 0;
    const unsigned char c = static_cast<unsigned char>(p[0]);
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return static_cast<int>(std::min<qint64>(len, n));
}

/** Finds @p delim in [from, end); -1 when absent. */
qint64 FindDelimiter(const char *data, qint64 from, qint64 end, const char *delim, int dlen)
{
    while (from < end) {
        const void *hit = std::memchr(data + from, delim[0], static_cast<size_t>(end - from));
        if (!hit)
            return -1;
        const qint64 at = static_cast<const char *>(hit) - data;
        if (dlen == 1 || (end - at >= dlen && std::memcmp(data + at, delim, static_cast<size_t>(dlen)) == 0))
            return at;
        from = at + 1;
    }
    return -1;
}

/** One field of a delimited line: a span of the file, with or without delimiters inside. */
struct FieldSpan
{
    qint64 start;
    qint64 end;
    qint64 hasDelimiter; ///< non-zero: delimiter characters inside that must be dropped
};

/** Splits the line [start, end) into fields (at most 65). */
void SplitDelimitedLine(const char *data, qint64 start, qint64 end, const char *delim, int dlen,
                        std::vector<FieldSpan> &fields)
{
    fields.clear();
    qint64 pos = start;
    for (;;) {
        FieldSpan field{pos, pos, 0};
        if (dlen > 0 && end - pos >= dlen && std::memcmp(data + pos, delim, static_cast<size_t>(dlen)) == 0) {
            // Enclosed: ends at a delimiter followed by "," or by the end of the line.
            qint64 from = pos + dlen;
            qint64 close = -1;
            for (;;) {
                const qint64 at = FindDelimiter(data, from, end, delim, dlen);
                if (at < 0)
                    break;
                if (at + dlen == end || data[at + dlen] == ',') {
                    close = at;
                    break;
                }
                field.hasDelimiter = 1;
                from = at + 1;
            }
            field.start = pos + dlen;
            if (close < 0) {
                // No closing delimiter: the field runs to the end of the line.
                field.end = end;
                pos = end;
            } else {
                field.end = close;
                pos = close + dlen;
            }
        } else {
            const void *comma = std::memchr(data + pos, ',', static_cast<size_t>(end - pos));
            const qint64 stop = comma ? static_cast<const char *>(comma) - data : end;
            field.start = pos;
            field.end = stop;
            field.hasDelimiter = dlen > 0 && FindDelimiter(data, pos, stop, delim, dlen) >= 0 ? 1 : 0;
            pos = stop;
        }
        if (fields.size() < static_cast<size_t>(CellStore::MaxColumnPlaces))
            fields.push_back(field);
        if (pos >= end)
            break;
        ++pos; // the ","
        if (pos >= end)
            break; // a "," at the very end starts no further field
    }
}

} // namespace

TableReadResult ParseDelimitedText(const QByteArray &bytes, const TableReadLimits &limits)
{
    TableReadResult result;
    result.form = TableFileForm::DelimitedText;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    const TextStart text = ExamineText(bytes);
    if (text.utf16)
        return Failed(result, TableFileError::CannotRead, Utf16NotSupported());
    result.byteOrderMark = text.byteOrderMark;
    const TextEncoding encoding = text.encoding;
    CellStore &cells = result.TableCells;

    std::vector<FieldSpan> fields;
    fields.reserve(CellStore::MaxColumnPlaces);
    bool first = true;
    int cols = 0;
    qint64 rows = 0;
    QByteArrayView lastDelimiter;
    bool anyLine = false;

    LineCursor lines(data, size, text.offset);
    qint64 start = 0;
    qint64 end = 0;
    while (lines.Next(start, end)) {
        const qint64 len = end - start;
        if (len > 0 && data[start] == ';')
            continue;
        // The line's delimiter: its first character, or "|" when that is a digit.
        const char *delim = "|";
        int dlen = 0;
        if (len > 0) {
            if (data[start] >= '0' && data[start] <= '9') {
                dlen = 1;
            } else {
                delim = data + start;
                dlen = CharLength(data + start, len, encoding);
            }
        }
        lastDelimiter = QByteArrayView(delim, dlen);
        anyLine = true;
        SplitDelimitedLine(data, start, end, delim, dlen, fields);
        if (first) {
            first = false;
            cols = std::min<int>(static_cast<int>(fields.size()), MaxTableColumns);
            const LineEndCounts ends = CountLineEnds(data + start, size - start);
            // Every line but a comment is a row: rows past what the memory can take are
            // refused before they are built; only a file with that many lines is counted exactly.
            const qint64 allowance = CellReferenceAllowance(limits);
            if (TooManyCells(ends.Most() + 1, cols, allowance) &&
                TooManyCells(
                    CountLines(data, start, size,
                               [](const char *p, qint64 n) { return n == 0 || p[0] != ';'; }),
                    cols, allowance))
                return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
            cells.BeginBuild(bytes, encoding, text.asciiOnly, cols, ends.Typical() + 1);
        }
        const qint64 row = cells.AppendEmptyRow();
        ++rows;
        const int n = std::min<int>(static_cast<int>(fields.size()), cols);
        for (int k = 0; k < n; ++k) {
            const FieldSpan &f = fields[static_cast<size_t>(k)];
            if (f.end <= f.start)
                continue;
            if (!f.hasDelimiter) {
                cells.SetCellSpan(row, k, f.start, f.end - f.start);
                continue;
            }
            // Delimiter characters are never part of a cell text.
            QByteArray &extra = cells.ExtraArena();
            const qint64 at = extra.size();
            qint64 p = f.start;
            while (p < f.end) {
                const qint64 hit = FindDelimiter(data, p, f.end, delim, dlen);
                const qint64 stop = hit < 0 ? f.end : hit;
                extra.append(data + p, stop - p);
                p = hit < 0 ? f.end : hit + dlen;
            }
            cells.SetCellExtraSpan(row, k, at, extra.size() - at);
        }
    }

    if (rows == 0) {
        // No row read: an empty table of one column.
        cells.Clear();
        cells.SetEncoding(encoding);
        cols = 1;
    }
    result.TableColCount = cols;
    result.TableRowCount = rows;
    for (int c = 0; c < cols; ++c)
        result.TableColCaptions.append(TableMessages::DelimitedColumnCaption(c));
    if (anyLine)
        result.fieldDelimiter = DecodeAs(lastDelimiter, encoding);
    return result;
}

TableReadResult ReadTableFromFile(const QString &path, TableFileForm form,
                                  const TableReadLimits &limits)
{
    TableReadResult result;
    result.form = form;
    result.path = path;

    // Only the table file and the delimited text are read; any other file is left unopened.
    if (form != TableFileForm::TableFile && form != TableFileForm::DelimitedText)
        return Failed(result, TableFileError::UnknownForm, QStringLiteral("unknown kind of file"));
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Failed(result, TableFileError::NotFound,
                      QStringLiteral("No such file or directory"));
    if (!info.isFile()) {
        // Folders, pipes and devices are no table files; reading them could block for ever.
        return Failed(result, TableFileError::CannotRead,
                      info.isDir() ? QStringLiteral("Is a directory")
                                   : QStringLiteral("Not a regular file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool gone = !QFileInfo::exists(path);
        return Failed(result, gone ? TableFileError::NotFound : TableFileError::CannotRead,
                      file.errorString());
    }
    try {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return Failed(result, TableFileError::CannotRead, file.errorString());
        file.close();
        TableReadResult parsed = form == TableFileForm::TableFile
                                     ? ParseTableFile(bytes, limits)
                                     : ParseDelimitedText(bytes, limits);
        parsed.path = path;
        return parsed;
    } catch (const std::bad_alloc &) {
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    }
}

TableReadResult ReadTableFromFile(const QString &path)
{
    return ReadTableFromFile(path, TableFileFormOf(path));
}

qint64 PhysicalMemory()
{
#if defined(Q_OS_UNIX)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return qint64(pages) * qint64(pageSize);
#endif
    return 0;
}

void ApplyReadResult(TableSlot &slot, TableReadResult &&result)
{
    slot.TableColCaptions = std::move(result.TableColCaptions);
    slot.TableColCount = result.TableColCount;
    slot.TableRowCount = result.TableRowCount;
    slot.TableCells = std::move(result.TableCells);
    slot.TableHasByteOrderMark = result.byteOrderMark;
    if (result.form == TableFileForm::TableFile) {
        const TableViewSettings &s = result.settings;
        if (s.fontName)
            slot.TableFontName = *s.fontName;
        if (s.fontSize)
            slot.TableFontSize = *s.fontSize;
        if (s.cellHeight)
            slot.TableCellHeight = *s.cellHeight;
        if (s.cellWidth)
            slot.TableCellWidth = *s.cellWidth;
        slot.TableSaveFormat = TableSaveForm::TableFile;
    } else if (result.form == TableFileForm::DelimitedText) {
        slot.TableSaveFormat = TableSaveForm::DelimitedText;
        if (result.fieldDelimiter)
            slot.FieldDelimiter = *result.fieldDelimiter;
    }
    slot.TableModified = false;
}
