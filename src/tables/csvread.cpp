#include "csvread.h"

#include "textcodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

/** Lines the separator is sniffed from. */
constexpr int kSniffLines = 20;

/** The candidates of sniffing, in the order that settles a tie. */
constexpr std::array<char16_t, 4> kSniffCandidates = {u',', u';', u'\t', u'|'};

bool IsTabName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".TSV"), Qt::CaseInsensitive)
           || fileName.endsWith(QLatin1String(".TAB"), Qt::CaseInsensitive);
}

/** The single byte a separator is read and written as; ',' for one no single byte can stand for. */
char SeparatorByte(QChar separator)
{
    const char16_t c = separator.unicode();
    if (c == 0 || c >= 0x80 || c == u'"' || c == u'\r' || c == u'\n')
        return ',';
    return static_cast<char>(c);
}

/** Where the text of a file in @p form starts and whether it has the form's mark. */
qint64 MarkLength(QByteArrayView bytes, CsvEncoding encoding)
{
    switch (encoding) {
    case CsvEncoding::Utf8:
        return bytes.startsWith(QByteArrayView(Utf8ByteOrderMark)) ? 3 : 0;
    case CsvEncoding::Utf16LE:
        return bytes.startsWith(QByteArrayView("\xFF\xFE")) ? 2 : 0;
    case CsvEncoding::Utf16BE:
        return bytes.startsWith(QByteArrayView("\xFE\xFF")) ? 2 : 0;
    case CsvEncoding::Windows1252:
        break;
    }
    return 0;
}

bool IsUtf16(CsvEncoding encoding)
{
    return encoding == CsvEncoding::Utf16LE || encoding == CsvEncoding::Utf16BE;
}

/** The text of @p bytes (past any mark of the form's encoding) in the form's encoding. */
QString DecodeCsvText(QByteArrayView bytes, CsvEncoding encoding)
{
    bytes = bytes.sliced(MarkLength(bytes, encoding));
    switch (encoding) {
    case CsvEncoding::Utf8:
        return DecodeAs(bytes, TextEncoding::Utf8);
    case CsvEncoding::Windows1252:
        return DecodeAs(bytes, TextEncoding::Ansi);
    case CsvEncoding::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless).decode(bytes);
    case CsvEncoding::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless).decode(bytes);
    }
    return QString();
}

/**
 * Splits @p text into records of fields, at most @p maxRecords of them
 * (negative: all). Quoted fields keep their line breaks; "" stands for one
 * quote; text after a closing quote joins the field.
 */
QList<QStringList> SplitCsvText(QStringView text, QChar separator, int maxRecords)
{
    QList<QStringList> records;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (maxRecords < 0 || records.size() < maxRecords)) {
        QStringList fields;
        for (;;) {
            QString field;
            if (i < n && text[i] == u'"') {
                ++i;
                while (i < n) {
                    if (text[i] == u'"') {
                        if (i + 1 < n && text[i + 1] == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i++];
                }
            }
            const qsizetype start = i;
            while (i < n && text[i] != separator && text[i] != u'\r' && text[i] != u'\n')
                ++i;
            field += text.sliced(start, i - start);
            fields.append(field);
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            // CR LF, CR or LF ends the record.
            if (i < n && text[i] == u'\r')
                ++i;
            else if (i < n && text[i] == u'\n')
                ++i;
            else
                break;
            if (text[i - 1] == u'\r' && i < n && text[i] == u'\n')
                ++i;
            break;
        }
        records.append(fields);
    }
    return records;
}

} // namespace

QString CsvColumnCaption(int column)
{
    return QStringLiteral("Column_") + QString::number(column);
}

