#pragma once

#include "safefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TextControl;

/**
 * A text table written as delimited text: one line per row, each cell's
 * text between two delimiters, cells separated by commas. With the
 * delimiter "|" a row of a, b, c reads |a|,|b|,|c|; with an empty delimiter
 * the cells are only separated by commas.
 */
namespace DelimitedLines {

/** The lines of table @p table of @p control; none for no such table. */
QStringList Build(const TextControl &control, int table, const QString &delimiter);

/** The lines, each followed by CR LF. */
QString Joined(const QStringList &lines);

/**
 * The lines as a file holds them: each followed by CR LF, in Windows-1252,
 * or in UTF-8 when the code page cannot hold a character of them (as the
 * text exports write).
 */
QByteArray FileContent(const QStringList &lines);

/** Writes the lines to @p path safely: the old file stays until the new one is complete. */
FileResult Save(const QString &path, const QStringList &lines);

} // namespace DelimitedLines
