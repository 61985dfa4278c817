// The load window and its confirmation window, driven through their controls.
#include "records/LoadLog.h"
#include "records/TDBLoadConfirm.h"
#include "records/TLoadDatabaseForm.h"

#include "RecordsFixture.h"
#include "widgets/DBLookupCombo.h"
#include "widgets/SpinField.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace kelvane::test {
namespace {

// Every test starts with two suppliers and keeps the index of the first. The confirmation window
// is registered in the context's objects, where the load form can reach it. TearDown clears that
// entry before the base teardown, so the context holds no pointer to the window once the fixture
// destroys it.
class LoadDatabaseFormTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        supplier = addSupplier(*tables, {.name = "Ferris Valves & Controls Ltd"});
        addSupplier(*tables, {.name = "Northern Pump Distributors"});
        form = std::make_unique<TLoadDatabaseForm>(ctx());
        confirm = std::make_unique<TDBLoadConfirm>(ctx());
        ctx().objects.set(confirm.get());
    }
    void TearDown() override
    {
        ctx().objects.set<TDBLoadConfirm>(nullptr);
        RecordsFixture::TearDown();
    }

    // The path is queued as the file dialog's next answer before the browse button is clicked,
    // because that click is what asks for a file.
    void choosePath(const QString& path)
    {
        ui().fileAnswers.push_back(path);
        click(*form, "sbFilename");
    }
    // Every call writes the same list.txt in the test directory, overwriting what an earlier call
    // wrote.
    void chooseFile(const QByteArray& contents) { choosePath(writeFile(context.path("list.txt"), contents)); }
    // Picks the supplier the way a user does with the keyboard: Down from no
    // choice takes the first, and so on.
    void chooseSupplier(int position)
    {
        // currentIndex() starts at -1 with nothing chosen, so position 0 takes one Down key and
        // position 1 takes two.
        auto* list = child<DBLookupCombo>(*form, "dbcbSupplier");
        while (list->currentIndex() < position)
            QTest::keyClick(list, Qt::Key_Down);
    }
    // The next showing of the confirmation window: what the edits show,
    // optionally changed, then the button.
    void answer(const char* button, std::function<void(QWidget&)> before = {})
    {
        // Handles only the next showing, so tests queue one answer per showing in the order the
        // lines arrive. It records "part|description|price" as first shown, before `before`
        // changes anything, and then clicks the button.
        ui().onModal("DBLoadConfirm", [this, button, before](FormBase& window) {
            shown << text(window, "edPartNumber") + '|' + text(window, "edDescription") + '|'
                         + text(window, "edUnitPrice");
            if (before)
                before(window);
            click(window, button);
        });
    }
    static QString text(QWidget& window, const char* name) { return child<QLineEdit>(window, name)->text(); }
    static void setText(QWidget& window, const char* name, const QString& value)
    {
        child<QLineEdit>(window, name)->setText(value);
    }
    // The log split into lines; an empty log gives a list with one empty string.
    QStringList memo() { return child<QPlainTextEdit>(*form, "DebugMemo")->toPlainText().split('\n'); }
    QString price(const QString& number)
    {
        // Read back from the database, where a whole price prints without decimals, for example
        // "1" for 1.00.
        return scalar(*tables, "SELECT Price_Per_Unit FROM Parts WHERE Part_Number = '" + number + "'").toString();
    }
    // The buttons' state: Load, Cancel, Close enabled, and the gauge shown.
    QList<bool> buttons()
    {
        // In this order: Load, Cancel, Close enabled, then the gauge visible.
        return {enabled(*form, "bbLoad"), enabled(*form, "bbCancel"), enabled(*form, "bbClose"),
                child(*form, "LoadGauge")->isVisible()};
    }

    int supplier = 0;
    std::unique_ptr<TLoadDatabaseForm> form;
    std::unique_ptr<TDBLoadConfirm> confirm;
    // What each showing of the confirmation window displayed, in order.
    QStringList shown;
};

