#pragma once

#include <QString>
#include <QStringList>

/**
 * Glyphscout's program: <programFolder>/Glyphscout/glyphscout, then
 * <programFolder>/glyphscout, then "glyphscout" on PATH; empty when none.
 */
QString FindGlyphscout(const QString &programFolder);

/**
 * The row index from which on the first name containing @p text (case ignored) is found,
 * searching from @p from; -1 when none (and for an empty text).
 */
qsizetype FindInNames(const QStringList &names, qsizetype from, const QString &text);
