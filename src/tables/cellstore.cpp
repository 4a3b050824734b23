/*
 * Keeps the cells of a table as one row-major array of 64-bit references into two byte arenas:
 * m_base, which is taken over whole when a build begins, and m_extra, which grows as texts are
 * added. Setting a cell appends the new text and redirects its reference; the old bytes stay
 * behind as counted waste until a compaction rebuilds m_extra. Both arenas share one encoding, so
 * a text that ANSI cannot hold converts the whole store to UTF-8. A table is built either row by
 * row after BeginBuild, or by BeginPartsBuild, several CellStorePart objects and a closing
 * FinishParts. Views into the arenas hold only until the next change.
 */
#include "cellstore.h"

#include <algorithm>
#include <cstring>

namespace {

// A reference packs: bit 63 = in the extra arena, bits 24..62 = byte offset,
// bits 0..23 = length. A text of kLongLength bytes or more lives in the extra
// arena behind an 8-byte length header, and its reference carries kLongLength.
constexpr std::uint64_t kExtraBit = std::uint64_t(1) << 63;
// 24 length bits, 39 offset bits and the extra bit fill the 64 bits exactly, so widening one field
// means narrowing another.
constexpr int kLengthBits = 24;
// This is 16,777,215 and serves both as the mask for the length bits and as the marker for a long
// text, so the longest text stored without a header has 16,777,214 bytes.
constexpr std::uint64_t kLongLength = (std::uint64_t(1) << kLengthBits) - 1;
constexpr std::uint64_t kOffsetMask = (std::uint64_t(1) << 39) - 1;

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        // The cast matters where char is signed: a byte such as 0xE9 would be negative there and
        // never reach 0x80.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// Packs a span of one arena into a reference. Offset 10 and length 5 in the base arena give (10 <<
// 24) | 5 = 167,772,165. An empty text is 0 whatever its offset, and no other text can give 0
// because its length bits are not zero.
CellStore::Ref CellStore::MakeRef(bool extra, qint64 offset, qint64 length)
{
    if (length == 0)
        return 0;
    if (static_cast<std::uint64_t>(length) >= kLongLength) {
        // Move the text behind a length header at the end of the extra arena.
        const QByteArray copy = (extra ? QByteArrayView(m_extra) : m_base.View())
                                    .sliced(offset, length)
                                    .toByteArray();
        // The span just copied is now dead weight in m_extra. A span in m_base is not counted,
        // since the waste figure covers m_extra alone.
        if (extra)
            m_extraWaste += length;
        const qint64 at = m_extra.size();
        const qint64 len = length;
        m_extra.append(reinterpret_cast<const char *>(&len), sizeof len);
        m_extra.append(copy);
        return kExtraBit | (static_cast<std::uint64_t>(at) << kLengthBits) | kLongLength;
    }
    return (extra ? kExtraBit : 0) | ((static_cast<std::uint64_t>(offset) & kOffsetMask) << kLengthBits)
           | static_cast<std::uint64_t>(length);
}

// Returns a view without copying, so it must not be held across anything that appends to or
// replaces an arena.
QByteArrayView CellStore::Resolve(Ref ref) const
{
    if (ref == 0)
        return {};
    const char *arena = (ref & kExtraBit) ? m_extra.constData() : m_base.data();
    qint64 offset = static_cast<qint64>((ref >> kLengthBits) & kOffsetMask);
    qint64 length = static_cast<qint64>(ref & kLongLength);
    if (static_cast<std::uint64_t>(length) == kLongLength) {
        // The header can start at any byte offset, so it is copied out rather than read through a
        // qint64 pointer, which would need alignment.
        std::memcpy(&length, arena + offset, sizeof length);
        offset += static_cast<qint64>(sizeof length);
    }
    return QByteArrayView(arena + offset, length);
}

static qint64 RefArenaBytes(std::uint64_t ref)
{
    // Bytes of the extra arena a reference holds (header included), for the waste count.
    if (!(ref & kExtraBit))
        return 0;
    const std::uint64_t length = ref & kLongLength;
    return length == kLongLength ? 8 : static_cast<qint64>(length);
}

// A place outside the table gives the same empty view as an empty cell. With 3 columns, row 2 and
// column 1 are reference 2 * 3 + 1 = 7.
QByteArrayView CellStore::CellBytes(qint64 row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return {};
    return Resolve(m_refs[static_cast<size_t>(row * m_cols + col)]);
}

QString CellStore::Cell(qint64 row, int col) const
{
    const QByteArrayView bytes = CellBytes(row, col);
    if (bytes.isEmpty())
        return QString();
    return DecodeAs(bytes, m_encoding);
}

bool CellStore::IsCellEmpty(qint64 row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return true;
    return m_refs[static_cast<size_t>(row * m_cols + col)] == 0;
}

// While the store is ANSI, the text is encoded and decoded again, and only an exact round trip is
// stored that way. Otherwise every cell is converted first, because m_encoding applies to all of
// them and one UTF-8 cell among ANSI ones would be misread.
void CellStore::SetCell(qint64 row, int col, QStringView text)
{
    if (m_encoding == TextEncoding::Ansi) {
        const QByteArray ansi = EncodeText(text, TextEncoding::Ansi);
        if (DecodeAs(ansi, TextEncoding::Ansi) == text) {
            SetCellBytes(row, col, ansi);
            return;
        }
        ConvertToUtf8();
    }
    SetCellBytes(row, col, EncodeText(text, TextEncoding::Utf8));
}

// Takes bytes already in the store's encoding and grows the table to include the cell. A negative
// place or a column from MaxColumnPlaces on is ignored.
void CellStore::SetCellBytes(qint64 row, int col, QByteArrayView bytes)
{
    if (row < 0 || col < 0 || col >= MaxColumnPlaces)
        return;
    EnsureColumns(col + 1);
    EnsureRows(row + 1);
    // Taken only after both Ensure calls, since either may reallocate m_refs.
    Ref &ref = RefAt(row, col);
    m_extraWaste += RefArenaBytes(ref);
    // The flag only ever drops here; overwriting the last non-ASCII text does not raise it again.
    if (m_asciiOnly && !IsAscii(bytes))
        m_asciiOnly = false;
    if (bytes.isEmpty()) {
        ref = 0;
    } else {
        const qint64 at = m_extra.size();
        m_extra.append(bytes);
        ref = MakeRef(true, at, bytes.size());
    }
    // Must come last: compaction keeps only texts that m_refs points to, so the new reference has
    // to be in place.
    CompactExtraIfWasteful();
}

void CellStore::EnsureRows(qint64 rows)
{
    if (rows <= m_rows)
        return;
    m_refs.resize(static_cast<size_t>(rows * m_cols), 0);
    m_rows = rows;
}

void CellStore::EnsureColumns(int cols)
{
    cols = std::min(cols, MaxColumnPlaces);
    if (cols <= m_cols)
        return;
    // A new width moves every row, so the array is rebuilt: going from 3 to 5 columns, row 2
    // starts at 10 instead of 6.
    RefArray wider(static_cast<size_t>(m_rows * cols), 0);
    for (qint64 r = 0; r < m_rows; ++r) {
        std::copy_n(m_refs.begin() + r * m_cols, m_cols, wider.begin() + r * cols);
    }
    m_refs.swap(wider);
    m_cols = cols;
}

void CellStore::RemoveRow(qint64 row)
{
    if (row < 0 || row >= m_rows)
        return;
    const auto first = m_refs.begin() + row * m_cols;
    for (auto it = first; it != first + m_cols; ++it)
        m_extraWaste += RefArenaBytes(*it);
    m_refs.erase(first, first + m_cols);
    --m_rows;
}

// Expects spans in ascending order, both ends included. Overlaps count once: with 10 rows and
// spans 2-3 and 3-5, the second is cut to 4-5, rows 6-9 move to 2-5 and 4 rows are removed.
qint64 CellStore::RemoveRows(const std::vector<RowSpan> &spans, WorkProgress *progress)
{
    // Every row that stays moves once, straight to its new place, a slice at a
    // time so that a window can show how far the work has come.
    constexpr qint64 kSliceRows = 1 << 16;
    auto keep = [&](qint64 from, qint64 to, qint64 count) {
        for (qint64 done = 0; done < count;) {
            const qint64 n = std::min(kSliceRows, count - done);
            // Moving front to back is right because the target never lies after the source.
            std::move(m_refs.begin() + (from + done) * m_cols, m_refs.begin() + (from + done + n) * m_cols,
                      m_refs.begin() + (to + done) * m_cols);
            done += n;
            ReportProgress(progress, n);
        }
    };
    qint64 write = spans.empty() ? m_rows : std::clamp<qint64>(spans.front().first, 0, m_rows);
    // Rows before the first span already lie in place, but are reported so that the progress adds
    // up to the old row count.
    ReportProgress(progress, write);
    qint64 read = write;
    qint64 removed = 0;
    for (const RowSpan &span : spans) {
        const qint64 first = std::clamp<qint64>(span.first, read, m_rows);
        const qint64 last = std::clamp<qint64>(span.last, first - 1, m_rows - 1);
        // Rows kept between the previous span and this one.
        keep(read, write, first - read);
        write += first - read;
        for (auto it = m_refs.begin() + first * m_cols; it != m_refs.begin() + (last + 1) * m_cols; ++it)
            m_extraWaste += RefArenaBytes(*it);
        removed += last - first + 1;
        ReportProgress(progress, last - first + 1);
        read = last + 1;
    }
    keep(read, write, m_rows - read);
    m_rows -= removed;
    m_refs.resize(static_cast<size_t>(m_rows * m_cols));
    return removed;
}

void CellStore::InsertRow(qint64 row)
{
    row = std::clamp<qint64>(row, 0, m_rows);
    m_refs.insert(m_refs.begin() + row * m_cols, static_cast<size_t>(m_cols), 0);
    ++m_rows;
}

void CellStore::Clear()
{
    m_base = ByteBlock();
    m_extra = QByteArray();
    // Swapping with an empty array gives the memory back, which clear() would not.
    RefArray().swap(m_refs);
    m_rows = 0;
    m_cols = 0;
    m_extraWaste = 0;
    m_asciiOnly = true;
}

qint64 CellStore::MemoryUsed() const
{
    return m_base.size() + m_extra.capacity() + static_cast<qint64>(m_refs.capacity() * sizeof(Ref));
}

void CellStore::ConvertToUtf8()
{
    if (m_encoding == TextEncoding::Utf8)
        return;
    // ASCII bytes are the same in both encodings, so switching the flag is enough.
    if (IsAscii(m_base.View()) && IsAscii(m_extra)) {
        m_encoding = TextEncoding::Utf8;
        return;
    }
    // Rebuild every cell in UTF-8 in a new extra arena; the old arenas go.
    QByteArray converted;
    RefArray refs(m_refs.size(), 0);
    for (size_t i = 0; i < m_refs.size(); ++i) {
        if (m_refs[i] == 0)
            continue;
        const QByteArray utf8 = DecodeAs(Resolve(m_refs[i]), TextEncoding::Ansi).toUtf8();
        const qint64 at = converted.size();
        // UTF-8 can be longer than ANSI, so a text may cross the limit only now: 10,000,000
        // characters of two bytes each become 20,000,000 bytes and need a header.
        if (static_cast<std::uint64_t>(utf8.size()) >= kLongLength) {
            const qint64 len = utf8.size();
            converted.append(reinterpret_cast<const char *>(&len), sizeof len);
            converted.append(utf8);
            refs[i] = kExtraBit | (static_cast<std::uint64_t>(at) << kLengthBits) | kLongLength;
        } else {
            converted.append(utf8);
            refs[i] = kExtraBit | (static_cast<std::uint64_t>(at) << kLengthBits)
                      | static_cast<std::uint64_t>(utf8.size());
        }
    }
    // The old arenas are replaced only after the loop, since Resolve reads them for each cell.
    m_base = ByteBlock();
    m_extra = std::move(converted);
    m_refs.swap(refs);
    m_extraWaste = 0;
    m_encoding = TextEncoding::Utf8;
}

void CellStore::CompactExtraIfWasteful()
{
    constexpr qint64 kMinWaste = 16 * 1024 * 1024;
    // Rebuilds only when the waste is at least 16 MiB and half of the arena: 18 MiB of 40 is left
    // alone, 20 MiB of 40 is compacted.
    if (m_extraWaste < kMinWaste || m_extraWaste * 2 < m_extra.size())
        return;
    QByteArray extra;
    extra.reserve(m_extra.size() - m_extraWaste);
    for (Ref &ref : m_refs) {
        if (!(ref & kExtraBit))
            continue;
        const QByteArrayView bytes = Resolve(ref);
        const qint64 at = extra.size();
        if (static_cast<std::uint64_t>(bytes.size()) >= kLongLength) {
            const qint64 len = bytes.size();
            extra.append(reinterpret_cast<const char *>(&len), sizeof len);
            extra.append(bytes);
            ref = kExtraBit | (static_cast<std::uint64_t>(at) << kLengthBits) | kLongLength;
        } else {
            extra.append(bytes);
            ref = kExtraBit | (static_cast<std::uint64_t>(at) << kLengthBits)
                  | static_cast<std::uint64_t>(bytes.size());
        }
    }
    m_extra = std::move(extra);
    m_extraWaste = 0;
}

void CellStore::BeginBuild(ByteBlock &&base, TextEncoding encoding, bool asciiOnly, int cols,
                           qint64 rowsHint)
{
    Clear();
    m_base = std::move(base);
    m_encoding = encoding;
    m_asciiOnly = asciiOnly;
    m_cols = std::clamp(cols, 0, MaxColumnPlaces);
    if (rowsHint > 0 && m_cols > 0)
        m_refs.reserve(static_cast<size_t>(rowsHint * m_cols));
}

void CellStore::ReserveRows(qint64 rows)
{
    if (rows > 0 && m_cols > 0)
        m_refs.reserve(static_cast<size_t>(rows * m_cols));
}

qint64 CellStore::AppendEmptyRow()
{
    m_refs.resize(m_refs.size() + static_cast<size_t>(m_cols), 0);
    return m_rows++;
}

// Keeps m_base, the columns and the encoding, so rows can be filled again from the same bytes.
void CellStore::DropRows()
{
    m_refs.clear();
    m_rows = 0;
    m_extra.clear();
    m_extraWaste = 0;
}

void CellStore::SetColumnPlacesEmpty(int cols)
{
    // With rows present, a new width would shift every reference, so the call then does nothing.
    if (m_rows == 0)
        m_cols = std::clamp(cols, 0, MaxColumnPlaces);
}

void CellStore::SetCellExtraSpan(qint64 row, int col, qint64 offset, qint64 length)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return;
    RefAt(row, col) = MakeRef(true, offset, length);
}

