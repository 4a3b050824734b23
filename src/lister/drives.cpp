/*
 * Lists the places a user can browse, each with a type, a label and a display text. ListDrives
 * collects the root folders and MakeEntry describes each one through ReadDriveInfo, which asks
 * QStorageInfo for the volume behind the folder. The type text doubles as a key: TypeTextOf
 * produces it, while KindOf and LabelOf compare against the same words, so a changed word has to
 * change in all of them.
 */
#include "drives.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

namespace {

const QLatin1String kNoLabel("no label");
const QLatin1String kNotReady("not ready");

bool IsNetworkFilesystem(const QByteArray &type)
{
    static const char *const kTypes[] = {
        "nfs",        "nfs4",  "cifs",  "smb3",        "smbfs",     "ncpfs", "afs",        "9p",
        "fuse.sshfs", "sshfs", "davfs", "fuse.davfs2", "glusterfs", "ceph",  "fuse.rclone"};
    for (const char *known : kTypes) {
        // The whole name has to match, which is why variants such as "nfs" and "nfs4" have entries
        // of their own.
        if (type == known)
            return true;
    }
    return false;
}

bool IsOpticalFilesystem(const QByteArray &type, const QByteArray &device)
{
    return type == "iso9660" || type == "udf" || device.startsWith("/dev/sr") ||
           device.startsWith("/dev/cdrom");
}

bool IsRamFilesystem(const QByteArray &type)
{
    return type == "tmpfs" || type == "ramfs";
}

/** The kernel's block device name of @p device ("/dev/sdb1" gives "sdb"), empty when none. */
QString BlockDeviceOf(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return QString();
    QString name = QFile::decodeName(device.mid(5));
    // Device mapper volumes and other names in subfolders get no block device, so
    // IsRemovableDevice judges them by mount point alone.
    if (name.startsWith(QLatin1String("mapper/")) || name.contains(QLatin1Char('/')))
        return QString();
    // A partition lists itself under its disk: /sys/class/block/sdb1/.. is the disk.
    const QString partition =
        QStringLiteral("/sys/class/block/") + name + QStringLiteral("/partition");
    if (QFile::exists(partition)) {
        // Following the link in sysfs also works where cutting off digits would not: "nvme0n1p1"
        // gives "nvme0n1". The canonical path resolves the link before it applies "..".
        const QString disk =
            QDir(QStringLiteral("/sys/class/block/") + name + QStringLiteral("/.."))
                .canonicalPath();
        return disk.section(QLatin1Char('/'), -1);
    }
    return name;
}

bool IsRemovableDevice(const QByteArray &device, const QString &root)
{
    // The mount point is checked first: desktop systems mount plugged-in media under these
    // folders, and this works even when no block device can be named.
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))
        return true;
    const QString block = BlockDeviceOf(device);
    if (block.isEmpty())
        return false;
    QFile flag(QStringLiteral("/sys/block/") + block + QStringLiteral("/removable"));
    // The kernel's flag file holds "1" for removable media; a file that cannot be opened counts as
    // not removable.
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

/** The type text of a mounted volume, by the words of the drive table. */
QString TypeTextOf(const QStorageInfo &volume)
{
    if (!volume.isValid())
        return QStringLiteral("Fixed");
    const QByteArray type = volume.fileSystemType();
    const QByteArray device = volume.device();
    if (IsNetworkFilesystem(type))
        return QStringLiteral("Network");
    // Optical drives are tested before removable ones because the kernel usually flags them as
    // removable too, and they would otherwise lose their "CD-ROM" text.
    if (IsOpticalFilesystem(type, device))
        return QStringLiteral("CD-ROM");
    if (IsRamFilesystem(type))
        return QStringLiteral("RAM disk");
    if (IsRemovableDevice(device, volume.rootPath()))
        return QStringLiteral("Removable");
    return QStringLiteral("Fixed");
}

/** A volume the tree shows: a real device, or a network filesystem. */
bool IsShownVolume(const QStorageInfo &volume)
{
    if (!volume.isValid())
        return false;
    const QByteArray device = volume.device();
    const QByteArray type = volume.fileSystemType();
    // Network volumes have to be accepted before the device test, since their source is typically
    // a "server:/path" and not a name under "/dev/".
    if (IsNetworkFilesystem(type))
        return true;
    if (!device.startsWith("/dev/") || device.startsWith("/dev/loop"))
        return false; // pseudo filesystems, overlays, snap images
    // The boot partitions are the system's own business.
    const QString root = volume.rootPath();
    return root != QLatin1String("/boot") && !root.startsWith(QLatin1String("/boot/"));
}

DriveKind KindOf(const QString &typeText)
{
    if (typeText == QLatin1String("Removable"))
        return DriveKind::Removable;
    if (typeText == QLatin1String("Fixed"))
        return DriveKind::Fixed;
    // "Network", "CD-ROM" and "RAM disk" all end up here.
    return DriveKind::Other;
}

QString LabelOf(const QStorageInfo &volume, const QString &typeText)
{
    const QString label = volume.isValid() ? volume.name().trimmed() : QString();
    if (!label.isEmpty())
        return label;
    // A drive without a usable disc has no name to show, so it is told apart from a readable disc
    // that merely lacks a label.
    if (typeText == QLatin1String("CD-ROM") && !volume.isReady())
        return kNotReady;
    return kNoLabel;
}

DriveEntry MakeEntry(const QString &root)
{
    const DriveInfo info = ReadDriveInfo(root);
    DriveEntry entry;
    entry.root = root;
    // A root folder without a volume name reads "/ [ no label ]".
    entry.text = root + QStringLiteral(" [ ") + info.DriveLabel + QStringLiteral(" ]");
    entry.kind = KindOf(info.DriveTypeText);
    return entry;
}

} // namespace

QList<DriveEntry> ListDrives()
{
    QList<DriveEntry> drives;
    QStringList roots;
    // The first entry for a folder wins, and the comparison is textual. That is why callers pass
    // cleaned paths: "/home/" and "/home" would otherwise count as two.
    const auto add = [&drives, &roots](const QString &root) {
        if (root.isEmpty() || roots.contains(root))
            return;
        roots.append(root);
        drives.append(MakeEntry(root));
    };
    // The root and home folders are added without the IsShownVolume filter, so they stay at the
    // top of the list whatever they are mounted from; the mounted volume "/" is then dropped as a
    // duplicate.
    add(QStringLiteral("/"));
    add(QDir::cleanPath(QDir::homePath()));
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (IsShownVolume(volume))
            add(QDir::cleanPath(volume.rootPath()));
    }
    return drives;
}

DriveInfo ReadDriveInfo(const QString &root)
{
    DriveInfo info;
    // The folder need not be a mount point: QStorageInfo finds the volume that contains it, so a
    // home folder on the system disk reports that disk's type and label.
    const QStorageInfo volume(root);
    info.DriveTypeText = TypeTextOf(volume);
    info.DriveLabel = LabelOf(volume, info.DriveTypeText);
    return info;
}
