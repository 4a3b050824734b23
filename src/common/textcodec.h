#pragma once

#include <QByteArray>
#include <QString>

/**
 * The files of the suite are single-byte texts in Windows-1252. A file whose
 * bytes are valid UTF-8 and hold non-ASCII characters is taken as UTF-8 and
 * written back the same way, so texts from newer tools survive a round trip.
 */
enum class TextEncoding { Ansi, Utf8 };

/** A decoded text and the encoding it was found in. */
struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Ansi;
};

/** UTF-8 when the bytes are valid UTF-8 with non-ASCII characters, else Windows-1252. */
TextEncoding DetectEncoding(QByteArrayView bytes);

/** Decodes file bytes: UTF-8 when they are valid UTF-8 with non-ASCII bytes, else Windows-1252. */
DecodedText DecodeText(QByteArrayView bytes);

/** Decodes bytes known to be in @p encoding. */
QString DecodeAs(QByteArrayView bytes, TextEncoding encoding);

/** Encodes @p text; characters Windows-1252 cannot hold become '?'. */
QByteArray EncodeText(QStringView text, TextEncoding encoding);

/** Appends the encoded @p text to @p out (no intermediate allocation for ASCII). */
void AppendEncoded(QByteArray &out, QStringView text, TextEncoding encoding);
