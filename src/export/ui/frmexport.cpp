#include "frmexport.h"

#include "appstate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmExport::frmExport(Settings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Exporting a table to text"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));

    m_perCell = new QRadioButton(QStringLiteral("Separate line per cell"), this);
    m_perCell->setObjectName(QStringLiteral("Option1"));
    m_oneLine = new QRadioButton(QStringLiteral("All cells on one line"), this);
    m_oneLine->setObjectName(QStringLiteral("Option2"));
    (settings.ExportAllOnOneLine == 0 ? m_perCell : m_oneLine)->setChecked(true);
    m_visibleOnly = new QCheckBox(QStringLiteral("Only visible fields"), this);
    m_visibleOnly->setObjectName(QStringLiteral("chkOnlyVisibleFields"));
    m_visibleOnly->setChecked(settings.ExportVisibleColumnsOnly == 1);
    m_pageBreak = new QCheckBox(QStringLiteral("Page break between rows"), this);
    m_pageBreak->setObjectName(QStringLiteral("Check1"));
    m_pageBreak->setChecked(settings.ExportPageBreak == 1);
    m_selectedOnly = new QCheckBox(QStringLiteral("Only export selected rows"), this);
    m_selectedOnly->setObjectName(QStringLiteral("Check2"));
    m_selectedOnly->setChecked(settings.ExportSelectedRowsOnly == 1);

    auto *separatorLabel = new QLabel(QStringLiteral("Column separator"), this);
    separatorLabel->setObjectName(QStringLiteral("Label1"));
    m_separators = new QListWidget(this);
    m_separators->setObjectName(QStringLiteral("lstClient"));
    m_separators->addItems(SeparatorEntries());
    m_separators->setStyleSheet(QStringLiteral("QListWidget { background: #FFFDF4; }"));
    if (settings.ExportSeparatorChoice >= 0 && settings.ExportSeparatorChoice < m_separators->count())
        m_separators->setCurrentRow(settings.ExportSeparatorChoice);
    m_separators->installEventFilter(this);
    auto *customLabel = new QLabel(QStringLiteral("Custom"), this);
    customLabel->setObjectName(QStringLiteral("Label2"));
    auto *separatorLabel2 = new QLabel(QStringLiteral("Separator"), this);
    separatorLabel2->setObjectName(QStringLiteral("Label3"));
    m_custom = new QLineEdit(settings.ExportCustomSeparator, this);
    m_custom->setObjectName(QStringLiteral("txtCustomChar"));
    m_custom->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFDF4; }"));

    auto *exportButton = new QPushButton(QStringLiteral("&Export"), this);
    exportButton->setObjectName(QStringLiteral("cmdAccept"));
    exportButton->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *layout = new QGridLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(m_perCell);
    left->addWidget(m_oneLine);
    left->addSpacing(8);
    left->addWidget(m_visibleOnly);
    left->addWidget(m_pageBreak);
    left->addWidget(m_selectedOnly);
    left->addStretch();
    layout->addLayout(left, 0, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(separatorLabel);
    right->addWidget(m_separators);
    auto *custom = new QHBoxLayout;
    auto *customLabels = new QVBoxLayout;
    customLabels->addWidget(customLabel);
    customLabels->addWidget(separatorLabel2);
    custom->addLayout(customLabels);
    custom->addWidget(m_custom);
    right->addLayout(custom);
    layout->addLayout(right, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 1, 0, 1, 2);

    connect(exportButton, &QPushButton::clicked, this, &frmExport::Accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList frmExport::SeparatorEntries()
{
    return {QStringLiteral("  Tabulator "),  QStringLiteral("  Comma "),        QStringLiteral("  Period "),
            QStringLiteral("  Colon "),      QStringLiteral("  Semi-colon "),   QStringLiteral("  Vertical bar "),
            QStringLiteral("  Horizontal line ")};
}

void frmExport::Accept()
{
    m_settings.ExportPageBreak = m_pageBreak->isChecked() ? 1 : 0;
    m_settings.ExportAllOnOneLine = m_perCell->isChecked() ? 0 : 1;
    m_settings.ExportVisibleColumnsOnly = m_visibleOnly->isChecked() ? 1 : 0;
    m_settings.ExportSelectedRowsOnly = m_selectedOnly->isChecked() ? 1 : 0;
    m_settings.ExportSeparatorChoice = static_cast<qint16>(m_separators->currentRow());
    m_settings.ExportCustomSeparator = m_custom->text().trimmed();
    App().DialogAccepted = 1;
    accept();
}

bool frmExport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_separators && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The separator is kept; nothing is exported.
            m_settings.ExportSeparatorChoice = static_cast<qint16>(m_separators->currentRow());
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
