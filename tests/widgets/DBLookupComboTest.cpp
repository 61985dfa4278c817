#include "WidgetFixture.h"

#include "widgets/DBLookupCombo.h"
#include "widgets/DatasetModel.h"

#include <QAbstractItemView>

#include <QSignalSpy>

namespace kelvane::test {

class DBLookupComboTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        acme = addSupplier(*tables, {.name = "Acme"});
        brook = addSupplier(*tables, {.name = "Brook"});
        crane = addSupplier(*tables, {.name = "Crane"});
    }
    int acme = 0, brook = 0, crane = 0;
};

TEST_F(DBLookupComboTest, RowModeListsTheFieldAndChoosingMovesTheRow)
{
    DBLookupCombo combo(&window);
    combo.setListSource(ui, tables->DataSourceSupplier, "Supplier_Name");
    EXPECT_EQ(combo.maxVisibleItems(), 16);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "Brook");

    tables->Supplier.last();
    EXPECT_EQ(combo.currentText(), "Crane");

    combo.choose(1);
    EXPECT_EQ(tables->Supplier.recNo(), 2);
    EXPECT_EQ(combo.currentText(), "Brook");
    QTest::keyClick(&combo, Qt::Key_Up); // the keyboard chooses too
    EXPECT_EQ(tables->Supplier.recNo(), 1);

    QSignalSpy closedUp(&combo, &DBLookupCombo::closedUp);
    combo.showPopup();
    combo.hidePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(closedUp.count(), 1);

    // Disabling the combo (the windows do while a row is edited) closes no list:
    // the status bar must keep its INSERT or EDIT.
    combo.setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(closedUp.count(), 1);
}

TEST_F(DBLookupComboTest, LinkModeShowsTheLinkedRowAndWritesItsKey)
{
    addPart(*tables, {.number = "P1", .supplier = brook, .stock = 1});
    tables->Supplier.first();
    DBLookupCombo combo(&window);
    int guardCalls = 0;
    combo.onKeyWhileNotEditing = [&] { ++guardCalls; };
    combo.setLookup(ui, tables->PartsDataSource, "Supplier_Index", tables->DataSourceSupplier,
                    "Supplier_Index", "Supplier_Name");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), "Brook");
    EXPECT_EQ(tables->Supplier.recNo(), 1) << "reading the list leaves its current row";
    EXPECT_TRUE(tables->Supplier.bof());

    // Not editing, no automatic edit: the guard runs and nothing changes.
    combo.choose(2);
    EXPECT_EQ(guardCalls, 1);
    EXPECT_EQ(combo.currentText(), "Brook");
    EXPECT_EQ(tables->Parts.intValue("Supplier_Index"), brook);

    tables->Parts.edit();
    combo.choose(2);
    EXPECT_EQ(combo.currentText(), "Crane");
    tables->Parts.post();
    EXPECT_EQ(tables->Parts.intValue("Supplier_Index"), crane);

    // A part whose supplier is not in the list shows nothing.
    addPart(*tables, {.number = "P2", .supplier = 99, .stock = 1});
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), "");
}

TEST_F(DBLookupComboTest, LinkModeReadsTheListAgainWhenItsRowsChange)
{
    addPart(*tables, {.number = "P1", .supplier = brook, .stock = 1});
    DBLookupCombo combo(&window);
    combo.setLookup(ui, tables->PartsDataSource, "Supplier_Index", tables->DataSourceSupplier,
                    "Supplier_Index", "Supplier_Name");
    const int drake = addSupplier(*tables, {.name = "Drake"});
    tables->Parts.edit();
    tables->Parts.setValue("Supplier_Index", drake);
    EXPECT_EQ(combo.currentText(), "Drake");
}

// The list is read without moving its dataset, so a supplier being edited
// does not keep the parts' supplier list from showing.
TEST_F(DBLookupComboTest, LinkModeReadsTheListWhileItsDatasetIsEdited)
{
    addPart(*tables, {.number = "P1", .supplier = crane, .stock = 1});
    tables->Supplier.first();
    tables->Supplier.edit();
    DBLookupCombo combo(&window);
    combo.setLookup(ui, tables->PartsDataSource, "Supplier_Index", tables->DataSourceSupplier,
                    "Supplier_Index", "Supplier_Name");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), "Crane");
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Edit);
}

// The list of a large table opens as a list of 16 rows, reading only what it
// shows (a menu-like popup would read and size every row first).
TEST_F(DBLookupComboTest, ALargeListOpensWithSixteenRowsWithoutReadingThemAll)
{
    constexpr int rows = 100000;
    addManyParts(rows);
    tables->Parts.first();
    DBLookupCombo combo(&window);
    combo.setListSource(ui, tables->PartsDataSource, "Part_Number");
    window.show();
    combo.showPopup();
    const auto* model = qobject_cast<const DatasetModel*>(combo.model());
    ASSERT_TRUE(model);
    EXPECT_EQ(combo.count(), rows);
    EXPECT_LE(model->cachedRowCount(), 2 * DatasetModel::kBlockRows);
    const QAbstractItemView* list = combo.view();
    EXPECT_EQ(list->viewport()->height() / list->sizeHintForRow(0), DBLookupCombo::kVisibleRows);
    combo.hidePopup();
}

} // namespace kelvane::test
