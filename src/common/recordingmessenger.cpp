#include "recordingmessenger.h"

RecordingMessenger::RecordingMessenger() { SetMessenger(this); }

RecordingMessenger::~RecordingMessenger() { SetMessenger(nullptr); }

MessageButton RecordingMessenger::Show(const MessageRequest &request)
{
    shown.append(request);
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    return request.defaultButton != MessageButton::None ? request.defaultButton
                                                        : MessageButton::Ok;
}

QStringList RecordingMessenger::TextsShown() const
{
    QStringList texts;
    for (const MessageRequest &request : shown)
        texts.append(request.text);
    return texts;
}
