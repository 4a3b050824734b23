#include "inplacesaveconsent.h"

#include "safefile.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace {

/**
 * The files the user allowed to be written in place. The consent is given on
 * the GUI thread and read by the save on its worker, hence the lock. A list,
 * not a set: two consents for one file may overlap.
 */
struct Consents
{
    QMutex lock;
    QStringList targets;
};

Consents &AllConsents()
{
    static Consents consents;
    return consents;
}

} // namespace

InPlaceSaveConsent::InPlaceSaveConsent(const QString &path) : m_target(SaveTarget(path))
{
    Consents &consents = AllConsents();
    const QMutexLocker locker(&consents.lock);
    consents.targets.append(m_target);
}

InPlaceSaveConsent::~InPlaceSaveConsent()
{
    Consents &consents = AllConsents();
    const QMutexLocker locker(&consents.lock);
    consents.targets.removeOne(m_target);
}

bool InPlaceSaveAllowed(const QString &target)
{
    Consents &consents = AllConsents();
    const QMutexLocker locker(&consents.lock);
    return consents.targets.contains(target);
}
