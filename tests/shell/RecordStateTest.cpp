// The status bar rule and the close refusal over a real table.
#include "shell/CloseRefusal.h"
#include "shell/RecordState.h"
#include "data/TDatabaseTables.h"
#include "data/Schema.h"
#include "support/TableRows.h"
#include "support/TestContext.h"
#include "widgets/StatusBar2.h"

#include <gtest/gtest.h>

namespace kelvane::test {
namespace {

// Each test gets a new database in the context's folder and opens its tables first. The assertion
// stops the test if the tables cannot be made active.
class RecordStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        createDatabase(tc.path(QStringLiteral("database/")));
        tables = std::make_unique<TDatabaseTables>(tc.ui, QStringList{}, tc.folder());
        ASSERT_TRUE(tables->SetTablesActive(true));
    }

    // These are the status bar's first two panels. Outside editing they show the record count and
    // the current row number. While a row is inserted or edited they show the state word and an
    // empty panel.
    QStringList panels() const { return {bar.panelText(0), bar.panelText(1)}; }

    TestContext tc;
    std::unique_ptr<TDatabaseTables> tables;
    StatusBar2 bar;
};

TEST_F(RecordStateTest, EmptyTableShowsZeroAndZero)
{
    // An empty table with no button pressed gives false and zero in both panels.
    EXPECT_FALSE(ShowRecordState(std::nullopt, tables->DataSourceSupplier, bar));
    EXPECT_EQ(panels(), QStringList({"0", "0"}));
}

TEST_F(RecordStateTest, CountAndCurrentRowNumber)
{
    for (const char* name : {"Ashby Supplies", "Bolt & Co", "Cole Fittings"})
        addSupplier(*tables, {.name = name});
    // first() and then next() leave the cursor on the second of three rows, so the panels read 3
    // and 2.
    tables->Supplier.first();
    tables->Supplier.next();

    EXPECT_FALSE(ShowRecordState(NavButton::Next, tables->DataSourceSupplier, bar));
    EXPECT_EQ(panels(), QStringList({"3", "2"}));
}

TEST_F(RecordStateTest, InsertAndEditShowTheStateThenPostShowsTheNewRow)
{
    addSupplier(*tables, {.name = "Ashby Supplies"});

    tables->Supplier.append();
    // The true result goes with the insert and edit states shown here. Browsing gives false.
    EXPECT_TRUE(ShowRecordState(NavButton::Insert, tables->DataSourceSupplier, bar));
    EXPECT_EQ(panels(), QStringList({"INSERT", ""}));

    tables->Supplier.setValue(QStringLiteral("Supplier_Name"), QStringLiteral("Zenith Pumps"));
    tables->Supplier.post();
    // After post, the appended row is the second of two rows, so both panels read 2.
    EXPECT_FALSE(ShowRecordState(NavButton::Post, tables->DataSourceSupplier, bar));
    EXPECT_EQ(panels(), QStringList({"2", "2"}));

    tables->Supplier.edit();
    EXPECT_TRUE(ShowRecordState(NavButton::Edit, tables->DataSourceSupplier, bar));
    EXPECT_EQ(panels(), QStringList({"EDIT", ""}));
}

TEST_F(RecordStateTest, ClosingIsRefusedWhileTheRowIsEdited)
{
    addSupplier(*tables, {.name = "Ashby Supplies"});
    // The refusal watches the supplier data source and names SUPPLIER in its message.
    const std::vector<CloseRefusal> refusals{RefuseWhileEditing(tables->DataSourceSupplier, QStringLiteral("SUPPLIER"))};

    EXPECT_TRUE(MayCloseWindow(tc.ui, refusals));
    tables->Supplier.edit();
    EXPECT_FALSE(MayCloseWindow(tc.ui, refusals));
    tables->Supplier.cancel();
    EXPECT_TRUE(MayCloseWindow(tc.ui, refusals));

    // Only the refused attempt records a message. The two allowed closes stay silent, so exactly
    // one text is expected.
    EXPECT_EQ(tc.ui.messageTexts(),
              QStringList{QStringLiteral("You are editing a SUPPLIER entry.\n\n"
                                         "You cannot close the window while editing, either CANCEL or UPDATE the entry.")});
}

} // namespace
} // namespace kelvane::test
