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

/** The file name of a window caption: the text after its last "/" or "\" (all of it when neither). */
QString NameFromCaption(const QString &caption);
