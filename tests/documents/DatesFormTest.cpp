/*
 * Tests for the search-dates dialog, run against a fixture clock that starts on 14 March 2026.
 * They check its captions, the four range presets counted from today, how Next month dates are
 * written and read back under other system locales, the key filter on the date edits, and the
 * three checks OK runs before it ends with StartDate and EndDate. The dialog keeps its edits and
 * checked preset between showForm calls, so several tests show it more than once and depend on
 * what the previous use left behind.
 */
#include "documents/DocumentsFixture.h"
#include "documents/TDatesForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kelvane::test {
namespace {

// The dates dialog needs no tables; the fixture gives the context and helpers.
class DatesFormTest : public DocumentsFixture {
protected:
    // Moves the fixture clock to 9:00 on the given day. Presets and showForm read today from this
    // clock, so it must be set before the click or show that should see the new day.
    void today(int year, int month, int day) { context.clock.set(QDateTime(QDate(year, month, day), QTime(9, 0))); }
    // Start and end edit texts, in that order, so one comparison checks both dates.
    QStringList dates() { return {text(*dialog, "edStartDate"), text(*dialog, "edEndDate")}; }
    void enter(const QString& start, const QString& end)
    {
        setText(*dialog, "edStartDate", start);
        setText(*dialog, "edEndDate", end);
    }
    // Clicking a radio button applies its preset at once and overwrites both edits.
    void choose(const char* preset) { click(*dialog, preset); }

