// The services window's printing: the displayed service's sheet, and the
// sheets of the services due between two dates, on the recording printer.
#include "ServiceFixture.h"

#include "platform/DateTimeFormat.h"

#include <QRegularExpression>

namespace kelvane::test {
namespace {

// Fixture for the services window's print paths; every test prints on the recording printer of the
// fixture's context, and reads the jobs back from its log.
class ServicePrintingTest : public ServiceFixture {
protected:
    // The base SetUp runs first, because the context path and the options that the template is
    // written to and named in come from it.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // Each PV line places a named field. ReferenceNumber is one of them, so each sheet has a
        // text entry that printedSheets can pick up, and IdealDate gives the automatic-run test a
        // place to find the next service date.
        sheetTemplate = writeFile(context.path("sheet.ptp"), "TL 10 10 SHEET\nPV 0 5 LineSpacing\n"
                                                             "PV 40 100 PartNumber\nPV 50 100 Description\n"
                                                             "PV 120 100 Quantity\nPV 150 100 PriceEach\n"
                                                             "PV 180 100 TotalPrice\nPV 120 30 ReferenceNumber\n"
                                                             "PV 120 50 IdealDate\n");
        // From here on, every print reads this template unless a test sets ServiceTemplate to
        // something else.
        options->ServiceTemplate = sheetTemplate;
    }

    // The reference printed in each print job, in order.
    QStringList printedSheets() const
    {
        // Matches a whole log entry of the form "text", one token, then an SV reference; capture 1
        // is the reference. It is static so it is compiled once.
        static const QRegularExpression reference(QStringLiteral("^text \\S+ (SV\\d+)$"));
        QStringList sheets;
        // current keeps the last reference seen, and each endDoc appends it. So the log "text a
        // SV0001, endDoc, endDoc" yields SV0001 twice, and a job with no reference repeats the
        // previous one.
        QString current;
        for (const QString& entry : context.printer.log) {
            if (const auto match = reference.match(entry); match.hasMatch())
                current = match.captured(1);
            if (entry == QLatin1String("endDoc"))
                sheets << current;
        }
        return sheets;
    }
    // Queues one answer for the next print dialog, with the given copy count. With none queued the
    // dialog counts as cancelled, as the copies test relies on.
    void answerPrintDialog(int copies = 1) { ui().printAnswers.push_back(PrintChoice{0, copies}); }
    // Services SV0001 to SV0003, due in 3, 10 and 20 days.
    void threeServicesDue()
    {
        // All due dates are relative to the fixed clock, so the test does not depend on the day it
        // runs.
        const QDate today = context.clock.today();
        addServiceDue("SV0001", acme, today.addDays(3));
        addServiceDue("SV0002", brook, today.addDays(10));
        addServiceDue("SV0003", acme, today.addDays(20));
        // SV0009 falls due 90 days out, past the 28-day end date picked below, so a run between
        // the dates must leave it out.
        addServiceDue("SV0009", acme, today.addDays(90));
        // The form is shown before pickDates, and the range today to today+28 holds SV0001 to
        // SV0003.
        form->showForm();
        pickDates(today, today.addDays(28));
    }
    // Whether the window's buttons are back as they are when nothing runs.
    void expectRestored()
    {
        // busyDepth must be back at 0: every busy state entered during a run has to be left again,
        // on every way out.
        EXPECT_FALSE(form->FAutoPrinting);
        EXPECT_FALSE(form->printRunning());
        EXPECT_EQ(ui().busyDepth, 0);
        // These are the controls a run disables (the automatic-run test checks three of them
        // mid-run). bbPrint is checked separately, by the one test that needs it.
        for (const char* name : {"bbFindDate", "bbFindAndPrint", "bbClose", "DBNavigator"})
            EXPECT_TRUE(enabled(*form, name)) << name;
    }

    QString sheetTemplate;
};

// "(none)" names no file, so Print offers to load a template instead of opening the print dialog.
TEST_F(ServicePrintingTest, PrintAsksForATemplateWhenTheSettingNamesNoFile)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    showOn(service);
    // It is set after showOn, so only the print path meets the bad setting.
    options->ServiceTemplate = "(none)";

    // Answers are queued and consumed in order by the message boxes that follow.
    ui().answer(Cancel);
    click(*form, "bbPrint");
    EXPECT_EQ(ui().messageTexts(), QStringList{"Invalid Print Template File : (none)\n\nLoad new file ?"});
    EXPECT_EQ(ui().messages.back().buttons, Buttons(Yes | Cancel));
    EXPECT_EQ(ui().printDialogCalls, 0);

    // Yes with a choice that is cancelled prints nothing either.
    options->chooseTemplate = [](const QString&, const QString&) { return std::optional<QString>(); };
    ui().answer(Yes);
    click(*form, "bbPrint");
    EXPECT_EQ(ui().printDialogCalls, 0);

    QStringList captions;
    // The chooser records its caption and returns the fixture's template. The print then goes
    // ahead, and the choice is stored in the option.
    options->chooseTemplate = [&](const QString& caption, const QString&) {
        captions << caption;
        return std::optional<QString>(sheetTemplate);
    };
    ui().answer(Yes);
    answerPrintDialog();
    click(*form, "bbPrint");
    EXPECT_EQ(captions, QStringList{"Select Service Print Template File"});
    EXPECT_EQ(options->ServiceTemplate, sheetTemplate);
    EXPECT_EQ(printedSheets(), QStringList{"SV0001"});
    expectRestored();
}

