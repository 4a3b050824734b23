#pragma once

#include "csvform.h"
#include "tableread.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

/** The form a CSV file's first bytes suggest, and whether they are text at all. */
struct CsvDetection
{
    CsvForm form;
    /** A NUL byte in the first 64 KiB without a UTF-16 byte-order mark: no text file. */
    bool binary = false;
};

/** How much of a file's start detection and the preview look at. */
inline constexpr qint64 CsvDetectionBytes = 64 * 1024;

/**
 * The form the first bytes of a file suggest: a byte-order mark decides the
 * encoding, else valid UTF-8 (a character cut at the end of @p head does not
 * count against it), else Windows-1252. The separator is sniffed from the
 * first 20 lines among , ; tab | (".tsv" and ".tab" names mean tab); header
 * is true. binary: a NUL byte in the first 64 KiB without a UTF-16 mark.
 */
CsvDetection DetectCsvForm(QByteArrayView head, const QString &fileName);

/**
 * The separator that splits the first 20 lines of @p text into the most
 * consistent field counts outside quotes; ties go in the order , ; tab |,
 * and a text none of them splits gives ','.
 */
QChar SniffCsvSeparator(QStringView text);

/**
 * The first @p rows records of @p bytes read with @p form, for a preview
 * (records, not lines: quoted line breaks stay in their field). A mark
 * matching the form's encoding is skipped.
 */
QList<QStringList> PreviewCsv(QByteArrayView bytes, const CsvForm &form, int rows = 20);

/**
 * Reads a CSV/TSV file with @p form into a fresh table: the first record
 * gives the captions when form.header, columns beyond them (and every
 * column without a header) are captioned "Column_" + n; short rows are
 * padded, columns beyond 64 are left out and counted. Quoted fields keep
 * their line breaks exactly; an opening quote never closed runs to the end
 * and is reported. A binary file is CannotRead. The form read back also
 * holds the file's first row end, whether its last row ended with one, and
 * whether every line break inside a quoted field was that row end.
 */
TableReadResult ReadCsvFile(const QString &path, const CsvForm &form, const TableReadLimits &limits = {});

/**
 * Reads a whole CSV file already in memory with @p form (see ReadCsvFile).
 * The block is kept as the table's cell bytes and unquoted in place. With
 * @p wholeFileDecides (a form detected from the file's start), a UTF-8 form
 * without a mark whose whole text is no UTF-8 reads as Windows-1252.
 */
TableReadResult ParseCsvBlock(ByteBlock &&block, const CsvForm &form, const TableReadLimits &limits = {},
                              bool wholeFileDecides = false);

/** The caption of a column that has none from a header: "Column_" + its 1-based number. */
QString CsvColumnCaption(int column);
