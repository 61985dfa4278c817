// kelvane-tool render-template: the template's page with its layout marked,
// the interpreter's messages on standard error, and a failing exit status when
// the template cannot be read.
#include "support/TestContext.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The result of one tool run: its exit status and its non-empty standard-error lines.
struct ToolRun {
    int exitCode = -1;
    QStringList errorLines;
};

class RenderTemplateTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tool is looked for in the directory that the build passes in as KELVANE_BINARY_DIR;
        // without it, every test is skipped.
        if (!QFileInfo::exists(tool))
            GTEST_SKIP() << "kelvane-tool is not built";
    }

    ToolRun render(const QString& ptp, const QString& pdf) const
    {
        QProcess process;
        process.start(tool, {QStringLiteral("render-template"), ptp, QStringLiteral("--pdf"), pdf});
        EXPECT_TRUE(process.waitForFinished(120000));
        ToolRun run;
        run.exitCode = process.exitCode();
        // Lines starting with QStandardPaths: come from Qt rather than the interpreter, so they
        // are dropped before comparing.
        for (const QString& line : QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n'))
            if (!line.isEmpty() && !line.startsWith(QStringLiteral("QStandardPaths:")))
                run.errorLines << line;
        return run;
    }

    const QString tool = QStringLiteral(KELVANE_BINARY_DIR "/kelvane-tool");
    test::TestContext tc;
};

TEST_F(RenderTemplateTool, MarksThePositionsAndTellsTheMessagesOnePerLine)
{
    const QString ptp = test::writeFile(tc.path(QStringLiteral("layout.ptp")),
                                        "TL 10 x Hi\n"
                                        "SF 10 0 No Such Face Anywhere\n"
                                        "PV 20 30 Customer\n"
                                        "FV 12 1 Arial, Heading\n");
    const QString pdf = tc.path(QStringLiteral("layout.pdf"));
    const ToolRun run = render(ptp, pdf);
    // Messages do not fail the run: the exit status stays 0, and each message is one line with the
    // path after a dash.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errorLines, (QStringList{QStringLiteral("Error on line 1 at command TL - File : ") + ptp,
                                           QStringLiteral("Invalid font name : No Such Face Anywhere - ") + ptp}));
    // The skip comes after the exit and message checks, so those still run when pdftotext is
    // missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    // A position variable is marked with its name and coordinates; a font variable with its name,
    // face and size, and style 1 shown as bold.
    EXPECT_TRUE(page.contains(QStringLiteral("Customer (20, 30)"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Font Heading: Arial 12 pt bold"))) << page.toStdString();
}

TEST_F(RenderTemplateTool, TemplateThatCannotBeReadFails)
{
    const QString missing = tc.path(QStringLiteral("missing.ptp"));
    const ToolRun run = render(missing, tc.path(QStringLiteral("missing.pdf")));
    EXPECT_NE(run.exitCode, 0);
    // A template that cannot be read gives one message, a non-zero status and no PDF.
    EXPECT_EQ(run.errorLines, QStringList{QStringLiteral("Problem with Template File : ") + missing});
    EXPECT_FALSE(QFileInfo::exists(tc.path(QStringLiteral("missing.pdf"))));
}

} // namespace
} // namespace kelvane
