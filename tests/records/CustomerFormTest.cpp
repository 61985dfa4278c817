// The customer window: companies with their contacts, driven through its controls.
#include "records/TCustomerForm.h"

#include "RecordsFixture.h"
#include "widgets/DBLookupCombo.h"
#include "widgets/DBGrid.h"
#include "widgets/DBMemo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace kelvane::test {
namespace {

// Expected once for each control typed into while no Edit is in progress; the typing test below
// shows it three times for three controls.
const QString kEditGuard = QStringLiteral("You must select the EDIT button before editing any field.");
// The shared end of both close refusals: the test builds each full text by putting "You are
// editing a CONTACT entry." or "...COMPANY entry." and a blank line in front of it.
const QString kNotClosing =
    QStringLiteral("You cannot close the window while editing, either CANCEL or UPDATE the entry.");

// Each test gets a fresh TCustomerForm, built when the fixture is constructed, before the test
// adds any rows; tests seed the tables first and then call show(), so the first status bar and
// grid reflect those rows.
class CustomerFormTest : public RecordsFixture {
protected:
    void show() { form->showForm(); }
    // Reads the Contacts table itself, not the grid: it moves to each record from 1 to
    // recordCount() and joins the names with commas, so the result follows whatever filter the
    // table has at that moment. An empty table gives "", and the cursor is left on the last
    // record.
    QString contactNames()
    {
        QStringList names;
        Table& contacts = tables->Contacts;
        for (int row = 1; row <= contacts.recordCount(); ++row) {
            contacts.moveTo(row);
            names << contacts.text("Contact_Name");
        }
        return names.join(u',');
    }
    // The contact names the grid lists, as the user sees them.
    QStringList gridNames()
    {
        // The column is looked up by field name through the dataset model, so the check does not
        // depend on the grid's column order.
        auto* grid = child<DBGrid>(*form, "dbContactGrid");
        auto* model = grid->model();
        const int column = grid->datasetModel()->columnOf("Contact_Name");
        QStringList names;
        // Model rows start at 0, unlike the 1-based moveTo() used in contactNames().
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, column).data().toString();
        return names;
    }

    std::unique_ptr<TCustomerForm> form = std::make_unique<TCustomerForm>(ctx());
};

// Each case adds a new company with one contact plus the chosen references, then presses Delete.
// The messages list the kinds of reference found, services before documents, and a quote alone
// gives the same documents message as an invoice. Both counts stay at 1.
TEST_F(CustomerFormTest, DeletingAReferencedCompanyTellsEveryReferenceAndDeletesNothing)
{
    const QString services = "There are service entries referencing this company.";
    const QString documents = "There are quotes or invoice entries referencing this company.";
    struct Case {
        bool service, invoice, quote;
        QStringList messages;
    };
    const Case cases[] = {
        {true, true, false, {services, documents}},
        {false, true, false, {documents}},
        {false, false, true, {documents}},
        {true, false, false, {services}},
    };
    // The quotations window left the table showing quotations only: an
    // invoice still refers to the company.
    tables->QuotesAndInvoices.setFilter("Quote_Not_Invoice = true");
    // The filter is set before show(), so the invoice-only case checks that the delete check still
    // finds an invoice that this filter hides.
    tables->QuotesAndInvoices.setFiltered(true);
    show();
    for (const Case& c : cases) {
        // Rows from earlier cases stay in the tables, so the SQL checks below select by this
        // case's company index.
        const int company = addCompany(*tables, {.name = "ACME"});
        addContact(*tables, {.company = company, .name = "Ann"});
        if (c.service)
            addService(*tables, {.company = company});
        if (c.invoice)
            addQuoteOrInvoice(*tables, {.quote = false, .company = company});
        if (c.quote)
            addQuoteOrInvoice(*tables, {.quote = true, .company = company});
        // Delete acts on the current company, so the cursor is moved to the new one; clearing the
        // recorded UI first lets each case's messages be compared on their own.
        ASSERT_TRUE(tables->Company.locate("Company_Index", company));
        ui().clear();

        click(*form, "sbDelete");

        EXPECT_EQ(ui().messageTexts(), c.messages);
        // count() runs SQL directly, so the result does not depend on any table filter.
        EXPECT_EQ(count(*tables, QString("SELECT COUNT(*) FROM company WHERE Company_Index = %1").arg(company)), 1);
        EXPECT_EQ(count(*tables, QString("SELECT COUNT(*) FROM contacts WHERE Company_Index = %1").arg(company)), 1);
    }
}

