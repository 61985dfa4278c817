// The copy engine on its own, with no window: what it reports while it copies.
#include "backup/CopyEngine.h"

#include "BackupTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

using namespace kelvane;
using namespace kelvane::test;

namespace {

class RecordingObserver : public CopyObserver {
public:
    QStringList events;
    void fileStarted(const QString& name) override { events << "file " + name; }
    void progressChanged(int percent) override { events << "progress " + QString::number(percent); }
    void copyingChanged(bool copying) override { events << (copying ? "copying" : "done"); }
};

TEST(CopyEngine, ReportsEachFileThenItsProgressAndTheEnd)
{
    TestContext t;
    RecordingObserver observer;
    CopyEngine engine(t.ui, t.drives, t.clock, &observer);
    makeFiles(t.path("database/"), {{"company.db", 10}, {"parts.db", 20}, {"po.db", 30}});
    engine.run(t.path("database"), t.path("dbbackup"), {"company.db", "parts.db", "po.db"});

    EXPECT_EQ(observer.events, (QStringList{"copying", "file company.db", "progress 0", "file parts.db", "progress 33",
                                            "file po.db", "progress 67", "progress 100", "done"}));
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_TRUE(engine.allFilesCopied());
    EXPECT_EQ(engine.destinationFolder(), t.path("dbbackup/"));
    EXPECT_EQ(entriesOf(t.path("dbbackup/")), (QStringList{"company.db", "manifest.ini", "parts.db", "po.db"}));
}

// The files of the set as a folder holds them (missing ones as empty).
std::map<QString, QByteArray> setIn(const QString& folder, const QStringList& names)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : names)
        files[name] = QFileInfo(folder + name).isFile() ? readFile(folder + name) : QByteArray("(missing)");
    return files;
}

struct FailureCase {
    const char* what;
    CopyPurpose purpose;
    bool floppy;
};

class CopyEngineFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Every step that changes the disk is made to fail in turn, as a full disk, a
// medium taken out or a refused rename would: the destination then holds the
// old set exactly (or, once every new file is in place, the new one), and the
// user has been told.
TEST_P(CopyEngineFailureTest, AFailureAtAnyStepLeavesTheOldSetOrTheNewOneAndIsTold)
{
    const FailureCase& c = GetParam();
    const QStringList names{"company.db", "parts.db", "services.db"};
    const QStringList withManifest = c.purpose == CopyPurpose::Backup ? names + QStringList{"manifest.ini"} : names;
    int failures = 0;
    for (int failAt = 0;; ++failAt) {
        TestContext t;
        const QString source = t.path("source/");
        const QString destination = t.path("destination/");
        if (c.floppy)
            t.drives.drives[destination] = ScriptedDrive::floppy(1 << 20);
        t.ui.answers = {Ok}; // the disk is in the drive
        // The old set, journal and manifest included, and a new one of two blocks a file.
        CopyEngine(t.ui, t.drives, t.clock).run(t.path("old/"), destination, {}, c.purpose);
        makeFiles(t.path("old/"), {{"company.db", 10}, {"parts.db", 20}, {"services.db", 30}}, 'o');
        CopyEngine(t.ui, t.drives, t.clock).run(t.path("old/"), destination, names, CopyPurpose::Backup);
        writeFile(destination + "parts.db-journal", "hot");
        makeFiles(source, {{"company.db", 70000}, {"parts.db", 80000}, {"services.db", 90000}});
        if (c.purpose == CopyPurpose::Restore)
            CopyEngine(t.ui, t.drives, t.clock).run(source, t.path("made/"), names, CopyPurpose::Backup),
                QFile::copy(t.path("made/manifest.ini"), source + "manifest.ini");
        const auto oldSet = setIn(destination, withManifest);
        t.ui.clear();
        t.ui.answers = {Ok};

        CopyEngine engine(t.ui, t.drives, t.clock);
        int seen = 0;
        QString failedStep;
        engine.beforeStep = [&](const QString& step) {
            if (seen++ != failAt)
                return true;
            failedStep = step;
            return false;
        };
        engine.run(source, destination, names, c.purpose);
        if (failedStep.isEmpty())
            break;
        ++failures;
        SCOPED_TRACE(failedStep.toStdString());
        const auto now = setIn(destination, withManifest);
        if (engine.allFilesCopied()) {
            // Only the clearing away after the last file was in place failed.
            EXPECT_EQ(failedStep, "remove the staging folder");
            EXPECT_EQ(now.at("services.db"), QByteArray(90000, 'n'));
            EXPECT_FALSE(QFileInfo::exists(destination + "parts.db-journal"));
        } else {
            EXPECT_TRUE(now == oldSet);
            EXPECT_EQ(readFile(destination + "parts.db-journal"), "hot");
            EXPECT_FALSE(QFileInfo::exists(CopyEngine::StagingFolder(destination)));
            ASSERT_FALSE(t.ui.messages.empty());
            EXPECT_EQ(t.ui.messages.back().kind, MessageKind::Warning) << t.ui.lastMessage().toStdString();
            EXPECT_FALSE(engine.destinationChanged());
        }
    }
    EXPECT_GT(failures, 15);
}