    // Created on the fixed clock's day, 14 March 2026.
    std::unique_ptr<TDatesForm> dialog = std::make_unique<TDatesForm>(ctx());
};

TEST_F(DatesFormTest, TheDialogShowsItsCaptionsAndASampleOfTheDateFormat)
{
    EXPECT_EQ(dialog->windowTitle(), "Enter Search Dates");
    EXPECT_EQ(child<QLabel>(*dialog, "lbPrompt")->text(), "Enter start and end search dates :");
    EXPECT_EQ(child<QLabel>(*dialog, "lbStartDate")->text(), "Start Date :");
    EXPECT_EQ(child<QLabel>(*dialog, "lbEndDate")->text(), "End Date :");
    EXPECT_EQ(child<QGroupBox>(*dialog, "rgSearchDates")->title(), " Search Dates . . . ");
    QStringList items;
    for (const char* name : {"rbFourWeeks", "rbEightWeeks", "rbNextMonth", "rbNextWeek"})
        items << child<QRadioButton>(*dialog, name)->text();
    EXPECT_EQ(items, (QStringList{"Four weeks from today", "Eight weeks from today", "Next month", "Next week"}));
    EXPECT_TRUE(child<QRadioButton>(*dialog, "rbFourWeeks")->isChecked());
    auto* sample = child<QLabel>(*dialog, "pnValidDate");
    // The sample is today's date in the dialog's format, so the fixed clock gives 14/03/2026.
    EXPECT_EQ(sample->text(), "DATE FORMAT : 14/03/2026");
    EXPECT_TRUE(sample->font().bold());
    EXPECT_EQ(child<QPushButton>(*dialog, "bbOk")->text(), "&Ok");
    EXPECT_EQ(child<QPushButton>(*dialog, "bbCancel")->text(), "&Cancel");
    EXPECT_EQ(dialog->DateFormat, "ddddd");
    // Building the dialog registers it in the context's object registry, so other code finds this
    // instance by its type.
    EXPECT_EQ(ctx().objects.get<TDatesForm>(), dialog.get());
}

TEST_F(DatesFormTest, ShowingSetsThePromptAndFillsOnlyEmptyEditsWithTodayAndFourWeeksOn)
{
    dialog->Prompt = "Find services due between :";
    dialog->showForm();
    EXPECT_EQ(child<QLabel>(*dialog, "lbPrompt")->text(), "Find services due between :");
    // Both edits were empty, so the start becomes today and the end 28 days later: 14 March plus
    // 28 days is 11 April.
    EXPECT_EQ(dates(), (QStringList{"14/03/2026", "11/04/2026"}));
    click(*dialog, "bbCancel");

    // Only the end is left empty here; the typed start must survive the next show.
    setText(*dialog, "edStartDate", "01/01/2026");
    setText(*dialog, "edEndDate", "");
    today(2026, 6, 1);
    dialog->Prompt = "Print services due between :";
    dialog->showForm();
    EXPECT_EQ(child<QLabel>(*dialog, "lbPrompt")->text(), "Print services due between :");
    // Only the empty end is filled, from the new today: 1 June plus 28 days is 29 June. The start
    // keeps 01/01/2026.
    EXPECT_EQ(dates(), (QStringList{"01/01/2026", "29/06/2026"}));
}

// One preset click on a given day, with the two dates it must write.
struct PresetCase {
    QDate today;
    const char* preset;
    QString start;
    QString end;
};

TEST_F(DatesFormTest, PresetsWriteTheirRangeFromToday)
{
    // Shown once only, so each click must recompute from the clock rather than from the edits'
    // current contents. 2100 is not a leap year and 2000 is, so February ends on the 28th and the
    // 29th. Next week on the Monday 11 March still goes to the following Monday, 18 March.
    dialog->showForm();
    for (const PresetCase& c : {
             PresetCase{{2024, 12, 15}, "rbFourWeeks", "15/12/2024", "12/01/2025"},
             PresetCase{{2024, 12, 15}, "rbEightWeeks", "15/12/2024", "09/02/2025"},
             // Next month: day first without leading zeros, the last day by month
             // and leap year.
             PresetCase{{2024, 12, 15}, "rbNextMonth", "1/1/2025", "31/1/2025"},
             PresetCase{{2024, 1, 31}, "rbNextMonth", "1/2/2024", "29/2/2024"},
             PresetCase{{2100, 1, 10}, "rbNextMonth", "1/2/2100", "28/2/2100"},
             PresetCase{{2000, 1, 10}, "rbNextMonth", "1/2/2000", "29/2/2000"},
             PresetCase{{2023, 1, 10}, "rbNextMonth", "1/2/2023", "28/2/2023"},
             PresetCase{{2023, 5, 31}, "rbNextMonth", "1/6/2023", "30/6/2023"},
             PresetCase{{2023, 11, 2}, "rbNextMonth", "1/12/2023", "31/12/2023"},
             // Next week: the first Monday after today, and a week on.
             PresetCase{{2024, 3, 11}, "rbNextWeek", "18/03/2024", "25/03/2024"}, // a Monday
             PresetCase{{2024, 3, 12}, "rbNextWeek", "18/03/2024", "25/03/2024"},
             PresetCase{{2024, 3, 16}, "rbNextWeek", "18/03/2024", "25/03/2024"},
             PresetCase{{2024, 3, 17}, "rbNextWeek", "18/03/2024", "25/03/2024"}, // a Sunday
             PresetCase{{2024, 12, 30}, "rbNextWeek", "06/01/2025", "13/01/2025"},
         }) {
        // 23:59 checks that only the date part of the clock counts. Eight weeks from 15 December
        // 2024 is 56 days: 16 days to the end of December, 31 in January, then 9 February.
        context.clock.set(QDateTime(c.today, QTime(23, 59)));
        choose(c.preset);
        EXPECT_EQ(dates(), (QStringList{c.start, c.end})) << c.preset << " on " << c.today.toString().toStdString();
    }
}

TEST_F(DatesFormTest, ChoosingTheSelectedPresetAgainRewritesTheDates)
{
    dialog->showForm();
    enter("01/01/2026", "02/01/2026");
    // rbFourWeeks is already checked, yet clicking it again still replaces the typed dates with
    // today and four weeks on.
    choose("rbFourWeeks");
    EXPECT_EQ(dates(), (QStringList{"14/03/2026", "11/04/2026"}));
}

TEST_F(DatesFormTest, NextMonthIsWrittenDayFirstWhereTheSystemWritesDatesDayFirst)
{
    // Sets the default locale for this scope. The dialog is built after it, so it starts under the
    // German dot separator.
    const LocaleSwitch german(QLocale(QLocale::German, QLocale::Germany));
    TDatesForm local(ctx());
    local.showForm();
    today(2024, 12, 15);
    click(local, "rbNextMonth");
    // Still day first without leading zeros, as with the slash, but with the locale's separator.
    EXPECT_EQ(text(local, "edStartDate"), "1.1.2025");
    EXPECT_EQ(text(local, "edEndDate"), "31.1.2025");
    // OK parses the edits back under the same locale, so 1.1.2025 reads as 1 January.
    click(local, "bbOk");
    EXPECT_EQ(local.StartDate, QDate(2025, 1, 1));
    EXPECT_EQ(local.EndDate, QDate(2025, 1, 31));
}

TEST_F(DatesFormTest, NextMonthIsWrittenInTheSystemsOwnFormatWhereItIsNotDayFirst)
{
    struct Case {
        QLocale locale;
        QString start;
        QString end;
    };
    // The US locale writes month first with a two-digit year, and Sweden writes year first with
    // dashes. Neither is day first, so the dialog writes each locale's own short date.
    for (const Case& c : {Case{QLocale(QLocale::English, QLocale::UnitedStates), "1/1/25", "1/31/25"},
                          Case{QLocale(QLocale::Swedish, QLocale::Sweden), "2025-01-01", "2025-01-31"}}) {
        const LocaleSwitch system(c.locale);
        TDatesForm local(ctx());
        local.showForm();
        today(2024, 12, 15);
        click(local, "rbNextMonth");
        EXPECT_EQ(text(local, "edStartDate"), c.start) << c.locale.name().toStdString();
        EXPECT_EQ(text(local, "edEndDate"), c.end);
        // What the dialog writes it reads back as the same dates.
        click(local, "bbOk");
        // The written text parses back without a warning, so OK ends the dialog.
        EXPECT_EQ(local.modalResult(), ModalResult::Ok);
        EXPECT_EQ(local.StartDate, QDate(2025, 1, 1));
        EXPECT_EQ(local.EndDate, QDate(2025, 1, 31));
    }
    // Neither locale raised any message while reading back.
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(DatesFormTest, TheDateEditsTakeDigitsAndTheDateSeparatorOnly)
{
    dialog->showForm();
    auto* start = child<QLineEdit>(*dialog, "edStartDate");
    start->clear();
    // The letter, the dash and the space are refused with an exclamation beep each, three in all;
    // the slash is the separator and stays.
    type(start, "1a/3-2024 ");
    EXPECT_EQ(start->text(), "1/32024");
    EXPECT_EQ(ui().beeps, std::vector<BeepKind>(3, BeepKind::Exclamation));
    // Backspace passes the filter and removes the last digit.
    QTest::keyClick(start, Qt::Key_Backspace);
    EXPECT_EQ(start->text(), "1/3202");

    const LocaleSwitch german(QLocale(QLocale::German, QLocale::Germany));
    auto* end = child<QLineEdit>(*dialog, "edEndDate");
    end->clear();
    ui().beeps.clear();
    // The locale is switched after the dialog was built, so the filter reads the separator as keys
    // arrive. The slash is now refused with one beep and the dot accepted.
    type(end, "1/2.3");
    EXPECT_EQ(end->text(), "12.3");
    EXPECT_EQ(ui().beeps.size(), 1u);
}

struct OkCase {
    QString start;
    QString end;
    QStringList messages;
};

TEST_F(DatesFormTest, OkRunsAllThreeChecksAndStaysOpenOnAnyFailure)
{
    const QString start = "Invalid start date.";
    const QString end = "Invalid end date.";
    const QString before = "End date is before start date.";
    // Before any use both dates are day 0 (30 December 1899).
    for (const OkCase& c : {
             // Equal dates already fail, so the end must fall strictly after the start.
             OkCase{"10/03/2024", "10/03/2024", {before}},
             OkCase{"10/03/2024", "09/03/2024", {before}},
             OkCase{"", "11/03/2024", {start}},
             OkCase{"", "", {start, end, before}},
             OkCase{"31/02/2024", "11/03/2024", {start}},
             OkCase{"10/03/2024", "", {end, before}},
             OkCase{"10/03/2024", "10//2024", {end, before}},
         }) {
        // A fresh dialog per case, so no case inherits dates read by an earlier one.
        TDatesForm fresh(ctx());
        fresh.showForm();
        setText(fresh, "edStartDate", c.start);
        setText(fresh, "edEndDate", c.end);
        // Cleared after showForm, so only the OK click's messages are counted.
        ui().clear();
        click(fresh, "bbOk");
        EXPECT_EQ(ui().messageTexts(), c.messages) << c.start.toStdString() << " - " << c.end.toStdString();
        for (const ShownMessage& message : ui().messages)
            EXPECT_EQ(message.kind, MessageKind::Warning);
        // A failed check keeps the dialog open and leaves the typed text as it was.
        EXPECT_TRUE(fresh.isOpen());
        EXPECT_EQ(text(fresh, "edStartDate"), c.start);
    }
}

TEST_F(DatesFormTest, GoodDatesEndTheDialogWithWholeDays)
{
    dialog->showForm();
    // The end has a one-digit month and a two-digit year; 11/3/24 reads as 11 March 2024.
    enter("10/03/2024", "11/3/24");
    click(*dialog, "bbOk");
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(dialog->modalResult(), ModalResult::Ok);
    EXPECT_EQ(dialog->StartDate, QDate(2024, 3, 10));
    EXPECT_EQ(dialog->EndDate, QDate(2024, 3, 11));
}

TEST_F(DatesFormTest, AnUnreadableDateIsComparedWithItsValueFromTheLastUse)
{
    dialog->showForm();
    enter("01/03/2024", "31/03/2024");
    click(*dialog, "bbOk");
    ASSERT_EQ(dialog->modalResult(), ModalResult::Ok);

    dialog->showForm();
    // An empty start keeps 1 March from the last OK. That is before 15 March, so only the start
    // warning appears.
    enter("", "15/03/2024");
    click(*dialog, "bbOk");
    EXPECT_EQ(ui().messageTexts(), QStringList{"Invalid start date."});
    ui().clear();
    // 1 February is before the kept 1 March, so the order check fails as well.
    enter("", "01/02/2024");
    click(*dialog, "bbOk");
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Invalid start date.", "End date is before start date."}));
    EXPECT_TRUE(dialog->isOpen());
}

TEST_F(DatesFormTest, EditsAndPresetStayForTheNextUse)
{
    // The handler acts as the user: it picks Next week and presses OK.
    ui().onModal("DatesForm", [this](FormBase& form) {
        click(form, "rbNextWeek");
        click(form, "bbOk");
    });
    EXPECT_EQ(ui().runModal(*dialog), ModalResult::Ok);
    // 14 March 2026 is a Saturday, so the first Monday after it is 16 March, and the end is a week
    // on.
    EXPECT_EQ(dialog->StartDate, QDate(2026, 3, 16));
    EXPECT_EQ(dialog->EndDate, QDate(2026, 3, 23));

    today(2026, 4, 1);
    ui().onModal("DatesForm", [](FormBase& form) { form.findChild<QAbstractButton*>("bbCancel")->click(); });
    EXPECT_EQ(ui().runModal(*dialog), ModalResult::Cancel);
    // showForm fills only empty edits, so the dates from the last use stay even though today has
    // moved to 1 April.
    EXPECT_EQ(dates(), (QStringList{"16/03/2026", "23/03/2026"}));
    EXPECT_TRUE(child<QRadioButton>(*dialog, "rbNextWeek")->isChecked());
}

TEST_F(DatesFormTest, HelpOpensTheDateSearchTopicAndF1DoesNothing)
{
    dialog->showForm();
    click(*dialog, "bbHelp");
    // F1 in the edit adds no keyword; only the Help button recorded one.
    QTest::keyClick(child(*dialog, "edStartDate"), Qt::Key_F1);
    EXPECT_EQ(context.help.keywords, QStringList{"Date Search Window"});
}

TEST_F(DatesFormTest, EnterPressesOkAndEscapeCancel)
{
    dialog->showForm();
    // Escape ends the dialog as Cancel from inside an edit.
    QTest::keyClick(child(*dialog, "edEndDate"), Qt::Key_Escape);
    EXPECT_EQ(dialog->modalResult(), ModalResult::Cancel);
    dialog->showForm();
    // Return presses OK. The edits still hold what the first show filled, so the end is 11 April
    // 2026.
    QTest::keyClick(child(*dialog, "edEndDate"), Qt::Key_Return);
    EXPECT_EQ(dialog->modalResult(), ModalResult::Ok);
    EXPECT_EQ(dialog->EndDate, QDate(2026, 4, 11));
}

} // namespace
} // namespace kelvane::test
