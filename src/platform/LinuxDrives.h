#pragma once
// Drives on Linux. A folder lives on the mount with the longest mount point
// that holds it (the nearest existing ancestor of the folder is asked, so a
// folder that is still to be created is judged by where it will be). The mount's
// file-system type tells network and CD-ROM media apart; otherwise the block
// device's removable flag in sysfs tells a removable medium from a fixed one.
#include "platform/Drives.h"

#include <QString>
#include <optional>
#include <vector>

namespace kelvane {

// One line of /proc/self/mountinfo.
struct MountEntry {
    QString mountPoint; // unescaped, no trailing '/' except for the root
    QString fsType;
    QString source;
    int major = 0;
    int minor = 0;
};

class LinuxDrives : public Drives {
public:
    // The paths are those of the running system; tests give a mount table and
    // a sysfs tree of their own.
    explicit LinuxDrives(QString mountInfoPath = QStringLiteral("/proc/self/mountinfo"),
                         QString sysRoot = QStringLiteral("/sys"));

    DriveKind kind(const QString& folder) const override;
    qint64 freeSpace(const QString& folder) const override;
    qint64 totalSize(const QString& folder) const override;
    qint64 blockSize(const QString& folder) const override;
    QStringList removableMounts() const override;

    // The mount table, in the order the system lists it.
    std::vector<MountEntry> mounts() const;
    // The mount holding the path (an absolute path of an existing folder);
    // nullopt when none does.
    static std::optional<MountEntry> mountHolding(const std::vector<MountEntry>& mounts,
                                                  const QString& path);
    // Parses mountinfo text; malformed lines are skipped.
    static std::vector<MountEntry> parseMountInfo(const QByteArray& text);
    // The nearest existing ancestor of the folder (the folder itself when it
    // exists), absolute and with symbolic links resolved; empty when none.
    static QString nearestExistingFolder(const QString& folder);

private:
    DriveKind kindOf(const MountEntry& mount) const;
    bool isRemovableDevice(const MountEntry& mount) const;

    QString mountInfoPath_;
    QString sysRoot_;
};

} // namespace kelvane
