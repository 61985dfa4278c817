/*
 * Tests for the part pick dialog. PickMode decides whether the discount edit shows and whether
 * short stock draws a caution. SupplierFilter narrows the PartList for one showing, and OK checks
 * discount, quantity and price before copying them, with the current part, into the Selected
 * results. addParts() adds three parts from two suppliers and refreshes PartList, which the dialog
 * lists. show() sets the mode and filter and shows the dialog, and fill() types into the three
 * value edits. Further tests cover the key filters, Find and Next, grid column widths, and what
 * carries over to the next use.
 */
#include "documents/DocumentsFixture.h"
#include "documents/TSelectPartForm.h"
#include "widgets/DBGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kelvane::test {
namespace {

class SelectPartFormTest : public DocumentsFixture {
protected:
    void addParts()
    {
        // The bolt and the gasket share supplier 7. The valve is supplier 3 with 3 in stock, and
        // the gasket has none.
        bolt =
            addPart(*tables, {.number = "BOLT-M8", .description = "Bolt", .price = 0.25, .supplier = 7, .stock = 100});
        valve =
            addPart(*tables, {.number = "GV-22", .description = "Gas valve", .price = 10.5, .supplier = 3, .stock = 3});
        gasket = addPart(*tables, {.number = "GV-30", .description = "Gasket", .price = 4, .supplier = 7, .stock = 0});
        tables->PartList.refresh();
    }
    // Shows the dialog as a caller does, with the pick mode given.
    void show(int mode, int supplier = -1)
    {
        dialog.PickMode = mode;
        // -1 means no supplier filter; the dialog sets it back to -1 when it closes.
        dialog.SupplierFilter = supplier;
        dialog.showForm();
    }
    // The part numbers the list shows, in order.
    QStringList listed()
    {
        QStringList numbers;
        // PartList rows count from 1 and follow the list's current filter.
        for (int row = 1; row <= tables->PartList.recordCount(); ++row)
            numbers << tables->PartList.textAt(row, "Part_Number");
        return numbers;
    }
    void fill(const QString& quantity, const QString& price, const QString& discount)
    {
        setText(dialog, "edQuantity", quantity);
        setText(dialog, "edPrice", price);
        setText(dialog, "edDiscount", discount);
    }

