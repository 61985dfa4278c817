// The stores manager: stock booked in and out by hand.
#include "records/TStoreManagerForm.h"

#include "RecordsFixture.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kelvane::test {
namespace {

// The form is built when the fixture is constructed, before SetUp creates the database, and is
// only shown after each test has added its rows.
class StoreManagerFormTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        supplier = addSupplier(*tables, {.name = "Bolts Ltd"});
    }
    // Sets the quantity through the spin box's own value.
    void setQuantity(int quantity) { child<QSpinBox>(*form, "seQuantity")->setValue(quantity); }
    // The stock of the part row the table is on.
    QVariant stock() { return tables->Parts.value("Stock_Quantity"); }

    int supplier = 0;
    std::unique_ptr<TStoreManagerForm> form = std::make_unique<TStoreManagerForm>(ctx());
};

TEST_F(StoreManagerFormTest, AddAndRemoveChangeTheStockWithinItsLimits)
{
    // Message given for removing from stock of zero or less, or with no stock figure.
    const QString nilStock = "No stock, cannot remove from nil stock.";
    struct Step {
        const char* button;
        int quantity;
        QVariant stockAfter;
        QString message; // empty: none
    };
    struct Case {
        QVariant stock;
        std::vector<Step> steps;
    };
    // Removing the last 5 leaves 0, then a second removal is refused. Removing 4 from 3 is
    // refused. Negative stock is nil to remove from, but adding 5 to -2 gives 3. Adding is not
    // held to the spin box's maximum: 99990 + 99999 = 199989.
    const Case cases[] = {
        {5, {{"btnRemove", 5, 0, {}}, {"btnRemove", 5, 0, nilStock}}},
        {3, {{"btnRemove", 4, 3, "Cannot remove 4 items, stock quantity only 3"}}},
        {-2, {{"btnRemove", 1, -2, nilStock}, {"btnAdd", 5, 3, {}}}},
        {99990, {{"btnAdd", 99999, 199989, {}}}},
        // An empty stock figure counts as nothing in stock.
        {QVariant(), {{"btnRemove", 1, QVariant(), nilStock}, {"btnAdd", 5, 5, {}}}},
    };
    form->showForm();
    int part = 0;
    for (const Case& c : cases) {
        // Each case adds its own part, P1 to P5.
        addPart(*tables, {.number = QString("P%1").arg(++part), .supplier = supplier, .stock = c.stock});
        for (const Step& step : c.steps) {
            ui().clear();
            setQuantity(step.quantity);
            click(*form, step.button);
            EXPECT_EQ(stock(), step.stockAfter) << step.button << " " << step.quantity;
            EXPECT_EQ(ui().messageTexts(), step.message.isEmpty() ? QStringList() : QStringList{step.message});
            EXPECT_FALSE(tables->Parts.isEditing());
        }
        // IS compares NULL as well as numbers, so the stored row must hold the same stock as the
        // form shows.
        EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts WHERE Part_Index = " + tables->Parts.text("Part_Index")
                                 + " AND Stock_Quantity IS " + (stock().isNull() ? "NULL" : stock().toString())),
                  1);
    }
}

// The spin box runs from 1 to 99999, yet text typed and not yet left is what counts: 0 adds
// nothing and 3 removes 3, taking 10 to 7.
TEST_F(StoreManagerFormTest, AQuantityTypedButNotYetLeftCountsAsTyped)
{
    addPart(*tables, {.number = "P", .supplier = supplier, .stock = 10});
    form->showForm();
    auto* quantity = child<QSpinBox>(*form, "seQuantity");
    EXPECT_EQ(quantity->value(), 1);
    EXPECT_EQ(quantity->minimum(), 1);
    EXPECT_EQ(quantity->maximum(), 99999);
    quantity->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(quantity, "0");
    click(*form, "btnAdd");
    EXPECT_EQ(stock(), 10);

    quantity->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(quantity, "3");
    click(*form, "btnRemove");
    EXPECT_EQ(stock(), 7);
}

TEST_F(StoreManagerFormTest, TheStockFigureIsCorrectedThroughEditAndPost)
{
    addPart(*tables, {.number = "P", .supplier = supplier, .stock = 10});
    form->showForm();
    type(child(*form, "dbedStock"), "4");
    // Typing in the stock field outside Edit only warns.
    EXPECT_EQ(ui().messageTexts(), QStringList{"Select EDIT before trying to change stock quantity."});

    press(*form, "DBNavigator", NavButton::Edit);
    EXPECT_TRUE(form->FEditing);
    // While editing, every control that could move to another row or close the window is disabled.
    for (const char* name : {"dbcbPartNumber", "bbClose", "btnAdd", "btnRemove", "btnFind", "btnNext", "edFind"})
        EXPECT_FALSE(enabled(*form, name)) << name;
    ui().clear();
    // The close box is refused while editing, with a message.
    form->close(); // the close box
    EXPECT_TRUE(form->isOpen());
    EXPECT_EQ(ui().messageTexts(), QStringList{"Finish editting the database before closing."});

    auto* figure = child<QLineEdit>(*form, "dbedStock");
    figure->selectAll();
    type(figure, "2.5");
    // 2.5 is not a whole number, so the post is refused with a warning and the row stays in edit.
    press(*form, "DBNavigator", NavButton::Post); // not a whole number: refused, still editing
    EXPECT_EQ(ui().messages.back().kind, MessageKind::Warning);
    EXPECT_TRUE(tables->Parts.isEditing());
    EXPECT_TRUE(form->FEditing);

    figure->selectAll();
    // A negative figure is accepted.
    type(figure, "-2");
    press(*form, "DBNavigator", NavButton::Post);
    EXPECT_FALSE(form->FEditing);
    EXPECT_EQ(stock(), -2);
    // Posting enables the controls again; Find and Next are not checked because the search text is
    // empty.
    for (const char* name : {"dbcbPartNumber", "bbClose", "btnAdd", "btnRemove", "edFind"})
        EXPECT_TRUE(enabled(*form, name)) << name;
    click(*form, "bbClose");
    EXPECT_FALSE(form->isOpen());
}

