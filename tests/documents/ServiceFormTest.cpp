// The services window: its screen, the document editor pattern as the
// services window has it, the company and contact, items and stock, and the
// searches.
#include "ServiceFixture.h"

#include "shell/FollowMainWindow.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupCombo.h"
#include "widgets/DBMemo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kelvane::test {
namespace {

using ServiceFormTest = ServiceFixture;

// Checks the fixed text of the window: the group box titles, the button captions with their &
// accelerators (&& shows a single literal ampersand), the field labels, three tooltips and the
// navigator hints.
TEST_F(ServiceFormTest, ShowsItsCaptionsLabelsAndHints)
{
    form->showForm();
    EXPECT_EQ(form->windowTitle(), "Services");
    // Each pair holds an object name and the text expected on it; the name is streamed after the
    // EXPECT so that a failure names the widget.
    const std::pair<const char*, const char*> groups[] = {
        {"gbServiceDetails", " Service Details . . . "},
        {"gbCustomer", " Customer Details . . . "},
        {"gbServiceItems", " Service Items . . . "},
        {"gbNavigation", " Database Navigation && Edit . . . "},
    };
    for (const auto& [name, title] : groups)
        EXPECT_EQ(child<QGroupBox>(*form, name)->title(), title) << name;
    const std::pair<const char*, const char*> captions[] = {
        {"btnAddItem", "&Add Item"},     {"btnDeleteItem", "&Delete Item"}, {"btnCheckStock", "C&heck Stock"},
        {"btnRemoveStock", "Re&move Stock"}, {"bbPrint", "&Print"},       {"bbFindDate", "&Find Date"},
        {"bbNextDate", "&Next Date"},    {"bbFindAndPrint", "Find Date && Print"},
        {"bbFindReference", "Find &Reference"}, {"btnSelectContact", "&Select Contact"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(child<QPushButton>(*form, name)->text(), caption) << name;
    const std::pair<const char*, const char*> labels[] = {
        {"lbReferenceNumber", "Reference Number :"}, {"lbAgreedVisitDate", "Agreed Visit Date :"},
        {"lbIdealServiceDate", "Ideal Service Date :"}, {"lbOrderNumber", "Order Number :"},
        {"lbNextServiceDate", "Next Service Date :"}, {"lbSerialNumbers", "Serial Numbers :"},
        {"lbMachines", "Machines :"}, {"lbInstructions", "Service Instructions :"},
        {"lbLabourQuantity", "Labour Quantity :"}, {"lbLabourRate", "Labour Rate :"},
        {"lbServiceIndex", "Service Index :"}, {"lbCompany", "Company >"}, {"lbVisitAddress", "Visit Address >"},
        {"lbPostCode", "Postcode >"}, {"lbInvoiceAddress", "Invoice Address >"}, {"lbContact", "Contact >"},
        {"lbPhoneNumber", "Phone Number >"},
    };
    for (const auto& [name, label] : labels)
        EXPECT_EQ(child<QLabel>(*form, name)->text(), label) << name;
    EXPECT_EQ(child(*form, "dbVisitAddress")->toolTip(), "VISIT ADDRESS");
    EXPECT_EQ(child(*form, "dbInvoiceAddress")->toolTip(), "INVOICE ADDRESS");
    EXPECT_EQ(child(*form, "btnSelectContact")->toolTip(), "SELECT CONTACT & PHONE NUMBER");
    // The list has nine hints, one per navigator button from First to Cancel, so its order must
    // match the order of the navigator's buttons.
    EXPECT_EQ(child<DBNavigator>(*form, "DBNavigator")->hints(),
              (QStringList{"Goto To First Service", "Go Back One Service", "Go Forward One Service",
                           "Goto To Last Service", "Add New Service", "Delete Displayed Service",
                           "Edit Displayed Service", "Save Changes To Service", "Cancel Changes To Service"}));
}

// Without the /d argument the three index widgets stay hidden, and a freshly shown window is
// neither editing nor auto-printing.
TEST_F(ServiceFormTest, ShowsTheIndexFieldsOnlyInDevelopmentMode)
{
    addServiceDue("SV0001", acme);
    form->showForm();
    for (const char* name : {"lbServiceIndex", "dbedServiceIndex", "dbedCompanyIndex"})
        EXPECT_TRUE(child(*form, name)->isHidden()) << name;
    EXPECT_FALSE(form->FEditing);
    EXPECT_FALSE(form->FAutoPrinting);
}

// Overrides the fixture's command-line arguments with /d, which the next test shows turns on
// development mode.
class DevelopmentServiceFormTest : public ServiceFixture {
protected:
    QStringList arguments() const override { return {"/d"}; }
};

// In development mode the index widgets are visible and the grid gives the item index column a
// nonzero width, where the default layout in the next test gives it zero.
TEST_F(DevelopmentServiceFormTest, ShowsTheIndexFieldsAndEveryItemColumn)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    showOn(service);
    for (const char* name : {"lbServiceIndex", "dbedServiceIndex", "dbedCompanyIndex"})
        EXPECT_FALSE(child(*form, name)->isHidden()) << name;
    EXPECT_GT(grid().fieldWidth("Service_Item_Index"), 0);
}

// At a grid width of 416 the part number column gets 200 and quantity and price get 100 each, that
// is half and quarters of 400, so 16 pixels are not shared out among the columns.
TEST_F(ServiceFormTest, LaysTheItemGridOutInHalfAndQuarters)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    showOn(service);
    // An item is added first so that the grid has a row and columns whose widths can be read.
    grid().resize(416, 200);
    EXPECT_EQ(grid().fieldWidth("Part_Number"), 200);
    EXPECT_EQ(grid().fieldWidth("Quantity"), 100);
    EXPECT_EQ(grid().fieldWidth("Price"), 100);
    // Every column other than the three shown gets zero width, which hides it.
    for (const char* other : {"Stock_Quantity", "Service_Index", "Part_Index", "Service_Item_Index"})
        EXPECT_EQ(grid().fieldWidth(other), 0) << other;
}

// Walks the window through three states: no services, one service with one item while browsing,
// and editing. It checks each button's enabled state in each of them.
TEST_F(ServiceFormTest, EnablesTheButtonsByItsRules)
{
    // With the services table empty, only the close, find and find-and-print buttons and the
    // navigator are on. Next date stays off because no date search has run yet.
    form->showForm(); // no services at all
    for (const auto& [name, on] : std::vector<std::pair<const char*, bool>>{
             {"bbPrint", false}, {"btnAddItem", false}, {"btnDeleteItem", false}, {"btnCheckStock", false},
             {"btnRemoveStock", false}, {"bbClose", true}, {"bbFindDate", true}, {"bbFindReference", true},
             {"bbNextDate", false}, {"bbFindAndPrint", true}, {"DBNavigator", true}})
        EXPECT_EQ(enabled(*form, name), on) << "empty: " << name;
    // Closing here lets the same window be shown again on the new service below.
    form->closeForm(ModalResult::Ok);

    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    showOn(service);
    for (const char* name : {"bbPrint", "btnAddItem", "btnDeleteItem", "btnCheckStock", "btnRemoveStock", "bbClose"})
        EXPECT_TRUE(enabled(*form, name)) << "one item: " << name;

    // While editing, every button that acts on or leaves the record is off, and the company combo
    // and contact button come on.
    press(*form, NavButton::Edit);
    EXPECT_TRUE(form->FEditing);
    for (const char* name : {"bbPrint", "btnAddItem", "btnDeleteItem", "btnCheckStock", "btnRemoveStock", "bbClose",
                             "bbFindDate", "bbFindReference", "bbFindAndPrint"})
        EXPECT_FALSE(enabled(*form, name)) << "editing: " << name;
    EXPECT_TRUE(enabled(*form, "DBNavigator"));
    EXPECT_TRUE(enabled(*form, "dbcbCompany"));
    EXPECT_TRUE(enabled(*form, "btnSelectContact"));
    // closeForm returns whether the window closed; it returns false while editing and shows no
    // message.
    EXPECT_FALSE(form->closeForm(ModalResult::Ok));
    EXPECT_TRUE(ui().messages.empty());

    // Cancel leaves edit mode, which turns the company controls off and lets close succeed again.
    press(*form, NavButton::Cancel);
    EXPECT_FALSE(form->FEditing);
    EXPECT_FALSE(enabled(*form, "dbcbCompany"));
    EXPECT_FALSE(enabled(*form, "btnSelectContact"));
    EXPECT_TRUE(enabled(*form, "bbClose"));
    EXPECT_TRUE(form->closeForm(ModalResult::Ok));
}

// Supplies settings with a labour rate of 26.0 and a service reference series with prefix JSA, 4
// digits and a next index of 12.
class SeriesServiceFormTest : public ServiceFixture {
protected:
    QByteArray config() const override
    {
        return "[General]\nLabourRate=26.0\n[service]\nAutoRefOn=1\nPreString=\"JSA\"\nDigits=4\nIndex=12\n";
    }
};

// Traces the series. Index 12 with 4 digits gives JSA0012. Cancelling an insert leaves the index
// at 12, a successful post moves it to 13, and a failed post still moves it to 14.
TEST_F(SeriesServiceFormTest, InsertProposesTheNextReferenceAndTheLabourRateAndPostAdvancesTheSeries)
{
    form->showForm();
    press(*form, NavButton::Insert);
    // The prefix is joined to the index, zero-padded to Digits places: 12 with 4 digits gives
    // 0012.
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "JSA0012");
    // The labour rate from the settings is shown with two decimals, so 26.0 appears as 26.00.
    EXPECT_EQ(text(*form, "dbedLabourRate"), "26.00");
    EXPECT_TRUE(form->FEditing);
    // Add item stays off while the new service is unsaved, and its item list is empty.
    EXPECT_FALSE(enabled(*form, "btnAddItem"));
    EXPECT_EQ(tables->ServiceItemsList.recordCount(), 0);
    press(*form, NavButton::Cancel);
    // Cancel does not advance the series, so the next insert proposes the same reference again.
    EXPECT_EQ(options->ServiceAutoRef.Index, 12);

