#include "backup/TBackupForm.h"

#include "BackupTestSupport.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <map>

using namespace kelvane;
using namespace kelvane::test;

namespace {

const QString EnsureDisk = QStringLiteral("Ensure there is a disk in the floppy drive.");
const QString InsertNewDisk = QStringLiteral("Insert new disk.");

class BackupFormTest : public ::testing::Test {
protected:
    BackupFormTest()
    {
        drives().drives[floppy] = ScriptedDrive::floppy(1000);
        drives().drives[cdRom] = ScriptedDrive::cdRom();
    }

    ScriptedDrives& drives() { return t.drives; }
    ScriptedUi& ui() { return t.ui; }

    // Copies the files, made in the source folder, into the destination.
    void copy(const std::vector<SizedFile>& files, const QString& destination)
    {
        makeFiles(source, files);
        form.CopyFiles(source, destination, namesOf(files), QStringLiteral("Backing Up Database"));
    }

    QString gauge() const { return QString::number(form.findChild<QProgressBar*>("Gauge")->value()); }
    QString shownName() const { return form.findChild<QLabel*>("lbFilename")->text(); }

    // The window ended its life on its own: closed, copy done, bar full.
    void expectClosedNormally()
    {
        EXPECT_FALSE(form.isOpen());
        EXPECT_TRUE(form.FCopyDone);
        EXPECT_EQ(gauge(), "100");
        EXPECT_TRUE(ui().unhandledWindows.isEmpty()) << ui().unhandledWindows.join(", ").toStdString();
    }

