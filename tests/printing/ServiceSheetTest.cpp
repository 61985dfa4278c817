// The service sheet: where each part of a service lands on the page, the
// labour line and the total, the dates of an automatic run, and the pages a
// long sheet continues on.
#include "printing/ServiceSheet.h"

#include "printing/DocumentPages.h"
#include "printing/PrintGeometry.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <optional>

namespace kelvane {
namespace {

// A text as the recording printer drew it: on which page, where.
struct Drawn {
    // Page number, counted from 1.
    int page;
    QString text;
    int left, right, bottom; // dots
};

// Prints a sheet through the test context's recording printer and reads back what was drawn from
// its log.
class ServiceSheetTest : public ::testing::Test {
protected:
    // Every text drawn, in order, with its page (first page 1).
    std::vector<Drawn> drawn() const
    {
        std::vector<Drawn> all;
        int page = 1;
        for (const QString& entry : tc.printer.log) {
            // A newPage entry raises the page number for the texts logged after it.
            if (entry == QLatin1String("newPage"))
                ++page;
            if (!entry.startsWith(QLatin1String("text ")))
                continue;
            // mid(5) drops the "text " prefix. The first field is left,top,right,bottom, and
            // section(u' ', 1) keeps the rest, spaces included, as the text.
            const QString rest = entry.mid(5);
            const QStringList box = rest.section(u' ', 0, 0).split(u',');
            // Fields 0, 2 and 3 of the box are left, right and bottom; top is not used.
            all.push_back({page, rest.section(u' ', 1), box[0].toInt(), box[2].toInt(), box[3].toInt()});
        }
        return all;
    }
    // The texts drawn, without the template's own.
    QStringList texts() const
    {
        QStringList list;
        for (const Drawn& d : drawn())
            if (!d.text.startsWith(QLatin1String("SHEET")))
                list << d.text;
        return list;
    }
    // The one text drawn with that content.
    std::optional<Drawn> find(const QString& text) const
    {
        // A second match fails the test but the search goes on, and the last match is returned.
        std::optional<Drawn> found;
        for (const Drawn& d : drawn())
            if (d.text == text) {
                EXPECT_FALSE(found.has_value()) << "drawn twice: " << text.toStdString();
                found = d;
            }
        return found;
    }
    // Expected positions go through the same conversion and the context's offsets, so they compare
    // in dots with what was drawn.
    int x(float millimetres) const { return MillimetresToPixelsX(tc.printer, tc.context.printerOffsets, millimetres); }
    int y(float millimetres) const { return MillimetresToPixelsY(tc.printer, tc.context.printerOffsets, millimetres); }
    // Expects the text left-aligned (or right-aligned) at (x, y) millimetres.
    void expectLeft(const QString& text, float xmm, float ymm, int page = 1) const
    {
        const auto d = find(text);
        // ASSERT here only leaves this helper; the calling test carries on.
        ASSERT_TRUE(d.has_value()) << text.toStdString();
        EXPECT_EQ(d->left, x(xmm)) << text.toStdString();
        EXPECT_EQ(d->bottom, y(ymm)) << text.toStdString();
        EXPECT_EQ(d->page, page) << text.toStdString();
    }
    void expectRight(const QString& text, float xmm, float ymm, int page = 1) const
    {
        const auto d = find(text);
        ASSERT_TRUE(d.has_value()) << text.toStdString();
        EXPECT_EQ(d->right, x(xmm)) << text.toStdString();
        EXPECT_EQ(d->bottom, y(ymm)) << text.toStdString();
        EXPECT_EQ(d->page, page) << text.toStdString();
    }

