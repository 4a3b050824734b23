#include "rtfwritetables.h"

#include "rtfwritestream.h"

RtfWriteTables::RtfWriteTables(const QString &defaultFamily)
{
    FontIndex(defaultFamily);
}

int RtfWriteTables::FontIndex(const QString &family)
{
    const auto found = m_fontIndex.constFind(family);
    if (found != m_fontIndex.cend())
        return *found;
    const int index = int(m_fonts.size());
    m_fonts.append(family);
    m_fontIndex.insert(family, index);
    return index;
}

int RtfWriteTables::ColorIndex(QColor color)
{
    // The table holds opaque colours; a half-transparent brush is written as its colour.
    const QRgb rgb = color.rgb() | 0xFF000000u;
    const auto found = m_colorIndex.constFind(rgb);
    if (found != m_colorIndex.cend())
        return *found;
    m_colors.append(rgb);
    const int index = int(m_colors.size()); // entry 0 is the automatic colour
    m_colorIndex.insert(rgb, index);
    return index;
}

void RtfWriteTables::Write(RtfWriteStream &out) const
{
    out.Raw("{\\fonttbl");
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out.NewLine();
        out.Raw("{");
        out.Word("f", i);
        // Every font is written in the ANSI character set: the text itself
        // carries its characters as \'hh and \u escapes.
        out.Raw("\\fnil\\fcharset0 ");
        out.FontName(m_fonts.at(i));
        out.Raw(";}");
    }
    out.Raw("}");
    out.NewLine();
    if (m_colors.isEmpty())
        return;
    out.Raw("{\\colortbl;");
    for (const QRgb rgb : m_colors) {
        out.NewLine();
        out.Word("red", qRed(rgb));
        out.Word("green", qGreen(rgb));
        out.Word("blue", qBlue(rgb));
        out.Raw(";");
    }
    out.Raw("}");
    out.NewLine();
}
