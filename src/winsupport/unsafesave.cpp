#include "unsafesave.h"

#include "messenger.h"
#include "safefile.h"

UnsafeSave::UnsafeSave(const QString &path)
{
    if (!NeedsInPlaceSave(path))
        return;
    // No is the default: a save that fails half-way damages the file.
    m_allowed = ShowMessage(MessageIcon::Question, InPlaceSaveQuestion(), QString(),
                            MessageButton::Yes | MessageButton::No,
                            MessageButton::No) == MessageButton::Yes;
    if (m_allowed)
        m_consent.emplace(path);
}

QString InPlaceSaveQuestion()
{
    return QStringLiteral(
        "The folder of this file does not allow a safe save. Overwrite the file in "
        "place? If the save fails half-way, the file is damaged.");
}
