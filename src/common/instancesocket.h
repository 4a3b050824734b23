#pragma once

#include <QString>

/**
 * The local socket through which a running @p program (a short lower-case
 * name) is found by its next start: one per user, in the user's runtime
 * folder (the temporary folder when there is none).
 */
QString InstanceSocketName(const QString &program);
