#pragma once

#include <QColor>
#include <QDateTime>
#include <QSize>

#include <array>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>

/** The jotter's rules that need no window: zoom steps, names, questions, the file information, placement. */
namespace JotterRules {

/** The zoom steps of the View menu, in percent, smallest first. */
const QList<int> &ZoomSteps();
/** "Zoom out from text": the next smaller step; a zoom that is no step, or the smallest, stays. */
int SmallerZoom(int zoom);
/** "Zoom in on text": the next larger step; a zoom that is no step, or the largest, stays. */
int LargerZoom(int zoom);

/** The name of a text not saved yet. */
inline const QString &UntitledName()
{
    static const QString name = QStringLiteral("Untitled.rtf");
    return name;
}

/** Whether set-up loads @p path: empty, an "Untitled" name, or an existing file. */
bool LoadsAtSetUp(const QString &path, bool exists);

/**
 * Whether saving the document loaded from @p path under its own name would
 * destroy it: a Word or HTML document would be written over as plain text.
 */
bool SaveWouldDestroy(const QString &path);

/** @p path with its ending replaced by ".rtf" (added when it has none). */
QString RtfNameFor(const QString &path);

/** The question before altered text is dropped: the path, then "This text has been altered. Save it to disk?". */
QString AlteredQuestion(const QString &path);

/** The question before a document that lost parts on reading is saved over. */
QString DroppedPartsQuestion(const QStringList &parts);

/**
 * The six lines of the file information for @p path: its name, when it was
 * last changed and its size (from @p file, null when the file cannot be
 * read or the path names a text not saved yet), the current folder, the
 * time and the date of @p now.
 */
QStringList InfoLines(const QString &path, const QFileInfo *file, const QString &currentFolder,
                      const QDateTime &now, const QLocale &locale);

/**
 * The window's place in pixels for a stored placement in twips on a screen
 * of @p screen pixels: pulled back onto the screen as far as the window's
 * left and top go, then no smaller than the window's minimum size.
 */
QRect Placement(const std::array<qint32, 4> &storedTwips, const QRect &screen);

/** The colour of a stored background code (red + 256 * green + 65536 * blue); 0 (nothing chosen yet) and system colours show white. */
QColor BackColourOf(qint32 code);
/** The colour of a stored text colour code; system colours show black. */
QColor TextColourOf(qint32 code);
/** The stored code of @p colour. */
qint32 CodeOf(const QColor &colour);

/** The window's minimum size in pixels. */
QSize MinimumSize();

} // namespace JotterRules
