// The program's help viewer over the help collection built from help/: every
// window's topic has its page, an unknown keyword shows the index, and a
// missing collection is reported as a help file that cannot be opened.
#include "ui/QtHelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The path comes from a build directory set at compile time. The collection is made by its own
// build target, so tests that open it check first that it exists.
const QString kCollection = QStringLiteral(KELVANE_BINARY_DIR "/kelvane.qhc");

TEST(QtHelpViewer, CollectionLiesBesideTheProgram)
{
    // The collection path is the program path with .qhc added, in the same folder.
    EXPECT_EQ(QtHelpViewer::collectionBeside(QStringLiteral("/opt/kelvane/bin/kelvane")),
              QStringLiteral("/opt/kelvane/bin/kelvane.qhc"));
}

TEST(QtHelpViewer, MissingCollectionCannotBeOpened)
{
    QTemporaryDir dir;
    QtHelpViewer viewer(dir.filePath(QStringLiteral("kelvane.qhc")));
    // The viewer reports itself available even when the collection is missing; only showing fails,
    // and no window appears.
    EXPECT_TRUE(viewer.available());
    EXPECT_FALSE(viewer.showContents());
    EXPECT_FALSE(viewer.windowVisible());
}

class QtHelpViewerCollection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(kCollection)) << "build the kelvane_help target first";
        // Each test starts with the contents shown, so the window is open before any keyword is
        // requested.
        ASSERT_TRUE(viewer.showContents());
    }
    QtHelpViewer viewer{kCollection};
};

TEST_F(QtHelpViewerCollection, ContentsOpensAtTheStartPage)
{
    EXPECT_TRUE(viewer.windowVisible());
    EXPECT_TRUE(viewer.currentPage().toString().endsWith(QStringLiteral("/index.html")));
}

TEST_F(QtHelpViewerCollection, EveryWindowTopicOpensItsOwnPage)
{
    // Each keyword is matched exactly as spelled here and maps to its own page.
    const std::pair<const char*, const char*> topics[] = {
        {"Contents", "index.html"},
        {"Acess Window", "access.html"},
        {"Customer Database Window", "customers.html"},
        {"Parts Database Window", "parts.html"},
        {"Supplier Database Window", "suppliers.html"},
        {"Store Manager Database Window", "storesmanager.html"},
        {"Parts Database Load Window", "priceload.html"},
        {"Services Database Window", "services.html"},
        {"Quotes Database Window", "quotes.html"},
        {"Invoice Database Window", "invoices.html"},
        {"Purchase Order Database Window", "purchaseorders.html"},
        {"Reports Window", "reports.html"},
        {"Options", "options.html"},
        {"Template File", "templatefile.html"},
        {"Contens", "selectpart.html"},
        {"Date Search Window", "dates.html"},
    };
    for (const auto& [topic, page] : topics) {
        viewer.showKeyword(QString::fromLatin1(topic));
        // A known keyword must open its page and not fall back to the index.
        EXPECT_FALSE(viewer.indexShown()) << topic;
        EXPECT_TRUE(viewer.currentPage().toString().endsWith('/' + QString::fromLatin1(page))) << topic;
    }
}

TEST_F(QtHelpViewerCollection, TheIndexListsEachPageOnceUnderItsTitle)
{
    // QTRY_VERIFY keeps processing events until the index has entries or its timeout passes.
    QTRY_VERIFY(!viewer.indexEntries().isEmpty());
    const QStringList entries = viewer.indexEntries();
    // The set is only as large as the list when no entry repeats.
    EXPECT_EQ(QSet<QString>(entries.begin(), entries.end()).size(), entries.size()) << entries.join(", ").toStdString();
    // Keywords used to reach pages must not appear as index entries, while page titles must.
    for (const char* topic : {"Acess Window", "Contens", "Contents", "Customer Database Window"})
        EXPECT_FALSE(entries.contains(QString::fromLatin1(topic))) << topic;
    for (const char* title : {"Kelvane Help", "Logging In and Users", "Customer Database", "Adding an Item"})
        EXPECT_TRUE(entries.contains(QString::fromLatin1(title))) << title;
}

TEST_F(QtHelpViewerCollection, UnknownKeywordShowsTheIndexAtTheKeyword)
{
    // An unknown keyword opens the index with the keyword as its search text.
    viewer.showKeyword(QStringLiteral("Warp Drive"));
    EXPECT_TRUE(viewer.indexShown());
    EXPECT_EQ(viewer.indexSearchText(), QStringLiteral("Warp Drive"));
}

// Help asked for from a modal window (contents first, then the topic) is itself
// the modal window on top, so the user can read and move around in it.
TEST(QtHelpViewerOverModal, HelpFromAModalWindowIsNotBlockedByIt)
{
    ASSERT_TRUE(QFileInfo::exists(kCollection)) << "build the kelvane_help target first";
    QWidget editor;
    // An application-modal window is shown first, as one of the program's modal windows would be.
    editor.setWindowModality(Qt::ApplicationModal);
    editor.show();
    QtHelpViewer viewer{kCollection};
    ASSERT_TRUE(viewer.showContents());
    viewer.showKeyword(QStringLiteral("Customer Database Window"));
    // The help window must become the active modal widget, so the editor underneath does not block
    // input to it.
    QWidget* const modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->objectName(), QStringLiteral("HelpWindow"));
    EXPECT_TRUE(viewer.windowVisible());
}

} // namespace
} // namespace kelvane
