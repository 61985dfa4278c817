/*
 * Exercises DBEdit and DBMemo bound to the first of two suppliers, Acme and Brook, and checks how
 * keystrokes, pastes and drops become field changes. In browse state a change either runs
 * onKeyWhileNotEditing and is dropped, or, with autoEdit on, puts the dataset into Edit. A
 * read-only widget reports to onKeyWhileReadOnly instead. Typed text passes through keyFilter,
 * upper case and the maximum length, and reaches the field when the row is posted or the widget
 * loses focus. The pasteInto helper drives four ways of inserting text, so the PasteCase rules can
 * be checked for each.
 */
#include "WidgetFixture.h"

#include "widgets/DBEdit.h"
#include "widgets/DBMemo.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>

namespace kelvane::test {

class DBEditTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        addSupplier(*tables, {.name = "Acme"});
        addSupplier(*tables, {.name = "Brook"});
        tables->Supplier.first();
        edit = new DBEdit(&window);
        edit->bind(ui, tables->DataSourceSupplier, "Supplier_Name");
        // Counts each change the edit refuses because the dataset is not being edited.
        edit->onKeyWhileNotEditing = [this] { ++guardCalls; };
    }
    Table& supplier() { return tables->Supplier; }

    DBEdit* edit = nullptr;
    int guardCalls = 0;
};

TEST_F(DBEditTest, ShowsTheCurrentRowsField)
{
    EXPECT_EQ(edit->text(), "Acme");
    supplier().next();
    EXPECT_EQ(edit->text(), "Brook");
    supplier().close();
    EXPECT_EQ(edit->text(), "");
}

