/*
 * Renames a folder in place by exchanging the last section of its path. The constructor splits the
 * path into a fixed parent part and an editable name; Accept joins them again, renames, and moves
 * the lister's folder and the process's current directory to the new path. The outcome reaches the
 * caller through App().DialogAccepted as well as the dialog result.
 */
#include "frmrendir.h"

#include "appstate.h"
#include "fileoperations.h"
#include "listerdialogstyle.h"
#include "listersession.h"
#include "messenger.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

frmRenDir::frmRenDir(const QString &folderPath, QWidget *parent) : QDialog(parent), m_path(folderPath)
{
    setObjectName(QStringLiteral("frmRenDir"));
    ApplyListerDialogStyle(*this);
    setWindowTitle(QStringLiteral("Enter new name for directory"));
    App().DialogAccepted = 0;
    // For "C:/data/old" the last slash is at 7, so the parent part is "C:/data/" and the name
    // "old". Only forward slashes split the path; without one both parts are empty.
    const qsizetype last = folderPath.lastIndexOf(QLatin1Char('/'));
    m_parentPart = folderPath.left(last + 1);
    const QString ownName = last >= 0 ? folderPath.mid(last + 1) : QString();

    const NameDialogParts parts =
        BuildNameDialog(*this, QStringLiteral("Old name : "), folderPath,
                        QStringLiteral("New name (last section of path) : "), ownName, 380);
    m_newName = parts.newName;
    connect(parts.accept, &QPushButton::clicked, this, &frmRenDir::Accept);
    CentreDialog(*this, true);
}

void frmRenDir::Accept()
{
    const QString name = m_newName->text();
    const QString newPath = m_parentPart + name;
    // The unchanged name stops here too, because the folder itself already exists at newPath.
    if (IsPlainEntryName(name) && QFileInfo::exists(newPath)) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("A directory with this name already exists on the current drive!\r\r") +
                        newPath + QStringLiteral("\r"));
        return;
    }
    FileOpResult renamed;
    if (IsPlainEntryName(name)) {
        // Windows refuses to rename a folder that is a process's current directory, so the process
        // steps out to the parent first. It stays there if the rename fails.
        QDir::setCurrent(m_parentPart);
        renamed = RenameFolder(m_path, newPath);
    }
    if (!renamed.ok) {
        ShowMessage(MessageIcon::Error, QStringLiteral("Error trying to rename directory\r\n\r\n") + m_path +
                                            QStringLiteral("\r\n\r\nTo \r\n\r\n") + newPath +
                                            QStringLiteral("\r\n\r\nIs this drive access-protected ?\r\n\r\n"));
        App().DialogAccepted = 0;
        return;
    }
    // The old path is gone after the rename, so both the lister and the process must follow to the
    // new one.
    Lister().ListerFolder = newPath;
    QDir::setCurrent(newPath);
    App().DialogAccepted = 1;
    accept();
}