INSTANTIATE_TEST_SUITE_P(Copies, CopyEngineFailureTest,
                         ::testing::Values(FailureCase{"backup onto a disk", CopyPurpose::Backup, false},
                                           FailureCase{"backup onto a floppy", CopyPurpose::Backup, true},
                                           FailureCase{"restore", CopyPurpose::Restore, false}),
                         [](const auto& info) { return info.index == 0 ? "Backup" : info.index == 1 ? "Floppy" : "Restore"; });

TEST(CopyEngine, ASetSpreadOverDisksKilledAtAnyStepNeverPassesForAWholeSet)
{
    const QStringList names{"a.db", "b.db", "c.db"};
    int killed = 0;
    for (int step = 0;; ++step) {
        TestContext t;
        const QString floppy = t.path("floppy/");
        t.drives.drives[floppy] = ScriptedDrive::floppy(1000);
        // The disk holds an older whole set; the new one needs two disks.
        makeFiles(t.path("old/"), {{"a.db", 100}, {"b.db", 100}, {"c.db", 100}}, 'o');
        CopyEngine(t.ui, t.drives, t.clock).run(t.path("old/"), floppy, names);
        ASSERT_EQ(CheckAgainstManifest(floppy, names).result, ManifestCheck::Whole);
        makeFiles(t.path("new/"), {{"a.db", 400}, {"b.db", 400}, {"c.db", 400}});
        CopyEngine engine(t.ui, t.drives, t.clock);
        const ChildEnd end = runKilledBeforeStep(step, engine, [&] {
            t.ui.answers = {Ok, Ok, Ok}; // disk in; prepare 2; new disk (the same, emptied meanwhile)
            t.ui.onProcessEvents = [&] {};
            engine.run(t.path("new/"), floppy, names);
        });
        if (end == ChildEnd::Finished)
            break;
        ASSERT_EQ(end, ChildEnd::Killed) << step;
        ++killed;
        const ManifestCheck check = CheckAgainstManifest(floppy, names);
        // Whole only when the disk still holds the old set untouched.
        if (check.result == ManifestCheck::Whole) {
            EXPECT_EQ(readFile(floppy + "a.db"), QByteArray(100, 'o')) << step;
            EXPECT_EQ(readFile(floppy + "c.db"), QByteArray(100, 'o')) << step;
        } else {
            EXPECT_TRUE(check.result == ManifestCheck::Unfinished || check.result == ManifestCheck::Mixed) << step;
        }
    }
    EXPECT_GT(killed, 4);
}

TEST(CopyEngine, AnInterruptedCopyIsFinishedOnceItsSetWasWholeAndClearedAwayBefore)
{
    TestContext t;
    const QString folder = t.path("dbbackup/");
    const QString staging = CopyEngine::StagingFolder(folder);
    CopyEngine engine(t.ui, t.drives, t.clock);

    // Marked whole, killed after a.db was put in place: the rest follows, and
    // the old journal of b.db does not meet its new copy.
    makeFiles(folder, {{"a.db", 5}, {"b.db", 5}, {"b.db-journal", 5}}, 'o');
    makeFiles(staging, {{"b.db", 7}});
    makeFiles(folder, {{"a.db", 7}});
    writeFile(staging + ".complete", "a.db\nb.db\n");
    EXPECT_TRUE(engine.finishInterruptedCopy(folder));
    EXPECT_EQ(entriesOf(folder), (QStringList{"a.db", "b.db"}));
    EXPECT_EQ(readFile(folder + "b.db"), QByteArray(7, 'n'));

    // Not marked: the staged files go, the folder's own stay.
    makeFiles(staging, {{"a.db", 9}});
    EXPECT_TRUE(engine.finishInterruptedCopy(folder));
    EXPECT_EQ(entriesOf(folder), (QStringList{"a.db", "b.db"}));
    EXPECT_EQ(readFile(folder + "a.db"), QByteArray(7, 'n'));
    EXPECT_TRUE(t.ui.messages.empty());
}

} // namespace
