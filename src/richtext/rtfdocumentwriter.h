#pragma once

#include "rtfwritestream.h"
#include "rtfwritetables.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTextBlock>

struct RtfRowGeometry;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;
class QTextFrame;
class QTextImageFormat;
class QTextList;
class QTextTable;
class QTextTableCell;

/**
 * Writes one QTextDocument as an RTF file: the header with the fonts and
 * colours used and the page, then the paragraphs, tables, pictures and
 * links of the root frame in order. Each format's control words are built
 * once and reused for every run and paragraph that has it.
 */
class RtfDocumentWriter
{
public:
    /** A writer of @p document, which must outlive it. */
    explicit RtfDocumentWriter(const QTextDocument &document);

    /** The whole file. */
    QByteArray Write();

private:
    void WriteHeader(RtfWriteStream &out) const;
    void WriteFrame(const QTextFrame &frame);
    void WriteTable(const QTextTable &table);
    void WriteRowDefinition(const QTextTable &table, int row, const RtfRowGeometry &geometry);
    void WriteCell(const QTextTableCell &cell);
    void WriteBlock(const QTextBlock &block, bool inTable, const char *end);
    void WriteRuns(const QTextBlock &block);
    void WritePicture(const QTextImageFormat &format);
    void OpenLink(const QString &href);
    void CloseLink();
    void SelectCharFormat(int index, const QTextCharFormat &format);
    QByteArray CharFormatWords(const QTextCharFormat &format);
    void WriteListMarker(const QTextBlock &block, const QTextList &list);
    QByteArray ParagraphWords(const QTextBlockFormat &format, int listIndent);
    long long TextWidthTwips() const;

    const QTextDocument &m_document;
    RtfWriteStream m_out;
    RtfWriteTables m_tables;
    QHash<int, QByteArray> m_charWords;      // by the document's format index
    QHash<int, QByteArray> m_paragraphWords; // by the document's format index
    int m_charIndex = -1;                    // the character format in force in the file
    QByteArray m_charWordsInForce;           // and the words that set it
    int m_charIndexOutside = -1;             // the format in force outside the open link
    QByteArray m_charWordsOutside;
    QString m_link; // the target of the open link, empty when none
};