// Checks the starting state: captions and titles, the default choices, the spin ranges, a
// read-only file name, an unwrapped fixed-pitch log and a 0 to 100 gauge. At first only Close is
// enabled, the gauge is hidden and no supplier is chosen.
TEST_F(LoadDatabaseFormTest, TheControlsStartAsTheWindowsSay)
{
    form->showForm();
    EXPECT_EQ(form->windowTitle(), "Database Load");
    const std::pair<const char*, QString> captions[] = {
        {"lbFilename", "File to load database from :"},
        {"gbInformationColumns", " Information Columns In File . . . "},
        {"lbPartNumber", "Part Number : "},
        {"lbPrice", "Part Price : "},
        {"lbDescription", "Decription : "},
        {"gbStartLine", " Start At Line . . . "},
        {"rgSpaces", " Multiple Space Options . . . "},
        {"rbLeaveMultipleSpaces", "Leave Multiple Spaces"},
        {"rbReplaceWithSingleSpace", "Replace With Single Space"},
        {"rbReplaceWithComma", "Replace With Comma"},
        {"gbExchangeRate", " Price Exchange Rate . . . "},
        {"edExchangeRate", "1.0"},
        {"lbSupplier", "Select Supplier Of Parts From List Below :"},
        {"rgUpdateOptions", " Existing Part Number Update Options . . . "},
        {"rbUpdateUnitPriceOnly", "Update Unit Price Only"},
        {"rbUpdateUnitPriceAndDescription", "Update Unit Price && Description"},
        {"rbNoUpdatesAllowed", "No Updates Allowed"},
        {"rbUpdatePriceDescriptionReorder", "Update Price, Description, Reorder Level && Quantity"},
        {"rgFieldSeparator", " File Field Separator . . . "},
        {"rbComma", "Comma"},
        {"rbTab", "Tab"},
        {"rbSemiColon", "Semi Colon"},
        {"rbColon", "Colon"},
        {"cbIncludeFileLines", "&Include Input File Lines In Debug"},
        {"bbLoad", "&Load"},
        {"bbCancel", "&Cancel"},
        {"bbClose", "&Close"},
        {"bbHelp", "&Help"},
    };
    // Each caption is read according to the control's type: label text, group title or edit text,
    // and any other control is read as a button.
    for (const auto& [name, caption] : captions) {
        QWidget* control = child(*form, name);
        if (auto* label = qobject_cast<QLabel*>(control))
            EXPECT_EQ(label->text(), caption) << name;
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            EXPECT_EQ(group->title(), caption) << name;
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            EXPECT_EQ(edit->text(), caption) << name;
        else
            EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->text(), caption) << name;
    }
    for (const char* name : {"rbReplaceWithComma", "rbUpdateUnitPriceOnly", "rbTab", "cbIncludeFileLines"})
        EXPECT_TRUE(child<QAbstractButton>(*form, name)->isChecked()) << name;
    struct Spin {
        const char* name;
        int minimum, maximum, value, maxLength;
    };
    // {name, minimum, maximum, value, max length}: the part number is column 1, the description 2
    // and the price 3, which matches the part, description and price order of the tab-separated
    // test files.
    const Spin spins[] = {{"sePartNumber", 1, 99, 1, 2}, {"sePrice", 0, 99, 3, 2}, {"seDescription", 0, 99, 2, 2},
                          {"seStartLine", 0, 100, 0, 3}};
    for (const Spin& s : spins) {
        auto* spin = child<SpinField>(*form, s.name);
        EXPECT_EQ((QList<int>{spin->minimum(), spin->maximum(), spin->value(), spin->maxLength()}),
                  (QList<int>{s.minimum, s.maximum, s.value, s.maxLength}))
            << s.name;
    }
    EXPECT_TRUE(child<QLineEdit>(*form, "edFilename")->isReadOnly());
    auto* log = child<QPlainTextEdit>(*form, "DebugMemo");
    EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(QFontInfo(log->font()).fixedPitch());
    auto* gauge = child<QProgressBar>(*form, "LoadGauge");
    EXPECT_EQ((QList<int>{gauge->minimum(), gauge->maximum()}), (QList<int>{0, 100}));
    EXPECT_EQ(buttons(), (QList<bool>{false, false, true, false}));
    EXPECT_EQ(child<QComboBox>(*form, "dbcbSupplier")->currentText(), "");

    // The confirmation window is shown directly, without a load, to check its captions and its two
    // reorder spins, 0 to 999 with three digits.
    confirm->showForm();
    EXPECT_EQ(confirm->windowTitle(), "Parts Database Load Confirmation");
    const std::pair<const char*, QString> confirmCaptions[] = {
        {"lbPartNumber", "Part Number :"},      {"lbUnitPrice", "Unit Price :"},
        {"lbStockReorderLevel", "Stock Reorder Level :"}, {"lbStockReorderQuantity", "Stock Reorder Quantity :"},
        {"lbDescription", "Description :"},     {"bbOk", "&Ok"},
        {"bbAll", "&All"},                      {"bbIgnore", "&Ignore"},
        {"bbCancel", "&Cancel"},
    };
    for (const auto& [name, caption] : confirmCaptions) {
        QWidget* control = child(*confirm, name);
        if (auto* label = qobject_cast<QLabel*>(control))
            EXPECT_EQ(label->text(), caption) << name;
        else
            EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->text(), caption) << name;
    }
    for (const char* name : {"seStockReorderLevel", "seStockReorderQuantity"}) {
        auto* spin = child<SpinField>(*confirm, name);
        EXPECT_EQ((QList<int>{spin->minimum(), spin->maximum(), spin->value(), spin->maxLength()}),
                  (QList<int>{0, 999, 0, 3}))
            << name;
    }
    // Empty values when the program starts.
    EXPECT_EQ(text(*confirm, "edPartNumber"), "");
    // The price starts as "0.00", not empty.
    EXPECT_EQ(text(*confirm, "edUnitPrice"), "0.00");
    confirm->closeForm(ModalResult::Cancel);
}

