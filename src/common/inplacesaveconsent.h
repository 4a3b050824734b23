#pragma once

#include <QString>

/**
 * The user's yes to overwriting one file in place, for as long as the object
 * lives. WriteFileSafely refuses to write a file in place when its folder
 * takes no temporary file, unless such a consent for that file is alive. Made
 * on the GUI thread before the save starts; the save may run on any thread.
 */
class InPlaceSaveConsent
{
public:
    /** Allows the in-place save of @p path (its links followed) until destroyed. */
    explicit InPlaceSaveConsent(const QString &path);
    ~InPlaceSaveConsent();
    InPlaceSaveConsent(const InPlaceSaveConsent &) = delete;
    InPlaceSaveConsent &operator=(const InPlaceSaveConsent &) = delete;

private:
    QString m_target;
};

/** Whether a consent alive now allows writing @p target (a path as SaveTarget gives it) in place.
 */
bool InPlaceSaveAllowed(const QString &target);
