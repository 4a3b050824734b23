#pragma once

#include "safefile.h"
#include "textcodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

/**
 * What Glyphscout keeps between runs: its window placement, the folder it showed,
 * the splitter, the two fonts, the view and the list's first column. The file
 * holds one value a line, fifteen lines, in the order of the fields below.
 */
struct ScoutSettings
{
    QString NoteLine;       ///< line 1, written back as it was read
    qint32 WindowTop = 0;   ///< twips
    qint32 WindowLeft = 0;  ///< twips
    qint32 WindowHeight = 0; ///< twips
    qint32 WindowWidth = 0; ///< twips
    QString LastFolder;     ///< the path box at exit
    qint32 SplitterPos = 0; ///< left edge of the splitter, pixels
    QString TreeFontName;
    qint16 TreeFontSize = 0; ///< points, whole
    qint16 TreeFontBold = 0; ///< -1 bold, 0 not
    QString ListFontName;
    qint16 ListFontSize = 0;
    qint16 ListFontBold = 0;
    qint16 View = 0;             ///< 0 not set, 1 details, 2 thumbnails
    qint16 FirstColumnWidth = 0; ///< pixels
    /** The encoding the file was read in; a name in another script makes it UTF-8. */
    TextEncoding Encoding = TextEncoding::Ansi;
};

/** The number of lines of the settings file. */
inline constexpr int ScoutSettingsLineCount = 15;

/** The name of the settings file beside the program. */
QString ScoutSettingsFileName();

/**
 * Takes the values from the lines of a settings file: lines that begin with ";"
 * or "[" are skipped and not counted, the others fill the values in order;
 * numbers are read by their leading numeric value, rounded to whole numbers (a
 * number too large for its value leaves it alone); lines past the fifteenth are
 * ignored; values without a line keep what they had.
 */
void ApplyScoutSettingsLines(const QStringList &lines, ScoutSettings &settings);

/** The fifteen lines of the file for @p settings. */
QStringList ScoutSettingsLines(const ScoutSettings &settings);

/** How reading the settings file went. */
enum class ScoutSettingsRead
{
    Ok,        ///< the values were read
    Missing,   ///< no path, or no file there
    Unreadable ///< the file is there but cannot be read: the values stay as they were
};

/** Reads the file at @p path into @p settings. */
ScoutSettingsRead ReadScoutSettings(const QString &path, ScoutSettings &settings);

/** The bytes of the file: the fifteen lines, each ended by CR LF. */
QByteArray ScoutSettingsBytes(const ScoutSettings &settings);

/**
 * Writes the file anew through the safe save: until the new file is complete the
 * old one stays, so a failed write loses nothing.
 */
FileResult WriteScoutSettings(const QString &path, const ScoutSettings &settings);
