#include "messenger.h"

#include "messageboxmessenger.h"

namespace {
Messenger *g_installed = nullptr;
}

Messenger &Messages()
{
    static MessageBoxMessenger boxes;
    return g_installed ? *g_installed : boxes;
}

void SetMessenger(Messenger *messenger) { g_installed = messenger; }

MessageButton ShowMessage(MessageIcon icon, const QString &text, const QString &title,
                          MessageButtons buttons, MessageButton defaultButton)
{
    return Messages().Show({icon, text, title, buttons, defaultButton});
}

void ShowNotAvailableYet()
{
    ShowMessage(MessageIcon::Information, QStringLiteral("This command is not available yet."),
                QStringLiteral("Lattica"));
}