    TestContext t;
    TBackupForm form{t.context};
    QString source = t.path("database/");
    QString backup = t.path("dbbackup/");
    QString floppy = t.path("floppy/");
    QString cdRom = t.path("cdrom/");
};

TEST_F(BackupFormTest, RefusesDestinationsThatAreNeitherDiskNorFloppy)
{
    drives().drives[t.path("odd/")] = ScriptedDrive{DriveKind::Other};
    for (const QString& destination : {cdRom + "backup/", t.path("odd/")}) {
        ui().clear();
        copy({{"company.db", 10}}, destination);
        EXPECT_EQ(ui().messageTexts(), QStringList{"Cannot backup to : " + destination});
        EXPECT_FALSE(QDir(destination).exists());
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, KeepsTheFoldersCaseAndEndsThemWithASlash)
{
    copy({{"company.db", 10}}, t.path("Backups/Monday"));
    EXPECT_EQ(form.FDestinationFolder, t.path("Backups/Monday/"));
    EXPECT_EQ(form.FSourceFolder, source);
    EXPECT_EQ(entriesOf(t.path("Backups/Monday/")), QStringList{"company.db"});
    EXPECT_FALSE(form.FFloppyMode);
}

TEST_F(BackupFormTest, ANetworkDestinationIsCopiedToLikeAFixedDisk)
{
    const QString share = t.path("share/");
    drives().drives[share] = ScriptedDrive{DriveKind::Network};
    makeFiles(share, {{"company.db", 3}});
    copy({{"company.db", 20}, {"parts.db", 30}}, share);
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_FALSE(form.FFloppyMode);
    EXPECT_EQ(readFile(share + "company.db").size(), 20);
    EXPECT_EQ(entriesOf(share), (QStringList{"company.db", "parts.db"}));
    expectClosedNormally();
}

struct DisksCase {
    std::vector<int> sizes;
    QString question; // empty: no question about disks
};

class FloppyDisksTest : public BackupFormTest, public ::testing::WithParamInterface<DisksCase> {};

TEST_P(FloppyDisksTest, AsksForTheNumberOfDisksTheSetNeeds)
{
    std::vector<SizedFile> files;
    for (int size : GetParam().sizes)
        files.push_back({QStringLiteral("f%1.db").arg(files.size()), size});
    ui().answers = {Ok, Cancel}; // the disk is in; no further disks
    copy(files, floppy);
    ASSERT_FALSE(ui().messages.empty());
    EXPECT_EQ(ui().messages[0].text, EnsureDisk);
    EXPECT_EQ(ui().messages[0].buttons, unsigned(Ok | Cancel));
    if (GetParam().question.isEmpty()) {
        EXPECT_FALSE(ui().messageTexts().join('|').contains("Prepare"));
    } else {
        ASSERT_EQ(ui().messages.size(), 2u);
        EXPECT_EQ(ui().messages[1].text, GetParam().question);
        EXPECT_EQ(ui().messages[1].buttons, unsigned(Ok | Cancel));
        // Cancel at the question: nothing is copied.
        EXPECT_TRUE(entriesOf(floppy).isEmpty());
    }
    EXPECT_TRUE(form.FFloppyMode);
    expectClosedNormally();
}

INSTANTIATE_TEST_SUITE_P(Sets, FloppyDisksTest,
                         ::testing::Values(DisksCase{{500, 500, 500, 500, 500}, "Prepare 3"},
                                           DisksCase{{600, 400}, "Prepare 2"},
                                           DisksCase{{999}, ""}));

TEST_F(BackupFormTest, NoDiskInTheDriveCopiesNothing)
{
    ui().answer(Cancel);
    copy({{"company.db", 10}}, floppy);
    EXPECT_EQ(ui().messageTexts(), QStringList{EnsureDisk});
    EXPECT_TRUE(entriesOf(floppy).isEmpty());
    expectClosedNormally();
}

TEST_F(BackupFormTest, AFloppyOfNoKnownSizeIsAProblem)
{
    for (qint64 size : {qint64(-1), qint64(0)}) {
        ui().clear();
        drives().drives[floppy] = ScriptedDrive{DriveKind::Removable, 0, size};
        copy({{"company.db", 10}}, floppy);
        EXPECT_EQ(ui().messageTexts(), (QStringList{EnsureDisk, "Problem with floppy."}));
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, AFileAsLargeAsTheFloppyIsSkippedAndTheRestCopied)
{
    copy({{"a.db", 300}, {"whole.db", 1000}, {"c.db", 300}}, floppy);
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{EnsureDisk, "Prepare 2", "File will not fit on disk : whole.db"}));
    EXPECT_EQ(entriesOf(floppy), (QStringList{"a.db", "c.db"}));
    EXPECT_FALSE(form.allFilesCopied());
    expectClosedNormally();
}

TEST_F(BackupFormTest, AsksForANewDiskBeforeTheFirstFileThatDoesNotFit)
{
    // Which file the window showed when each message came up.
    std::vector<QString> shownAtMessage;
    ui().onProcessEvents = [&] {
        while (shownAtMessage.size() < ui().messages.size())
            shownAtMessage.push_back(shownName());
    };
    for (Button answer : {Ok, Cancel}) {
        ui().clear();
        shownAtMessage.clear();
        QDir(floppy).removeRecursively();
        ui().answers = {Ok, Ok, answer};
        copy({{"a.db", 400}, {"b.db", 400}, {"c.db", 400}}, floppy);
        EXPECT_EQ(ui().messageTexts(), (QStringList{EnsureDisk, "Prepare 2", InsertNewDisk}));
        ASSERT_EQ(shownAtMessage.size(), 3u);
        EXPECT_EQ(shownAtMessage[2], "c.db");
        // OK copies the file onto the disk now in the drive; Cancel skips it.
        const QStringList expected = answer == Ok ? QStringList{"a.db", "b.db", "c.db"}
                                                  : QStringList{"a.db", "b.db"};
        EXPECT_EQ(entriesOf(floppy), expected);
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, AnOldCopyOnTheFloppyDoesNotCountAsRoomButIsReplacedAfterOk)
{
    // 600 bytes free beside the old 400-byte copy: the new 700 bytes do not fit.
    makeFiles(floppy, {{"a.db", 400}}, 'o');
    for (Button answer : {Cancel, Ok}) {
        ui().clear();
        ui().answers = {Ok, answer};
        copy({{"a.db", 700}}, floppy);
        EXPECT_EQ(ui().messageTexts(), (QStringList{EnsureDisk, InsertNewDisk}));
        // Cancel keeps the old copy; OK writes the file onto the disk in the drive.
        EXPECT_EQ(readFile(floppy + "a.db"), answer == Ok ? QByteArray(700, 'n') : QByteArray(400, 'o'));
        EXPECT_EQ(entriesOf(floppy), QStringList{"a.db"});
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, NotEnoughRoomForTheSetLeavesTheOldCopies)
{
    makeFiles(backup, {{"company.db", 50}, {"parts.db", 50}}, 'o');
    drives().drives[backup] = ScriptedDrive{DriveKind::Fixed, 400, 1 << 20};
    // Room = free space + the old copies = 500; the set must be smaller.
    copy({{"company.db", 250}, {"parts.db", 250}}, backup);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Not enough disk space for backup on : " + backup});
    EXPECT_EQ(readFile(backup + "company.db"), QByteArray(50, 'o'));
    EXPECT_EQ(readFile(backup + "parts.db"), QByteArray(50, 'o'));
    expectClosedNormally();

    // One byte less fits once the old copies are gone.
    ui().clear();
    copy({{"company.db", 250}, {"parts.db", 249}}, backup);
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(readFile(backup + "company.db"), QByteArray(250, 'n'));
    EXPECT_TRUE(form.allFilesCopied());
}

TEST_F(BackupFormTest, AFullDiskRefusesTheSet)
{
    drives().drives[backup] = ScriptedDrive::full();
    copy({{"company.db", 1}}, backup);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Not enough disk space for backup on : " + backup});
    EXPECT_FALSE(QDir(backup).exists());
}

TEST_F(BackupFormTest, TenFilesReportTheirProgressThenAHundred)
{
    std::map<QString, QString> progressAfter;
    ui().onProcessEvents = [&] { progressAfter[shownName()] = gauge(); };
    std::vector<SizedFile> files;
    for (int i = 0; i < 10; ++i)
        files.push_back({QStringLiteral("f%1.db").arg(i), 10});
    copy(files, backup);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(progressAfter[files[i].name], QString::number(i * 10)) << i;
    expectClosedNormally();
}

TEST(BackupFormProgress, RoundsHalvesToTheEvenNeighbour)
{
    struct Case {
        int i, n, expected;
    };
    for (Case c : {Case{1, 8, 12}, Case{3, 8, 38}, Case{5, 8, 62}, Case{1, 3, 33}, Case{2, 3, 67},
                   Case{0, 1, 0}, Case{37, 38, 97}, Case{1, 200, 0}, Case{3, 200, 2}})
        EXPECT_EQ(TBackupForm::ProgressAfter(c.i, c.n), c.expected) << c.i << "/" << c.n;
}

TEST_F(BackupFormTest, AMissingSourceFileStopsBeforeAnythingIsDeleted)
{
    makeFiles(backup, {{"company.db", 5}, {"parts.db", 5}}, 'o');
    makeFiles(source, {{"company.db", 10}});
    form.CopyFiles(source, backup, {"company.db", "parts.db"}, "Backing Up Database");
    EXPECT_EQ(ui().messageTexts(), QStringList{"Cannot open source file : " + source + "parts.db"});
    EXPECT_EQ(readFile(backup + "company.db"), QByteArray(5, 'o'));
    EXPECT_EQ(readFile(backup + "parts.db"), QByteArray(5, 'o'));
    EXPECT_FALSE(form.destinationChanged());
    expectClosedNormally();
}

TEST_F(BackupFormTest, AFolderIsNeverCopiedOntoItself)
{
    makeFiles(source, {{"company.db", 10}});
    form.CopyFiles(source, t.path("./database/../database"), {"company.db"}, "Backing Up Database");
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().lastMessage().startsWith("Cannot copy a folder onto itself : "));
    EXPECT_EQ(readFile(source + "company.db"), QByteArray(10, 'n'));
    expectClosedNormally();
}

TEST_F(BackupFormTest, AnOldCopyThatCannotBeDeletedStopsADiskCopy)
{
    makeFiles(backup, {{"parts.db", 5}}, 'o');
    QDir().mkpath(backup + "company.db/inside"); // a folder where the copy should be
    copy({{"company.db", 10}, {"parts.db", 10}}, backup);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Cannot delete destination file : " + backup + "company.db"});
    EXPECT_FALSE(QFileInfo::exists(backup + "parts.db")); // deleted before the stop
    EXPECT_TRUE(form.destinationChanged());
    EXPECT_FALSE(form.allFilesCopied());
    expectClosedNormally();
}

TEST_F(BackupFormTest, AnOldCopyThatCannotBeReplacedOnAFloppyIsSkipped)
{
    QDir().mkpath(floppy + "company.db");
    copy({{"company.db", 10}, {"parts.db", 10}}, floppy);
    EXPECT_EQ(ui().messageTexts(), (QStringList{EnsureDisk, "Cannot overwrite : " + floppy + "company.db"}));
    EXPECT_EQ(readFile(floppy + "parts.db").size(), 10);
}

TEST_F(BackupFormTest, AWriteFailurePartWayLeavesNoHalfWrittenFileAndNoTemporaryFile)
{
    drives().drives[floppy] = ScriptedDrive::floppy(1 << 20);
    for (const QString& destination : {backup, floppy}) {
        ui().clear();
        makeFiles(destination, {{"company.db", 100}, {"parts.db", 100}}, 'o');
        const std::vector<SizedFile> files{{"company.db", 50}, {"parts.db", 600}, {"supplier.db", 4096 * 8}};
        makeFiles(source, files);
        {
            FileSizeLimit limit(4096);
            form.CopyFiles(source, destination, namesOf(files), "Backing Up Database");
        }
        EXPECT_EQ(ui().lastMessage(), "Copy failed : supplier.db") << destination.toStdString();
        // The failed file is missing (never an old or partial copy); the others are whole.
        EXPECT_EQ(entriesOf(destination), (QStringList{"company.db", "parts.db"}));
        EXPECT_EQ(readFile(destination + "parts.db"), QByteArray(600, 'n'));
        EXPECT_FALSE(form.allFilesCopied());
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, AJournalLeftBesideAnOldCopyGoesWithIt)
{
    // The store's journals of the replaced table would be played back into the new copy.
    makeFiles(backup, {{"company.db", 5}, {"company.db-journal", 512}, {"company.db-wal", 8}, {"company.db-shm", 8}},
              'o');
    copy({{"company.db", 10}}, backup);
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(entriesOf(backup), QStringList{"company.db"});
    EXPECT_EQ(readFile(backup + "company.db"), QByteArray(10, 'n'));
}

TEST_F(BackupFormTest, AFailedCopyOnAFloppyRemovesTheStaleCopy)
{
    drives().drives[floppy] = ScriptedDrive::floppy(1 << 20);
    makeFiles(floppy, {{"supplier.db", 100}}, 'o');
    makeFiles(source, {{"supplier.db", 4096 * 2}});
    {
        FileSizeLimit limit(4096);
        form.CopyFiles(source, floppy, {"supplier.db"}, "Backing Up Database");
    }
    EXPECT_EQ(ui().lastMessage(), "Copy failed : supplier.db");
    EXPECT_TRUE(entriesOf(floppy).isEmpty());
}

TEST_F(BackupFormTest, TheWindowCannotBeClosedUntilTheCopyIsDone)
{
    bool closedDuringCopy = true;
    ui().onProcessEvents = [&] {
        // Neither the user nor a timer tick closes the window while it copies.
        for (FormTimer* timer : form.timers())
            timer->fire();
        closedDuringCopy = form.closeForm(ModalResult::Cancel) || !form.isOpen();
    };
    copy({{"company.db", 10}, {"parts.db", 10}}, backup);
    EXPECT_FALSE(closedDuringCopy);
    EXPECT_EQ(form.modalResult(), ModalResult::Ok);

    // Shown again, it cannot be closed before its copy has even started.
    ui().onProcessEvents = nullptr;
    bool closedBeforeCopy = true;
    QObject::connect(&form, &FormBase::shown, [&] { closedBeforeCopy = form.closeForm(ModalResult::Cancel); });
    copy({{"company.db", 10}}, floppy);
    EXPECT_FALSE(closedBeforeCopy);
    EXPECT_EQ(ui().lastMessage(), EnsureDisk);
    EXPECT_EQ(form.findChild<FormTimer*>("Timer")->interval(), 1000);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    expectClosedNormally();
}

} // namespace