    press(*form, NavButton::Insert);
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "JSA0012");
    // A company is chosen before the post; choosing entry 0 sets one.
    child<DBLookupCombo>(*form, "dbcbCompany")->choose(0);
    press(*form, NavButton::Post);
    // The post advances the series by one and writes the proposed reference and the labour rate
    // into the row.
    EXPECT_EQ(options->ServiceAutoRef.Index, 13);
    EXPECT_EQ(tables->Services.text("Reference_Number"), "JSA0012");
    EXPECT_EQ(tables->Services.value("Labour_Rate").toDouble(), 26.0);
    EXPECT_TRUE(enabled(*form, "btnAddItem"));

    // The series moves on before the row is written: a post that fails
    // leaves it moved on, and the row in insert.
    press(*form, NavButton::Insert);
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "JSA0013");
    // Typing letters into the labour quantity makes the next post fail, with one message.
    QTest::keyClicks(child(*form, "dbedLabourQuantity"), "many");
    press(*form, NavButton::Post);
    EXPECT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(options->ServiceAutoRef.Index, 14);
    EXPECT_TRUE(form->FEditing);
    EXPECT_EQ(tables->Services.state(), DatasetState::Insert);
    press(*form, NavButton::Cancel);
    // After the cancel, only the one posted service is in the table.
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM services"), 1);
}

