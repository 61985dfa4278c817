/*
 * Checks the backup window's CopyFiles against scripted drives and a scripted user. Each test
 * makes source files under the test context's paths, runs a copy, then checks the messages shown,
 * the files left in the destination and the window's state. Floppy tests script the user's answers
 * in order, so the number and order of dialogs are part of what is checked. Hooks on
 * onProcessEvents sample the progress bar, the filename label, timers and the animation while the
 * copy runs. Parameterised suites cover how many disks a set needs and how free room chooses
 * between staging, asking and refusing.
 */
#include "backup/TBackupForm.h"

#include "backup/CopyAnimation.h"
#include "BackupTestSupport.h"
#include "backup/BackupManifest.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <map>

using namespace kelvane;
using namespace kelvane::test;

namespace {

// The first prompt of every floppy copy; its answer decides whether anything is written at all.
const QString EnsureDisk = QStringLiteral("Ensure there is a disk in the floppy drive.");
const QString InsertNewDisk = QStringLiteral("Insert new disk.");
// Name of the file a copy writes beside the set; CheckAgainstManifest reads it to tell a whole set
// from an unfinished one.
const QString Manifest = BackupManifest::FileName;

class BackupFormTest : public ::testing::Test {
protected:
    // Every test starts with a 1000-byte floppy and a CD-ROM drive; tests re-register a drive to
    // change its kind, size or free room.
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
        // makeFiles fills new files with 'n', which the checks below use to tell new content from
        // old content written with 'o'.
        makeFiles(source, files);
        form.CopyFiles(source, destination, namesOf(files), QStringLiteral("Backing Up Database"));
    }

    // Returned as text so the samples can be stored and compared as strings, as in
    // TenFilesReportTheirProgressThenAHundred.
    QString gauge() const { return QString::number(form.findChild<QProgressBar*>("Gauge")->value()); }
    QString shownName() const { return form.findChild<QLabel*>("lbFilename")->text(); }

    // The window ended its life on its own: closed, copy done, bar full.
    void expectClosedNormally()
    {
        // Each test calls this after its copy to check that the window closed with its work done,
        // including after refusals and failures.
        EXPECT_FALSE(form.isOpen());
        EXPECT_TRUE(form.FCopyDone);
        EXPECT_EQ(gauge(), "100");
        // Any window the scripted UI could not handle is listed in the failure output.
        EXPECT_TRUE(ui().unhandledWindows.isEmpty()) << ui().unhandledWindows.join(", ").toStdString();
    }

    // Members are built in declaration order, so t must come first: form takes t.context and the
    // paths below come from t.path.
    TestContext t;
    TBackupForm form{t.context};
    QString source = t.path("database/");
    QString backup = t.path("dbbackup/");
    QString floppy = t.path("floppy/");
    QString cdRom = t.path("cdrom/");
};

// Both a CD-ROM folder and a drive of kind Other are refused with a single message. No folder is
// created, and the window still closes normally.
TEST_F(BackupFormTest, RefusesDestinationsThatAreNeitherDiskNorFloppy)
{
    drives().drives[t.path("odd/")] = ScriptedDrive{DriveKind::Other};
    for (const QString& destination : {cdRom + "backup/", t.path("odd/")}) {
        // Messages and answers from the previous round are cleared, so each destination is checked
        // on its own.
        ui().clear();
        copy({{"company.db", 10}}, destination);
        EXPECT_EQ(ui().messageTexts(), QStringList{"Cannot backup to : " + destination});
        EXPECT_FALSE(QDir(destination).exists());
        expectClosedNormally();
    }
}

// The destination is given without a trailing slash; the form keeps the case it was given, appends
// the slash, and writes the manifest beside the file.
TEST_F(BackupFormTest, KeepsTheFoldersCaseAndEndsThemWithASlash)
{
    copy({{"company.db", 10}}, t.path("Backups/Monday"));
    EXPECT_EQ(form.FDestinationFolder, t.path("Backups/Monday/"));
    EXPECT_EQ(form.FSourceFolder, source);
    EXPECT_EQ(entriesOf(t.path("Backups/Monday/")), (QStringList{"company.db", Manifest}));
    EXPECT_FALSE(form.FFloppyMode);
}

