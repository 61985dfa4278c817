// The record windows worked from the keyboard alone: Tab to the navigator,
// arrows to its buttons, Space and Return to press them.
#include "records/TPartForm.h"

#include "RecordsFixture.h"
#include "widgets/DBLookupCombo.h"

#include <QApplication>

namespace kelvane::test {
namespace {

class NavigatorKeyboardTest : public RecordsFixture {
protected:
    static QString focused()
    {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString("none");
    }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Tabs on until the control has the focus; false when it never does.
    static bool tabTo(const QString& name, Qt::Key key = Qt::Key_Tab)
    {
        for (int i = 0; i < 30 && focused() != name; ++i)
            NavigatorKeyboardTest::key(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return focused() == name;
    }
    static QString current(DBNavigator& navigator)
    {
        const auto which = navigator.currentButton();
        return which ? navButtonName(*which) : QString("none");
    }
};

TEST_F(NavigatorKeyboardTest, APartIsInsertedAndPostedWithoutTheMouse)
{
    addSupplier(*tables, {.name = "Bolts Ltd"});
    addPart(*tables, {.number = "A1", .supplier = 1});
    TPartForm form(ctx());
    form.showForm();
    form.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &form);
    auto* navigator = child<DBNavigator>(form, "DBNavigator");

    // Tabbing forwards reaches the navigator, then Shift+Tab leaves it for the reorder quantity
    // field and comes back round, so the tab chain must close in both directions.
    ASSERT_TRUE(tabTo("DBNavigator"));
    ASSERT_TRUE(tabTo("dbedStockReorderQuantity", Qt::Key_Backtab)) << "Shift+Tab leaves the navigator";
    ASSERT_TRUE(tabTo("DBNavigator", Qt::Key_Backtab)) << "Shift+Tab comes back round to it";
    // End goes to the last button, Edit, and Left steps back one to Insert, so the Space that
    // follows presses Insert.
    key(Qt::Key_End);
    EXPECT_EQ(current(*navigator), "Edit");
    key(Qt::Key_Left);
    EXPECT_EQ(current(*navigator), "Insert");
    key(Qt::Key_Space);
    EXPECT_TRUE(form.FEditing);
    EXPECT_EQ(focused(), "dbedPartNumber") << "the window puts the focus on the first field";

    // The part number is typed in lower case, and the table is expected to hold it upper-cased.
    QTest::keyClicks(QApplication::focusWidget(), "gv-22");
    child<DBLookupCombo>(form, "dbcbSupplier")->setFocus();
    // Down in the supplier lookup picks the one supplier added above, which is why Supplier_Index
    // is expected to be 1.
    key(Qt::Key_Down);
    ASSERT_TRUE(tabTo("DBNavigator"));
    EXPECT_EQ(current(*navigator), "Post");
    key(Qt::Key_Return);

    EXPECT_TRUE(ui().messages.empty()) << ui().lastMessage().toStdString();
    EXPECT_FALSE(form.FEditing);
    // The part added before the window opened, plus the one just posted.
    EXPECT_EQ(tables->Parts.recordCount(), 2);
    EXPECT_EQ(tables->Parts.text("Part_Number"), "GV-22");
    EXPECT_EQ(tables->Parts.intValue("Supplier_Index"), 1);
    // After Return posts, the focus stays on the navigator and its current button moves to Edit.
    EXPECT_EQ(focused(), "DBNavigator");
    EXPECT_EQ(current(*navigator), "Edit");
}

} // namespace
} // namespace kelvane::test
