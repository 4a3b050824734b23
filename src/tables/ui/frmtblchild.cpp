#include "frmtblchild.h"

#include "appstate.h"
#include "messenger.h"

#include <QCloseEvent>
#include <QLabel>

frmTBLchild::frmTBLchild(QWidget *parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Table Editor"));
    auto *empty = new QLabel(this);
    empty->setAutoFillBackground(true);
    empty->setBackgroundRole(QPalette::Base);
    setWidget(empty);
    resize(14310 / 15, 7575 / 15);
}

TableSlot *frmTBLchild::Table() const
{
    bool ok = false;
    const int idx = m_tag.toInt(&ok);
    return ok ? App().tables.FindSlot(idx) : nullptr;
}

bool frmTBLchild::QueryClose()
{
    if (m_closeAsked)
        return true;
    TableSlot *table = Table();
    if (table && table->TableModified) {
        const QString caption = parentWidget() && parentWidget()->window()
                                    ? parentWidget()->window()->windowTitle()
                                    : QStringLiteral("Lattica");
        const MessageButton answer = ShowMessage(
            MessageIcon::Warning,
            table->TablePath + QStringLiteral("\r\n\r\nDo you want to save this table to disk ?\r\n"),
            caption, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
        if (answer == MessageButton::Cancel)
            return false;
        if (answer == MessageButton::Yes) {
            // Saving comes with the table files; until then a Yes keeps the window.
            return false;
        }
    }
    return true;
}

void frmTBLchild::CloseAsked()
{
    m_closeAsked = true;
    close();
}

void frmTBLchild::closeEvent(QCloseEvent *event)
{
    if (!QueryClose()) {
        event->ignore();
        return;
    }
    Release();
    QMdiSubWindow::closeEvent(event);
}

void frmTBLchild::Release()
{
    bool ok = false;
    const int idx = m_tag.toInt(&ok);
    if (ok && App().tables.IsValidIndex(idx))
        App().tables.ReleaseTableSlot(idx);
}