    QString writeTemplate(const QByteArray& body) { return test::writeFile(tc.path("service.ptp"), body); }
    QString fullTemplate()
    {
        // The 5 mm y of LineSpacing is the step between lines. FV gives the reference number its
        // own 14 pt font with style 1.
        return writeTemplate("TL 10 10 SHEET\n"
                             "PV 0 5 LineSpacing\n"
                             "PV 40 100 PartNumber\n"
                             "PV 50 100 Description\n"
                             "PV 120 100 Quantity\n"
                             "PV 150 100 PriceEach\n"
                             "PV 180 100 TotalPrice\n"
                             "PV 180 250 PartsTotal\n"
                             "PV 20 30 Customer\n"
                             "PV 20 35 VisitAddress\n"
                             "PV 20 40 InvoiceAddress\n"
                             "PV 20 45 Contact\n"
                             "PV 20 50 PhoneNumber\n"
                             "PV 120 30 ReferenceNumber\n"
                             "PV 120 35 OrderNumber\n"
                             "PV 120 40 Machines\n"
                             "PV 120 45 SerialNumbers\n"
                             "PV 120 50 IdealDate\n"
                             "PV 120 55 AgreedDate\n"
                             "PV 20 70 Instructions\n"
                             "FV 14 1 Times New Roman, ReferenceNumber\n");
    }
    // Returns PrintServiceSheet's result; automatic selects the date handling for automatic runs
    // tested below.
    bool print(const QString& ptp, bool automatic = false)
    {
        return PrintServiceSheet(tc.context, ptp, sheet, automatic);
    }