// The cursor starts on the first of three companies; one Down key in the lookup moves the Company
// table to the second row, and the status bar reads {count, position}, here {"3", "2"}.
TEST_F(CustomerFormTest, ChoosingFromTheLookUpShowsTheRowNumber)
{
    for (const char* name : {"Alpha", "Bravo", "Charlie"})
        addCompany(*tables, {.name = name});
    tables->Company.first();
    show();
    auto* lookUp = child<DBLookupCombo>(*form, "dbcbCompanyName");
    QTest::keyClick(lookUp, Qt::Key_Down);
    EXPECT_EQ(tables->Company.text("Company_Name"), "Bravo");
    EXPECT_EQ(statusBar(*form), (QStringList{"3", "2"}));
}

// The No answer covers only the first confirmation, so the second press goes ahead. Both presses
// ask the same question, and the deleted company's contacts go with it while the other company and
// its contact stay.
TEST_F(CustomerFormTest, DeletingACompanyWithOnlyContactsRemovesItAndThem)
{
    const int acme = addCompany(*tables, {.name = "ACME"});
    addContact(*tables, {.company = acme, .name = "Ann"});
    addContact(*tables, {.company = acme, .name = "Bob"});
    const int zeta = addCompany(*tables, {.name = "Zeta"});
    addContact(*tables, {.company = zeta, .name = "Zoe"});
    tables->Company.first();
    show();
    // The status bar reads {record count, current position}: two companies, with the first one
    // shown.
    EXPECT_EQ(statusBar(*form), (QStringList{"2", "1"}));
    EXPECT_EQ(gridNames(), (QStringList{"Ann", "Bob"}));

    ui().answer(No);
    click(*form, "sbDelete");
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM company"), 2);

    click(*form, "sbDelete");

    EXPECT_EQ(ui().messageTexts(),
              (QStringList{"Ok to delete comapny and contacts ?", "Ok to delete comapny and contacts ?"}));
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM company"), 1);
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM contacts WHERE Company_Index = " + QString::number(acme)), 0);
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM contacts"), 1);
    EXPECT_EQ(statusBar(*form), (QStringList{"1", "1"}));
    EXPECT_EQ(gridNames(), QStringList{"Zoe"});
}

// In every case the post code is typed in lower case and stored in upper case, and a typed Return
// is stored as "\r\n". A trailing Return on the address does not double the line break before the
// post code. An empty address gives an empty invoice address, not the post code alone, and a typed
// invoice address is kept as it is.
TEST_F(CustomerFormTest, PostingACompanyWithoutInvoiceAddressFillsItFromAddressAndPostCode)
{
    struct Case {
        QString address;       // typed; "\n" is Return
        QString invoice;       // typed
        QString expected;      // stored
    };
    const Case cases[] = {
        {"1 High St\nTown", "", "1 High St\r\nTown\r\nAB1 2CD"},
        {"1 High St\nTown\n", "", "1 High St\r\nTown\r\nAB1 2CD"},
        {"", "", ""},
        {"1 High St", "PO Box 9", "PO Box 9"},
    };
    show();
    for (const Case& c : cases) {
        // Each case inserts a new record through the navigator and posts it; the ASSERT after Post
        // stops the test if the record is still being edited, because the field checks would then
        // read an unposted record.
        press(*form, "DBCompanyNavigator", NavButton::Insert);
        type(child(*form, "dbedCompany"), "ACME");
        type(child(*form, "dbCompanyAddress"), c.address);
        type(child(*form, "dbInvoiceAddress"), c.invoice);
        type(child(*form, "dbedPostCode"), "ab1 2cd");
        press(*form, "DBCompanyNavigator", NavButton::Post);

        ASSERT_FALSE(tables->Company.isEditing());
        EXPECT_EQ(tables->Company.text("Company_Post_Code"), "AB1 2CD");
        // Printing the typed address names the failing case.
        EXPECT_EQ(tables->Company.text("Invoice_Address"), c.expected) << c.address.toStdString();
    }
    // Filling the invoice address never shows a message, in any of the cases.
    EXPECT_TRUE(ui().messages.empty());
}

