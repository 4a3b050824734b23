#pragma once

#include "droppedcontent.h"
#include "textcodec.h"

#include <QString>

/** What reading a document into a QTextDocument came to. */
struct DocumentReadResult
{
    /** False when nothing usable was read; the document is then left empty. */
    bool ok = false;
    /** Why the read failed, in words for the user (the system's reason where there is one). */
    QString error;
    /** What the file held that the document could not keep. */
    DroppedContents dropped;
    /** The encoding the text came in (plain text: what a save writes back). */
    TextEncoding encoding = TextEncoding::Ansi;
    /** Plain text: the file began with a byte-order mark, which a save writes back. */
    bool byteOrderMark = false;
};
