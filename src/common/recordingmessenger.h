#pragma once

#include "messenger.h"

#include <QList>
#include <QStringList>

/**
 * A messenger for tests: keeps every request and answers from a script of
 * buttons (first in, first out). With the script empty it answers the
 * default button, or Ok.
 */
class RecordingMessenger : public Messenger
{
public:
    /** Installs itself for its lifetime. */
    RecordingMessenger();
    ~RecordingMessenger() override;

    MessageButton Show(const MessageRequest &request) override;

    /** Queues the answer of the next box; MessageButton::None answers as Escape does. */
    void Answer(MessageButton button) { m_script.append(button); }

    /** The texts of the boxes shown, in order. */
    QStringList TextsShown() const;

    QList<MessageRequest> shown;

private:
    QList<MessageButton> m_script;
};