// The fill also happens when an edited record is posted: "Mill Lane\r\n" plus the post code "X1"
// gives "Mill Lane\r\nX1", with no empty line between them.
TEST_F(CustomerFormTest, PostingAnEditedCompanyFillsAnEmptyInvoiceAddressToo)
{
    addCompany(*tables, {.name = "ACME", .address = "Mill Lane\r\n", .postCode = "X1"});
    show();
    press(*form, "DBCompanyNavigator", NavButton::Edit);
    press(*form, "DBCompanyNavigator", NavButton::Post);
    EXPECT_EQ(tables->Company.text("Invoice_Address"), "Mill Lane\r\nX1");
}

// The grid lists only the current company's contacts: none for the first company, then the second
// company's one after Next. While a contact is being inserted, the company group and Close are
// disabled. After Post both come back and the new contact carries the shown company's index.
TEST_F(CustomerFormTest, AnInsertedContactBelongsToTheShownCompanyAndIsListed)
{
    addCompany(*tables, {.name = "ACME"});
    const int zeta = addCompany(*tables, {.name = "Zeta"});
    addContact(*tables, {.company = zeta, .name = "Zoe"});
    tables->Company.first();
    show();
    EXPECT_TRUE(gridNames().isEmpty());
    press(*form, "DBCompanyNavigator", NavButton::Next);
    EXPECT_EQ(gridNames(), QStringList{"Zoe"});

    press(*form, "DBContactNavigator", NavButton::Insert);
    EXPECT_FALSE(enabled(*form, "gbCompanyInformation"));
    EXPECT_FALSE(enabled(*form, "bbClose"));
    type(child(*form, "dbedContactName"), "Yan");
    type(child(*form, "dbedContactTelephone"), "01632 960-123");
    press(*form, "DBContactNavigator", NavButton::Post);

    // count() returns the first column of the first row, so here it is the new contact's
    // Company_Index and not a number of rows.
    EXPECT_EQ(count(*tables, "SELECT Company_Index FROM contacts WHERE Contact_Name = 'Yan'"), zeta);
    EXPECT_EQ(gridNames(), (QStringList{"Zoe", "Yan"}));
    EXPECT_TRUE(enabled(*form, "gbCompanyInformation"));
    EXPECT_TRUE(enabled(*form, "bbClose"));
    EXPECT_EQ(tables->Contacts.text("Contact_Telephone"), "01632 960-123");
}

// With Cancel nothing is deleted. With Ok only the current contact, the first one, goes. Both
// questions offer Ok and Cancel, and the company row is not touched.
TEST_F(CustomerFormTest, DeletingAContactAsksFirst)
{
    const int acme = addCompany(*tables, {.name = "ACME"});
    addContact(*tables, {.company = acme, .name = "Ann"});
    addContact(*tables, {.company = acme, .name = "Bob"});
    tables->Contacts.first();
    show();
    ui().answer(Cancel);
    press(*form, "DBContactNavigator", NavButton::Delete);
    EXPECT_EQ(gridNames(), (QStringList{"Ann", "Bob"}));

    ui().answer(Ok);
    press(*form, "DBContactNavigator", NavButton::Delete);
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Delete record?", "Delete record?"}));
    EXPECT_EQ(ui().messages.front().buttons, Buttons(Ok | Cancel));
    EXPECT_EQ(gridNames(), QStringList{"Bob"});
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM company"), 1);
}

// Before show(), the Contacts filter points at the second company. Showing the form replaces it
// with the current company's filter and keeps it following the company navigator. Closing removes
// the filter, and moving the company while hidden does not bring it back, so every contact is
// listed in table order.
TEST_F(CustomerFormTest, TheContactListFollowsTheCompanyOnlyWhileShown)
{
    const int acme = addCompany(*tables, {.name = "ACME"});
    addContact(*tables, {.company = acme, .name = "Ann"});
    const int zeta = addCompany(*tables, {.name = "Zeta"});
    addContact(*tables, {.company = zeta, .name = "Zoe"});
    tables->Company.first();
    // Another window (a contact pick dialog) left the contacts of Zeta listed.
    tables->Contacts.setFilter("Company_Index=" + QString::number(zeta));
    tables->Contacts.setFiltered(true);

    show();
    EXPECT_EQ(contactNames(), "Ann");
    press(*form, "DBCompanyNavigator", NavButton::Last);
    EXPECT_EQ(contactNames(), "Zoe");

    click(*form, "bbClose");
    EXPECT_FALSE(form->isOpen());
    EXPECT_FALSE(tables->Contacts.isFiltered());
    tables->Company.first(); // moved by another window: no filtering while hidden
    EXPECT_EQ(contactNames(), "Ann,Zoe");
}

