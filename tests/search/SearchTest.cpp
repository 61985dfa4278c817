/*
 * Tests the text and date-range searches that scan a table row by row behind the Searching window.
 * A search moves the dataset through a DataSource and lets events run once per row scanned. The
 * tests hook that point to cancel, to throw or to watch. A match leaves its row current. No match,
 * a cancel or an error restores the starting row. A failed search shows a message, with "Error
 * searching database." placed before it on an error, and the window is closed when the search
 * ends. FindText starts at the first row and the FindNext variants start after the current row.
 */
#include "search/Search.h"
#include "search/TSearchForm.h"

#include "data/DataSource.h"
#include "data/Schema.h"
#include "data/Store.h"
#include "data/Table.h"
#include "support/TableRows.h"
#include "support/TestContext.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace kelvane;

namespace {

// An empty database in the test's folder with the company and services tables
// open, and the application's searching window.
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database files are created before the store opens that folder.
        createDatabase(t.folder() + "database/");
        store = std::make_unique<Store>(t.folder() + "database/");
        company = std::make_unique<Table>(*store, "Company", "company");
        services = std::make_unique<Table>(*store, "Services", "services");
        company->open();
        services->open();
        companySource.setDataset(company.get());
        servicesSource.setDataset(services.get());
        // Registers the search window in the context, so the tests can read its flags after each
        // search.
        t.context.objects.set(&searchForm);
    }

    // Companies in their order (name without regard to case).
    void addCompanies(const QStringList& names)
    {
        for (const QString& name : names)
            test::addRow(*company, {{"Company_Name", name}});
    }
    // A service visit next due on the date (none when the date is null).
    void addServiceDue(const QString& reference, const QDate& nextService)
    {
        test::addRow(*services, {{"Reference_Number", reference}, {"Next_Service_Date", nextService}});
    }
    QString currentCompany() const { return company->text("Company_Name"); }
    QString currentService() const { return services->text("Reference_Number"); }
    QPushButton* cancelButton() { return searchForm.findChild<QPushButton*>("bbCancel"); }
    // Presses Cancel when the scan lets events run for the nth time.
    void cancelOnRow(int n)
    {
        // processEventsCalls counts the event runs of the scan, one per row, so n picks the row on
        // which Cancel is pressed.
        t.ui.onProcessEvents = [this, n] {
            if (t.ui.processEventsCalls == n)
                cancelButton()->click();
        };
    }

    // Declared before searchForm because the form is built from t.context.
    test::TestContext t;
    TSearchForm searchForm{t.context};
    std::unique_ptr<Store> store;
    std::unique_ptr<Table> company;
    std::unique_ptr<Table> services;
    // Declared after the tables, so the sources are destroyed first while their datasets still
    // exist.
    DataSource companySource;
    DataSource servicesSource;
};

