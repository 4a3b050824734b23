#pragma once

#include "documentread.h"

#include <QByteArrayView>
#include <QStringView>

class QTextDocument;
class WorkProgress;

/**
 * Reads plain text into @p document (cleared first): a byte-order mark decides
 * the encoding, else UTF-8 or Windows-1252 by the shared detection; CR, LF and
 * CR LF each end a paragraph. result.encoding is what the text came in, and
 * @p byteOrderMark (when given) says whether it started with a mark, so a save
 * can write one back. A UTF-16 text comes in as UTF-8 with a mark.
 */
DocumentReadResult ReadPlainText(QByteArrayView bytes, QTextDocument &document,
                                 bool *byteOrderMark = nullptr);

/**
 * Puts @p text in @p document (cleared first), one block per line: CR, LF and
 * CR LF each end one. The text goes in in parts with nothing to undo, each
 * part's characters reported to @p progress; nothing is laid out here, so a
 * document that no view shows yet may be filled on any thread.
 */
void FillPlainDocument(QTextDocument &document, QStringView text, WorkProgress *progress = nullptr);

/**
 * The plain text of @p document with CR LF line ends in @p encoding, UTF-8 when
 * Windows-1252 cannot hold the text; a table writes its cells separated by
 * tabs, its rows by CR LF. @p byteOrderMark puts the UTF-8 mark first when the
 * text is written as UTF-8 (as it was read).
 */
QByteArray WritePlainText(const QTextDocument &document, TextEncoding encoding,
                          bool byteOrderMark = false);
