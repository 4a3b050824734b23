#pragma once

#include <QString>

/** The icon a message box shows. */
enum class MessageIcon { None, Information, Warning, Error, Question };

/** Buttons of a message box; also the answer a box returns. */
enum class MessageButton { None = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };

/** A set of buttons, e.g. Yes | No | Cancel. */
using MessageButtons = int;
inline MessageButtons operator|(MessageButton a, MessageButton b)
{
    return static_cast<int>(a) | static_cast<int>(b);
}
inline MessageButtons operator|(MessageButtons a, MessageButton b) { return a | static_cast<int>(b); }

/** One message box as a caller asks for it. */
struct MessageRequest
{
    MessageIcon icon = MessageIcon::None;
    QString text;
    QString title;
    MessageButtons buttons = static_cast<int>(MessageButton::Ok);
    MessageButton defaultButton = MessageButton::None;
};

/**
 * Every message box of the program goes through this interface. The real
 * one shows a box; tests install a recorder that answers from a script and
 * keeps the exact texts.
 */
class Messenger
{
public:
    virtual ~Messenger() = default;
    /**
     * Shows the box modally and returns the button pressed. Escape or the
     * close box give Cancel when the box has it, Ok for a box of Ok alone,
     * and None (no answer) otherwise.
     */
    virtual MessageButton Show(const MessageRequest &request) = 0;
};

/** The messenger in use; a message-box messenger unless a test installed another. */
Messenger &Messages();

/** Installs @p messenger (not owned); nullptr goes back to message boxes. */
void SetMessenger(Messenger *messenger);

/**
 * Makes @p messenger (not owned) the one in use while none is installed: a
 * program with windows gives its message boxes here at start. Without one,
 * messages go to the log and are answered with their default button.
 */
void SetDefaultMessenger(Messenger *messenger);

/** Shorthand: shows a box and returns the answer. */
MessageButton ShowMessage(MessageIcon icon, const QString &text, const QString &title = {},
                          MessageButtons buttons = static_cast<int>(MessageButton::Ok),
                          MessageButton defaultButton = MessageButton::None);
