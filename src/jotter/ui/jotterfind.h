#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

/** The texts of find and replace in the jotter, exactly as the user sees them. */
namespace JotterFindTexts {

/** Shown (warning icon, OK, no title) when Find Next finds nothing after the selection. */
QString NoFurtherFind(const QString &find);

/** Asked at each instance by Replace (question icon; Yes, No, Cancel; No preselected; no title). */
QString ExchangeQuestion(const QString &find, const QString &replace);

/** Asked (warning icon; Yes, No) before Replace All, under the title ConfirmTitle(). */
QString ReplaceAllQuestion(const QString &find, const QString &replace);
/** The title of the Replace All question. */
QString ConfirmTitle();

/** The first line of Replace's summary: how many instances were exchanged. */
QString ReplacedLine(int count);
/** The first line of Replace All's summary: the count written with a blank for its sign. */
QString ReplacedAllLine(int count);
/** The summary after Replace and Replace All (warning icon, OK, no title). */
QString Summary(const QString &resultLine, const QString &find, const QString &replace);

/** Asked (information icon; Yes, No; no title) before the history list is emptied. */
QString ClearHistoryQuestion();

} // namespace JotterFindTexts

/**
 * The rules of the find dialog apart from its window: which selection becomes
 * the find text, the history of find and replace texts, and where the
 * dialog stands on the screen.
 */
namespace JotterFind {

/** The most entries the history takes; it is never trimmed, only no longer added to. */
inline constexpr int MaxHistoryEntries = 64;
/** The longest selection taken as the find text when Find is given. */
inline constexpr int MaxSelectionFindLength = 47;
/** How many window places Reposition goes through (0 centred, 1 top right ... 4 top left). */
inline constexpr int WindowPlaceCount = 5;
/** Places 2 and 3 keep this far above the bottom of the screen, in twips. */
inline constexpr int BottomClearanceTwips = 320;

/**
 * Where @p find first stands in @p text at or after @p from (from 0); -1 for
 * nowhere. With @p ignoreCase letters compare by their Unicode case folding.
 * An empty @p find is found nowhere: it would match between every two
 * characters.
 */
qsizetype IndexIn(const QString &text, const QString &find, qsizetype from, bool ignoreCase);

/**
 * Whether the jotter's selection @p selection becomes the find text when the
 * dialog opens: 1 to MaxSelectionFindLength characters, within one paragraph
 * (the find text is one line, in the box and in the settings file).
 */
bool TakesSelection(const QString &selection);

/**
 * @p text as one line: CR LF, CR and LF each become one blank. The find and
 * replace texts are lines, in their boxes and in the settings file.
 */
QString OneLine(const QString &text);

/** @p entries in the history's order: letter case ignored, exact order between texts equal so. */
QStringList SortedHistory(QStringList entries);

/**
 * Adds @p text to the sorted history @p entries in its place, unless it is
 * empty, the history already holds MaxHistoryEntries or more, or an entry
 * equal to it (exact comparison) is there. Returns whether it was added.
 */
bool AddToHistory(QStringList &entries, const QString &text);

/**
 * What closing the dialog keeps, whichever way it closes: a find box or
 * replace box holding text makes it the last find or replace text of the
 * settings; those two texts join the history @p entries (AddToHistory), and
 * the list becomes the program's history.
 */
void StoreFindTexts(const QString &findBox, const QString &replaceBox, QStringList &entries);

/** The window place after @p place: 0 → 1 → 2 → 3 → 4 → 0. */
qint16 NextWindowPlace(qint16 place);

/**
 * The top-left corner of a dialog of size @p dialog (its frame included) at
 * window place @p place on a screen whose available area is @p screen: 0
 * centred, 1 top right, 2 bottom right, 3 bottom left, 4 top left, the
 * bottom places BottomClearanceTwips above the bottom. A place out of range
 * is taken as 0.
 */
QPoint WindowTopLeft(int place, const QRect &screen, const QSize &dialog);

} // namespace JotterFind