// Choosing a company fills the contact from its first contact only while inserting. In edit mode
// the choice clears the contact instead, and a company with no contacts leaves the contact as it
// was.
TEST_F(ServiceFormTest, ACompanyChosenForANewServiceBringsItsFirstContactButNotForAnEditedOne)
{
    const int service = addServiceDue("SV0001", brook);
    showOn(service);
    auto* companies = child<DBLookupCombo>(*form, "dbcbCompany");
    // The company fields show the company row of the displayed service, here the second company's
    // postcode.
    EXPECT_EQ(text(*form, "dbedPostCode"), "WR10 3EH"); // the company controls follow the service

    press(*form, NavButton::Insert);
    companies->choose(companies->findText("Acme Heating"));
    EXPECT_EQ(text(*form, "dbedContact"), "Ann Smith");
    EXPECT_EQ(text(*form, "dbedPhoneNumber"), "0113 496 0001");
    EXPECT_EQ(text(*form, "dbedPostCode"), "LS1 1AA");
    // The stored address uses CRLF line breaks, and the memo shows them as plain newlines.
    EXPECT_EQ(child<DBMemo>(*form, "dbVisitAddress")->toPlainText(), "1 High St\nLeeds");
    // The third company has no contacts.
    companies->choose(companies->findText("Quiet Mill")); // no contacts: the contact stays
    EXPECT_EQ(text(*form, "dbedContact"), "Ann Smith");
    press(*form, NavButton::Post);

    // Returns to the first service, since the post leaves the new row current.
    ASSERT_TRUE(tables->Services.locate("Service_Index", service));
    press(*form, NavButton::Edit);
    companies->choose(companies->findText("Acme Heating"));
    // In edit mode choosing a company empties the contact, and the post then stores it as null.
    EXPECT_EQ(text(*form, "dbedContact"), "");
    EXPECT_EQ(text(*form, "dbedPostCode"), "LS1 1AA");
    press(*form, NavButton::Post);
    EXPECT_EQ(tables->Services.value("Company_Index").toInt(), acme);
    EXPECT_TRUE(tables->Services.value("Contact_Name").isNull());
}

