// Printing as a business does, through a system printer: a private CUPS
// spooler with one queue, reached by the program's own printer.
#include "ui/QtPrinter.h"
#include "ui/QtUi.h"

#include "printing/ServiceSheet.h"
#include "printing/TemplateInterpreter.h"
#include "support/PdfWords.h"
#include "support/PrivateSpooler.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kelvane {
namespace {

using test::PrivateSpooler;

class SpoolerPrinting : public ::testing::Test {
protected:
    test::TestContext tc;
    std::unique_ptr<PrivateSpooler> spooler;
    std::unique_ptr<QtPrinter> printer;
    std::unique_ptr<Context> context;

    void SetUp() override
    {
        const QString reason = PrivateSpooler::unavailableReason();
        if (!reason.isEmpty()) {
            if (PrivateSpooler::required())
                FAIL() << reason.toStdString();
            GTEST_SKIP() << reason.toStdString();
        }
        if (!test::havePdfToText())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        // The spooler first: the program finds the printers once, when it makes its printer.
        spooler = std::make_unique<PrivateSpooler>();
        printer = std::make_unique<QtPrinter>(tc.ui);
        context = std::make_unique<Context>(tc.ui, tc.clock, tc.help, *printer, tc.drives, QStringList(),
                                            tc.folder(), QString());
        printer->followOffsets(context->printerOffsets);
    }

    void TearDown() override
    {
        printer.reset(); // ends its job before the spooler goes
        spooler.reset();
    }

    // Runs a template as the document printers do: it begins the job and
    // draws; the caller ends the job.
    void runTemplate(const QByteArray& text)
    {
        const QString ptp = test::writeFile(tc.path(QStringLiteral("sheet.ptp")), text);
        TPositionVariables positions;
        TFontVariables fonts;
        int indexCount = 0;
        ProcessTemplateFile(*context, ptp, positions, indexCount, fonts);
    }

    QString job(int number) const { return PrivateSpooler::queueName() + u'-' + QString::number(number); }
};

TEST_F(SpoolerPrinting, OffersTheQueueAsTheDefaultPrinterBesideThePdfPrinter)
{
    // The printers the print dialog offers and the document windows count.
    EXPECT_EQ(printer->printerNames(), (QStringList{PrivateSpooler::queueName(), QtPrinter::pdfPrinterName()}));
    EXPECT_EQ(printer->currentPrinter(), 0);
    EXPECT_FALSE(printer->isPdfPrinter());
}

TEST_F(SpoolerPrinting, TemplateTextsLandAtTheirMillimetresOnThePaper)
{
    // The user sets the offsets to where the printer's printable area begins.
    const QPageLayout layout = printer->qprinter().pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    context->printerOffsets = {static_cast<float>(printable.left()), static_cast<float>(printable.top())};
    runTemplate("SF 12 0 Arial\n"
                "TL 30 50 LeftWord\n"
                "TC 105 80 CentreWord\n"
                "TR 180 110 RightWord\n"
                "SF 10 1 Times New Roman\n"
                "TL 20.5 200.25 SerifLeft\n"
                "TR 190 280 FootRight\n");
    ASSERT_TRUE(printer->printing());
    printer->endDoc();
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
    spooler->waitUntilIdle();
    ASSERT_EQ(spooler->completedJobs(), QStringList{job(1)});
    EXPECT_EQ(spooler->printedPages().value(job(1)), 1);

    const std::map<QString, test::WordBox> boxes = test::wordBoxes(spooler->outputFile());
    struct Expected {
        const char* word;
        char align;
        double x, y;
    };
    for (const Expected& e : {Expected{"LeftWord", 'L', 30, 50}, Expected{"CentreWord", 'C', 105, 80},
                              Expected{"RightWord", 'R', 180, 110}, Expected{"SerifLeft", 'L', 20.5, 200.25},
                              Expected{"FootRight", 'R', 190, 280}}) {
        SCOPED_TRACE(e.word);
        const auto found = boxes.find(QString::fromLatin1(e.word));
        ASSERT_NE(found, boxes.end());
        const test::WordBox& box = found->second;
        const double x = e.align == 'L' ? box.left : e.align == 'R' ? box.right : (box.left + box.right) / 2;
        EXPECT_NEAR(x, e.x, 0.5);
        EXPECT_NEAR(box.bottom, e.y, 0.5);
    }
}

TEST_F(SpoolerPrinting, EachCopyChosenInThePrintDialogIsAJobOfItsOwn)
{
    // The user keeps the queue and asks for three copies in the print dialog.
    QtUi ui;
    QStringList offered;
    QString chosen;
    QTimer robot;
    QObject::connect(&robot, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        auto* names = dialog->findChild<QComboBox*>(QStringLiteral("cbPrinter"));
        for (int i = 0; i < names->count(); ++i)
            offered << names->itemText(i);
        chosen = names->currentText();
        dialog->findChild<QSpinBox*>(QStringLiteral("seCopies"))->setValue(3);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK"))
                button->click();
        robot.stop();
    });
    robot.start(0);
    const std::optional<PrintChoice> choice = ui.printDialog(*printer);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(offered, (QStringList{PrivateSpooler::queueName(), QtPrinter::pdfPrinterName()}));
    EXPECT_EQ(chosen, PrivateSpooler::queueName());
    EXPECT_EQ(choice->copies, 3);
    EXPECT_EQ(printer->copies(), 3);

