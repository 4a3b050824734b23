#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "leadingnumber.h"

#include <optional>

/** How a file is read, decided by its path alone. */
enum class TableFileForm
{
    TableFile,     ///< the last three letters are "TBX" (any case)
    DelimitedText, ///< ends in ".DTX" or ".TXT" (any case)
    Csv,           ///< ends in ".CSV", ".TSV" or ".TAB" (any case): comma or tab separated values
    OtherText      ///< anything else: no table file at all; reading it gives UnknownForm
};

/**
 * Every line of a table file ends with CR LF, a cell's lines too. Before the
 * lines of a cell whose line breaks are not all CR LF stands a comment,
 * which readers pass over like any other: this, then the cell's breaks in
 * turn, each " LF", " CR" or " CRLF", or one name alone for them all. The
 * reader joins the cell's lines with them (with CR LF where none is named).
 */
inline constexpr char TableBreakNote[] = "; Line breaks:";

/** The form a path is read in, by its extension only. */
TableFileForm TableFileFormOf(const QString &path);

/** The text without the carriage returns and line feeds at its end (inner ones stay). */
QString StripTrailingBreaks(const QString &text);


/** The leading number rounded to the nearest integer, halves to even; nullopt when it does not fit 16 bits. */
std::optional<int> LeadingNumber16(QByteArrayView text);
