#pragma once
// Drives for tests: each folder prefix can be given a kind, a free space and a
// total size; folders under no prefix are a large fixed disk.
#include "platform/Drives.h"

#include <QMap>

namespace kelvane {

struct ScriptedDrive {
    DriveKind kind = DriveKind::Fixed;
    qint64 free = qint64(1) << 40;
    qint64 total = qint64(1) << 41;
};

class ScriptedDrives : public Drives {
public:
    // Folder prefix (ending in '/') -> drive; the longest matching prefix wins.
    QMap<QString, ScriptedDrive> drives;
    QStringList removable;

    DriveKind kind(const QString& folder) const override { return find(folder).kind; }
    qint64 freeSpace(const QString& folder) const override { return find(folder).free; }
    qint64 totalSize(const QString& folder) const override { return find(folder).total; }
    QStringList removableMounts() const override { return removable; }

private:
    ScriptedDrive find(const QString& folder) const
    {
        QString best;
        ScriptedDrive drive;
        QString f = folder.endsWith('/') ? folder : folder + '/';
        for (auto it = drives.cbegin(); it != drives.cend(); ++it) {
            if (f.startsWith(it.key()) && it.key().size() > best.size()) {
                best = it.key();
                drive = it.value();
            }
        }
        return drive;
    }
};

} // namespace kelvane
