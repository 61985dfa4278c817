// The parts window.
#include "records/TPartForm.h"

#include "RecordsFixture.h"
#include "widgets/DBLookupCombo.h"

#include <QLineEdit>

namespace kelvane::test {
namespace {

// Two suppliers are set up for every test, and supplier holds the first one's index; tests that
// pick the second expect its index to be supplier + 1.
class PartFormTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        supplier = addSupplier(*tables, {.name = "Bolts Ltd"});
        addSupplier(*tables, {.name = "Nuts Ltd"});
    }
    int supplier = 0;
    // Built when the fixture is built, before SetUp adds the suppliers, so they exist only by the
    // time a test calls showForm.
    std::unique_ptr<TPartForm> form = std::make_unique<TPartForm>(ctx());
};

TEST_F(PartFormTest, ChoosingFromTheLookUpShowsTheRowNumber)
{
    for (const char* number : {"A1", "B2", "C3"})
        addPart(*tables, {.number = number, .supplier = supplier});
    tables->Parts.first();
    form->showForm();
    auto* lookUp = child<DBLookupCombo>(*form, "dbcbPartNumber");
    // Two Downs from A1 go to C3, and the table's current row follows the lookup.
    QTest::keyClick(lookUp, Qt::Key_Down);
    QTest::keyClick(lookUp, Qt::Key_Down);
    EXPECT_EQ(tables->Parts.text("Part_Number"), "C3");
    EXPECT_EQ(statusBar(*form), (QStringList{"3", "3"}));
}

TEST_F(PartFormTest, DeletingAReferencedPartTellsPurchaseOrdersFirstAndDeletesNothing)
{
    // Each case adds a new part (A1, A2, A3) that has a service item and one or both other
    // references. The purchase order message is expected before the quote message, and the part
    // must remain in every case.
    const QString orders = "There are purchase order entries referencing this part.";
    const QString documents = "There are quotes or invoices referencing this part.";
    struct Case {
        bool poItem, quoteItem;
        QStringList messages;
    };
    const Case cases[] = {
        {true, true, {orders, documents}},
        {true, false, {orders}},
        {false, true, {documents}},
    };
    form->showForm();
    int number = 0;
    for (const Case& c : cases) {
        const int part = addPart(*tables, {.number = QString("A%1").arg(++number), .supplier = supplier, .stock = 0});
        // A service item alone does not stop a delete (see the next test), so only the PO and
        // quote items should block it.
        addServiceItem(*tables, {.service = 1, .part = part, .quantity = 1});
        if (c.poItem)
            addPOItem(*tables, {.order = 1, .part = part, .quantity = 1});
        if (c.quoteItem)
            addQuoteItem(*tables, {.document = 1, .part = part, .quantity = 1});
        ASSERT_TRUE(tables->Parts.locate("Part_Index", part));
        // Clear the messages so that each case is checked only against its own.
        ui().clear();

        click(*form, "sbDelete");

        EXPECT_EQ(ui().messageTexts(), c.messages);
        EXPECT_EQ(count(*tables, QString("SELECT COUNT(*) FROM Parts WHERE Part_Index = %1").arg(part)), 1);
    }
}

TEST_F(PartFormTest, APartUsedOnlyByAServiceItemIsDeleted)
{
    const int part = addPart(*tables, {.number = "A1", .supplier = supplier, .stock = 0});
    addServiceItem(*tables, {.service = 1, .part = part, .quantity = 1});
    addPart(*tables, {.number = "B2", .supplier = supplier, .stock = 0});
    tables->Parts.first();
    form->showForm();
    // Two parts, and A1 is current on row 1.
    EXPECT_EQ(statusBar(*form), (QStringList{"2", "1"}));

    click(*form, "sbDelete");

    // The service item does not block the delete, so the confirmation is the only message and one
    // part is left.
    EXPECT_EQ(ui().messageTexts(), QStringList{"Ok to delete part"});
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts WHERE Part_Number = 'A1'"), 0);
    EXPECT_EQ(statusBar(*form), (QStringList{"1", "1"}));
}

