#pragma once

#include "documentread.h"

#include <QString>

class QIODevice;
class QTextDocument;

/**
 * Reads the .docx in @p zip (a zip archive) into @p document (cleared first):
 * paragraphs and runs with their formatting, tables with merged cells, line
 * and page breaks, hyperlinks and PNG or JPEG pictures. Headers, footers,
 * notes and comments are not read but counted in the result's dropped kinds.
 */
DocumentReadResult ReadDocx(QIODevice &zip, QTextDocument &document);

/** Reads the .docx file at @p path into @p document (cleared first). */
DocumentReadResult ReadDocx(const QString &path, QTextDocument &document);
