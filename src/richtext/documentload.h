#pragma once

#include "documentformat.h"
#include "documentread.h"
#include "safefile.h"

#include <QByteArrayView>
#include <QString>

class QTextDocument;

/** What a file's first bytes say it is, whatever its name. */
enum class ContentKind {
    Text,    ///< nothing that marks another kind
    Rtf,     ///< begins with "{\rtf"
    Zip,     ///< a zip archive (a .docx)
    Ole,     ///< an OLE compound file (a Word 97-2003 document)
    Binary,  ///< none of those, but no text either (NUL bytes without a UTF-16 byte-order mark)
};

/** The kind of content @p head (the file's first bytes; a few kilobytes are enough) shows. */
ContentKind SniffContent(QByteArrayView head);

/**
 * The format a file is read in: @p byName (chosen from its name), unless
 * the name would certainly fail. A zip or OLE file is read as Word, and
 * "{\rtf" under an RTF, Word or HTML name as RTF; a name of plain text stays
 * plain text unless the bytes are a zip or OLE file.
 */
DocumentFormat ReadFormatFor(DocumentFormat byName, ContentKind content);

/** The largest file read as a document; a larger one is refused, not read in part. */
inline constexpr qint64 kMaxDocumentBytes = qint64(512) * 1024 * 1024;

/**
 * Loads the file at @p path into @p document in @p format (see
 * LoadFormatForPath), as the editor and the converter load documents; the
 * content overrides the format where ReadFormatFor says so. Only a regular
 * file is read: a device or a FIFO is refused (it may never end).
 */
DocumentReadResult LoadDocument(const QString &path, DocumentFormat format, QTextDocument &document);

/**
 * Reads the bytes of a document that has no name (standard input, say) by
 * what they are: a zip archive as .docx, an OLE file as old Word, RTF as RTF,
 * anything else as plain text. At most kMaxDocumentBytes.
 */
DocumentReadResult ReadDocumentBytes(const QByteArray &bytes, QTextDocument &document);

/**
 * Saves @p document to @p path as RTF or as plain text (see SaveFormatForPath),
 * written safely: on failure the old file stays and the reason comes back.
 * Plain text is written in @p encoding, UTF-8 when Windows-1252 cannot hold
 * it, after a byte-order mark when @p byteOrderMark (as the file was read).
 */
FileResult SaveDocument(const QString &path, DocumentFormat format, const QTextDocument &document,
                        TextEncoding encoding, bool byteOrderMark = false);
