#pragma once

#include <QByteArray>
#include <QStringView>

/**
 * The bytes of an RTF file as they are written: control words, escaped text
 * and picture data, all 7-bit, lines ending CR LF. Numbers and text go
 * straight into one growing QByteArray, so writing a large document makes
 * no allocation per character or per number.
 */
class RtfWriteStream
{
public:
    /** A stream whose buffer starts with room for @p reserve bytes. */
    explicit RtfWriteStream(qsizetype reserve = 0);

    /** Appends @p bytes as they are (control words and punctuation the caller built). */
    void Raw(const char *bytes);
    /** Appends @p bytes as they are. */
    void Raw(QByteArrayView bytes);
    /** Appends @p bytes as they are. */
    void Raw(const QByteArray &bytes) { Raw(QByteArrayView(bytes)); }
    /** Appends a control word with its backslash: Word("par") writes \par. */
    void Word(const char *word);
    /** Appends a control word with a number: Word("fs", 24) writes \fs24. */
    void Word(const char *word, long long value);
    /** Appends the space that ends a control word before text. */
    void Space();
    /** Ends the line with CR LF. */
    void NewLine();
    /** Ends the line with CR LF unless it is empty already. */
    void EndLine();

    /**
     * Appends @p text escaped: backslash and braces escaped, tabs as \tab,
     * line separators as \line, Latin-1 letters as \'hh, any other character
     * beyond ASCII as \uN? (surrogate pairs as two of them). Long lines are
     * broken before a space, which readers of the file ignore.
     */
    void Text(QStringView text);
    /** Appends @p text as a font name: as Text(), with the name's end (;) escaped too. */
    void FontName(QStringView text);
    /** Appends @p data as hexadecimal digits in lines of 128. */
    void Hex(QByteArrayView data);

    /** The bytes written so far. */
    const QByteArray &Bytes() const { return m_bytes; }
    /** Hands over the bytes written; the stream is empty afterwards. */
    QByteArray Take();

private:
    void Character(char16_t unit, bool fontName);
    void Unicode(char16_t unit);
    void Byte(char byte) { m_bytes.append(byte); }

    QByteArray m_bytes;
    qsizetype m_lineStart = 0;
};
