// The copy engine on its own, with no window: what it reports while it copies.
#include "backup/CopyEngine.h"

#include "BackupTestSupport.h"

#include <gtest/gtest.h>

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
    CopyEngine engine(t.ui, t.drives, &observer);
    makeFiles(t.path("database/"), {{"company.db", 10}, {"parts.db", 20}, {"po.db", 30}});
    engine.run(t.path("database"), t.path("dbbackup"), {"company.db", "parts.db", "po.db"});

    EXPECT_EQ(observer.events, (QStringList{"copying", "file company.db", "progress 0", "file parts.db", "progress 33",
                                            "file po.db", "progress 67", "progress 100", "done"}));
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_TRUE(engine.allFilesCopied());
    EXPECT_EQ(engine.destinationFolder(), t.path("dbbackup/"));
    EXPECT_EQ(entriesOf(t.path("dbbackup/")), (QStringList{"company.db", "parts.db", "po.db"}));
}

} // namespace
