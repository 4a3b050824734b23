#include "rtfreader.h"

#include "rtfparser.h"
#include "tabledepth.h"

#include <QCoreApplication>
#include <QFont>
#include <QTextDocument>

namespace {

// Whether @p rtf starts, after a byte-order mark and white space, as RTF does.
bool LooksLikeRtf(QByteArrayView rtf)
{
    if (LeadingByteOrderMark(rtf) == ByteOrderMark::Utf8)
        rtf = rtf.sliced(3);
    qsizetype start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    return rtf.sliced(start).startsWith(QByteArrayView("{\\rtf"));
}

} // namespace

DocumentReadResult ReadRtf(QByteArrayView rtf, QTextDocument &document)
{
    DocumentReadResult result;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    if (!LooksLikeRtf(rtf)) {
        result.error = QCoreApplication::translate("RtfReader", "This is not an RTF file.");
        document.setUndoRedoEnabled(undo);
        return result;
    }

    // The file's own bytes beyond ASCII are UTF-8 when they all read as such
    // (some programs write them so); escaped bytes follow the code pages.
    result.encoding = DetectEncoding(rtf);
    RtfParser parser(document);
    result.dropped = parser.Read(rtf, result.encoding == TextEncoding::Utf8);
    if (FlattenDeepTables(document))
        result.dropped |= DroppedContent::Other;

    const QString family = parser.DefaultFamily();
    QFont font = document.defaultFont();
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPointSizeF(12);
    document.setDefaultFont(font);
    document.setUndoRedoEnabled(undo);
    result.ok = true;
    return result;
}
