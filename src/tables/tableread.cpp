#include "tableread.h"

#include "csvread.h"

#include "linescan.h"
#include "tablemessages.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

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

/** Settles the encoding of a text whose bytes (after any mark) are @p kind. */
void Decide(TextStart &text, Utf8Kind kind)
{
    text.asciiOnly = kind == Utf8Kind::Ascii;
    // A file that says it is UTF-8 is taken as UTF-8 unless its bytes are none.
    text.encoding = kind == Utf8Kind::Utf8 || (text.byteOrderMark && kind == Utf8Kind::Ascii)
                        ? TextEncoding::Utf8
                        : TextEncoding::Ansi;
}

/** The mark a text starts with (the encoding is settled later, see Decide). */
TextStart ExamineStart(QByteArrayView bytes)
{
    TextStart text;
    switch (LeadingByteOrderMark(bytes)) {
    case ByteOrderMark::Utf16:
        text.utf16 = true;
        break;
    case ByteOrderMark::Utf8:
        text.offset = 3;
        text.byteOrderMark = true;
        break;
    case ByteOrderMark::None:
        break;
    }
    return text;
}

TextStart ExamineText(QByteArrayView bytes)
{
    TextStart text = ExamineStart(bytes);
    if (text.utf16)
        return text;
    Decide(text, ClassifyUtf8(bytes.sliced(text.offset)));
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

/**
 * Gathers the lines of the current cell while a table file is read, into a
 * sink that holds the cells (the store itself, or one part of it). While the
 * lines stand in the file joined by CR LF the cell stays a span of the file's
 * bytes; otherwise its text is built in the sink's extra texts.
 */
template <typename Sink> class CellGatherer
{
public:
    CellGatherer(const char *data, Sink &sink) : m_data(data), m_sink(sink) {}

    bool Active() const { return m_active; }

    /** Cell (row, col) becomes current. */
    void Start(qint64 row, int col)
    {
        m_active = true;
        m_row = row;
        m_col = col;
    }

    /**
     * The comment line [start, end) stands in the file; before the lines of
     * the current cell it may name their breaks (see TableBreakNote).
     */
    void AddComment(qint64 start, qint64 end)
    {
        if (!m_active || m_hasLines)
            return;
        const QByteArrayView line(m_data + start, end - start);
        const QByteArrayView prefix(TableBreakNote);
        if (!line.startsWith(prefix))
            return;
        m_breaks = line.sliced(prefix.size()).trimmed();
        m_oneBreak = !m_breaks.contains(' ');
    }

    /** The current cell is complete: its text goes to the sink, and no cell is current. */
    void Finish()
    {
        if (m_active && m_hasLines) {
            if (m_inExtra)
                m_sink.SetExtraSpan(m_row, m_col, m_extraStart, m_sink.Extra().size() - m_extraStart);
            else
                m_sink.SetSpan(m_row, m_col, m_baseStart, m_baseEnd - m_baseStart);
        }
        m_active = false;
        m_hasLines = false;
        m_inExtra = false;
        m_breaks = QByteArrayView();
    }

    /** Line [start, end) of the file is the next line of the current cell. */
    void AddLine(qint64 start, qint64 end)
    {
        const bool escaped = IsEscapedMarker(m_data + start, end - start);
        if (escaped)
            ++start; // the extra backslash the writer put in front of a marker-like line
        QByteArray &extra = m_sink.Extra();
        if (!m_hasLines) {
            m_hasLines = true;
            if (escaped) {
                m_inExtra = true;
                m_extraStart = extra.size();
                extra.append(m_data + start, end - start);
            } else {
                m_baseStart = start;
                m_baseEnd = end;
            }
            return;
        }
        const QByteArrayView lineBreak = NextBreak();
        const bool contiguous = !m_inExtra && !escaped && lineBreak.size() == 2
                                && start == m_baseEnd + 2 && m_data[m_baseEnd] == '\r'
                                && m_data[m_baseEnd + 1] == '\n';
        if (contiguous) {
            m_baseEnd = end;
            return;
        }
        if (!m_inExtra) {
            m_inExtra = true;
            m_extraStart = extra.size();
            extra.append(m_data + m_baseStart, m_baseEnd - m_baseStart);
        }
        extra.append(lineBreak);
        extra.append(m_data + start, end - start);
    }

private:
    /** The break before the current cell's next line: as its note names it, else CR LF. */
    QByteArrayView NextBreak()
    {
        if (m_breaks.isEmpty())
            return QByteArrayView("\r\n", 2);
        QByteArrayView name = m_breaks;
        if (!m_oneBreak) {
            const qsizetype space = m_breaks.indexOf(' ');
            name = space < 0 ? m_breaks : m_breaks.first(space);
            m_breaks = space < 0 ? QByteArrayView() : m_breaks.sliced(space).trimmed();
        }
        if (name == "LF")
            return QByteArrayView("\n", 1);
        if (name == "CR")
            return QByteArrayView("\r", 1);
        return QByteArrayView("\r\n", 2);
    }

    const char *m_data;
    Sink &m_sink;
    QByteArrayView m_breaks; ///< the names of the current cell's breaks not yet used
    bool m_oneBreak = false; ///< m_breaks is one name for every break
    bool m_active = false;
    bool m_hasLines = false;
    bool m_inExtra = false;
    qint64 m_row = 0;
    int m_col = 0;
    qint64 m_baseStart = 0;
    qint64 m_baseEnd = 0;
    qint64 m_extraStart = 0;
};

/** The store itself as the sink of a CellGatherer. */
struct WholeStoreSink
{
    CellStore &cells;
    QByteArray &Extra() { return cells.ExtraArena(); }
    void SetSpan(qint64 row, int col, qint64 offset, qint64 length) { cells.SetCellSpan(row, col, offset, length); }
    void SetExtraSpan(qint64 row, int col, qint64 offset, qint64 length)
    {
        cells.SetCellExtraSpan(row, col, offset, length);
    }
};

} // namespace

