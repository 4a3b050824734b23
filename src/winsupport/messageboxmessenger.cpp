#include "messageboxmessenger.h"

#include <QApplication>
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
    const int answer = box.exec();
    for (MessageButton b : {MessageButton::Yes, MessageButton::No, MessageButton::Ok,
                            MessageButton::Cancel}) {
        if (answer == ToStandard(b))
            return b;
    }
    // Closed with Escape or the close box: the box's escape button, else Cancel.
    return (request.buttons & static_cast<int>(MessageButton::Cancel)) ? MessageButton::Cancel
                                                                        : MessageButton::Ok;
}
