#pragma once
// Drives for tests: each folder prefix can be given a kind, a free space and a
// total size; folders under no prefix are a large fixed disk. A floppy is a
// Removable drive of a chosen size; with `measured` its free space is its size
// less the space the files now under its folder take (in whole blocks), so it
// fills up as files are copied onto it, and emptying the folder "swaps" the disk.
#include "platform/Drives.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

namespace kelvane {

struct ScriptedDrive {
    DriveKind kind = DriveKind::Fixed;
    qint64 free = qint64(1) << 40;
    qint64 total = qint64(1) << 41;
    // Free space = total less the whole blocks of the files under the drive's folder.
    bool measured = false;
    // The unit of space: 1 counts bytes.
    qint64 block = 1;

    static ScriptedDrive floppy(qint64 capacity) { return {DriveKind::Removable, capacity, capacity, true}; }
    static ScriptedDrive full() { return {DriveKind::Fixed, 0, qint64(1) << 30, false}; }
    static ScriptedDrive cdRom() { return {DriveKind::CdRom, 0, 650 * 1024 * 1024, false}; }
};

class ScriptedDrives : public Drives {
public:
    // Folder prefix (ending in '/') -> drive; the longest matching prefix wins.
    QMap<QString, ScriptedDrive> drives;
    QStringList removable;

    DriveKind kind(const QString& folder) const override { return find(folder).kind; }
    qint64 totalSize(const QString& folder) const override { return find(folder).total; }
    qint64 blockSize(const QString& folder) const override { return find(folder).block; }
    QStringList removableMounts() const override { return removable; }

    qint64 freeSpace(const QString& folder) const override
    {
        QString prefix;
        const ScriptedDrive drive = find(folder, &prefix);
        if (!drive.measured)
            return drive.free;
        qint64 used = 0;
        QDirIterator it(prefix, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        const qint64 block = drive.block > 0 ? drive.block : 1;
        while (it.hasNext())
            used += (QFileInfo(it.next()).size() + block - 1) / block * block;
        return drive.total - used;
    }

private:
    ScriptedDrive find(const QString& folder, QString* prefix = nullptr) const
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
        if (prefix)
            *prefix = best;
        return drive;
    }
};

} // namespace kelvane
