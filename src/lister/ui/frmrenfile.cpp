/*
 * Renames one file inside a given folder, or copies its old name to the clipboard instead. Each
 * edit of the name box runs ShowLength, which only informs; Accept does the checking and the
 * rename. The constructor sets App().DialogAccepted to 0 and only a successful Accept sets it to
 * 1, so cancelling, buffering or a failed rename all leave it at 0. NewName reads that same shared
 * flag to choose between the typed name and the old one.
 */
#include "frmrenfile.h"

#include "appstate.h"
#include "fileoperations.h"
#include "listerdialogstyle.h"
#include "messenger.h"
#include "programfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString FileRenameErrorText(const QString &oldName, const QString &reason)
{
    return QStringLiteral("File:   ") + oldName + QStringLiteral("\n\r\nError:   ") + reason +
           QStringLiteral("\n\r\nIs this file open elsewhere or access-protected ?");
}

frmRenFile::frmRenFile(const QString &folder, const QString &oldName, QWidget *parent)
    : QDialog(parent), m_folder(folder), m_oldName(oldName)
{
    setObjectName(QStringLiteral("frmRenFile"));
    ApplyListerDialogStyle(*this);
    setWindowTitle(QStringLiteral("Enter new name for file"));
    App().DialogAccepted = 0;

    auto *oldFrame = new QGroupBox(QStringLiteral("Old name : "), this);
    auto *oldBox = new QLineEdit(oldName, oldFrame);
    oldBox->setObjectName(QStringLiteral("txtOldName"));
    oldBox->setReadOnly(true);
    MakeCreamBox(*oldBox);
    oldBox->setMinimumWidth(360);
    (new QVBoxLayout(oldFrame))->addWidget(oldBox);

    auto *newFrame = new QGroupBox(QStringLiteral("New name : "), this);
    m_newName = new QLineEdit(oldName, newFrame);
    m_newName->setObjectName(QStringLiteral("txtNewName"));
    MakeCreamBox(*m_newName);
    m_length = new QLabel(newFrame);
    m_length->setObjectName(QStringLiteral("lblLength"));
    m_warning = new QLabel(newFrame);
    m_warning->setObjectName(QStringLiteral("lblWarning"));
    m_warning->setStyleSheet(QStringLiteral("color: #b00000"));
    auto *newLayout = new QVBoxLayout(newFrame);
    newLayout->addWidget(m_newName);
    auto *labels = new QHBoxLayout;
    labels->addWidget(m_length);
    labels->addStretch();
    labels->addWidget(m_warning);
    newLayout->addLayout(labels);

    auto *accept = new QPushButton(QStringLiteral("&Accept"), this);
    accept->setObjectName(QStringLiteral("cmdAccept"));
    // With automatic default switched off for the other two buttons, Enter in the name box always
    // means "&Accept".
    accept->setDefault(true);
    auto *buffer = new QPushButton(QStringLiteral("&Buffer name and close"), this);
    buffer->setObjectName(QStringLiteral("cmdBuffer"));
    buffer->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(accept);
    buttons->addWidget(buffer);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(oldFrame);
    layout->addWidget(newFrame);
    layout->addLayout(buttons);
    connect(accept, &QPushButton::clicked, this, &frmRenFile::Accept);
    connect(buffer, &QPushButton::clicked, this, &frmRenFile::BufferName);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_newName, &QLineEdit::textChanged, this, &frmRenFile::ShowLength);
    // The box got its text before textChanged was connected, so the labels need this first call.
    ShowLength();
    m_newName->selectAll();
    CentreDialog(*this, true);
}

// The answer hangs on the application-wide flag, not on a member: read it before another dialog
// resets DialogAccepted, as frmRenDir does when constructed. Until a rename succeeds it gives the
// old name, whatever is typed.
QString frmRenFile::NewName() const { return App().DialogAccepted == 1 ? m_newName->text() : m_oldName; }

QString frmRenFile::LengthText() const { return m_length->text(); }

QString frmRenFile::WarningText() const { return m_warning->text(); }

void frmRenFile::ShowLength()
{
    // Only the part before the first dot counts: the old eight-character rule.
    const QString name = m_newName->text();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // "longfilename.txt" has its first dot at 12, so it shows 12 characters and the warning;
    // "report.final.txt" counts 6 and shows none. Exactly 8 is still within the limit, a name
    // without a dot counts whole, and one that starts with a dot counts 0.
    const qsizetype length = dot >= 0 ? dot : name.size();
    m_length->setText(QString::number(length) + QStringLiteral(" characters"));
    m_warning->setText(length > 8 ? QStringLiteral("File name exceeds 8 chars.") : QString());
}

void frmRenFile::Accept()
{
    const QString newName = m_newName->text();
    // Only a plain entry name is looked up in the folder. Any other text goes straight to
    // RenameInFolder, and its result decides.
    if (IsPlainEntryName(newName) && QFileInfo::exists(JoinPath(m_folder, newName))) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("A file with this name already exists in the current directory!\r\n\r\n") +
                        newName + QStringLiteral("\r\n"));
        return;
    }
    const FileOpResult renamed = RenameInFolder(m_folder, m_oldName, newName);
    if (!renamed.ok) {
        QApplication::beep();
        ShowMessage(MessageIcon::Error, FileRenameErrorText(m_oldName, renamed.reason));
        // The dialog stays open with the typed name, and DialogAccepted keeps the 0 from the
        // constructor.
        return;
    }
    // Set before closing, so that NewName already gives the new name when the caller gets control
    // back.
    App().DialogAccepted = 1;
    accept();
}

void frmRenFile::BufferName()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    // The name the file still has is copied, not the text being edited in the box.
    clipboard->setText(m_oldName);
    ShowMessage(MessageIcon::Information,
                QStringLiteral("You can retrieve this record by pressing Ctrl-V or using the \"Paste\" option."));
    // Closing as rejected matches the untouched file: DialogAccepted remains 0 and NewName returns
    // the old name.
    reject();
}