// The contact button needs the service to have a company: without one it shows a message and opens
// no dialog. With one, it passes the company to the picker and copies the chosen name and
// telephone. A cancelled picker keeps the earlier contact.
TEST_F(ServiceFormTest, SelectContactNeedsACompanyAndTakesTheChosenNameAndTelephone)
{
    const int service = addServiceDue("SV0001", acme);
    // This service is given no company index.
    addRow(tables->Services, {{"Reference_Number", "SV0002"}});
    form->showForm();
    ASSERT_TRUE(tables->Services.locate("Reference_Number", "SV0002"));
    press(*form, NavButton::Edit);
    click(*form, "btnSelectContact");
    EXPECT_EQ(ui().messageTexts(), QStringList{"Select the company before selecting the contact."});
    EXPECT_TRUE(ui().modalWindows.isEmpty());
    press(*form, NavButton::Cancel);

    ASSERT_TRUE(tables->Services.locate("Service_Index", service));
    press(*form, NavButton::Edit);
    // pickContact sets up the answer the contact dialog returns when it next opens.
    pickContact("Bob Jones", "0113 496 0002");
    click(*form, "btnSelectContact");
    // The picker is given the company index of the displayed service.
    EXPECT_EQ(selectContact->CompanyIndex, acme);
    EXPECT_EQ(text(*form, "dbedContact"), "Bob Jones");
    EXPECT_EQ(text(*form, "dbedPhoneNumber"), "0113 496 0002");
    // After this cancelled dialog, the contact picked before stays.
    cancelDialog("SelectContactForm");
    click(*form, "btnSelectContact");
    EXPECT_EQ(text(*form, "dbedContact"), "Bob Jones");
    press(*form, NavButton::Post);
    EXPECT_EQ(tables->Services.text("Contact_Name"), "Bob Jones");
}

