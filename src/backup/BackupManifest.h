#pragma once
// The manifest that ends every backup: when the set was made and, for each of
// its files, the size and a checksum (SHA-256). It is written last, after every
// table of the set is on the medium, so a set that matches its manifest is a
// whole set from one backup; a restore checks the set against it before it
// touches the database. A set without a manifest (made by an older version)
// is restored as it is.
//
// On removable media a set spread over several disks cannot be staged, so such
// a copy first leaves an unfinished manifest on each disk; only the last disk
// gets the finished one.
//
// The file is an INI file, "manifest.ini":
//   [Backup]  Time=2026-03-14 10:30:00  Finished=1
//   [Files]   company.db=8192 <64 hexadecimal digits>
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvane {

struct ManifestEntry {
    QString name;
    qint64 size = 0;
    QByteArray checksum; // SHA-256, lower-case hexadecimal
};

class BackupManifest {
public:
    static inline const QString FileName = QStringLiteral("manifest.ini");

    QDateTime time;
    bool finished = true;
    QList<ManifestEntry> entries;

    const ManifestEntry* find(const QString& name) const;
    // The text of the file.
    QByteArray contents() const;

    // Writes the manifest into the folder in one piece, flushed to the medium;
    // false when it could not be written.
    bool write(const QString& folder) const;

    enum class ReadResult { Missing, Unreadable, Read };
    // Reads the folder's manifest into manifest; Unreadable also for a file
    // that is not a manifest.
    static ReadResult read(const QString& folder, BackupManifest& manifest);

    // The checksum of a file's contents; nothing when it cannot be read.
    static std::optional<QByteArray> checksumOf(const QString& path);
};

// A set of files checked against its folder's manifest.
struct ManifestCheck {
    enum Result {
        NoManifest, // an older backup: restored as it is
        Whole,      // every file is there and matches
        Unreadable, // there is a manifest, but it cannot be read
        Unfinished, // the backup was not finished, or this disk is not its last
        Missing,    // file is not in the set or not in the folder
        Mixed,      // file differs from the one the backup wrote
    };
    Result result = NoManifest;
    QString file;
    QDateTime time; // when the set was made, when known

    // True when the set may be restored.
    bool restorable() const { return result == NoManifest || result == Whole; }
};

ManifestCheck CheckAgainstManifest(const QString& folder, const QStringList& files);

// What the user is told about a set that may not be restored (the folder as
// shown); empty when it may be.
QString ManifestProblem(const ManifestCheck& check, const QString& folder);

} // namespace kelvane