// Typing stops at the field length: 16 for the part number, 64 for the description. A longer value
// set from code is shown whole, and its shown length then becomes the cap. At 20 + limit a typed
// "z" is refused, and after one Backspace only one of "zz" fits.
TEST_F(LoadDatabaseFormTest, TypingIsHeldToTheFieldLengthsWhileALongerTextFromTheFileIsShownWhole)
{
    const QString twenty = "ABCDEFGHIJKLMNOPQRST";
    struct Case {
        const char* edit;
        int limit;
    };
    for (const Case& c : {Case{"edPartNumber", 16}, Case{"edDescription", 64}}) {
        // Both values are set so that whichever edit is under test starts from "AB"; end(false)
        // puts the cursor at the end without selecting, so typing appends.
        confirm->PartNumber = confirm->PartDescription = "AB";
        confirm->showForm();
        auto* edit = child<QLineEdit>(*confirm, c.edit);
        edit->end(false);
        type(edit, QString(c.limit + 10, u'x'));
        EXPECT_EQ(edit->text().size(), c.limit) << c.edit;
        confirm->closeForm(ModalResult::Cancel);

        confirm->PartNumber = confirm->PartDescription = twenty + QString(c.limit, u'y');
        confirm->showForm();
        EXPECT_EQ(edit->text(), twenty + QString(c.limit, u'y')) << c.edit;
        edit->end(false);
        type(edit, "z");
        EXPECT_EQ(edit->text().size(), 20 + c.limit) << c.edit;
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text().size(), 19 + c.limit) << c.edit;
        type(edit, "zz");
        EXPECT_EQ(edit->text(), twenty + QString(c.limit - 1, u'y') + "z") << c.edit;
        confirm->closeForm(ModalResult::Cancel);
    }
}

