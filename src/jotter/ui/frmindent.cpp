#include "frmindent.h"

#include "appstate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int LargestFactor = 6;

} // namespace

frmIndent::frmIndent(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIndent"));
    setWindowTitle(QStringLiteral("Type of indent"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    JotterState &jotter = App().jotter;
    if (jotter.IndentFactor <= 0)
        jotter.IndentFactor = 1;

    m_options = new QButtonGroup(this);
    auto *options = new QGridLayout;
    for (int factor = 1; factor <= LargestFactor; ++factor) {
        const QString caption =
            factor == 1 ? QStringLiteral("1 tab") : QStringLiteral("%1 tabs").arg(factor);
        auto *option = new QRadioButton(caption, this);
        option->setObjectName(QStringLiteral("Option%1").arg(factor));
        m_options->addButton(option, factor);
        options->addWidget(option, (factor - 1) % 3, (factor - 1) / 3);
    }
    m_options->button(std::min<int>(jotter.IndentFactor, LargestFactor))->setChecked(true);

    m_chkHangingIndent = new QCheckBox(QStringLiteral("Left hanging indent"), this);
    m_chkHangingIndent->setObjectName(QStringLiteral("chkHangingIndent"));
    m_chkHangingIndent->setChecked(jotter.HangingIndent == 1);
    m_chkRightIndent = new QCheckBox(QStringLiteral("Right indent"), this);
    m_chkRightIndent->setObjectName(QStringLiteral("chkRightIndent"));

    auto *indent = new QPushButton(QStringLiteral("&Indent"), this);
    indent->setObjectName(QStringLiteral("cmdIndent"));
    indent->setDefault(true);
    auto *deleteIndent = new QPushButton(QStringLiteral("&Delete paragraph indentation"), this);
    deleteIndent->setObjectName(QStringLiteral("cmdDeleteIndent"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(indent, &QPushButton::clicked, this, &frmIndent::Indent);
    connect(deleteIndent, &QPushButton::clicked, this, &frmIndent::DeleteIndent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *boxes = new QVBoxLayout;
    boxes->addWidget(m_chkHangingIndent);
    boxes->addWidget(m_chkRightIndent);
    boxes->addStretch(1);
    auto *choices = new QHBoxLayout;
    choices->addLayout(options);
    choices->addSpacing(16);
    choices->addLayout(boxes);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(indent);
    buttons->addWidget(deleteIndent);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int frmIndent::ChosenFactor() const
{
    return std::clamp(m_options->checkedId(), 1, LargestFactor);
}

void frmIndent::Indent()
{
    JotterState &jotter = App().jotter;
    jotter.IndentFactor = qint16(ChosenFactor());
    jotter.HangingIndent = m_chkHangingIndent->isChecked() ? 1 : 0;
    jotter.RightIndent = m_chkRightIndent->isChecked() ? 1 : 0;
    m_closing = Closing::Indent;
    accept();
}

void frmIndent::DeleteIndent()
{
    m_closing = Closing::DeleteIndent;
    accept();
}
