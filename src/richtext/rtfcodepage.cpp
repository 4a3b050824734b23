#include "rtfcodepage.h"

#include "textcodec.h"

#include <QStringDecoder>

namespace {

// A file can name any number of pages; past this many the rest read as Windows-1252.
constexpr std::size_t MaxDecoders = 32;

// Names the converters know the pages by where "windows-N" is not one of them.
QByteArray CodePageName(int codePage)
{
    switch (codePage) {
    case 932: return QByteArrayLiteral("Shift_JIS");
    case 936: return QByteArrayLiteral("GBK");
    case 949: return QByteArrayLiteral("windows-949");
    case 950: return QByteArrayLiteral("Big5");
    case 10000: return QByteArrayLiteral("macintosh");
    case 10006: return QByteArrayLiteral("x-mac-greek");
    case 10007: return QByteArrayLiteral("x-mac-cyrillic");
    case 10029: return QByteArrayLiteral("x-mac-centraleurroman");
    case 10081: return QByteArrayLiteral("x-mac-turkish");
    case 20866: return QByteArrayLiteral("KOI8-R");
    case 21866: return QByteArrayLiteral("KOI8-U");
    case 65001: return QByteArrayLiteral("UTF-8");
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    if (codePage >= 1250 && codePage <= 1258)
        return "windows-" + QByteArray::number(codePage);
    if (codePage == 874)
        return QByteArrayLiteral("windows-874");
    if (codePage >= 437 && codePage <= 869)
        return "IBM" + QByteArray::number(codePage);
    return {};
}

} // namespace

int RtfCharsetCodePage(int charset)
{
    switch (charset) {
    case 0: return 1252;   // ANSI
    case 2: return 1252;   // Symbol: the bytes are the font's own; keep them as they read
    case 77: return 10000; // Mac Roman
    case 128: return 932;  // Shift-JIS
    case 129: return 949;  // Hangul
    case 130: return 1361; // Johab
    case 134: return 936;  // GB2312
    case 136: return 950;  // Big5
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874;  // Thai
    case 238: return 1250; // Eastern European
    case 254: return 437;  // PC 437
    case 255: return 850;  // OEM
    default: return 0;     // 1 (default) and anything unknown: the document's page
    }
}

RtfCodePageDecoder::RtfCodePageDecoder() = default;
RtfCodePageDecoder::~RtfCodePageDecoder() = default;

QStringDecoder *RtfCodePageDecoder::DecoderFor(int codePage)
{
    const auto found = m_decoders.find(codePage);
    if (found != m_decoders.end())
        return found->second.get();
    if (m_decoders.size() >= MaxDecoders)
        return nullptr;
    std::unique_ptr<QStringDecoder> decoder;
    const QByteArray name = CodePageName(codePage);
    if (!name.isEmpty()) {
        decoder = std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
    }
    QStringDecoder *result = decoder.get();
    m_decoders.emplace(codePage, std::move(decoder));
    return result;
}

bool RtfCodePageDecoder::Knows(int codePage)
{
    return codePage == RtfDefaultCodePage || DecoderFor(codePage) != nullptr;
}

QString RtfCodePageDecoder::Decode(QByteArrayView bytes, int codePage)
{
    if (codePage != RtfDefaultCodePage) {
        if (QStringDecoder *decoder = DecoderFor(codePage)) {
            decoder->resetState();
            return decoder->decode(bytes);
        }
    }
    return DecodeAs(bytes, TextEncoding::Ansi);
}
