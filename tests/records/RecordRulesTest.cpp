// The record windows meet the store's rules for rows: a company or supplier
// without a name, a part without a part number or supplier, and a part number
// its supplier already lists are refused with their message, and the row
// stays in edit for the user to put right.
#include "records/TCustomerForm.h"
#include "records/TPartForm.h"
#include "records/TSupplierForm.h"

#include "RecordsFixture.h"
#include "widgets/DBLookupCombo.h"

namespace kelvane::test {
namespace {

using RecordRulesTest = RecordsFixture;

// Posting a company with no name warns and keeps the row in Insert with Post still enabled, so the
// user can add the name and post again.
TEST_F(RecordRulesTest, ACompanyWithoutANameStaysInEditWithTheMessage)
{
    TCustomerForm form(ctx());
    form.showForm();
    press(form, "DBCompanyNavigator", NavButton::Insert);
    type(child(form, "dbedPostCode"), "ab1 2cd");
    press(form, "DBCompanyNavigator", NavButton::Post);

    EXPECT_EQ(ui().messageTexts(), QStringList{"A company must have a name."});
    EXPECT_EQ(ui().messages.front().kind, MessageKind::Warning);
    // The company row is still being inserted.
    EXPECT_EQ(tables->Company.state(), DatasetState::Insert);
    EXPECT_TRUE(enabled(form, "DBCompanyNavigator_Post"));

    type(child(form, "dbedCompany"), "Acme");
    press(form, "DBCompanyNavigator", NavButton::Post);
    EXPECT_EQ(tables->Company.state(), DatasetState::Browse);
    // The same insert posts once the name is typed.
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM company WHERE Company_Name = 'Acme'"), 1);
}

TEST_F(RecordRulesTest, ASupplierWithoutANameStaysInEditWithTheMessage)
{
    TSupplierForm form(ctx());
    form.showForm();
    press(form, "DBSupplierNavigator", NavButton::Insert);
    type(child(form, "dbedSupplierPostCode"), "xy1");
    press(form, "DBSupplierNavigator", NavButton::Post);

    EXPECT_EQ(ui().messageTexts(), QStringList{"A supplier must have a name."});
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Insert);
    EXPECT_TRUE(enabled(form, "DBSupplierNavigator_Post"));
    // The refused supplier is not stored.
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM supplier"), 0);
}

TEST_F(RecordRulesTest, APartNeedsANumberASupplierAndANumberNewToThatSupplier)
{
    addSupplier(*tables, {.name = "Bolts Ltd"});
    // Supplier index 1 is the supplier just added.
    addPart(*tables, {.number = "GV-22", .supplier = 1});
    TPartForm form(ctx());
    form.showForm();
    auto* suppliers = child<DBLookupCombo>(form, "dbcbSupplier");
    struct Step {
        // Typed with lower-case letters; the duplicate message shows the number in capitals, so
        // the stored GV-22 counts as the same number.
        const char* partNumber; // typed into the empty field
        bool chooseSupplier;
        QString message;
    };
    const Step steps[] = {
        {"", true, "A part must have a part number."},
        {"gv-23", false, "A part must have a supplier."},
        {"gv-22", true, "The supplier already has a part numbered GV-22."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        ui().clear();
        // Each step starts a new insert and ends with Cancel, so every step begins from the stored
        // rows.
        press(form, "DBNavigator", NavButton::Insert);
        type(child(form, "dbedPartNumber"), step.partNumber);
        // The supplier list holds only Bolts Ltd, at position 0.
        if (step.chooseSupplier)
            suppliers->choose(0);
        press(form, "DBNavigator", NavButton::Post);

        EXPECT_EQ(ui().messageTexts(), QStringList{step.message});
        EXPECT_EQ(tables->Parts.state(), DatasetState::Insert);
        EXPECT_TRUE(form.FEditing);
        press(form, "DBNavigator", NavButton::Cancel);
    }
    // Only the part added before the form was shown remains.
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts"), 1);
}

} // namespace
} // namespace kelvane::test
