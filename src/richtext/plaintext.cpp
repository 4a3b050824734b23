#include "plaintext.h"

#include "texttables.h"
#include "workprogress.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace {

/** The text of a UTF-16 file, its mark telling the byte order. */
QString DecodeUtf16(QByteArrayView bytes)
{
    const bool littleEndian = static_cast<unsigned char>(bytes.at(0)) == 0xFF;
    QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return decoder.decode(bytes.sliced(2));
}

/** The marker a list item shows before its text ("1.", "b." or a bullet); empty outside a list. */
QString ListMarker(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return {};
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("\u2022");
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA");
    default:
        return list->itemText(block);
    }
}

/**
 * The text of one block as a line of the file: a list item keeps its marker,
 * pictures and other objects leave nothing.
 */
QString BlockLine(const QTextBlock &block)
{
    const QString marker = ListMarker(block);
    QString text = marker.isEmpty() ? block.text() : marker + QLatin1Char(' ') + block.text();
    text.remove(QChar::ObjectReplacementCharacter);
    // A line break inside a paragraph ends a line of the file too.
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void AppendFrame(QStringList &lines, const QTextFrame *frame);

/** One line per row, cells separated by tabs; a merged cell leaves empty fields after it. */
void AppendTable(QStringList &lines, const QTextTable *table)
{
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column) {
                cells.append(QString());
                continue;
            }
            // A cell's paragraphs stay on the row's line, so the columns keep lining up.
            QStringList parts;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentFrame()) {
                    QStringList inner;
                    AppendFrame(inner, it.currentFrame());
                    parts.append(inner.join(QLatin1Char(' ')));
                } else {
                    parts.append(BlockLine(it.currentBlock())
                                     .replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
                }
            }
            cells.append(parts.join(QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
}

void AppendFrame(QStringList &lines, const QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child))
                AppendTable(lines, table);
            else
                AppendFrame(lines, child);
        } else if (!TextTables::IsBandJoint(it.currentBlock())) {
            // The joint between two bands of a table is no line: the rows go on.
            lines.append(BlockLine(it.currentBlock()));
        }
    }
}

} // namespace

DocumentReadResult ReadPlainText(QByteArrayView bytes, QTextDocument &document, bool *byteOrderMark)
{
    DocumentReadResult result;
    QString text;
    const ByteOrderMark mark = LeadingByteOrderMark(bytes);
    switch (mark) {
    case ByteOrderMark::Utf8:
        text = DecodeAs(bytes.sliced(3), TextEncoding::Utf8);
        result.encoding = TextEncoding::Utf8;
        break;
    case ByteOrderMark::Utf16:
        // The suite writes no UTF-16; such a text is kept whole and saved as UTF-8 with a mark.
        text = DecodeUtf16(bytes);
        result.encoding = TextEncoding::Utf8;
        break;
    case ByteOrderMark::None: {
        DecodedText decoded = DecodeText(bytes);
        text = std::move(decoded.text);
        result.encoding = decoded.encoding;
        break;
    }
    }
    if (byteOrderMark)
        *byteOrderMark = mark != ByteOrderMark::None;
    FillPlainDocument(document, text);
    result.ok = true;
    return result;
}

void FillPlainDocument(QTextDocument &document, QStringView text, WorkProgress *progress)
{
    // Parts of this many characters, each cut after a line end: the bar moves,
    // and no part needs a copy of the whole text.
    constexpr qsizetype PartSize = 1 << 16;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QString part;
    part.reserve(PartSize + 1);
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = std::min(at + PartSize, text.size());
        // A CR LF split between two parts would end two lines.
        if (end < text.size() && text.at(end - 1) == u'\r' && text.at(end) == u'\n')
            ++end;
        part.clear();
        for (qsizetype i = at; i < end; ++i) {
            const QChar c = text.at(i);
            if (c == u'\r') {
                if (i + 1 < end && text.at(i + 1) == u'\n')
                    ++i;
                part.append(u'\n');
            } else {
                part.append(c);
            }
        }
        cursor.insertText(part);
        ReportProgress(progress, end - at);
        at = end;
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

QByteArray WritePlainText(const QTextDocument &document, TextEncoding encoding, bool byteOrderMark)
{
    QStringList lines;
    AppendFrame(lines, document.rootFrame());
    const QString text = lines.join(QStringLiteral("\r\n"));
    const TextEncoding written = EncodingForWriting(text, encoding);
    QByteArray bytes;
    if (byteOrderMark && written == TextEncoding::Utf8)
        bytes.append(Utf8ByteOrderMark);
    AppendEncoded(bytes, text, written);
    return bytes;
}
