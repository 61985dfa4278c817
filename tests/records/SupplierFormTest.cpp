// The supplier window and the supplier pick dialog.
#include "records/TSelectSupplierForm.h"
#include "records/TSupplierForm.h"

#include "RecordsFixture.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupCombo.h"

#include <QLineEdit>

namespace kelvane::test {
namespace {

// Each test gets a new supplier window built from the fixture's context before the test body runs;
// the tests call showForm before they click or read its controls.
class SupplierFormTest : public RecordsFixture {
protected:
    std::unique_ptr<TSupplierForm> form = std::make_unique<TSupplierForm>(ctx());
};

// For each case a new supplier gets the given numbers of referencing part and purchase-order rows.
// Delete must show one message for each kind of reference, purchase orders before parts, and the
// supplier row must still be there afterwards.
TEST_F(SupplierFormTest, DeletingAReferencedSupplierTellsPurchaseOrdersFirstAndDeletesNothing)
{
    const QString orders = "There are purchase order entries referencing this supplier.";
    const QString parts = "There are part entries referencing this supplier.";
    struct Case {
        int parts, orders;
        QStringList messages;
    };
    // In the first case parts outnumber orders two to one, yet the order message still comes
    // first, so the message order does not follow the counts.
    const Case cases[] = {
        {2, 1, {orders, parts}},
        {0, 1, {orders}},
        {1, 0, {parts}},
    };
    form->showForm();
    for (const Case& c : cases) {
        // A fresh supplier per case keeps the references added in earlier cases away from this
        // one, while all cases share the one open form.
        const int supplier = addSupplier(*tables, {.name = "Bolts Ltd"});
        for (int i = 0; i < c.parts; ++i)
            addPart(*tables, {.number = "P" + QString::number(i), .supplier = supplier, .stock = 0});
        for (int i = 0; i < c.orders; ++i)
            addPurchaseOrder(*tables, {.supplier = supplier});
        // Delete acts on the current supplier row, so the new supplier is made current by its
        // index before clicking.
        ASSERT_TRUE(tables->Supplier.locate("Supplier_Index", supplier));
        // Clearing the recorded output leaves only this case's messages for the comparison below.
        ui().clear();

        click(*form, "sbDelete");

        EXPECT_EQ(ui().messageTexts(), c.messages);
        EXPECT_EQ(count(*tables, QString("SELECT COUNT(*) FROM supplier WHERE Supplier_Index = %1").arg(supplier)), 1);
    }
}

TEST_F(SupplierFormTest, AnUnusedSupplierIsDeletedAfterYes)
{
    form->showForm();
    // With no suppliers the delete button starts disabled, and it is enabled once rows exist.
    EXPECT_FALSE(enabled(*form, "sbDelete"));
    addSupplier(*tables, {.name = "Alpha"});
    addSupplier(*tables, {.name = "Bravo"});
    press(*form, "DBSupplierNavigator", NavButton::First);
    // The status bar holds the record count and then the current row number: two rows, on the
    // first.
    EXPECT_EQ(statusBar(*form), (QStringList{"2", "1"}));
    EXPECT_TRUE(enabled(*form, "sbDelete"));

    click(*form, "sbDelete");

    // Only the confirmation appears, and the row is gone afterwards, so the confirmation was
    // answered Yes.
    EXPECT_EQ(ui().messageTexts(), QStringList{"Ok to delete supplier ?"});
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM supplier WHERE Supplier_Name = 'Alpha'"), 0);
    // One row is left and it is current, so the status bar reads 1 of 1.
    EXPECT_EQ(statusBar(*form), (QStringList{"1", "1"}));
}

TEST_F(SupplierFormTest, FieldsTakeOnlyWhatTheyMayHold)
{
    addSupplier(*tables, {.name = "Alpha"});
    form->showForm();
    press(*form, "DBSupplierNavigator", NavButton::Edit);
    // Post code input is upper-cased, drops the hyphen and stops at eight characters, so the
    // trailing x is lost. The telephone field keeps digits, hyphen and space but refuses the
    // letter. The fax field refuses the plus sign. Four characters are dropped in all, yet exactly
    // three beeps are expected.
    type(child(*form, "dbedSupplierPostCode"), "ab-12 cd3x");
    type(child(*form, "dbedSupplierTelephone"), "01-2 a3");
    type(child(*form, "dbedSupplierFAX"), "9+9");
    EXPECT_EQ(child<QLineEdit>(*form, "dbedSupplierPostCode")->text(), "AB12 CD3"); // eight at most
    EXPECT_EQ(child<QLineEdit>(*form, "dbedSupplierTelephone")->text(), "01-2 3");
    EXPECT_EQ(child<QLineEdit>(*form, "dbedSupplierFAX")->text(), "99");
    EXPECT_EQ(ui().beeps.size(), 3u);
    // The company field is limited by its maximum length rather than by a character filter.
    EXPECT_EQ(child<QLineEdit>(*form, "dbedCompany")->maxLength(), 64);
    // Posting writes the filtered post code to the table.
    press(*form, "DBSupplierNavigator", NavButton::Post);
    EXPECT_EQ(tables->Supplier.text("Supplier_PostCode"), "AB12 CD3");
}

TEST_F(SupplierFormTest, EditingDisablesCloseDeleteAndLookUpAndRefusesToClose)
{
    addSupplier(*tables, {.name = "Alpha"});
    form->showForm();
    press(*form, "DBSupplierNavigator", NavButton::Insert);
    // While inserting, the status bar shows INSERT and an empty row number.
    EXPECT_EQ(statusBar(*form), (QStringList{"INSERT", ""}));
    for (const char* name : {"btnClose", "sbDelete", "SupplierNameLookUp"})
        EXPECT_FALSE(enabled(*form, name)) << name;

    // Closing is refused while inserting: the form stays open and a message explains how to leave
    // edit mode.
    form->close(); // the window's close box
    EXPECT_TRUE(form->isOpen());
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"You are editing a SUPPLIER entry.\n\n"
                          "You cannot close the window while editing, either CANCEL or UPDATE the entry."});

