#pragma once

#include <QString>
#include <QStringList>

/** What a file choice is for. */
enum FileChoiceModes : qint16 { ChoiceLoad = 0, ChoiceSave = 1, ChoiceDirectoryListing = 99 };

/** The kinds of files offered for saving a table as CSV and as TSV. */
enum FileChoiceKinds : qint16 { ChoiceKindCsv = 10, ChoiceKindTsv = 11 };

/**
 * The values every file choice of the program goes through: the caller sets
 * the mode, the kind of files and a proposed path, runs the chooser (the
 * common dialog or the program's own lister) and reads the results.
 */
struct FileChoice
{
    qint16 FileChoiceMode = ChoiceLoad; ///< 0 load, 1 save, 99 directory listing
    qint16 FileChoiceKind = 0;          ///< which files are offered
    QString ChosenPath;                 ///< proposed path before, chosen path after
    QStringList ChosenFiles;            ///< load: every chosen path (ChosenFileCount = size)
    QString SavedCurrentDir;            ///< the caller's directory, to go back to on cancel
    QString CommonDialogFilter;         ///< the filter the common dialog used last

    qsizetype ChosenFileCount() const { return ChosenFiles.size(); }
};
