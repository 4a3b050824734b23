#include "messenger.h"

#include <QtGlobal>

namespace {

/** Without windows: the text goes to the log, the default button answers. */
class LogMessenger : public Messenger
{
public:
    MessageButton Show(const MessageRequest &request) override
    {
        qWarning("%s", qUtf8Printable(request.text));
        if (request.defaultButton != MessageButton::None)
            return request.defaultButton;
        return (request.buttons & int(MessageButton::Ok)) ? MessageButton::Ok : MessageButton::None;
    }
};

Messenger *g_installed = nullptr;
Messenger *g_default = nullptr;

} // namespace

Messenger &Messages()
{
    static LogMessenger log;
    if (g_installed)
        return *g_installed;
    return g_default ? *g_default : log;
}

void SetMessenger(Messenger *messenger) { g_installed = messenger; }

void SetDefaultMessenger(Messenger *messenger) { g_default = messenger; }

MessageButton ShowMessage(MessageIcon icon, const QString &text, const QString &title,
                          MessageButtons buttons, MessageButton defaultButton)
{
    return Messages().Show({icon, text, title, buttons, defaultButton});
}
