#pragma once

#include "documentread.h"

#include <QString>

class QTextDocument;

/** The programs that turn an old binary Word file into something we read, found on PATH (empty: not
 * installed). */
struct WordConverters
{
    /** wvHtml of the wv package: HTML with formatting, tables and pictures. */
    QString wvHtml;
    /** antiword: the text alone. */
    QString antiword;
    /** How long a converter may run before it is stopped and the read fails, in milliseconds. */
    int timeoutMs = 30000;

    /** The converters installed on this system. */
    static WordConverters Installed();
};

/**
 * Reads the Word 97-2003 file at @p path through wvHtml (HTML, formatting and
 * tables kept), else antiword (text only), into @p document (cleared first).
 * With neither converter the read fails with the line
 * "Install wv or antiword to open Word 97-2003 documents."
 */
DocumentReadResult ReadWordBinary(const QString &path, QTextDocument &document,
                                  const WordConverters &converters = WordConverters::Installed());
