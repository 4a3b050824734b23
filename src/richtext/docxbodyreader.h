#pragma once

#include "docxparagraphproperties.h"
#include "docxrunproperties.h"
#include "droppedcontent.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class DocxNumbering;
class DocxPackage;
class DocxRelationships;
class DocxStyles;
class QTextDocument;
class QTextList;
class QTextTable;
class QXmlStreamReader;

/**
 * Turns the body of a .docx (word/document.xml) into blocks, runs, tables and
 * pictures of a QTextDocument. A table inside a table cell gives its cells'
 * paragraphs to the outer cell; tables are at most 64 columns wide, and
 * whatever lies beyond goes into the last column.
 */
class DocxBodyReader
{
public:
    /** A reader that fills @p document (expected empty) with what @p package holds. */
    DocxBodyReader(QTextDocument &document, DocxPackage &package, const DocxStyles &styles,
                   const DocxNumbering &numbering, const DocxRelationships &relationships);

    /** Reads @p documentXml; false with @p error set when its XML is damaged. */
    bool Read(const QByteArray &documentXml, QString &error);

    /** What the body held that the document could not keep. */
    DroppedContents Dropped() const { return m_dropped; }

private:
    /** A field of the body (w:fldChar begin, separate, end) and the link it makes of its result. */
    struct Field
    {
        QString instruction;
        QString href;
        bool inResult = false;
    };

    /** Reads the block content of the element the reader stands on to its end. */
    void ReadBlocks(QXmlStreamReader &xml);
    /** Reads one element of block content (a paragraph, a table, a content control ...). */
    void ReadBlockElement(QXmlStreamReader &xml);
    void ReadParagraph(QXmlStreamReader &xml);
    /** Reads the runs and what holds runs inside the element the reader stands on to its end. */
    void ReadInline(QXmlStreamReader &xml);
    /** Reads one element of a paragraph's content (a run, a hyperlink, a field ...). */
    void ReadInlineElement(QXmlStreamReader &xml);
    void ReadRun(QXmlStreamReader &xml);
    void ReadDrawing(QXmlStreamReader &xml);
    void ReadFieldCharacter(QXmlStreamReader &xml);
    void ReadTable(QXmlStreamReader &xml);
    void ReadTableFlattened(QXmlStreamReader &xml);
    /** Enters one more level of the file's nesting; false (and the element skipped) past the cap.
     */
    bool Enter(QXmlStreamReader &xml);

    void BeginBlock(const QTextBlockFormat &format, const QTextCharFormat &charFormat);
    /** Starts the block a page break inside a paragraph asked for, before more of it is written. */
    void ContinueAfterPageBreak();
    void InsertText(QString text);
    void InsertPicture(const QString &relationshipId, qint64 widthEmu, qint64 heightEmu);
    void InsertNoteMark(const QString &mark);
    QTextCharFormat RunFormat(const DocxRunProperties &direct) const;
    QTextList *ListFor(int numberingId, int level);

    QTextDocument &m_document;
    DocxPackage &m_package;
    const DocxStyles &m_styles;
    const DocxNumbering &m_numbering;
    const DocxRelationships &m_relationships;
    QTextCursor m_cursor;
    DroppedContents m_dropped;

    /** The run properties of the paragraph's style under every run of the paragraph. */
    DocxRunProperties m_paragraphRun;
    QTextBlockFormat m_paragraphFormat;
    QTextCharFormat m_format;
    QString m_href;
    QList<Field> m_fields;
    /** Whether the cursor's block already holds a paragraph (else the next paragraph takes it). */
    bool m_blockUsed = false;
    bool m_pageBreakPending = false;
    int m_depth = 0;
    int m_tableDepth = 0;
    int m_footnotes = 0;
    int m_endnotes = 0;
    qint64 m_pictureBytes = 0;
    QSet<QString> m_pictures;
    QHash<quint64, QTextList *> m_lists;
};