// The share already holds a 3-byte company.db. It is replaced by the 20-byte copy with no prompts,
// as on a fixed disk.
TEST_F(BackupFormTest, ANetworkDestinationIsCopiedToLikeAFixedDisk)
{
    const QString share = t.path("share/");
    drives().drives[share] = ScriptedDrive{DriveKind::Network};
    makeFiles(share, {{"company.db", 3}});
    copy({{"company.db", 20}, {"parts.db", 30}}, share);
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_FALSE(form.FFloppyMode);
    EXPECT_EQ(readFile(share + "company.db").size(), 20);
    EXPECT_EQ(entriesOf(share), (QStringList{"company.db", Manifest, "parts.db"}));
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
    // Answers are used in order: Ok to the disk prompt, Cancel to the disk-count question. When no
    // question comes, the Cancel is never used.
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

// On the 1000-byte floppy, 2500 bytes need three disks. 600 + 400 = 1000 already needs two,
// because a set as large as the disk does not fit on one. A 999-byte set fits, so no question is
// asked.
INSTANTIATE_TEST_SUITE_P(Sets, FloppyDisksTest,
                         ::testing::Values(DisksCase{{500, 500, 500, 500, 500}, "Prepare 3"},
                                           DisksCase{{600, 400}, "Prepare 2"},
                                           DisksCase{{999}, ""}));

TEST_F(BackupFormTest, NoDiskInTheDriveCopiesNothing)
{
    // The only scripted answer is Cancel to the disk prompt, so nothing after it is reached.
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
        // A removable drive reporting a size of -1 or 0 is a problem reported after the disk
        // prompt, not a disk to copy onto.
        drives().drives[floppy] = ScriptedDrive{DriveKind::Removable, 0, size};
        copy({{"company.db", 10}}, floppy);
        EXPECT_EQ(ui().messageTexts(), (QStringList{EnsureDisk, "Problem with floppy."}));
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, AFileAsLargeAsTheFloppyIsSkippedAndTheRestCopied)
{
    // 300 + 1000 + 300 = 1600 bytes, so two disks are asked for. whole.db is as large as the disk
    // and is skipped, and the other 600 bytes fit on the first disk.
    copy({{"a.db", 300}, {"whole.db", 1000}, {"c.db", 300}}, floppy);
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{EnsureDisk, "Prepare 2", "File will not fit on disk : whole.db"}));
    // A set spread over disks is not staged; the disk says the set is unfinished.
    EXPECT_EQ(entriesOf(floppy), (QStringList{"a.db", "c.db", Manifest}));
    EXPECT_EQ(CheckAgainstManifest(floppy, {"a.db", "c.db"}).result, ManifestCheck::Unfinished);
    EXPECT_FALSE(form.allFilesCopied());
    expectClosedNormally();
}

