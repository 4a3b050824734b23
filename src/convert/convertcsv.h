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
    std::optional<QChar> separator;         ///< --input-separator
    std::optional<CsvEncoding> encoding;    ///< --input-encoding
};

/** The separator of --input-separator NAME (and of a CSV output's --separator NAME): comma, semicolon, tab, bar or one character; nullopt for none of them. */
std::optional<QChar> CsvSeparatorNamed(const QString &name);

/** The encoding of --input-encoding NAME: utf-8, windows-1252, utf-16le or utf-16be (any case). */
std::optional<CsvEncoding> CsvEncodingNamed(const QString &name);

/** The form a CSV whose first bytes are @p head is read in: the detected one, the call's choices put over it. */
CsvForm ChosenCsvForm(QByteArrayView head, const QString &name, const CsvInputChoice &choice);

/**
 * Reads the CSV file @p input as the windows open it (the form detected from
 * its start), with the choices of the call put over the detected ones.
 */
TableReadResult ReadCsvInput(const QString &input, const CsvInputChoice &choice);

/** Reads the CSV @p bytes of a stream (standard input or a FIFO) as ReadCsvInput reads a file. */
TableReadResult ParseCsvInput(const QByteArray &bytes, const QString &name, const CsvInputChoice &choice);

/** The --info lines of a CSV table after "bytes:": encoding, form, separator and header. */
QString CsvInfoLines(const TableReadResult &read);

/** The warnings of a CSV read (columns left out, a quote never closed), one a line; none when clean. */
QStringList CsvReadWarnings(const QString &input, const TableReadResult &read);
