#pragma once

#include "docxparagraphproperties.h"
#include "docxrunproperties.h"

#include <QByteArray>
#include <QHash>
#include <QString>

/**
 * The styles of a .docx (word/styles.xml) as far as the document needs
 * them: the default font and size, and the properties of paragraph and
 * character styles with everything they are based on folded in.
 */
class DocxStyles
{
public:
    /** Reads styles.xml; bad XML keeps what was read before the fault. */
    void Read(const QByteArray &stylesXml);

    /** Reads the theme's body (minor) and heading (major) fonts from theme1.xml. */
    void ReadTheme(const QByteArray &themeXml);

    /** The run properties every run starts from (w:docDefaults). */
    const DocxRunProperties &DefaultRun() const { return m_defaultRun; }

    /** The paragraph properties every paragraph starts from (w:docDefaults). */
    const DocxParagraphProperties &DefaultParagraph() const { return m_defaultParagraph; }

    /** The style of paragraphs that name none (w:default="1"), empty when there is none. */
    QString DefaultParagraphStyle() const { return m_defaultParagraphStyle; }

    /** The run properties of style @p id with those it is based on under them; empty for an unknown
     * id. */
    DocxRunProperties Run(const QString &id) const;

    /** The paragraph properties of style @p id with those it is based on under them. */
    DocxParagraphProperties Paragraph(const QString &id) const;

    /** The theme's body font (empty when unknown). */
    QString MinorFont() const { return m_minorFont; }
    /** The theme's heading font (empty when unknown). */
    QString MajorFont() const { return m_majorFont; }

private:
    struct Style
    {
        QString basedOn;
        DocxRunProperties run;
        DocxParagraphProperties paragraph;
    };
    /** The chain of @p id and the styles it is based on, the farthest first; a loop ends it. */
    QList<const Style *> Chain(const QString &id) const;
    void ReadStyle(QXmlStreamReader &xml);
    void ReadDefaults(QXmlStreamReader &xml);

    QHash<QString, Style> m_styles;
    DocxRunProperties m_defaultRun;
    DocxParagraphProperties m_defaultParagraph;
    QString m_defaultParagraphStyle;
    QString m_minorFont;
    QString m_majorFont;
};
