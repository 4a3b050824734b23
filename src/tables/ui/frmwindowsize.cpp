/*
 * Asks for one of the layouts in ViewSettings::LayoutEntries and hands the answer back through the
 * application state. The constructor clears DialogAccepted; cmdOk, a double click and the Enter
 * key caught by eventFilter all end in Choose, which stores the row and sets the flag. A caller
 * must read the flag before other code reuses it, since it is shared.
 */
#include "frmwindowsize.h"

#include "appstate.h"
#include "viewsettings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmWindowSize::frmWindowSize(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWindowSize"));
    setWindowTitle(QStringLiteral("Set screen size"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Whatever ends the dialog other than a choice is a cancel.
    App().DialogAccepted = 0;

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    List1 = new QListWidget(frame);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->addItems(ViewSettings::LayoutEntries());
    List1->setCurrentRow(0);
    List1->installEventFilter(this);
    // The whole list shows at once: no entry hides below a scroll bar.
    List1->setMinimumHeight(List1->sizeHintForRow(0) * List1->count() + 2 * List1->frameWidth() + 4);
    List1->setMinimumWidth(List1->sizeHintForColumn(0) + 2 * List1->frameWidth() + 24);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(List1);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOk, &QPushButton::clicked, this, &frmWindowSize::Choose);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        App().DialogAccepted = 0;
        reject();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmWindowSize::Choose);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // Comes after the layouts are filled, because the hint counts only what they already hold.
    setFixedSize(sizeHint());
    List1->setFocus();
}

bool frmWindowSize::eventFilter(QObject *watched, QEvent *event)
{
    // Return is the main key, Enter the one on the keypad. Returning true ends the event here, so
    // it cannot go on to the default button and run Choose a second time.
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWindowSize::Choose()
{
    // A click with Ctrl can take the selection away; the entry with the focus still counts.
    const int position = List1->currentRow();
    // Without a current row the dialog stays open and DialogAccepted keeps its 0.
    if (position < 0)
        return;
    // Rows count from 0, so the third entry stores 2; the number depends on the order of
    // LayoutEntries.
    App().WindowLayoutChoice = static_cast<qint16>(position);
    App().DialogAccepted = 1;
    accept();
}
