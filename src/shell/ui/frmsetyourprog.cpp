#include "frmsetyourprog.h"

#include "appstate.h"
#include "externalprograms.h"
#include "twips.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSetYourProg::frmSetYourProg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetYourProg"));
    setWindowTitle(QStringLiteral("Set your program"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    const QString paleYellow = QStringLiteral("QLineEdit { background: #FFFDF4; }");

    auto *grid = new QGridLayout(this);
    auto *programLabel = new QLabel(QStringLiteral("Program to load"), this);
    programLabel->setObjectName(QStringLiteral("Label2"));
    m_program = new QLineEdit(App().YourProgramPath, this);
    m_program->setObjectName(QStringLiteral("prgText1"));
    m_program->setStyleSheet(paleYellow);
    auto *argumentsLabel = new QLabel(QStringLiteral("Command line arguments"), this);
    argumentsLabel->setObjectName(QStringLiteral("Label1"));
    m_arguments = new QLineEdit(App().YourProgramArguments, this);
    m_arguments->setObjectName(QStringLiteral("cmdText1"));
    m_arguments->setStyleSheet(paleYellow);
    programLabel->setBuddy(m_program);
    argumentsLabel->setBuddy(m_arguments);

    auto *browse = new QPushButton(QStringLiteral("&Browse"), this);
    browse->setObjectName(QStringLiteral("cmdBrowse1"));
    auto *load = new QPushButton(QStringLiteral("&Load"), this);
    load->setObjectName(QStringLiteral("cmdOK"));
    load->setDefault(true);
    auto *exitButton = new QPushButton(QStringLiteral("E&xit"), this);
    exitButton->setObjectName(QStringLiteral("cmdCancel"));

    grid->addWidget(programLabel, 0, 0);
    grid->addWidget(m_program, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(argumentsLabel, 1, 0);
    grid->addWidget(m_arguments, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(load);
    buttons->addWidget(exitButton);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(m_program, &QLineEdit::textChanged, this,
            [](const QString &text) { App().YourProgramPath = text; });
    connect(m_arguments, &QLineEdit::textChanged, this,
            [](const QString &text) { App().YourProgramArguments = text; });
    connect(load, &QPushButton::clicked, this, &frmSetYourProg::Load);
    connect(browse, &QPushButton::clicked, this, &frmSetYourProg::Browse);
    connect(exitButton, &QPushButton::clicked, this, [this] {
        App().DialogAccepted = 0;
        reject();
    });
    setFixedSize(Twips::ToPixels(7935), Twips::ToPixels(2100));
}

void frmSetYourProg::Load()
{
    LoadYourProgram(App().YourProgramPath, App().YourProgramArguments);
}

void frmSetYourProg::Browse()
{
    // Always the common dialog, whichever file chooser the settings name.
    QFileDialog dialog(this, QStringLiteral("Get your program"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Programs here carry no extension, so the first filter shows every file; the
    // second narrows the list to Windows programs.
    const QStringList filters{QStringLiteral("Programs (*)"),
                              QStringLiteral("Program files (*.exe)")};
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.constFirst());
    if (QFileInfo(App().YourProgramPath).isFile())
        dialog.selectFile(App().YourProgramPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_program->setText(dialog.selectedFiles().constFirst());
}
