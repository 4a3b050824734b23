#pragma once

#include "cellstore.h"

#include <QByteArray>
#include <QByteArrayView>

/**
 * The bytes of cell (@p row, @p col) in @p target: the stored bytes when the
 * table is in that encoding already, else converted into @p scratch.
 */
QByteArrayView CellBytesIn(const CellStore &cells, qint64 row, int col, TextEncoding target,
                           QByteArray &scratch);

/** The length of @p bytes without the CR and LF bytes at its end. */
qint64 WithoutTrailingBreaks(QByteArrayView bytes);

/**
 * A cell as the exports write it: without its trailing line breaks, then
 * without leading and trailing spaces; line breaks inside stay.
 */
QByteArrayView TrimmedCellText(QByteArrayView bytes);
