#pragma once

#include <QString>

/** What the system's version query reports, before any label is chosen. */
struct SystemVersion
{
    bool windows = false; ///< true on Windows, whose version numbers the labels know
    int major = 0;        ///< major version number
    int minor = 0;        ///< minor version number
    QString
        prettyName; ///< the system's own name and version, e.g. "Debian GNU/Linux 12 (bookworm)"
};

/** The launcher's version values, filled once at start-up. */
struct WindowsVersion
{
    quint16 WindowsMajorVersion = 0;
    quint16 WindowsMinorVersion = 0;
    QString WindowsVersionLabel; ///< shown in the window; may be empty
};

/**
 * The label for @p system. On Windows: 6.1 and later minors "Win 7 + later", 6.0 "Vista",
 * 5.0 "Win 2000", other 5.x "Win XP", 4.x "Win 9x / NT 4", anything else (10.0 among them)
 * no label. Any other system shows its own name and version, so the user always sees what
 * the launcher runs on.
 */
QString VersionLabel(const SystemVersion &system);

/**
 * Whether programs are started with administrator rights (the "runas" verb): on Windows
 * from major version 6 on, where older versions know no elevation. Any other system starts
 * the suite's programs plainly: a desktop program has no elevation step there.
 */
bool ElevationWanted(const SystemVersion &system);

/** Queries the running system: Windows version numbers, or here the kernel's. */
SystemVersion QuerySystemVersion();

/** Fills the launcher's version values from @p system. */
WindowsVersion DetectWindowsVersion(const SystemVersion &system);
