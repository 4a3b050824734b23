#pragma once

#include <QString>
#include <QStringList>

/**
 * The lines of @p text: a line ends at CR LF, LF or CR alone (files edited by
 * hand mix them); a last line without a line end counts, an empty text has
 * none. With @p maxLines of 0 or more, at most that many are taken.
 */
QStringList SplitTextLines(const QString &text, qsizetype maxLines = -1);
