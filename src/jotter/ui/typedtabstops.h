#pragma once

#include <QList>

class TextControl;

/** The kinds of tab stop, numbered as the tab dialog's list shows them. */
enum class TabType : int {
    Left = 1,
    Right = 2,
    Centred = 3,
    Decimal = 4, ///< aligns on the full stop
};

/** A tab stop with its kind, in twips from the text's left edge. */
struct TypedTabStop
{
    int twips = 0;
    TabType type = TabType::Left;

    bool operator==(const TypedTabStop &) const = default;
};

/** How many evenly spaced stops the tab dialog sets. */
inline constexpr int EvenTabStopCount = 14;

/** The tab distance a paragraph without stops of its own has, in twips. */
inline constexpr int DefaultTabTwips = 720;

/**
 * A paragraph's stops after the tab dialog's "&Apply", from @p existing
 * (its stops before): with @p clearFirst every old stop goes, otherwise
 * only the first 14 by position; then stops at 1 x .. 14 x @p widthTwips of
 * @p type are set. A width of 0 or less sets none; stops beyond the
 * longest line a text can hold are left out. Sorted by position, one stop
 * a position.
 */
QList<TypedTabStop> EvenTabStops(const QList<TypedTabStop> &existing, qint32 widthTwips, TabType type,
                                 bool clearFirst);

/** The stops of the paragraph at @p control's caret, sorted by position. */
QList<TypedTabStop> TypedTabStops(const TextControl &control);

/**
 * Gives every paragraph of @p control's selection its EvenTabStops(), as
 * one edit (one undo step).
 */
void SetEvenTabStops(TextControl &control, qint32 widthTwips, TabType type, bool clearFirst);

/**
 * The position of the first stop of the paragraph at the caret, as a
 * 16-bit length (0 .. 32767); DefaultTabTwips when it has none.
 */
int FirstTabStopTwips(const TextControl &control);
