#include "tableread.h"

#include "tablemessages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

/** Walks the lines of a buffer: CR LF ends a line, and so does a bare CR. */
class LineCursor
{
public:
    LineCursor(const char *data, qint64 size) : m_data(data), m_size(size) {}
    bool Next(qint64 &start, qint64 &end)
    {
        if (m_pos >= m_size)
            return false;
        start = m_pos;
        const void *cr = std::memchr(m_data + m_pos, '\r', static_cast<size_t>(m_size - m_pos));
        if (!cr) {
            end = m_size;
            m_pos = m_size;
            return true;
        }
        end = static_cast<const char *>(cr) - m_data;
        m_pos = end + 1;
        if (m_pos < m_size && m_data[m_pos] == '\n')
            ++m_pos;
        return true;
    }
    qint64 Position() const { return m_pos; }

private:
    const char *m_data;
    qint64 m_size;
    qint64 m_pos = 0;
};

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

qint64 CountByte(const char *p, qint64 n, char c)
{
    // Eight bytes at a time: a byte equal to c becomes zero, and each zero byte
    // sets exactly one high bit.
    const std::uint64_t ones7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(c);
    qint64 count = 0;
    qint64 i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        const std::uint64_t x = word ^ pattern;
        const std::uint64_t y = ~(((x & ones7) + ones7) | x | ones7);
        count += static_cast<qint64>(((y >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; i < n; ++i)
        count += p[i] == c;
    return count;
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

TableReadResult ParseTableFile(const QByteArray &bytes)
{
    TableReadResult result;
    result.form = TableFileForm::TableFile;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    const TextEncoding encoding =
        DetectEncoding(QByteArrayView(data, size));

    CellStore &cells = result.TableCells;
    cells.BeginBuild(bytes, encoding, 0, 0);
    int settingsRead = 0;
    int captionCount = 0;
    qint64 rowsSinceCaption = 0;
    qint64 currentRow = -1;
    int currentCol = -1;
    bool sizedRows = false;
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

    LineCursor lines(data, size);
    qint64 start = 0;
    qint64 end = 0;
    while (lines.Next(start, end)) {
        const char *line = data + start;
        const qint64 len = end - start;
        if (len > 0 && line[0] == ';')
            continue; // a comment wherever it stands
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
                // Every full row takes at least 1 + 2 * columns lines: reserve once.
                sizedRows = true;
                const qint64 rest = CountByte(data + lines.Position(), size - lines.Position(), '\r');
                if (captionCount > 0)
                    cells.ReserveRows(rest / (1 + 2 * captionCount) + 1);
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

TableReadResult ParseDelimitedText(const QByteArray &bytes)
{
    TableReadResult result;
    result.form = TableFileForm::DelimitedText;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    const TextEncoding encoding =
        DetectEncoding(QByteArrayView(data, size));
    CellStore &cells = result.TableCells;

    std::vector<FieldSpan> fields;
    fields.reserve(CellStore::MaxColumnPlaces);
    bool first = true;
    int cols = 0;
    qint64 rows = 0;
    QByteArrayView lastDelimiter;
    bool anyLine = false;

    LineCursor lines(data, size);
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
            const qint64 lineCount = CountByte(data + start, size - start, '\r') + 1;
            cells.BeginBuild(bytes, encoding, cols, lineCount);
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

TableReadResult ReadTableFromFile(const QString &path, TableFileForm form)
{
    TableReadResult result;
    result.form = form;
    result.path = path;
    auto fail = [&](TableFileError error, const QString &reason) {
        result.error = error;
        result.reason = reason;
        FillFailure(result);
        return std::move(result);
    };

    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return fail(TableFileError::NotFound, QStringLiteral("No such file or directory"));
    if (!info.isFile()) {
        // Folders, pipes and devices are no table files; reading them could block for ever.
        return fail(TableFileError::CannotRead, info.isDir() ? QStringLiteral("Is a directory")
                                                             : QStringLiteral("Not a regular file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool gone = !QFileInfo::exists(path);
        return fail(gone ? TableFileError::NotFound : TableFileError::CannotRead, file.errorString());
    }
    if (form == TableFileForm::OtherText) {
        // Accepted as a delimited text, but none of its lines is read.
        file.close();
        result = ParseDelimitedText(QByteArray());
        result.form = form;
        result.path = path;
        return result;
    }
    try {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(TableFileError::CannotRead, file.errorString());
        file.close();
        TableReadResult parsed =
            form == TableFileForm::TableFile ? ParseTableFile(bytes) : ParseDelimitedText(bytes);
        parsed.path = path;
        return parsed;
    } catch (const std::bad_alloc &) {
        return fail(TableFileError::OutOfMemory, QStringLiteral("Not enough memory"));
    }
}

TableReadResult ReadTableFromFile(const QString &path)
{
    return ReadTableFromFile(path, TableFileFormOf(path));
}

void ApplyReadResult(TableSlot &slot, TableReadResult &&result)
{
    slot.TableColCaptions = std::move(result.TableColCaptions);
    slot.TableColCount = result.TableColCount;
    slot.TableRowCount = result.TableRowCount;
    slot.TableCells = std::move(result.TableCells);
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
    } else {
        slot.TableSaveFormat = TableSaveForm::DelimitedText;
        if (result.fieldDelimiter)
            slot.FieldDelimiter = *result.fieldDelimiter;
    }
    slot.TableModified = false;
}