    TSelectPartForm dialog{ctx()};
    int bolt = 0;
    int valve = 0;
    int gasket = 0;
};

TEST_F(SelectPartFormTest, TheDialogShowsItsCaptionsAndStartsWithQuantityOneAndZeroPrices)
{
    EXPECT_EQ(dialog.windowTitle(), "Select Part Number");
    EXPECT_EQ(child<QGroupBox>(dialog, "gbPartInformation")->title(), " Part Information . . . ");
    EXPECT_EQ(child<QGroupBox>(dialog, "gbSelectedPartInformation")->title(), " Selected Part Information . . . ");
    EXPECT_EQ(child<QLabel>(dialog, "lbPartNumberFind")->text(), "Locate Part Number :");
    EXPECT_EQ(child<QLabel>(dialog, "lbPartNumber")->text(), "Part Number :");
    EXPECT_EQ(child<QLabel>(dialog, "lbQuantity")->text(), "Quantity :");
    EXPECT_EQ(child<QLabel>(dialog, "lbPrice")->text(), "Price :");
    EXPECT_EQ(child<QLabel>(dialog, "lbDiscount")->text(), "Discount (%) :");
    EXPECT_EQ(child<QLabel>(dialog, "lbPartIndex")->text(), "Part Index : ");
    EXPECT_EQ(child<QPushButton>(dialog, "btnFind")->text(), "&Find");
    EXPECT_EQ(child<QPushButton>(dialog, "btnFind")->toolTip(), "Find Part Number From FIRST Record");
    EXPECT_EQ(child<QPushButton>(dialog, "btnNext")->text(), "&Next");
    EXPECT_EQ(child<QPushButton>(dialog, "btnNext")->toolTip(), "Find Part Number From CURRENT Record");
    EXPECT_EQ(child<QPushButton>(dialog, "bbOk")->text(), "&Ok");
    EXPECT_EQ(child<QPushButton>(dialog, "bbCancel")->text(), "&Cancel");
    // Before any show, quantity starts at 1 and price and discount at 0.00.
    EXPECT_EQ(text(dialog, "edQuantity"), "1");
    EXPECT_EQ(text(dialog, "edPrice"), "0.00");
    EXPECT_EQ(text(dialog, "edDiscount"), "0.00");
    EXPECT_EQ(ctx().objects.get<TSelectPartForm>(), &dialog);
}

TEST_F(SelectPartFormTest, TheDiscountIsOfferedForQuotationsAndInvoicesOnlyAndThePartIndexOnlyInDevelopment)
{
    addParts();
    for (const auto& [mode, discount] :
         {std::pair{TSelectPartForm::PickQuoteOrInvoice, true}, std::pair{TSelectPartForm::PickService, false},
          std::pair{TSelectPartForm::PickPurchaseOrder, false}}) {
        show(mode);
        EXPECT_EQ(visible(dialog, "edDiscount"), discount) << mode;
        EXPECT_EQ(visible(dialog, "lbDiscount"), discount) << mode;
        // Outside development mode the part index stays hidden in every mode.
        EXPECT_FALSE(visible(dialog, "dbedPartIndex"));
        EXPECT_FALSE(visible(dialog, "lbPartIndex"));
        click(dialog, "bbCancel");
    }
}

class SelectPartFormDevelopmentTest : public SelectPartFormTest {
protected:
    QStringList arguments() const override { return {"/d"}; }
};

TEST_F(SelectPartFormDevelopmentTest, ThePartIndexIsShownInDevelopmentMode)
{
    addParts();
    show(TSelectPartForm::PickService);
    EXPECT_TRUE(visible(dialog, "dbedPartIndex"));
    EXPECT_TRUE(visible(dialog, "lbPartIndex"));
    // The first listed part is current after showing, so the index shown is the bolt's.
    EXPECT_EQ(text(dialog, "dbedPartIndex"), QString::number(bolt));
}

TEST_F(SelectPartFormTest, WithoutPartsOnlyCancelAndHelpRemain)
{
    // Text in the find edit still enables nothing when the list is empty.
    setText(dialog, "edPartNumberFind", "GV");
    show(TSelectPartForm::PickQuoteOrInvoice);
    for (const char* name : {"bbOk", "edQuantity", "edPrice", "edDiscount", "btnFind", "btnNext"})
        EXPECT_FALSE(enabled(dialog, name)) << name;
    EXPECT_TRUE(enabled(dialog, "bbCancel"));
    EXPECT_TRUE(enabled(dialog, "bbHelp"));
    // With no part there is no price to copy, so the edit keeps 0.00.
    EXPECT_EQ(text(dialog, "edPrice"), "0.00");
    click(dialog, "bbCancel");
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.modalResult(), ModalResult::Cancel);
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(SelectPartFormTest, TheGridGivesNumberDescriptionPriceAndStockOneTwoOneAndOneFifths)
{
    addParts();
    show(TSelectPartForm::PickService);
    auto* grid = child<DBGrid>(dialog, "DBGrid");
    // 16 is taken off the grid width before it is split into five units: number, price and stock
    // get one each, description two. For a 416-pixel grid the unit is 80 and the description 160.
    // The assert keeps the check meaningful on a narrow grid.
    const int unit = (grid->width() - 16) / 5;
    ASSERT_GT(unit, 20);
    EXPECT_EQ(grid->fieldWidth("Part_Number"), unit);
    EXPECT_EQ(grid->fieldWidth("Description"), 2 * unit);
    EXPECT_EQ(grid->fieldWidth("Price_Per_Unit"), unit);
    EXPECT_EQ(grid->fieldWidth("Stock_Quantity"), unit);
    EXPECT_EQ(grid->visibleFields().mid(0, 4),
              (QStringList{"Part_Number", "Description", "Price_Per_Unit", "Stock_Quantity"}));
}

TEST_F(SelectPartFormTest, ThePriceFollowsTheCurrentPartButQuantityAndDiscountStay)
{
    addParts();
    show(TSelectPartForm::PickQuoteOrInvoice);
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "BOLT-M8");
    EXPECT_EQ(text(dialog, "dbedDescription"), "Bolt");
    EXPECT_EQ(text(dialog, "edPrice"), "0.25");
    setText(dialog, "edQuantity", "4");
    setText(dialog, "edDiscount", "12.5");
    // Moving to another part rewrites the price from its Price_Per_Unit with two decimals, so 10.5
    // shows as 10.50.
    press(dialog, "DBNavigator", NavButton::Next);
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "GV-22");
    EXPECT_EQ(text(dialog, "edPrice"), "10.50");
    press(dialog, "DBNavigator", NavButton::Last);
    EXPECT_EQ(text(dialog, "edPrice"), "4.00");
    // Navigation leaves the typed quantity and discount alone.
    EXPECT_EQ(text(dialog, "edQuantity"), "4");
    EXPECT_EQ(text(dialog, "edDiscount"), "12.5");
}

