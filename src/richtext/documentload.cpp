#include "documentload.h"

#include "docxreader.h"
#include "htmlreader.h"
#include "plaintext.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "wordbinary.h"

#include "inputfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>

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

QString TooLargeReason()
{
    return QStringLiteral("The file is larger than %1 MB.").arg(kMaxDocumentBytes >> 20);
}

/** Reads @p bytes of a text document (RTF, HTML or plain text) in @p format; HTML finds its pictures in @p folder. */
DocumentReadResult ReadTextDocument(const QByteArray &bytes, DocumentFormat format, QTextDocument &document,
                                    const QString &folder)
{
    switch (format) {
    case DocumentFormat::Rtf:
        return ReadRtf(bytes, document);
    case DocumentFormat::Html:
        return ReadHtml(bytes, document, folder);
    case DocumentFormat::PlainText:
    case DocumentFormat::Word:
        break;
    }
    bool byteOrderMark = false;
    DocumentReadResult result = ReadPlainText(bytes, document, &byteOrderMark);
    result.byteOrderMark = byteOrderMark;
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
    // A device or a FIFO never ends (or ends when it likes): only files are documents here.
    const InputNature nature = NatureOfInput(path);
    if (nature != InputNature::RegularFile && nature != InputNature::Missing)
        return Failed(NotARegularFileReason(nature));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(file.errorString());
    if (file.size() > kMaxDocumentBytes)
        return Failed(TooLargeReason());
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
    return ReadTextDocument(bytes, chosen, document, QFileInfo(path).absolutePath());
}

DocumentReadResult ReadDocumentBytes(const QByteArray &bytes, QTextDocument &document)
{
    document.clear();
    if (bytes.size() > kMaxDocumentBytes)
        return Failed(TooLargeReason());
    const ContentKind content = SniffContent(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), kSniffBytes)));
    switch (content) {
    case ContentKind::Zip: {
        QBuffer zip;
        zip.setData(bytes);
        zip.open(QIODevice::ReadOnly);
        return ReadDocx(zip, document);
    }
    case ContentKind::Ole: {
        // The converter program of old Word files reads a file.
        QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/lattica-XXXXXX.doc"));
        if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
            return Failed(copy.errorString());
        copy.close();
        return ReadWordBinary(copy.fileName(), document);
    }
    case ContentKind::Rtf:
        return ReadTextDocument(bytes, DocumentFormat::Rtf, document, QDir::currentPath());
    case ContentKind::Text:
    case ContentKind::Binary:
        break;
    }
    return ReadTextDocument(bytes, DocumentFormat::PlainText, document, QDir::currentPath());
}

FileResult SaveDocument(const QString &path, DocumentFormat format, const QTextDocument &document,
                        TextEncoding encoding, bool byteOrderMark)
{
    const QByteArray bytes = format == DocumentFormat::Rtf
                                 ? WriteRtf(document)
                                 : WritePlainText(document, encoding, byteOrderMark);
    return WriteFileSafely(path, bytes);
}
