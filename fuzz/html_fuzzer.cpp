// Feeds any bytes to the HTML reader, as a page read from a folder. Whatever
// they hold, the reader must neither crash, hang nor allocate without bound,
// nor fetch anything; what it reads must be a document that lays out.
#include "fuzzcheck.h"
#include "htmlreader.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdint>

namespace {

/** The page's folder: one small picture, so that a page naming "a.png" gets it. */
QString g_folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Documents measure text with fonts, which need the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Beside the program, made once and kept: a run that ends in a finding leaves no
    // folder behind in the system's temporary folder.
    const QDir folder(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/html_fuzzer-pictures"));
    const QString path = folder.filePath(QStringLiteral("a.png"));
    if (!QFileInfo::exists(path)) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QSaveFile file(path);
        if (!folder.mkpath(QStringLiteral(".")) || !file.open(QIODevice::WriteOnly) ||
            !picture.save(&file, "PNG") || !file.commit())
            return 1;
    }
    g_folder = folder.path();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    const DocumentReadResult result = ReadHtml(bytes, document, g_folder);
    // A failed read leaves the document empty, as callers rely on.
    if (!result.ok)
        Require(document.isEmpty(), "a failed read leaves the document empty");
    // Laying the document out walks every table, list, picture and format it got.
    if (result.ok)
        Require(document.documentLayout()->documentSize().isValid(), "the document lays out");
    return 0;
}