TEST_F(DBEditTest, WithoutAutoEditAKeyRunsTheGuardAndChangesNothing)
{
    tables->DataSourceSupplier.setAutoEdit(false);
    // X, Backspace and Delete would each change the text, so each counts once, giving the 3
    // checked below. The keys are held as int so that one list can hold them all, and are cast
    // back for keyClick.
    for (int key : {int(Qt::Key_X), int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
        QTest::keyClick(edit, Qt::Key(key), Qt::NoModifier);
        EXPECT_EQ(edit->text(), "Acme");
    }
    EXPECT_EQ(guardCalls, 3);
    EXPECT_EQ(supplier().state(), DatasetState::Browse);
    // Moving the cursor is not a change.
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(guardCalls, 3);
}

TEST_F(DBEditTest, WithAutoEditAKeyStartsTheEdit)
{
    tables->DataSourceSupplier.setAutoEdit(true);
    // Position 4 is just after "Acme", so the typed " Ltd" is appended and the post stores "Acme
    // Ltd".
    edit->setCursorPosition(4);
    QTest::keyClicks(edit, " Ltd");
    EXPECT_EQ(guardCalls, 0);
    EXPECT_EQ(supplier().state(), DatasetState::Edit);
    supplier().post();
    EXPECT_EQ(supplier().text("Supplier_Name"), "Acme Ltd");
}

TEST_F(DBEditTest, KeyFilterDropsRefusedCharactersWithTheChosenBeep)
{
    edit->keyFilter = [](QChar c) { return c.isDigit() || c == ' ' || c == '-'; };
    edit->setRefusedKeyBeep(BeepKind::Exclamation);
    supplier().edit();
    edit->clear();
    // 'a' and 'b' are refused, each with one beep, leaving "01-2 3" and exactly two beeps.
    QTest::keyClicks(edit, "01a-2 b3");
    EXPECT_EQ(edit->text(), "01-2 3");
    EXPECT_EQ(ui.beeps, (std::vector<BeepKind>{BeepKind::Exclamation, BeepKind::Exclamation}));
}

TEST_F(DBEditTest, RefusedCharacterNeitherStartsAnEditNorRunsTheGuard)
{
    edit->keyFilter = [](QChar c) { return c.isDigit(); };
    for (bool autoEdit : {false, true}) {
        tables->DataSourceSupplier.setAutoEdit(autoEdit);
        // Once with autoEdit off and once with it on, so the 2 beeps are one per key; the dataset
        // stays in Browse both times.
        QTest::keyClick(edit, 'x');
        EXPECT_EQ(supplier().state(), DatasetState::Browse);
    }
    EXPECT_EQ(guardCalls, 0);
    EXPECT_EQ(ui.beeps.size(), 2u);
}

TEST_F(DBEditTest, UpperCaseAndMaximumLength)
{
    edit->setUpperCase(true);
    edit->setMaxLength(8);
    supplier().edit();
    edit->clear();
    // Nine characters are upper-cased and the limit of 8 drops the last one, so "ab1 cd2ef"
    // becomes "AB1 CD2E".
    QTest::keyClicks(edit, "ab1 cd2ef");
    EXPECT_EQ(edit->text(), "AB1 CD2E");
    supplier().post();
    EXPECT_EQ(supplier().text("Supplier_Name"), "AB1 CD2E");
}

// The limit is for typing: a longer stored value is shown and kept whole.
TEST_F(DBEditTest, ALongerStoredValueIsNeitherCutNorLengthened)
{
    // A name longer than the field takes now, as an older file may hold.
    const QString longName = QString(60, 'A') + "0123456789";
    // The 70-character name is written straight into the store and then refreshed, so the dataset
    // reads it back. It is longer than the 64 the edit is limited to below.
    tables->store().execute("UPDATE supplier SET Supplier_Name = '" + longName + "' WHERE Supplier_Index = 1");
    supplier().refresh();
    edit->setMaxLength(64);
    EXPECT_EQ(edit->text(), longName);

    supplier().edit();
    edit->end(false);
    // The text is already over the limit, so the 'X' is not added and the unchanged value posts
    // whole.
    QTest::keyClicks(edit, "X");
    EXPECT_EQ(edit->text(), longName);
    supplier().post(); // unchanged, so kept as it is
    EXPECT_EQ(supplier().text("Supplier_Name"), longName);

    supplier().edit();
    // Backspace leaves 69 characters, still over 64. Because the value has now changed, the post
    // fails and the row stays in Edit. The limit is not raised to fit, and cancel shows the full
    // stored value again.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_THROW(supplier().post(), FieldValueError) << "a changed name must fit the field";
    EXPECT_EQ(edit->text(), longName.chopped(1));
    EXPECT_EQ(edit->maxLength(), 64);
    supplier().cancel();
    EXPECT_EQ(edit->text(), longName);
}

TEST_F(DBEditTest, ReadOnlyEditReportsKeysAndNeverChanges)
{
    int readOnlyCalls = 0;
    edit->setReadOnly(true);
    edit->onKeyWhileReadOnly = [&] { ++readOnlyCalls; };
    tables->DataSourceSupplier.setAutoEdit(true);
    QTest::keyClicks(edit, "xy");
    supplier().edit();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(readOnlyCalls, 3);
    EXPECT_EQ(edit->text(), "Acme");
    EXPECT_EQ(guardCalls, 0);
}

TEST_F(DBEditTest, PostWritesTheTypedTextAndOnlyWhenTyped)
{
    supplier().edit();
    // A value the program sets is shown and not overwritten by the edit.
    supplier().setValue("Supplier_Name", "Set By Program");
    EXPECT_EQ(edit->text(), "Set By Program");
    supplier().post();
    EXPECT_EQ(supplier().text("Supplier_Name"), "Set By Program");

    supplier().edit();
    edit->selectAll();
    QTest::keyClicks(edit, "Typed");
    EXPECT_EQ(supplier().text("Supplier_Name"), "Set By Program"); // not before the post
    supplier().post();
    EXPECT_EQ(supplier().text("Supplier_Name"), "Typed");
}

TEST_F(DBEditTest, LeavingTheFieldWhileEditingWritesIt)
{
    supplier().edit();
    edit->selectAll();
    QTest::keyClicks(edit, "Left");
    // Only focus leaves, with no post, yet the field already holds the typed text.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &focusOut);
    EXPECT_EQ(supplier().value("Supplier_Name").toString(), "Left");
}

TEST_F(DBEditTest, CancelShowsTheStoredValueAgain)
{
    supplier().edit();
    QTest::keyClicks(edit, "zzz");
    supplier().cancel();
    EXPECT_EQ(edit->text(), "Acme");
}

TEST_F(DBEditTest, ValueThatDoesNotFitFailsThePostAndKeepsTheEdit)
{
    // Stock_Quantity takes a number, so "12x" cannot be stored. Posting throws, the row stays in
    // Edit and the text stays for correction. Removing the 'x' lets the post store 12.
    const int part = addPart(*tables, {.number = "P1", .supplier = 1, .stock = 1});
    ASSERT_TRUE(tables->Parts.locate("Part_Index", part));
    DBEdit stock(&window);
    stock.bind(ui, tables->PartsDataSource, "Stock_Quantity");
    tables->Parts.edit();
    stock.selectAll();
    QTest::keyClicks(&stock, "12x");
    // Leaving the field keeps the text; the post reports it.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&stock, &focusOut);
    EXPECT_THROW(tables->Parts.post(), FieldValueError);
    EXPECT_EQ(tables->Parts.state(), DatasetState::Edit);
    EXPECT_EQ(stock.text(), "12x");

    QTest::keyClick(&stock, Qt::Key_Backspace);
    tables->Parts.post();
    EXPECT_EQ(tables->Parts.value("Stock_Quantity").toInt(), 12);
}

TEST_F(DBEditTest, DatesShowAndAreTypedInTheShortDateFormat)
{
    addRow(tables->Services, {{"Ideal_Service_Date", QDate(2026, 3, 14)}});
    tables->Services.first();
    DBEdit date(&window);
    date.bind(ui, tables->DataSourceServices, "Ideal_Service_Date");
    // The expected strings put the day first: 14 March 2026 shows as "14/03/2026", and typed
    // "01/02/2027" reads back as 1 February 2027.
    EXPECT_EQ(date.text(), "14/03/2026");
    tables->Services.edit();
    date.selectAll();
    QTest::keyClicks(&date, "01/02/2027");
    tables->Services.post();
    EXPECT_EQ(tables->Services.value("Ideal_Service_Date").toDate(), QDate(2027, 2, 1));
}

// The ways text is pasted or dropped into an edit.
enum class PasteBy { CtrlV, Slot, ContextMenu, Drop };

// Puts the text on the clipboard and pastes (or drops) it at the edit's cursor.
void pasteInto(DBEdit& edit, const QString& text, PasteBy by)
{
    // Set for every way; the drop carries its own copy of the text in its mime data.
    QGuiApplication::clipboard()->setText(text);
    switch (by) {
    case PasteBy::CtrlV:
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteBy::Slot:
        edit.paste();
        break;
    case PasteBy::ContextMenu: {
        // Qt's menu pops up without a loop of its own: choose its Paste.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Qt's standard menu marks the shortcut letter with '&', so the entry is matched on
        // "&Paste".
        for (QAction* action : menu->actions())
            if (action->text().startsWith("&Paste"))
                action->trigger();
        // Closed so the next call finds no popup left over from this one.
        menu->close();
        break;
    }
    case PasteBy::Drop: {
        // Qt delivers a drop to the widget that accepted the drag's entry.
        QMimeData data;
        data.setText(text);
        // Dropped near the right edge, after the existing "12", where the other ways paste with
        // the cursor at the end.
        const QPoint end(edit.width() - 1, 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        break;
    }
    }
}

struct PasteCase {
    const char* name;
    bool digitsOnly;      // the telephone filter: digits, space and "-"
    bool postCode;        // letters, digits and space, in upper case, at most 8
    QString pasted;
    QString expected;     // pasted onto "12" with the cursor at the end
    // Beeps from one paste: the first case refuses both 'a' and 'b' yet expects one.
    size_t beeps;
};

TEST_F(DBEditTest, PastedAndDroppedTextPassesTheKeyRules)
{
    // The post code case refuses '-', and from "12AB12CD XY" the limit of 8 keeps "12AB12CD". In
    // the last case each CR LF and the tab become spaces, and the closing line end adds nothing.
    const PasteCase cases[] = {
        {"telephone drops letters", true, false, "3a4-5 b6\n", "1234-5 6", 1},
        {"telephone: nothing left", true, false, "abc", "12", 1},
        {"post code: upper case and length", false, true, "ab1-2cd xy", "12AB12CD", 1},
        {"line ends become spaces", false, false, "a\r\nb\tc\r\n", "12a b c", 0},
    };
    // Shown so the context menu can open and be found as the active popup.
    window.show();
    for (PasteBy by : {PasteBy::CtrlV, PasteBy::Slot, PasteBy::ContextMenu, PasteBy::Drop}) {
        for (const PasteCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", way " << int(by));
            // Cleared first because the cases set different filters and one case sets none.
            edit->keyFilter = nullptr;
            if (c.digitsOnly)
                edit->keyFilter = [](QChar k) { return k.isDigit() || k == ' ' || k == '-'; };
            if (c.postCode)
                edit->keyFilter = [](QChar k) { return k.isLetterOrNumber() || k == ' '; };
            edit->setUpperCase(c.postCode);
            edit->setMaxLength(c.postCode ? 8 : 0);
            supplier().edit();
            // The cursor is put after "12", so each result in cases begins with "12".
            edit->setText("12");
            edit->end(false);
            // Emptied so that only this paste's beeps are counted.
            ui.beeps.clear();
            pasteInto(*edit, c.pasted, by);
            EXPECT_EQ(edit->text(), c.expected);
            EXPECT_EQ(ui.beeps.size(), c.beeps);
            // Returns the row to Browse, with the stored "Acme", for the next case.
            supplier().cancel();
        }
    }
}

TEST_F(DBEditTest, PastingFollowsTheEditGuardAndReadOnlyAsTyping)
{
    int readOnlyCalls = 0;
    edit->onKeyWhileReadOnly = [&] { ++readOnlyCalls; };
    for (PasteBy by : {PasteBy::CtrlV, PasteBy::Slot}) {
        SCOPED_TRACE(int(by));
        // For each way, the first paste runs the guard and the read-only paste runs
        // onKeyWhileReadOnly. Over two ways that gives the totals of 2 checked at the end.
        tables->DataSourceSupplier.setAutoEdit(false);
        pasteInto(*edit, "X", by);
        EXPECT_EQ(edit->text(), "Acme");
        EXPECT_EQ(supplier().state(), DatasetState::Browse);

        edit->setReadOnly(true);
        tables->DataSourceSupplier.setAutoEdit(true);
        pasteInto(*edit, "X", by);
        EXPECT_EQ(edit->text(), "Acme");
        EXPECT_EQ(supplier().state(), DatasetState::Browse);
        edit->setReadOnly(false);

        // The cursor goes after "Acme" so the pasted " Ltd" appends. The name is then set back to
        // "Acme" for the next way.
        edit->end(false);
        pasteInto(*edit, " Ltd", by);
        EXPECT_EQ(supplier().state(), DatasetState::Edit);
        supplier().post();
        EXPECT_EQ(supplier().text("Supplier_Name"), "Acme Ltd");
        supplier().edit();
        supplier().setValue("Supplier_Name", "Acme");
        supplier().post();
    }
    EXPECT_EQ(guardCalls, 2);
    EXPECT_EQ(readOnlyCalls, 2);
}

// The memo: CR LF in the row, "\n" in the widget, the same guard.
TEST_F(DBEditTest, MemoConvertsLineEndsAndGuardsLikeTheEdit)
{
    supplier().edit();
    supplier().setValue("Supplier_Address", "1 High St\r\nTown");
    supplier().post();
    DBMemo memo(&window);
    memo.bind(ui, tables->DataSourceSupplier, "Supplier_Address");
    memo.onKeyWhileNotEditing = [this] { ++guardCalls; };
    // The stored CR LF shows as "\n", and the Return typed later is stored as CR LF again.
    EXPECT_EQ(memo.toPlainText(), "1 High St\nTown");

    // Return in browse state is a change, so it runs the guard and the text stays as it was.
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(guardCalls, 1);
    EXPECT_EQ(memo.toPlainText(), "1 High St\nTown");

    supplier().edit();
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "AB1 2CD");
    supplier().post();
    EXPECT_EQ(supplier().value("Supplier_Address").toString(), "1 High St\r\nTown\r\nAB1 2CD");
}

