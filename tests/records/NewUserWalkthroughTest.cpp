// A new user's first session through the record windows, one after the other
// on the same tables: a customer with two contacts, a supplier, three parts,
// stock booked in and out and corrected.
#include "records/TCustomerForm.h"
#include "records/TPartForm.h"
#include "records/TStoreManagerForm.h"
#include "records/TSupplierForm.h"

#include "RecordsFixture.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupCombo.h"

#include <QLineEdit>
#include <QSpinBox>

namespace kelvane::test {
namespace {

// The four windows share the same tables through ctx(), so each one sees the rows the window
// before it posted.
class NewUserWalkthroughTest : public RecordsFixture {
protected:
    // Reads what a field shows, not what the table holds, so a check fails if the window does not
    // show the current row.
    static QString shown(QWidget& form, const char* name) { return child<QLineEdit>(form, name)->text(); }

    TCustomerForm customers{ctx()};
    TSupplierForm suppliers{ctx()};
    TPartForm parts{ctx()};
    TStoreManagerForm stores{ctx()};
};

TEST_F(NewUserWalkthroughTest, ACustomerASupplierThreePartsAndTheirStock)
{
    customers.showForm();
    press(customers, "DBCompanyNavigator", NavButton::Insert);
    type(child(customers, "dbedCompany"), "Acme Engineering");
    // The address is typed with a newline; the test expects the stored invoice address to join its
    // lines with CR LF and to end with the upper-cased post code.
    type(child(customers, "dbCompanyAddress"), "1 Mill Lane\nLeeds");
    type(child(customers, "dbedPostCode"), "ls1 4ab");
    press(customers, "DBCompanyNavigator", NavButton::Post);
    for (const char* name : {"Ann Smith", "Bob Jones"}) {
        press(customers, "DBContactNavigator", NavButton::Insert);
        type(child(customers, "dbedContactName"), name);
        type(child(customers, "dbedContactTelephone"), "0113 496-0000");
        press(customers, "DBContactNavigator", NavButton::Post);
    }
    EXPECT_EQ(child<DBGrid>(customers, "dbContactGrid")->model()->rowCount(), 2);
    // One company, and it is row 1.
    EXPECT_EQ(statusBar(customers), (QStringList{"1", "1"}));
    click(customers, "bbClose");
    EXPECT_FALSE(customers.isOpen());
    // Company_Index 1 is the customer posted above, the first row in the tables.
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM contacts WHERE Company_Index = 1"), 2);
    EXPECT_EQ(tables->Company.text("Invoice_Address"), "1 Mill Lane\r\nLeeds\r\nLS1 4AB");

    suppliers.showForm();
    press(suppliers, "DBSupplierNavigator", NavButton::Insert);
    type(child(suppliers, "dbedCompany"), "Bolts Direct");
    type(child(suppliers, "dbedSupplierPostCode"), "s1 2xy");
    press(suppliers, "DBSupplierNavigator", NavButton::Post);
    click(suppliers, "btnClose");

    parts.showForm();
    for (const char* number : {"m8-bolt", "m8-nut", "washer-8"}) {
        press(parts, "DBNavigator", NavButton::Insert);
        type(child(parts, "dbedPartNumber"), number);
        type(child(parts, "dbedPrice"), "0.25");
        type(child(parts, "dbedStockQuantity"), "10");
        // Down picks the one supplier that exists so far, so all three parts get Supplier_Index 1.
        QTest::keyClick(child(parts, "dbcbSupplier"), Qt::Key_Down); // the one supplier
        press(parts, "DBNavigator", NavButton::Post);
    }
    // Three parts, with the last one inserted on row 3.
    EXPECT_EQ(statusBar(parts), (QStringList{"3", "3"}));
    click(parts, "bbClose");
    // The part numbers were typed in lower case and are expected to be stored upper-cased.
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts WHERE Supplier_Index = 1 AND Part_Number IN "
                             "('M8-BOLT', 'M8-NUT', 'WASHER-8')"),
              3);

    // A second supplier, added later, is offered for the next part.
    suppliers.showForm();
    press(suppliers, "DBSupplierNavigator", NavButton::Insert);
    type(child(suppliers, "dbedCompany"), "Nuts Ltd");
    press(suppliers, "DBSupplierNavigator", NavButton::Post);
    click(suppliers, "btnClose");
    parts.showForm();
    // Edit acts on the current part, WASHER-8, the last one posted.
    press(parts, "DBNavigator", NavButton::Edit);
    auto* supplierList = child<DBLookupCombo>(parts, "dbcbSupplier");
    // Two suppliers are listed, so the lookup must have loaded the supplier posted after the
    // window was first shown.
    EXPECT_EQ(supplierList->count(), 2);
    // One Down moves from the first supplier to the second, which gives the expected index 2.
    QTest::keyClick(supplierList, Qt::Key_Down);
    press(parts, "DBNavigator", NavButton::Post);
    EXPECT_EQ(tables->Parts.text("Supplier_Index"), "2");
    click(parts, "bbClose");

    stores.showForm();
    EXPECT_EQ(shown(stores, "dbedPartNumber"), "WASHER-8"); // the part the parts window left current
    auto* quantity = child<QSpinBox>(stores, "seQuantity");
    quantity->setValue(5);
    click(stores, "btnAdd");
    // 10 in stock plus the 5 added.
    EXPECT_EQ(shown(stores, "dbedStock"), "15");
    quantity->setValue(20);
    click(stores, "btnRemove");
    // Removing 20 from 15 is refused with this message, and the stock stays at 15 for the next
    // removal of 15.
    EXPECT_EQ(ui().lastMessage(), "Cannot remove 20 items, stock quantity only 15");
    quantity->setValue(15);
    click(stores, "btnRemove");
    EXPECT_EQ(shown(stores, "dbedStock"), "0");

    // First goes back to M8-BOLT, whose stock is then corrected by hand.
    press(stores, "DBNavigator", NavButton::First);
    press(stores, "DBNavigator", NavButton::Edit);
    auto* stock = child<QLineEdit>(stores, "dbedStock");
    // Select the shown 10 so that the typed 12 replaces it and is not added to it.
    stock->selectAll();
    type(stock, "12");
    press(stores, "DBNavigator", NavButton::Post);
    click(stores, "bbClose");
    EXPECT_FALSE(stores.isOpen());

    parts.showForm();
    EXPECT_EQ(shown(parts, "dbedPartNumber"), "M8-BOLT");
    EXPECT_EQ(shown(parts, "dbedStockQuantity"), "12");
    // M8-BOLT corrected to 12, M8-NUT still 10, WASHER-8 emptied to 0.
    EXPECT_EQ(count(*tables, "SELECT SUM(Stock_Quantity) FROM Parts"), 12 + 10 + 0);
    // The refused removal is the only message in the whole session.
    EXPECT_EQ(ui().messageTexts(), QStringList{"Cannot remove 20 items, stock quantity only 15"});
}

} // namespace
} // namespace kelvane::test
