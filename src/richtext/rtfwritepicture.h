#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>

#include <optional>

class QTextDocument;
class QTextImageFormat;

/** A picture as an RTF file holds it: PNG or JPEG bytes and its sizes. */
struct RtfPicture
{
    /** The PNG or JPEG file of the picture. */
    QByteArray data;
    /** True for JPEG (\jpegblip), false for PNG (\pngblip). */
    bool jpeg = false;
    /** The image's own size in pixels (\picw, \pich). */
    QSize pixels;
    /** The size shown in the document, in document pixels of 15 twips (\picwgoal, \pichgoal). */
    QSizeF shown;
};

/**
 * The picture @p format shows in @p document: the image resource by the
 * format's name, kept as it is when it holds PNG or JPEG bytes, otherwise
 * encoded as PNG. Nothing when the document has no such image.
 */
std::optional<RtfPicture> RtfPictureOf(const QTextDocument &document,
                                       const QTextImageFormat &format);
