/*
 * Tests for the contact pick dialog. Given CompanyIndex, it filters the Contacts table to that
 * company, and on OK it returns the current contact's name, telephone and e-mail. The fixture adds
 * two companies with three contacts. pick() runs the dialog modally through a Ui handler that
 * records the filtered names, clicks a grid row and presses a button. Further tests cover the
 * filter left after closing, results kept on Cancel, a company without contacts, the index column
 * and the help and key bindings.
 */
#include "documents/DocumentsFixture.h"
#include "documents/TSelectContactForm.h"
#include "widgets/DBGrid.h"

#include <QPushButton>

namespace kelvane::test {
namespace {

class SelectContactFormTest : public DocumentsFixture {
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        acme = addCompany(*tables, {.name = "Acme"});
        bolton = addCompany(*tables, {.name = "Bolton Mills"});
        // Ann and Alf belong to Acme and Bill to Bolton Mills; Bill has no e-mail. Acme's two are
        // added out of name order.
        addContact(*tables,
                   {.company = acme, .name = "Ann Archer", .telephone = "01234 111", .email = "ann@acme.test"});
        addContact(*tables, {.company = bolton, .name = "Bill Bolton", .telephone = "0161 222"});
        addContact(*tables, {.company = acme, .name = "Alf Acton", .telephone = "01234 333", .email = "alf@acme.test"});
    }
    // Runs the dialog for the company; the user clicks the contact on row `row`
    // (none when negative), then OK or Cancel.
    ModalResult pick(int company, int row, const char* button = "bbOk")
    {
        dialog.CompanyIndex = company;
        ui().onModal("SelectContactForm", [this, row, button](FormBase& form) {
            // Read inside the handler, while the dialog's company filter is on.
            listed = names();
            auto* grid = form.findChild<DBGrid*>("dbContactGrid");
            if (row >= 0) {
                // Grid rows are zero-based model rows, while names() counts dataset rows from 1;
                // row 1 here is the second contact listed.
                const QModelIndex cell = grid->model()->index(row, grid->datasetModel()->columnOf("Contact_Name"));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            }
            form.findChild<QAbstractButton*>(button)->click();
        });
        return ui().runModal(dialog);
    }
    QStringList names()
    {
        QStringList shown;
        // Walks the table as currently filtered, from record 1 to recordCount.
        for (int row = 1; row <= tables->Contacts.recordCount(); ++row)
            shown << tables->Contacts.textAt(row, "Contact_Name");
        return shown;
    }

    TSelectContactForm dialog{ctx()};
    int acme = 0;
    int bolton = 0;
    QStringList listed;
};

TEST_F(SelectContactFormTest, TheCompanysContactsAreListedAndTheChosenOneIsReturned)
{
    EXPECT_EQ(pick(acme, 1), ModalResult::Ok);
    // Listed in the order they were added, not by name.
    EXPECT_EQ(listed, (QStringList{"Ann Archer", "Alf Acton"}));
    EXPECT_EQ(dialog.SelectedName, "Alf Acton");
    EXPECT_EQ(dialog.SelectedTelephone, "01234 333");
    EXPECT_EQ(dialog.SelectedEMail, "alf@acme.test");

    // With no click, the current record, Bolton's only contact, is returned.
    EXPECT_EQ(pick(bolton, -1), ModalResult::Ok);
    EXPECT_EQ(listed, QStringList{"Bill Bolton"});
    EXPECT_EQ(dialog.SelectedName, "Bill Bolton");
    EXPECT_EQ(dialog.SelectedTelephone, "0161 222");
    EXPECT_EQ(dialog.SelectedEMail, "");
    EXPECT_EQ(ctx().objects.get<TSelectContactForm>(), &dialog);
}

TEST_F(SelectContactFormTest, ClosingSwitchesTheContactsFilterOffAndKeepsItsText)
{
    pick(acme, 0, "bbCancel");
    // Closing switches filtering off but keeps the filter text, so all three contacts count again.
    EXPECT_FALSE(tables->Contacts.isFiltered());
    EXPECT_EQ(tables->Contacts.filter(), "Company_Index=" + QString::number(acme));
    EXPECT_EQ(tables->Contacts.recordCount(), 3);
}

TEST_F(SelectContactFormTest, CancelLeavesTheResultsOfTheLastOk)
{
    pick(acme, 0);
    // Cancel leaves the results from the previous OK untouched.
    EXPECT_EQ(pick(acme, 1, "bbCancel"), ModalResult::Cancel);
    EXPECT_EQ(dialog.SelectedName, "Ann Archer");
}

TEST_F(SelectContactFormTest, ACompanyWithoutContactsGivesEmptyResultsAndStillEndsWithOk)
{
    const int empty = addCompany(*tables, {.name = "Nobody Ltd"});
    pick(acme, 0);
    // The previous pick had filled the results, and a company without contacts empties them while
    // still ending with OK.
    EXPECT_EQ(pick(empty, -1), ModalResult::Ok);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(dialog.SelectedName, "");
    EXPECT_EQ(dialog.SelectedTelephone, "");
    EXPECT_EQ(dialog.SelectedEMail, "");
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(SelectContactFormTest, TheIndexColumnIsHiddenOutsideDevelopmentMode)
{
    dialog.CompanyIndex = acme;
    dialog.showForm();
    auto* grid = child<DBGrid>(dialog, "dbContactGrid");
    // A width of 0 hides the index column, and Company_Index stays the first visible field.
    EXPECT_EQ(grid->fieldWidth("Contact_Index"), 0);
    EXPECT_GT(grid->fieldWidth("Contact_Name"), 0);
    EXPECT_EQ(grid->visibleFields().value(0), "Company_Index");
}

class SelectContactFormDevelopmentTest : public SelectContactFormTest {
protected:
    // The /d argument starts the program in development mode.
    QStringList arguments() const override { return {"/d"}; }
};

TEST_F(SelectContactFormDevelopmentTest, DevelopmentModeShowsTheIndexColumn)
{
    dialog.CompanyIndex = acme;
    dialog.showForm();
    EXPECT_GT(child<DBGrid>(dialog, "dbContactGrid")->fieldWidth("Contact_Index"), 0);
}

TEST_F(SelectContactFormTest, TheDialogHasNoTitleBarButtonsAndOpensTheContentsForHelp)
{
    EXPECT_EQ(dialog.windowTitle(), "Select Contact");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(child<QPushButton>(dialog, "bbOk")->text(), "&Ok");
    EXPECT_EQ(child<QPushButton>(dialog, "bbCancel")->text(), "&Cancel");
    dialog.CompanyIndex = acme;
    dialog.showForm();
    click(dialog, "bbHelp");
    QTest::keyClick(child(dialog, "dbContactGrid"), Qt::Key_F1);
    // Both the Help button and F1 on the grid open the Contents topic.
    EXPECT_EQ(context.help.keywords, (QStringList{"Contents", "Contents"}));
    // Escape on the grid ends the dialog as Cancel and closes it.
    QTest::keyClick(child(dialog, "dbContactGrid"), Qt::Key_Escape);
    EXPECT_EQ(dialog.modalResult(), ModalResult::Cancel);
    EXPECT_FALSE(dialog.isOpen());
}

} // namespace
} // namespace kelvane::test
