#include "frmsavingoptions.h"

#include "appstate.h"
#include "tablemessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSavingOptions::frmSavingOptions(TableSaveForm current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSavingOptions"));
    setWindowTitle(TableMessages::SavingOptionsCaption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    App().DialogAccepted = 0;

    m_tableFile = new QRadioButton(TableMessages::SaveAsTableFileOption(), this);
    m_tableFile->setObjectName(QStringLiteral("Option1"));
    m_delimited = new QRadioButton(TableMessages::SaveAsDelimitedOption(), this);
    m_delimited->setObjectName(QStringLiteral("Option2"));
    auto *note = new QLabel(TableMessages::DelimitedOptionNote(), this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setContentsMargins(24, 0, 0, 0);
    (current == TableSaveForm::DelimitedText ? m_delimited : m_tableFile)->setChecked(true);

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tableFile);
    layout->addWidget(m_delimited);
    layout->addWidget(note);
    layout->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] {
        App().DialogAccepted = 1;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        App().DialogAccepted = 0;
        reject();
    });
}

TableSaveForm frmSavingOptions::ChosenForm() const
{
    return m_tableFile->isChecked() ? TableSaveForm::TableFile : TableSaveForm::DelimitedText;
}
