// kelvane-tool create-database DIR: an empty database, and never over another.
#include "data/TDatabaseTables.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace kelvane::test {
namespace {

struct ToolRun {
    int exitCode = -1;
    QString errors;
};

// Waits up to a minute; a run that does not finish returns the default ToolRun, exit code -1 with
// no errors, which fails any check for 0.
ToolRun runTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KELVANE_BINARY_DIR "/kelvane-tool"), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(CreateDatabaseCommand, MakesTheFolderWithAnEmptyDatabaseAndNeverOverwrites)
{
    // Skips rather than fails when the tool binary was not built alongside the tests.
    if (!QFileInfo::exists(QStringLiteral(KELVANE_BINARY_DIR "/kelvane-tool")))
        GTEST_SKIP() << "kelvane-tool is not built";
    TestContext context;
    const QString folder = context.path("new/nested/db");

    const ToolRun made = runTool({"create-database", folder});
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    // The new folder must hold exactly the database files, sorted to match the name order
    // entryList gives.
    QStringList expected = TDatabaseTables::DatabaseFiles();
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    // Opening the tables shows the files make a usable database; if they do not, the Ui's last
    // message says why.
    TDatabaseTables tables(context.ui, {folder}, context.folder());
    ASSERT_TRUE(tables.SetTablesActive(true)) << context.ui.lastMessage().toStdString();
    EXPECT_TRUE(tables.Company.isEmpty());
    tables.SetTablesActive(false);

    // A folder holding any one of the files is refused and left as it was.
    const QString other = context.path("other/");
    writeFile(other + "parts.db", "keep me");
    const ToolRun refused = runTool({"create-database", other});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.errors.contains("already holds the database file parts.db")) << refused.errors.toStdString();
    // The refused folder still holds only its one file, so the tool created none of the others.
    EXPECT_EQ(QDir(other).entryList(QDir::Files), QStringList{"parts.db"});
    EXPECT_EQ(readFile(other + "parts.db"), "keep me");

    // With no folder argument the tool must also fail.
    EXPECT_NE(runTool({"create-database"}).exitCode, 0);
}

} // namespace
} // namespace kelvane::test
