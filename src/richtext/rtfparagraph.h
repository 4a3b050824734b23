#pragma once

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextCursor;

/** A piece of a paragraph read from RTF: text in one format, or one picture. */
struct RtfRun
{
    QString text;
    /** The text's format; for a picture its QTextImageFormat. */
    QTextCharFormat format;
    bool picture = false;
};

/**
 * A paragraph as read, held until its end mark says where it belongs (the
 * flow of the document or a table cell) and how it is laid out.
 */
struct RtfParagraph
{
    QList<RtfRun> runs;
    QTextBlockFormat format;
    /** The format of the paragraph mark (what an empty paragraph is measured in). */
    QTextCharFormat markFormat;

    bool IsEmpty() const { return runs.isEmpty(); }
};

/**
 * Writes @p paragraph at @p cursor: into the cursor's block when @p newBlock is
 * false (a fresh, empty block), else into a new block after it.
 */
void InsertRtfParagraph(QTextCursor &cursor, const RtfParagraph &paragraph, bool newBlock);
