#include "frmdelimdb.h"

#include "appstate.h"
#include "delimitedlines.h"
#include "filedialogs.h"
#include "filemessages.h"
#include "messenger.h"
#include "texttabletexts.h"
#include "unsafesave.h"
#include "waitpointer.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDelimDb::frmDelimDb(TextControl &control, QWidget *parent) : QDialog(parent), m_control(control)
{
    setObjectName(QStringLiteral("frmDelimDb"));
    setWindowTitle(QStringLiteral("Convert table to delimited text"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    const JotterState &jotter = App().jotter;

    auto *frame = new QGroupBox(QStringLiteral("Target for output"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_toText = new QRadioButton(QStringLiteral("&Send output to Windows clipboard"), frame);
    m_toText->setObjectName(QStringLiteral("optToText"));
    m_toFile = new QRadioButton(QStringLiteral("&Write output to file on disk"), frame);
    m_toFile->setObjectName(QStringLiteral("optToFile"));
    (jotter.DelimitedToFile == 1 ? m_toFile : m_toText)->setChecked(true);
    auto *delimiterLabel = new QLabel(QStringLiteral("Delimiter"), frame);
    delimiterLabel->setObjectName(QStringLiteral("Label1"));
    m_delimiter = new QLineEdit(
        jotter.DelimiterText.isEmpty() ? QStringLiteral("|") : jotter.DelimiterText, frame);
    m_delimiter->setObjectName(QStringLiteral("txtDelimiterCharacter"));
    m_delimiter->setFixedWidth(60);
    auto *fileLabel = new QLabel(QStringLiteral("Output delimited text file"), frame);
    fileLabel->setObjectName(QStringLiteral("Label2"));
    m_file = new QLineEdit(
        jotter.DelimitedFilePath.isEmpty() ? QStringLiteral("Del_Tbl.dtx") : jotter.DelimitedFilePath, frame);
    m_file->setObjectName(QStringLiteral("txtDelimitedFile"));
    m_file->setMinimumWidth(320);

    auto *inside = new QGridLayout(frame);
    inside->addWidget(m_toText, 0, 0, 1, 2);
    inside->addWidget(m_toFile, 1, 0, 1, 2);
    auto *delimiterRow = new QHBoxLayout;
    delimiterRow->addWidget(delimiterLabel);
    delimiterRow->addWidget(m_delimiter);
    delimiterRow->addStretch(1);
    inside->addLayout(delimiterRow, 2, 0, 1, 2);
    inside->addWidget(fileLabel, 3, 0, 1, 2);
    inside->addWidget(m_file, 4, 0, 1, 2);

    auto *proceed = new QPushButton(QStringLiteral("&Proceed"), this);
    proceed->setObjectName(QStringLiteral("cmdProceed"));
    proceed->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(proceed, &QPushButton::clicked, this, &frmDelimDb::Proceed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}

void frmDelimDb::Proceed()
{
    JotterState &jotter = App().jotter;
    jotter.DelimitedToFile = m_toFile->isChecked() ? 1 : 0;
    jotter.DelimiterText = m_delimiter->text();
    jotter.DelimitedFilePath = m_file->text();

    if (jotter.DelimitedToFile == 1) {
        FileDialogRequest request;
        request.title = QStringLiteral("Save table as delimited text file");
        request.nameFilters =
            NameFiltersFromPairs(QStringLiteral("Delimited text files (*.dtx)|*.dtx|All files (*.*)|*.*"));
        request.fileName = jotter.DelimitedFilePath;
        request.save = true;
        const FileDialogResult chosen = Dialogs().Show(request);
        if (!chosen.accepted || chosen.files.isEmpty())
            return;
        jotter.DelimitedFilePath = chosen.files.constFirst();
        m_file->setText(jotter.DelimitedFilePath);
        const UnsafeSave unsafe(jotter.DelimitedFilePath);
        if (!unsafe.Allowed())
            return;
        FileResult saved;
        {
            WaitPointer wait;
            saved = DelimitedLines::Save(
                jotter.DelimitedFilePath, DelimitedLines::Build(m_control, jotter.TextTableId, jotter.DelimiterText));
        }
        if (!saved.ok) {
            ReportFileError(jotter.DelimitedFilePath, QStringLiteral("save"), saved.reason);
            return;
        }
    } else {
        QString joined;
        {
            WaitPointer wait;
            joined = DelimitedLines::Joined(
                DelimitedLines::Build(m_control, jotter.TextTableId, jotter.DelimiterText));
        }
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        if (!joined.isEmpty())
            clipboard->setText(joined);
        ShowMessage(MessageIcon::Information, TextTableTexts::ClipboardNotice());
    }
    accept();
}
