#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

class RtfWriteStream;

/**
 * The font and colour tables of an RTF file being written. The body asks
 * for the number of each font and colour as it meets them; the tables are
 * written into the header once the body is done, so they hold exactly the
 * fonts and colours used.
 */
class RtfWriteTables
{
public:
    /** Tables whose font 0 (the file's default font, \deff0) is @p defaultFamily. */
    explicit RtfWriteTables(const QString &defaultFamily);

    /** The number of font @p family in the font table, added when new. */
    int FontIndex(const QString &family);
    /** The number of @p color in the colour table (from 1; 0 is the reader's automatic colour),
     * added when new. */
    int ColorIndex(QColor color);

    /** Writes {\fonttbl ...} and, when colours were used, {\colortbl ...}. */
    void Write(RtfWriteStream &out) const;

private:
    QList<QString> m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
};
