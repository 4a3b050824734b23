#pragma once

#include "documentread.h"

#include <QByteArrayView>

class QTextDocument;

/**
 * Reads RTF @p rtf into @p document (cleared first).
 *
 * ok is false only when the bytes are no RTF at all; a damaged file reads as
 * far as it goes. Lengths in the document are pixels of 15 twips and table
 * cells keep their RTF measures (rtfproperties.h); pictures are image
 * resources of the document holding the file's PNG or JPEG bytes.
 */
DocumentReadResult ReadRtf(QByteArrayView rtf, QTextDocument &document);
