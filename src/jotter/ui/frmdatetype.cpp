#include "frmdatetype.h"

#include "jotterdatetime.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FormatListDialog::FormatListDialog(const QString &caption, const QStringList &entries, int preselected,
                                   QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstClient"));
    m_list->addItems(entries);
    m_list->setCurrentRow(preselected >= 0 && preselected < entries.size() ? preselected : 0);
    m_list->setMinimumWidth(260);
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * int(entries.size()) + 8);
    // Enter in the list accepts: the list gives its activation to the dialog.
    connect(m_list, &QListWidget::itemActivated, this, &FormatListDialog::accept);

    auto *accept = new QPushButton(QStringLiteral("&Accept"), this);
    accept->setObjectName(QStringLiteral("cmdAccept"));
    accept->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(accept, &QPushButton::clicked, this, &FormatListDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FormatListDialog::accept()
{
    m_chosen = m_list->currentRow();
    QDialog::accept();
}

int FormatListDialog::Choose()
{
    m_chosen = -1;
    m_list->setFocus();
    return exec() == QDialog::Accepted ? m_chosen : -1;
}

frmDateType::frmDateType(int preselected, QWidget *parent)
    : FormatListDialog(QStringLiteral("Date Format"), JotterDateTime::DateEntries(), preselected, parent)
{
    setObjectName(QStringLiteral("frmDateType"));
}

frmTimeType::frmTimeType(int preselected, QWidget *parent)
    : FormatListDialog(QStringLiteral("Time Format"), JotterDateTime::TimeEntries(), preselected, parent)
{
    setObjectName(QStringLiteral("frmTimeType"));
}