TEST_F(PartFormTest, AnInsertLeavesOnlyTheSupplierListAndEditingControlsLive)
{
    addPart(*tables, {.number = "A1", .supplier = supplier, .stock = 0});
    form->showForm();
    // Find text is entered so that btnFind starts out enabled; while inserting it must be disabled
    // like the other browsing controls.
    child<QLineEdit>(*form, "edPNFind")->setText("A");
    const char* browsing[] = {"dbcbPartNumber", "btnFind", "sbDelete", "bbClose"};
    EXPECT_FALSE(enabled(*form, "dbcbSupplier"));
    for (const char* name : browsing)
        EXPECT_TRUE(enabled(*form, name)) << name;

    press(*form, "DBNavigator", NavButton::Insert);
    EXPECT_TRUE(form->FEditing);
    EXPECT_TRUE(enabled(*form, "dbcbSupplier"));
    for (const char* name : browsing)
        EXPECT_FALSE(enabled(*form, name)) << name;

    type(child(*form, "dbedPartNumber"), "ab-12x");
    type(child(*form, "dbedDescription"), "Hex bolt");
    type(child(*form, "dbedPrice"), "1.25");
    type(child(*form, "dbedStockQuantity"), "40");
    auto* suppliers = child<DBLookupCombo>(*form, "dbcbSupplier");
    // The new row starts with no supplier, so the first Down picks the first supplier and the
    // second Down moves to the next.
    QTest::keyClick(suppliers, Qt::Key_Down); // to the second supplier
    QTest::keyClick(suppliers, Qt::Key_Down);
    press(*form, "DBNavigator", NavButton::Post);

    EXPECT_FALSE(form->FEditing);
    EXPECT_FALSE(enabled(*form, "dbcbSupplier"));
    for (const char* name : browsing)
        EXPECT_TRUE(enabled(*form, name)) << name;
    EXPECT_EQ(tables->Parts.text("Part_Number"), "AB-12X");
    EXPECT_EQ(tables->Parts.text("Supplier_Index"), QString::number(supplier + 1));
    EXPECT_EQ(tables->Parts.value("Price_Per_Unit").toDouble(), 1.25);
    EXPECT_EQ(tables->Parts.value("Stock_Quantity").toInt(), 40);
    // Two parts, and the new one is current on row 2.
    EXPECT_EQ(statusBar(*form), (QStringList{"2", "2"}));
    EXPECT_TRUE(ui().messages.empty());

    // Text of spaces only counts as empty and disables Find.
    child<QLineEdit>(*form, "edPNFind")->setText("  ");
    EXPECT_FALSE(enabled(*form, "btnFind"));
}

TEST_F(PartFormTest, AValueThatDoesNotFitItsFieldIsRefusedAtPostAndTheRowStaysInEdit)
{
    struct Case {
        const char* field;
        QString typed;
    };
    // Text that cannot fit each field: a letter in the price, a fraction in a whole number, a word
    // in the reorder level.
    const Case cases[] = {{"dbedPrice", "1.2x"}, {"dbedStockQuantity", "2.5"}, {"dbedReorderLevel", "ten"}};
    addPart(*tables, {.number = "A1", .supplier = supplier, .stock = 7});
    form->showForm();
    for (const Case& c : cases) {
        ui().clear();
        press(*form, "DBNavigator", NavButton::Edit);
        type(child(*form, c.field), c.typed);
        press(*form, "DBNavigator", NavButton::Post);

        ASSERT_EQ(ui().messages.size(), 1u) << c.field;
        EXPECT_EQ(ui().messages.front().kind, MessageKind::Warning);
        EXPECT_TRUE(ui().lastMessage().contains(c.typed)) << ui().lastMessage().toStdString();
        // The refused post leaves the row in edit with one warning that names the typed text;
        // Cancel then ends the edit before the next case.
        EXPECT_TRUE(tables->Parts.isEditing());
        EXPECT_TRUE(form->FEditing);
        press(*form, "DBNavigator", NavButton::Cancel);
    }
    // count reads the single value, so this checks that the stock of 7 survived all three refused
    // posts.
    EXPECT_EQ(count(*tables, "SELECT Stock_Quantity FROM Parts"), 7);
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts WHERE Price_Per_Unit IS NOT NULL"), 0);
}