QChar SniffCsvSeparator(QStringView text)
{
    // Field counts per record of the first lines, for each candidate, outside quotes.
    std::array<std::vector<int>, kSniffCandidates.size()> counts;
    for (size_t k = 0; k < kSniffCandidates.size(); ++k) {
        const char16_t sep = kSniffCandidates[k];
        int lines = 0;
        int fields = 1;
        bool quoted = false;
        bool open = false; // the line being read has something in it
        qsizetype i = 0;
        const qsizetype n = text.size();
        while (i < n && lines < kSniffLines) {
            const char16_t c = text[i].unicode();
            open = c != u'\r' && c != u'\n';
            if (c == u'"') {
                quoted = !quoted;
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i;
                ++lines;
                if (!quoted) {
                    counts[k].push_back(fields);
                    fields = 1;
                }
            } else if (c == sep && !quoted) {
                ++fields;
            }
            ++i;
        }
        // The last line, when it has no line end.
        if (i >= n && lines < kSniffLines && !quoted && open)
            counts[k].push_back(fields);
    }
    // The candidate whose most common count (above one) is shared by the most records wins.
    int best = -1;
    int bestScore = 0;
    for (size_t k = 0; k < kSniffCandidates.size(); ++k) {
        std::vector<int> sorted = counts[k];
        std::sort(sorted.begin(), sorted.end());
        int score = 0;
        for (size_t a = 0; a < sorted.size();) {
            size_t b = a;
            while (b < sorted.size() && sorted[b] == sorted[a])
                ++b;
            if (sorted[a] > 1)
                score = std::max(score, int(b - a));
            a = b;
        }
        if (score > bestScore) {
            bestScore = score;
            best = int(k);
        }
    }
    return best < 0 ? QChar(u',') : QChar(kSniffCandidates[size_t(best)]);
}

CsvDetection DetectCsvForm(QByteArrayView head, const QString &fileName)
{
    CsvDetection detection;
    CsvForm &form = detection.form;
    if (head.startsWith(QByteArrayView("\xFF\xFE"))) {
        form.encoding = CsvEncoding::Utf16LE;
        form.byteOrderMark = true;
    } else if (head.startsWith(QByteArrayView("\xFE\xFF"))) {
        form.encoding = CsvEncoding::Utf16BE;
        form.byteOrderMark = true;
    } else {
        const QByteArrayView sample = head.first(std::min<qint64>(head.size(), CsvDetectionBytes));
        detection.binary = sample.contains('\0');
        if (head.startsWith(QByteArrayView(Utf8ByteOrderMark))) {
            form.encoding = CsvEncoding::Utf8;
            form.byteOrderMark = true;
        } else {
            // A character cut by the end of a long head does not make the text no UTF-8.
            QByteArrayView text = head;
            if (head.size() >= CsvDetectionBytes) {
                qsizetype cut = text.size();
                for (int k = 0; k < 3 && cut > 0; ++k) {
                    const unsigned char c = static_cast<unsigned char>(text[cut - 1]);
                    if (c < 0x80)
                        break;
                    --cut;
                    if (c >= 0xC0) {
                        text = text.first(cut);
                        break;
                    }
                }
            }
            form.encoding = ClassifyUtf8(text) == Utf8Kind::NotUtf8 ? CsvEncoding::Windows1252 : CsvEncoding::Utf8;
        }
    }
    if (IsTabName(fileName)) {
        form.separator = QLatin1Char('\t');
    } else {
        QString text = DecodeCsvText(head, form.encoding);
        // A line cut by the end of a long head is no line to count.
        if (head.size() >= CsvDetectionBytes) {
            const qsizetype last = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
            if (last >= 0)
                text.truncate(last + 1);
        }
        form.separator = SniffCsvSeparator(text);
    }
    return detection;
}

QList<QStringList> PreviewCsv(QByteArrayView bytes, const CsvForm &form, int rows)
{
    return SplitCsvText(DecodeCsvText(bytes, form.encoding), QChar::fromLatin1(SeparatorByte(form.separator)), rows);
}

namespace {

/**
 * Reads the fields of a CSV text one after another, straight from the
 * file's bytes: an unquoted field is a span of them, a quoted one is
 * unquoted in place (it only ever gets shorter), so no field is copied
 * anywhere else and quoted fields cost little more than plain ones.
 */
class CsvScanner
{
public:
    CsvScanner(char *data, qint64 begin, qint64 end, char separator)
        : m_data(data), m_p(data + begin), m_end(data + end), m_separator(separator),
          m_separators(kOnes * static_cast<unsigned char>(separator))
    {
        m_stops.fill(false);
        m_stops[static_cast<unsigned char>(separator)] = true;
        m_stops['\r'] = true;
        m_stops['\n'] = true;
    }

