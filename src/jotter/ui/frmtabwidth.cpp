#include "frmtabwidth.h"

#include "appstate.h"
#include "leadingnumber.h"
#include "waitpointer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <limits>

namespace {

// What a double click on the lists' entries puts into the width box, in twips.
constexpr std::array<int, 8> CentimetreWidths = {284, 567, 851, 1134, 1418, 1701, 1985, 2268};
constexpr std::array<int, 8> InchWidths = {360, 720, 1080, 1440, 1800, 2160, 2520, 2880};

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

frmTabWidth::frmTabWidth(TextControl &control, QWidget *parent)
    : QDialog(parent), m_control(control)
{
    setObjectName(QStringLiteral("frmTabWidth"));
    setWindowTitle(QStringLiteral("Set tab width"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    const auto label = [this](const QString &name, const QString &caption) {
        auto *made = new QLabel(caption, this);
        made->setObjectName(name);
        return made;
    };

    auto *label1 = label(QStringLiteral("Label1"), QStringLiteral("Current tab width"));
    m_txtTabWidth = new QLineEdit(QString::number(App().jotter.TabWidth), this);
    m_txtTabWidth->setObjectName(QStringLiteral("txtTabWidth"));
    m_txtTabWidth->setMaximumWidth(90);
    m_txtTabWidth->installEventFilter(this);
    label1->setBuddy(m_txtTabWidth);
    m_chkDeleteTabs = new QCheckBox(QStringLiteral("Delete  tabs before re-setting?"), this);
    m_chkDeleteTabs->setObjectName(QStringLiteral("chkDeleteTabs"));

    auto *lblTabType = label(QStringLiteral("lblTabType"), QStringLiteral("Type of tab"));
    m_lstTabType = MakeList(QStringLiteral("lstTabType"),
                            {QStringLiteral(" 1  Left tab"), QStringLiteral(" 2  Right tab"),
                             QStringLiteral(" 3  Centered tab"), QStringLiteral(" 4  Decimal tab")});
    lblTabType->setBuddy(m_lstTabType);
    m_lstTabsCm = MakeList(QStringLiteral("lstTabsCm"),
                           {QStringLiteral(" ½ cm"), QStringLiteral(" 1 cm"), QStringLiteral(" 1½ cm"),
                            QStringLiteral(" 2 cm"), QStringLiteral(" 2½ cm"), QStringLiteral(" 3 cm"),
                            QStringLiteral(" 3½ cm"), QStringLiteral(" 4 cm")});
    m_lstTabsIns = MakeList(QStringLiteral("lstTabsIns"),
                            {QStringLiteral(" ¼ ins"), QStringLiteral(" ½ ins"), QStringLiteral(" ¾ ins"),
                             QStringLiteral(" 1 ins"), QStringLiteral(" 1¼ ins"), QStringLiteral(" 1½ ins"),
                             QStringLiteral(" 1¾ ins"), QStringLiteral(" 2 ins")});
    connect(m_lstTabsCm, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_txtTabWidth->setText(QString::number(CentimetreWidths.at(size_t(m_lstTabsCm->row(item)))));
    });
    connect(m_lstTabsIns, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_txtTabWidth->setText(QString::number(InchWidths.at(size_t(m_lstTabsIns->row(item)))));
    });

    auto *label3 = label(QStringLiteral("Label3"), QStringLiteral("1 cm.    =   567 twips"));
    auto *label4 = label(QStringLiteral("Label4"),
                         QStringLiteral("Note: Tab settings refer only to selected text; for entire text, "
                                        "press Ctrl-A first."));
    label4->setWordWrap(true);

    auto *apply = new QPushButton(QStringLiteral("&Apply"), this);
    apply->setObjectName(QStringLiteral("cmdApply"));
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    // Enter is handled by the box and the list themselves, never by a button that had the focus once.
    apply->setAutoDefault(false);
    exit->setAutoDefault(false);
    connect(apply, &QPushButton::clicked, this, &frmTabWidth::Apply);
    connect(exit, &QPushButton::clicked, this, &frmTabWidth::Exit);

    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(label1);
    widthRow->addWidget(m_txtTabWidth);
    widthRow->addStretch(1);
    auto *lists = new QGridLayout;
    lists->addWidget(lblTabType, 0, 0);
    lists->addWidget(m_lstTabType, 1, 0, Qt::AlignTop);
    lists->addWidget(m_lstTabsCm, 0, 1, 2, 1, Qt::AlignTop);
    lists->addWidget(m_lstTabsIns, 0, 2, 2, 1, Qt::AlignTop);
    lists->setRowStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(label3);
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(widthRow);
    layout->addWidget(m_chkDeleteTabs);
    layout->addLayout(lists);
    layout->addWidget(label4);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_txtTabWidth->setFocus();
}

QListWidget *frmTabWidth::MakeList(const QString &name, const QStringList &entries)
{
    auto *list = new QListWidget(this);
    list->setObjectName(name);
    list->addItems(entries);
    list->setCurrentRow(0);
    list->setFixedSize(list->sizeHintForColumn(0) + 40, list->sizeHintForRow(0) * int(entries.size()) + 6);
    list->installEventFilter(this);
    return list;
}

TabType frmTabWidth::ChosenType() const
{
    return TabType(std::max(0, m_lstTabType->currentRow()) + 1);
}

qint32 frmTabWidth::WidthOf(const QString &text)
{
    const double value = LeadingNumber(QStringView(text)).value_or(0.0);
    if (const std::optional<qint32> width = RoundedToFit<qint32>(value))
        return *width;
    return value < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
}

void frmTabWidth::Apply()
{
    const WaitPointer hourglass; // back to the usual pointer however the setting ends
    const qint32 width = WidthOf(m_txtTabWidth->text());
    App().jotter.TabWidth = width;
    SetEvenTabStops(m_control, width, ChosenType(), m_chkDeleteTabs->isChecked());
}

void frmTabWidth::Exit()
{
    App().jotter.TabWidth = WidthOf(m_txtTabWidth->text());
    accept();
}

bool frmTabWidth::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_txtTabWidth && IsEnter(key->key())) {
        Apply();
        return true;
    }
    // Enter or minus in the kind list only confirm the entry chosen: "&Apply" sets it.
    if (watched == m_lstTabType && (IsEnter(key->key()) || key->key() == Qt::Key_Minus))
        return true;
    return QDialog::eventFilter(watched, event);
}
