// Feeds any bytes to the .docx reader as if they were a file. The reader must
// neither crash, hang nor allocate without bound, whatever the zip holds.
#include "docxreader.h"
#include "fuzzcheck.h"

#include <QBuffer>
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
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextDocument document;
    const DocumentReadResult result = ReadDocx(buffer, document);
    // A failed read leaves the document empty, as callers rely on.
    if (!result.ok)
        Require(document.isEmpty(), "a failed read leaves the document empty");
    return 0;
}
