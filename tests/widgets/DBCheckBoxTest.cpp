#include "WidgetFixture.h"

#include "widgets/DBCheckBox.h"

namespace kelvane::test {

using DBCheckBoxTest = WidgetFixture;

TEST_F(DBCheckBoxTest, ClickRunsTheGuardThenWritesTheField)
{
    addRow(tables->QuotesAndInvoices, {{"On_Hire_Invoice", false}});
    tables->QuotesAndInvoices.first();
    DBCheckBox box(&window);
    int guardCalls = 0;
    box.onKeyWhileNotEditing = [&] { ++guardCalls; };
    box.bind(ui, tables->QuotesAndInvoicesDataSet, "On_Hire_Invoice");
    EXPECT_FALSE(box.isChecked());

    box.click();
    EXPECT_EQ(guardCalls, 1);
    EXPECT_FALSE(box.isChecked());

    tables->QuotesAndInvoices.edit();
    box.click();
    EXPECT_TRUE(box.isChecked());
    tables->QuotesAndInvoices.post();
    EXPECT_TRUE(tables->QuotesAndInvoices.value("On_Hire_Invoice").toBool());
}

TEST_F(DBCheckBoxTest, ReadOnlyBoxReportsTheClickAndKeepsTheField)
{
    addRow(tables->QuotesAndInvoices, {{"On_Hire_Invoice", false}});
    tables->QuotesAndInvoices.first();
    DBCheckBox box(&window);
    int readOnlyCalls = 0;
    box.onKeyWhileReadOnly = [&] { ++readOnlyCalls; };
    box.bind(ui, tables->QuotesAndInvoicesDataSet, "On_Hire_Invoice");
    box.setReadOnly(true);
    tables->QuotesAndInvoices.edit();
    box.click();
    EXPECT_EQ(readOnlyCalls, 1);
    EXPECT_FALSE(box.isChecked());
    EXPECT_FALSE(tables->QuotesAndInvoices.value("On_Hire_Invoice").toBool());
}

} // namespace kelvane::test
