#include "listerdialogstyle.h"

#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>

void ApplyListerDialogStyle(QDialog &dialog)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9.75);
    dialog.setFont(font);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setModal(true);
}

void MakeCreamBox(QLineEdit &box)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 230));
    box.setPalette(palette);
}

void CentreDialog(QDialog &dialog, bool onScreen)
{
    dialog.adjustSize();
    dialog.setFixedSize(dialog.sizeHint());
    QRect area;
    if (!onScreen && dialog.parentWidget())
        area = dialog.parentWidget()->window()->frameGeometry();
    else if (QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect frame(QPoint(), dialog.size());
        frame.moveCenter(area.center());
        dialog.move(frame.topLeft());
    }
}

NameDialogParts BuildNameDialog(QDialog &dialog, const QString &oldCaption, const QString &oldText,
                                const QString &newCaption, const QString &newText, int minimumWidth)
{
    auto *oldFrame = new QGroupBox(oldCaption, &dialog);
    auto *oldBox = new QLineEdit(oldText, oldFrame);
    oldBox->setObjectName(QStringLiteral("txtOldName"));
    oldBox->setReadOnly(true);
    oldBox->setMinimumWidth(minimumWidth);
    MakeCreamBox(*oldBox);
    (new QVBoxLayout(oldFrame))->addWidget(oldBox);
    auto *newFrame = new QGroupBox(newCaption, &dialog);
    auto *newName = new QLineEdit(newText, newFrame);
    newName->setObjectName(QStringLiteral("txtNewName"));
    MakeCreamBox(*newName);
    (new QVBoxLayout(newFrame))->addWidget(newName);

    auto *accept = new QPushButton(QStringLiteral("&Accept"), &dialog);
    accept->setObjectName(QStringLiteral("cmdAccept"));
    accept->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(oldFrame);
    layout->addWidget(newFrame);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    newName->selectAll();
    return {newName, accept};
}