    bool AtEnd() const { return m_p == m_end; }
    qint64 Position() const { return m_p - m_data; }
    /** The 1-based line the scanner is on. */
    qint64 Line() const { return m_line; }
    /** The line of an opening quote never closed; 0 for none. */
    qint64 UnterminatedQuoteLine() const { return m_unterminated; }

    /** The kinds of line break, as bits. */
    enum Break : unsigned { kCrLf = 1, kLf = 2, kCr = 4 };
    /** The first row end read (a Break); 0 while none was. */
    unsigned FirstRowEnd() const { return m_firstRowEnd; }
    /** The record read last ended with a row end, not with the end of the text. */
    bool LastRecordEnded() const { return m_lastEnded; }
    /** The kinds of line break found inside quoted fields (Break bits). */
    unsigned InnerBreaks() const { return m_innerBreaks; }

    /**
     * Reads the field at the current place into [offset, offset + length) of
     * the data; true when its record ends after it.
     */
    bool Field(qint64 &offset, qint64 &length)
    {
        char *p = m_p;
        if (p < m_end && *p == '"')
            return QuotedField(offset, length);
        char *const start = p;
        p = SkipPlain(p);
        offset = start - m_data;
        length = p - start;
        return EndField(p);
    }

private:
    char *SkipPlain(char *p) const
    {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // Eight bytes at a time: the lowest byte that is a stop is the first one.
        while (m_end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t hits = HasByte(word, m_separators) | HasByte(word, kCarriageReturns)
                                       | HasByte(word, kLineFeeds);
            if (hits)
                return p + (std::countr_zero(hits) >> 3);
            p += 8;
        }
#endif
        while (p < m_end && !m_stops[static_cast<unsigned char>(*p)])
            ++p;
        return p;
    }

    static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    static constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    static constexpr std::uint64_t kCarriageReturns = kOnes * '\r';
    static constexpr std::uint64_t kLineFeeds = kOnes * '\n';
    /** The high bit of every byte of @p word that equals the byte of @p pattern (exact up to the first). */
    static std::uint64_t HasByte(std::uint64_t word, std::uint64_t pattern)
    {
        const std::uint64_t x = word ^ pattern;
        return (x - kOnes) & ~x & kHighs;
    }

    bool EndField(char *p)
    {
        if (p == m_end) {
            m_p = p;
            m_lastEnded = false;
            return true;
        }
        const char c = *p++;
        if (c == m_separator) {
            m_p = p;
            return false;
        }
        // CR LF, CR or LF ends the record; the first one is what Save writes back.
        unsigned kind = c == '\r' ? kCr : kLf;
        if (c == '\r' && p < m_end && *p == '\n') {
            ++p;
            kind = kCrLf;
        }
        if (m_firstRowEnd == 0)
            m_firstRowEnd = kind;
        m_lastEnded = true;
        ++m_line;
        m_p = p;
        return true;
    }

    bool QuotedField(qint64 &offset, qint64 &length)
    {
        const qint64 openedOn = m_line;
        char *w = m_p; // the text moves over its opening quote
        char *p = m_p + 1;
        bool closed = false;
        while (p < m_end) {
            const char c = *p;
            if (c == '"') {
                if (p + 1 < m_end && p[1] == '"') {
                    *w++ = '"';
                    p += 2;
                    continue;
                }
                ++p;
                closed = true;
                break;
            }
            // p[-1] is still the file's own byte: the text moved only up to the one before it.
            if (c == '\n') {
                ++m_line;
                m_innerBreaks |= p[-1] == '\r' ? kCrLf : kLf;
            } else if (c == '\r' && !(p + 1 < m_end && p[1] == '\n')) {
                ++m_line;
                m_innerBreaks |= kCr;
            }
            *w++ = c;
            ++p;
        }
        if (!closed && m_unterminated == 0)
            m_unterminated = openedOn;
        // Whatever follows the closing quote up to the field's end stays in the field.
        while (p < m_end && !m_stops[static_cast<unsigned char>(*p)])
            *w++ = *p++;
        offset = m_p - m_data;
        length = w - m_p;
        return EndField(p);
    }

