// Feeds any bytes to the RTF reader. Whatever they hold, the reader must
// neither crash, hang nor allocate without bound, and what it reads must be a
// document that lays out.
#include "fuzzcheck.h"
#include "rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Documents measure text with fonts, which need the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    const DocumentReadResult result = ReadRtf(bytes, document);
    // Bytes that are no RTF leave the document empty, as callers rely on.
    if (!result.ok)
        Require(document.isEmpty(), "bytes that are no RTF leave the document empty");
    // Laying the document out walks every table, picture and format it got.
    if (result.ok)
        Require(document.documentLayout()->documentSize().isValid(), "the document lays out");
    return 0;
}
