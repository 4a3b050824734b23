#include "messageboxmessenger.h"

#include <QApplication>
#include <QAbstractButton>
#include <QPushButton>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton ToStandard(MessageButton b)
{
    switch (b) {
    case MessageButton::Ok:
        return QMessageBox::Ok;
    case MessageButton::Cancel:
        return QMessageBox::Cancel;
    case MessageButton::Yes:
        return QMessageBox::Yes;
    case MessageButton::No:
        return QMessageBox::No;
    case MessageButton::None:
        break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon ToIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageButton MessageBoxMessenger::Show(const MessageRequest &request)
{
    QMessageBox box(ToIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The texts end their lines with CR LF; a box shows plain LF lines.
    QString shown = request.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    for (MessageButton b : {MessageButton::Yes, MessageButton::No, MessageButton::Ok,
                            MessageButton::Cancel}) {
        if (request.buttons & static_cast<int>(b))
            box.addButton(ToStandard(b));
    }
    if (request.defaultButton != MessageButton::None)
        box.setDefaultButton(ToStandard(request.defaultButton));
    // Escape and the close box: Cancel where the box has one, Ok for a box
    // of Ok alone, and otherwise no answer at all (a Yes/No question closed
    // that way must not count as No).
    QAbstractButton *unanswered = nullptr;
    const int buttons = request.buttons;
    const bool hasCancel = buttons & static_cast<int>(MessageButton::Cancel);
    const bool okAlone = buttons == static_cast<int>(MessageButton::Ok);
    if (!hasCancel && !okAlone) {
        unanswered = box.addButton(QMessageBox::Abort);
        unanswered->hide();
        box.setEscapeButton(unanswered);
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (!clicked || clicked == unanswered)
        return unanswered ? MessageButton::None : hasCancel ? MessageButton::Cancel : MessageButton::Ok;
    const QMessageBox::StandardButton answer = box.standardButton(clicked);
    for (MessageButton b : {MessageButton::Yes, MessageButton::No, MessageButton::Ok,
                            MessageButton::Cancel}) {
        if (answer == ToStandard(b))
            return b;
    }
    return MessageButton::None;
}

void UseMessageBoxes()
{
    static MessageBoxMessenger boxes;
    SetDefaultMessenger(&boxes);
}