// Add item opens the part picker in pick mode 1 and writes an item row linked to the displayed
// service, with the picked part, quantity and price. A cancelled picker adds nothing.
TEST_F(ServiceFormTest, AddItemAppendsThePickedPartToTheDisplayedService)
{
    const int service = addServiceDue("SV0001", acme);
    const int other = addServiceDue("SV0002", brook);
    // This item belongs to another service. Because the displayed service starts with no listed
    // item, delete item is off, which shows the list is limited to the displayed service.
    addServiceItem(*tables, {.service = other, .part = pump, .quantity = 9, .price = 1.0});
    showOn(service);
    EXPECT_FALSE(enabled(*form, "btnDeleteItem"));

    pickPart(valve, 2, 10.5);
    click(*form, "btnAddItem");
    EXPECT_EQ(selectPart->PickMode, 1);
    EXPECT_EQ(itemCount(service), 1);
    // The list shows the part number, which it takes from the parts table by the item's part.
    EXPECT_EQ(tables->ServiceItemsList.recordCount(), 1);
    EXPECT_EQ(tables->ServiceItemsList.text("Part_Number"), "AB123");
    EXPECT_EQ(tables->ServiceItemsList.value("Quantity").toInt(), 2);
    EXPECT_EQ(tables->ServiceItemsList.value("Price").toDouble(), 10.5);
    for (const char* name : {"btnDeleteItem", "btnCheckStock", "btnRemoveStock", "bbPrint"})
        EXPECT_TRUE(enabled(*form, name)) << name;

    cancelDialog("SelectPartForm");
    click(*form, "btnAddItem");
    EXPECT_EQ(itemCount(service), 1);
}

// Delete item asks a yes/no question naming the part number, and only Yes removes the row.
// Removing the last item turns delete and print off.
TEST_F(ServiceFormTest, DeleteItemAsksByPartNumberAndDeletesOnlyOnYes)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    showOn(service);

    // ui().answer sets the reply given to the next question.
    ui().answer(No);
    click(*form, "btnDeleteItem");
    EXPECT_EQ(ui().messageTexts(), QStringList{"Ok to delete item part number AB123 ?"});
    EXPECT_EQ(ui().messages.back().buttons, Buttons(Yes | No));
    EXPECT_EQ(itemCount(service), 1);

    ui().answer(Yes);
    click(*form, "btnDeleteItem");
    EXPECT_EQ(itemCount(service), 0);
    EXPECT_EQ(tables->ServiceItemsList.recordCount(), 0);
    EXPECT_FALSE(enabled(*form, "btnDeleteItem"));
    EXPECT_FALSE(enabled(*form, "bbPrint"));
}

// Items are listed only when their part still exists, so removing one part row leaves one of the
// two items in the list.
TEST_F(ServiceFormTest, AnItemWhosePartWasDeletedIsNotListed)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    const int gone = addPart(*tables, {.number = "GONE", .supplier = supplier, .stock = 0});
    addServiceItem(*tables, {.service = service, .part = gone, .quantity = 1, .price = 2.0});
    ASSERT_TRUE(tables->Parts.locate("Part_Index", gone));
    tables->Parts.remove();
    showOn(service);
    EXPECT_EQ(tables->ServiceItemsList.recordCount(), 1);
}

// The valve has 5 in stock and the item needs 2. Two confirmed removals give 5-2=3 and then 3-2=1.
// With 1 left and 2 needed, removal refuses with a warning and changes nothing, and the check
// lists the short part.
TEST_F(ServiceFormTest, ChecksAndRemovesStockWithItsMessages)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 2, .price = 2.0});
    showOn(service);

    click(*form, "btnCheckStock");
    EXPECT_EQ(ui().lastMessage(), "All items in stock.");

    ui().clear();
    ui().answer(No);
    click(*form, "btnRemoveStock");
    EXPECT_EQ(ui().messageTexts(), QStringList{"Remove service items from stock ?"});
    // The answer No leaves the stock at 5; count() here returns the single value the query
    // selects, the stock quantity.
    EXPECT_EQ(count(*tables, "SELECT Stock_Quantity FROM Parts WHERE Part_Number = 'AB123'"), 5);

    // A confirmed removal subtracts again each time.
    for (int expected : {3, 1}) {
        ui().clear();
        ui().answer(Yes);
        click(*form, "btnRemoveStock");
        EXPECT_EQ(ui().messageTexts(),
                  (QStringList{"Remove service items from stock ?", "Service items removed from stock."}));
        EXPECT_EQ(count(*tables, "SELECT Stock_Quantity FROM Parts WHERE Part_Number = 'AB123'"), expected);
    }

    ui().clear();
    // No answer is set here, yet only the warning appears, because the shortage is found before
    // the confirmation question would be asked.
    click(*form, "btnRemoveStock");
    EXPECT_EQ(ui().messageTexts(), QStringList{"Stock items missing, cannot remove stock."});
    EXPECT_EQ(ui().messages.back().kind, MessageKind::Warning);
    EXPECT_EQ(count(*tables, "SELECT Stock_Quantity FROM Parts WHERE Part_Number = 'AB123'"), 1);
    click(*form, "btnCheckStock");
    // The shortage line gives the part number, QTY as the item's quantity and STK as the stock:
    // AB123 needs 2 and has 1.
    EXPECT_EQ(ui().lastMessage(), "Stock lacking for part numbers :\n\n           AB123  QTY=2  STK=1\r\n");
}