TEST_F(BackupFormTest, AsksForANewDiskBeforeTheFirstFileThatDoesNotFit)
{
    // Which file the window showed when each message came up.
    std::vector<QString> shownAtMessage;
    // Records the shown filename once for each new message, so each entry says which file was on
    // screen when that message appeared.
    ui().onProcessEvents = [&] {
        while (shownAtMessage.size() < ui().messages.size())
            shownAtMessage.push_back(shownName());
    };
    for (Button answer : {Ok, Cancel}) {
        ui().clear();
        shownAtMessage.clear();
        // Each round starts from an empty floppy folder, so files from the previous round cannot
        // satisfy the checks.
        QDir(floppy).removeRecursively();
        // Ok to the disk prompt, Ok to "Prepare 2", then the answer under test for the new-disk
        // prompt. a.db and b.db (800 bytes) fit, and adding c.db would make 1200, so the prompt
        // comes while c.db is shown.
        ui().answers = {Ok, Ok, answer};
        copy({{"a.db", 400}, {"b.db", 400}, {"c.db", 400}}, floppy);
        EXPECT_EQ(ui().messageTexts(), (QStringList{EnsureDisk, "Prepare 2", InsertNewDisk}));
        ASSERT_EQ(shownAtMessage.size(), 3u);
        EXPECT_EQ(shownAtMessage[2], "c.db");
        // OK copies the file onto the disk now in the drive; Cancel skips it.
        const QStringList expected = answer == Ok ? QStringList{"a.db", "b.db", "c.db", Manifest}
                                                  : QStringList{"a.db", "b.db", Manifest};
        EXPECT_EQ(entriesOf(floppy), expected);
        // Only a disk that received the whole set says it is finished.
        EXPECT_EQ(CheckAgainstManifest(floppy, {"a.db"}).result,
                  answer == Ok ? ManifestCheck::Whole : ManifestCheck::Unfinished);
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, AnOldSetOnTheFloppyIsReplacedWithoutKeepingItOnlyWhenTheUserSaysSo)
{
    // 600 bytes free beside the old 400-byte copy: the new 700 bytes fit on the
    // disk, but not beside the old copy.
    for (Button answer : {NoButton, No, Yes}) {
        ui().clear();
        QDir(floppy).removeRecursively();
        // The old copy is written with 'o', so the read below shows whether the 700 bytes of 'n'
        // took its place.
        makeFiles(floppy, {{"a.db", 400}}, 'o');
        ui().answers = {Ok};
        // With NoButton nothing is scripted for the room question, so the dialog's default answer
        // applies.
        if (answer != NoButton)
            ui().answers.push_back(answer);
        copy({{"a.db", 700}}, floppy);
        ASSERT_EQ(ui().messages.size(), 2u);
        EXPECT_EQ(ui().messages[1].text, "There is not enough room on : " + floppy
                                             + " for the new backup beside the old one.\n\nReplace the old backup "
                                               "without keeping it until the new one is complete ? If the copy then "
                                               "fails, there will be no backup in this folder.");
        // No is the default, so dismissing the question keeps the old backup.
        EXPECT_EQ(ui().messages[1].defaultButton, No);
        // No, also as the default, keeps the old copy; Yes puts the new set in its place.
        EXPECT_EQ(readFile(floppy + "a.db"), answer == Yes ? QByteArray(700, 'n') : QByteArray(400, 'o'));
        EXPECT_EQ(entriesOf(floppy), answer == Yes ? (QStringList{"a.db", Manifest}) : QStringList{"a.db"});
        EXPECT_EQ(form.allFilesCopied(), answer == Yes);
        expectClosedNormally();
    }
}

struct RoomCase {
    int free;
    int block;
    std::vector<int> sizes;
    QString outcome; // "staged", "asked" or "refused"
};

class RoomTest : public BackupFormTest, public ::testing::WithParamInterface<RoomCase> {};

// The new set needs its whole blocks, a block per file and three more, and a
// sixty-fourth of itself; the old copies (100 bytes here) count only as room
// the user may give up.
TEST_P(RoomTest, TheRoomForTheSetDecidesBetweenStagingAskingAndRefusing)
{
    const RoomCase& c = GetParam();
    // The two old copies total 100 bytes, the room the user may give up when asked.
    makeFiles(backup, {{"company.db", 50}, {"parts.db", 50}}, 'o');
    // The fields of the scripted fixed drive are its free room, a total of 1 MiB and the block
    // size under test.
    drives().drives[backup] = ScriptedDrive{DriveKind::Fixed, c.free, 1 << 20, false, c.block};
    const std::vector<SizedFile> files{{"company.db", c.sizes[0]}, {"parts.db", c.sizes[1]}};
    // If the room question comes, No keeps the old set, so the asked and refused cases must both
    // leave it intact.
    ui().answer(No);
    copy(files, backup);
    const QStringList texts = ui().messageTexts();
    if (c.outcome == "staged") {
        EXPECT_TRUE(texts.isEmpty()) << texts.join('|').toStdString();
        EXPECT_EQ(readFile(backup + "company.db"), QByteArray(c.sizes[0], 'n'));
        return;
    }
    ASSERT_EQ(texts.size(), 1);
    if (c.outcome == "asked")
        EXPECT_TRUE(texts[0].startsWith("There is not enough room on : " + backup)) << texts[0].toStdString();
    else
        EXPECT_EQ(texts[0], "Not enough disk space for backup on : " + backup);
    EXPECT_EQ(readFile(backup + "company.db"), QByteArray(50, 'o'));
    EXPECT_EQ(readFile(backup + "parts.db"), QByteArray(50, 'o'));
    EXPECT_EQ(entriesOf(backup), (QStringList{"company.db", "parts.db"}));
    expectClosedNormally();
}

// Worked in bytes: 190 + 190 = 380, plus 5 blocks (one per file and three more), plus 380/64 = 5
// gives 390, so 390 free stages. 389 falls short but 389 + 100 old bytes covers it, so the user is
// asked. For 240s: 480 + 5 + 7 = 492 is within 400 + 100. For 245s: 502 exceeds 500.
INSTANTIATE_TEST_SUITE_P(Sets, RoomTest,
                         ::testing::Values(RoomCase{390, 1, {190, 190}, "staged"},  // 380 + 5 + 5
                                           RoomCase{389, 1, {190, 190}, "asked"},
                                           RoomCase{400, 1, {240, 240}, "asked"},   // 480 + 5 + 7 within 400 + 100
                                           RoomCase{400, 1, {245, 245}, "refused"}, // 490 + 5 + 7
                                           // Two one-byte files take a block each, five more, and a
                                           // block of margin; the old copies take a block each.
                                           RoomCase{8 * 4096, 4096, {1, 1}, "staged"},
                                           RoomCase{7 * 4096, 4096, {1, 1}, "asked"},
                                           RoomCase{5 * 4096, 4096, {1, 1}, "refused"}));

TEST_F(BackupFormTest, AFullDiskRefusesTheSet)
{
    // A drive with no free room refuses even a one-byte set before its folder is created.
    drives().drives[backup] = ScriptedDrive::full();
    copy({{"company.db", 1}}, backup);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Not enough disk space for backup on : " + backup});
    EXPECT_FALSE(QDir(backup).exists());
}

TEST_F(BackupFormTest, TenFilesReportTheirProgressThenAHundred)
{
    std::map<QString, QString> progressAfter;
    // The map keeps the last sample taken while each filename was shown.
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
    // The exact value 100*i/n is rounded half to even: 1/8 gives 12.5, which becomes 12, and 3/8
    // gives 37.5, which becomes 38. 1/200 gives 0.5, which becomes 0, and 3/200 gives 1.5, which
    // becomes 2.
    for (Case c : {Case{1, 8, 12}, Case{3, 8, 38}, Case{5, 8, 62}, Case{1, 3, 33}, Case{2, 3, 67},
                   Case{0, 1, 0}, Case{37, 38, 97}, Case{1, 200, 0}, Case{3, 200, 2}})
        EXPECT_EQ(TBackupForm::ProgressAfter(c.i, c.n), c.expected) << c.i << "/" << c.n;
}

TEST_F(BackupFormTest, AMissingSourceFileStopsBeforeAnythingIsDeleted)
{
    makeFiles(backup, {{"company.db", 5}, {"parts.db", 5}}, 'o');
    makeFiles(source, {{"company.db", 10}});
    // parts.db is named but not made in the source. The copy stops before touching the 5-byte old
    // copies.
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
    // A path through "./" and ".." that leads back to the source folder is still found to be the
    // same folder. The source file keeps its content.
    form.CopyFiles(source, t.path("./database/../database"), {"company.db"}, "Backing Up Database");
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().lastMessage().startsWith("Cannot copy a folder onto itself : "));
    EXPECT_EQ(readFile(source + "company.db"), QByteArray(10, 'n'));
    expectClosedNormally();
}

