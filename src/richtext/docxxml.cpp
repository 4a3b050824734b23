#include "docxxml.h"

namespace DocxXml {

QStringView Attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    for (const QXmlStreamAttribute &attribute : xml.attributes()) {
        if (attribute.name() == name)
            return attribute.value();
    }
    return {};
}

bool HasAttribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    for (const QXmlStreamAttribute &attribute : xml.attributes()) {
        if (attribute.name() == name)
            return true;
    }
    return false;
}

bool Toggle(const QXmlStreamReader &xml)
{
    const QStringView value = Attribute(xml, QLatin1StringView("val"));
    return !(value == QLatin1StringView("0") || value == QLatin1StringView("false") ||
             value == QLatin1StringView("off") || value == QLatin1StringView("none"));
}

std::optional<int> Number(QStringView text, int low, int high)
{
    bool ok = false;
    // Some writers put fractions where whole numbers belong ("1440.0").
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value != value)
        return std::nullopt;
    if (value < low)
        return low;
    if (value > high)
        return high;
    return static_cast<int>(value);
}

std::optional<QColor> HexColour(QStringView text)
{
    if (text.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

std::optional<QColor> HighlightColour(QStringView name)
{
    static const struct
    {
        const char *name;
        QRgb rgb;
    } kColours[] = {
        {"yellow", 0xFFFF00},      {"green", 0x00FF00},     {"cyan", 0x00FFFF},
        {"magenta", 0xFF00FF},     {"blue", 0x0000FF},      {"red", 0xFF0000},
        {"darkBlue", 0x000080},    {"darkCyan", 0x008080},  {"darkGreen", 0x008000},
        {"darkMagenta", 0x800080}, {"darkRed", 0x800000},   {"darkYellow", 0x808000},
        {"darkGray", 0x808080},    {"lightGray", 0xC0C0C0}, {"black", 0x000000},
        {"white", 0xFFFFFF},
    };
    for (const auto &colour : kColours) {
        if (name == QLatin1StringView(colour.name))
            return QColor::fromRgb(colour.rgb | 0xFF000000u);
    }
    return std::nullopt;
}

void SkipElement(QXmlStreamReader &xml)
{
    // QXmlStreamReader::skipCurrentElement loops as well; it is spelled out
    // here so that nothing in the readers ever recurses on the file's depth.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
}

} // namespace DocxXml
