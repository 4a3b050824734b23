// The lister's file and folder operations and the search in the file list.

#include "frmmygetfile.h"

#include "appstate.h"
#include "drives.h"
#include "fileoperations.h"
#include "filemessages.h"
#include "foldertree.h"
#include "frmdupfile.h"
#include "frmfindstinginlist.h"
#include "frmnewdir.h"
#include "frmrendir.h"
#include "frmrenfile.h"
#include "listersession.h"
#include "listerstart.h"
#include "listingmodel.h"
#include "messenger.h"
#include "programfolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

/** True for the filesystem's root and for the root of every drive of the tree. */
bool IsDriveRoot(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (clean == QDir::rootPath())
        return true;
    for (const DriveEntry &drive : ListDrives()) {
        if (QDir::cleanPath(drive.root) == clean)
            return true;
    }
    return false;
}

/** The reason given for a name that this system cannot spell. */
QString UnreadableNameReason()
{
    return QStringLiteral("The name of this file cannot be read on this system.");
}

} // namespace

void frmMyGetFile::DeleteFiles()
{
    const QString folder = PathBoxText();
    QList<ListedEntry> doomed;
    for (const int row : SelectedRows()) {
        const ListedEntry &entry = m_model->Entry(row);
        if (!entry.name.trimmed().isEmpty())
            doomed.append(entry);
    }
    // The question names what will really go: the selected rows, not the focused one.
    const QString question = doomed.size() == 1
                                 ? QStringLiteral("Delete this file ?\r\n\r\n") + doomed.constFirst().name
                                 : QStringLiteral("Delete   >   ") + QString::number(doomed.size()) +
                                       QStringLiteral("   <   files ?");
    if (ShowMessage(MessageIcon::Question, question, QString(), MessageButton::Yes | MessageButton::No,
                    MessageButton::No) != MessageButton::Yes) {
        m_list->setFocus();
        return;
    }
    for (const ListedEntry &entry : std::as_const(doomed)) {
        const QString path = JoinPath(folder, entry.name);
        const FileOpResult trashed =
            entry.usable ? SendFileToRecycleBin(path) : SendRawFileToRecycleBin(folder, entry.rawName);
        if (!trashed.ok)
            ReportFileError(path, QStringLiteral("delete"), trashed.reason);
    }
    m_list->clearSelection();
    RereadDirectory();
}

void frmMyGetFile::DeleteFolder()
{
    const QString folder = PathBoxText();
    if (IsDriveRoot(folder)) {
        QApplication::beep();
        ShowMessage(MessageIcon::Warning, QStringLiteral("You cannot delete the root folder!"));
        return;
    }
    if (m_model->rowCount() > 0) {
        QApplication::beep();
        ShowMessage(MessageIcon::Warning, QStringLiteral("You can only delete an empty folder."));
        return;
    }
    QApplication::beep();
    if (ShowMessage(MessageIcon::Warning,
                    QStringLiteral("Do you wish to delete this folder ?\r\n\r\n") + folder + QStringLiteral("\r\n"),
                    QStringLiteral("Please confirm"), MessageButton::Yes | MessageButton::No,
                    MessageButton::No) != MessageButton::Yes)
        return;
    const QString parent = QFileInfo(QDir::cleanPath(folder)).absolutePath();
    QDir::setCurrent(parent);
    const FileOpResult removed = RemoveEmptyFolder(folder);
    if (!removed.ok) {
        QApplication::beep();
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("There was an error attempting to remove the following folder.\r\n\r\n") + folder +
                        QStringLiteral("\r\n\r\nMaybe it is not a terminal node in the drive tree ?\r\n"));
        QDir::setCurrent(folder);
        return;
    }
    Lister().ListerFolder = parent;
    ShowStartFolder();
    RereadDirectory();
}

std::optional<ListedEntry> frmMyGetFile::EntryToRenameOrCopy()
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const ListedEntry entry = m_model->Entry(current.row());
    if (!entry.usable) {
        QApplication::beep();
        ShowMessage(MessageIcon::Error, FileRenameErrorText(entry.name, UnreadableNameReason()));
        return std::nullopt;
    }
    return entry;
}

void frmMyGetFile::RenameFile()
{
    const std::optional<ListedEntry> entry = EntryToRenameOrCopy();
    if (!entry)
        return;
    frmRenFile dialog(PathBoxText(), entry->name, this);
    dialog.exec();
    if (App().DialogAccepted == 1)
        RereadDirectory();
}

void frmMyGetFile::DuplicateFile()
{
    const std::optional<ListedEntry> entry = EntryToRenameOrCopy();
    if (!entry)
        return;
    frmDupFile dialog(PathBoxText(), entry->name, this);
    dialog.exec();
    if (App().DialogAccepted == 1)
        RereadDirectory();
}

void frmMyGetFile::NewFolder()
{
    const QString folder = PathBoxText();
    frmNewDir dialog(folder, this);
    dialog.exec();
    // The lister stays in the folder where the new one was made.
    Lister().ListerFolder = folder;
    ShowStartFolder();
    RereadDirectory();
}

void frmMyGetFile::RenameFolder()
{
    const QString folder = PathBoxText();
    frmRenDir dialog(folder, this);
    dialog.exec();
    // A cancelled rename leaves the view where it was; a done one follows the folder.
    if (App().DialogAccepted != 1)
        Lister().ListerFolder = folder;
    ShowStartFolder();
    RereadDirectory();
}

void frmMyGetFile::FindInFileList()
{
    frmFindStingInList dialog(this);
    dialog.exec();
    const QString text = Lister().FileListSearchText;
    if (App().DialogAccepted != 1 || text.isEmpty())
        return;
    const QModelIndex current = m_list->currentIndex();
    const int from = current.isValid() ? current.row() : 0;
    const qsizetype found = FindInNames(m_model->Names(), from, text);
    const int end = found >= 0 ? static_cast<int>(found) : m_model->rowCount();
    QItemSelectionModel *selection = m_list->selectionModel();
    // The rows passed over lose their selection.
    if (end > from)
        selection->select(QItemSelection(m_model->index(from, 0), m_model->index(end - 1, 2)),
                          QItemSelectionModel::Deselect);
    if (found < 0) {
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("No find for this string: \"") + text + QStringLiteral("\""));
        return;
    }
    const QModelIndex match = m_model->index(static_cast<int>(found), 0);
    selection->setCurrentIndex(match, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_list->scrollTo(match);
}
