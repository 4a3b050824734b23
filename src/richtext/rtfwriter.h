#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

/** The RTF file of @p document: 7-bit, lines ending CR LF. */
QByteArray WriteRtf(const QTextDocument &document);

/**
 * The RTF of the fragment @p fragment (a selection), as a whole RTF file.
 * A fragment keeps no pictures of its own document: only pictures that can
 * be loaded by their names (files) are written. WriteRtf(QTextCursor)
 * writes a selection with its pictures.
 */
QByteArray WriteRtf(const QTextDocumentFragment &fragment);

/** The RTF of the selection of @p selection, pictures included, as a whole RTF file. */
QByteArray WriteRtf(const QTextCursor &selection);
