// Feeds any bytes to the plain text reader. Whatever they hold, the reader
// must neither crash, hang nor allocate without bound; the text must lay out,
// and saved as it was read (its encoding, its mark) and read again, it must
// give the same text, as the jotter and lattica-convert --to txt rely on.
#include "fuzzcheck.h"
#include "plaintext.h"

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
    bool byteOrderMark = false;
    const DocumentReadResult result = ReadPlainText(bytes, document, &byteOrderMark);
    Require(result.ok, "any bytes read as plain text");
    Require(document.documentLayout()->documentSize().isValid(), "the text lays out");

    const QByteArray saved = WritePlainText(document, result.encoding, byteOrderMark);
    QTextDocument again;
    bool markAgain = false;
    const DocumentReadResult reread = ReadPlainText(saved, again, &markAgain);
    Require(reread.ok, "a saved text reads again");
    // Objects leave nothing in a plain text file (WritePlainText), so a U+FFFC does not come back.
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    // A UTF-16 file's unpaired surrogates are kept as read, and no UTF-8 file can hold them
    // (they are saved as "?"): only a text of whole characters is asked to come back.
    if (text.isValidUtf16())
        Require(again.toPlainText() == text, "a text saved as it was read reads back the same");
    return 0;
}
