#pragma once

#include "messenger.h"

/** Shows each message as a modal QMessageBox over the active window. */
class MessageBoxMessenger : public Messenger
{
public:
    MessageButton Show(const MessageRequest &request) override;
};

/** Makes message boxes the program's way of showing messages (call once at start). */
void UseMessageBoxes();
