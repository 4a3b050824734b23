#pragma once

#include <QColor>

/**
 * Colours as the settings file and the table attributes keep them: one
 * number, red + 256 * green + 65536 * blue.
 */
namespace ColourCode {

/** The code of @p colour. */
inline int Of(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

/** The colour of code @p code (0 .. 0xFFFFFF). */
inline QColor ToColour(int code)
{
    return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);
}

} // namespace ColourCode
