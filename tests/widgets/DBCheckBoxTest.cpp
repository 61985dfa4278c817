/*
 * Checks that a check box bound to the first invoice's On_Hire_Invoice field changes it only while
 * the row is edited. A click in browse state runs onKeyWhileNotEditing and leaves the box
 * unticked. A click during an edit ticks it, and the post stores it. A read-only box runs
 * onKeyWhileReadOnly instead of either.
 */
#include "WidgetFixture.h"

#include "widgets/DBCheckBox.h"

namespace kelvane::test {

// A box over an invoice's On_Hire_Invoice flag, which starts unticked.
class DBCheckBoxTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        addRow(invoices(), {{"On_Hire_Invoice", false}});
        invoices().first();
        box = new DBCheckBox(&window);
        // The two counters show which callback a click reached; a read-only click must reach
        // neither the guard nor the field.
        box->onKeyWhileNotEditing = [this] { ++guardCalls; };
        box->onKeyWhileReadOnly = [this] { ++readOnlyCalls; };
        box->bind(ui, tables->QuotesAndInvoicesDataSet, "On_Hire_Invoice");
    }
    Table& invoices() { return tables->QuotesAndInvoices; }
    bool stored() { return invoices().value("On_Hire_Invoice").toBool(); }

    DBCheckBox* box = nullptr;
    int guardCalls = 0;
    int readOnlyCalls = 0;
};

TEST_F(DBCheckBoxTest, ClickRunsTheGuardThenWritesTheField)
{
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_EQ(guardCalls, 1);
    EXPECT_FALSE(box->isChecked());

    invoices().edit();
    box->click();
    EXPECT_TRUE(box->isChecked());
    invoices().post();
    EXPECT_TRUE(stored());
}

TEST_F(DBCheckBoxTest, ReadOnlyBoxReportsTheClickAndKeepsTheField)
{
    box->setReadOnly(true);
    invoices().edit();
    box->click();
    EXPECT_EQ(readOnlyCalls, 1);
    EXPECT_EQ(guardCalls, 0);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(stored());
}

} // namespace kelvane::test