// A cancelled file dialog leaves Load disabled and choosing a file enables it. Load without a
// supplier shows an information message, no confirmation window appears, and the buttons return to
// their idle state.
TEST_F(LoadDatabaseFormTest, LoadWaitsForAFileAndASupplier)
{
    form->showForm();
    ui().fileAnswers.push_back(std::nullopt);
    click(*form, "sbFilename");
    EXPECT_FALSE(enabled(*form, "bbLoad"));
    chooseFile(QByteArray("A1\tx\t1\n"));
    EXPECT_EQ(child<QLineEdit>(*form, "edFilename")->text(), context.path("list.txt"));
    EXPECT_TRUE(enabled(*form, "bbLoad"));

    click(*form, "bbLoad");

    EXPECT_EQ(ui().messageTexts(), QStringList{"Please select a supplier before loading database."});
    EXPECT_EQ(ui().messages.front().kind, MessageKind::Information);
    EXPECT_TRUE(ui().modalWindows.isEmpty());
    EXPECT_EQ(buttons(), (QList<bool>{true, false, true, false}));
}

// The existing part for the first supplier is updated by the first line, answered with Ok. All
// then stores the other lines without asking, so only two showings are recorded. With Replace With
// Comma chosen by default, runs of spaces become one comma in the shown description, while the log
// keeps the file line as read.
TEST_F(LoadDatabaseFormTest, ANewUserLoadsTheSamplePriceListAndLoadsItAgainWithEachUpdateOption)
{
    addRow(tables->Parts, {{"Part_Number", "GV-22"}, {"Supplier_Index", supplier}, {"Description", "Gate valve"},
                           {"Price_Per_Unit", 8.45}, {"Stock_Quantity", 24}, {"Stock_Reorder_Level", 10},
                           {"Stock_Reorder_Quantity", 25}});
    form->showForm();
    choosePath(QString(KELVANE_EXAMPLES_DIR "/pricelists/ferris-valves.txt"));
    child<QSpinBox>(*form, "seStartLine")->setValue(1);
    chooseSupplier(0);
    answer("bbOk", [](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Parts Database Load Confirmation");
    });
    answer("bbAll");

    click(*form, "bbLoad");

    EXPECT_EQ(shown, (QStringList{"GV-22|Gate valve 22mm brass|8.95", "BV-15|Ball valve,15mm,lever handle|5.40"}));
    EXPECT_EQ(ui().messageTexts(), QStringList());
    const QStringList log = memo();
    // 16 = 8 parts times (file line + result line), because file lines are included in the log.
    EXPECT_EQ(log.size(), 16);
    EXPECT_EQ(log.mid(0, 4), (QStringList{"GV-22\tGate valve 22mm brass\t8.95", "Updated : GV-22",
                                          "BV-15\tBall valve  15mm   lever handle\t5.40", "Added   : BV-15"}));
    EXPECT_EQ(log.last(), "Added   : TRV-HD");
    EXPECT_EQ(count(*tables, QString("SELECT COUNT(*) FROM Parts WHERE Supplier_Index = %1").arg(supplier)), 8);
    // An update leaves the stock quantity alone.
    EXPECT_EQ(count(*tables, "SELECT Stock_Quantity FROM Parts WHERE Part_Number = 'GV-22'"), 24);
    EXPECT_EQ(buttons(), (QList<bool>{true, false, true, false}));

    // Again with each option: only the stated fields change.
    struct Case {
        const char* option;
        QString gv22; // Description|Price|Stock|Reorder level|Reorder quantity
        QString logged;
    };
    const Case cases[] = {
        {"rbNoUpdatesAllowed", "Gate valve|8.0|24|10|25", "Ignored : GV-22"},
        {"rbUpdateUnitPriceOnly", "Gate valve|7.5|24|10|25", "Updated : GV-22"},
        {"rbUpdateUnitPriceAndDescription", "Gate valve (new)|7.5|24|10|25", "Updated : GV-22"},
        {"rbUpdatePriceDescriptionReorder", "Gate valve (new)|7.5|24|3|12", "Updated : GV-22"},
    };
    // Without file lines the log holds just one result line, and memo() shows only this load's
    // lines.
    child<QAbstractButton>(*form, "cbIncludeFileLines")->setChecked(false);
    for (const Case& c : cases) {
        tables->Parts.locate("Part_Number", "GV-22");
        tables->Parts.edit();
        tables->Parts.setValue("Price_Per_Unit", 8.0);
        tables->Parts.post();
        child<QAbstractButton>(*form, c.option)->click();
        answer("bbAll", [](QWidget& window) {
            child<QSpinBox>(window, "seStockReorderLevel")->setValue(3);
            child<QSpinBox>(window, "seStockReorderQuantity")->setValue(12);
        });
        chooseFile(QByteArray("Part\tDescription\tPrice\nGV-22\tGate valve (new)\t7.50\n"));

        click(*form, "bbLoad");

        EXPECT_EQ(memo(), QStringList{c.logged}) << c.option;
        EXPECT_EQ(scalar(*tables, "SELECT Description || '|' || Price_Per_Unit || '|' || Stock_Quantity || '|' || "
                                  "Stock_Reorder_Level || '|' || Stock_Reorder_Quantity FROM Parts "
                                  "WHERE Part_Number = 'GV-22'")
                      .toString(),
                  c.gv22)
            << c.option;
    }
}

