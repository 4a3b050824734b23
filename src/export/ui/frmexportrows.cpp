#include "frmexportrows.h"

#include "appstate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCheckBox *Box(const char *name, const QString &caption, qint16 setting, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(setting == 1);
    return box;
}

qint16 Flag(const QCheckBox *box) { return box->isChecked() ? 1 : 0; }

} // namespace

frmExportRows::frmExportRows(CopyRowsChoices &choices, QWidget *parent) : QDialog(parent), m_choices(choices)
{
    setObjectName(QStringLiteral("frmExportRows"));
    setWindowTitle(QStringLiteral("Exporting selected rows"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *frame = new QGroupBox(this);
    m_onlyVisible = Box("chkOnlyVisibleFields", QStringLiteral("Only visible fields"), choices.CopyRowsVisibleOnly, frame);
    m_rowTitles = Box("chkRows", QStringLiteral("Insert title before each row"), choices.CopyRowsRowTitles, frame);
    m_columnTitles =
        Box("chkColumns", QStringLiteral("Column titles before contents"), choices.CopyRowsColumnTitles, frame);
    m_separator = Box("chkUseRowSeparatorInText", QStringLiteral("Use row separator in text"),
                      App().settings.CopyRowsSeparator, frame);
    auto *boxes = new QVBoxLayout(frame);
    for (QCheckBox *box : {m_onlyVisible, m_rowTitles, m_columnTitles, m_separator})
        boxes->addWidget(box);

    auto *accept = new QPushButton(QStringLiteral("&Export"), this);
    accept->setObjectName(QStringLiteral("cmdAccept"));
    accept->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(accept, &QPushButton::clicked, this, [this] {
        m_choices.CopyRowsVisibleOnly = Flag(m_onlyVisible);
        m_choices.CopyRowsRowTitles = Flag(m_rowTitles);
        m_choices.CopyRowsColumnTitles = Flag(m_columnTitles);
        App().settings.CopyRowsSeparator = Flag(m_separator);
        App().DialogAccepted = 1;
        QDialog::accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    frame->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
