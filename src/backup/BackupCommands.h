#pragma once
// The backup and restore commands of the main window's File menu and tool bar,
// the backups at logout and at exit, and the install of a database from a
// folder at start-up. Every copy goes through the backup window.
//
// A restore first checks its source: every database file there, and the set
// matching its manifest (a set without one, from an older version, is taken as
// it is). It then saves the current database, when it is complete, into
// RestoreFolder; when that safety copy fails, the user is asked whether to
// restore without one (default No). The copy engine replaces the database
// whole or not at all; should a restore still leave the database folder
// changed but not wholly restored, the user is offered the safety copy back.
#include <QString>

#include <optional>

namespace kelvane {

struct Context;
class TBackupForm;
class TDatabaseTables;

class BackupCommands {
public:
    // The data module must be registered in the context before any command runs.
    BackupCommands(Context& context, TBackupForm& backupForm);

    // Closes the tables and copies the database into the destination; the
    // tables stay closed.
    void BackupDatabase(const QString& destination);

    // Backup Database (moBackupDatabase, sbBackupDatabase).
    void BackupDatabaseCommand();
    // Backup Database To ... (moBackupDatabaseTo).
    void BackupDatabaseTo();
    // Restore Database (RestoreDatabase).
    void RestoreDatabase();
    // Restore From Floppy (moRestoreFromFloppy): the first mounted removable medium.
    void RestoreFromFloppy();
    // Restore Database From ... (moRestoreDatabaseFrom).
    void RestoreDatabaseFrom();

    // Logout and closing the main window: the backup when the setting is on,
    // otherwise only closing the tables. A database that is not complete is
    // never copied over the backup; the tables are closed all the same.
    void CloseTablesAtLogout(bool backupOnLogout);
    void CloseTablesAtExit(bool backupOnExit);

    // Start-up, before the database is looked at: copies interrupted by the
    // end of an earlier run are finished (or their unfinished staging cleared
    // away) in the database, backup and restore folders. Tells the user only
    // when one cannot be finished.
    void FinishInterruptedCopies();

    // Start-up: lets the user choose an existing folder holding a complete
    // database and copies it into DatabaseFolder (created when missing) under
    // the given caption. The chooser opens at BackupFolder, else at the empty
    // database that comes with the program, else at the start folder. True
    // when DatabaseFolder then holds the whole database.
    bool InstallFromFolder(const QString& caption);

private:
    TDatabaseTables& tables() const;
    // True when the folder holds every database file; says nothing.
    static bool AllFilesPresent(const QString& folder);
    // The backup into BackupFolder at logout or exit, when the database is complete.
    void CloseTablesBackingUp(bool backup);
    // A folder chosen with the chooser that can create one, ending in '/';
    // nullopt when cancelled or when it is DatabaseFolder (the refusal shown).
    std::optional<QString> ChooseOtherFolder(const QString& caption, const QString& refusal);
    // A folder to restore from: an interrupted copy into it finished first,
    // every database file there (the check names the first one missing) and
    // the set whole by its manifest (the user told when not).
    bool SourceRestorable(const QString& folder);
    // The safety copy before a restore. True when the restore may go on: the
    // copy was made, the database is incomplete (no copy is made then), or the
    // user agreed to go on without one.
    bool SafetyCopy(const QString& source, bool& made);
    // The restore's copy into DatabaseFolder, the offer to undo a partial
    // restore, and the tables opened again.
    void RestoreFrom(const QString& source, const QString& caption);
    void OfferSafetyCopyBack(bool safetyCopyMade);

    Context& context_;
    TBackupForm& form_;
};

} // namespace kelvane