// Two copies give two separate beginDoc/endDoc jobs, not one job with two pages.
TEST_F(ServicePrintingTest, EachCopyIsAPrintJobOfItsOwnAndTheDialogsCancelPrintsNothing)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    showOn(service);

    // No dialog answer is queued, so the dialog cancels and the printer log stays empty.
    click(*form, "bbPrint"); // the print dialog is cancelled
    EXPECT_TRUE(context.printer.log.isEmpty());

    answerPrintDialog(2);
    click(*form, "bbPrint");
    EXPECT_EQ(printedSheets(), (QStringList{"SV0001", "SV0001"}));
    EXPECT_EQ(context.printer.log.count("beginDoc"), 2);
    EXPECT_TRUE(ui().messages.empty()) << ui().lastMessage().toStdString();
    expectRestored();
    EXPECT_TRUE(enabled(*form, "bbPrint"));
}

TEST_F(ServicePrintingTest, ThePrintDialogsPreviewDrawsTheSheetThroughTheSameCode)
{
    const int service = addServiceDue("SV0001", acme);
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 1, .price = 2.0});
    showOn(service);
    // With preview on, the dialog draws the sheet on the same printer, so the preview shows up in
    // the log as a job of its own.
    ui().previewInPrintDialog = true;
    answerPrintDialog();
    click(*form, "bbPrint");
    EXPECT_EQ(ui().previewsDrawn, 1);
    EXPECT_EQ(printedSheets(), (QStringList{"SV0001", "SV0001"})); // the preview, then the print
}

TEST_F(ServicePrintingTest, AnAutomaticRunPrintsEveryServiceDueWithoutAsking)
{
    threeServicesDue();
    ui().answer(Yes);
    answerPrintDialog();
    int busyChecks = 0;
    // The hook runs whenever the run pumps events. Outside a run it returns early, so only mid-run
    // calls count.
    ui().onProcessEvents = [&] {
        // While the run goes on, the window stays busy.
        if (!form->printRunning())
            return;
        ++busyChecks;
        EXPECT_TRUE(form->FAutoPrinting);
        EXPECT_FALSE(enabled(*form, "DBNavigator"));
        EXPECT_FALSE(enabled(*form, "bbClose"));
        EXPECT_FALSE(enabled(*form, "bbFindAndPrint"));
        EXPECT_GT(ui().busyDepth, 0);
    };
    click(*form, "bbFindAndPrint");
    // The hook is cleared before busyChecks goes out of scope, because the hook holds a reference
    // to it.
    ui().onProcessEvents = nullptr;
    EXPECT_GT(busyChecks, 0);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Print services between dates automatically ?"});
    EXPECT_EQ(ui().messages.front().buttons, Buttons(Yes | No | Cancel));
    // datesPrompts records each dates prompt, so the test can check that exactly one was asked.
    EXPECT_EQ(datesPrompts, QStringList{"Enter start/end dates for NEXT SERVICE DATE for printing :"});
    EXPECT_EQ(printedSheets(), (QStringList{"SV0001", "SV0002", "SV0003"}));
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "SV0003"); // the last one found stays
    // The ideal date is empty: an automatic run prints the next service date there.
    EXPECT_TRUE(context.printer.log.contains(QRegularExpression(
        "^text \\S+ " + QRegularExpression::escape(formatShortDate(context.clock.today().addDays(3))) + "$")));
    expectRestored();
    EXPECT_TRUE(enabled(*form, "bbNextDate"));
}

TEST_F(ServicePrintingTest, AskingForEachServicePrintsOnlyThoseAnsweredYes)
{
    threeServicesDue();
    // The first No turns down the automatic run. Then No, Yes, No answer SV0001, SV0002 and
    // SV0003, so only SV0002 prints.
    for (Button answer : {No, No, Yes, No})
        ui().answer(answer);
    answerPrintDialog();
    click(*form, "bbFindAndPrint");
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Print services between dates automatically ?", "Print service ?",
                                                "Print service ?", "Print service ?"}));
    EXPECT_EQ(printedSheets(), QStringList{"SV0002"});
    expectRestored();
}

TEST_F(ServicePrintingTest, CancelEndsTheRunAtOnce)
{
    threeServicesDue();
    // No declines the automatic run, Yes prints SV0001 (two copies, so two jobs), and Cancel at
    // SV0002 stops the run. The form is left on SV0002, the service being asked about.
    for (Button answer : {No, Yes, Cancel})
        ui().answer(answer);
    answerPrintDialog(2);
    click(*form, "bbFindAndPrint");
    EXPECT_EQ(ui().messages.size(), 3u);
    EXPECT_EQ(printedSheets(), (QStringList{"SV0001", "SV0001"}));
    EXPECT_EQ(text(*form, "dbedReferenceNumber"), "SV0002");
    expectRestored();

    // Cancel at the first question asks for no dates.
    ui().clear();
    datesPrompts.clear();
    ui().answer(Cancel);
    click(*form, "bbFindAndPrint");
    EXPECT_TRUE(datesPrompts.isEmpty());
    EXPECT_EQ(ui().printDialogCalls, 1);
    expectRestored();
}

TEST_F(ServicePrintingTest, ASheetWhoseTemplateCannotBeOpenedEndsTheRunAndRestoresTheWindow)
{
    threeServicesDue();
    // The template now names a file that is not there. The run must stop at the first sheet with
    // one message and print nothing.
    options->ServiceTemplate = context.path("gone.ptp");
    ui().answer(Yes);
    answerPrintDialog();
    click(*form, "bbFindAndPrint");
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Print services between dates automatically ?",
                                                "Problem with Template File : " + context.path("gone.ptp")}));
    EXPECT_TRUE(context.printer.log.isEmpty());
    expectRestored();
}

} // namespace
} // namespace kelvane::test
