/*
 * Tests for a database navigator widget, run against the fresh supplier and parts database that
 * WidgetFixture builds. SetUp creates the navigator in the fixture window and binds it to the
 * supplier data source. It also records the name of every button the navigator reports through its
 * clicked signal. Each test can then compare the enabled buttons and the click log after driving
 * the navigator by mouse clicks, keys or direct dataset calls. A second fixture places the
 * navigator between two line edits in a shown, active window, so that focus, Tab and the current
 * button chosen by keyboard can be checked.
 */
#include "WidgetFixture.h"

#include "widgets/DBEdit.h"
#include "widgets/DBNavigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

#include <stdexcept>

namespace kelvane::test {

class DBNavigatorTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Parented to the fixture window, so the window deletes the navigator with the fixture.
        nav = new DBNavigator(&window);
        // focused() compares against this object name.
        nav->setObjectName("DBNavigator");
        nav->bind(ui, tables->DataSourceSupplier);
        // The navigator is the connection context, so the lambda is dropped with it. The tests
        // show that clicked is emitted only after an action has gone through: refused, cancelled
        // or failed actions leave clicks unchanged.
        QObject::connect(nav, &DBNavigator::clicked, nav, [this](NavButton b) { clicks << navButtonName(b); });
    }
    QToolButton* button(const QString& name) const
    {
        // Each button is looked up by its object name, "DBNavigator_" plus the button name, such
        // as "DBNavigator_Post".
        return window.findChild<QToolButton*>("DBNavigator_" + name);
    }
    void click(const QString& name) { button(name)->click(); }
    // The names of the enabled buttons, in button order.
    QStringList enabled() const
    {
        QStringList names;
        // Walks the NavButton values from 0 up to kNavButtonCount - 1. The result therefore lists
        // names in enum order: First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel.
        for (int i = 0; i < kNavButtonCount; ++i)
            if (nav->button(NavButton(i))->isEnabled())
                names << navButtonName(NavButton(i));
        return names;
    }

    DBNavigator* nav = nullptr;
    QStringList clicks;
};

TEST_F(DBNavigatorTest, ButtonsFollowStateAndPosition)
{
    // While browsing a non-empty table, these three are enabled next to whichever movement buttons
    // the row position allows.
    const QStringList editing{"Insert", "Delete", "Edit"};
    EXPECT_EQ(enabled(), QStringList{"Insert"}) << "empty table";
    for (const char* name : {"Acme", "Brook", "Crane"})
        addSupplier(*tables, {.name = name});

    // On the first row First and Prior are off, on a middle row all four movement buttons are on,
    // and on the last row Next and Last are off.
    click("First");
    EXPECT_EQ(enabled(), (QStringList{"Next", "Last"} + editing));
    click("Next");
    EXPECT_EQ(enabled(), (QStringList{"First", "Prior", "Next", "Last"} + editing));
    click("Last");
    EXPECT_EQ(enabled(), (QStringList{"First", "Prior"} + editing));
    // Editing and inserting enable only Post and Cancel.
    click("Edit");
    EXPECT_EQ(enabled(), (QStringList{"Post", "Cancel"}));
    click("Cancel");
    click("Insert");
    EXPECT_EQ(enabled(), (QStringList{"Post", "Cancel"}));
    click("Cancel");
    // A closed dataset enables nothing, and closing it is not a click, so the log holds just the
    // seven button presses.
    tables->Supplier.close();
    EXPECT_EQ(enabled(), QStringList{});
    EXPECT_EQ(clicks, (QStringList{"First", "Next", "Last", "Edit", "Cancel", "Insert", "Cancel"}));
}

TEST_F(DBNavigatorTest, ReadOnlyDatasetOffersOnlyMoving)
{
    addPart(*tables, {.number = "P1", .supplier = 1, .stock = 1});
    addPart(*tables, {.number = "P2", .supplier = 1, .stock = 1});
    // Reopening the list dataset makes it read the two parts just added.
    tables->PartList.close();
    tables->PartList.open();
    DataSource list(&tables->PartList);
    // The navigator is switched to a data source over the list dataset. On the first of its two
    // rows only Next and Last are enabled, with no editing buttons at all.
    nav->setDataSource(&list);
    tables->PartList.first();
    EXPECT_EQ(enabled(), (QStringList{"Next", "Last"}));
}

TEST_F(DBNavigatorTest, DeleteAsksFirst)
{
    addSupplier(*tables, {.name = "Acme"});
    addSupplier(*tables, {.name = "Brook"});
    tables->Supplier.first();

    // The scripted Ui answers the next confirmation with Cancel. The delete is then refused after
    // exactly one question, and both rows remain.
    ui.answer(Cancel);
    click("Delete");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Delete record?");
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(ui.messages[0].buttons, Ok | Cancel);
    EXPECT_EQ(tables->Supplier.recordCount(), 2);

    // Answered with Ok, the delete removes the current first row, Acme, and leaves the cursor on
    // Brook.
    ui.answer(Ok);
    click("Delete");
    EXPECT_EQ(tables->Supplier.recordCount(), 1);
    EXPECT_EQ(tables->Supplier.text("Supplier_Name"), "Brook");
}