// The comma separator splits the sample into six parts for the second supplier (index 2, chosen at
// position 1). All on the first showing means only that line is shown, and a double quote in a
// description is stored as read.
TEST_F(LoadDatabaseFormTest, TheCsvSampleLoadsWithTheCommaSeparator)
{
    form->showForm();
    choosePath(QString(KELVANE_EXAMPLES_DIR "/pricelists/northern-pumps.csv"));
    child<QSpinBox>(*form, "seStartLine")->setValue(1);
    child<QAbstractButton>(*form, "rbComma")->click();
    chooseSupplier(1);
    answer("bbAll");

    click(*form, "bbLoad");

    EXPECT_EQ(ui().messageTexts(), QStringList());
    EXPECT_EQ(shown, QStringList{"CP-6M|Circulating pump, 6m head|145.00"});
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts WHERE Supplier_Index = 2"), 6);
    EXPECT_EQ(scalar(*tables, "SELECT Description FROM Parts WHERE Part_Number = 'PV-1IN'").toString(),
              "Pump isolating valve 1\"");
}

// The price is shown rounded to two decimals, 12.345 as "12.35", and a shown line is stored from
// the shown text. 1.005 shows "1.00" because the double nearest to 1.005 is slightly below it, and
// it is stored as 1. C comes after All and is never shown, so it keeps its full 2.3456.
TEST_F(LoadDatabaseFormTest, ThePriceIsShownWithTwoDecimalsAndReadBackFromWhatIsShown)
{
    form->showForm();
    chooseSupplier(0);
    chooseFile(QByteArray("A\tx\t12.345\nB\tx\t1.005\nC\tx\t2.3456\n"));
    answer("bbOk");
    answer("bbAll");

    click(*form, "bbLoad");

    EXPECT_EQ(shown, (QStringList{"A|x|12.35", "B|x|1.00"}));
    EXPECT_EQ(price("A"), "12.35");
    EXPECT_EQ(price("B"), "1");
    EXPECT_EQ(price("C"), "2.3456");
}

