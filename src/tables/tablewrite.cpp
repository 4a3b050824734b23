#include "tablewrite.h"

#include "safefile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace {

/** Gathers output in one large buffer and hands it to the device in big pieces. */
class ChunkWriter
{
public:
    explicit ChunkWriter(QIODevice &out) : m_out(out), m_buffer(kSize) {}
    void Append(const char *p, qint64 n)
    {
        if (m_used + n > kSize) {
            Flush();
            if (n > kSize) {
                Write(p, n);
                return;
            }
        }
        std::memcpy(m_buffer.data() + m_used, p, static_cast<size_t>(n));
        m_used += n;
    }
    void Append(QByteArrayView bytes) { Append(bytes.data(), bytes.size()); }
    void Append(char c)
    {
        if (m_used + 1 > kSize)
            Flush();
        m_buffer[static_cast<size_t>(m_used++)] = c;
    }
    void AppendNumber(qint64 value)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        quint64 v = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        if (negative)
            Append('-');
        while (n > 0)
            Append(digits[--n]);
    }
    void Line(QByteArrayView bytes)
    {
        Append(bytes);
        Append("\r\n", 2);
    }
    bool Finish()
    {
        Flush();
        return m_ok;
    }

private:
    static constexpr qint64 kSize = 1 << 20;
    void Flush()
    {
        if (m_used > 0)
            Write(m_buffer.data(), m_used);
        m_used = 0;
    }
    void Write(const char *p, qint64 n)
    {
        if (m_ok && m_out.write(p, n) != n)
            m_ok = false;
    }
    QIODevice &m_out;
    std::vector<char> m_buffer;
    qint64 m_used = 0;
    bool m_ok = true;
};

bool FitsAnsi(const QString &text)
{
    return DecodeAs(EncodeText(text, TextEncoding::Ansi), TextEncoding::Ansi) == text;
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

/** Writes one cell of a table file: its lines, each marker-like line with one more backslash. */
void AppendTableCell(ChunkWriter &out, QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qint64 n = bytes.size();
    if (n > 0 && p[0] != ';' && p[0] != '!' && p[0] != '@' && p[0] != '\\'
        && !std::memchr(p, '\r', static_cast<size_t>(n))) {
        out.Line(bytes);
        return;
    }
    qint64 pos = 0;
    for (;;) {
        // A line of the cell starts at pos; a reader ends lines at CR LF and at a bare CR.
        const void *cr = pos < n ? std::memchr(p + pos, '\r', static_cast<size_t>(n - pos)) : nullptr;
        const qint64 lineEnd = cr ? static_cast<const char *>(cr) - p : n;
        if (NeedsEscape(p + pos, lineEnd - pos))
            out.Append('\\');
        if (!cr) {
            out.Append(p + pos, n - pos);
            break;
        }
        qint64 next = lineEnd + 1;
        if (next < n && p[next] == '\n')
            ++next;
        out.Append(p + pos, next - pos);
        pos = next;
    }
    out.Append("\r\n", 2);
}

/** The bytes of a cell in the file's encoding (they differ only when the table's texts needed UTF-8). */
QByteArrayView CellBytesIn(const CellStore &cells, qint64 row, int col, TextEncoding target,
                           QByteArray &scratch)
{
    const QByteArrayView bytes = cells.CellBytes(row, col);
    if (target == cells.Encoding() || bytes.isEmpty())
        return bytes;
    scratch = EncodeText(DecodeAs(bytes, cells.Encoding()), target);
    return scratch;
}

} // namespace

bool WriteTableFile(const TableSlot &slot, const QString &path, qint64 tableColour, QIODevice &out)
{
    const CellStore &cells = slot.TableCells;
    // Captions and the font name are data: when Windows-1252 cannot hold them, the file is UTF-8.
    TextEncoding encoding = cells.Encoding();
    if (encoding == TextEncoding::Ansi) {
        bool fits = FitsAnsi(slot.TableFontName);
        for (int c = 0; fits && c < slot.TableColCaptions.size(); ++c)
            fits = FitsAnsi(slot.TableColCaptions.at(c));
        if (!fits)
            encoding = TextEncoding::Utf8;
    }
    ChunkWriter w(out);
    w.Line(";");
    w.Line("; Values for colour, font type, font size, cell height, cell width");
    w.Line(";");
    w.Append('!');
    w.AppendNumber(tableColour);
    w.Append("\r\n", 2);
    w.Append('!');
    w.Line(EncodeText(slot.TableFontName, encoding));
    w.Append('!');
    w.AppendNumber(slot.TableFontSize);
    w.Append("\r\n", 2);
    w.Append('!');
    w.AppendNumber(slot.TableCellHeight);
    w.Append("\r\n", 2);
    w.Append('!');
    w.AppendNumber(slot.TableCellWidth);
    w.Append("\r\n", 2);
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
        w.Append("\r\n", 2);
        for (int c = 0; c < slot.TableColCount; ++c) {
            w.Append("@col_", 5);
            w.AppendNumber(c + 1);
            w.Append("\r\n", 2);
            AppendTableCell(w, CellBytesIn(cells, r, c, encoding, scratch));
        }
    }
    w.Line(";");
    w.Append("; End of File: ", 15);
    w.Line(EncodeText(path, encoding));
    w.Line(";");
    return w.Finish();
}

bool WriteDelimitedText(const TableSlot &slot, const QString &fieldDelimiter, QIODevice &out)
{
    const CellStore &cells = slot.TableCells;
    const TextEncoding encoding = cells.Encoding();
    const QByteArray delim =
        EncodeText(fieldDelimiter.isEmpty() ? QStringLiteral("|") : fieldDelimiter, encoding);
    ChunkWriter w(out);
    QByteArray scratch;
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        for (int c = 0; c < slot.TableColCount; ++c) {
            if (c > 0)
                w.Append(',');
            // The trailing line breaks go first, then the leading and trailing spaces.
            QByteArrayView text = CellBytesIn(cells, r, c, encoding, scratch);
            qsizetype n = text.size();
            while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n'))
                --n;
            while (n > 0 && text[n - 1] == ' ')
                --n;
            qsizetype b = 0;
            while (b < n && text[b] == ' ')
                ++b;
            w.Append(delim);
            w.Append(text.data() + b, n - b);
            w.Append(delim);
        }
        w.Append("\r\n", 2);
    }
    return w.Finish();
}

TableWriteResult SaveTableToFile(const TableSlot &slot, const QString &path,
                                 const TableSaveOptions &options)
{
    TableWriteResult result;
    result.path = path;
    if (options.form != TableSaveForm::TableFile && options.form != TableSaveForm::DelimitedText) {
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
    QString writeReason;
    const FileResult written = WriteFileSafely(path, [&](QIODevice &out) {
        const bool ok = options.form == TableSaveForm::TableFile
                            ? WriteTableFile(slot, path, options.tableColour, out)
                            : WriteDelimitedText(slot, options.fieldDelimiter, out);
        if (!ok)
            writeReason = out.errorString();
        return ok;
    });
    if (!written.ok) {
        result.error = TableFileError::CannotWrite;
        result.reason = written.reason.isEmpty() ? writeReason : written.reason;
    }
    return result;
}

TableWriteResult SaveTableSlot(TableSlot &slot, qint64 tableColour, const QString &fieldDelimiter)
{
    const TableWriteResult result =
        SaveTableToFile(slot, slot.TablePath, {slot.TableSaveFormat, tableColour, fieldDelimiter});
    if (result.ok())
        slot.TableModified = false;
    return result;
}
