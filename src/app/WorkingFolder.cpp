/*
 * Makes a working folder on its first use and fills it with copies of example files: config.ini
 * and *.ptp from the top of the examples folder, *.sql from its sql sub-folder. MakeWorkingFolder
 * has copyExamples fill a hidden temporary folder beside the target. It renames that folder into
 * place only when every copy succeeded, so the target either does not exist or holds the full set.
 * A folder that already exists is returned as success untouched.
 */
#include "app/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kelvane {

namespace {

// The examples a new working folder gets, as name patterns per sub-folder.
struct ExampleFiles {
    const char* folder;
    const char* pattern;
};
// An empty folder entry means the top level of both the examples folder and the target.
constexpr ExampleFiles kExampleFiles[] = {
    {"", "config.ini"},
    {"", "*.ptp"},
    {"sql", "*.sql"},
};

// Copies the matching files; the copies are the user's to change. Empty text
// on success, else the file that could not be copied.
QString copyExamples(const QDir& examples, const QDir& target)
{
    for (const auto& files : kExampleFiles) {
        const QDir from(examples.filePath(QLatin1String(files.folder)));
        const QStringList names = from.entryList({QLatin1String(files.pattern)}, QDir::Files, QDir::Name);
        // A pattern with no matches creates no sub-folder, so the target gets no "sql" folder when
        // the examples hold no .sql file.
        if (names.isEmpty())
            continue;
        const QDir to(target.filePath(QLatin1String(files.folder)));
        if (!QDir().mkpath(to.path()))
            return to.path();
        for (const QString& name : names) {
            const QString copy = to.filePath(name);
            if (!QFile::copy(from.filePath(name), copy))
                return from.filePath(name);
            // Installed examples may be read-only, so the owner's read and write bits are added to
            // let the user edit the copy.
            QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    return {};
}

} // namespace

QString MakeWorkingFolder(const QString& folder, const QString& examples)
{
    // A relative name is resolved against the current folder, and cleanPath folds "..":
    // "work/../data" becomes "<current>/data".
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    const QFileInfo info(absolute);
    if (info.isDir())
        return {};
    if (info.exists())
        return QStringLiteral("The working folder is not a folder : ") + absolute;
    const QString cannotMake = QStringLiteral("Cannot make the working folder : ") + absolute;
    if (!QDir().mkpath(info.absolutePath()))
        return cannotMake;
    // The staging folder sits in the same parent, hidden by its leading dot, so the final rename
    // stays on one file system: "/home/u/data" is staged as "/home/u/.data-" followed by six
    // random characters.
    QTemporaryDir staging(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral("-XXXXXX"));
    if (!staging.isValid())
        return cannotMake;
    // On any failure the staging folder still has auto-removal on, so it is deleted when this
    // function returns.
    const QString failed = copyExamples(QDir(examples), QDir(staging.path()));
    if (!failed.isEmpty())
        return QStringLiteral("Cannot copy the example file : ") + failed;
    if (!QDir().rename(staging.path(), absolute))
        return QFileInfo(absolute).isDir() ? QString() : cannotMake;
    // The staged folder now lives under its final name, so auto-removal is turned off to keep the
    // destructor from acting on it.
    staging.setAutoRemove(false);
    return {};
}

} // namespace kelvane