// With an empty Company table, the contact navigator and Delete are disabled and the status bar
// reads {"0", "0"}.
TEST_F(CustomerFormTest, WithoutCompaniesTheContactsCannotBeChangedNorACompanyDeleted)
{
    show();
    EXPECT_FALSE(enabled(*form, "DBContactNavigator"));
    EXPECT_FALSE(enabled(*form, "sbDelete"));
    EXPECT_EQ(statusBar(*form), (QStringList{"0", "0"}));
    EXPECT_TRUE(gridNames().isEmpty());
}

// During an insert the status bar reads {"INSERT", ""} and the contacts group and Delete are
// disabled. After Post the new company is counted and is at position 1, ahead of the existing one
// in the table's order, and the contact controls are enabled again.
TEST_F(CustomerFormTest, ANewCompanyShowsInsertThenItsCountAndNumber)
{
    addCompany(*tables, {.name = "Beta"});
    show();
    press(*form, "DBCompanyNavigator", NavButton::Insert);
    EXPECT_EQ(statusBar(*form), (QStringList{"INSERT", ""}));
    EXPECT_FALSE(enabled(*form, "gbCompanyContacts"));
    EXPECT_FALSE(enabled(*form, "sbDelete"));
    type(child(*form, "dbedCompany"), "Alpha");
    press(*form, "DBCompanyNavigator", NavButton::Post);
    EXPECT_EQ(statusBar(*form), (QStringList{"2", "1"}));
    EXPECT_TRUE(enabled(*form, "gbCompanyContacts"));
    EXPECT_TRUE(enabled(*form, "DBContactNavigator"));
}

// closeForm() is called directly because Close is disabled while a company is edited. It returns
// false and names each dataset being edited, contact before company. Once both edits are cancelled
// it returns true.
TEST_F(CustomerFormTest, ClosingIsRefusedWhileACompanyOrAContactIsEdited)
{
    const QString contact = "You are editing a CONTACT entry.\n\n" + kNotClosing;
    const QString company = "You are editing a COMPANY entry.\n\n" + kNotClosing;
    addContact(*tables, {.company = addCompany(*tables, {.name = "ACME"}), .name = "Ann"});
    show();

    press(*form, "DBContactNavigator", NavButton::Edit);
    EXPECT_FALSE(form->closeForm(ModalResult::Cancel));
    EXPECT_EQ(ui().messageTexts(), QStringList{contact});
    press(*form, "DBContactNavigator", NavButton::Cancel);

    ui().clear();
    press(*form, "DBCompanyNavigator", NavButton::Edit);
    EXPECT_FALSE(enabled(*form, "bbClose"));
    // The Contacts table is put into edit through the table rather than its navigator, so that
    // both datasets are editing at once.
    tables->Contacts.edit(); // both at once: both are told, contact first
    EXPECT_FALSE(form->closeForm(ModalResult::Cancel));
    EXPECT_EQ(ui().messageTexts(), (QStringList{contact, company}));
    EXPECT_TRUE(form->isOpen());

    tables->Contacts.cancel();
    press(*form, "DBCompanyNavigator", NavButton::Cancel);
    EXPECT_TRUE(form->closeForm(ModalResult::Cancel));
}

// Find needs text that is not blank and at least one company; "   " counts as blank. Next is also
// disabled on the last record. During an insert both the button and the find edit are disabled,
// and Cancel enables them again.
TEST_F(CustomerFormTest, FindButtonsNeedTextRowsAndNoEditAndNextStopsAtTheEnd)
{
    show();
    auto* find = child<QLineEdit>(*form, "edFind");
    find->setText("A");
    // The companies are added after show(), so the later checks show that the buttons follow
    // changes in the table and not only its state at show().
    EXPECT_FALSE(enabled(*form, "btnFind")); // no company yet
    addCompany(*tables, {.name = "ACME", .postCode = "AB1"});
    addCompany(*tables, {.name = "Zeta", .postCode = "ZZ9"});

    find->setText("   ");
    EXPECT_FALSE(enabled(*form, "btnFind"));
    EXPECT_FALSE(enabled(*form, "btnNext"));
    find->setText("a");
    EXPECT_TRUE(enabled(*form, "btnFind"));
    EXPECT_TRUE(enabled(*form, "btnNext"));

    press(*form, "DBCompanyNavigator", NavButton::Last);
    EXPECT_TRUE(enabled(*form, "btnFind"));
    EXPECT_FALSE(enabled(*form, "btnNext"));

    press(*form, "DBCompanyNavigator", NavButton::Insert);
    EXPECT_FALSE(enabled(*form, "btnFind"));
    EXPECT_FALSE(enabled(*form, "edFind"));
    press(*form, "DBCompanyNavigator", NavButton::Cancel);
    EXPECT_TRUE(enabled(*form, "btnFind"));
}

