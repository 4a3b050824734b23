#pragma once

#include "csvform.h"
#include "tableread.h"

#include <QString>

#include <optional>

/** How a call of the converter reads a CSV input: what it says instead of detecting. */
struct CsvInputChoice
{
    bool tabByKind = false;                 ///< --from tsv: tab unless --separator says otherwise
    bool noHeader = false;                  ///< --no-header: the first row is data
    std::optional<QChar> separator;         ///< --separator
    std::optional<CsvEncoding> encoding;    ///< --encoding
};

/** The separator of --separator NAME: comma, semicolon, tab, bar or one character; nullopt for none of them. */
std::optional<QChar> CsvSeparatorNamed(const QString &name);

/** The encoding of --encoding NAME: utf-8, windows-1252, utf-16le or utf-16be (any case). */
std::optional<CsvEncoding> CsvEncodingNamed(const QString &name);

/**
 * Reads the CSV @p input as the windows open it (the form detected from its
 * start), with the choices of the call put over the detected ones.
 */
TableReadResult ReadCsvInput(const QString &input, const CsvInputChoice &choice);

/** The --info lines of a CSV table after "bytes:": encoding, form, separator and header. */
QString CsvInfoLines(const TableReadResult &read);

/** The warnings of a CSV read (columns left out, a quote never closed), one a line; none when clean. */
QStringList CsvReadWarnings(const QString &input, const TableReadResult &read);
