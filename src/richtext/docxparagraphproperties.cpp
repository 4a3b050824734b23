#include "docxparagraphproperties.h"

#include "docxxml.h"
#include "twips.h"

#include <QTextBlockFormat>
#include <QXmlStreamReader>

namespace {

// A page is never wider than a few hundred thousand twips; anything beyond is noise.
constexpr int kMaxTwips = 31680 * 4;

template <typename T> void Take(std::optional<T> &into, const std::optional<T> &over)
{
    if (over)
        into = over;
}

std::optional<Qt::Alignment> ReadAlignment(QStringView value)
{
    if (value == QLatin1StringView("center"))
        return Qt::AlignHCenter;
    if (value == QLatin1StringView("right") || value == QLatin1StringView("end"))
        return Qt::AlignRight;
    if (value == QLatin1StringView("both") || value == QLatin1StringView("distribute") ||
        value.startsWith(QLatin1StringView("thai")) || value.endsWith(QLatin1StringView("Kashida")))
        return Qt::AlignJustify;
    if (value == QLatin1StringView("left") || value == QLatin1StringView("start"))
        return Qt::AlignLeft;
    return std::nullopt;
}

std::optional<int> Length(const QXmlStreamReader &xml, const char *name)
{
    return DocxXml::Number(DocxXml::Attribute(xml, QLatin1StringView(name)), -kMaxTwips, kMaxTwips);
}

} // namespace

void DocxParagraphProperties::MergeFrom(const DocxParagraphProperties &over)
{
    Take(alignment, over.alignment);
    Take(leftTwips, over.leftTwips);
    Take(rightTwips, over.rightTwips);
    Take(firstLineTwips, over.firstLineTwips);
    Take(beforeTwips, over.beforeTwips);
    Take(afterTwips, over.afterTwips);
    Take(pageBreakBefore, over.pageBreakBefore);
    Take(outlineLevel, over.outlineLevel);
    Take(numberingId, over.numberingId);
    Take(numberingLevel, over.numberingLevel);
    if (!over.style.isEmpty())
        style = over.style;
}

DocxParagraphProperties DocxParagraphProperties::Read(QXmlStreamReader &xml)
{
    using namespace DocxXml;
    DocxParagraphProperties paragraph;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1StringView("pStyle")) {
            paragraph.style = Attribute(xml, QLatin1StringView("val")).left(256).toString();
        } else if (name == QLatin1StringView("jc")) {
            if (auto alignment = ReadAlignment(Attribute(xml, QLatin1StringView("val"))))
                paragraph.alignment = alignment;
        } else if (name == QLatin1StringView("ind")) {
            if (auto left = Length(xml, "start"))
                paragraph.leftTwips = left;
            if (auto left = Length(xml, "left"))
                paragraph.leftTwips = left;
            if (auto right = Length(xml, "end"))
                paragraph.rightTwips = right;
            if (auto right = Length(xml, "right"))
                paragraph.rightTwips = right;
            if (auto first = Length(xml, "firstLine"))
                paragraph.firstLineTwips = first;
            if (auto hanging = Length(xml, "hanging"))
                paragraph.firstLineTwips = -*hanging;
        } else if (name == QLatin1StringView("spacing")) {
            if (auto before = Length(xml, "before"))
                paragraph.beforeTwips = before;
            if (auto after = Length(xml, "after"))
                paragraph.afterTwips = after;
        } else if (name == QLatin1StringView("pageBreakBefore")) {
            paragraph.pageBreakBefore = Toggle(xml);
        } else if (name == QLatin1StringView("outlineLvl")) {
            paragraph.outlineLevel = Number(Attribute(xml, QLatin1StringView("val")), 0, 9);
        } else if (name == QLatin1StringView("numPr")) {
            while (xml.readNextStartElement()) {
                const QStringView value = Attribute(xml, QLatin1StringView("val"));
                if (xml.name() == QLatin1StringView("numId"))
                    paragraph.numberingId = Number(value, 0, 1 << 20);
                else if (xml.name() == QLatin1StringView("ilvl"))
                    paragraph.numberingLevel = Number(value, 0, 8);
                SkipElement(xml);
            }
            continue;
        }
        SkipElement(xml);
    }
    return paragraph;
}

void DocxParagraphProperties::ApplyTo(QTextBlockFormat &format, bool inList) const
{
    if (alignment)
        format.setAlignment(*alignment);
    if (leftTwips && !inList)
        format.setLeftMargin(std::max(0, Twips::ToPixels(*leftTwips)));
    if (rightTwips)
        format.setRightMargin(std::max(0, Twips::ToPixels(*rightTwips)));
    if (firstLineTwips && !inList)
        format.setTextIndent(Twips::ToPixels(*firstLineTwips));
    if (beforeTwips)
        format.setTopMargin(std::max(0, Twips::ToPixels(*beforeTwips)));
    if (afterTwips)
        format.setBottomMargin(std::max(0, Twips::ToPixels(*afterTwips)));
    if (pageBreakBefore && *pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (outlineLevel && *outlineLevel < 6)
        format.setHeadingLevel(*outlineLevel + 1);
}
