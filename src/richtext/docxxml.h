#pragma once

#include <QColor>
#include <QStringView>
#include <QXmlStreamReader>
#include <optional>

/** Small helpers over the XML of a .docx: attributes by local name, on/off values, numbers. */
namespace DocxXml {

/** The value of the attribute whose local name is @p name, whatever its prefix; empty when absent.
 */
QStringView Attribute(const QXmlStreamReader &xml, QLatin1StringView name);

/** Whether the element has an attribute whose local name is @p name. */
bool HasAttribute(const QXmlStreamReader &xml, QLatin1StringView name);

/** An on/off property such as <w:b/>: on unless w:val says 0, false, off or none. */
bool Toggle(const QXmlStreamReader &xml);

/** A whole number from @p text clamped to [@p low, @p high]; empty when it is no number. */
std::optional<int> Number(QStringView text, int low, int high);

/** A colour written as six hexadecimal digits; empty for "auto" or anything else. */
std::optional<QColor> HexColour(QStringView text);

/** The colour of a highlight name such as "yellow" or "darkBlue"; empty for "none" and unknown
 * names. */
std::optional<QColor> HighlightColour(QStringView name);

/** Reads on to the end of the element the reader stands on, however deep, without recursion. */
void SkipElement(QXmlStreamReader &xml);

} // namespace DocxXml