// " ab" finds post codes starting AB, so the leading space and the case are ignored. Next goes on
// from the current record. With no further match the cursor stays where it is and the message
// shows the search text trimmed and in upper case.
TEST_F(CustomerFormTest, FindFirstAndNextSearchTheChosenField)
{
    addCompany(*tables, {.name = "Alpha", .postCode = "ZZ1"});
    addCompany(*tables, {.name = "Bravo", .postCode = "AB2"});
    addCompany(*tables, {.name = "Charlie", .postCode = "AB3"});
    tables->Company.first();
    show();
    child<QLineEdit>(*form, "edFind")->setText(" ab");

    click(*form, "btnFind"); // "Post Code" is chosen at first
    EXPECT_EQ(tables->Company.text("Company_Name"), "Bravo");
    EXPECT_EQ(statusBar(*form), (QStringList{"3", "2"}));
    click(*form, "btnNext");
    EXPECT_EQ(tables->Company.text("Company_Name"), "Charlie");
    EXPECT_EQ(statusBar(*form), (QStringList{"3", "3"}));

    child<QRadioButton>(*form, "rbCompany")->setChecked(true);
    child<QLineEdit>(*form, "edFind")->setText("ch");
    click(*form, "btnFind");
    EXPECT_EQ(tables->Company.text("Company_Name"), "Charlie");
    click(*form, "btnNext");
    EXPECT_EQ(ui().lastMessage(), "No match for : CH");
    EXPECT_EQ(tables->Company.text("Company_Name"), "Charlie");
}

// Each refused character beeps once and is dropped. The post code takes "A1 B" from "a-1 b" (one
// beep) and the telephone "012" from "01x2" (two beeps). The mobile keeps '-' and the space from
// "07-9 y" (three beeps), and the fax drops both brackets of "(5)", for five beeps in all, with no
// message shown.
TEST_F(CustomerFormTest, RefusedCharactersAreDroppedWithABeep)
{
    addCompany(*tables, {.name = "ACME"});
    show();
    press(*form, "DBCompanyNavigator", NavButton::Edit);
    // Edit comes first so that typing meets only the character filter and not the edit guard.
    type(child(*form, "dbedPostCode"), "a-1 b");
    EXPECT_EQ(child<QLineEdit>(*form, "dbedPostCode")->text(), "A1 B");
    EXPECT_EQ(ui().beeps.size(), 1u);
    press(*form, "DBCompanyNavigator", NavButton::Post);

    press(*form, "DBContactNavigator", NavButton::Insert);
    type(child(*form, "dbedContactTelephone"), "01x2");
    type(child(*form, "dbedMobilePhone"), "07-9 y");
    type(child(*form, "dbedContactFAX"), "(5)");
    EXPECT_EQ(child<QLineEdit>(*form, "dbedContactTelephone")->text(), "012");
    EXPECT_EQ(child<QLineEdit>(*form, "dbedMobilePhone")->text(), "07-9 ");
    EXPECT_EQ(child<QLineEdit>(*form, "dbedContactFAX")->text(), "5");
    EXPECT_EQ(ui().beeps.size(), 5u);
    EXPECT_TRUE(ui().messages.empty());
}

