#include "docxrelationships.h"

#include "docxxml.h"

#include <QDir>
#include <QXmlStreamReader>

namespace {
constexpr int kMaxRelationships = 100000;
}

void DocxRelationships::Read(const QByteArray &relsXml)
{
    using DocxXml::Attribute;
    QXmlStreamReader xml(relsXml);
    while (!xml.atEnd() && m_targets.size() < kMaxRelationships) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1StringView("Relationship"))
            continue;
        const QStringView type = Attribute(xml, QLatin1StringView("Type"));
        Target target;
        target.type = type.mid(type.lastIndexOf(QLatin1Char('/')) + 1).left(64).toString();
        target.target = Attribute(xml, QLatin1StringView("Target")).left(4096).toString();
        target.external =
            Attribute(xml, QLatin1StringView("TargetMode")) == QLatin1StringView("External");
        m_targets.insert(Attribute(xml, QLatin1StringView("Id")).left(256).toString(), target);
    }
}

const DocxRelationships::Target *DocxRelationships::Find(QStringView id) const
{
    const auto it = m_targets.constFind(id.toString());
    return it == m_targets.constEnd() ? nullptr : &it.value();
}

bool DocxRelationships::HasType(QLatin1StringView type) const
{
    for (const Target &target : m_targets) {
        if (target.type == type)
            return true;
    }
    return false;
}

QString DocxRelationships::EntryPath(const QString &target)
{
    if (target.isEmpty() || target.contains(QLatin1StringView("://")))
        return {};
    const QString joined =
        target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("word/") + target;
    const QString path = QDir::cleanPath(joined);
    // cleanPath keeps a leading ".." that climbs out of the archive: no such entry.
    if (path.startsWith(QLatin1StringView("..")) || path.startsWith(QLatin1Char('/')))
        return {};
    return path;
}