TEST_F(SelectPartFormTest, TheNavigatorOnlyMovesThroughTheList)
{
    auto* navigator = child<DBNavigator>(dialog, "DBNavigator");
    // Only the moving buttons are visible, so the list cannot be edited from this dialog.
    EXPECT_EQ(navigator->visibleButtons(), NavButtons::moving());
}

TEST_F(SelectPartFormTest, KeyFiltersDropOtherCharactersWithTheExclamationBeep)
{
    addParts();
    show(TSelectPartForm::PickQuoteOrInvoice);
    struct Case {
        const char* edit;
        QString typed;
        QString result;
        size_t beeps;
    };
    // Quantity takes digits only, so a, the point and the dash cost three beeps. Price takes one
    // point, so the second point and x cost two. Discount refuses all three letters, and in ".5."
    // only the trailing second point is refused.
    for (const Case& c : {Case{"edQuantity", "1a2.-5", "125", 3}, Case{"edPrice", "1.2.3x", "1.23", 2},
                          Case{"edDiscount", "abc", "", 3}, Case{"edDiscount", ".5.", ".5", 1}}) {
        auto* edit = child<QLineEdit>(dialog, c.edit);
        edit->clear();
        ui().beeps.clear();
        type(edit, c.typed);
        EXPECT_EQ(edit->text(), c.result) << c.edit << " " << c.typed.toStdString();
        EXPECT_EQ(ui().beeps, std::vector<BeepKind>(c.beeps, BeepKind::Exclamation)) << c.edit;
    }
    auto* quantity = child<QLineEdit>(dialog, "edQuantity");
    // Backspace passes the quantity filter.
    QTest::keyClick(quantity, Qt::Key_Backspace);
    EXPECT_EQ(quantity->text(), "12");
}

TEST_F(SelectPartFormTest, FindAndNextLocatePartNumbersFromTheFirstAndFromTheCurrentPart)
{
    addParts();
    show(TSelectPartForm::PickService);
    EXPECT_FALSE(enabled(dialog, "btnFind"));
    EXPECT_FALSE(enabled(dialog, "btnNext"));
    auto* find = child<QLineEdit>(dialog, "edPartNumberFind");
    // Spaces alone don't enable Find, and the edit upper-cases letters as they are typed.
    type(find, "  ");
    EXPECT_FALSE(enabled(dialog, "btnFind"));
    find->clear();
    type(find, "gv");
    EXPECT_EQ(find->text(), "GV");
    EXPECT_TRUE(enabled(dialog, "btnFind"));
    EXPECT_TRUE(enabled(dialog, "btnNext"));

    // Find searches from the first record, so GV-22 is the first match.
    click(dialog, "btnFind");
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "GV-22");
    EXPECT_EQ(text(dialog, "edPrice"), "10.50");
    // Next searches on from the current part, giving GV-30.
    click(dialog, "btnNext");
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "GV-30");
    EXPECT_EQ(text(dialog, "edPrice"), "4.00");
    // Past the last match a message names the search text, and the current part stays GV-30.
    click(dialog, "btnNext");
    EXPECT_EQ(ui().messageTexts(), QStringList{"No match for : GV"});
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "GV-30");
    // Find starts over from the first record even after a miss.
    click(dialog, "btnFind");
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "GV-22");
    EXPECT_TRUE(dialog.isOpen());
}

