// The application object: every window once, in the creation order, and the
// context's long-lived objects while they exist.
#include "AppFixture.h"

#include "ui/FormBase.h"

namespace kelvane::test {
namespace {

// Each test calls create() or start() itself, so the fixture adds nothing: no database, access
// file or login exists until a test asks for it.
class ApplicationTest : public AppFixture {};

TEST_F(ApplicationTest, CreatesEveryWindowInTheCreationOrder)
{
    create();
    QStringList names;
    // The names are collected in the order windows() gives them, so the comparison checks both
    // which windows exist and the order in which they were created.
    for (FormBase* window : app->windows())
        names << window->objectName();
    EXPECT_EQ(names, QStringList({"MainForm", "AccessControlForm", "BrowseForm", "CustomerForm", "PartForm",
                                  "QuotesForm", "BackupForm", "SupplierForm", "LoadDatabaseForm", "DBLoadConfirm",
                                  "Options", "POForm", "SelectPartForm", "SelectPTPForm", "ServiceForm",
                                  "SearchForm", "SelectSupplierForm", "StoreManagerForm", "SelectContactForm",
                                  "DatesForm", "AboutForm"}));
    // Pointer equality: the context's registry must hand back the very objects the application
    // owns.
    EXPECT_EQ(tc.context.objects.get<TMainForm>(), &mainForm());
    EXPECT_EQ(tc.context.objects.get<TDatabaseTables>(), &tables());
    EXPECT_NE(tc.context.objects.get<TOptions>(), nullptr);
    EXPECT_NE(tc.context.objects.get<TSearchForm>(), nullptr);
    EXPECT_NE(tc.context.objects.get<TSelectPTPForm>(), nullptr);
    EXPECT_EQ(tables().DatabaseFolder(), databaseFolder());
}

TEST_F(ApplicationTest, EndOfRunWritesTheConfigurationAndClearsTheContext)
{
    writeFile(tc.path(QStringLiteral("config.ini")), "[General]\r\nLabourRate=31.5\r\n");
    create();
    // Destroying the application stands for the end of the run: the seeded configuration has no
    // BackupOnExit key, yet one set to 0 must appear, and every registry entry must be gone.
    app.reset();

    EXPECT_TRUE(readFile(tc.path(QStringLiteral("config.ini"))).contains("BackupOnExit=0"));
    EXPECT_EQ(tc.context.objects.get<TDatabaseTables>(), nullptr);
    EXPECT_EQ(tc.context.objects.get<TOptions>(), nullptr);
    EXPECT_EQ(tc.context.objects.get<TMainForm>(), nullptr);
}

} // namespace
} // namespace kelvane::test
