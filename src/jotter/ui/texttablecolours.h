#pragma once

#include <QColor>

/**
 * The colours of new text tables. The settings file holds 0 for a colour
 * nobody has chosen yet, and black rows under black text read as nothing:
 * a stored 0 stands for dark grey behind white text in the first row and
 * light grey in the alternate rows. The stored values stay as they are.
 */
namespace TextTableColours {

inline constexpr int DarkGrey = 0x404040;  ///< first row's background while none is chosen
inline constexpr int White = 0xFFFFFF;     ///< first row's text while none is chosen
inline constexpr int LightGrey = 0xE0E0E0; ///< alternate rows while none is chosen

/** The first row's background for the stored code @p stored. */
int FirstLineBack(int stored);
/** The first row's text colour for the stored code @p stored. */
int FirstLineText(int stored);
/** The alternate rows' background for the stored code @p stored. */
int Alternate(int stored);

/**
 * The code to store for a colour chosen in the colour dialog. Black would
 * read back as "none chosen", so it is kept as the nearest other colour.
 */
int Storable(const QColor &chosen);

} // namespace TextTableColours
