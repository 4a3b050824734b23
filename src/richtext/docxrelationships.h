#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

/**
 * The relationships of a part of a .docx (word/_rels/document.xml.rels): what
 * each r:id stands for, a picture inside the archive or a hyperlink's target.
 */
class DocxRelationships
{
public:
    /** One relationship. */
    struct Target
    {
        QString type;   ///< the last part of the type, such as "image", "hyperlink", "header"
        QString target; ///< as the file gives it
        bool external = false;
    };

    /** Reads the .rels XML; bad XML keeps what was read before the fault. */
    void Read(const QByteArray &relsXml);

    /** The relationship @p id stands for, null when there is none. */
    const Target *Find(QStringView id) const;

    /** Whether some relationship is of @p type ("header", "footer", "comments" ...). */
    bool HasType(QLatin1StringView type) const;

    /**
     * The archive path of an internal target of a part in "word/": "media/a.png"
     * gives "word/media/a.png", "/word/media/a.png" and "../word/media/a.png" the
     * same; empty for a target outside the archive.
     */
    static QString EntryPath(const QString &target);

private:
    QHash<QString, Target> m_targets;
};
