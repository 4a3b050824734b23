/*
 * Reads the running system's version and derives from it the label the launcher shows and whether
 * it asks for elevation. QuerySystemVersion does the asking; the other functions work purely on
 * the SystemVersion they are given, so they can be run with made-up values.
 */
#include "windowsversion.h"

#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>

QString VersionLabel(const SystemVersion &system)
{
    if (!system.windows) {
        if (!system.prettyName.isEmpty())
            return system.prettyName;
        return QStringLiteral("%1.%2").arg(system.major).arg(system.minor);
    }
    if (system.major >= 6 && system.minor >= 1)
        return QStringLiteral("Win 7 + later");
    if (system.major == 6 && system.minor == 0)
        return QStringLiteral("Vista");
    // 5.0 is Windows 2000 and 5.1/5.2 are XP and its server and 64-bit editions;
    // major 4 is NT 4 or the 95/98/ME line, which the numbers alone do not tell apart.
    if (system.major == 5)
        return system.minor == 0 ? QStringLiteral("Win 2000") : QStringLiteral("Win XP");
    if (system.major == 4)
        return QStringLiteral("Win 9x / NT 4");
    return QString();
}

bool ElevationWanted(const SystemVersion &system)
{
    // The windows flag matters because elsewhere major holds the kernel's number: a 6.1 kernel
    // must not pass for Windows 6.1.
    return system.windows && system.major >= 6;
}

SystemVersion QuerySystemVersion()
{
    SystemVersion system;
    system.prettyName = QSysInfo::prettyProductName();
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    if (os.type() == QOperatingSystemVersion::Windows) {
        system.windows = true;
        // Qt reports an unknown version part as -1, which becomes 0 here.
        system.major = std::max(os.majorVersion(), 0);
        system.minor = std::max(os.minorVersion(), 0);
        return system;
    }
    // Elsewhere the kernel's release ("6.1.0-18-amd64") is the system's version number.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = numbers.match(QSysInfo::kernelVersion());
    if (match.hasMatch()) {
        // "6.1.0-18-amd64" gives 6 and 1. A release without a second number leaves that capture
        // empty, and toInt turns it into 0.
        system.major = match.captured(1).toInt();
        system.minor = match.captured(2).toInt();
    }
    return system;
}

WindowsVersion DetectWindowsVersion(const SystemVersion &system)
{
    WindowsVersion version;
    // Clamping comes before the narrowing cast: 70000 becomes 65535, where the cast alone would
    // wrap it to 4464.
    version.WindowsMajorVersion = static_cast<quint16>(std::clamp(system.major, 0, 0xFFFF));
    version.WindowsMinorVersion = static_cast<quint16>(std::clamp(system.minor, 0, 0xFFFF));
    version.WindowsVersionLabel = VersionLabel(system);
    return version;
}
