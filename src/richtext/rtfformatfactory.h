#pragma once

#include "rtfreaderstate.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

/**
 * The font and colour tables of an RTF file, and the Qt formats its
 * character and paragraph properties come to. The last format made is kept,
 * since runs of text mostly share their properties.
 */
class RtfFormatFactory
{
public:
    /** Tables past these sizes are not read further. */
    static constexpr int MaxFonts = 4096;
    static constexpr int MaxColours = 4096;

    /** A font table entry: its name and code page (0: the document's). */
    struct Font
    {
        QString name;
        int codePage = 0;
    };

    /** \deffN. */
    void SetDefaultFont(int index) { m_defaultFont = index; }
    /** Adds or replaces font @p index. */
    void AddFont(int index, const Font &font);
    /** Appends a colour table entry; an invalid colour is the automatic colour. */
    void AddColour(const QColor &colour);

    /** The family of font @p index, or of the default font when the table has no such font. */
    QString Family(int index) const;
    /** The code page text in font @p index is written in, @p documentCodePage unless the font says otherwise. */
    int CodePage(int index, int documentCodePage) const;

    /** Colour @p index of the table; invalid (automatic) for 0 and past the table. */
    QColor Colour(int index) const;

    /** The character format of @p state. */
    QTextCharFormat CharFormat(const RtfCharState &state);
    /** The block format of @p state. */
    QTextBlockFormat BlockFormat(const RtfParagraphState &state);

private:
    const Font *FindFont(int index) const;

    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    QList<QColor> m_colours;

    RtfCharState m_lastChars;
    QTextCharFormat m_lastCharFormat;
    bool m_hasLastChars = false;
    RtfParagraphState m_lastParagraph;
    QTextBlockFormat m_lastBlockFormat;
    bool m_hasLastParagraph = false;
};