TEST_F(StoreManagerFormTest, DescriptionAndPartNumberCannotBeChangedHereEvenWithAutomaticEditing)
{
    addPart(*tables, {.number = "P1", .description = "Bolt", .supplier = supplier, .stock = 3});
    // Even with automatic editing on, this window blocks typing in the description and the part
    // number, and the stock field still needs Edit.
    tables->PartsDataSource.setAutoEdit(true); // left on by the parts window
    form->showForm();
    type(child(*form, "dbedDescription"), "x");
    type(child(*form, "dbedPartNumber"), "y");
    type(child(*form, "dbedStock"), "9");
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{"You cannot EDIT the DESCRIPTION from this screen.",
                           "You cannot EDIT the PART NUMBER from this screen.",
                           "Select EDIT before trying to change stock quantity."}));
    EXPECT_FALSE(tables->Parts.isEditing());
    EXPECT_EQ(tables->Parts.text("Description"), "Bolt");
    click(*form, "bbClose");
    // Closing the window leaves automatic editing as it found it.
    EXPECT_TRUE(tables->PartsDataSource.autoEdit());
}

TEST_F(StoreManagerFormTest, FindAndNextNeedASearchTextAndFindPartNumbers)
{
    for (const char* number : {"AB1", "X", "AB2"})
        addPart(*tables, {.number = number, .supplier = supplier, .stock = 0});
    form->showForm();
    auto* find = child<QLineEdit>(*form, "edFind");
    // Find and Next stay disabled while the search text is empty or only spaces.
    EXPECT_FALSE(enabled(*form, "btnFind"));
    find->setText(" ");
    EXPECT_FALSE(enabled(*form, "btnNext"));
    find->setText("ab");
    EXPECT_TRUE(enabled(*form, "btnFind"));
    EXPECT_TRUE(enabled(*form, "btnNext"));

    // The search is not case-sensitive, so "ab" finds AB1; Next moves on to AB2.
    click(*form, "btnFind");
    EXPECT_EQ(tables->Parts.text("Part_Number"), "AB1");
    click(*form, "btnNext");
    EXPECT_EQ(tables->Parts.text("Part_Number"), "AB2");
    click(*form, "btnNext");
    // The message shows the search text in capitals, and a failed Next stays on AB2.
    EXPECT_EQ(ui().messageTexts(), QStringList{"No match for : AB"});
    EXPECT_EQ(tables->Parts.text("Part_Number"), "AB2");
}

TEST_F(StoreManagerFormTest, TheNavigatorFollowsTheRowShownAfterASearch)
{
    for (const char* number : {"AB1", "X", "AB2"})
        addPart(*tables, {.number = number, .supplier = supplier, .stock = 0});
    form->showForm();
    press(*form, "DBNavigator", NavButton::First);
    auto navigatorEnabled = [this](NavButton button) {
        return form->findChild<QToolButton*>("DBNavigator_" + navButtonName(button))->isEnabled();
    };
    ASSERT_FALSE(navigatorEnabled(NavButton::First));

    // A failed Find stays on the row it started from, AB1.
    child<QLineEdit>(*form, "edFind")->setText("zz");
    click(*form, "btnFind");
    EXPECT_EQ(ui().messageTexts(), QStringList{"No match for : ZZ"});
    EXPECT_EQ(tables->Parts.text("Part_Number"), "AB1");
    // The navigator's buttons follow the row a search leaves the table on.
    EXPECT_FALSE(navigatorEnabled(NavButton::First));
    EXPECT_FALSE(navigatorEnabled(NavButton::Prior));
    EXPECT_TRUE(navigatorEnabled(NavButton::Next));

    press(*form, "DBNavigator", NavButton::Last);
    // Find starting at the last row, AB2, lands on AB2 itself, so the search starts from the
    // current row and counts it.
    click(*form, "btnFind");
    EXPECT_EQ(tables->Parts.text("Part_Number"), "AB2");
    EXPECT_FALSE(navigatorEnabled(NavButton::Next));
    EXPECT_FALSE(navigatorEnabled(NavButton::Last));
    EXPECT_TRUE(navigatorEnabled(NavButton::First));
}

TEST_F(StoreManagerFormTest, HelpOpensTheWindowsTopic)
{
    form->showForm();
    EXPECT_EQ(form->windowTitle(), "Stores Manager");
    // The Help button and F1 in the window each ask for the same help keyword.
    click(*form, "bbHelp");
    QTest::keyClick(child(*form, "edFind"), Qt::Key_F1);
    EXPECT_EQ(context.help.keywords,
              (QStringList{"Store Manager Database Window", "Store Manager Database Window"}));
}

} // namespace
} // namespace kelvane::test
