#pragma once
// What the operating system tells about the medium a folder lives on.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kelvane {

enum class DriveKind { Removable, Fixed, Network, CdRom, Other };

class Drives {
public:
    virtual ~Drives() = default;
    virtual DriveKind kind(const QString& folder) const = 0;
    // Free bytes available for the folder's medium; negative when unknown.
    virtual qint64 freeSpace(const QString& folder) const = 0;
    // Total bytes of the folder's medium; negative when unknown.
    virtual qint64 totalSize(const QString& folder) const = 0;
    // The unit the medium hands out space in: a file takes a whole number of
    // these. Negative when unknown.
    virtual qint64 blockSize(const QString& folder) const = 0;
    // Mount points of the mounted removable media, first first (the "floppy").
    virtual QStringList removableMounts() const = 0;
};

} // namespace kelvane