TEST_F(DBNavigatorTest, BeforeActionNamesTheButtonAndMayCancel)
{
    addSupplier(*tables, {.name = "Acme"});
    QStringList asked;
    // Called with each button before its action; returning false refuses the action. The refused
    // Delete asks no confirmation and logs no click.
    nav->onBeforeAction = [&](NavButton b) {
        asked << navButtonName(b);
        return b != NavButton::Delete;
    };
    click("Edit");
    click("Cancel");
    click("Delete");
    EXPECT_EQ(asked, (QStringList{"Edit", "Cancel", "Delete"}));
    EXPECT_TRUE(ui.messages.empty()) << "a cancelled delete asks nothing";
    EXPECT_EQ(tables->Supplier.recordCount(), 1);
    EXPECT_EQ(clicks, (QStringList{"Edit", "Cancel"}));

    // A before-action may also cancel by throwing Abort.
    nav->onBeforeAction = [](NavButton) -> bool { throw Abort(); };
    // An Abort thrown from the handler refuses Edit just like false does: the dataset stays in
    // Browse and the click count stays at two.
    click("Edit");
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Browse);
    EXPECT_EQ(clicks.size(), 2);
}

TEST_F(DBNavigatorTest, FailedPostShowsTheMessageAndStaysInEdit)
{
    addPart(*tables, {.number = "P1", .supplier = 1, .stock = 1});
    // Rebinding to the parts data source makes every button act on Parts instead of Supplier.
    nav->bind(ui, tables->PartsDataSource);
    DBEdit stock(&window);
    stock.bind(ui, tables->PartsDataSource, "Stock_Quantity");
    click("Edit");
    stock.selectAll();
    // "many" is no number for Stock_Quantity, so Post fails. A Warning is shown, the dataset stays
    // in Edit with Post still enabled, and only the earlier Edit is logged.
    QTest::keyClicks(&stock, "many");
    click("Post");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_FALSE(ui.messages[0].text.isEmpty());
    EXPECT_EQ(tables->Parts.state(), DatasetState::Edit);
    EXPECT_EQ(clicks, QStringList{"Edit"}) << "no click after a failed post";
    EXPECT_TRUE(button("Post")->isEnabled());
}

TEST_F(DBNavigatorTest, VisibleButtonsCaptionsAndHints)
{
    // Insert and Delete are left out of the set, so they are hidden.
    nav->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                            NavButton::Edit, NavButton::Post, NavButton::Cancel});
    nav->setCaption(NavButton::Post, "UPDATE");
    // Nine hints, one per button, given in button order.
    nav->setHints({"Goto FIRST", "Goto PREVIOUS", "Goto NEXT", "Goto LAST", "INSERT", "DELETE", "EDIT",
                   "UPDATE Changes", "CANCEL Changes"});
    // isVisible is true only once the window itself is shown.
    window.show();
    EXPECT_FALSE(button("Insert")->isVisible());
    EXPECT_FALSE(button("Delete")->isVisible());
    EXPECT_TRUE(button("Post")->isVisible());
    EXPECT_EQ(button("Post")->text(), "UPDATE");
    EXPECT_EQ(button("Prior")->toolTip(), "Goto PREVIOUS");
    EXPECT_EQ(button("Cancel")->toolTip(), "CANCEL Changes");
}

TEST_F(DBNavigatorTest, AnActionADatasetHookRefusesIsNoClick)
{
    addSupplier(*tables, {.name = "Acme"});
    // Dataset hooks that throw Abort refuse Insert and Edit silently: the dataset stays in Browse,
    // no click is logged and no message is shown.
    tables->Supplier.addBeforeInsert([] { throw Abort(); });
    tables->Supplier.addBeforeEdit([] { throw Abort(); });
    click("Insert");
    click("Edit");
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Browse);
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

// A failure in the window's reaction to a click is shown, not thrown into Qt.
TEST_F(DBNavigatorTest, AFailingClickHandlerIsShownAsAWarning)
{
    addSupplier(*tables, {.name = "Acme"});
    // The exception escapes a slot connected after the recording one. The navigator shows its text
    // as a Warning, and the Edit it had already performed stands.
    QObject::connect(nav, &DBNavigator::clicked, nav, [](NavButton) {
        throw std::runtime_error("the status bar is gone");
    });
    click("Edit");
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Edit);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(ui.messages[0].text, "the status bar is gone");
}

