#include "backup/BackupCommands.h"

#include "backup/FolderPaths.h"
#include "backup/TBackupForm.h"
#include "data/TDatabaseTables.h"
#include "platform/Context.h"
#include "platform/Drives.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>

namespace kelvane {

BackupCommands::BackupCommands(Context& context, TBackupForm& backupForm)
    : context_(context), form_(backupForm)
{
}

TDatabaseTables& BackupCommands::tables() const
{
    return *context_.objects.get<TDatabaseTables>();
}

bool BackupCommands::AllFilesPresent(const QString& folder)
{
    const QString path = WithTrailingSlash(folder);
    for (const QString& name : TDatabaseTables::DatabaseFiles())
        if (!QFileInfo(path + name).isFile())
            return false;
    return true;
}

void BackupCommands::BackupDatabase(const QString& destination)
{
    tables().SetTablesActive(false);
    form_.CopyFiles(tables().DatabaseFolder(), destination, TDatabaseTables::DatabaseFiles(),
                    QStringLiteral("Backing Up Database"));
}

void BackupCommands::BackupDatabaseCommand()
{
    BackupDatabase(form_.BackupFolder);
    tables().SetTablesActive(true);
}

void BackupCommands::BackupDatabaseTo()
{
    const auto folder = ChooseOtherFolder(QStringLiteral("Backup Database To"),
                                          QStringLiteral("You cannot backup to the active database directory."));
    if (!folder)
        return;
    BackupDatabase(*folder);
    tables().SetTablesActive(true);
}

void BackupCommands::RestoreDatabase()
{
    if (!context_.ui.confirm(QStringLiteral("Are you sure you want to recover your backup database ?")))
        return;
    if (!tables().DatabaseFilesPresent(form_.BackupFolder))
        return;
    RestoreFrom(form_.BackupFolder, QStringLiteral("Restoring Backup Database"));
}

void BackupCommands::RestoreFromFloppy()
{
    if (!context_.ui.confirm(
            QStringLiteral("Are you sure you want to recover the database from floppy, insert floppy disk ?")))
        return;
    const QStringList media = context_.drives.removableMounts();
    if (media.isEmpty()) {
        context_.ui.warning(QStringLiteral("No floppy disk or other removable medium is mounted."));
        return;
    }
    const QString floppy = WithTrailingSlash(media.first());
    // A disk that lacks a file (one of a set spread over several disks, say) is
    // refused before anything is touched.
    if (!tables().DatabaseFilesPresent(floppy))
        return;
    RestoreFrom(floppy, QStringLiteral("Restoring Backup Database From Floppy"));
}

void BackupCommands::RestoreDatabaseFrom()
{
    const auto folder = ChooseOtherFolder(QStringLiteral("Restore Database From"),
                                          QStringLiteral("You cannot restore from the active database directory."));
    if (!folder || !tables().DatabaseFilesPresent(*folder))
        return;
    RestoreFrom(*folder, QStringLiteral("Restoring Database From ") + *folder);
}

std::optional<QString> BackupCommands::ChooseOtherFolder(const QString& caption, const QString& refusal)
{
    const auto chosen = context_.ui.chooseFolder(caption, context_.startFolder, true);
    if (!chosen)
        return std::nullopt;
    const QString folder = WithTrailingSlash(*chosen);
    // The same folder however it is spelt: another path, "." and "..", a link.
    if (SameFolder(folder, tables().DatabaseFolder())) {
        context_.ui.information(refusal);
        return std::nullopt;
    }
    return folder;
}

bool BackupCommands::SafetyCopy()
{
    // An incomplete database gets no safety copy (the check has named the
    // first missing file); the restore goes on.
    if (!tables().DatabaseFilesPresent(tables().DatabaseFolder()))
        return false;
    BackupDatabase(form_.RestoreFolder);
    return form_.allFilesCopied();
}

void BackupCommands::RestoreFrom(const QString& source, const QString& caption)
{
    // Restoring from the safety copy itself (undoing the last restore): a new
    // safety copy would overwrite the very files about to be restored.
    const bool safetyCopyMade = !SameFolder(source, form_.RestoreFolder) && SafetyCopy();
    // No file of an open table is replaced, whether or not a safety copy was made.
    tables().SetTablesActive(false);
    form_.CopyFiles(source, tables().DatabaseFolder(), TDatabaseTables::DatabaseFiles(), caption);
    if (form_.destinationChanged() && !form_.allFilesCopied())
        OfferSafetyCopyBack(safetyCopyMade);
    tables().SetTablesActive(true);
}

void BackupCommands::OfferSafetyCopyBack(bool safetyCopyMade)
{
    const QString failed = QStringLiteral("Not every database file could be restored.");
    Ui& ui = context_.ui;
    if (!safetyCopyMade) {
        ui.warning(paragraphs(failed, QStringLiteral("There is no copy of the database as it was before the restore.")));
        return;
    }
    if (ui.message(MessageKind::Confirmation,
                   paragraphs(failed, QStringLiteral("Put back the database as it was before the restore ?")),
                   Yes | No)
        != Yes)
        return;
    form_.CopyFiles(form_.RestoreFolder, tables().DatabaseFolder(), TDatabaseTables::DatabaseFiles(),
                    QStringLiteral("Restoring Previous Database"));
    if (!form_.allFilesCopied())
        ui.warning(paragraphs(QStringLiteral("The database as it was before the restore could not be put back."),
                              QStringLiteral("Its copy is kept in : ") + form_.RestoreFolder));
}

void BackupCommands::CloseTablesBackingUp(bool backup)
{
    // Never replace the latest backup with an incomplete or missing database
    // (the program may be ending because the database could not be found).
    if (backup && AllFilesPresent(tables().DatabaseFolder()))
        BackupDatabase(form_.BackupFolder);
    else
        tables().SetTablesActive(false);
}

void BackupCommands::CloseTablesAtLogout(bool backupOnLogout)
{
    CloseTablesBackingUp(backupOnLogout);
}

void BackupCommands::CloseTablesAtExit(bool backupOnExit)
{
    CloseTablesBackingUp(backupOnExit);
}

bool BackupCommands::InstallFromFolder(const QString& caption)
{
    const QString start = QFileInfo(form_.BackupFolder).isDir() ? form_.BackupFolder : context_.startFolder;
    const auto chosen = context_.ui.chooseFolder(QStringLiteral("Choose the folder holding the database"),
                                                 start, false);
    if (!chosen)
        return false;
    const QString folder = WithTrailingSlash(*chosen);
    if (!tables().DatabaseFilesPresent(folder))
        return false;
    if (tables().tablesActive())
        tables().SetTablesActive(false);
    form_.CopyFiles(folder, tables().DatabaseFolder(), TDatabaseTables::DatabaseFiles(), caption);
    return tables().DatabaseFilesPresent(tables().DatabaseFolder());
}

} // namespace kelvane
