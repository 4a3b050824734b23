#pragma once

#include <QString>

/** Glyphscout's two messages about its settings file, word for word. */
namespace ScoutMessages {

/** The settings file @p path is missing. */
QString MissingSettings(const QString &path);

/** The settings file @p path could not be written, for @p reason (the system's description; may be empty). */
QString SaveFailed(const QString &path, const QString &reason);

} // namespace ScoutMessages
