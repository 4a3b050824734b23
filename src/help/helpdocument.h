#pragma once

#include <QString>

class QTextDocument;

/** What loading the help file came to. */
struct HelpLoadResult
{
    bool ok = false;
    QString error; ///< why the file could not be read, for the user
};

/** Whether @p path is loaded as RTF: its name ends in "RTF", in any case. */
bool IsRtfHelpPath(const QString &path);

/**
 * Loads the help file @p path into @p document: as RTF when IsRtfHelpPath,
 * else as plain text. An RTF name over bytes that are no RTF is shown as
 * plain text rather than not at all.
 */
HelpLoadResult LoadHelpDocument(const QString &path, QTextDocument &document);