    char *m_data;
    char *m_p;
    char *m_end;
    char m_separator;
    std::uint64_t m_separators; ///< the separator in every byte
    std::array<bool, 256> m_stops;
    qint64 m_line = 1;
    qint64 m_unterminated = 0;
    unsigned m_firstRowEnd = 0;
    unsigned m_innerBreaks = 0;
    bool m_lastEnded = true;
};

/** Line ends in [data, data + n): LF, or CR when there is no LF at all; a bound on the records. */
qint64 CountLineEnds(const char *data, qint64 n)
{
    auto count = [&](char c) {
        qint64 lines = 0;
        const char *p = data;
        const char *end = data + n;
        while (p < end) {
            const void *hit = std::memchr(p, c, size_t(end - p));
            if (!hit)
                break;
            ++lines;
            p = static_cast<const char *>(hit) + 1;
        }
        return lines;
    };
    const qint64 lf = count('\n');
    return lf > 0 ? lf : count('\r');
}

TableReadResult CsvFailed(TableFileError error, const QString &reason)
{
    TableReadResult result;
    result.form = TableFileForm::Csv;
    result.error = error;
    result.reason = reason;
    return result;
}

/** A UTF-16 text (past its mark) as UTF-8, in a block of its own. */
ByteBlock Utf16ToUtf8(ByteBlock &block, qint64 begin, bool bigEndian)
{
    const qint64 units = (block.size() - begin) / 2;
    char *p = block.data() + begin;
    if (bigEndian != (QSysInfo::ByteOrder == QSysInfo::BigEndian)) {
        for (qint64 i = 0; i < units; ++i)
            std::swap(p[2 * i], p[2 * i + 1]);
    }
    QByteArray utf8;
    {
        char16_t *units16 = reinterpret_cast<char16_t *>(p);
        utf8 = QStringView(units16, units).toUtf8();
    }
    block = ByteBlock();
    return ByteBlock::CopyOf(utf8);
}

/**
 * Takes every NUL byte out of @p block from @p begin on, closing the gaps;
 * how many there were. In UTF-8 and Windows-1252 text a NUL byte is always
 * the character U+0000, which no cell may hold: the suite could not read
 * back what it wrote of it.
 */
qint64 DropNulBytes(ByteBlock &block, qint64 begin)
{
    char *const data = block.data();
    const qint64 size = block.size();
    const void *first = begin < size ? std::memchr(data + begin, '\0', size_t(size - begin)) : nullptr;
    if (!first)
        return 0;
    char *w = static_cast<char *>(const_cast<void *>(first));
    const char *p = w;
    const char *const end = data + size;
    while (p < end) {
        if (*p != '\0')
            *w++ = *p;
        ++p;
    }
    const qint64 dropped = end - w;
    block.Truncate(w - data);
    return dropped;
}

} // namespace

