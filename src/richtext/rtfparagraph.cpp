/*
 * Writes one finished paragraph through a text cursor: the block's formats first, then its runs in
 * order, with lone surrogates in the text replaced on the way.
 */
#include "rtfparagraph.h"

#include <QTextCursor>

namespace {

// A surrogate without its partner (a broken \uN pair) would upset layout and
// writers alike: it becomes the replacement character.
QString MendSurrogates(const QString &text)
{
    QString mended;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        const bool paired = c.isHighSurrogate() ? i + 1 < n && text.at(i + 1).isLowSurrogate()
                                                : i > 0 && text.at(i - 1).isHighSurrogate();
        if (paired)
            continue;
        // The copy is made at the first lone surrogate only. The tests go on reading the original
        // text, so a replacement does not change how its neighbours are judged: high, high, low
        // loses just the first.
        if (mended.isNull())
            mended = text;
        mended[i] = QChar::ReplacementCharacter;
    }
    return mended.isNull() ? text : mended;
}

} // namespace

void InsertRtfParagraph(QTextCursor &cursor, const RtfParagraph &paragraph, bool newBlock)
{
    if (newBlock) {
        cursor.insertBlock(paragraph.format, paragraph.markFormat);
    } else {
        cursor.setBlockFormat(paragraph.format);
        cursor.setBlockCharFormat(paragraph.markFormat);
    }
    for (const RtfRun &run : paragraph.runs) {
        if (run.picture)
            cursor.insertImage(run.format.toImageFormat());
        else
            cursor.insertText(MendSurrogates(run.text), run.format);
    }
}
