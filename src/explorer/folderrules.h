#pragma once

#include <QString>
#include <QStringList>

/** Which folder Glyphscout shows, and where its ".." entry leads. */
namespace FolderRules {

/** The text of the list's own entry that leads to the parent folder. */
QString ParentEntryText();
/** The tip shown over that entry. */
QString ParentEntryTip();

/** True when the list of @p folder has a ".." entry: every folder but the root "/". */
bool HasParentEntry(const QString &folder);

/** The folder that holds @p folder ("/" for a folder at the root; "/" for "/"). */
QString ParentFolder(const QString &folder);

/**
 * The folder named on the command line: the whole line is one path, spaces
 * allowed, so the arguments after the program are joined by single spaces; a
 * pair of double quotes around it all is dropped.
 */
QString CommandLineFolder(const QStringList &arguments);

/** True when @p path names a folder that exists. */
bool IsFolder(const QString &path);

/**
 * The folder to show at start: the command line's when it names an existing
 * folder, else the last folder when it exists, else @p currentFolder.
 */
QString OutsetFolder(const QString &commandLine, const QString &lastFolder,
                     const QString &currentFolder);

/**
 * The folder that opening @p path leads to: itself when it is a folder, the
 * target when it is a link to a folder; empty when it leads to no folder (a
 * file, or a link to one, is opened with its program instead).
 */
QString FolderToOpen(const QString &path);

/** The path of @p folder as the path box shows it (native separators, cleaned). */
QString PathBoxText(const QString &folder);

} // namespace FolderRules