    test::TestContext tc;
    // Two items plus 1.5 hours at 26 give known sums, and the empty middle instruction tests how
    // blank lines are handled.
    ServiceSheet sheet{
        .customer = "Acme Heating",
        .visitAddress = {"1 High St", "Leeds"},
        .postCode = "LS1 1AA",
        .invoiceAddress = {"PO Box 7", "Leeds LS2 2BB"},
        .contact = "Ann Smith",
        .phoneNumber = "0113 496 0001",
        .reference = "SV0007",
        .orderNumber = "PO-55",
        .machines = "Boiler",
        .serialNumbers = "X1",
        .idealDate = "18/05/2026",
        .agreedDate = "17/05/2026",
        .nextServiceDate = "01/06/2026",
        .instructions = {"Bleed radiators", "", "Check pump"},
        .labourRate = "26",
        .labourQuantity = "1.5",
        .items = {{"AB123", "Gate valve", 2, 10.5}, {"CP-6M", "Circulating pump", 1, 3}},
    };
};

TEST_F(ServiceSheetTest, PrintsItemsLabourAndTheTotalAtTheTemplatesPositions)
{
    ASSERT_TRUE(print(fullTemplate()));
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
    EXPECT_EQ(tc.printer.log.count("beginDoc"), 1);
    EXPECT_EQ(tc.printer.log.last(), "endDoc");
    // Lines step 5 mm from 100: the items at 100 and 105, and labour at 110.
    expectRight("AB123", 40, 100);
    expectLeft("Gate valve", 50, 100);
    expectRight("2", 120, 100);
    expectRight("10.50", 150, 100);
    // 2 × 10.50 = 21.00 and 1.5 × 26 = 39.00. The total at PartsTotal is 21.00 + 3.00 + 39.00 =
    // 63.00.
    expectRight("21.00", 180, 100);
    expectRight("CP-6M", 40, 105);
    expectLeft("Circulating pump", 50, 105);
    expectLeft("LABOUR", 50, 110);
    expectRight("1.5", 120, 110);
    expectRight("26.00", 150, 110);
    expectRight("39.00", 180, 110);
    expectRight("63.00", 180, 250);
    // The second line's price and total are both 3.00.
    std::vector<int> threes;
    for (const Drawn& d : drawn())
        if (d.text == "3.00") {
            threes.push_back(d.right);
            EXPECT_EQ(d.bottom, y(105));
        }
    // Each line draws its price before its total, so the first 3.00 is at PriceEach's x and the
    // second at TotalPrice's.
    EXPECT_EQ(threes, (std::vector<int>{x(150), x(180)}));
}

TEST_F(ServiceSheetTest, PrintsTheCustomerAndServiceDetailsWhereTheTemplateHasThem)
{
    ASSERT_TRUE(print(fullTemplate()));
    expectLeft("Acme Heating", 20, 30);
    // The visit address lines and the post code are joined with single spaces. Each invoice
    // address line is followed by a space, which leaves one at the end.
    expectLeft("1 High St Leeds LS1 1AA", 20, 35);
    expectLeft("PO Box 7 Leeds LS2 2BB ", 20, 40);
    expectLeft("Ann Smith", 20, 45);
    expectLeft("0113 496 0001", 20, 50);
    expectLeft("SV0007", 120, 30);
    expectLeft("PO-55", 120, 35);
    expectLeft("Boiler", 120, 40);
    expectLeft("X1", 120, 45);
    expectLeft("18/05/2026", 120, 50);
    expectLeft("17/05/2026", 120, 55);
    expectLeft("Bleed radiators", 20, 70);
    expectLeft("Check pump", 20, 80); // the empty line takes its own line
    // Only the reference is in the reference font.
    for (const auto& text : tc.printer.texts) {
        const bool reference = text.text == "SV0007";
        // Each recorded text carries the font it was drawn in.
        EXPECT_EQ(text.font.Name == "Times New Roman", reference) << text.text.toStdString();
    }
    // After the reference, the printer is back in the face used for the other texts.
    EXPECT_EQ(tc.printer.font().Name, "Arial");
}

TEST_F(ServiceSheetTest, LeavesOutWhatTheTemplateDoesNotNameAndWarnsOfRequiredPositions)
{
    // This template has no PV for Description and names none of the customer fields.
    ASSERT_TRUE(print(writeTemplate("TL 10 10 SHEET\nPV 0 5 LineSpacing\nPV 40 100 PartNumber\nPV 120 100 Quantity\n"
                                    "PV 150 100 PriceEach\nPV 180 100 TotalPrice\n")));
    // Only Description is warned of; the customer fields and PartsTotal are left out without a
    // message.
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{"Error could not find PV : Description"});
    // Each item line draws quantity, description, part, price and total in that order. The labour
    // line draws LABOUR, the hours, the rate and its total.
    EXPECT_EQ(texts(), (QStringList{"2", "Gate valve", "AB123", "10.50", "21.00", "1", "Circulating pump", "CP-6M",
                                    "3.00", "3.00", "LABOUR", "1.5", "26.00", "39.00"}));
    // Descriptions go to (0, 0), and so do the following lines' (the missing
    // position still steps down).
    expectLeft("Gate valve", 0, 0);
    // LABOUR is the third line, so its y is 0 + 2 × 5 = 10 mm.
    expectLeft("LABOUR", 0, 10);
}

TEST_F(ServiceSheetTest, ATemplateWithoutPositionsWarnsOfEachRequiredOneAndPrintsThereAtTheCorner)
{
    ASSERT_TRUE(print(writeTemplate("TL 10 10 SHEET\n")));
    // The six required positions are warned of in this order. With no LineSpacing, every line
    // stays at the corner.
    EXPECT_EQ(tc.ui.messageTexts(),
              (QStringList{"Error could not find PV : LineSpacing", "Error could not find PV : PartNumber",
                           "Error could not find PV : Description", "Error could not find PV : Quantity",
                           "Error could not find PV : PriceEach", "Error could not find PV : TotalPrice"}));
    EXPECT_FALSE(find("Acme Heating").has_value());
    expectLeft("LABOUR", 0, 0);
    EXPECT_EQ(tc.printer.log.last(), "endDoc");
}

TEST_F(ServiceSheetTest, NoLabourLineWithoutHoursAndRateAndTheTotalIsTheItemsAlone)
{
    // Rate and hours pairs in which one value is zero, empty or not a number.
    const std::pair<QString, QString> cases[] = {{"26", "0"}, {"0", "1.5"}, {"", "1.5"}, {"26", "abc"}};
    for (const auto& [rate, hours] : cases) {
        // Clear the log so that find sees only this run.
        tc.printer.log.clear();
        sheet.labourRate = rate;
        sheet.labourQuantity = hours;
        ASSERT_TRUE(print(fullTemplate()));
        EXPECT_FALSE(find("LABOUR").has_value()) << rate.toStdString() << " " << hours.toStdString();
        // Without labour, the total is 21.00 + 3.00 = 24.00.
        expectRight("24.00", 180, 250);
    }
}

TEST_F(ServiceSheetTest, AnAutomaticRunLeavesOffDatesMoreThanTwoWeeksBeforeTheNextService)
{
    struct Case {
        QString next, ideal, agreed;
        std::optional<QString> printedIdeal, printedAgreed;
    };
    // An ideal date 14 days before the next service is kept, and an agreed date 15 days before is
    // dropped. An empty or unparsable ideal date takes the next service date. With no next service
    // date, or one that is not a real calendar day, neither date is given.
    const Case cases[] = {
        {"01/06/2026", "18/05/2026", "17/05/2026", "18/05/2026", std::nullopt},
        {"01/06/2026", "", "20/05/2026", "01/06/2026", "20/05/2026"},
        {"01/06/2026", "not a date", "", "01/06/2026", std::nullopt},
        {"", "18/05/2026", "17/05/2026", std::nullopt, std::nullopt},
        {"31/02/2026", "18/05/2026", "17/05/2026", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next.toStdString() + " " + c.ideal.toStdString() + " " + c.agreed.toStdString());
        sheet.nextServiceDate = c.next;
        sheet.idealDate = c.ideal;
        sheet.agreedDate = c.agreed;
        const ServiceSheetDates dates = AutomaticRunDates(sheet);
        EXPECT_EQ(dates.ideal, c.printedIdeal);
        EXPECT_EQ(dates.agreed, c.printedAgreed);
    }

    sheet.instructions = {"Service the boiler"};
    sheet.nextServiceDate = "01/06/2026";
    sheet.idealDate = "";
    sheet.agreedDate = "01/01/2026";
    ASSERT_TRUE(print(fullTemplate(), true));
    // The empty ideal date is replaced by the next service date at IdealDate's position.
    expectLeft("01/06/2026", 120, 50);
    // No text may sit on AgreedDate's row, which nothing else in this template uses.
    for (const Drawn& d : drawn())
        EXPECT_NE(d.bottom, y(55)) << "nothing at AgreedDate";

    // A normal print takes both dates as they are, empty included.
    tc.printer.log.clear();
    ASSERT_TRUE(print(fullTemplate(), false));
    expectLeft("01/01/2026", 120, 55);
    // The empty ideal date is still drawn, as an empty text.
    expectLeft("", 120, 50);
}

TEST_F(ServiceSheetTest, ATemplateThatBeginsNoPrintJobPrintsNothing)
{
    // An unreadable template returns false with one message and never begins a job.
    ASSERT_FALSE(print(tc.path("missing.ptp")));
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{"Problem with Template File : " + tc.path("missing.ptp")});
    EXPECT_TRUE(tc.printer.log.isEmpty());

