/*
 * Carries out backup, restore and install through the backup window's CopyFiles and the data
 * module's open or closed tables. Every backup closes the tables first; the menu commands open
 * them again afterwards, while logout and exit leave them closed. Each restore passes
 * SourceRestorable (interrupted copy finished, files present, manifest whole), then SafetyCopy
 * into RestoreFolder, then the copy into DatabaseFolder. OfferSafetyCopyBack runs when that copy
 * changed the database only in part. ChooseOtherFolder keeps DatabaseFolder from being picked as
 * the other end of a copy.
 */
#include "backup/BackupCommands.h"

#include "backup/BackupManifest.h"
#include "backup/CopyEngine.h"
#include "backup/FolderPaths.h"
#include "backup/TBackupForm.h"
#include "data/TDatabaseTables.h"
#include "platform/Context.h"
#include "platform/DateTimeFormat.h"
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
    // The registered data module is dereferenced without a null check.
    return *context_.objects.get<TDatabaseTables>();
}

bool BackupCommands::AllFilesPresent(const QString& folder)
{
    // The slash lets each file name be appended directly to the folder.
    const QString path = WithTrailingSlash(folder);
    for (const QString& name : TDatabaseTables::DatabaseFiles())
        if (!QFileInfo(path + name).isFile())
            return false;
    return true;
}

void BackupCommands::BackupDatabase(const QString& destination)
{
    // The tables are closed so no open table file is copied mid-use; they stay closed, and each
    // caller decides when to reopen them.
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
    if (!SourceRestorable(form_.BackupFolder))
        return;
    RestoreFrom(form_.BackupFolder, QStringLiteral("Restoring Backup Database"));
}

void BackupCommands::RestoreFromFloppy()
{
    if (!context_.ui.confirm(
            QStringLiteral("Are you sure you want to recover the database from floppy, insert floppy disk ?")))
        return;
    // Only the first mounted removable medium is used, even when several are mounted.
    const QStringList media = context_.drives.removableMounts();
    if (media.isEmpty()) {
        context_.ui.warning(QStringLiteral("No floppy disk or other removable medium is mounted."));
        return;
    }
    const QString floppy = WithTrailingSlash(media.first());
    // A disk that lacks a file, or holds only part of a set spread over
    // several disks, is refused before anything is touched.
    if (!SourceRestorable(floppy))
        return;
    RestoreFrom(floppy, QStringLiteral("Restoring Backup Database From Floppy"));
}

void BackupCommands::RestoreDatabaseFrom()
{
    const auto folder = ChooseOtherFolder(QStringLiteral("Restore Database From"),
                                          QStringLiteral("You cannot restore from the active database directory."));
    if (!folder || !SourceRestorable(*folder))
        return;
    RestoreFrom(*folder, QStringLiteral("Restoring Database From ") + *folder);
}

bool BackupCommands::SourceRestorable(const QString& folder)
{
    // An interrupted copy into the source is finished or cleared first, so the checks below see
    // its final files; whether it could be finished is not looked at here.
    CopyEngine(context_.ui, context_.drives, context_.clock).finishInterruptedCopy(folder);
    if (!tables().DatabaseFilesPresent(folder))
        return false;
    // The manifest check compares only the database's own files, using the same trailing-slash
    // path that the warning shows.
    const ManifestCheck check = CheckAgainstManifest(WithTrailingSlash(folder), TDatabaseTables::DatabaseFiles());
    if (!check.restorable()) {
        context_.ui.warning(ManifestProblem(check, WithTrailingSlash(folder)));
        return false;
    }
    return true;
}

