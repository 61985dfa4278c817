/*
 * Answers the Drives questions on Linux from the kernel's mount table and from sysfs. A folder is
 * first walked up to its nearest existing folder, then matched to the mount entry whose mount
 * point holds it. The entry's file-system type decides network, CD-ROM or other; for the rest, the
 * device's removable flag in sysfs decides removable or fixed. Space figures come from statvfs on
 * that same nearest folder, and the mount table is read afresh on every call, from the path given
 * to the constructor.
 */
#include "platform/LinuxDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/statvfs.h>

namespace kelvane {

namespace {

const QSet<QString>& networkFileSystems()
{
    // Function-local statics are built once, on first use, and shared by every later call.
    static const QSet<QString> types{
        QStringLiteral("nfs"),       QStringLiteral("nfs4"),          QStringLiteral("cifs"),
        QStringLiteral("smb3"),      QStringLiteral("smbfs"),         QStringLiteral("sshfs"),
        QStringLiteral("fuse.sshfs"), QStringLiteral("9p"),           QStringLiteral("afs"),
        QStringLiteral("ceph"),      QStringLiteral("glusterfs"),     QStringLiteral("fuse.glusterfs"),
        QStringLiteral("davfs"),     QStringLiteral("fuse.davfs2"),   QStringLiteral("ncpfs"),
        QStringLiteral("coda"),      QStringLiteral("lustre"),        QStringLiteral("fuse.rclone"),
    };
    return types;
}

const QSet<QString>& cdRomFileSystems()
{
    static const QSet<QString> types{QStringLiteral("iso9660"), QStringLiteral("udf")};
    return types;
}

// Kernel views and control file systems: nothing to back up onto.
const QSet<QString>& pseudoFileSystems()
{
    static const QSet<QString> types{
        QStringLiteral("proc"),      QStringLiteral("sysfs"),      QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),    QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),
        QStringLiteral("securityfs"), QStringLiteral("debugfs"),   QStringLiteral("tracefs"),
        QStringLiteral("pstore"),    QStringLiteral("bpf"),        QStringLiteral("configfs"),
        QStringLiteral("fusectl"),   QStringLiteral("mqueue"),     QStringLiteral("hugetlbfs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("autofs"),   QStringLiteral("efivarfs"),
        QStringLiteral("selinuxfs"), QStringLiteral("rpc_pipefs"), QStringLiteral("nsfs"),
    };
    return types;
}

// mountinfo writes blanks, tabs, newlines and backslashes as \ooo.
QString unescape(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    // Example: "My\040Disk" gives "My Disk". A backslash without three octal digits after it is
    // copied as it is. The bytes are decoded as UTF-8 only after joining, so escaped bytes of one
    // multibyte character combine.
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

struct StatVfs {
    // -1 in a field is the "unknown" the interface returns when the query fails.
    qint64 free = -1;
    qint64 total = -1;
    qint64 block = -1;
};

StatVfs statFolder(const QString& folder)
{
    // Querying the nearest existing folder lets a folder not yet made report the medium it would
    // be created on.
    const QString existing = LinuxDrives::nearestExistingFolder(folder);
    if (existing.isEmpty())
        return {};
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(existing).constData(), &info) != 0)
        return {};
    // f_frsize is the unit the block counts are in, with f_bsize used when it is 0; f_bavail
    // counts the blocks unprivileged users may use. Example: 1000 available blocks of 4096 bytes
    // give 4096000 free bytes.
    const qint64 unit = info.f_frsize ? qint64(info.f_frsize) : qint64(info.f_bsize);
    return {qint64(info.f_bavail) * unit, qint64(info.f_blocks) * unit, unit};
}

} // namespace

LinuxDrives::LinuxDrives(QString mountInfoPath, QString sysRoot)
    : mountInfoPath_(std::move(mountInfoPath)), sysRoot_(std::move(sysRoot))
{
}

std::vector<MountEntry> LinuxDrives::parseMountInfo(const QByteArray& text)
{
    // id parent major:minor root mount-point options [optional...] - type source super-options
    std::vector<MountEntry> result;
    for (const QByteArray& line : text.split('\n')) {
        // simplified() collapses runs of blanks so that split gives one field per column; an empty
        // line becomes a single empty field and is skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The optional fields vary in number, so type and source are found from the "-" separator:
        // at least six fields (id to options) must come before it and two after it.
        const int separator = fields.indexOf(QByteArray("-"));
        if (fields.size() < 6 || separator < 6 || separator + 2 >= fields.size())
            continue;
        // Example: "8:1" gives major 8 and minor 1; a field without exactly one colon skips the
        // line.
        const QList<QByteArray> device = fields[2].split(':');
        if (device.size() != 2)
            continue;
        MountEntry entry;
        entry.major = device[0].toInt();
        entry.minor = device[1].toInt();
        entry.mountPoint = unescape(fields[4]);
        entry.fsType = unescape(fields[separator + 1]);
        entry.source = unescape(fields[separator + 2]);
        // Entries whose unescaped mount point is not absolute are left out.
        if (!entry.mountPoint.startsWith('/'))
            continue;
        result.push_back(entry);
    }
    return result;
}