// The services are due in 60, 3 and 10 days. A search from today to today+28 shows the one due in
// 3 days, and next date moves to the one due in 10. The one due in 60 is out of range, so a
// further next date stays put, reports no dates and turns itself off.
TEST_F(ServiceFormTest, FindDateShowsTheFirstServiceDueAndNextDateGoesOn)
{
    const QDate today = context.clock.today();
    addServiceDue("SV0001", acme, today.addDays(60));
    addServiceDue("SV0002", brook, today.addDays(3));
    addServiceDue("SV0003", acme, today.addDays(10));
    form->showForm();
    EXPECT_FALSE(enabled(*form, "bbNextDate"));

    // pickDates sets the start and end dates the dates dialog will return.
    pickDates(today, today.addDays(28));
    click(*form, "bbFindDate");
    EXPECT_EQ(datesPrompts, QStringList{"Enter start and end dates for NEXT SERVICE DATE :"});
    EXPECT_EQ(form->FSearchStart, today);
    EXPECT_EQ(form->FSearchEnd, today.addDays(28));
    // SV0001 falls outside the range, so the first match is SV0002, whose company postcode the
    // company fields now show.
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "SV0002");
    EXPECT_EQ(text(*form, "dbedPostCode"), "WR10 3EH");
    EXPECT_TRUE(enabled(*form, "bbNextDate"));

    click(*form, "bbNextDate");
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "SV0003");
    EXPECT_TRUE(enabled(*form, "bbNextDate"));
    click(*form, "bbNextDate");
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "SV0003");
    EXPECT_FALSE(enabled(*form, "bbNextDate"));
    EXPECT_TRUE(ui().lastMessage().startsWith("No dates found for :\n\n"));

    // The next update of the buttons knows a search has been made.
    press(*form, NavButton::First);
    EXPECT_TRUE(enabled(*form, "bbNextDate"));

    ui().clear();
    // A cancelled dates dialog shows no message and keeps the stored range.
    cancelDialog("DatesForm");
    click(*form, "bbFindDate");
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(form->FSearchStart, today);
}

// The answer is trimmed, and a blank one gives a message. The search ignores case, since " sv0002
// " finds SV0002. The trimmed text is kept and offered as the default next time, and a cancelled
// prompt moves nothing.
TEST_F(ServiceFormTest, FindReferenceRemembersTheReferenceAndRefusesBlanks)
{
    addServiceDue("SV0001", acme);
    addServiceDue("SV0002", brook);
    form->showForm();

    ui().inputAnswers.push_back(QString("  "));
    click(*form, "bbFindReference");
    EXPECT_EQ(ui().inputPrompts, QStringList{"Find Reference Number: Enter Service Reference Number :"});
    EXPECT_EQ(ui().messageTexts(), QStringList{"Invalid reference number."});

    ui().inputAnswers.push_back(QString(" sv0002 "));
    click(*form, "bbFindReference");
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "SV0002");
    // FLastReference keeps the case as typed, not as stored.
    EXPECT_EQ(form->FLastReference, "sv0002");

    // No answer is set, so the prompt is cancelled.
    click(*form, "bbFindReference"); // cancelled
    EXPECT_EQ(ui().inputDefaults.last(), "sv0002");
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "SV0002");
}