    tc.ui.clear();
    // A template of positions alone begins no job: the print returns false with no message and no
    // log entry.
    ASSERT_FALSE(print(writeTemplate("PV 0 5 LineSpacing\nPV 40 100 PartNumber\n")));
    EXPECT_TRUE(tc.ui.messages.empty());
    EXPECT_TRUE(tc.printer.log.isEmpty());

    // When beginDoc fails, the print returns false and no job stays open.
    tc.printer.failBeginDoc = true;
    ASSERT_FALSE(print(fullTemplate()));
    EXPECT_FALSE(tc.printer.printing());
}

TEST_F(ServiceSheetTest, PositionsFarOffThePaperPrintNothingThere)
{
    // A spacing of 1e30 mm and a customer x of 1e30 mm lie far outside the 32-bit dot range.
    ASSERT_TRUE(print(writeTemplate("TL 10 10 SHEET\nPV 0 1e30 LineSpacing\nPV 40 100 PartNumber\n"
                                    "PV 50 100 Description\nPV 120 100 Quantity\nPV 150 100 PriceEach\n"
                                    "PV 180 100 TotalPrice\nPV 1e30 20 Customer\n")));
    // The first item line comes before any step by the spacing, so it still prints. The customer
    // is skipped and the job ends normally.
    expectRight("AB123", 40, 100);
    EXPECT_FALSE(find("Acme Heating").has_value());
    EXPECT_EQ(tc.printer.log.last(), "endDoc");
}