// One click on OK with the three edits filled as given, in a pick mode.
struct OkCase {
    int mode;
    QString quantity;
    QString price;
    QString discount;
    QStringList messages;
};

TEST_F(SelectPartFormTest, OkChecksDiscountQuantityAndPriceInThatOrderWarningForEach)
{
    addParts();
    const int quote = TSelectPartForm::PickQuoteOrInvoice;
    const int service = TSelectPartForm::PickService;
    const QString discount = "Invalid discount percentage.";
    const QString quantity = "Invalid quantity.";
    const QString price = "Invalid price.";
    for (const OkCase& c : {
             // Every check runs and reports in the order discount, quantity, price: 100% discount,
             // quantity 0 and price 0.00 all fail.
             OkCase{quote, "0", "0.00", "100", {discount, quantity, price}},
             OkCase{quote, "0", "1.00", "0", {quantity}},
             OkCase{quote, "", "1.00", "0", {quantity}},
             OkCase{quote, "99999999999", "1.00", "0", {quantity}},
             OkCase{quote, "1", "0.00", "0", {price}},
             OkCase{quote, "1", "", "0", {price}},
             OkCase{quote, "1", ".", "0", {price}},
             OkCase{quote, "1", "1.00", "100", {discount}},
             OkCase{quote, "1", "1.00", "99.91", {discount}},
             OkCase{service, "0", "1.00", "100", {quantity}},
         }) {
        show(c.mode);
        ui().clear();
        fill(c.quantity, c.price, c.discount);
        click(dialog, "bbOk");
        EXPECT_EQ(ui().messageTexts(), c.messages)
            << c.quantity.toStdString() << " " << c.price.toStdString() << " " << c.discount.toStdString();
        for (const ShownMessage& message : ui().messages) {
            EXPECT_EQ(message.kind, MessageKind::Warning);
            // Each warning offers only an OK button.
            EXPECT_EQ(message.buttons, Buttons(Ok));
        }
        EXPECT_TRUE(dialog.isOpen());
        // Cancel closes the dialog so the next case can show it again.
        click(dialog, "bbCancel");
    }
}

TEST_F(SelectPartFormTest, AcceptedValuesBecomeTheResults)
{
    addParts();
    struct Accepted {
        QString discount;
        double result;
    };
    // An empty discount is accepted and returned as 0.
    for (const Accepted& a : {Accepted{"99.9", 99.9}, Accepted{"0", 0.0}, Accepted{"", 0.0}, Accepted{"12.5", 12.5}}) {
        show(TSelectPartForm::PickQuoteOrInvoice);
        // First makes the bolt current, whatever the previous case left.
        press(dialog, "DBNavigator", NavButton::First);
        fill("20", "0.30", a.discount);
        ui().clear();
        click(dialog, "bbOk");
        EXPECT_TRUE(ui().messages.empty()) << a.discount.toStdString();
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
        EXPECT_EQ(dialog.SelectedPartIndex, bolt);
        EXPECT_EQ(dialog.SelectedQuantity, 20);
        EXPECT_DOUBLE_EQ(dialog.SelectedPrice, 0.30);
        EXPECT_DOUBLE_EQ(dialog.SelectedDiscount, a.result);
    }
}

