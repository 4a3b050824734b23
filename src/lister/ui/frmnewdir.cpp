/*
 * Asks for a folder name and creates that folder under the folder given to the constructor. Two
 * routes lead to MakeFolder: the button runs Accept, which tests for an existing target and
 * reports errors, while Enter runs MakeAtOnce, which ignores the result and closes. An Accepted
 * result therefore does not tell the caller that a folder was made.
 */
#include "frmnewdir.h"

#include "fileoperations.h"
#include "listerdialogstyle.h"
#include "messenger.h"
#include "programfolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNewDir::frmNewDir(const QString &currentFolder, QWidget *parent) : QDialog(parent), m_folder(currentFolder)
{
    setObjectName(QStringLiteral("frmNewDir"));
    ApplyListerDialogStyle(*this);
    setWindowTitle(QStringLiteral("Enter name for new directory"));
    auto *frame = new QGroupBox(QStringLiteral(" Current Dir. :  ") + currentFolder + QStringLiteral(" "), this);
    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("txtNewDir"));
    m_name->setMinimumWidth(360);
    MakeCreamBox(*m_name);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_name);
    m_accept = new QPushButton(QStringLiteral("&Accept"), this);
    m_accept->setObjectName(QStringLiteral("cmdAccept"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter in the box is not "&Accept" here: no button is the default.
    m_accept->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(m_accept, &QPushButton::clicked, this, &frmNewDir::Accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // QLineEdit passes Enter on to the dialog after this signal, so a default button would be
    // clicked as well and the name handled twice.
    connect(m_name, &QLineEdit::returnPressed, this, &frmNewDir::MakeAtOnce);
    CentreDialog(*this, false);
}

void frmNewDir::Accept()
{
    const QString name = m_name->text();
    // The test has to look where the folder would go: a relative name is joined to m_folder, an
    // absolute path stands alone.
    const QString target = QDir::isAbsolutePath(name) ? name : JoinPath(m_folder, name);
    // A blank name skips the existence test and is left to MakeFolder, whose result decides.
    if (!name.trimmed().isEmpty() && QFileInfo::exists(target)) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("This directory already exists!\r\n\r\n") + name);
        accept();
        return;
    }
    const FileOpResult made = MakeFolder(m_folder, name);
    if (!made.ok) {
        QApplication::beep();
        ShowMessage(MessageIcon::Error, QStringLiteral("Error creating directory:   ") + name +
                                            QStringLiteral("\n\r\nError:   ") + made.reason +
                                            QStringLiteral("\n\r\nIs this drive access protected ?"));
        // Returning without accept() keeps the typed name in the box for another try.
        return;
    }
    accept();
}

void frmNewDir::MakeAtOnce()
{
    // What fails shows in the tree afterwards: nothing is reported here.
    MakeFolder(m_folder, m_name->text());
    accept();
}