// The overflowing "1e999" gives a warning and the window stays open. The corrected values,
// including a new part number and the reorder spins, are what gets stored. The second line is
// answered with Ignore, which reads nothing from the window, so "abc" raises no message and only
// one part is stored.
TEST_F(LoadDatabaseFormTest, AnInvalidPriceKeepsTheConfirmationOpenAndCorrectedValuesAreStored)
{
    form->showForm();
    chooseSupplier(0);
    chooseFile(QByteArray("A\tx\t1\nB\ty\t2\n"));
    answer("bbOk", [this](QWidget& window) {
        setText(window, "edUnitPrice", "1e999");
        click(window, "bbOk");
        EXPECT_TRUE(confirm->isOpen());
        setText(window, "edUnitPrice", "3.5");
        setText(window, "edPartNumber", "A-NEW");
        setText(window, "edDescription", "Corrected");
        child<QSpinBox>(window, "seStockReorderLevel")->setValue(4);
        child<QSpinBox>(window, "seStockReorderQuantity")->setValue(9);
    });
    answer("bbIgnore", [](QWidget& window) {
        // The reorder spin is not reset between lines.
        EXPECT_EQ(child<QSpinBox>(window, "seStockReorderLevel")->value(), 4); // kept from the line before
        setText(window, "edUnitPrice", "abc");
    });

    click(*form, "bbLoad");

    EXPECT_EQ(ui().messageTexts(), QStringList{"Invalid price"});
    EXPECT_EQ(ui().messages.front().kind, MessageKind::Warning);
    EXPECT_EQ(scalar(*tables, "SELECT Part_Number || '|' || Description || '|' || Price_Per_Unit || '|' || "
                              "Stock_Reorder_Level || '|' || Stock_Reorder_Quantity FROM Parts")
                  .toString(),
              "A-NEW|Corrected|3.5|4|9");
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts"), 1);
    EXPECT_EQ(confirm->PartNumber, "B"); // Ignore takes nothing from the window
}

// Both the close box and Escape end the load with nothing stored.
TEST_F(LoadDatabaseFormTest, TheCloseBoxAndEscapeOfTheConfirmationCancelTheLoad)
{
    form->showForm();
    chooseSupplier(0);
    for (bool closeBox : {true, false}) {
        chooseFile(QByteArray("A\tx\t1\nB\ty\t2\n"));
        ui().onModal("DBLoadConfirm", [closeBox](FormBase& window) {
            if (closeBox)
                window.close();
            else
                QTest::keyClick(&window, Qt::Key_Escape);
        });
        click(*form, "bbLoad");
        // The modal count adds up over the loop, so each run shows the confirmation exactly once.
        EXPECT_EQ(ui().modalWindows.count("DBLoadConfirm"), closeBox ? 1 : 2);
        EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts"), 0);
    }
}

TEST_F(LoadDatabaseFormTest, ReturnInTheConfirmationAnswersOk)
{
    form->showForm();
    chooseSupplier(0);
    chooseFile(QByteArray("A\tx\t1\nB\ty\t2\n"));
    // onModal answers just one showing: Return in the description edit acts as OK for the first
    // line, and the second showing has no queued answer.
    ui().onModal("DBLoadConfirm", [](FormBase& window) { QTest::keyClick(child(window, "edDescription"), Qt::Key_Return); });
    click(*form, "bbLoad");
    EXPECT_EQ(ui().modalWindows.count("DBLoadConfirm"), 2); // OK asks again at the next line
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts"), 1);
}

