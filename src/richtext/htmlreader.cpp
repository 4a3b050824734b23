#include "htmlreader.h"

#include "tabledepth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextFrame>
#include <QUrl>

namespace {

// The <meta> that names the charset stands near the top of a page.
constexpr qsizetype kMetaWindow = 4096;
constexpr qint64 kMaxPictureBytes = 32 * 1024 * 1024;
constexpr int kMaxPictureSide = 16384;

bool IsPngOrJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.startsWith("\xFF\xD8\xFF");
}

/**
 * The bytes of the picture @p url names when it is a PNG or JPEG file inside
 * @p folder (canonical, empty for none); nothing for any other place or kind,
 * so no file elsewhere is read and no host is asked.
 */
QByteArray LocalPicture(const QString &folder, const QUrl &url)
{
    if (folder.isEmpty())
        return {};
    QString path;
    if (url.isLocalFile()) {
        path = url.toLocalFile();
    } else if (url.scheme().isEmpty() && !url.path().isEmpty()) {
        path = url.path();
    } else {
        return {};
    }
    const QFileInfo info(QDir::isAbsolutePath(path) ? path : QDir(folder).filePath(path));
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(folder + QLatin1Char('/')) || !info.isFile() ||
        info.size() > kMaxPictureBytes)
        return {};
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kMaxPictureBytes);
    return IsPngOrJpeg(bytes) ? bytes : QByteArray();
}

/**
 * The document a page is parsed in. Style sheets and pictures it asks for come
 * through the policy alone: a document left to itself would read any local
 * file the page names, whatever resource provider it has.
 */
class SandboxDocument : public QTextDocument
{
public:
    explicit SandboxDocument(const QString &folder) : m_folder(folder) {}

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        Q_UNUSED(type);
        const QByteArray bytes = LocalPicture(m_folder, name);
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }

private:
    QString m_folder;
};

/** Decodes the page: byte-order mark, <meta> charset, else UTF-8 or Windows-1252. */
QString DecodeHtml(QByteArrayView html, TextEncoding &encoding)
{
    switch (LeadingByteOrderMark(html)) {
    case ByteOrderMark::Utf8:
        encoding = TextEncoding::Utf8;
        return DecodeAs(html.sliced(3), TextEncoding::Utf8);
    case ByteOrderMark::Utf16: {
        encoding = TextEncoding::Utf8;
        const bool little = static_cast<unsigned char>(html.at(0)) == 0xFF;
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(html.sliced(2));
    }
    case ByteOrderMark::None:
        break;
    }
    const QByteArray charset = HtmlMetaCharset(html);
    if (charset == "utf-8" || charset == "utf8") {
        encoding = TextEncoding::Utf8;
        return DecodeAs(html, TextEncoding::Utf8);
    }
    // Browsers read Latin-1 and ASCII pages as Windows-1252, and so do we.
    if (charset == "windows-1252" || charset == "cp1252" || charset == "iso-8859-1" ||
        charset == "latin1" || charset == "us-ascii" || charset == "ascii" ||
        charset == "iso8859-1") {
        encoding = TextEncoding::Ansi;
        return DecodeAs(html, TextEncoding::Ansi);
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            // Another code page: the text is saved as UTF-8, since 1252 may not hold it.
            encoding = TextEncoding::Utf8;
            return decoder.decode(html);
        }
    }
    DecodedText decoded = DecodeText(html);
    encoding = decoded.encoding;
    return decoded.text;
}

/** Every picture name the document's text refers to. */
QStringList PictureNames(const QTextDocument &document)
{
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                if (!names.contains(name))
                    names.append(name);
            }
        }
    }
    return names;
}

} // namespace

QByteArray HtmlMetaCharset(QByteArrayView html)
{
    static const QRegularExpression meta(
        QStringLiteral("<meta\\b[^>]*?charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // The head is ASCII in every charset a page may name here.
    const QString head = QString::fromLatin1(html.first(std::min(html.size(), kMetaWindow)));
    const QRegularExpressionMatch match = meta.match(head);
    return match.hasMatch() ? match.captured(1).toLower().toLatin1() : QByteArray();
}

DocumentReadResult ReadHtml(QByteArrayView html, QTextDocument &document,
                            const QString &resourceFolder)
{
    DocumentReadResult result;
    const QString folder =
        resourceFolder.isEmpty() ? QString() : QFileInfo(resourceFolder).canonicalFilePath();
    document.clear();
    document.setBaseUrl(QUrl());
    // The policy stays with the document: pictures pasted or laid out later obey it too.
    document.setResourceProvider([folder](const QUrl &url) -> QVariant {
        // An empty answer would send the document on to read the file itself, wherever it
        // lies: a refusal is a blank instead (an empty style sheet, a picture that fails).
        QByteArray bytes = LocalPicture(folder, url);
        return bytes.isEmpty() ? QByteArray(1, ' ') : bytes;
    });
    const QString text = DecodeHtml(html, result.encoding);
    {
        // Parsed apart and copied in, so that nothing the parser loads bypasses the policy.
        SandboxDocument sandbox(folder);
        sandbox.setDefaultFont(document.defaultFont());
        sandbox.setHtml(text);
        if (FlattenDeepTables(sandbox))
            result.dropped |= DroppedContent::Other;
        QTextCursor cursor(&document);
        cursor.insertFragment(QTextDocumentFragment(&sandbox));
        document.rootFrame()->setFrameFormat(sandbox.rootFrame()->frameFormat());
        document.setMetaInformation(QTextDocument::DocumentTitle,
                                    sandbox.metaInformation(QTextDocument::DocumentTitle));
    }

    // Load the pictures now: the folder may be a converter's, gone after the read.
    for (const QString &name : PictureNames(document)) {
        const QUrl url(name);
        const QByteArray bytes = LocalPicture(folder, url);
        QImage image;
        if (!bytes.isEmpty()) {
            image.loadFromData(bytes);
            if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
                image = QImage();
        }
        if (url.scheme() == QLatin1StringView("data"))
            continue;
        if (image.isNull()) {
            // A picture without a picture is looked for by its name on disk when it is laid out;
            // an empty stand-in stops that, and the save is warned that the picture is gone.
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            result.dropped |= DroppedContent::Pictures;
        }
        document.addResource(QTextDocument::ImageResource, url, image);
    }
    static const QRegularExpression objects(QStringLiteral("<(object|embed|applet|iframe)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (objects.match(text).hasMatch())
        result.dropped |= DroppedContent::Objects;
    result.ok = true;
    return result;
}
