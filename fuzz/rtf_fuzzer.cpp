// Feeds any bytes to the RTF reader. Whatever they hold, the reader must
// neither crash, hang nor allocate without bound, and what it reads must be a
// document that lays out.
#include "rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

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
    if (!result.ok && !document.isEmpty())
        std::abort();
    // Laying the document out walks every table, picture and format it got.
    if (result.ok && !document.documentLayout()->documentSize().isValid())
        std::abort();
    return 0;
}
