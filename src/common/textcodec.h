#pragma once

#include <QByteArray>
#include <QString>

/**
 * The files of the suite are single-byte texts in Windows-1252. A file whose
 * bytes are valid UTF-8 and hold non-ASCII characters is taken as UTF-8 and
 * written back the same way, so texts from newer tools survive a round trip.
 */
enum class TextEncoding { Ansi, Utf8 };

/** What a run of bytes is as far as UTF-8 goes. */
enum class Utf8Kind
{
    Ascii,  ///< nothing beyond ASCII (the same text in either encoding)
    Utf8,   ///< valid UTF-8 with non-ASCII characters: read as UTF-8
    NotUtf8 ///< some byte sequence is no UTF-8: read as Windows-1252
};

/** The mark a text file may start with. */
enum class ByteOrderMark
{
    None,
    Utf8, ///< EF BB BF: the file is UTF-8; the mark is no character of the text
    Utf16 ///< FF FE or FE FF: a UTF-16 text, which the suite's files never are
};

/** The three bytes of the UTF-8 byte-order mark. */
inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

/** A decoded text and the encoding it was found in. */
struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Ansi;
};

/** UTF-8 when the bytes are valid UTF-8 with non-ASCII characters, else Windows-1252. */
TextEncoding DetectEncoding(QByteArrayView bytes);

/** Whether @p bytes are ASCII only, valid UTF-8 with non-ASCII characters, or neither. */
Utf8Kind ClassifyUtf8(QByteArrayView bytes);

/** The byte-order mark @p bytes start with, if any. */
ByteOrderMark LeadingByteOrderMark(QByteArrayView bytes);

/**
 * The encoding to write @p text in when it was read in @p encoding: UTF-8 stays
 * UTF-8; Windows-1252 becomes UTF-8 when the code page cannot hold a character
 * of the text, or when its bytes would be read back as UTF-8 (an A with tilde and a
 * copyright sign written as C3 A9 would come back as one e with acute).
 */
TextEncoding EncodingForWriting(QStringView text, TextEncoding encoding);

/**
 * Decodes a whole file: UTF-8 when its bytes are valid UTF-8 with non-ASCII
 * characters, else Windows-1252. A UTF-8 byte-order mark at the start is
 * skipped and makes the file UTF-8.
 */
DecodedText DecodeText(QByteArrayView bytes);

/** Decodes bytes known to be in @p encoding; a leading U+FEFF is kept as a character. */
QString DecodeAs(QByteArrayView bytes, TextEncoding encoding);

/** Encodes @p text; characters Windows-1252 cannot hold become '?'. */
QByteArray EncodeText(QStringView text, TextEncoding encoding);

/** Appends the encoded @p text to @p out (no intermediate allocation for ASCII). */
void AppendEncoded(QByteArray &out, QStringView text, TextEncoding encoding);
