// The installed program: `cmake --install` into a staging folder (as the
// Debian package is made), then the layout checked where the installed
// program looks, the installed program and tool run from there, and the menu
// entry and AppStream file put through their validators. The tests share one
// installation (the test program runs as one test, see tests/CMakeLists.txt).
#include "data/TDatabaseTables.h"
#include "platform/SharedFiles.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvane::test {
namespace {

const QString kAppId = QStringLiteral(KELVANE_APP_ID);

// status stays -1 when the program did not run to a normal end.
struct Finished {
    int status = -1;
    QString output;
    QString errors;
    // Both, for failure reports.
    std::string told() const { return (output + errors).toStdString(); }
};

// Runs a program to its end.
Finished run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    // An empty environment leaves the process with the inherited one.
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A run that takes longer than 120 s or crashes is reported as status -1, with the reason in
    // errors.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, program + QStringLiteral(" did not finish: ") + process.errorString()};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

class InstalledLayoutTest : public ::testing::Test {
protected:
    // The install runs once for all tests. DESTDIR puts the /usr prefix under the staging folder,
    // and the folder lives until TearDownTestSuite.
    static void SetUpTestSuite()
    {
        staging_ = std::make_unique<QTemporaryDir>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), staging_->path());
        install_ = run(QStringLiteral(KELVANE_CMAKE_COMMAND),
                       {QStringLiteral("--install"), QStringLiteral(KELVANE_BINARY_DIR), QStringLiteral("--prefix"),
                        QStringLiteral("/usr")},
                       environment);
    }
    static void TearDownTestSuite() { staging_.reset(); }

    // Every test stops at once if the shared install failed, showing what cmake printed.
    void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.told(); }

    // A path under the installed prefix.
    static QString usr(const QString& relative) { return staging_->path() + QStringLiteral("/usr/") + relative; }

    static std::unique_ptr<QTemporaryDir> staging_;
    static Finished install_;
};

std::unique_ptr<QTemporaryDir> InstalledLayoutTest::staging_;
Finished InstalledLayoutTest::install_;

TEST_F(InstalledLayoutTest, TheSharedFilesAreWhereTheInstalledProgramLooks)
{
    // The lookup starts from the installed program's path, as the installed program itself would.
    const SharedFiles shared = FindSharedFiles(usr(QStringLiteral("bin/kelvane")));
    EXPECT_EQ(shared.helpCollection, usr(QStringLiteral("share/kelvane/help/kelvane.qhc")));
    EXPECT_EQ(shared.emptyDatabase, usr(QStringLiteral("share/kelvane/database/")));
    EXPECT_EQ(shared.examples, usr(QStringLiteral("share/kelvane/examples/")));

    // The help collection opens and finds its pages beside it.
    QHelpEngineCore help(shared.helpCollection);
    // Read-only, so opening the collection writes nothing into the staged tree.
    help.setReadOnly(true);
    ASSERT_TRUE(help.setupData()) << help.error().toStdString();
    ASSERT_FALSE(help.registeredDocumentations().isEmpty());
    const QString pages = help.documentationFileName(help.registeredDocumentations().first());
    EXPECT_EQ(QFileInfo(pages).absolutePath(), usr(QStringLiteral("share/kelvane/help")));
    EXPECT_TRUE(QFileInfo(pages).isFile()) << pages.toStdString();

    // The empty database: every table, and no rows.
    TestContext tc;
    TDatabaseTables tables(tc.ui, {shared.emptyDatabase}, tc.folder());
    // The last message is shown on failure, because a missing file is reported through the ui.
    ASSERT_TRUE(tables.DatabaseFilesPresent(shared.emptyDatabase)) << tc.ui.lastMessage().toStdString();
    tables.SetTablesActive(true);
    EXPECT_TRUE(tables.Company.isEmpty());
    EXPECT_TRUE(tables.Parts.isEmpty());
    tables.SetTablesActive(false);

    for (const char* file : {"config.ini", "quote.ptp", "invoice.ptp", "service.ptp", "purchase_order.ptp"})
        EXPECT_TRUE(QFileInfo(shared.examples + QLatin1String(file)).isFile()) << file;
}

TEST_F(InstalledLayoutTest, TheDesktopFilesAndManualPagesAreInstalled)
{
    const QStringList files{
        QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"),
        QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"),
        QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg"),
        QStringLiteral("share/icons/hicolor/48x48/apps/") + kAppId + QStringLiteral(".png"),
        QStringLiteral("share/man/man1/kelvane.1.gz"),
        QStringLiteral("share/man/man1/kelvane-tool.1.gz"),
    };
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(usr(file)).isFile()) << file.toStdString();
    // Loading the PNG checks that it is a real 48 by 48 image, not just a file by that name.
    EXPECT_EQ(QImage(usr(QStringLiteral("share/icons/hicolor/48x48/apps/") + kAppId + QStringLiteral(".png"))).size(),
              QSize(48, 48));
}

TEST_F(InstalledLayoutTest, TheInstalledProgramAndToolRunFromThere)
{
    const Finished program = run(usr(QStringLiteral("bin/kelvane")), {QStringLiteral("--version")});
    EXPECT_EQ(program.status, 0);
    EXPECT_EQ(program.output, QStringLiteral("Kelvane 2.0\n"));
    const Finished version = run(usr(QStringLiteral("bin/kelvane-tool")), {QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, QStringLiteral("kelvane-tool 2.0\n"));

    // The tool sees the installed shared files, every one there.
    const Finished shared = run(usr(QStringLiteral("bin/kelvane-tool")), {QStringLiteral("shared-files")});
    EXPECT_EQ(shared.status, 0) << shared.told();
    EXPECT_TRUE(shared.output.contains(usr(QStringLiteral("share/kelvane/database/")))) << shared.told();

    // A demo folder made by the installed tool, from the installed examples.
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("demo"));
    // A demo made from the installed examples must contain both a template and the database files.
    const Finished made = run(usr(QStringLiteral("bin/kelvane-tool")), {QStringLiteral("demo"), demo});
    EXPECT_EQ(made.status, 0) << made.told();
    EXPECT_TRUE(QFileInfo(demo + QStringLiteral("/quote.ptp")).isFile());
    EXPECT_TRUE(QFileInfo(demo + QStringLiteral("/database/company.db")).isFile());
}

TEST_F(InstalledLayoutTest, TheMenuEntryAndTheAppStreamFilePassTheirValidators)
{
    const QString desktop = usr(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"));
    const Finished entry = run(QStringLiteral("desktop-file-validate"), {desktop});
    EXPECT_EQ(entry.status, 0) << entry.told();
    // The validator must print nothing at all, not even hints.
    EXPECT_TRUE((entry.output + entry.errors).isEmpty()) << entry.told();
    // The menu entry must start the program in a working folder under the home folder.
    EXPECT_TRUE(readFile(desktop).contains("\nExec=kelvane --working-folder \"~/Kelvane\"\n"));

    const Finished metainfo = run(QStringLiteral("appstreamcli"),
                             {QStringLiteral("validate"), QStringLiteral("--no-net"),
                              usr(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"))});
    EXPECT_EQ(metainfo.status, 0) << metainfo.told();
}

} // namespace
} // namespace kelvane::test
