/*
 * Lists the tables in use and hands back the number of the one picked. The constructor stores each
 * table's number in its list item; the switch button, a double click and the keys caught by the
 * event filter all end in ChooseSelected, which reads that number back and accepts the dialog.
 * Copying the list collects the item texts instead and leaves the window open. A caller reads the
 * chosen number after the dialog has closed, and it is still -1 after a cancel.
 */
#include "frmloadlist.h"

#include "messenger.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Where each line keeps the number of its table.
constexpr int kTableIndexRole = Qt::UserRole;
} // namespace

frmLoadList::frmLoadList(const QList<LoadedTableLine> &lines, TableIndex active, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLoadList"));
    setWindowTitle(QStringLiteral("Currently loaded tables"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstClient"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const LoadedTableLine &line : lines) {
        auto *item = new QListWidgetItem(line.text, m_list);
        item->setData(kTableIndexRole, line.index);
    }
    // This has to follow the filling, since an empty list has no row to take. Making a row current
    // also selects it here, so Enter works at once.
    m_list->setCurrentRow(LoadedTables::PreselectedRow(lines, active));

    auto *switchTo = new QPushButton(QStringLiteral("&Switch to table"), this);
    switchTo->setObjectName(QStringLiteral("cmdSwitch"));
    switchTo->setDefault(true);
    auto *clip = new QPushButton(QStringLiteral("&List to clipboard"), this);
    clip->setObjectName(QStringLiteral("cmdClipList"));
    // With auto-default on, this button would take Enter while it has the focus; off, Enter still
    // goes to the default button.
    clip->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(switchTo);
    buttons->addWidget(clip);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(switchTo, &QPushButton::clicked, this, &frmLoadList::ChooseSelected);
    connect(clip, &QPushButton::clicked, this, &frmLoadList::CopyList);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frmLoadList::ChooseSelected);
    m_list->installEventFilter(this);
    m_list->setFocus();
    resize(560, 300);
}

QStringList frmLoadList::LineTexts() const
{
    QStringList texts;
    for (int row = 0; row < m_list->count(); ++row)
        texts.append(m_list->item(row)->text());
    return texts;
}

bool frmLoadList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Without this case the list would take "-" as the start of its search by typing.
        case Qt::Key_Minus:
            // The list takes these itself, so the default button does not choose a second time.
            ChooseSelected();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLoadList::ChooseSelected()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // Without a selection the dialog stays open and the chosen number unchanged.
    if (selected.isEmpty())
        return;
    m_chosen = selected.constFirst()->data(kTableIndexRole).toInt();
    accept();
}

void frmLoadList::CopyList()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    // Takes every row, selected or not.
    clipboard->setText(LoadedTables::ClipboardText(LineTexts()));
    ShowMessage(MessageIcon::Information, LoadedTables::ClipboardMessage());
}
