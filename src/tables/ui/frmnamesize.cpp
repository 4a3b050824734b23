/*
 * Lets the user pick a font name, size and style for one table from three lists. MakeList builds
 * each list at the table's stored position and wires its double click and keys, so that these and
 * the button all lead to Apply. Apply passes the three row numbers to GridLook::ApplyFontChoice,
 * which works on the table, and then closes.
 */
#include "frmnamesize.h"

#include "gridlook.h"
#include "tableslot.h"
#include "twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The table is borrowed, not owned: it must outlive the dialog's use, because Apply writes through
// the pointer.
frmNameSize::frmNameSize(TableSlot *table, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_table(table)
{
    setObjectName(QStringLiteral("frmNameSize"));
    setWindowTitle(QStringLiteral("Set font name and size"));
    setModal(true);
    QFont face(QStringLiteral("Segoe UI"));
    face.setPointSizeF(9.75);
    setFont(face);
    // A twip is 1/1440 inch, so at 96 dpi this comes to 387 by 204 pixels.
    setFixedSize(Twips::ToPixels(5805), Twips::ToPixels(3060));

    lstName = MakeList(QStringLiteral("lstName"), GridLook::FontNameEntries(),
                       table ? table->TableFontNameIndex : 0);
    lstSize = MakeList(QStringLiteral("lstSize"), GridLook::FontSizeEntries(),
                       table ? table->TableFontSizeIndex : 0);
    lstAttr = MakeList(QStringLiteral("lstAttr"), GridLook::FontStyleEntries(),
                       table ? table->TableFontStyle : 0);

    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdApply, &QPushButton::clicked, this, &frmNameSize::Apply);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *lists = new QHBoxLayout;
    lists->addWidget(lstName, 5);
    lists->addWidget(lstSize, 2);
    lists->addWidget(lstAttr, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    lstName->setFocus();
}

QListWidget *frmNameSize::MakeList(const QString &name, const QStringList &entries, int selected)
{
    auto *list = new QListWidget(this);
    list->setObjectName(name);
    list->addItems(entries);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setStyleSheet(QStringLiteral("QListWidget { background: #FFFDF4; }"));
    // A position outside the list leaves nothing selected, which Apply passes on as -1.
    if (selected >= 0 && selected < list->count()) {
        list->setCurrentRow(selected);
        list->scrollToItem(list->currentItem());
    }
    connect(list, &QListWidget::itemDoubleClicked, this, &frmNameSize::Apply);
    list->installEventFilter(this);
    return list;
}

bool frmNameSize::eventFilter(QObject *watched, QEvent *event)
{
    // MakeList installs this filter on each of the lists, so the cast accepts all three alike.
    if (event->type() == QEvent::KeyPress && qobject_cast<QListWidget *>(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Minus:
            Apply();
            // Ending the key here keeps Enter from also pressing the default button and applying a
            // second time.
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNameSize::Apply()
{
    if (m_table) {
        // The selection is tested first because a list can have a current row that is not
        // selected, for instance after Ctrl+click takes the selection away.
        const auto row = [](const QListWidget *list) {
            return list->selectedItems().isEmpty() ? -1 : list->currentRow();
        };
        GridLook::ApplyFontChoice(*m_table, row(lstName), row(lstSize), row(lstAttr));
        m_applied = true;
    }
    // Accepts without a table too; only Applied() tells whether anything was written.
    accept();
}
