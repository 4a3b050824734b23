#include "docxrunproperties.h"

#include "docxxml.h"

#include <QFont>
#include <QTextCharFormat>
#include <QXmlStreamReader>

namespace {

template <typename T> void Take(std::optional<T> &into, const std::optional<T> &over)
{
    if (over)
        into = over;
}

/** The font of a w:rFonts element: the Latin font, else the theme's. */
std::optional<QString> ReadFonts(const QXmlStreamReader &xml)
{
    using DocxXml::Attribute;
    for (const char *name : {"ascii", "hAnsi", "cs"}) {
        const QStringView font = Attribute(xml, QLatin1StringView(name));
        if (!font.isEmpty())
            return font.left(256).toString();
    }
    for (const char *name : {"asciiTheme", "hAnsiTheme"}) {
        const QStringView theme = Attribute(xml, QLatin1StringView(name));
        if (theme.startsWith(QLatin1StringView("minor")))
            return QStringLiteral("+minor");
        if (theme.startsWith(QLatin1StringView("major")))
            return QStringLiteral("+major");
    }
    return std::nullopt;
}

} // namespace

void DocxRunProperties::MergeFrom(const DocxRunProperties &over)
{
    Take(bold, over.bold);
    Take(italic, over.italic);
    Take(underline, over.underline);
    Take(strike, over.strike);
    Take(superscript, over.superscript);
    Take(subscript, over.subscript);
    Take(smallCaps, over.smallCaps);
    Take(allCaps, over.allCaps);
    Take(font, over.font);
    Take(pointSize, over.pointSize);
    Take(colour, over.colour);
    Take(background, over.background);
    if (!over.characterStyle.isEmpty())
        characterStyle = over.characterStyle;
}

DocxRunProperties DocxRunProperties::Read(QXmlStreamReader &xml)
{
    using namespace DocxXml;
    DocxRunProperties run;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1StringView("b")) {
            run.bold = Toggle(xml);
        } else if (name == QLatin1StringView("i")) {
            run.italic = Toggle(xml);
        } else if (name == QLatin1StringView("u")) {
            run.underline = Toggle(xml);
        } else if (name == QLatin1StringView("strike") || name == QLatin1StringView("dstrike")) {
            run.strike = Toggle(xml);
        } else if (name == QLatin1StringView("smallCaps")) {
            run.smallCaps = Toggle(xml);
        } else if (name == QLatin1StringView("caps")) {
            run.allCaps = Toggle(xml);
        } else if (name == QLatin1StringView("vertAlign")) {
            const QStringView value = Attribute(xml, QLatin1StringView("val"));
            run.superscript = value == QLatin1StringView("superscript");
            run.subscript = value == QLatin1StringView("subscript");
        } else if (name == QLatin1StringView("rFonts")) {
            if (auto font = ReadFonts(xml))
                run.font = std::move(font);
        } else if (name == QLatin1StringView("sz")) {
            // Half points; a size nobody could read is clamped, not refused.
            if (auto half = Number(Attribute(xml, QLatin1StringView("val")), 2, 3276))
                run.pointSize = *half / 2.0;
        } else if (name == QLatin1StringView("color")) {
            const QStringView value = Attribute(xml, QLatin1StringView("val"));
            if (value == QLatin1StringView("auto"))
                run.colour = QColor();
            else if (auto colour = HexColour(value))
                run.colour = colour;
        } else if (name == QLatin1StringView("highlight")) {
            const QStringView value = Attribute(xml, QLatin1StringView("val"));
            if (auto colour = HighlightColour(value))
                run.background = colour;
            else if (value == QLatin1StringView("none"))
                run.background = QColor();
        } else if (name == QLatin1StringView("shd")) {
            // A highlight wins over shading; shading only fills in.
            if (!run.background) {
                if (auto colour = HexColour(Attribute(xml, QLatin1StringView("fill"))))
                    run.background = colour;
            }
        } else if (name == QLatin1StringView("rStyle")) {
            run.characterStyle = Attribute(xml, QLatin1StringView("val")).left(256).toString();
        }
        SkipElement(xml);
    }
    return run;
}

void DocxRunProperties::ApplyTo(QTextCharFormat &format, const QString &minorFont,
                                const QString &majorFont) const
{
    if (bold)
        format.setFontWeight(*bold ? QFont::Bold : QFont::Normal);
    if (italic)
        format.setFontItalic(*italic);
    if (underline)
        format.setFontUnderline(*underline);
    if (strike)
        format.setFontStrikeOut(*strike);
    if (superscript || subscript) {
        format.setVerticalAlignment(superscript.value_or(false) ? QTextCharFormat::AlignSuperScript
                                    : subscript.value_or(false) ? QTextCharFormat::AlignSubScript
                                                                : QTextCharFormat::AlignNormal);
    }
    if (allCaps && *allCaps)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (smallCaps && *smallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    if (font) {
        QString family = *font;
        if (family == QLatin1StringView("+minor"))
            family = minorFont;
        else if (family == QLatin1StringView("+major"))
            family = majorFont;
        if (!family.isEmpty())
            format.setFontFamilies({family});
    }
    if (pointSize)
        format.setFontPointSize(*pointSize);
    if (colour) {
        if (colour->isValid())
            format.setForeground(*colour);
        else
            format.clearForeground();
    }
    if (background) {
        if (background->isValid())
            format.setBackground(*background);
        else
            format.clearBackground();
    }
}
