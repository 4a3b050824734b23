#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/**
 * Reading delimited text into the cells of a table. A line of the text is
 * one row; its fields are separated by commas. A field is enclosed in the
 * delimiter (a quoted field, commas inside it included) or starts with a
 * digit and runs to the next comma (a number field). Outside fields, a
 * comma after a quoted field only separates; any other character closes
 * the cell: a space after such a comma fills a cell with an empty text.
 * Fields beyond the last column each overwrite the last column.
 *
 * Without a delimiter nothing is quoted: every comma-separated piece of a
 * line is a field as it stands, the reverse of delimited lines written with
 * an empty delimiter.
 *
 * Lines end at CR LF, CR or LF; a line end at the very end starts no new
 * line.
 */
namespace DelimitedImport {

/** The cells of rows x columns; cells never written hold empty texts. */
struct Grid
{
    int rows = 0;
    int columns = 0;
    QList<QStringList> cells; ///< rows of columns texts
};

/** The text box's text for the decoded content of a file: each of its lines followed by CR LF. */
QString BoxText(QStringView fileText);

/** The number of lines of @p text. */
int CountLines(QStringView text);

/** The delimiter in the box's text @p typed: its first character after blanks; none for a blank box. */
std::optional<QChar> DelimiterOf(const QString &typed);

/** The number of columns the first line of @p text asks for (at least 1). */
int CountColumns(QStringView text, std::optional<QChar> delimiter);

/** The cells of @p text: CountLines rows of CountColumns columns. */
Grid Parse(QStringView text, std::optional<QChar> delimiter);

} // namespace DelimitedImport
