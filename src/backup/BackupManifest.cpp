/*
 * Reads, writes and checks the manifest of a backup folder. The manifest is an INI text with Time
 * and Finished under [Backup], and one "name=size checksum" line per file under [Files], the
 * checksum being hex SHA-256. write saves it whole under a temporary name and renames it into
 * place. read is strict: any malformed file line makes the whole manifest Unreadable.
 * CheckAgainstManifest compares the listed files on disk by size, then by checksum, and stops at
 * the first problem; ManifestProblem turns that result into the user's message.
 */
#include "backup/BackupManifest.h"

#include "platform/IniFile.h"
#include "platform/Ui.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <unistd.h>

namespace kelvane {

namespace {

const QString BackupSection = QStringLiteral("Backup");
const QString FilesSection = QStringLiteral("Files");
// Second precision; text in any other form reads back as an invalid QDateTime.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

} // namespace

// A linear search returning the first entry with that exact, case-sensitive name, or null.
const ManifestEntry* BackupManifest::find(const QString& name) const
{
    for (const ManifestEntry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

QByteArray BackupManifest::contents() const
{
    // CRLF line endings and Finished as "1" or "0"; a 4096-byte file "a.dat" gives the line
    // "a.dat=4096 " followed by its hex checksum.
    QByteArray text = "[Backup]\r\nTime=" + time.toString(TimeFormat).toUtf8() + "\r\nFinished="
                      + (finished ? "1" : "0") + "\r\n\r\n[Files]\r\n";
    for (const ManifestEntry& entry : entries)
        text += entry.name.toUtf8() + '=' + QByteArray::number(entry.size) + ' ' + entry.checksum + "\r\n";
    return text;
}

bool BackupManifest::write(const QString& folder) const
{
    // Written whole under a temporary name, flushed, then renamed into place.
    const QString path = folder + FileName;
    QFile output(path + QStringLiteral(".new"));
    const QByteArray text = contents();
    // Each step runs only if the one before succeeded; fsync puts the text on disk before the
    // rename can make it the manifest.
    const bool written = output.open(QIODevice::WriteOnly | QIODevice::Truncate) && output.write(text) == text.size()
                         && output.flush() && ::fsync(output.handle()) == 0;
    output.close();
    if (!written
        || ::rename(QFile::encodeName(output.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        output.remove();
        return false;
    }
    return true;
}

BackupManifest::ReadResult BackupManifest::read(const QString& folder, BackupManifest& manifest)
{
    const QString path = folder + FileName;
    const QFileInfo info(path);
    // A dangling symbolic link does not count as missing; it falls through and fails as
    // Unreadable.
    if (!info.exists() && !info.isSymLink())
        return ReadResult::Missing;
    const IniFile file(path);
    if (file.status() != IniFile::Status::Loaded || !file.hasSection(BackupSection))
        return ReadResult::Unreadable;
    // The output is reset before filling, so no earlier entries carry over into a successful read.
    manifest = BackupManifest{};
    manifest.time = QDateTime::fromString(file.readString(BackupSection, QStringLiteral("Time"), QString()), TimeFormat);
    manifest.finished = file.readBool(BackupSection, QStringLiteral("Finished"), false);
    for (const QString& name : file.keys(FilesSection)) {
        // Spaces split the value, and runs of spaces are skipped: "4096 ab12" gives size 4096 and
        // checksum "ab12". Anything but exactly two parts, a non-integer size or a negative one
        // makes the manifest Unreadable.
        const QStringList parts = file.readString(FilesSection, name, QString()).split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        const qint64 size = parts.value(0).toLongLong(&ok);
        if (parts.size() != 2 || !ok || size < 0)
            return ReadResult::Unreadable;
        manifest.entries.append({name, size, parts[1].toLatin1().toLower()});
    }
    return ReadResult::Read;
}

std::optional<QByteArray> BackupManifest::checksumOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The whole file is read through the hash; a read error gives nullopt rather than a partial
    // checksum.
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

ManifestCheck CheckAgainstManifest(const QString& folder, const QStringList& files)
{
    BackupManifest manifest;
    ManifestCheck check;
    switch (BackupManifest::read(folder, manifest)) {
    case BackupManifest::ReadResult::Missing:
        // With no manifest the check keeps its default result and no time.
        return check;
    case BackupManifest::ReadResult::Unreadable:
        check.result = ManifestCheck::Unreadable;
        return check;
    case BackupManifest::ReadResult::Read:
        break;
    }
    check.time = manifest.time;
    // An unfinished backup is refused before any file is looked at.
    if (!manifest.finished) {
        check.result = ManifestCheck::Unfinished;
        return check;
    }
    for (const QString& name : files) {
        // Set before the tests so that a Missing or Mixed result names the file that failed.
        check.file = name;
        const ManifestEntry* entry = manifest.find(name);
        const QFileInfo info(folder + name);
        if (!entry || !info.isFile()) {
            check.result = ManifestCheck::Missing;
            return check;
        }
        // The size is compared first; the checksum is computed only when the sizes match. A file
        // that cannot be hashed gives nullopt, which never equals the stored checksum, so it
        // counts as Mixed.
        if (info.size() != entry->size || BackupManifest::checksumOf(folder + name) != entry->checksum) {
            check.result = ManifestCheck::Mixed;
            return check;
        }
    }
    // A whole set names no file.
    check.file.clear();
    check.result = ManifestCheck::Whole;
    return check;
}

QString ManifestProblem(const ManifestCheck& check, const QString& folder)
{
    const QString nothingRestored = QStringLiteral("Nothing has been restored.");
    switch (check.result) {
    // These results need no message, so both give empty text.
    case ManifestCheck::NoManifest:
    case ManifestCheck::Whole:
        break;
    case ManifestCheck::Unreadable:
        return paragraphs(QStringLiteral("The list of files of the backup in : ") + folder
                              + QStringLiteral(" cannot be read, so the backup cannot be checked."),
                          nothingRestored);
    case ManifestCheck::Unfinished:
        return paragraphs(QStringLiteral("The backup in : ") + folder
                              + QStringLiteral(" was not finished, or is only part of a backup spread over several disks."),
                          nothingRestored);
    case ManifestCheck::Missing:
        return paragraphs(QStringLiteral("The backup in : ") + folder + QStringLiteral(" is incomplete: ") + check.file
                              + QStringLiteral(" is missing."),
                          nothingRestored);
    case ManifestCheck::Mixed:
        return paragraphs(QStringLiteral("The backup in : ") + folder + QStringLiteral(" is a mix of two backups: ")
                              + check.file + QStringLiteral(" is not the one this backup wrote."),
                          nothingRestored);
    }
    return {};
}

} // namespace kelvane
