/*
 * Checks where FindSharedFiles, given the program's path, puts the help collection, the empty
 * database folder and the examples folder. If a share/kelvane folder sits beside the program's
 * folder, as in an installed prefix, all three are under it whatever the program's name; otherwise
 * they lie beside the program itself.
 */
#include "platform/SharedFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

TEST(SharedFiles, AnInstalledProgramFindsThemUnderShareBesideItsBinFolder)
{
    QTemporaryDir dir;
    const QString prefix = QDir(dir.path()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/kelvane")));

    const SharedFiles files = FindSharedFiles(prefix + QStringLiteral("/bin/kelvane"));
    EXPECT_EQ(files.helpCollection, prefix + QStringLiteral("/share/kelvane/help/kelvane.qhc"));
    EXPECT_EQ(files.emptyDatabase, prefix + QStringLiteral("/share/kelvane/database/"));
    EXPECT_EQ(files.examples, prefix + QStringLiteral("/share/kelvane/examples/"));
    // A second program in the same bin folder finds the same files.
    EXPECT_EQ(FindSharedFiles(prefix + QStringLiteral("/bin/kelvane-tool")).emptyDatabase, files.emptyDatabase);
}

TEST(SharedFiles, WithoutAnInstalledShareFolderTheyLieBesideTheProgram)
{
    QTemporaryDir dir;
    const QString build = QDir(dir.path()).absolutePath();

    const SharedFiles files = FindSharedFiles(build + QStringLiteral("/kelvane"));
    EXPECT_EQ(files.helpCollection, build + QStringLiteral("/kelvane.qhc"));
    EXPECT_EQ(files.emptyDatabase, build + QStringLiteral("/empty-database/"));
    EXPECT_EQ(files.examples, build + QStringLiteral("/examples/"));
}

} // namespace