TEST_F(BackupFormTest, AnOldCopyThatCannotBeReplacedStopsTheCopyBeforeAnythingChanges)
{
    for (const QString& destination : {backup, floppy}) {
        ui().clear();
        makeFiles(destination, {{"parts.db", 5}}, 'o');
        // A folder where the file should be cannot be replaced. A fixed disk reports that it
        // cannot delete it, and a floppy that it cannot overwrite it.
        QDir().mkpath(destination + "company.db/inside"); // a folder where the copy should be
        copy({{"company.db", 10}, {"parts.db", 10}}, destination);
        const QString refusal = destination == backup ? "Cannot delete destination file : " : "Cannot overwrite : ";
        EXPECT_EQ(ui().messageTexts().last(), refusal + destination + "company.db");
        EXPECT_EQ(readFile(destination + "parts.db"), QByteArray(5, 'o'));
        EXPECT_EQ(entriesOf(destination), (QStringList{"company.db", "parts.db"}));
        EXPECT_FALSE(form.destinationChanged());
        EXPECT_FALSE(form.allFilesCopied());
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, AWriteFailurePartWayLeavesTheOldSetAsItWas)
{
    // A 1 MiB floppy holds the whole set on one disk, so it is checked like the fixed disk.
    drives().drives[floppy] = ScriptedDrive::floppy(1 << 20);
    for (const QString& destination : {backup, floppy}) {
        ui().clear();
        makeFiles(destination, {{"company.db", 100}, {"parts.db", 100}}, 'o');
        const std::vector<SizedFile> files{{"company.db", 50}, {"parts.db", 600}, {"supplier.db", 4096 * 8}};
        makeFiles(source, files);
        {
            // Writes over 4096 bytes fail while the limit is in scope, so the 32 KiB supplier.db
            // fails after the smaller files. The limit is lifted before the checks read the
            // destination.
            FileSizeLimit limit(4096);
            form.CopyFiles(source, destination, namesOf(files), "Backing Up Database");
        }
        const QStringList texts = ui().messageTexts();
        ASSERT_GE(texts.size(), 2) << destination.toStdString();
        // The failure names the file, then a final message says the destination is unchanged.
        EXPECT_EQ(texts[texts.size() - 2], "Copy failed : supplier.db");
        EXPECT_EQ(texts.last(), "The backup has not been made. Nothing in : " + destination + " has been changed.");
        // Not one file of the new set, no partial or temporary file: the old set as it was.
        EXPECT_EQ(entriesOf(destination), (QStringList{"company.db", "parts.db"}));
        EXPECT_EQ(readFile(destination + "company.db"), QByteArray(100, 'o'));
        EXPECT_EQ(readFile(destination + "parts.db"), QByteArray(100, 'o'));
        EXPECT_FALSE(form.destinationChanged());
        EXPECT_FALSE(form.allFilesCopied());
        expectClosedNormally();
    }
}

TEST_F(BackupFormTest, AJournalLeftBesideAnOldCopyGoesWithIt)
{
    // The store's journals of the replaced table would be played back into the new copy.
    makeFiles(backup, {{"company.db", 5}, {"company.db-journal", 512}, {"company.db-wal", 8}, {"company.db-shm", 8}},
              'o');
    // Replacing company.db also removes its -journal, -wal and -shm files, so only the new file
    // and the manifest remain.
    copy({{"company.db", 10}}, backup);
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(entriesOf(backup), (QStringList{"company.db", Manifest}));
    EXPECT_EQ(readFile(backup + "company.db"), QByteArray(10, 'n'));
}

TEST_F(BackupFormTest, AFailedCopyOfASetSpreadOverDisksLeavesNoStaleCopy)
{
    // Two disks' worth: copied file by file, so a stale copy is removed rather
    // than left to pass for part of the new set.
    drives().drives[floppy] = ScriptedDrive::floppy(10000);
    makeFiles(floppy, {{"supplier.db", 100}}, 'o');
    makeFiles(source, {{"company.db", 4000}, {"supplier.db", 4096 * 2}});
    {
        FileSizeLimit limit(4096);
        form.CopyFiles(source, floppy, {"company.db", "supplier.db"}, "Backing Up Database");
    }
    EXPECT_EQ(ui().lastMessage(), "Copy failed : supplier.db");
    // The old 100-byte supplier.db is gone rather than left beside the new company.db, and the
    // manifest marks the disk unfinished.
    EXPECT_EQ(entriesOf(floppy), (QStringList{"company.db", Manifest}));
    EXPECT_EQ(CheckAgainstManifest(floppy, {"company.db"}).result, ManifestCheck::Unfinished);
}

TEST_F(BackupFormTest, TheWindowCannotBeClosedUntilTheCopyIsDone)
{
    bool closedDuringCopy = true;
    // Every event pump fires all the form's timers and tries a Cancel close, recording whether the
    // form closed.
    ui().onProcessEvents = [&] {
        // Neither the user nor a timer tick closes the window while it copies.
        for (FormTimer* timer : form.timers())
            timer->fire();
        closedDuringCopy = form.closeForm(ModalResult::Cancel) || !form.isOpen();
    };
    copy({{"company.db", 10}, {"parts.db", 10}}, backup);
    EXPECT_FALSE(closedDuringCopy);
    // The window closes itself with Ok once the copy is done, not with the Cancel tried during it.
    EXPECT_EQ(form.modalResult(), ModalResult::Ok);

    // Shown again, it cannot be closed before its copy has even started.
    ui().onProcessEvents = nullptr;
    bool closedBeforeCopy = true;
    // A close attempted as soon as the window is shown, before the copy starts, is refused too.
    QObject::connect(&form, &FormBase::shown, [&] { closedBeforeCopy = form.closeForm(ModalResult::Cancel); });
    // No answer is scripted, so the copy stops at the disk prompt and the window still closes
    // normally.
    copy({{"company.db", 10}}, floppy);
    EXPECT_FALSE(closedBeforeCopy);
    EXPECT_EQ(ui().lastMessage(), EnsureDisk);
    EXPECT_EQ(form.findChild<FormTimer*>("Timer")->interval(), 1000);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    expectClosedNormally();
}

TEST_F(BackupFormTest, TheCopyIsAnimatedWhileFilesAreCopiedAndTheWindowHasNoFrameButtons)
{
    auto* animation = form.findChild<CopyAnimation*>("Animate");
    ASSERT_NE(animation, nullptr);
    bool animatedDuringCopy = false;
    // The flag stays true once any event pump during the copy sees the animation running.
    ui().onProcessEvents = [&] { animatedDuringCopy = animatedDuringCopy || animation->isRunning(); };
    copy({{"company.db", 10}, {"parts.db", 10}}, backup);
    EXPECT_TRUE(animatedDuringCopy);
    // The animation is stopped once the copy has finished.
    EXPECT_FALSE(animation->isRunning());
    for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(form.windowFlags().testFlag(hint)) << hint;
}

} // namespace
