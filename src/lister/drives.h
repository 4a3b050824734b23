#pragma once

#include <QList>
#include <QString>

/** What picture a drive gets in the folder tree. */
enum class DriveKind
{
    Removable,
    Fixed,
    Other
};

/** One root of the folder tree. */
struct DriveEntry
{
    /** The folder the drive stands for ("/", the home folder, a mount point). */
    QString root;
    /** root + " [ " + label + " ]". */
    QString text;
    DriveKind kind = DriveKind::Fixed;
};

/**
 * "/" first, then the home folder, then mounted volumes of real devices and network
 * filesystems (QStorageInfo). text = root + " [ " + label + " ]", label "no label" when none.
 */
QList<DriveEntry> ListDrives();

/** The label and the type of a volume. */
struct DriveInfo
{
    QString DriveLabel;
    QString DriveTypeText;
};

/**
 * The label and type text ("Unknown", "Removable", "Fixed", "Network", "CD-ROM",
 * "RAM disk") of the volume at @p root. The label is "not ready" for a CD drive without
 * a disc, "no label" for any other volume without one; the type "Fixed" when it cannot
 * be read.
 */
DriveInfo ReadDriveInfo(const QString &root);
