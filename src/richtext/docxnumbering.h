#pragma once

#include <QByteArray>
#include <QHash>
#include <QTextListFormat>

/**
 * The numbering of a .docx (word/numbering.xml), only as far as the kind of
 * list goes: which list style a paragraph's w:numId and w:ilvl stand for.
 */
class DocxNumbering
{
public:
    /** Reads numbering.xml; bad XML keeps what was read before the fault. */
    void Read(const QByteArray &numberingXml);

    /** The list style of level @p level of list @p numberingId; a bullet when the file does not
     * say. */
    QTextListFormat::Style Style(int numberingId, int level) const;

private:
    /** Per abstract numbering, the style of each level (0 to 8). */
    QHash<int, QHash<int, QTextListFormat::Style>> m_abstract;
    /** w:numId to w:abstractNumId. */
    QHash<int, int> m_lists;
};