    // Cancel leaves insert mode and enables the three controls again, after which Close works.
    press(*form, "DBSupplierNavigator", NavButton::Cancel);
    for (const char* name : {"btnClose", "sbDelete", "SupplierNameLookUp"})
        EXPECT_TRUE(enabled(*form, name)) << name;
    click(*form, "btnClose");
    EXPECT_FALSE(form->isOpen());
}

TEST_F(SupplierFormTest, ChoosingFromTheLookUpShowsTheRowNumber)
{
    addSupplier(*tables, {.name = "Alpha"});
    addSupplier(*tables, {.name = "Bravo"});
    addSupplier(*tables, {.name = "Charlie"});
    // The dataset is on the first row before the form opens, so two Down keys in the look-up reach
    // the third supplier and the status bar shows row 3 of 3.
    tables->Supplier.first();
    form->showForm();
    auto* lookUp = child<DBLookupCombo>(*form, "SupplierNameLookUp");
    QTest::keyClick(lookUp, Qt::Key_Down);
    QTest::keyClick(lookUp, Qt::Key_Down);
    EXPECT_EQ(tables->Supplier.text("Supplier_Name"), "Charlie");
    EXPECT_EQ(statusBar(*form), (QStringList{"3", "3"}));
}

TEST_F(SupplierFormTest, TypingWithoutEditShowsTheGuardUnlessAutomaticEditingIsOn)
{
    addSupplier(*tables, {.name = "Alpha"});
    form->showForm();
    // Typing into a bound field without pressing Edit shows the guard message.
    type(child(*form, "dbmemSupplierAddress"), "x");
    EXPECT_EQ(ui().messageTexts(), QStringList{"You must select the EDIT button before editing any field."});
    // Once automatic editing is ticked, typing puts the dataset into Edit with no new message, and
    // Close is disabled as it is for a manual edit.
    click(*form, "cbAutoEditSupplier");
    type(child(*form, "dbedCompany"), "s");
    EXPECT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Edit);
    EXPECT_FALSE(enabled(*form, "btnClose"));
}