namespace {

/**
 * Reads a table file line after line, whatever it holds (captions after rows
 * among them). The parallel reader leaves the files it cannot split to this.
 */
TableReadResult ParseTableFileInOnePass(ByteBlock &&block, const TableReadLimits &limits)
{
    TableReadResult result;
    result.form = TableFileForm::TableFile;
    const char *data = block.data();
    const qint64 size = block.size();
    const TextStart text = ExamineText(block.View());
    if (text.utf16)
        return Failed(result, TableFileError::CannotRead, Utf16NotSupported());
    result.byteOrderMark = text.byteOrderMark;
    const TextEncoding encoding = text.encoding;
    const qint64 allowance = CellReferenceAllowance(limits);
    // A renamed text of some other kind has no comment, caption or marker line at all.
    bool anyMarkerLine = false;

    CellStore &cells = result.TableCells;
    cells.BeginBuild(std::move(block), encoding, text.asciiOnly, 0, 0);
    int settingsRead = 0;
    int captionCount = 0;
    qint64 rowsSinceCaption = 0;
    qint64 currentRow = -1;
    int currentCol = -1;
    bool sizedRows = false;
    std::optional<LineEndCounts> restEnds; ///< line ends after the first "@row"
    std::optional<qint64> restRows;        ///< "@row" lines after the first one
    WholeStoreSink sink{cells};
    CellGatherer<WholeStoreSink> cell(data, sink);

    LineCursor lines(data, size, text.offset);
    qint64 start = 0;
    qint64 end = 0;
    while (lines.Next(start, end)) {
        const char *line = data + start;
        const qint64 len = end - start;
        if (len > 0 && line[0] == ';') {
            anyMarkerLine = true;
            cell.AddComment(start, end);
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
            cell.Finish();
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
            cell.Finish();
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
            cell.Finish();
            if (currentRow >= 0) {
                ++currentCol;
                if (currentCol < captionCount)
                    cell.Start(currentRow, currentCol);
            }
            continue;
        }
        if (cell.Active())
            cell.AddLine(start, end);
    }
    cell.Finish();
    if (!anyMarkerLine && size > text.offset)
        return Failed(result, TableFileError::CannotRead, QStringLiteral("not a table file"));

    result.TableColCount = captionCount;
    result.TableRowCount = rowsSinceCaption;
    if (captionCount == 0 && rowsSinceCaption == 0) {
        result.TableRowCount = 1; // a file without captions and rows gives one empty row
        cells.EnsureRows(1);
    }
    ReportProgress(limits.progress, 2 * size);
    return result;
}

} // namespace