TEST_F(SearchTest, TheWindowIsSetUpForSearching)
{
    EXPECT_EQ(searchForm.windowTitle(), "Searching");
    // The window has no close box, so Cancel is the only way to stop a scan.
    EXPECT_FALSE(searchForm.windowFlags() & Qt::WindowCloseButtonHint);
    auto* progress = searchForm.findChild<QProgressBar*>("ProgressBar");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    ASSERT_TRUE(cancelButton());
    EXPECT_EQ(cancelButton()->text(), "&Cancel");
    auto* timer = searchForm.findChild<FormTimer*>("Timer");
    ASSERT_TRUE(timer);
    // The timer exists but is idle until a search runs.
    EXPECT_EQ(timer->interval(), 400);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(SearchTest, TextSearchMatchesTheBeginningWithoutRegardToCase)
{
    addCompanies({"Acme Ltd", "J SMITH", "Smith & Co", "SMITHSON LTD", "Zenith"});
    company->first();

    // Surrounding spaces are trimmed and case is ignored. "J SMITH" is passed over because the
    // text must match the start of the name, so "Smith & Co" is the first match.
    EXPECT_TRUE(FindText(t.context, " smith  ", companySource, "Company_Name"));
    EXPECT_EQ(currentCompany(), "Smith & Co");
    EXPECT_TRUE(FindNextText(t.context, "smith", companySource, "Company_Name"));
    EXPECT_EQ(currentCompany(), "SMITHSON LTD");
    EXPECT_TRUE(t.ui.messages.empty());

    // FindNext from the last match scans only Zenith and fails. The row stays put, and the message
    // shows the trimmed, upper-cased text.
    EXPECT_FALSE(FindNextText(t.context, "smith\t ", companySource, "Company_Name"));
    EXPECT_EQ(currentCompany(), "SMITHSON LTD");
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(t.ui.messages[0].text, "No match for : SMITH");
    EXPECT_EQ(t.ui.messages[0].buttons, Buttons(Ok));
    EXPECT_FALSE(searchForm.isOpen());
    EXPECT_TRUE(t.ui.unhandledWindows.isEmpty());
}

TEST_F(SearchTest, BlankTextScansEveryRowAndMatchesNothing)
{
    addCompanies({"Acme Ltd", "Brown & Sons", "Carter", "Dale"});
    company->moveTo(2);

    // Blank text trims to empty and matches no row. All four rows are scanned, so the progress bar
    // ends at 100 and the starting row is restored.
    EXPECT_FALSE(FindText(t.context, "   ", companySource, "Company_Name"));
    EXPECT_EQ(t.ui.processEventsCalls, 4);
    EXPECT_EQ(searchForm.findChild<QProgressBar*>("ProgressBar")->value(), 100);
    EXPECT_EQ(currentCompany(), "Brown & Sons");
    EXPECT_EQ(t.ui.messageTexts(), QStringList{"No match for : "});
}

TEST_F(SearchTest, FindNextOnTheLastRowFindsNothingAndStaysThere)
{
    addCompanies({"Smith A", "Smith B"});
    company->last();

    EXPECT_FALSE(FindNextText(t.context, "SMITH", companySource, "Company_Name"));
    // With no row after the last one nothing is scanned, so events never run.
    EXPECT_EQ(t.ui.processEventsCalls, 0);
    EXPECT_EQ(currentCompany(), "Smith B");
    EXPECT_EQ(t.ui.messageTexts(), QStringList{"No match for : SMITH"});
}

TEST_F(SearchTest, AMatchOnTheFirstRowStopsAtOnceAndTheWindowStaysHalfASecond)
{
    addCompanies({"Acme Ltd", "Acme Services", "Brown"});
    company->last();

    // The search starts at the first row even though the last row was current. It stops after one
    // row, and the window stays for 500 ms of clock wait before closing.
    EXPECT_TRUE(FindText(t.context, "acme", companySource, "Company_Name"));
    EXPECT_EQ(currentCompany(), "Acme Ltd");
    EXPECT_EQ(t.ui.processEventsCalls, 1);
    EXPECT_EQ(t.clock.waited(), 500);
    EXPECT_TRUE(searchForm.FFinished);
    EXPECT_FALSE(searchForm.isOpen());
    EXPECT_FALSE(searchForm.findChild<FormTimer*>("Timer")->isActive());
}

TEST_F(SearchTest, BoundControlsAreSuspendedOnlyWhileTheScanRuns)
{
    addCompanies({"Acme Ltd", "Brown"});
    bool suspendedDuringScan = false;
    // The controls are read while the scan runs, to compare them with their state afterwards.
    t.ui.onProcessEvents = [&] { suspendedDuringScan = company->controlsDisabled(); };

    EXPECT_TRUE(FindText(t.context, "BROWN", companySource, "Company_Name"));
    EXPECT_TRUE(suspendedDuringScan);
    EXPECT_FALSE(company->controlsDisabled());
}

class SearchCancelTest : public SearchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SearchCancelTest, CancelPartWayReturnsToTheRowSilently)
{
    // The parameter picks cancelling with the Cancel button (false) or the Escape key (true).
    const bool byEscape = GetParam();
    addCompanies({"Acme", "Brown", "Carter", "Dale", "Evans", "Smith"});
    company->moveTo(2);
    t.ui.onProcessEvents = [&] {
        if (t.ui.processEventsCalls != 3)
            return;
        if (byEscape)
            QTest::keyClick(cancelButton(), Qt::Key_Escape);
        else
            cancelButton()->click();
    };

    // The cancel on the third row ends the scan before Smith is reached. There is no message, and
    // the starting row Brown is restored.
    EXPECT_FALSE(FindText(t.context, "SMITH", companySource, "Company_Name"));
    EXPECT_TRUE(searchForm.FCancelled);
    EXPECT_EQ(t.ui.processEventsCalls, 3);
    EXPECT_EQ(currentCompany(), "Brown");
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_FALSE(searchForm.isOpen());
}

INSTANTIATE_TEST_SUITE_P(ByButtonOrEscape, SearchCancelTest, ::testing::Bool());