TEST_F(PartFormTest, ClosingWhileEditingIsRefused)
{
    addPart(*tables, {.number = "A1", .supplier = supplier, .stock = 0});
    form->showForm();
    press(*form, "DBNavigator", NavButton::Edit);
    EXPECT_FALSE(enabled(*form, "bbClose"));
    // bbClose is disabled while editing, so the close box is the only way left to try, and it is
    // refused with a message.
    form->close(); // the close box
    EXPECT_TRUE(form->isOpen());
    EXPECT_EQ(ui().messageTexts(), QStringList{"Finish your edit before closing window."});
    press(*form, "DBNavigator", NavButton::Post);
    click(*form, "bbClose");
    EXPECT_FALSE(form->isOpen());
}

TEST_F(PartFormTest, TypingWithoutEditShowsTheGuardUnlessAutomaticEditingIsOn)
{
    addPart(*tables, {.number = "A1", .supplier = supplier, .stock = 0});
    form->showForm();
    type(child(*form, "dbedUnitSize"), "x");
    EXPECT_EQ(ui().messageTexts(), QStringList{"You must select the EDIT button before editing any field."});

    // With automatic editing on, typing starts the edit without another message, and the typed b
    // is added to A1 and upper-cased.
    click(*form, "cbAutoEditPart");
    type(child(*form, "dbedPartNumber"), "b");
    EXPECT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(form->FEditing);
    EXPECT_TRUE(enabled(*form, "dbcbSupplier"));
    EXPECT_EQ(child<QLineEdit>(*form, "dbedPartNumber")->text(), "A1B");
    // A window that is still editing refuses to close, even with Cancel.
    EXPECT_FALSE(form->closeForm(ModalResult::Cancel));
}

TEST_F(PartFormTest, FindGoesToThePartNumberAndShowsItsRowNumber)
{
    for (const char* number : {"A1", "B2", "BX9"})
        addPart(*tables, {.number = number, .supplier = supplier, .stock = 0});
    tables->Parts.first();
    form->showForm();
    // Lower-case search text is matched against upper-case part numbers; BX9 is found and B2 is
    // not.
    child<QLineEdit>(*form, "edPNFind")->setText("bx");
    click(*form, "btnFind");
    EXPECT_EQ(tables->Parts.text("Part_Number"), "BX9");
    EXPECT_EQ(statusBar(*form), (QStringList{"3", "3"}));
    child<QLineEdit>(*form, "edPNFind")->setText("c");
    click(*form, "btnFind");
    // A failed search reports the upper-cased text and leaves the current part where it was.
    EXPECT_EQ(ui().messageTexts(), QStringList{"No match for : C"});
    EXPECT_EQ(tables->Parts.text("Part_Number"), "BX9");
}

TEST_F(PartFormTest, HelpAndIndexesOutsideDevelopmentMode)
{
    form->showForm();
    // isVisibleTo checks that the index controls are hidden within the window itself, whether or
    // not the window is on screen.
    EXPECT_FALSE(child(*form, "dbedPartIndex")->isVisibleTo(form.get()));
    EXPECT_FALSE(child(*form, "lbSupplierIndex")->isVisibleTo(form.get()));
    EXPECT_FALSE(enabled(*form, "sbDelete")); // no part yet
    EXPECT_FALSE(enabled(*form, "btnFind"));
    click(*form, "bbHelp");
    QTest::keyClick(child(*form, "edPNFind"), Qt::Key_F1);
    // The Help button and F1 in a field both ask for the same help keyword.
    EXPECT_EQ(context.help.keywords, (QStringList{"Parts Database Window", "Parts Database Window"}));
}

} // namespace
} // namespace kelvane::test