TEST_F(SupplierFormTest, HelpOpensTheWindowsTopic)
{
    form->showForm();
    // The Help button and F1 on a control open the same topic, so two identical keywords are
    // recorded.
    click(*form, "bbHelp");
    QTest::keyClick(child(*form, "btnClose"), Qt::Key_F1);
    EXPECT_EQ(context.help.keywords, (QStringList{"Supplier Database Window", "Supplier Database Window"}));
}

class SelectSupplierFormTest : public RecordsFixture {
protected:
    // Runs the dialog modally; the user clicks the supplier on row `row` of
    // the list, then closes the dialog with OK or with the close box.
    int pick(int row, bool byCloseBox)
    {
        // The handler runs when the dialog opens modally. Clicking the name cell of the row moves
        // the supplier dataset there, and then the dialog is closed.
        ui().onModal("SelectSupplierForm", [row, byCloseBox](FormBase& form) {
            auto* list = form.findChild<DBGrid*>("DBLookupListBox1");
            const QModelIndex cell = list->model()->index(row, list->datasetModel()->columnOf("Supplier_Name"));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
            if (byCloseBox)
                form.close();
            else
                form.findChild<QAbstractButton*>("bbOk")->click();
        });
        // The result is read after the modal run ends, so it is the supplier current when the
        // dialog closed.
        ui().runModal(dialog);
        return dialog.SelectedSupplierIndex;
    }

    TSelectSupplierForm dialog{ctx()};
};

TEST_F(SelectSupplierFormTest, TheSupplierCurrentAtClosingIsReturnedHoweverTheDialogCloses)
{
    const int alpha = addSupplier(*tables, {.name = "Alpha"});
    const int bravo = addSupplier(*tables, {.name = "Bravo"});
    addSupplier(*tables, {.name = "Charlie", .postCode = "CH1"});
    EXPECT_EQ(pick(1, false), bravo);
    EXPECT_EQ(tables->Supplier.text("Supplier_Name"), "Bravo");
    EXPECT_EQ(pick(0, true), alpha);
    // The third supplier added is expected to have index 3.
    EXPECT_EQ(pick(2, true), 3);
    // The post code field follows the picked row.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("dbedPostCode")->text(), "CH1");
    // No window opened without a scripted handler.
    EXPECT_TRUE(ui().unhandledWindows.isEmpty());
}

TEST_F(SelectSupplierFormTest, WithoutSuppliersNoSupplierIsReturned)
{
    // The value is preset so the test shows that the dialog overwrites it with NoSupplier when the
    // table is empty.
    dialog.SelectedSupplierIndex = 7;
    ui().runModal(dialog);
    EXPECT_EQ(dialog.SelectedSupplierIndex, TSelectSupplierForm::NoSupplier);
    EXPECT_EQ(dialog.windowTitle(), "Select Supplier");
}

TEST_F(SelectSupplierFormTest, HelpAndF1OpenTheContents)
{
    ui().onModal("SelectSupplierForm", [](FormBase& form) {
        form.findChild<QAbstractButton*>("bbHelp")->click();
        QTest::keyClick(form.findChild<QWidget*>("DBLookupListBox1"), Qt::Key_F1);
        form.findChild<QAbstractButton*>("bbOk")->click();
    });
    ui().runModal(dialog);
    EXPECT_EQ(context.help.keywords, (QStringList{"Contents", "Contents"}));
    // The dialog has no Cancel button, so it can only be closed with OK or the close box.
    EXPECT_EQ(dialog.findChild<QAbstractButton*>("bbCancel"), nullptr);
}

} // namespace
} // namespace kelvane::test