void BackupCommands::FinishInterruptedCopies()
{
    CopyEngine engine(context_.ui, context_.drives, context_.clock);
    // The database, backup and restore folders are handled in that order; one that cannot be
    // finished gets its own warning naming its staging folder, and the rest are still handled.
    for (const QString& folder : {tables().DatabaseFolder(), form_.BackupFolder, form_.RestoreFolder}) {
        if (!engine.finishInterruptedCopy(folder))
            context_.ui.warning(QStringLiteral("A copy into : ") + WithTrailingSlash(folder)
                                + QStringLiteral(" was interrupted and cannot be finished. Its new files are kept in : ")
                                + CopyEngine::StagingFolder(folder));
    }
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

bool BackupCommands::SafetyCopy(const QString& source, bool& made)
{
    made = false;
    // An incomplete database gets no safety copy (the check has named the
    // first missing file); the restore goes on.
    if (!tables().DatabaseFilesPresent(tables().DatabaseFolder()))
        return true;
    // This closes the tables; they stay closed for the restore that follows.
    BackupDatabase(form_.RestoreFolder);
    made = form_.allFilesCopied();
    if (made)
        return true;
    // Without the safety copy the restore could not be undone: the work since
    // the backup was made would be lost for good. Only the user may choose that.
    BackupManifest manifest;
    // The backup's time is named only when its manifest was read and holds a valid time, formatted
    // like "dd-mmm-yyyy hh:mm"; otherwise a general wording is used.
    const bool dated = BackupManifest::read(WithTrailingSlash(source), manifest) == BackupManifest::ReadResult::Read
                       && manifest.time.isValid();
    const QString since = dated ? QStringLiteral("since the backup of ")
                                      + FormatDateTime(QStringLiteral("dd-mmm-yyyy hh:mm"), manifest.time)
                                : QStringLiteral("since that backup was made");
    return context_.ui.confirmDefaultNo(
        paragraphs(QStringLiteral("The safety copy of the current database could not be made in : ") + form_.RestoreFolder,
                   QStringLiteral("Restore without a safety copy ? Every change made to the database ") + since
                       + QStringLiteral(" will be lost, with no copy to go back to.")));
}

void BackupCommands::RestoreFrom(const QString& source, const QString& caption)
{
    // Restoring from the safety copy itself (undoing the last restore): a new
    // safety copy would overwrite the very files about to be restored.
    bool safetyCopyMade = false;
    // When the source is RestoreFolder no safety copy is attempted and safetyCopyMade stays false.
    // When the user declines to go on without one, the tables, possibly closed by the failed
    // attempt, are reopened before leaving.
    if (!SameFolder(source, form_.RestoreFolder) && !SafetyCopy(source, safetyCopyMade)) {
        tables().SetTablesActive(true);
        return;
    }
    // No file of an open table is replaced, whether or not a safety copy was made.
    tables().SetTablesActive(false);
    form_.CopyFiles(source, tables().DatabaseFolder(), TDatabaseTables::DatabaseFiles(), caption,
                    CopyPurpose::Restore);
    // The offer is made only when the database folder was changed yet not every file arrived; a
    // copy that failed before changing anything leaves the old database in place, so there is
    // nothing to undo.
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
    // Any answer other than Yes, including closing the box, leaves the partial restore as it is.
    if (ui.message(MessageKind::Confirmation,
                   paragraphs(failed, QStringLiteral("Put back the database as it was before the restore ?")),
                   Yes | No)
        != Yes)
        return;
    // Copies the safety copy back with the same restore handling; if that fails, the copy in
    // RestoreFolder is left where it is and the user is told.
    form_.CopyFiles(form_.RestoreFolder, tables().DatabaseFolder(), TDatabaseTables::DatabaseFiles(),
                    QStringLiteral("Restoring Previous Database"), CopyPurpose::Restore);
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
    // The latest backup first; on a first start, the empty database that comes
    // with the program, so that OK installs it.
    QString start = context_.startFolder;
    // Start folder order: BackupFolder if it is a folder, else the shipped empty database if it is
    // set and is a folder, else the start folder.
    if (QFileInfo(form_.BackupFolder).isDir())
        start = form_.BackupFolder;
    else if (!context_.emptyDatabaseFolder.isEmpty() && QFileInfo(context_.emptyDatabaseFolder).isDir())
        start = context_.emptyDatabaseFolder;
    const auto chosen = context_.ui.chooseFolder(QStringLiteral("Choose the folder holding the database"),
                                                 start, false);
    if (!chosen)
        return false;
    const QString folder = WithTrailingSlash(*chosen);
    if (!SourceRestorable(folder))
        return false;
    // The tables are closed only when open, so a first start with no open tables skips this.
    if (tables().tablesActive())
        tables().SetTablesActive(false);
    form_.CopyFiles(folder, tables().DatabaseFolder(), TDatabaseTables::DatabaseFiles(), caption,
                    CopyPurpose::Restore);
    // Success is judged by the files present afterwards, not by the copy's own report.
    return tables().DatabaseFilesPresent(tables().DatabaseFolder());
}

} // namespace kelvane
