// The application object: every window once, in the creation order, and the
// context's long-lived objects while they exist.
#include "AppFixture.h"

#include "platform/ui/FormBase.h"

namespace kelvane::test {
namespace {

class ApplicationTest : public AppFixture {};

TEST_F(ApplicationTest, CreatesEveryWindowInTheCreationOrder)
{
    create();
    QStringList names;
    for (FormBase* window : app->windows())
        names << window->objectName();
    EXPECT_EQ(names, QStringList({"MainForm", "AccessControlForm", "BrowseForm", "CustomerForm", "PartForm",
                                  "QuotesForm", "BackupForm", "SupplierForm", "LoadDatabaseForm", "DBLoadConfirm",
                                  "Options", "POForm", "SelectPartForm", "SelectPTPForm", "ServiceForm",
                                  "SearchForm", "SelectSupplierForm", "StoreManagerForm", "SelectContactForm",
                                  "DatesForm", "AboutForm"}));
    EXPECT_EQ(tc.context.mainForm, &mainForm());
    EXPECT_EQ(tc.context.tables, &tables());
    EXPECT_NE(tc.context.options, nullptr);
    EXPECT_NE(tc.context.searchForm, nullptr);
    EXPECT_NE(tc.context.selectPTPForm, nullptr);
    EXPECT_EQ(tables().DatabaseFolder(), databaseFolder());
}

TEST_F(ApplicationTest, EndOfRunWritesTheConfigurationAndClearsTheContext)
{
    writeFile(tc.path(QStringLiteral("config.ini")), "[General]\r\nLabourRate=31.5\r\n");
    create();
    app.reset();

    EXPECT_TRUE(readFile(tc.path(QStringLiteral("config.ini"))).contains("BackupOnExit=0"));
    EXPECT_EQ(tc.context.tables, nullptr);
    EXPECT_EQ(tc.context.options, nullptr);
    EXPECT_EQ(tc.context.mainForm, nullptr);
}

} // namespace
} // namespace kelvane::test
