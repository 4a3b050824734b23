#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/**
 * What the character box shows and takes, without its window: the 223
 * characters of the codes 33 to 255 in the Windows-1252 code page, the
 * character sizes of the zoom buttons, the size the box opens with, the
 * chosen characters in code order and the "Char. &value" message.
 */
namespace CharBoxLogic {

/** The first code the list shows. */
inline constexpr int FirstCode = 33;
/** The last code the list shows. */
inline constexpr int LastCode = 255;
/** How many entries the list has (codes FirstCode .. LastCode). */
inline constexpr int EntryCount = LastCode - FirstCode + 1;
/** The size the box opens with when the kept one is outside MinSize .. MaxSize. */
inline constexpr int DefaultSize = 12;
inline constexpr int MinSize = 8;
inline constexpr int MaxSize = 36;

/**
 * The character of the single-byte code @p code (0 .. 255) in Windows-1252.
 * The five codes that page leaves empty (0x81, 0x8D, 0x8F, 0x90, 0x9D) give
 * the character of the same code point, so every code has one.
 */
QString CharacterOf(int code);

/** The list's entries in code order: the characters of FirstCode .. LastCode. */
QStringList Entries();

/** The code of list entry @p index (from 0). */
inline constexpr int CodeOfEntry(int index) { return FirstCode + index; }

/** The sizes the zoom buttons step through, smallest first. */
QList<int> ZoomSizes();

/** The next larger size of ZoomSizes(); the largest and a size not in the list stay. */
int ZoomIn(int size);

/** The next smaller size of ZoomSizes(); the smallest and a size not in the list stay. */
int ZoomOut(int size);

/** The size the box opens with for the kept size @p kept: DefaultSize when outside MinSize .. MaxSize. */
int OpeningSize(int kept);

/** The characters of the entries @p indexes (list positions, any order) joined in list order. */
QString ChosenText(QList<int> indexes);

/** The text of the "Char. &value" message for list entry @p index. */
QString ValueMessage(int index);

/**
 * The font names the box lists: the non-empty names of @p families without
 * a foundry ("Name [foundry]" is listed once, as "Name"), sorted without
 * regard to case.
 */
QStringList FontList(const QStringList &families);

} // namespace CharBoxLogic
