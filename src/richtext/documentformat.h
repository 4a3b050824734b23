#pragma once

#include <QString>

/** The format codes of loading and saving a document. */
enum class DocumentFormat : int {
    PlainText = 1,
    Html = 4,
    Rtf = 5,
    Word = 9,
};

/**
 * The format a document is loaded in, chosen by the end of its upper-cased
 * path in this order: ".RTF" RTF; ".DOC" or ".DOCX" Word; ".HTM" or ".HTML"
 * HTML; anything else plain text.
 */
DocumentFormat LoadFormatForPath(const QString &path);

/** The format a document is saved in: RTF when the upper-cased path ends in "RTF", else plain text. */
DocumentFormat SaveFormatForPath(const QString &path);