// All rows exist from the start, because each CellStorePart holds a raw pointer into m_refs that a
// later reallocation would leave dangling.
void CellStore::BeginPartsBuild(ByteBlock &&base, TextEncoding encoding, bool asciiOnly, int cols, qint64 rows)
{
    Clear();
    m_base = std::move(base);
    m_encoding = encoding;
    m_asciiOnly = asciiOnly;
    m_cols = std::clamp(cols, 0, MaxColumnPlaces);
    m_rows = std::max<qint64>(rows, 0);
    // Fresh memory is zero, and zero is an empty cell: the parts write only the cells that hold text.
    RefArray refs;
    refs.reserve(static_cast<size_t>(m_rows * m_cols));
    refs.resize(static_cast<size_t>(m_rows * m_cols));
    m_refs.swap(refs);
}

void CellStore::FinishParts(std::vector<CellStorePart> &parts)
{
    for (CellStorePart &part : parts) {
        if (part.m_extra.isEmpty())
            continue;
        const qint64 base = m_extra.size();
        if (m_extra.isEmpty()) {
            // The first texts are taken over without a copy, and their references already fit
            // because they start at offset 0.
            m_extra = std::move(part.m_extra);
        } else {
            m_extra.append(part.m_extra);
            part.m_extra = QByteArray();
        }
        if (base == 0)
            continue;
        // The part's references into its own texts now point past the parts before it.
        const auto from = m_refs.begin() + part.m_firstRow * m_cols;
        const auto to = m_refs.begin() + (part.m_lastRow + 1) * m_cols;
        for (auto it = from; it != to; ++it) {
            // Only the offset bits change: if 100 bytes came before, offset 20 becomes 120.
            // References into m_base stay as they are.
            if (*it & kExtraBit)
                *it += static_cast<Ref>(base) << kLengthBits;
        }
    }
}

