#include "docxnumbering.h"

#include "docxxml.h"

#include <QXmlStreamReader>

namespace {

constexpr int kMaxLists = 10000;

QTextListFormat::Style StyleOf(QStringView format, int level)
{
    if (format == QLatin1StringView("decimal") || format.startsWith(QLatin1StringView("decimal")))
        return QTextListFormat::ListDecimal;
    if (format == QLatin1StringView("lowerLetter"))
        return QTextListFormat::ListLowerAlpha;
    if (format == QLatin1StringView("upperLetter"))
        return QTextListFormat::ListUpperAlpha;
    if (format == QLatin1StringView("lowerRoman"))
        return QTextListFormat::ListLowerRoman;
    if (format == QLatin1StringView("upperRoman"))
        return QTextListFormat::ListUpperRoman;
    // Bullets, and numberings the document cannot show: the usual bullet of the level.
    static const QTextListFormat::Style kBullets[] = {
        QTextListFormat::ListDisc, QTextListFormat::ListCircle, QTextListFormat::ListSquare};
    return kBullets[level % 3];
}

} // namespace

void DocxNumbering::Read(const QByteArray &numberingXml)
{
    using DocxXml::Attribute;
    using DocxXml::Number;
    QXmlStreamReader xml(numberingXml);
    int abstractId = -1;
    int level = -1;
    int numberingId = -1;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const QStringView value = Attribute(xml, QLatin1StringView("val"));
        if (name == QLatin1StringView("abstractNum")) {
            abstractId =
                Number(Attribute(xml, QLatin1StringView("abstractNumId")), 0, 1 << 20).value_or(-1);
            numberingId = -1;
        } else if (name == QLatin1StringView("lvl")) {
            level = Number(Attribute(xml, QLatin1StringView("ilvl")), 0, 8).value_or(-1);
        } else if (name == QLatin1StringView("numFmt") && abstractId >= 0 && level >= 0 &&
                   m_abstract.size() < kMaxLists) {
            m_abstract[abstractId].insert(level, StyleOf(value, level));
        } else if (name == QLatin1StringView("num")) {
            numberingId =
                Number(Attribute(xml, QLatin1StringView("numId")), 0, 1 << 20).value_or(-1);
            abstractId = -1;
        } else if (name == QLatin1StringView("abstractNumId") && numberingId >= 0 &&
                   m_lists.size() < kMaxLists) {
            if (auto id = Number(value, 0, 1 << 20))
                m_lists.insert(numberingId, *id);
        }
    }
}

QTextListFormat::Style DocxNumbering::Style(int numberingId, int level) const
{
    const auto list = m_lists.constFind(numberingId);
    if (list != m_lists.constEnd()) {
        const auto levels = m_abstract.constFind(*list);
        if (levels != m_abstract.constEnd()) {
            const auto style = levels->constFind(level);
            if (style != levels->constEnd())
                return *style;
        }
    }
    return StyleOf(QStringView(), level);
}