// The visit address, invoice address and postcode controls answer a keypress with a notice to use
// the company list, both while browsing and while editing, and the company row is not changed.
TEST_F(ServiceFormTest, TheCompanyControlsExplainInsteadOfTakingTyping)
{
    const int service = addServiceDue("SV0001", acme);
    showOn(service);
    const QString listLine = "The list will only be active when the EDIT or UPDATE buttons are selected.";
    const std::pair<const char*, QString> cases[] = {
        {"dbVisitAddress",
         "Select the customer from the list above, the address will automatically be filled in.\n\n" + listLine},
        {"dbInvoiceAddress", "Select the customer from the list above, the invoice address will automatically be "
                             "filled in.\n\nThe list will only be active when the EDIT ot UPDATE buttons are selected."},
        {"dbedPostCode",
         "Select the customer from the list above, thepost code will automatically be filled in.\n\n" + listLine},
    };
    // Each control gets the same key first while browsing, then in edit mode; the notice is
    // expected in both modes.
    for (bool editing : {false, true}) {
        if (editing)
            press(*form, NavButton::Edit);
        for (const auto& [name, notice] : cases) {
            ui().clear();
            QTest::keyClicks(child(*form, name), "x");
            EXPECT_EQ(ui().messageTexts(), QStringList{notice}) << name;
        }
    }
    press(*form, NavButton::Cancel);
    // Reads the company table row, which still holds the postcode it was created with.
    EXPECT_EQ(tables->Company.text("Company_Post_Code"), "LS1 1AA");
}

// Typing into any of these service fields while browsing brings up the edit guard message and
// leaves the row unchanged and in browse state.
TEST_F(ServiceFormTest, TypingWhileBrowsingShowsTheEditGuardAndChangesNothing)
{
    const int service = addServiceDue("SV0001", acme);
    showOn(service);
    for (const char* name : {"dbedReferenceNumber", "dbedOrderNumber", "dbedNextServiceDate", "dbedLabourRate",
                             "dbedContact", "dbmemoInstructions"}) {
        ui().clear();
        QTest::keyClicks(child(*form, name), "7");
        EXPECT_EQ(ui().messageTexts(), QStringList{"You must select the EDIT button before editing any field."})
            << name;
    }
    EXPECT_EQ(tables->Services.text("Reference_Number"), "SV0001");
    EXPECT_EQ(tables->Services.state(), DatasetState::Browse);
}

// Delete on the navigator asks "Delete record?". The service and both of its items are removed,
// and with no service left add item is off.
TEST_F(ServiceFormTest, DeletingAServiceAsksAndTakesItsItems)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    addServiceItem(*tables, {.service = service, .part = pump, .quantity = 1, .price = 2.0});
    showOn(service);
    press(*form, NavButton::Delete);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Delete record?"});
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM services"), 0);
    EXPECT_EQ(itemCount(service), 0);
    EXPECT_FALSE(enabled(*form, "btnAddItem"));
}

// GiveMainWindow ties the main window's state to this window: minimising the form minimises the
// main window, and restoring the form restores it.
TEST_F(ServiceFormTest, MinimisingAndRestoringCarryTheMainWindow)
{
    QWidget mainWindow;
    GiveMainWindow(*form, &mainWindow);
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(mainWindow.windowState() & Qt::WindowMinimized);
    form->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(mainWindow.windowState(), Qt::WindowNoState);
}

// The help button and an F1 released on a child widget each pass the same help keyword, so the
// list has two equal entries.
TEST_F(ServiceFormTest, HelpButtonAndF1OpenTheServicesTopic)
{
    form->showForm();
    click(*form, "bbHelp");
    QTest::keyRelease(child(*form, "bbClose"), Qt::Key_F1);
    EXPECT_EQ(context.help.keywords, (QStringList{"Services Database Window", "Services Database Window"}));
}

} // namespace
} // namespace kelvane::test