TEST_F(ServiceSheetTest, ItemLinesPastTheFootOfThePageContinueOnANewPageWithTheTemplateAgain)
{
    // 7016 dots of printable area at 600 dpi from a 3 mm offset: lines down
    // to 300 mm fit. Lines from 280 mm, 5 mm apart: 5 a page.
    const QString ptp = writeTemplate("TL 10 10 SHEET\nPV 0 5 LineSpacing\nPV 40 280 PartNumber\n"
                                      "PV 50 280 Description\nPV 120 280 Quantity\nPV 150 280 PriceEach\n"
                                      "PV 180 280 TotalPrice\nPV 180 20 PartsTotal\n");
    sheet.items.clear();
    for (int i = 1; i <= 12; ++i)
        sheet.items.push_back({QStringLiteral("P%1").arg(i), QStringLiteral("Part %1").arg(i), 1, 1.0});
    ASSERT_TRUE(print(ptp));
    // Two page breaks make three pages, all within one job.
    EXPECT_EQ(tc.printer.log.count("newPage"), 2);
    EXPECT_EQ(tc.printer.log.count("beginDoc"), 1);
    std::vector<int> sheets;
    for (const Drawn& d : drawn())
        if (d.text == "SHEET")
            sheets.push_back(d.page);
    // The template is drawn again on each new page.
    EXPECT_EQ(sheets, (std::vector<int>{1, 2, 3}));
    expectRight("P1", 40, 280, 1);
    // The lines fall at 280, 285, 290, 295 and 300, so the fifth lands exactly on 300 mm.
    expectRight("P5", 40, 300, 1);
    // The next line would fall at 305 mm, so it starts page 2 back at 280.
    expectRight("P6", 40, 280, 2);
    expectRight("P11", 40, 280, 3);
    expectRight("P12", 40, 285, 3);
    expectLeft("LABOUR", 50, 290, 3);
    // Twelve parts at 1.00 plus 39.00 of labour give 51.00, printed at PartsTotal on the last
    // page.
    expectRight("51.00", 180, 20, 3);
}

TEST_F(ServiceSheetTest, TheLabourLineStartsANewPageWhenItFallsBelowTheFoot)
{
    // With 10 mm spacing from 290, the second item is at 300 and labour would fall at 310.
    const QString ptp = writeTemplate("TL 10 10 SHEET\nPV 0 10 LineSpacing\nPV 40 290 PartNumber\n"
                                      "PV 50 290 Description\nPV 120 290 Quantity\nPV 150 290 PriceEach\n"
                                      "PV 180 290 TotalPrice\n");
    ASSERT_TRUE(print(ptp));
    expectRight("AB123", 40, 290, 1);
    expectRight("CP-6M", 40, 300, 1);
    // Labour continues on a new page at the item lines' starting position.
    expectLeft("LABOUR", 50, 290, 2);
}

TEST_F(ServiceSheetTest, InstructionsPastTheFootContinueFromTheirPositionOnANewPage)
{
    sheet.items.clear();
    sheet.labourQuantity.clear();
    // With no items and no labour, only the instructions can overflow.
    sheet.instructions = {"one", "two", "three"};
    ASSERT_TRUE(print(writeTemplate("TL 10 10 SHEET\nPV 0 6 LineSpacing\nPV 40 100 PartNumber\n"
                                    "PV 50 100 Description\nPV 120 100 Quantity\nPV 150 100 PriceEach\n"
                                    "PV 180 100 TotalPrice\nPV 20 290 Instructions\n")));
    expectLeft("one", 20, 290, 1);
    expectLeft("two", 20, 296, 1);
    // 302 mm is past the foot, so the third instruction restarts at 290 on page 2.
    expectLeft("three", 20, 290, 2);
}

TEST_F(ServiceSheetTest, ASheetThatFitsMakesNoSecondPage)
{
    ASSERT_TRUE(print(fullTemplate()));
    EXPECT_EQ(tc.printer.log.count("newPage"), 0);
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

TEST(MemoLines, SplitsAtEveryLineEndAndKeepsEmptyLines)
{
    // Lines end at CRLF, LF or CR. A final line end adds no empty line, an empty text gives no
    // lines, and a lone CRLF gives one empty line.
    const std::pair<QString, QStringList> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\n\r\nthree", {"one", "", "three"}},
        {"one\ntwo\rthree", {"one", "two", "three"}},
        {"\r\n", {""}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(MemoLines(text), lines) << text.toStdString();
}

} // namespace
} // namespace kelvane