TEST_F(SelectPartFormTest, ShortStockIsACautionThatIgnoreAcceptsAndCancelReturnsFrom)
{
    addParts();
    // The caution quotes the valve's stock of 3.
    const QString caution = "Caution, not enough stock to supply quantity, only 3 in stock.";
    for (const int mode : {TSelectPartForm::PickService, TSelectPartForm::PickQuoteOrInvoice}) {
        show(mode);
        press(dialog, "DBNavigator", NavButton::First);
        press(dialog, "DBNavigator", NavButton::Next); // GV-22, 3 in stock
        fill("5", "10.50", "0");
        ui().clear();
        // answer() sets the reply to the coming message box; Cancel returns the user to the
        // dialog.
        ui().answer(Cancel);
        click(dialog, "bbOk");
        ASSERT_EQ(ui().messages.size(), 1u);
        EXPECT_EQ(ui().messages[0].text, caution);
        EXPECT_EQ(ui().messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(ui().messages[0].buttons, Buttons(Cancel | Ignore));
        EXPECT_TRUE(dialog.isOpen());

        // Ignore accepts the short quantity and ends the dialog with OK.
        ui().answer(Ignore);
        click(dialog, "bbOk");
        EXPECT_EQ(ui().messageTexts(), (QStringList{caution, caution}));
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
        EXPECT_EQ(dialog.SelectedPartIndex, valve);
        EXPECT_EQ(dialog.SelectedQuantity, 5);
    }
}

TEST_F(SelectPartFormTest, EnoughStockOrAPurchaseOrderGoesWithoutCaution)
{
    addParts();
    for (const auto& [mode, quantity] :
         {std::pair{TSelectPartForm::PickService, "3"}, std::pair{TSelectPartForm::PickPurchaseOrder, "5"}}) {
        show(mode);
        press(dialog, "DBNavigator", NavButton::First);
        press(dialog, "DBNavigator", NavButton::Next); // GV-22, 3 in stock
        fill(quantity, "10.50", "0");
        ui().clear();
        click(dialog, "bbOk");
        EXPECT_TRUE(ui().messages.empty()) << mode;
        EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    }
}

TEST_F(SelectPartFormTest, TypedQuantityDiscountAndPriceStayForTheNextUseWhileThePriceFollowsThePart)
{
    addParts();
    show(TSelectPartForm::PickQuoteOrInvoice);
    fill("4", "0.20", "7.5");
    click(dialog, "bbOk");
    ASSERT_EQ(dialog.modalResult(), ModalResult::Ok);

    show(TSelectPartForm::PickQuoteOrInvoice);
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "BOLT-M8");
    EXPECT_EQ(text(dialog, "edQuantity"), "4");
    EXPECT_EQ(text(dialog, "edDiscount"), "7.5");
    // The typed price 0.20 stays on the next show instead of the bolt's 0.25; only moving to
    // another part rewrites it.
    EXPECT_EQ(text(dialog, "edPrice"), "0.20");
    press(dialog, "DBNavigator", NavButton::Next);
    EXPECT_EQ(text(dialog, "edPrice"), "10.50");
    EXPECT_EQ(text(dialog, "edQuantity"), "4");
    click(dialog, "bbCancel");

    show(TSelectPartForm::PickService);
    // The current part also carries over: GV-22, left current by the last move, comes back in
    // service mode with its price.
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "GV-22");
    EXPECT_EQ(text(dialog, "edPrice"), "10.50");
}