// Without Edit, each control shows the guard with Ok and Help and keeps its value. Ticking the
// auto-edit box sets the data source to auto-edit, so typing starts an edit and appends to the
// value, giving "ACMEs". The form then acts as after Edit until Post.
TEST_F(CustomerFormTest, TypingWithoutEditShowsTheGuardUnlessAutomaticEditingIsOn)
{
    addContact(*tables, {.company = addCompany(*tables, {.name = "ACME"}), .name = "Ann"});
    show();
    type(child(*form, "dbedCompany"), "x");
    type(child(*form, "dbCompanyAddress"), "y");
    type(child(*form, "dbedContactName"), "z");
    EXPECT_EQ(ui().messageTexts(), (QStringList{kEditGuard, kEditGuard, kEditGuard}));
    EXPECT_EQ(ui().messages.front().buttons, Buttons(Ok | Help));
    EXPECT_EQ(tables->Company.text("Company_Name"), "ACME");
    EXPECT_FALSE(tables->Company.isEditing());

    ui().clear();
    click(*form, "cbAutoEditCompany");
    EXPECT_TRUE(tables->CompanyDataSource.autoEdit());
    type(child(*form, "dbedCompany"), "s");
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(tables->Company.state(), DatasetState::Edit);
    EXPECT_EQ(child<QLineEdit>(*form, "dbedCompany")->text(), "ACMEs");
    // The window is then in its editing state, as after Edit.
    EXPECT_EQ(statusBar(*form), (QStringList{"EDIT", ""}));
    EXPECT_FALSE(enabled(*form, "bbClose"));
    press(*form, "DBCompanyNavigator", NavButton::Post);
    EXPECT_EQ(tables->Company.text("Company_Name"), "ACMEs");
    EXPECT_TRUE(enabled(*form, "bbClose"));

    // Contact auto-edit works the same way: "e" appended to the contact name is stored, and the
    // company group is disabled while the contact is being edited.
    click(*form, "cbAutoEditContact");
    type(child(*form, "dbedContactName"), "e");
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(tables->Contacts.state(), DatasetState::Edit);
    EXPECT_FALSE(enabled(*form, "gbCompanyInformation"));
    press(*form, "DBContactNavigator", NavButton::Post);
    EXPECT_EQ(tables->Contacts.text("Contact_Name"), "Anne");
}

// Three actions but only two keywords recorded: the Help button and plain F1 open the topic, while
// Shift+F1 opens nothing.
TEST_F(CustomerFormTest, HelpButtonAndF1OpenTheWindowsTopic)
{
    show();
    click(*form, "bbHelp");
    QTest::keyClick(child(*form, "edFind"), Qt::Key_F1);
    QTest::keyClick(child(*form, "edFind"), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(context.help.keywords, (QStringList{"Customer Database Window", "Customer Database Window"}));
}

// Outside development mode the index edit and the navigator's Delete button are hidden, Post is
// captioned "UPDATE", and the grid shows six contact fields. "&&" in the group title is Qt's way
// of writing one literal ampersand.
TEST_F(CustomerFormTest, TheWindowShowsItsCaptionsAndHidesIndexesOutsideDevelopmentMode)
{
    addContact(*tables, {.company = addCompany(*tables, {.name = "ACME"}), .name = "Ann"});
    show();
    EXPECT_EQ(form->windowTitle(), "Customer Database");
    EXPECT_EQ(child<QGroupBox>(*form, "gbCompanyNavigation")->title(), " Company Database Navigation && Edit . . . ");
    EXPECT_EQ(form->findChild<QToolButton*>("DBCompanyNavigator_Post")->text(), "UPDATE");
    // isVisibleTo(form) checks visibility relative to the form, so the result does not depend on
    // whether the window itself is on screen.
    EXPECT_FALSE(form->findChild<QToolButton*>("DBCompanyNavigator_Delete")->isVisibleTo(form.get()));
    EXPECT_FALSE(child(*form, "dbedCompanyIndex")->isVisibleTo(form.get()));
    EXPECT_EQ(child<DBGrid>(*form, "dbContactGrid")->visibleFields(),
              (QStringList{"Contact_Name", "Contact_Telephone", "Contact_FAX", "Contact_EMail", "Contact_Mobile",
                           "Contact_Position"}));
    EXPECT_EQ(child<DBGrid>(*form, "dbContactGrid")->columnTitle("Contact_EMail"), "E-Mail");
}

// The same fixture with "/d" as the program arguments, which the test below shows turns on
// development mode.
class CustomerFormDevelopmentTest : public CustomerFormTest {
protected:
    QStringList arguments() const override { return {"/d"}; }
};

// In development mode the company index edit and its label are visible, and the grid shows 8
// fields instead of the six listed above.
TEST_F(CustomerFormDevelopmentTest, DevelopmentModeShowsTheIndexesAndEveryContactField)
{
    addContact(*tables, {.company = addCompany(*tables, {.name = "ACME"}), .name = "Ann"});
    show();
    EXPECT_TRUE(child(*form, "dbedCompanyIndex")->isVisibleTo(form.get()));
    EXPECT_TRUE(child(*form, "lbCompanyIndex")->isVisibleTo(form.get()));
    EXPECT_EQ(child<DBGrid>(*form, "dbContactGrid")->visibleFields().size(), 8);
}

} // namespace
} // namespace kelvane::test
