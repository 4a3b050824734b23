#include "notavailable.h"

#include "messenger.h"

void ShowNotAvailableYet()
{
    ShowMessage(MessageIcon::Information, QStringLiteral("This command is not available yet."),
                QStringLiteral("Lattica"));
}