TEST_F(SearchTest, CancelOnTheMatchingRowStillCountsAsCancelled)
{
    addCompanies({"Acme", "Brown"});
    company->last();
    // Acme matches on the first row, but the cancel pressed there wins, so the search fails
    // silently and returns to Brown.
    cancelOnRow(1);

    EXPECT_FALSE(FindText(t.context, "ACME", companySource, "Company_Name"));
    EXPECT_EQ(currentCompany(), "Brown");
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(SearchTest, AFailureDuringTheScanIsReportedAndTheRowRestored)
{
    addCompanies({"Acme", "Brown", "Carter"});
    company->moveTo(3);
    t.ui.onProcessEvents = [&] {
        // The throw comes from inside the scan's event run on the second row.
        if (t.ui.processEventsCalls == 2)
            throw StoreError(10, "disk I/O error");
    };

    EXPECT_FALSE(FindText(t.context, "ZED", companySource, "Company_Name"));
    EXPECT_EQ(currentCompany(), "Carter");
    // The error message comes first and the usual no-match message follows it.
    EXPECT_EQ(t.ui.messageTexts(), (QStringList{"Error searching database.", "No match for : ZED"}));
    // Bound controls are enabled again even after a failure.
    EXPECT_FALSE(company->controlsDisabled());
    EXPECT_FALSE(searchForm.isOpen());
}

TEST_F(SearchTest, ClosedTableIsAnErrorNotACrash)
{
    company->close();
    // A closed table is reported as a search error rather than scanned.
    EXPECT_FALSE(FindText(t.context, "ACME", companySource, "Company_Name"));
    EXPECT_EQ(t.ui.messageTexts(), (QStringList{"Error searching database.", "No match for : ACME"}));
    EXPECT_FALSE(searchForm.isOpen());
}

TEST_F(SearchTest, UnknownFieldReadsAsEmptyAndTheScanGoesOn)
{
    addCompanies({"Acme", "Brown"});
    // An unknown field reads as empty on every row, so both rows are scanned and nothing matches.
    EXPECT_FALSE(FindText(t.context, "ACME", companySource, "No_Such_Field"));
    EXPECT_EQ(t.ui.processEventsCalls, 2);
    EXPECT_EQ(t.ui.messageTexts(), QStringList{"No match for : ACME"});
}

TEST_F(SearchTest, DateRangeBoundsAreInclusive)
{
    addServiceDue("S1", QDate(2026, 2, 28));
    addServiceDue("S2", QDate(2026, 4, 1));
    addServiceDue("S3", {});
    addServiceDue("S4", QDate(2026, 3, 31));
    addServiceDue("S5", QDate(2026, 3, 1));
    services->first();
    const QDate start(2026, 3, 1), end(2026, 3, 31);

    // Rows are scanned in the order they were added. S1 and S2 fall just outside the bounds, S3
    // has no date and never matches, S4 sits on the end bound and S5 on the start bound, so both
    // bounds count.
    EXPECT_TRUE(FindDateRange(t.context, servicesSource, "Next_Service_Date", true, start, end));
    EXPECT_EQ(currentService(), "S4");
    EXPECT_TRUE(FindNextDateRange(t.context, servicesSource, "Next_Service_Date", true, start, end));
    EXPECT_EQ(currentService(), "S5");
    EXPECT_TRUE(t.ui.messages.empty());

    // No row follows S5, so the search fails, the row stays on S5, and the message names both
    // bounds as full weekday dates.
    EXPECT_FALSE(FindNextDateRange(t.context, servicesSource, "Next_Service_Date", true, start, end));
    EXPECT_EQ(currentService(), "S5");
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(t.ui.messages[0].text,
              "No dates found for :\n\nSunday 01 March 2026 - Tuesday 31 March 2026");
}

TEST_F(SearchTest, FailedDateRangeWithoutMessageIsSilent)
{
    addServiceDue("S1", QDate(2026, 2, 28));
    addServiceDue("S2", QDate(2026, 4, 1));
    services->last();

    // With the message flag false a failure shows nothing, but the 500 ms wait still happens and
    // the starting row S2 is restored.
    EXPECT_FALSE(FindDateRange(t.context, servicesSource, "Next_Service_Date", false,
                               QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(currentService(), "S2");
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.clock.waited(), 500);
}

TEST(SearchText, TrimsControlCharactersAndUpperCasesAToZ)
{
    // Leading and trailing spaces, tabs and line ends are trimmed, and inner spaces are kept.
    EXPECT_EQ(searchTextOf(" \t smith & co\r\n"), "SMITH & CO");
    EXPECT_EQ(searchTextOf("  "), "");
    // Only A to Z are upper-cased, so an accented letter keeps its case.
    EXPECT_EQ(searchTextOf("café"), "CAFé");
}

} // namespace
