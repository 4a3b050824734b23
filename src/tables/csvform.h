#pragma once

#include <QChar>

/** The character encodings a CSV or TSV file is read and written in. */
enum class CsvEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

/** The line break that ends a row of a CSV or TSV file. */
enum class CsvRowEnd { CrLf, Lf, Cr };

/**
 * How one CSV or TSV file is written: what the reader found (or the import
 * dialog chose) and what Save writes back. Kept per table, like its path.
 */
struct CsvForm
{
    /** The field separator: ',' ';' '\t' '|' or any other single character. */
    QChar separator = QLatin1Char(',');
    /** The first row holds the column captions (read) and is written back as one (save). */
    bool header = true;
    CsvEncoding encoding = CsvEncoding::Utf8;
    /** The file starts with a byte-order mark (always true for UTF-16). */
    bool byteOrderMark = false;
    /** What ends each row: the first row end of the file read. */
    CsvRowEnd rowEnd = CsvRowEnd::CrLf;
    /** The last row ends with a row end too (false for a file whose last row ran to its end). */
    bool finalRowEnd = true;
    /**
     * Every line break inside a field of the file read was its row end. Then
     * a cell's line breaks are written as the row end, whatever they are in
     * the cell (an edit stores CR LF), and the cells never edited come back as
     * they were; when false, a cell's line breaks are written as they are.
     */
    bool breaksAreRowEnds = false;

    friend bool operator==(const CsvForm &, const CsvForm &) = default;
};
