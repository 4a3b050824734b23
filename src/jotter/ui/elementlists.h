#pragma once

#include <QString>
#include <QStringList>

#include <array>

/**
 * The two fixed character lists of the symbols and shapes window. Shapes are
 * characters of the "Wingdings" symbol font, named by its codes; as that
 * font is not at hand here, each one is written as its Unicode counterpart
 * and the font name "Wingdings" is drawn with a font that has those
 * characters (RegisterShapeFont). Symbols are Windows-1252 characters.
 */
namespace ElementLists {

inline constexpr int ShapeCount = 45;
inline constexpr int SymbolCount = 89;
/** The size lists offer the point sizes FirstSize .. FirstSize + SizeCount - 1. */
inline constexpr int SizeCount = 9;
inline constexpr int FirstSize = 8;

/** The font name the shapes are inserted in. */
QString ShapeFontName();
/** The font name the symbols are inserted in. */
QString SymbolFontName();
/** The installed font drawn for ShapeFontName(): it holds every shape's Unicode counterpart. */
QString ShapeStandInFontName();
/** The window caption: "Shapes Wingdings; Symbols Cambria". */
QString Caption();

/** The Wingdings codes of the shapes, in list order. */
const std::array<int, ShapeCount> &ShapeCodes();
/** The Windows-1252 codes of the symbols, in list order. */
const std::array<int, SymbolCount> &SymbolCodes();

/** The Unicode counterpart of the shape of Wingdings code @p code; empty for a code no shape has.
 */
QString ShapeCharacter(int code);
/** The character of Windows-1252 code @p code. */
QString SymbolCharacter(int code);

/** The shape list's entries, in list order. */
QStringList ShapeEntries();
/** The symbol list's entries, in list order. */
QStringList SymbolEntries();
/** The size lists' entries: "8" to "16". */
QStringList SizeEntries();

/** The point size of size list entry @p position (from 0). */
int SizeAt(int position);
/** @p position when it is an entry of a list of @p count entries, else 0 (the first entry). */
int PositionIn(int position, int count);

} // namespace ElementLists

/**
 * Lets the font name "Wingdings" draw with ElementLists::ShapeStandInFontName(),
 * so shapes show as pictures wherever a text shows them; called at program
 * start. Calling it again changes nothing.
 */
void RegisterShapeFont();
