#pragma once

#include <QByteArrayView>
#include <QString>

#include <map>
#include <memory>

class QStringDecoder;

/** Windows-1252, the code page of a file that names none and of an unknown one. */
inline constexpr int RtfDefaultCodePage = 1252;

/** The code page of font character set @p charset (\fcharsetN); 0 when the set says "use the document's". */
int RtfCharsetCodePage(int charset);

/**
 * Turns the bytes of an RTF file's text into characters by code page. Runs
 * of bytes are decoded whole, so the two bytes of a double-byte character
 * (code pages 932, 936, 949, 950) come out as one character. An unknown code
 * page falls back to Windows-1252.
 */
class RtfCodePageDecoder
{
public:
    RtfCodePageDecoder();
    ~RtfCodePageDecoder();
    RtfCodePageDecoder(const RtfCodePageDecoder &) = delete;
    RtfCodePageDecoder &operator=(const RtfCodePageDecoder &) = delete;

    /** The text of @p bytes in code page @p codePage. */
    QString Decode(QByteArrayView bytes, int codePage);

    /** Whether @p codePage can be decoded here (else Windows-1252 is used). */
    bool Knows(int codePage);

private:
    QStringDecoder *DecoderFor(int codePage);

    // Opening a converter is slow next to decoding a few bytes: one per page, kept.
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};
