#include "tablefind.h"

#include <QByteArrayMatcher>

#include <algorithm>

namespace {

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

/** Case-blind search of an ASCII needle (already lower case) in ASCII bytes. */
bool ContainsAsciiNoCase(QByteArrayView hay, QByteArrayView lowerNeedle)
{
    const qsizetype n = hay.size();
    const qsizetype m = lowerNeedle.size();
    const char first = lowerNeedle[0];
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (LowerAscii(hay[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < m && LowerAscii(hay[i + k]) == lowerNeedle[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

} // namespace

TableFindResult FindInTable(const TableSlot &slot, const QString &text, bool caseSensitive,
                            qint64 row, int col)
{
    TableFindResult result;
    if (text.isEmpty() || row < 0)
        return result;
    const CellStore &cells = slot.TableCells;
    const TextEncoding encoding = cells.Encoding();
    // Exact search works on the stored bytes: both encodings keep a text's bytes whole.
    const QByteArray encoded = EncodeText(text, encoding);
    const bool encodable = DecodeAs(encoded, encoding) == text;
    const QByteArrayMatcher matcher(encoded);
    const bool asciiNeedle =
        std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
    const QByteArray lowerNeedle = asciiNeedle ? text.toLatin1().toLower() : QByteArray();

    int c = col + 1;
    for (qint64 r = row; r < slot.TableRowCount; ++r, c = 0) {
        for (; c < slot.TableColCount; ++c) {
            const QByteArrayView bytes = cells.CellBytes(r, c);
            if (bytes.isEmpty())
                continue;
            bool hit;
            if (caseSensitive) {
                hit = encodable ? matcher.indexIn(bytes) >= 0
                                : DecodeAs(bytes, encoding).contains(text, Qt::CaseSensitive);
            } else if (asciiNeedle && IsAscii(bytes)) {
                hit = ContainsAsciiNoCase(bytes, lowerNeedle);
            } else {
                hit = DecodeAs(bytes, encoding).contains(text, Qt::CaseInsensitive);
            }
            if (hit) {
                result.found = true;
                result.row = r;
                result.col = c;
                return result;
            }
        }
    }
    return result;
}