TEST_F(SelectPartFormTest, ASupplierFilterListsThatSuppliersPartsForOneUseOnly)
{
    addParts();
    show(TSelectPartForm::PickPurchaseOrder, 7);
    // Supplier 7 lists the bolt and the gasket; the filter is kept as field=value text.
    EXPECT_EQ(listed(), (QStringList{"BOLT-M8", "GV-30"}));
    EXPECT_EQ(tables->PartList.filter(), "Supplier_Index=7");
    press(dialog, "DBNavigator", NavButton::Last);
    fill("2", "4.00", "0");
    click(dialog, "bbOk");
    EXPECT_EQ(dialog.SelectedPartIndex, gasket);
    // OK sets SupplierFilter back to -1, so the next show lists all three parts.
    EXPECT_EQ(dialog.SupplierFilter, -1);

    dialog.PickMode = TSelectPartForm::PickService;
    dialog.showForm();
    EXPECT_EQ(listed(), (QStringList{"BOLT-M8", "GV-22", "GV-30"}));
    click(dialog, "bbCancel");

    show(TSelectPartForm::PickPurchaseOrder, 3);
    EXPECT_EQ(listed(), QStringList{"GV-22"});
    EXPECT_EQ(text(dialog, "edPrice"), "10.50");
    // Closing without a button still clears the filter and counts as Cancel.
    dialog.close();
    EXPECT_EQ(dialog.SupplierFilter, -1);
    EXPECT_EQ(dialog.modalResult(), ModalResult::Cancel);

    show(TSelectPartForm::PickPurchaseOrder, 9);
    EXPECT_TRUE(listed().isEmpty());
    // An unknown supplier lists nothing, so OK is disabled.
    EXPECT_FALSE(enabled(dialog, "bbOk"));
}

TEST_F(SelectPartFormTest, TheListShowsPartsAndStockAsTheyAreWhenTheDialogOpens)
{
    addParts();
    show(TSelectPartForm::PickService);
    press(dialog, "DBNavigator", NavButton::Next);
    click(dialog, "bbCancel");

    // Since: a new part, and stock taken from the valve.
    addPart(*tables, {.number = "AA-1", .price = 2, .supplier = 3, .stock = 1});
    ASSERT_TRUE(tables->Parts.locate("Part_Index", valve));
    tables->Parts.edit();
    tables->Parts.setValue("Stock_Quantity", 1);
    tables->Parts.post();

    show(TSelectPartForm::PickService);
    // The new part appears and the valve now reads 1 in stock, so the list is reloaded when the
    // dialog opens.
    EXPECT_EQ(listed(), (QStringList{"BOLT-M8", "GV-22", "GV-30", "AA-1"}));
    // The valve stays current across the reload.
    EXPECT_EQ(text(dialog, "dbedPartNumber"), "GV-22");
    fill("2", "10.50", "0");
    ui().answer(Cancel);
    click(dialog, "bbOk");
    EXPECT_EQ(ui().messageTexts(), QStringList{"Caution, not enough stock to supply quantity, only 1 in stock."});
}

TEST_F(SelectPartFormTest, RunModalEndsWithOkOrCancelAndTheKeysAnswerLikeTheButtons)
{
    addParts();
    ui().onModal("SelectPartForm",
                 [](FormBase& form) { QTest::keyClick(form.findChild<QWidget*>("edQuantity"), Qt::Key_Escape); });
    EXPECT_EQ(ui().runModal(dialog), ModalResult::Cancel);

    ui().onModal("SelectPartForm", [](FormBase& form) {
        auto* quantity = form.findChild<QLineEdit*>("edQuantity");
        quantity->setText("2");
        // Return in an edit presses OK, and the typed quantity becomes the result.
        QTest::keyClick(quantity, Qt::Key_Return);
    });
    dialog.PickMode = TSelectPartForm::PickService;
    EXPECT_EQ(ui().runModal(dialog), ModalResult::Ok);
    EXPECT_EQ(dialog.SelectedQuantity, 2);
    // No window appeared that lacked a handler, so OK raised no caution or warning.
    EXPECT_TRUE(ui().unhandledWindows.isEmpty());
}

TEST_F(SelectPartFormTest, HelpAndF1OpenTheDialogsTopic)
{
    addParts();
    show(TSelectPartForm::PickService);
    click(dialog, "bbHelp");
    QTest::keyClick(child(dialog, "DBGrid"), Qt::Key_F1);
    // Both the Help button and F1 on the grid open the keyword recorded here.
    EXPECT_EQ(context.help.keywords, (QStringList{"Contens", "Contens"}));
}

} // namespace
} // namespace kelvane::test
