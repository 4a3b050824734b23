#include "dbfexport.h"

#include "celltext.h"
#include "chunkwriter.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kMaxField = 254;
constexpr int kPadding = 4;
constexpr int kMaxMeasured = 250;
constexpr int kNameBytes = 10;

void PutLittleEndian(QByteArray &bytes, int at, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

/** True when Windows-1252 holds @p text exactly. */
bool FitsAnsi(QStringView text)
{
    return DecodeAs(EncodeText(text, TextEncoding::Ansi), TextEncoding::Ansi) == text;
}

QByteArrayView WithoutTrailingSpaces(QByteArrayView bytes)
{
    qint64 n = bytes.size();
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return bytes.first(n);
}

/**
 * A field name as dBASE readers tell names apart: without case, and without
 * the spaces some of them strip from its end.
 */
QString NameKey(QByteArrayView name, TextEncoding encoding)
{
    return DecodeAs(WithoutTrailingSpaces(name), encoding).toCaseFolded();
}

} // namespace

namespace Dbf {

TextEncoding EncodingFor(const TableSlot &slot)
{
    for (int c = 0; c < slot.TableColCount; ++c) {
        if (!FitsAnsi(slot.TableColCaptions.value(c)))
            return TextEncoding::Utf8;
    }
    const CellStore &cells = slot.TableCells;
    if (cells.Encoding() == TextEncoding::Ansi || cells.HoldsOnlyAscii())
        return TextEncoding::Ansi;
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        for (int c = 0; c < slot.TableColCount; ++c) {
            const QByteArrayView bytes = cells.CellBytes(r, c);
            if (ClassifyUtf8(bytes) != Utf8Kind::Ascii && !FitsAnsi(DecodeAs(bytes, cells.Encoding())))
                return TextEncoding::Utf8;
        }
    }
    return TextEncoding::Ansi;
}

std::vector<int> FieldLengths(const TableSlot &slot, TextEncoding encoding)
{
    std::vector<qint64> widest(static_cast<size_t>(std::max(slot.TableColCount, 0)), 0);
    QByteArray scratch;
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        for (int c = 0; c < slot.TableColCount; ++c) {
            const qint64 n = TrimmedCellText(CellBytesIn(slot.TableCells, r, c, encoding, scratch)).size();
            widest[size_t(c)] = std::max(widest[size_t(c)], n);
        }
    }
    std::vector<int> lengths;
    lengths.reserve(widest.size());
    for (const qint64 w : widest)
        lengths.push_back(w <= kMaxMeasured ? static_cast<int>(w) + kPadding : kMaxField);
    return lengths;
}

QByteArrayView CutTo(QByteArrayView bytes, qint64 limit, TextEncoding encoding)
{
    if (bytes.size() <= limit)
        return bytes;
    qint64 n = limit;
    // A UTF-8 character is never cut: back up to the start of the one the limit falls in.
    if (encoding == TextEncoding::Utf8) {
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
    }
    return bytes.first(n);
}

QByteArray Header(QDate date, qint64 records, int columns, int recordLength)
{
    QByteArray header(32, '\0');
    header[0] = 3;
    header[1] = static_cast<char>(date.year() % 100);
    header[2] = static_cast<char>(date.month());
    header[3] = static_cast<char>(date.day());
    PutLittleEndian(header, 4, static_cast<quint64>(std::max<qint64>(records, 0)) & 0xFFFFFFFFu, 4);
    PutLittleEndian(header, 8, static_cast<quint64>(32 * columns + 34), 2);
    PutLittleEndian(header, 10, static_cast<quint64>(recordLength), 2);
    return header;
}

QByteArray FieldDescriptor(QByteArrayView name, int length, TextEncoding encoding)
{
    QByteArray descriptor(32, '\0');
    const QByteArrayView cut = CutTo(name, kNameBytes, encoding);
    std::copy(cut.begin(), cut.end(), descriptor.begin());
    descriptor[11] = 'C';
    descriptor[16] = static_cast<char>(length);
    return descriptor;
}

std::vector<QByteArray> FieldNames(const QStringList &captions, TextEncoding encoding)
{
    std::vector<QByteArray> names;
    names.reserve(size_t(captions.size()));
    QSet<QString> taken;
    for (const QString &caption : captions) {
        const QByteArray bytes = EncodeText(caption, encoding);
        names.push_back(CutTo(WithoutTrailingSpaces(bytes), kNameBytes, encoding).toByteArray());
        taken.insert(NameKey(names.back(), encoding));
    }
    // A reader reaches only one of several fields of a name: the later ones are numbered,
    // past every name a field has, so that no numbered name meets a real one.
    QSet<QString> seen;
    for (QByteArray &name : names) {
        const QString key = NameKey(name, encoding);
        if (!seen.contains(key)) {
            seen.insert(key);
            continue;
        }
        for (int n = 2;; ++n) {
            const QByteArray suffix = '_' + QByteArray::number(n);
            const QByteArray numbered =
                WithoutTrailingSpaces(CutTo(name, kNameBytes - suffix.size(), encoding)).toByteArray()
                + suffix;
            const QString numberedKey = NameKey(numbered, encoding);
            if (!taken.contains(numberedKey)) {
                taken.insert(numberedKey);
                name = numbered;
                break;
            }
        }
    }
    return names;
}

bool Write(const TableSlot &slot, QDate date, QIODevice &out, WorkProgress *progress)
{
    const TextEncoding encoding = EncodingFor(slot);
    const std::vector<int> lengths = FieldLengths(slot, encoding);
    int recordLength = 1;
    for (const int length : lengths)
        recordLength += length;
    const int cols = slot.TableColCount;
    ChunkWriter w(out);
    w.Append(Header(date, slot.TableRowCount, cols, recordLength));
    QStringList captions;
    for (int c = 0; c < cols; ++c)
        captions.append(slot.TableColCaptions.value(c));
    const std::vector<QByteArray> names = FieldNames(captions, encoding);
    for (int c = 0; c < cols; ++c)
        w.Append(FieldDescriptor(names[size_t(c)], lengths[size_t(c)], encoding));
    w.Append("\r\0", 2);
    const QByteArray spaces(kMaxField, ' ');
    QByteArray scratch;
    for (qint64 r = 0; r < slot.TableRowCount; ++r) {
        w.Append(' ');
        for (int c = 0; c < cols; ++c) {
            const int length = lengths[size_t(c)];
            const QByteArrayView text =
                CutTo(TrimmedCellText(CellBytesIn(slot.TableCells, r, c, encoding, scratch)), length, encoding);
            w.Append(text);
            w.Append(spaces.constData(), length - text.size());
        }
        if ((r + 1) % 65536 == 0)
            ReportProgress(progress, 65536);
    }
    ReportProgress(progress, slot.TableRowCount % 65536);
    w.Append('\x1A');
    return w.Finish();
}

TableWriteResult Save(const TableSlot &slot, const QString &path, QDate date, WorkProgress *progress)
{
    return SaveRowsSafely(path, slot.TableRowCount, progress,
                          [&](QIODevice &out) { return Write(slot, date, out, progress); });
}

QString SuggestedName(const QString &tablePath)
{
    const qsizetype nameStart =
        std::max(tablePath.lastIndexOf(QLatin1Char('/')), tablePath.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = tablePath.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return tablePath + QStringLiteral(".dbf");
    return tablePath.left(dot + 1) + QStringLiteral("dbf");
}

} // namespace Dbf