// onProcessEvents runs each time the load hands control to the event loop. On the third time it
// records the running state (Load off, Cancel on, Close off, gauge shown) and sends Escape. The
// line in hand still finishes, so three parts stay stored and the buttons return to idle.
TEST_F(LoadDatabaseFormTest, CancelStopsAnAllRunAfterTheLineInHandAndKeepsWhatWasStored)
{
    form->showForm();
    chooseSupplier(0);
    chooseFile(QByteArray("A1\tx\t1\nA2\tx\t1\nA3\tx\t1\nA4\tx\t1\nA5\tx\t1\n"));
    answer("bbAll");
    int pumps = 0;
    QList<bool> during;
    ui().onProcessEvents = [&] {
        if (++pumps == 3) {
            during = buttons();
            QTest::keyClick(form.get(), Qt::Key_Escape); // as Cancel
        }
    };

    click(*form, "bbLoad");

    EXPECT_EQ(during, (QList<bool>{false, true, false, true}));
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts"), 3);
    EXPECT_EQ(memo().last(), "Added   : A3");
    EXPECT_EQ(buttons(), (QList<bool>{true, false, true, false}));

    // Closing the window during a load stops the load and keeps the window.
    pumps = 0;
    // Second run: closing the form on the second time stops the load but leaves the form open.
    // Under No Updates the second line logs "Ignored", because A2 was stored by the first run.
    ui().onProcessEvents = [&] {
        if (++pumps == 2)
            form->close();
    };
    child<QAbstractButton>(*form, "rbNoUpdatesAllowed")->click();
    answer("bbAll");
    click(*form, "bbLoad");
    EXPECT_TRUE(form->isOpen());
    EXPECT_EQ(memo().last(), "Ignored : A2");
}

// The before-post hook rejects part numbers longer than 16 characters. The warning names the
// 1-based line, the part, the store's reason and where the load stopped. The first part stays
// stored, and the buttons return to idle.
TEST_F(LoadDatabaseFormTest, FailuresAreToldAndTheWindowIsUsableAgain)
{
    tables->Parts.addBeforePost([this] {
        if (tables->Parts.text("Part_Number").size() > 16)
            throw StoreError(0, "Part_Number holds at most 16 characters.");
    });
    form->showForm();
    chooseSupplier(0);
    chooseFile(QByteArray("A1\tx\t1\nA-PART-NUMBER-TOO-LONG\tx\t1\nA3\tx\t1\n"));
    answer("bbAll");

    click(*form, "bbLoad");

    EXPECT_EQ(ui().messageTexts(),
              QStringList{"The part on line 2 could not be stored : A-PART-NUMBER-TOO-LONG\n\n"
                          "Part_Number holds at most 16 characters.\n\n"
                          "The load has stopped. The parts before that line have been stored."});
    EXPECT_EQ(ui().messages.front().kind, MessageKind::Warning);
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts"), 1);
    EXPECT_EQ(buttons(), (QList<bool>{true, false, true, false}));

    // The file name stays in its edit, so Load is still enabled. With the file removed, Load gives
    // a single open failure naming the path, and no confirmation appears.
    ui().clear();
    const QString path = context.path("list.txt");
    QFile::remove(path);
    click(*form, "bbLoad");
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().lastMessage().startsWith("Cannot open price list file : " + path + "\n\n"));
    EXPECT_TRUE(ui().modalWindows.isEmpty());
    EXPECT_EQ(buttons(), (QList<bool>{true, false, true, false}));
}

// The Help button and F1 in an edit each open the window's topic.
TEST_F(LoadDatabaseFormTest, HelpOpensTheLoadPage)
{
    form->showForm();
    click(*form, "bbHelp");
    QTest::keyClick(child(*form, "edExchangeRate"), Qt::Key_F1);
    EXPECT_EQ(context.help.keywords, (QStringList{"Parts Database Load Window", "Parts Database Load Window"}));
}

// The first two lines fill 8 of the capacity of 10 and stay counted after take(). Adding 3 more
// would pass 10, so the next take() asks the caller to clear first and holds only the new line.
TEST(LoadLog, IsClearedWhenALineWouldTakeItPastItsCapacity)
{
    LoadLog log(10);
    log.add("abcd");
    log.add("efgh");
    LoadLog::Pending first = log.take();
    EXPECT_EQ(first.lines, (QStringList{"abcd", "efgh"}));
    EXPECT_FALSE(first.clearFirst);
    log.add("ijk");
    LoadLog::Pending second = log.take();
    EXPECT_TRUE(second.clearFirst);
    EXPECT_EQ(second.lines, QStringList{"ijk"});
    EXPECT_FALSE(log.hasPending());
}

} // namespace
} // namespace kelvane::test