    // The document printers print each copy as a job of its own.
    for (int copy = 0; copy < printer->copies(); ++copy) {
        runTemplate("SF 12 0 Arial\nTL 30 50 Copy\n");
        printer->endDoc();
    }
    spooler->waitUntilIdle();
    // Three jobs of one page each: the spooler was not also asked for copies.
    EXPECT_EQ(spooler->completedJobs(), (QStringList{job(1), job(2), job(3)}));
    const QMap<QString, int> expectedPages{{job(1), 1}, {job(2), 1}, {job(3), 1}};
    EXPECT_EQ(spooler->printedPages(), expectedPages);
}

TEST_F(SpoolerPrinting, ALongServiceSheetIsOneJobOfSeveralPagesACopy)
{
    // Forty items from 144 mm, 5 mm apart: the foot of the printable area
    // sends the last of them to a second page.
    ServiceSheet sheet;
    sheet.reference = QStringLiteral("SV0001");
    for (int i = 1; i <= 40; ++i)
        sheet.items.push_back({QStringLiteral("P%1").arg(i), QStringLiteral("Part"), 1, 1.0});
    const QString ptp = test::writeFile(tc.path(QStringLiteral("service.ptp")), QByteArray(
        "SF 10 0 Arial\nTL 15 25 SHEET\nPV 0 5 LineSpacing\nPV 45 144 PartNumber\nPV 51 144 Description\n"
        "PV 138 144 Quantity\nPV 163 144 PriceEach\nPV 192 144 TotalPrice\n"));
    for (int copy = 0; copy < 2; ++copy)
        ASSERT_TRUE(PrintServiceSheet(*context, ptp, sheet, false));
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
    spooler->waitUntilIdle();
    EXPECT_EQ(spooler->completedJobs(), (QStringList{job(1), job(2)}));
    const QMap<QString, int> expectedPages{{job(1), 2}, {job(2), 2}};
    EXPECT_EQ(spooler->printedPages(), expectedPages);
}

TEST_F(SpoolerPrinting, AnAbortedJobNeverReachesTheSpooler)
{
    runTemplate("SF 12 0 Arial\nTL 30 50 Aborted\n");
    ASSERT_TRUE(printer->printing());
    printer->abortDoc();
    EXPECT_FALSE(printer->printing());
    // A job printed afterwards is the spooler's first and only one.
    runTemplate("SF 12 0 Arial\nTL 30 50 Printed\n");
    printer->endDoc();
    spooler->waitUntilIdle();
    EXPECT_EQ(spooler->allJobs(), QStringList{job(1)});
    EXPECT_EQ(spooler->completedJobs(), QStringList{job(1)});
    const std::map<QString, test::WordBox> boxes = test::wordBoxes(spooler->outputFile());
    EXPECT_EQ(boxes.count(QStringLiteral("Printed")), 1u);
    EXPECT_EQ(boxes.count(QStringLiteral("Aborted")), 0u);
}

TEST_F(SpoolerPrinting, AJobTheSpoolerRefusesIsReported)
{
    spooler->refuseJobs();
    runTemplate("SF 12 0 Arial\nTL 30 50 Refused\n");
    printer->endDoc();
    EXPECT_FALSE(printer->printing());
    ASSERT_EQ(tc.ui.messages.size(), 1u);
    const QString text = tc.ui.lastMessage();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The printer kelvane-test did not take the print job.\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("not accepting jobs"))) << text.toStdString();
    EXPECT_TRUE(spooler->allJobs().isEmpty());
}

} // namespace
} // namespace kelvane
