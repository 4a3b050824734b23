#include "frmrtfexport.h"

#include "appstate.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmRTFexport::frmRTFexport(Settings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmRTFexport"));
    setWindowTitle(QStringLiteral("Specify amount of grid to export"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_selectedRows = new QCheckBox(QStringLiteral("Only export selected rows of grid"), this);
    m_selectedRows->setObjectName(QStringLiteral("chkSelectedRows"));
    m_selectedRows->setChecked(settings.ExportSelectedRowsOnly == 1);
    m_onlyVisible = new QCheckBox(QStringLiteral("Only export visible columns of grid"), this);
    m_onlyVisible->setObjectName(QStringLiteral("chkOnlyVisible"));
    m_onlyVisible->setChecked(settings.ExportVisibleColumnsOnly == 1);
    // A click flips the setting at once; showing the box changed nothing.
    connect(m_selectedRows, &QCheckBox::clicked, this,
            [this] { m_settings.ExportSelectedRowsOnly = m_settings.ExportSelectedRowsOnly == 1 ? 0 : 1; });
    connect(m_onlyVisible, &QCheckBox::clicked, this,
            [this] { m_settings.ExportVisibleColumnsOnly = m_settings.ExportVisibleColumnsOnly == 1 ? 0 : 1; });

    auto *proceed = new QPushButton(QStringLiteral("&Proceed"), this);
    proceed->setObjectName(QStringLiteral("cmdProceed"));
    proceed->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(proceed, &QPushButton::clicked, this, [this] {
        m_settings.ExportSelectedRowsOnly = m_selectedRows->isChecked() ? 1 : 0;
        m_settings.ExportVisibleColumnsOnly = m_onlyVisible->isChecked() ? 1 : 0;
        App().DialogAccepted = 1;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        App().DialogAccepted = 0;
        reject();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    // Wide enough for the whole caption in the title bar.
    m_selectedRows->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    layout->addWidget(m_selectedRows);
    layout->addWidget(m_onlyVisible);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
