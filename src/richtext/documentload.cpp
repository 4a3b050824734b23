#include "documentload.h"

#include "docxreader.h"
#include "htmlreader.h"
#include "plaintext.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "wordbinary.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace {

/** How many leading bytes decide the content's kind. */
constexpr qint64 kSniffBytes = 8192;

bool StartsWithRtf(QByteArrayView head)
{
    // Word processors and mail programs may put white space before the group.
    qsizetype i = 0;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
        ++i;
    return head.sliced(i).startsWith("{\\rtf");
}

DocumentReadResult Failed(const QString &error)
{
    DocumentReadResult result;
    result.error = error;
    return result;
}

} // namespace

ContentKind SniffContent(QByteArrayView head)
{
    if (head.startsWith("PK\x03\x04"))
        return ContentKind::Zip;
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return ContentKind::Ole;
    if (StartsWithRtf(head))
        return ContentKind::Rtf;
    const ByteOrderMark mark = LeadingByteOrderMark(head);
    if (mark != ByteOrderMark::None)
        return ContentKind::Text;
    return head.contains('\0') ? ContentKind::Binary : ContentKind::Text;
}

DocumentFormat ReadFormatFor(DocumentFormat byName, ContentKind content)
{
    switch (content) {
    case ContentKind::Zip:
    case ContentKind::Ole:
        return DocumentFormat::Word;
    case ContentKind::Rtf:
        // An RTF file named as text stays text: the name was chosen for it.
        return byName == DocumentFormat::PlainText ? byName : DocumentFormat::Rtf;
    case ContentKind::Text:
    case ContentKind::Binary:
        break;
    }
    return byName;
}

DocumentReadResult LoadDocument(const QString &path, DocumentFormat format, QTextDocument &document)
{
    document.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(file.errorString());
    if (file.size() > kMaxDocumentBytes)
        return Failed(QStringLiteral("The file is larger than %1 MB.").arg(kMaxDocumentBytes >> 20));
    const QByteArray head = file.peek(kSniffBytes);
    const ContentKind content = SniffContent(head);
    const DocumentFormat chosen = ReadFormatFor(format, content);

    if (chosen == DocumentFormat::Word) {
        file.close();
        // An old Word file goes through a converter program; anything else named Word is a .docx.
        if (content == ContentKind::Ole)
            return ReadWordBinary(path, document);
        return ReadDocx(path, document);
    }
    const QByteArray bytes = file.read(kMaxDocumentBytes);
    if (file.error() != QFileDevice::NoError)
        return Failed(file.errorString());
    switch (chosen) {
    case DocumentFormat::Rtf:
        return ReadRtf(bytes, document);
    case DocumentFormat::Html:
        return ReadHtml(bytes, document, QFileInfo(path).absolutePath());
    case DocumentFormat::PlainText:
    case DocumentFormat::Word:
        break;
    }
    bool byteOrderMark = false;
    DocumentReadResult result = ReadPlainText(bytes, document, &byteOrderMark);
    result.byteOrderMark = byteOrderMark;
    return result;
}

FileResult SaveDocument(const QString &path, DocumentFormat format, const QTextDocument &document,
                        TextEncoding encoding, bool byteOrderMark)
{
    const QByteArray bytes = format == DocumentFormat::Rtf
                                 ? WriteRtf(document)
                                 : WritePlainText(document, encoding, byteOrderMark);
    return WriteFileSafely(path, bytes);
}
