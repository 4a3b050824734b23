#include "rtfwritepicture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

namespace {

bool IsPng(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n"));
}

bool IsJpeg(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView("\xFF\xD8\xFF"));
}

QByteArray PngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return png;
}

// The size stored in a PNG or JPEG file's header, without decoding the pixels.
QSize StoredSize(const QByteArray &bytes)
{
    QByteArray copy = bytes; // QBuffer wants a non-const array; the copy shares the data
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.size();
}

} // namespace

std::optional<RtfPicture> RtfPictureOf(const QTextDocument &document,
                                       const QTextImageFormat &format)
{
    if (format.name().isEmpty())
        return std::nullopt;
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    RtfPicture picture;
    QImage image;
    switch (resource.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = resource.toByteArray();
        if (IsPng(bytes) || IsJpeg(bytes)) {
            picture.data = bytes;
            picture.jpeg = IsJpeg(bytes);
            picture.pixels = StoredSize(bytes);
        } else {
            image = QImage::fromData(bytes); // a GIF or BMP is kept as PNG
        }
        break;
    }
    case QMetaType::QImage:
        image = resource.value<QImage>();
        break;
    case QMetaType::QPixmap:
        image = resource.value<QPixmap>().toImage();
        break;
    default:
        return std::nullopt;
    }
    if (picture.data.isEmpty()) {
        if (image.isNull())
            return std::nullopt;
        picture.data = PngOf(image);
        picture.pixels = image.size();
        if (picture.data.isEmpty())
            return std::nullopt;
    }
    if (picture.pixels.isEmpty())
        picture.pixels = QSize(1, 1); // a header without a size: keep the ratio finite

    // A width or height of its own in the format wins; when only one is
    // given the other follows the image's proportions, as the editor shows it.
    const double width = format.width();
    const double height = format.height();
    const double ratio = double(picture.pixels.height()) / double(picture.pixels.width());
    if (width > 0 && height > 0)
        picture.shown = QSizeF(width, height);
    else if (width > 0)
        picture.shown = QSizeF(width, width * ratio);
    else if (height > 0)
        picture.shown = QSizeF(height / ratio, height);
    else
        picture.shown = QSizeF(picture.pixels);
    return picture;
}
