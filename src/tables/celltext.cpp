#include "celltext.h"

QByteArrayView CellBytesIn(const CellStore &cells, qint64 row, int col, TextEncoding target,
                           QByteArray &scratch)
{
    const QByteArrayView bytes = cells.CellBytes(row, col);
    if (target == cells.Encoding() || bytes.isEmpty())
        return bytes;
    scratch = EncodeText(DecodeAs(bytes, cells.Encoding()), target);
    return scratch;
}

qint64 WithoutTrailingBreaks(QByteArrayView bytes)
{
    qint64 n = bytes.size();
    while (n > 0 && (bytes[n - 1] == '\r' || bytes[n - 1] == '\n'))
        --n;
    return n;
}

QByteArrayView TrimmedCellText(QByteArrayView bytes)
{
    qint64 n = WithoutTrailingBreaks(bytes);
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    qint64 b = 0;
    while (b < n && bytes[b] == ' ')
        ++b;
    return bytes.sliced(b, n - b);
}
