#pragma once

#include "inplacesaveconsent.h"

#include <QString>

#include <optional>

/**
 * The question before a save that can only overwrite its file in place (the
 * file's folder takes no temporary file). Made before the save: it asks when
 * NeedsInPlaceSave says so, and on Yes allows the in-place save of that file
 * for as long as it lives; keep it alive across the save.
 */
class UnsafeSave
{
public:
    /** Asks about a save of @p path when that save would have to overwrite it in place. */
    explicit UnsafeSave(const QString &path);

    /** False when the user said No: the save must not happen. */
    bool Allowed() const { return m_allowed; }

private:
    bool m_allowed = true;
    std::optional<InPlaceSaveConsent> m_consent;
};

/** The question UnsafeSave asks. */
QString InPlaceSaveQuestion();
