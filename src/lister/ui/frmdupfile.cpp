#include "frmdupfile.h"

#include "appstate.h"
#include "fileoperations.h"
#include "frmrenfile.h"
#include "listerdialogstyle.h"
#include "messenger.h"
#include "programfolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

frmDupFile::frmDupFile(const QString &folder, const QString &fileName, QWidget *parent)
    : QDialog(parent), m_folder(folder), m_oldName(fileName)
{
    setObjectName(QStringLiteral("frmDupFile"));
    ApplyListerDialogStyle(*this);
    setWindowTitle(QStringLiteral("Enter name for file duplicate"));
    App().DialogAccepted = 0;

    const NameDialogParts parts = BuildNameDialog(*this, QStringLiteral("Current file : "), fileName,
                                                  QStringLiteral("Duplicate : "), fileName, 360);
    m_newName = parts.newName;
    connect(parts.accept, &QPushButton::clicked, this, &frmDupFile::Accept);
    CentreDialog(*this, false);
}

void frmDupFile::Accept()
{
    const QString newName = m_newName->text();
    if (newName == m_oldName) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Files must be different!\r\rSource :  ") + m_oldName +
                                              QStringLiteral("\rTarget  :  ") + newName + QStringLiteral("\r"));
        return;
    }
    if (IsPlainEntryName(newName) && QFileInfo::exists(JoinPath(m_folder, newName))) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("A file with this name already exists in the current directory!\r\r") + newName +
                        QStringLiteral("\r"));
        return;
    }
    const FileOpResult copied = DuplicateFile(m_folder, m_oldName, newName);
    if (!copied.ok) {
        QApplication::beep();
        ShowMessage(MessageIcon::Error, FileRenameErrorText(m_oldName, copied.reason));
        return;
    }
    App().DialogAccepted = 1;
    accept();
}
