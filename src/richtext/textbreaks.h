#pragma once

#include <QString>

/**
 * Line ends between an editor and the world: inside a document every
 * paragraph break is one character, outside it is CR LF.
 */
namespace TextBreaks {

/** @p text with every CR LF, lone LF and lone CR as a single "\n" (one paragraph break each). */
QString ToParagraphBreaks(QString text);

/**
 * Text taken from a document (QTextCursor::selectedText() and the like) with
 * its paragraph and line separators, and "\n", as CR LF, and the marks of
 * table boundaries left out.
 */
QString ToCrLf(const QString &text);

} // namespace TextBreaks
