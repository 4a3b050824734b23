#pragma once

#include <QString>
#include <QStringList>

/** The patterns the pattern box offers for a file-choice kind, in order (the first is selected). */
QStringList PatternsForKind(int kind);

/**
 * The extension a saved name gets for @p kind: that of the kind's first
 * pattern (".tbx", ".txt" ...); empty for a kind without one (16, "*.*").
 */
QString SaveExtensionForKind(int kind);

/**
 * The name to save under, from what the user typed: "Untitled" plus the
 * extension when the text is blank, the text with the extension appended
 * when it holds no "." at all, else the text exactly as typed.
 */
QString CompleteSaveName(const QString &typed, const QString &extension);

/** Where a save goes: the folder and the file name in it. */
struct SaveTarget
{
    QString folder;
    QString name;
    /** True when a path was typed rather than a name: the box then shows the whole path. */
    bool typedPath = false;
};

/**
 * The save target of what was typed in the name box of a window showing
 * @p folder: a plain name goes into @p folder (completed as
 * CompleteSaveName does); a path holding "/" names its own folder, relative
 * to @p folder unless it is absolute, "~/" standing for @p home; the folder
 * comes back cleaned of "." and "..", the name completed the same way.
 */
SaveTarget ResolveSaveTarget(const QString &folder, const QString &typed, const QString &extension,
                             const QString &home);

/** The file name of a window caption: the text after its last "/" or "\" (all of it when neither). */
QString NameFromCaption(const QString &caption);