std::vector<MountEntry> LinuxDrives::mounts() const
{
    QFile file(mountInfoPath_);
    // An unreadable table gives no entries, so kind() reports Other and removableMounts() an empty
    // list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseMountInfo(file.readAll());
}

QString LinuxDrives::nearestExistingFolder(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // A relative folder is taken from the current directory. Example: with only /media/usb
    // existing, "/media/usb/new/sub" walks up to /media/usb. The canonical form resolves links so
    // that it compares with mount points; an existing file gives its folder.
    QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    while (!path.isEmpty()) {
        const QFileInfo info(path);
        if (info.exists())
            return info.isDir() ? info.canonicalFilePath() : QFileInfo(info.absolutePath()).canonicalFilePath();
        // "/" is its own parent, so the walk stops there; with nothing found the result is empty.
        if (path == QStringLiteral("/"))
            break;
        path = QFileInfo(path).absolutePath();
    }
    return {};
}

std::optional<MountEntry> LinuxDrives::mountHolding(const std::vector<MountEntry>& mounts,
                                                    const QString& path)
{
    // Root holds every path, and the '/' after the point keeps "/mnt/a" from holding "/mnt/ab".
    // The longest point wins, and a later entry on a point of equal length replaces an earlier
    // one. Example: "/" and "/media/usb" both hold "/media/usb/x"; the second is chosen.
    std::optional<MountEntry> best;
    for (const MountEntry& mount : mounts) {
        const QString& point = mount.mountPoint;
        const bool holds = point == QStringLiteral("/") || path == point
                           || path.startsWith(point + '/');
        // A later mount on the same point covers the earlier one.
        if (holds && (!best || point.size() >= best->mountPoint.size()))
            best = mount;
    }
    return best;
}

bool LinuxDrives::isRemovableDevice(const MountEntry& mount) const
{
    QString device;
    // Under sysfs, /dev/block/MAJOR:MINOR leads to the device's folder; major 0 marks file systems
    // with no block device of their own.
    if (mount.major != 0)
        device = QStringLiteral("%1/dev/block/%2:%3").arg(sysRoot_).arg(mount.major).arg(mount.minor);
    if ((device.isEmpty() || !QFileInfo::exists(device)) && mount.source.startsWith(QStringLiteral("/dev/"))) {
        // fuseblk and the like show no device numbers; their source names the device.
        const QString node = QFileInfo(mount.source).canonicalFilePath();
        // The source is resolved through links to the real device node, whose file name is then
        // looked up under class/block.
        if (!node.isEmpty())
            device = sysRoot_ + QStringLiteral("/class/block/") + QFileInfo(node).fileName();
    }
    if (device.isEmpty())
        return false;
    // Resolving the link gives the real sysfs folder; when it holds a "partition" file, its parent
    // folder is the disk.
    QString folder = QFileInfo(device).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    // A partition's removable flag is its disk's.
    if (QFileInfo::exists(folder + QStringLiteral("/partition")))
        folder = QFileInfo(folder).absolutePath();
    // A missing or unreadable flag counts as not removable, so such a device is reported Fixed.
    QFile flag(folder + QStringLiteral("/removable"));
    if (!flag.open(QIODevice::ReadOnly))
        return false;
    return flag.readAll().trimmed() == "1";
}

DriveKind LinuxDrives::kindOf(const MountEntry& mount) const
{
    // The type lists are checked before the sysfs flag, so a CD file system is CdRom even on a
    // removable device, and a network mount is never checked for a device.
    if (networkFileSystems().contains(mount.fsType))
        return DriveKind::Network;
    if (cdRomFileSystems().contains(mount.fsType))
        return DriveKind::CdRom;
    if (pseudoFileSystems().contains(mount.fsType))
        return DriveKind::Other;
    return isRemovableDevice(mount) ? DriveKind::Removable : DriveKind::Fixed;
}

DriveKind LinuxDrives::kind(const QString& folder) const
{
    const QString existing = nearestExistingFolder(folder);
    // No existing folder, or no mount holding it, gives Other.
    if (existing.isEmpty())
        return DriveKind::Other;
    const auto mount = mountHolding(mounts(), existing);
    return mount ? kindOf(*mount) : DriveKind::Other;
}

qint64 LinuxDrives::freeSpace(const QString& folder) const
{
    return statFolder(folder).free;
}

qint64 LinuxDrives::totalSize(const QString& folder) const
{
    return statFolder(folder).total;
}

qint64 LinuxDrives::blockSize(const QString& folder) const
{
    return statFolder(folder).block;
}

QStringList LinuxDrives::removableMounts() const
{
    QStringList points;
    for (const MountEntry& mount : mounts()) {
        // CD file systems are not excluded here, so a mounted disc on a device flagged removable
        // is listed.
        if (networkFileSystems().contains(mount.fsType) || pseudoFileSystems().contains(mount.fsType))
            continue;
        if (!isRemovableDevice(mount))
            continue;
        // Each point ends in '/'; the same point is listed once, in table order, so the first
        // removable mount stays first.
        const QString point = mount.mountPoint.endsWith('/') ? mount.mountPoint : mount.mountPoint + '/';
        if (!points.contains(point))
            points << point;
    }
    return points;
}

} // namespace kelvane
