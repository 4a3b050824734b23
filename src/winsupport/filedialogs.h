#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

/** One use of the system's file dialog. */
struct FileDialogRequest
{
    QString title;
    QStringList nameFilters; ///< "Text (*.txt)" entries, in order
    QString selectedFilter;  ///< the entry selected at first; empty: the first
    QString fileName;        ///< the proposed file
    bool save = false;       ///< a save dialog; else an open dialog
    bool multiple = false;   ///< several files may be chosen (open only)
};

/** What the user chose: full paths, none when cancelled. */
struct FileDialogResult
{
    bool accepted = false;
    QStringList files;
};

/**
 * The system's file dialog behind an interface: the real one shows a
 * QFileDialog; tests install one that answers from a script.
 */
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual FileDialogResult Show(const FileDialogRequest &request) = 0;
};

/**
 * Sets up @p dialog for @p request: title, filters and the one selected,
 * open or save, one file or several. A save dialog asks before it lets the
 * user replace an existing file.
 */
void ConfigureFileDialog(QFileDialog &dialog, const FileDialogRequest &request);

/** The file dialogs in use. */
FileDialogs &Dialogs();

/** Installs @p dialogs (not owned); nullptr goes back to the real ones. */
void SetFileDialogs(FileDialogs *dialogs);

/**
 * Turns a filter text of "name|pattern|name|pattern" pairs into dialog name
 * filters. "*.*" means every file, also those without an extension.
 */
QStringList NameFiltersFromPairs(const QString &pairs);