// The row range includes both ends. The store must outlive the part and must not resize its
// references or replace m_base meanwhile.
CellStorePart::CellStorePart(CellStore &store, qint64 firstRow, qint64 lastRow)
    : m_refs(store.m_refs.data()), m_base(store.m_base.data()), m_cols(store.m_cols),
      m_firstRow(firstRow), m_lastRow(lastRow)
{
}

// The row counts from the start of the store, not of the part, while the offset points into the
// part's own m_extra.
void CellStorePart::SetExtraSpan(qint64 row, int col, qint64 offset, qint64 length)
{
    if (length <= 0 || col >= m_cols)
        return;
    if (length < CellStore::kLongLengthInline) {
        m_refs[row * m_cols + col] = kExtraBit | (static_cast<CellStore::Ref>(offset) << kLengthBits)
                                     | static_cast<CellStore::Ref>(length);
        return;
    }
    // A text this long lives behind its length at the end of the extra texts.
    const QByteArray copy = QByteArrayView(m_extra).sliced(offset, length).toByteArray();
    SetLongSpan(row, col, copy);
}

// The bytes must not be a view into m_extra, since the first append may move that buffer; this is
// why SetExtraSpan passes a copy. The reference points at the length header, not at the text.
void CellStorePart::SetLongSpan(qint64 row, int col, QByteArrayView bytes)
{
    const qint64 at = m_extra.size();
    const qint64 len = bytes.size();
    m_extra.append(reinterpret_cast<const char *>(&len), sizeof len);
    m_extra.append(bytes.data(), bytes.size());
    m_refs[row * m_cols + col] = kExtraBit | (static_cast<CellStore::Ref>(at) << kLengthBits) | kLongLength;
}
