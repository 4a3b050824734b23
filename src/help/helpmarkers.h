#pragma once

#include <QList>
#include <QString>

/**
 * One entry of the help text: a "§" marker, its level digit and its title.
 * The help tree is built from these, one node per entry.
 */
struct HelpEntry
{
    int number = 0;         ///< 1, 2, 3 ... in text order
    int level = 1;          ///< 1 to 4; a "§" without a level digit is level 1
    QString title;          ///< the text after the digit up to the line end or the next "§"
    qsizetype position = 0; ///< 1-based character position of the "§" in the text
    int parent = 0; ///< the number of the entry this one hangs under; 0 for a top-level node
    bool hasLevelDigit = false; ///< a level digit follows the "§" (the title starts after it)

    friend bool operator==(const HelpEntry &, const HelpEntry &) = default;
};

namespace HelpMarkers {

/** The character that starts an entry. */
inline constexpr char16_t kMarker = u'\u00a7';

/** The characters examined from the "§" on: the marker, the digit and at most 62 title characters.
 */
inline constexpr qsizetype kExamined = 64;

/**
 * The entries of @p text (the document's plain text), in text order, each
 * with its parent: a level-2 entry hangs under the most recent level-1 entry,
 * a level-3 entry under the most recent level-2 entry and a level-4 entry
 * under the most recent level-3 entry; the first entry counts as level 1 (and
 * as its own level) whatever its digit. A level-3 or level-4 entry with no
 * entry of the level above before it hangs under the nearest earlier entry of
 * a lower level, or at the top when there is none.
 */
QList<HelpEntry> Read(const QString &text);

/**
 * The length of text an entry's highlight covers: the marker, its level digit
 * when it has one, and the title; nothing of the line end or the next marker.
 */
inline qsizetype HighlightLength(const HelpEntry &entry)
{
    return 1 + (entry.hasLevelDigit ? 1 : 0) + entry.title.size();
}

/** The key of an entry's tree node: "X_" and its number. */
QString NodeKey(int number);

} // namespace HelpMarkers
