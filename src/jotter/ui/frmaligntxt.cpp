#include "frmaligntxt.h"

#include "appstate.h"

#include <QKeyEvent>
#include <QListWidget>

frmAlignTxt::frmAlignTxt(QWidget *parent)
    : FormatListDialog(QStringLiteral("Align text"),
                       {QStringLiteral(" Left align text"), QStringLiteral(" Right align text"),
                        QStringLiteral(" Center text"), QStringLiteral(" Justify text")},
                       App().jotter.AlignChoice, parent)
{
    setObjectName(QStringLiteral("frmAlignTxt"));
    List()->installEventFilter(this);
    // Four entries need no more room than they take.
    List()->setFixedHeight(List()->sizeHintForRow(0) * List()->count() + 2 * List()->frameWidth() + 4);
}

void frmAlignTxt::accept()
{
    App().jotter.AlignChoice = qint16(std::max(0, List()->currentRow()));
    FormatListDialog::accept();
}

bool frmAlignTxt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Minus) {
        accept();
        return true;
    }
    return FormatListDialog::eventFilter(watched, event);
}
