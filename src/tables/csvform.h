#pragma once

#include <QChar>

/** The character encodings a CSV or TSV file is read and written in. */
enum class CsvEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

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

    friend bool operator==(const CsvForm &, const CsvForm &) = default;
};