// The navigator as a keyboard user meets it: a window with an edit before and
// after it, shown and active so that focus and Tab work as on the screen.
class DBNavigatorKeyboardTest : public DBNavigatorTest {
protected:
    void SetUp() override
    {
        DBNavigatorTest::SetUp();
        before = new QLineEdit(&window);
        before->setObjectName("before");
        after = new QLineEdit(&window);
        after->setObjectName("after");
        // Tab order follows creation: move the navigator between the edits.
        QWidget::setTabOrder(before, nav);
        QWidget::setTabOrder(nav, after);
        window.show();
        // Focus and key events need an active window. processEvents lets the activation take
        // effect, and the ASSERT stops the test if it did not.
        window.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &window);
    }
    QString current() const
    {
        // currentButton returns an optional button, empty when no button is current; that case
        // reads as "none".
        const auto which = nav->currentButton();
        return which ? navButtonName(*which) : QString("none");
    }
    QString focused() const
    {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString("none");
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to whichever widget has focus, as they would for a user.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(DBNavigatorKeyboardTest, TabEntersAndLeavesTheNavigatorBothWays)
{
    addSupplier(*tables, {.name = "Acme"});
    before->setFocus();
    // One Tab enters the navigator and the next leaves it, so the navigator is a single tab stop.
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "DBNavigator");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "after");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "DBNavigator");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "before");
}

TEST_F(DBNavigatorKeyboardTest, ArrowsHomeAndEndGoBetweenEnabledButtonsAndSpaceOrReturnPresses)
{
    for (const char* name : {"Acme", "Brook", "Crane"})
        addSupplier(*tables, {.name = name});
    tables->Supplier.first();
    nav->setFocus();
    // On the first row: Next, Last, Insert, Delete, Edit are enabled.
    struct Step {
        Qt::Key key;
        const char* current; // afterwards
    };
    // Home and End jump to the first and last enabled button, and Left and Right skip disabled
    // ones and stop at the ends. When a pressed button becomes disabled, the nearest enabled
    // button becomes current. For example, Last (index 3) on the last row gives Insert (index 4,
    // one away) rather than Prior (two away). After Cancel, Edit is the nearest enabled button to
    // Cancel.
    const Step steps[] = {
        {Qt::Key_Home, "Next"},    {Qt::Key_Left, "Next"},  {Qt::Key_Right, "Last"},
        {Qt::Key_Space, "Insert"}, // Last pressed and disabled: the nearest enabled button
        {Qt::Key_Left, "Prior"},   {Qt::Key_Return, "Prior"}, {Qt::Key_Enter, "Prior"},
        {Qt::Key_End, "Edit"},     {Qt::Key_Left, "Delete"}, {Qt::Key_Right, "Edit"},
        {Qt::Key_Space, "Post"},   // editing: only Post and Cancel
        {Qt::Key_Home, "Post"},    {Qt::Key_Right, "Cancel"}, {Qt::Key_Right, "Cancel"},
        {Qt::Key_Return, "Edit"},
    };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(current(), step.current) << QKeySequence(step.key).toString().toStdString();
        EXPECT_EQ(focused(), "DBNavigator");
    }
    // Only Space, Return and Enter press a button; the moving keys log nothing.
    EXPECT_EQ(clicks, (QStringList{"Last", "Prior", "Prior", "Edit", "Cancel"}));
    EXPECT_EQ(tables->Supplier.recNo(), 1);
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Browse);
}

TEST_F(DBNavigatorKeyboardTest, TheKeyboardInsertsAndPostsARow)
{
    DBEdit name(&window);
    name.setObjectName("name");
    name.bind(ui, tables->DataSourceSupplier, "Supplier_Name");
    nav->setFocus();
    // An empty table enables only Insert, so Insert is current.
    EXPECT_EQ(current(), "Insert") << "the only enabled button of an empty table";
    key(Qt::Key_Space);
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Insert);
    name.setFocus();
    QTest::keyClicks(&name, "Acme");
    key(Qt::Key_Tab); // past the edit "after" back round to the navigator
    // Tabbing round the chain stops at the navigator. It also stops on a return to name, so a
    // navigator that is never reached ends the loop and fails the ASSERT.
    while (focused() != "DBNavigator" && focused() != "name")
        key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "DBNavigator");
    // After Insert disables itself, the nearest enabled button is Post.
    EXPECT_EQ(current(), "Post");
    key(Qt::Key_Return);
    EXPECT_EQ(tables->Supplier.state(), DatasetState::Browse);
    EXPECT_EQ(tables->Supplier.text("Supplier_Name"), "Acme");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DBNavigatorKeyboardTest, TheCurrentButtonIsMarkedOnlyWhileTheNavigatorHasTheFocus)
{
    addSupplier(*tables, {.name = "Acme"});
    nav->setFocus();
    key(Qt::Key_End);
    ASSERT_EQ(current(), "Edit");
    // grab renders each button, so the look of Edit with and without navigator focus can be
    // compared.
    const QImage marked = button("Edit")->grab().toImage();
    const QImage other = button("Insert")->grab().toImage();
    after->setFocus();
    EXPECT_EQ(focused(), "after");
    const QImage unmarked = button("Edit")->grab().toImage();
    EXPECT_NE(marked, unmarked);
    // Insert renders the same either way, so only the current button changes its look.
    EXPECT_EQ(other, button("Insert")->grab().toImage()) << "only the current button is marked";
    nav->setFocus();
    EXPECT_EQ(button("Edit")->grab().toImage(), marked) << "the mark comes back with the focus";
}

} // namespace kelvane::test
