#include "docxstyles.h"

#include "docxxml.h"

#include <QXmlStreamReader>

namespace {
// Styles are based on one another; a longer chain than this is a loop or an attack.
constexpr int kMaxChain = 32;
// More styles than any real document has; the rest are ignored.
constexpr int kMaxStyles = 10000;
} // namespace

void DocxStyles::Read(const QByteArray &stylesXml)
{
    QXmlStreamReader xml(stylesXml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1StringView("docDefaults"))
            ReadDefaults(xml);
        else if (xml.name() == QLatin1StringView("style"))
            ReadStyle(xml);
    }
}

void DocxStyles::ReadDefaults(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1StringView("docDefaults"))
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1StringView("rPr"))
            m_defaultRun = DocxRunProperties::Read(xml);
        else if (xml.name() == QLatin1StringView("pPr"))
            m_defaultParagraph = DocxParagraphProperties::Read(xml);
    }
}

void DocxStyles::ReadStyle(QXmlStreamReader &xml)
{
    using DocxXml::Attribute;
    const QString id = Attribute(xml, QLatin1StringView("styleId")).left(256).toString();
    const bool paragraphStyle =
        Attribute(xml, QLatin1StringView("type")) == QLatin1StringView("paragraph");
    const QStringView defaultValue = Attribute(xml, QLatin1StringView("default"));
    const bool isDefault = defaultValue == QLatin1StringView("1") ||
                           defaultValue == QLatin1StringView("true") ||
                           defaultValue == QLatin1StringView("on");
    Style style;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1StringView("basedOn")) {
            style.basedOn = Attribute(xml, QLatin1StringView("val")).left(256).toString();
            DocxXml::SkipElement(xml);
        } else if (name == QLatin1StringView("rPr")) {
            style.run = DocxRunProperties::Read(xml);
        } else if (name == QLatin1StringView("pPr")) {
            style.paragraph = DocxParagraphProperties::Read(xml);
        } else {
            DocxXml::SkipElement(xml);
        }
    }
    if (id.isEmpty() || m_styles.size() >= kMaxStyles)
        return;
    if (paragraphStyle && isDefault && m_defaultParagraphStyle.isEmpty())
        m_defaultParagraphStyle = id;
    m_styles.insert(id, std::move(style));
}

void DocxStyles::ReadTheme(const QByteArray &themeXml)
{
    QXmlStreamReader xml(themeXml);
    QString *current = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1StringView("minorFont"))
            current = &m_minorFont;
        else if (xml.name() == QLatin1StringView("majorFont"))
            current = &m_majorFont;
        else if (xml.name() == QLatin1StringView("latin") && current && current->isEmpty())
            *current = DocxXml::Attribute(xml, QLatin1StringView("typeface")).left(256).toString();
    }
}

QList<const DocxStyles::Style *> DocxStyles::Chain(const QString &id) const
{
    QList<const Style *> chain;
    QString next = id;
    while (!next.isEmpty() && chain.size() < kMaxChain) {
        const auto it = m_styles.constFind(next);
        if (it == m_styles.constEnd() || chain.contains(&it.value()))
            break;
        chain.prepend(&it.value());
        next = it->basedOn;
    }
    return chain;
}

DocxRunProperties DocxStyles::Run(const QString &id) const
{
    DocxRunProperties run;
    for (const Style *style : Chain(id))
        run.MergeFrom(style->run);
    return run;
}

DocxParagraphProperties DocxStyles::Paragraph(const QString &id) const
{
    DocxParagraphProperties paragraph;
    for (const Style *style : Chain(id))
        paragraph.MergeFrom(style->paragraph);
    paragraph.style = id;
    return paragraph;
}