TableReadResult ParseCsvBlock(ByteBlock &&block, const CsvForm &requested, const TableReadLimits &limits,
                              bool wholeFileDecides)
{
    CsvForm form = requested;
    const QByteArrayView all = block.View();
    if (!IsUtf16(form.encoding) && all.first(std::min<qint64>(all.size(), CsvDetectionBytes)).contains('\0')
        && !all.startsWith(QByteArrayView("\xFF\xFE")) && !all.startsWith(QByteArrayView("\xFE\xFF")))
        return CsvFailed(TableFileError::CannotRead, QStringLiteral("not a text file"));

    qint64 begin = MarkLength(all, form.encoding);
    form.byteOrderMark = IsUtf16(form.encoding) || begin > 0;
    TextEncoding encoding = form.encoding == CsvEncoding::Windows1252 ? TextEncoding::Ansi : TextEncoding::Utf8;
    if (IsUtf16(form.encoding)) {
        // The store keeps UTF-8: the text is converted once, here.
        block = Utf16ToUtf8(block, begin, form.encoding == CsvEncoding::Utf16BE);
        begin = 0;
    }
    const qint64 nulsDropped = DropNulBytes(block, begin);
    const Utf8Kind kind = ClassifyUtf8(block.View().sliced(begin));
    if (wholeFileDecides && form.encoding == CsvEncoding::Utf8 && !form.byteOrderMark
        && kind == Utf8Kind::NotUtf8) {
        form.encoding = CsvEncoding::Windows1252;
        encoding = TextEncoding::Ansi;
    }
    const bool asciiOnly = kind == Utf8Kind::Ascii;
    const char separator = SeparatorByte(form.separator);
    form.separator = QChar::fromLatin1(separator);
    const qint64 size = block.size();

    TableReadResult result;
    result.form = TableFileForm::Csv;
    char *const data = block.data();
    CsvScanner scan(data, begin, size, separator);

    // The first record: the captions, or the first row.
    std::vector<std::pair<qint64, qint64>> first;
    int firstFields = 0;
    if (!scan.AtEnd()) {
        for (;;) {
            qint64 offset = 0;
            qint64 length = 0;
            const bool last = scan.Field(offset, length);
            if (int(first.size()) < MaxTableColumns)
                first.emplace_back(offset, length);
            ++firstFields;
            if (last)
                break;
        }
    }
    int maxFields = firstFields;
    QStringList captions;
    if (form.header) {
        for (const auto &[offset, length] : first)
            captions.append(DecodeAs(QByteArrayView(data + offset, length), encoding));
    }
    int cols = std::max(1, std::min(firstFields, MaxTableColumns));
    const qint64 rowsHint = CountLineEnds(data + scan.Position(), size - scan.Position()) + 1;

    // A table whose cell references alone would take more than half the memory is refused before it is built.
    const qint64 memory = limits.physicalMemory > 0 ? limits.physicalMemory : PhysicalMemory();
    if (memory > 0 && rowsHint > memory / 2 / (8 * qint64(cols)))
        return CsvFailed(TableFileError::OutOfMemory, QStringLiteral("not enough memory"));

    CellStore &cells = result.TableCells;
    cells.BeginBuild(std::move(block), encoding, asciiOnly, cols, rowsHint);
    if (!form.header && firstFields > 0) {
        const qint64 row = cells.AppendEmptyRow();
        for (int c = 0; c < int(first.size()); ++c)
            cells.SetCellSpan(row, c, first[size_t(c)].first, first[size_t(c)].second);
    }

    constexpr qint64 kRowsPerReport = 1 << 14;
    qint64 reported = scan.Position();
    while (!scan.AtEnd()) {
        const qint64 row = cells.AppendEmptyRow();
        int c = 0;
        for (;;) {
            qint64 offset = 0;
            qint64 length = 0;
            const bool last = scan.Field(offset, length);
            if (c < cols) {
                cells.SetCellSpan(row, c, offset, length);
            } else if (c < MaxTableColumns) {
                // A longer row widens the table.
                cols = c + 1;
                cells.EnsureColumns(cols);
                cells.SetCellSpan(row, c, offset, length);
            }
            ++c;
            if (last)
                break;
        }
        maxFields = std::max(maxFields, c);
        if ((row + 1) % kRowsPerReport == 0 && limits.progress) {
            limits.progress->Add(scan.Position() - reported);
            reported = scan.Position();
        }
    }

    for (int c = captions.size(); c < cols; ++c)
        captions.append(CsvColumnCaption(c + 1));
    result.TableColCaptions = captions;
    result.TableColCount = cols;
    result.TableRowCount = cells.RowRoom();
    result.csvColumnsDropped = std::max(0, maxFields - MaxTableColumns);
    result.unterminatedQuoteLine = scan.UnterminatedQuoteLine();
    result.csvNulsDropped = nulsDropped;
    // Save writes the rows as they ended here; a file without a row end keeps the default.
    unsigned rowEnd = scan.FirstRowEnd();
    if (rowEnd == 0)
        rowEnd = CsvScanner::kCrLf;
    form.rowEnd = rowEnd == CsvScanner::kLf   ? CsvRowEnd::Lf
                  : rowEnd == CsvScanner::kCr ? CsvRowEnd::Cr
                                              : CsvRowEnd::CrLf;
    form.finalRowEnd = scan.LastRecordEnded();
    // One bit for every file: whether an edit's line breaks can be told from the file's own.
    form.breaksAreRowEnds = (scan.InnerBreaks() & ~rowEnd) == 0;
    result.byteOrderMark = form.byteOrderMark;
    result.csvForm = form;
    return result;
}

TableReadResult ReadCsvFile(const QString &path, const CsvForm &form, const TableReadLimits &limits)
{
    return ReadFileWith(
        path, TableFileForm::Csv, limits, [&](ByteBlock &&block) { return ParseCsvBlock(std::move(block), form, limits); },
        IsUtf16(form.encoding));
}
