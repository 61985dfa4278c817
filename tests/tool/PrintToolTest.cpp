// kelvane-tool print: a document printed to a PDF from a working folder
// through the code its window prints with.
#include "data/TDatabaseTables.h"
#include "support/PdfWords.h"
#include "support/TableRows.h"
#include "support/TestContext.h"
#include "tool/DemoBusiness.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace kelvane::test {
namespace {

// The result of one tool run: its exit code and its non-empty standard-error lines.
struct ToolRun {
    int exitCode = -1;
    QStringList errorLines;
};

class PrintTool : public ::testing::Test {
protected:
    // Each test starts from a new demo folder built from the examples; an error text from
    // MakeDemoFolder fails the setup, and a missing tool skips the test.
    void SetUp() override
    {
        if (!QFileInfo::exists(tool))
            GTEST_SKIP() << "kelvane-tool is not built";
        ASSERT_EQ(MakeDemoFolder(QStringLiteral(KELVANE_EXAMPLES_DIR), demo), QString());
    }

    ToolRun run(const QStringList& args, const QString& workingFolder) const
    {
        QProcess process;
        // Tests choose the folder the tool runs in; ReadsTheDatabaseTheCommandLineNames uses this
        // to run it away from the demo database.
        process.setWorkingDirectory(workingFolder);
        process.start(tool, args);
        EXPECT_TRUE(process.waitForFinished(120000));
        ToolRun result;
        result.exitCode = process.exitCode();
        // Lines from QStandardPaths are dropped, so tests compare only the tool's own messages.
        for (const QString& line : QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n'))
            if (!line.isEmpty() && !line.startsWith(QStringLiteral("QStandardPaths:")))
                result.errorLines << line;
        return result;
    }
    ToolRun printService(const QString& reference, const QStringList& more = {}) const
    {
        // Runs inside the demo folder and writes out.pdf in the test folder; any extra arguments
        // follow the PDF path.
        return run(QStringList{"print", "service", reference, "--pdf", pdf} + more, demo);
    }
    // True when any page's extracted words include this exact word; a word joined to punctuation
    // does not match.
    bool pdfHasWord(const QString& word) const
    {
        for (const auto& page : pageWords(pdf))
            for (const PdfWord& w : page)
                if (w.text == word)
                    return true;
        return false;
    }

    const QString tool = QStringLiteral(KELVANE_BINARY_DIR "/kelvane-tool");
    TestContext tc;
    QString demo = tc.path("demo");
    QString pdf = tc.path("out.pdf");
};

TEST_F(PrintTool, PrintsTheServiceWithThatReferenceAndLeavesTheSettingsAlone)
{
    // Read before printing, so the test can show the settings file is left byte for byte the same.
    const QByteArray config = readFile(demo + "/config.ini");
    const ToolRun result = printService("SV0002");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.errorLines.isEmpty()) << result.errorLines.join('\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Word checks run only where havePdfToText() allows; otherwise only the PDF's existence is
    // checked.
    if (havePdfToText()) {
        EXPECT_TRUE(pdfHasWord("SV0002"));
        EXPECT_TRUE(pdfHasWord("LABOUR"));
    }
    EXPECT_EQ(readFile(demo + "/config.ini"), config);
}

TEST_F(PrintTool, SaysWhyNothingWasPrintedAndFails)
{
    const ToolRun unknown = printService("NOSUCH");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_EQ(unknown.errorLines, (QStringList{"No service has the reference NOSUCH.", "Nothing was printed."}));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // With the template gone, a reference that printed before now fails because of the template.
    QFile::remove(demo + "/service.ptp");
    const ToolRun noTemplate = printService("SV0002");
    EXPECT_NE(noTemplate.exitCode, 0);
    EXPECT_EQ(noTemplate.errorLines, (QStringList{"Invalid Print Template File : (none)", "Nothing was printed."}));

    // A missing --pdf and an unknown document kind both give exit code 2, unlike the failures
    // above, which need only a nonzero code.
    EXPECT_EQ(run({"print", "service", "SV0002"}, demo).exitCode, 2);
    EXPECT_EQ(run({"print", "invoice-of-sorts", "SV0002", "--pdf", pdf}, demo).exitCode, 2);
}

TEST_F(PrintTool, TakesTheFirstOfServicesSharingAReferenceWithAWarning)
{
    {
        // The tables are opened and closed in their own scope, so the new row is in the demo
        // database before the tool reads it.
        ScriptedUi ui;
        TDatabaseTables tables(ui, {}, demo + '/');
        ASSERT_TRUE(tables.SetTablesActive(true));
        // The demo already has a service SV0001, so this makes two services share that reference.
        addService(tables, {.company = 1, .reference = "SV0001"});
        tables.SetTablesActive(false);
    }
    const ToolRun result = printService("SV0001");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errorLines, QStringList{"2 services have the reference SV0001; the first is printed."});
    if (havePdfToText()) {
        EXPECT_TRUE(pdfHasWord("Thermocouple")); // the first one's items
    }
}

TEST_F(PrintTool, ReadsTheDatabaseTheCommandLineNames)
{
    const QString elsewhere = tc.path("elsewhere");
    QDir().mkpath(elsewhere);
    for (const char* file : {"config.ini", "service.ptp"})
        QFile::copy(demo + "/" + file, elsewhere + "/" + file);
    // The copied folder has the settings and the template but no database, so without --database
    // the run fails.
    EXPECT_NE(run({"print", "service", "SV0003", "--pdf", pdf}, elsewhere).exitCode, 0);
    const ToolRun result = run({"print", "service", "SV0003", "--pdf", pdf, "--database", demo + "/database"}, elsewhere);
    EXPECT_EQ(result.exitCode, 0) << result.errorLines.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

} // namespace
} // namespace kelvane::test