namespace {

// --- reading in parts --------------------------------------------------------------------
//
// A big file is read in two passes, each split over the cores at line starts:
// the first counts the rows of each part and settles the encoding, so that the
// cell references can be made once for the whole table; the second fills each
// part's rows in place. Both passes look at a part's bytes while they are near.

/** The combined kind of two runs of bytes. */
Utf8Kind Combined(Utf8Kind a, Utf8Kind b)
{
    if (a == Utf8Kind::NotUtf8 || b == Utf8Kind::NotUtf8)
        return Utf8Kind::NotUtf8;
    return a == Utf8Kind::Utf8 || b == Utf8Kind::Utf8 ? Utf8Kind::Utf8 : Utf8Kind::Ascii;
}

/** Into how many parts @p bytes bytes are read. */
int PartCount(qint64 bytes, const TableReadLimits &limits)
{
    if (limits.parts > 0)
        return limits.parts;
    const int cores = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const qint64 minPart = std::max<qint64>(limits.minPartBytes, 1);
    return static_cast<int>(std::clamp<qint64>(bytes / minPart, 1, cores));
}

/** The start of the line after the one that holds @p at (end when none follows). */
qint64 NextLineStart(const char *data, qint64 at, qint64 end)
{
    const qint64 brk = at + FindLineBreak(data + at, end - at);
    if (brk >= end)
        return end;
    return brk + (data[brk] == '\r' && brk + 1 < end && data[brk + 1] == '\n' ? 2 : 1);
}

/**
 * Splits [begin, end) into up to @p parts ranges of about equal size, each
 * starting at a line start; with @p atRows only at lines that begin "@row".
 * Returns the starts of the ranges and, last, end.
 */
std::vector<qint64> SplitAtLines(const char *data, qint64 begin, qint64 end, int parts, bool atRows)
{
    std::vector<qint64> bounds{begin};
    for (int k = 1; k < parts; ++k) {
        qint64 at = begin + (end - begin) / parts * k;
        if (at <= bounds.back())
            continue;
        at = NextLineStart(data, at, end);
        while (atRows && at < end && !StartsWith(data + at, end - at, "@row", 4))
            at = NextLineStart(data, at, end);
        if (at < end && at > bounds.back())
            bounds.push_back(at);
    }
    bounds.push_back(end);
    return bounds;
}

/** Runs @p work(k) for k = 0 .. n - 1, each on a thread of its own (0 on this one). False when memory ran out. */
template <typename Work> bool RunParts(int n, Work work)
{
    std::atomic<bool> outOfMemory{false};
    auto guarded = [&](int k) {
        try {
            work(k);
        } catch (const std::bad_alloc &) {
            outOfMemory = true;
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(std::max(n - 1, 0)));
    try {
        for (int k = 1; k < n; ++k)
            threads.emplace_back(guarded, k);
    } catch (const std::system_error &) {
        // No more threads to be had: the parts left run here, one after the other.
        for (int k = static_cast<int>(threads.size()) + 1; k < n; ++k)
            guarded(k);
    }
    guarded(0);
    for (std::thread &thread : threads)
        thread.join();
    return !outOfMemory;
}

/** Reports to @p progress every megabyte or so, not at every line. */
class ProgressTicker
{
public:
    explicit ProgressTicker(WorkProgress *progress) : m_progress(progress) {}
    ~ProgressTicker() { ReportProgress(m_progress, m_pending); }
    void Add(qint64 bytes)
    {
        m_pending += bytes;
        if (m_pending >= (1 << 20)) {
            ReportProgress(m_progress, m_pending);
            m_pending = 0;
        }
    }

private:
    WorkProgress *m_progress;
    qint64 m_pending = 0;
};

/** What the first pass finds in one part. */
struct PartScan
{
    qint64 rows = 0;
    Utf8Kind kind = Utf8Kind::Ascii;
    bool caption = false; ///< a table file's part holds a caption line
};

/**
 * The first pass over [begin, end): counts the rows (a delimited text's lines
 * that are not comments; a table file's "@row" lines) and finds what the
 * bytes are as far as UTF-8 goes, looking closely only at lines that may hold
 * bytes beyond ASCII.
 */
PartScan ScanPart(const char *data, qint64 begin, qint64 end, bool tableFile, WorkProgress *progress)
{
    PartScan scan;
    ProgressTicker ticker(progress);
    LineCursor lines(data, end, begin);
    qint64 start = 0;
    qint64 stop = 0;
    bool high = false;
    while (lines.Next(start, stop, high)) {
        const qint64 len = stop - start;
        if (high && scan.kind != Utf8Kind::NotUtf8)
            scan.kind = Combined(scan.kind, ClassifyUtf8(QByteArrayView(data + start, len)));
        if (tableFile) {
            if (StartsWith(data + start, len, "@row", 4))
                ++scan.rows;
            else if (len > 0 && data[start] == '!')
                scan.caption = true;
        } else if (len == 0 || data[start] != ';') {
            ++scan.rows;
        }
        ticker.Add(lines.Position() - start);
    }
    return scan;
}

/** The rows the parts start at, from the rows each holds. */
std::vector<qint64> FirstRows(const std::vector<PartScan> &scans)
{
    std::vector<qint64> first(scans.size(), 0);
    for (size_t k = 1; k < scans.size(); ++k)
        first[k] = first[k - 1] + scans[k - 1].rows;
    return first;
}

/** The first pass over every part of [bounds.front(), bounds.back()). False when memory ran out. */
bool ScanParts(const char *data, const std::vector<qint64> &bounds, bool tableFile, WorkProgress *progress,
               std::vector<PartScan> &scans)
{
    scans.assign(bounds.size() - 1, PartScan());
    return RunParts(static_cast<int>(scans.size()), [&](int k) {
        const size_t i = size_t(k);
        scans[i] = ScanPart(data, bounds[i], bounds[i + 1], tableFile, progress);
    });
}

/**
 * Makes the cells of the rows @p scans counted, @p cols a row, over @p block,
 * and has @p fill(k, part, firstRow) fill those of part k, each part on a
 * thread of its own. False when memory ran out.
 */
template <typename Fill>
bool FillParts(CellStore &cells, ByteBlock &&block, const TextStart &text, int cols,
               const std::vector<PartScan> &scans, Fill fill)
{
    const std::vector<qint64> firstRows = FirstRows(scans);
    const qint64 rows = firstRows.back() + scans.back().rows;
    try {
        cells.BeginPartsBuild(std::move(block), text.encoding, text.asciiOnly, cols, rows);
    } catch (const std::bad_alloc &) {
        return false;
    }
    std::vector<CellStorePart> parts;
    parts.reserve(scans.size());
    for (size_t k = 0; k < scans.size(); ++k)
        parts.emplace_back(cells, firstRows[k], firstRows[k] + scans[k].rows - 1);
    if (!RunParts(static_cast<int>(parts.size()),
                  [&](int k) { fill(size_t(k), parts[size_t(k)], firstRows[size_t(k)]); }))
        return false;
    cells.FinishParts(parts);
    return true;
}

// --- delimited text --------------------------------------------------------------------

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
    bool hasDelimiter; ///< delimiter characters inside that must be dropped
};

/** The delimiter of the line [start, end): its first character, or "|" when that is a digit. */
QByteArrayView LineDelimiter(const char *data, qint64 start, qint64 end, TextEncoding encoding)
{
    if (end <= start)
        return QByteArrayView(); // an empty line: no delimiter
    if (data[start] >= '0' && data[start] <= '9')
        return QByteArrayView("|", 1);
    return QByteArrayView(data + start, CharLength(data + start, end - start, encoding));
}

/** Splits the line [start, end) into fields (at most 65). */
void SplitDelimitedLine(const char *data, qint64 start, qint64 end, QByteArrayView delimiter,
                        std::vector<FieldSpan> &fields)
{
    const char *delim = delimiter.data();
    const int dlen = static_cast<int>(delimiter.size());
    fields.clear();
    qint64 pos = start;
    for (;;) {
        FieldSpan field{pos, pos, false};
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
                field.hasDelimiter = true;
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
            field.hasDelimiter = dlen > 0 && FindDelimiter(data, pos, stop, delim, dlen) >= 0;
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

/** The second pass over one part of a delimited text: each line not a comment fills the next row. */
QByteArrayView FillDelimitedPart(const char *data, qint64 begin, qint64 end, TextEncoding encoding, int cols,
                                 qint64 firstRow, CellStorePart &part, WorkProgress *progress)
{
    ProgressTicker ticker(progress);
    std::vector<FieldSpan> fields;
    fields.reserve(CellStore::MaxColumnPlaces);
    QByteArrayView lastDelimiter;
    qint64 row = firstRow;
    LineCursor lines(data, end, begin);
    qint64 start = 0;
    qint64 stop = 0;
    while (lines.Next(start, stop)) {
        ticker.Add(lines.Position() - start);
        if (stop > start && data[start] == ';')
            continue;
        const QByteArrayView delimiter = LineDelimiter(data, start, stop, encoding);
        lastDelimiter = delimiter;
        SplitDelimitedLine(data, start, stop, delimiter, fields);
        const int n = std::min<int>(static_cast<int>(fields.size()), cols);
        for (int k = 0; k < n; ++k) {
            const FieldSpan &f = fields[static_cast<size_t>(k)];
            if (f.end <= f.start)
                continue;
            if (!f.hasDelimiter) {
                part.SetSpan(row, k, f.start, f.end - f.start);
                continue;
            }
            // Delimiter characters are never part of a cell text.
            QByteArray &extra = part.Extra();
            const qint64 at = extra.size();
            qint64 p = f.start;
            while (p < f.end) {
                const qint64 hit = FindDelimiter(data, p, f.end, delimiter.data(), static_cast<int>(delimiter.size()));
                const qint64 cut = hit < 0 ? f.end : hit;
                extra.append(data + p, cut - p);
                p = hit < 0 ? f.end : hit + delimiter.size();
            }
            part.SetExtraSpan(row, k, at, extra.size() - at);
        }
        ++row;
    }
    // An empty line last gives an empty delimiter, which is what the table then has.
    return lastDelimiter.data() ? lastDelimiter : QByteArrayView("", 0);
}

TableReadResult ParseDelimitedBlock(ByteBlock &&block, const TableReadLimits &limits)
{
    TableReadResult result;
    result.form = TableFileForm::DelimitedText;
    const char *data = block.data();
    const qint64 size = block.size();
    TextStart text = ExamineStart(block.View());
    if (text.utf16)
        return Failed(result, TableFileError::CannotRead, Utf16NotSupported());
    result.byteOrderMark = text.byteOrderMark;

    const std::vector<qint64> bounds =
        SplitAtLines(data, text.offset, size, PartCount(size - text.offset, limits), false);
    std::vector<PartScan> scans;
    if (!ScanParts(data, bounds, false, limits.progress, scans))
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    Utf8Kind kind = Utf8Kind::Ascii;
    qint64 rows = 0;
    for (const PartScan &scan : scans) {
        kind = Combined(kind, scan.kind);
        rows += scan.rows;
    }
    Decide(text, kind);
    const TextEncoding encoding = text.encoding;
    CellStore &cells = result.TableCells;
    if (rows == 0) {
        // No row read: an empty table of one column.
        cells.SetEncoding(encoding);
        result.TableColCount = 1;
        result.TableColCaptions.append(TableMessages::DelimitedColumnCaption(0));
        ReportProgress(limits.progress, size);
        return result;
    }

    // The fields of the first line that is not a comment are the table's columns.
    int cols = 0;
    {
        LineCursor lines(data, size, text.offset);
        qint64 start = 0;
        qint64 stop = 0;
        while (lines.Next(start, stop)) {
            if (stop > start && data[start] == ';')
                continue;
            std::vector<FieldSpan> fields;
            SplitDelimitedLine(data, start, stop, LineDelimiter(data, start, stop, encoding), fields);
            cols = std::min<int>(static_cast<int>(fields.size()), MaxTableColumns);
            break;
        }
    }
    if (TooManyCells(rows, cols, CellReferenceAllowance(limits)))
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    std::vector<QByteArrayView> lastDelimiters(scans.size());
    if (!FillParts(cells, std::move(block), text, cols, scans, [&](size_t k, CellStorePart &part, qint64 firstRow) {
            lastDelimiters[k] =
                FillDelimitedPart(data, bounds[k], bounds[k + 1], encoding, cols, firstRow, part, limits.progress);
        }))
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());

    result.TableColCount = cols;
    result.TableRowCount = rows;
    for (int c = 0; c < cols; ++c)
        result.TableColCaptions.append(TableMessages::DelimitedColumnCaption(c));
    // The table's delimiter is that of the last line read.
    for (size_t k = scans.size(); k-- > 0;) {
        if (scans[k].rows > 0) {
            result.fieldDelimiter = DecodeAs(lastDelimiters[k], encoding);
            break;
        }
    }
    return result;
}

// --- table file ----------------------------------------------------------------------------

/** The second pass over one part of a table file's rows (it starts at a "@row" line). */
void FillTablePart(const char *data, qint64 begin, qint64 end, int captionCount, qint64 firstRow,
                   CellStorePart &part, WorkProgress *progress)
{
    ProgressTicker ticker(progress);
    CellGatherer<CellStorePart> cell(data, part);
    qint64 row = firstRow - 1;
    int col = -1;
    LineCursor lines(data, end, begin);
    qint64 start = 0;
    qint64 stop = 0;
    while (lines.Next(start, stop)) {
        ticker.Add(lines.Position() - start);
        const char *line = data + start;
        const qint64 len = stop - start;
        if (len > 0 && line[0] == ';') {
            cell.AddComment(start, stop);
            continue;
        }
        if (StartsWith(line, len, "@row", 4)) {
            cell.Finish();
            ++row;
            col = -1;
        } else if (StartsWith(line, len, "@col", 4)) {
            cell.Finish();
            if (++col < captionCount)
                cell.Start(row, col);
        } else if (cell.Active()) {
            cell.AddLine(start, stop);
        }
    }
    cell.Finish();
}

/**
 * Reads a table file whose rows follow its settings and captions, splitting
 * the rows over the cores. Nothing when the file is laid out otherwise (no
 * row at all, or a caption among the rows, which starts the rows again): the
 * one-pass reader takes those.
 */
std::optional<TableReadResult> ParseTableFileInParts(ByteBlock &block, const TableReadLimits &limits)
{
    const char *data = block.data();
    const qint64 size = block.size();
    TextStart text = ExamineStart(block.View());
    if (text.utf16)
        return std::nullopt;

    // The head, line after line: comments, the five settings lines, the captions, up to the first row.
    TableReadResult result;
    result.form = TableFileForm::TableFile;
    result.byteOrderMark = text.byteOrderMark;
    int settingsRead = 0;
    std::vector<QByteArrayView> captions;
    QByteArrayView fontName;
    qint64 rowsStart = -1;
    {
        LineCursor lines(data, size, text.offset);
        qint64 start = 0;
        qint64 stop = 0;
        while (lines.Next(start, stop)) {
            const char *line = data + start;
            const qint64 len = stop - start;
            if (len > 0 && line[0] == ';')
                continue;
            if (settingsRead < 5) {
                const QByteArrayView value = len > 0 ? QByteArrayView(line + 1, len - 1) : QByteArrayView();
                switch (settingsRead++) {
                case 0: {
                    const double colour = std::nearbyint(LeadingNumber(value).value_or(0.0));
                    if (colour >= -2147483648.0 && colour <= 4294967295.0)
                        result.settings.colour = static_cast<qint64>(colour);
                    break;
                }
                case 1:
                    fontName = value;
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
                continue;
            }
            if (len > 0 && line[0] == '!') {
                if (captions.size() < size_t(MaxTableColumns))
                    captions.push_back(QByteArrayView(line + 1, len - 1));
                continue;
            }
            if (StartsWith(line, len, "@row", 4)) {
                rowsStart = start;
                break;
            }
            // Any other line before the first row belongs to no cell.
        }
    }
    if (rowsStart < 0)
        return std::nullopt;
    const int captionCount = static_cast<int>(captions.size());

    const std::vector<qint64> bounds =
        SplitAtLines(data, rowsStart, size, PartCount(size - rowsStart, limits), true);
    std::vector<PartScan> scans;
    if (!ScanParts(data, bounds, true, limits.progress, scans))
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    Utf8Kind kind = ClassifyUtf8(QByteArrayView(data + text.offset, rowsStart - text.offset));
    qint64 rows = 0;
    for (const PartScan &scan : scans) {
        if (scan.caption)
            return std::nullopt;
        kind = Combined(kind, scan.kind);
        rows += scan.rows;
    }
    Decide(text, kind);
    const TextEncoding encoding = text.encoding;
    result.settings.fontName = DecodeAs(fontName, encoding);
    for (const QByteArrayView caption : captions)
        result.TableColCaptions.append(DecodeAs(caption, encoding));

    if (TooManyCells(rows, captionCount, CellReferenceAllowance(limits)))
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    if (!FillParts(result.TableCells, std::move(block), text, captionCount, scans,
                   [&](size_t k, CellStorePart &part, qint64 firstRow) {
                       FillTablePart(data, bounds[k], bounds[k + 1], captionCount, firstRow, part, limits.progress);
                   }))
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    result.TableColCount = captionCount;
    result.TableRowCount = rows;
    return result;
}

TableReadResult ParseTableBlock(ByteBlock &&block, const TableReadLimits &limits)
{
    if (std::optional<TableReadResult> read = ParseTableFileInParts(block, limits))
        return std::move(*read);
    // The block is still whole when the parts gave up before they took it.
    return ParseTableFileInOnePass(std::move(block), limits);
}

/** The system's words for the last failure of a call. */
QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

/**
 * Reads all of @p file into @p block (made here), a big file in parts at
 * once. False with @p reason when it cannot be read.
 */
bool ReadWholeFile(QFile &file, ByteBlock &block, const TableReadLimits &limits, QString &reason)
{
    const qint64 size = file.size();
    block = ByteBlock(size);
#if defined(Q_OS_UNIX)
    const int fd = file.handle();
    const int parts = PartCount(size, limits);
    std::vector<qint64> got(size_t(parts), 0);
    std::vector<int> errors(size_t(parts), 0);
    const bool enough = RunParts(parts, [&](int k) {
        const qint64 from = size / parts * k;
        const qint64 to = k == parts - 1 ? size : size / parts * (k + 1);
        qint64 at = from;
        while (at < to) {
            const ssize_t n = ::pread(fd, block.data() + at, size_t(std::min<qint64>(to - at, 1 << 24)), off_t(at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                errors[size_t(k)] = n < 0 ? errno : 0;
                break;
            }
            at += n;
            ReportProgress(limits.progress, n);
        }
        got[size_t(k)] = at - from;
    });
    if (!enough)
        throw std::bad_alloc();
    qint64 total = 0;
    for (int k = 0; k < parts; ++k) {
        if (errors[size_t(k)] != 0) {
            errno = errors[size_t(k)];
            reason = SystemReason();
            return false;
        }
        total += got[size_t(k)];
        // A file that grew shorter meanwhile: the bytes there are, in one piece.
        if (got[size_t(k)] < (k == parts - 1 ? size - size / parts * k : size / parts)) {
            block.Truncate(total);
            break;
        }
    }
    return true;
#else
    const qint64 n = file.read(block.data(), size);
    if (n < 0) {
        reason = file.errorString();
        return false;
    }
    block.Truncate(n);
    ReportProgress(limits.progress, n);
    return true;
#endif
}

} // namespace

TableReadResult ParseTableFile(const QByteArray &bytes, const TableReadLimits &limits)
{
    try {
        return ParseTableBlock(ByteBlock::CopyOf(bytes), limits);
    } catch (const std::bad_alloc &) {
        TableReadResult result;
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    }
}

TableReadResult ParseDelimitedText(const QByteArray &bytes, const TableReadLimits &limits)
{
    try {
        return ParseDelimitedBlock(ByteBlock::CopyOf(bytes), limits);
    } catch (const std::bad_alloc &) {
        TableReadResult result;
        result.form = TableFileForm::DelimitedText;
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    }
}

bool HoldsNoText(QByteArrayView head)
{
    head = head.first(std::min<qsizetype>(head.size(), TextProbeBytes));
    return head.contains('\0') && !head.startsWith(QByteArrayView("\xFF\xFE")) &&
           !head.startsWith(QByteArrayView("\xFE\xFF"));
}

QString NoTextReason()
{
    return QStringLiteral("not a text file");
}

TableReadResult ReadFileWith(const QString &path, TableFileForm form, const TableReadLimits &limits,
                             const std::function<TableReadResult(ByteBlock &&)> &parse, bool nulMeansText)
{
    TableReadResult result;
    result.form = form;
    result.path = path;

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
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const bool gone = !QFileInfo::exists(path);
        return Failed(result, gone ? TableFileError::NotFound : TableFileError::CannotRead,
                      file.errorString());
    }
    // A file of zeros (a sparse one of gigabytes, say) is no table: said at once, not after reading it all.
    if (!nulMeansText && HoldsNoText(file.peek(TextProbeBytes)))
        return Failed(result, TableFileError::CannotRead, NoTextReason());
    // Read, looked over, filled: the file's bytes three times.
    if (limits.progress)
        limits.progress->Start(3 * file.size());
    try {
        ByteBlock block;
        QString reason;
        if (!ReadWholeFile(file, block, limits, reason))
            return Failed(result, TableFileError::CannotRead, reason);
        file.close();
        TableReadResult parsed = parse(std::move(block));
        parsed.path = path;
        // The parts count what they look at; whatever they had no need to look at is done too.
        if (limits.progress)
            limits.progress->Add(limits.progress->Total() - limits.progress->Done());
        return parsed;
    } catch (const std::bad_alloc &) {
        return Failed(result, TableFileError::OutOfMemory, NotEnoughMemory());
    }
}

TableReadResult ReadTableFromFile(const QString &path, TableFileForm form,
                                  const TableReadLimits &limits)
{
    switch (form) {
    case TableFileForm::TableFile:
        return ReadFileWith(path, form, limits,
                            [&](ByteBlock &&block) { return ParseTableBlock(std::move(block), limits); });
    case TableFileForm::DelimitedText:
        return ReadFileWith(path, form, limits,
                            [&](ByteBlock &&block) { return ParseDelimitedBlock(std::move(block), limits); });
    case TableFileForm::Csv:
        // The form the file's own start suggests, as the import dialog proposes it.
        return ReadFileWith(path, form, limits, [&](ByteBlock &&block) {
            const CsvDetection detected =
                DetectCsvForm(block.View().first(std::min(block.size(), CsvDetectionBytes)), path);
            return ParseCsvBlock(std::move(block), detected.form, limits, true);
        });
    case TableFileForm::OtherText:
        break;
    }
    // Any other file is left unopened.
    TableReadResult result;
    result.form = form;
    result.path = path;
    return Failed(result, TableFileError::UnknownForm, QStringLiteral("unknown kind of file"));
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
    } else if (result.form == TableFileForm::Csv && result.csvForm) {
        slot.TableSaveFormat = TableSaveForm::Csv;
        slot.TableCsvForm = *result.csvForm;
        slot.TableCsvColumnsDropped = result.csvColumnsDropped > 0;
        slot.TableHasByteOrderMark = result.csvForm->byteOrderMark;
    }
    if (result.form != TableFileForm::Csv) {
        // How the rows of a CSV file the slot held before ended says nothing of these cells.
        const CsvForm defaults;
        slot.TableCsvForm.rowEnd = defaults.rowEnd;
        slot.TableCsvForm.finalRowEnd = defaults.finalRowEnd;
        slot.TableCsvForm.breaksAreRowEnds = defaults.breaksAreRowEnds;
    }
    slot.TableModified = false;
}
