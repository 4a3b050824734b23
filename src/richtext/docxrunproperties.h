#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QTextCharFormat;
class QXmlStreamReader;

/**
 * The run properties of a .docx (w:rPr) that the document keeps. Each one is
 * either set or left to the level below (document defaults, paragraph style,
 * character style, the run itself), so levels merge one over another.
 */
struct DocxRunProperties
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strike;
    std::optional<bool> superscript;
    std::optional<bool> subscript;
    std::optional<bool> smallCaps;
    std::optional<bool> allCaps;
    std::optional<QString> font; ///< a family name, or "+minor" / "+major" for the theme's
    std::optional<double> pointSize;
    std::optional<QColor> colour; ///< invalid QColor: "auto", the text colour
    std::optional<QColor> background;
    QString characterStyle; ///< w:rStyle, resolved by the styles

    /** Takes every property @p over sets. */
    void MergeFrom(const DocxRunProperties &over);

    /**
     * Reads the w:rPr element the reader stands on to its end. Theme fonts are
     * kept as "+minor" or "+major" for the styles to resolve.
     */
    static DocxRunProperties Read(QXmlStreamReader &xml);

    /** Sets the properties that are set on @p format; @p minorFont and @p majorFont name the
     * theme's fonts. */
    void ApplyTo(QTextCharFormat &format, const QString &minorFont, const QString &majorFont) const;
};