TEST_F(DBEditTest, PastingIntoTheMemoFollowsTheEditGuardAndReadOnly)
{
    DBMemo memo(&window);
    memo.bind(ui, tables->DataSourceSupplier, "Supplier_Address");
    memo.onKeyWhileNotEditing = [this] { ++guardCalls; };
    int readOnlyCalls = 0;
    memo.onKeyWhileReadOnly = [&] { ++readOnlyCalls; };
    QGuiApplication::clipboard()->setText("1 High St\nTown");
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier); },
        [&] { memo.paste(); },
    };
    // Acme has no address, so the guarded paste and the read-only paste both leave the memo empty
    // and the row in Browse. The third paste starts an edit through autoEdit, and its "\n" is
    // stored as CR LF.
    for (const auto& paste : ways) {
        tables->DataSourceSupplier.setAutoEdit(false);
        paste();
        memo.setReadOnly(true);
        tables->DataSourceSupplier.setAutoEdit(true);
        paste();
        memo.setReadOnly(false);
        EXPECT_EQ(memo.toPlainText(), "");
        EXPECT_EQ(supplier().state(), DatasetState::Browse);

        paste();
        supplier().post();
        EXPECT_EQ(supplier().value("Supplier_Address").toString(), "1 High St\r\nTown");
        supplier().edit();
        // Empties the address so the next way starts from the same row.
        supplier().setValue("Supplier_Address", "");
        supplier().post();
    }
    EXPECT_EQ(guardCalls, 2);
    EXPECT_EQ(readOnlyCalls, 2);
}

} // namespace kelvane::test
