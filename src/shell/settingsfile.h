#pragma once

#include "safefile.h"
#include "settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>


/** Number of lines of the settings file; later lines are ignored. */
constexpr int SettingsLineCount = 66;

/** How reading the settings file went. */
enum class SettingsReadResult { Ok, Missing, Unreadable };

/** Fills @p settings from the lines of a settings file; a short file leaves the rest alone. */
void ApplySettingsLines(const QStringList &lines, Settings &settings);

/** The 66 lines that represent @p settings, without line ends. */
QStringList SettingsLines(const Settings &settings);

/** Reads the settings file at @p path into @p settings (defaults stay where lines are missing). */
SettingsReadResult ReadSettingsFile(const QString &path, Settings &settings);

/** The bytes of the settings file: 66 lines, each ending with CR LF. */
QByteArray SettingsFileBytes(const Settings &settings);

/** Writes the settings file safely: a failed write leaves the old file intact. */
FileResult WriteSettingsFile(const QString &path, const Settings &settings);

/**
 * A number as the plain number-to-text conversion writes it: one leading
 * space for a number without sign, no 0 before the point of a fraction
 * below 1 (" 0", " .5", "-1", "-.25").
 */
QString SignSpacedNumber(double value);
