// Real output: service sheets printed from the database through the example
// service template on the PDF printer, read back with pdftotext -bbox.
#include "DocumentsFixture.h"

#include "documents/ServicePrinting.h"
#include "support/PdfWords.h"
#include "ui/QtPrinter.h"

#include <cmath>

namespace kelvane::test {
namespace {

// Prints to a real PDF file and reads the words back with their boxes. Positions are checked in
// millimetres against the example template.
class ServiceSheetPdfTest : public DocumentsFixture {
protected:
    void SetUp() override
    {
        // The skip comes before the base SetUp, so nothing is set up when the tool is missing.
        if (!havePdfToText())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        DocumentsFixture::SetUp();
        // The PDF printer follows pdfContext's printer offsets, so the positions it writes line up
        // with the template's millimetres.
        printer.setCurrentPrinter(printer.pdfPrinterIndex());
        printer.setPdfFileName(pdf);
        printer.followOffsets(pdfContext.printerOffsets);
        // The address holds a CR LF line break, as a multi-line field stored in the table would.
        const int company = addCompany(*tables, {.name = "Acme", .address = "1 High St\r\nLeeds", .postCode = "LS1 1AA"});
        supplier = addSupplier(*tables, {.name = "Ferris"});
        // Labour is 1.5 at 26.00, which the first test expects as a 39.00 line.
        service = addRow(tables->Services, {{"Company_Index", company},
                                            {"Reference_Number", "SV0042"},
                                            {"Labour_Rate", 26.0},
                                            {"Labour_Quantity", 1.5}});
    }

    // Prints the service through the example template, as the window does.
    bool printSheet()
    {
        // The service row is located and the item list is filtered to it before printing, because
        // the print reads the current row and its filtered items.
        EXPECT_TRUE(tables->Services.locate("Service_Index", service));
        tables->FilterItemList(tables->ServiceItemsList, service);
        return PrintDisplayedService(pdfContext, *tables, QStringLiteral(KELVANE_EXAMPLES_DIR "/service.ptp"), false);
    }

    enum class Align { Left, Right };
    // Whether the page has the word with its left (or right) edge at x and its
    // bottom at y, in millimetres, within half a millimetre.
    static bool hasWordAt(const std::vector<PdfWord>& page, const QString& text, Align align, double x, double y)
    {
        // Returns on the first word whose text matches and whose chosen edge and bottom are each
        // within 0.5 mm. For example, a right edge at 49.3 passes for x = 49.
        for (const PdfWord& word : page) {
            const double edge = align == Align::Left ? word.box.left : word.box.right;
            if (word.text == text && std::abs(edge - x) < 0.5 && std::abs(word.box.bottom - y) < 0.5)
                return true;
        }
        return false;
    }
    static int countWord(const std::vector<PdfWord>& page, const QString& text)
    {
        return int(std::count_if(page.begin(), page.end(), [&](const PdfWord& w) { return w.text == text; }));
    }

    // The printer is declared before pdfContext because pdfContext holds a reference to it, and
    // members are built in declaration order.
    QtPrinter printer{context.ui};
    Context pdfContext{context.ui, context.clock, context.help, printer, context.drives, {}, context.folder(), QString()};
    QString pdf = context.path("sheet.pdf");
    int supplier = 0;
    int service = 0;
};

TEST_F(ServiceSheetPdfTest, ItemColumnsLabourAndTheTotalLandAtTheTemplatesPositions)
{
    const int valve = addPart(*tables, {.number = "AB123", .description = "Valve", .supplier = supplier, .stock = 5});
    const int washer = addPart(*tables, {.number = "WS-1", .description = "Washer", .supplier = supplier, .stock = 5});
    addServiceItem(*tables, {.service = service, .part = valve, .quantity = 2, .price = 10.5});
    addServiceItem(*tables, {.service = service, .part = washer, .quantity = 1, .price = 3.0});
    // Totals: 2 x 10.50 = 21.00, 1 x 3.00 = 3.00, labour 1.5 x 26.00 = 39.00, so the sheet total
    // is 63.00.
    ASSERT_TRUE(printSheet());
    EXPECT_TRUE(context.ui.messages.empty()) << context.ui.lastMessage().toStdString();

    const auto pages = pageWords(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages.front();
    struct Expected {
        const char* word;
        Align align;
        double x, y;
    };
    // The example template: part number right at 49 mm, description left at
    // 55, quantity right at 141, price right at 165, total right at 192; the
    // first line at 193 mm, 5 mm a line; the total at 192, 268.5.
    for (const Expected& e : {
             Expected{"AB123", Align::Right, 49, 193}, Expected{"Valve", Align::Left, 55, 193},
             Expected{"2", Align::Right, 141, 193}, Expected{"10.50", Align::Right, 165, 193},
             Expected{"21.00", Align::Right, 192, 193},
             Expected{"WS-1", Align::Right, 49, 198}, Expected{"Washer", Align::Left, 55, 198},
             Expected{"1", Align::Right, 141, 198}, Expected{"3.00", Align::Right, 165, 198},
             Expected{"3.00", Align::Right, 192, 198},
             Expected{"LABOUR", Align::Left, 55, 203}, Expected{"1.5", Align::Right, 141, 203},
             Expected{"26.00", Align::Right, 165, 203}, Expected{"39.00", Align::Right, 192, 203},
             Expected{"63.00", Align::Right, 192, 268.5}, Expected{"SV0042", Align::Left, 44, 86},
             Expected{"Acme", Align::Left, 44, 51}})
        EXPECT_TRUE(hasWordAt(page, QString::fromLatin1(e.word), e.align, e.x, e.y)) << e.word;
}

TEST_F(ServiceSheetPdfTest, EightyItemsContinueOnFurtherPagesThatRepeatTheTemplate)
{
    for (int i = 1; i <= 80; ++i) {
        // Part numbers are zero-padded to three digits, P001 to P080, so each is four characters
        // long.
        const int part = addPart(*tables, {.number = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                                           .description = "Part",
                                           .supplier = supplier,
                                           .stock = 1});
        addServiceItem(*tables, {.service = service, .part = part, .quantity = 1, .price = 1.0});
    }
    ASSERT_TRUE(printSheet());

    // 14 lines fit between 193 mm and the template's foot of the items at
    // 260 mm, above the total box: six pages.
    const auto pages = pageWords(pdf);
    // 80 items at 14 a page fill five pages (70 items), and the last 10 go on a sixth.
    ASSERT_EQ(pages.size(), 6u);
    for (const auto& page : pages) {
        EXPECT_EQ(countWord(page, "SHEET"), 1); // the template's heading on every page
        EXPECT_EQ(countWord(page, "INSTRUCTIONS"), 1);
        for (const PdfWord& word : page) {
            // The description "Part" also passes this filter. It sits on its item's line, so the
            // bound still holds.
            if (word.text.startsWith(QLatin1Char('P')) && word.text.size() == 4) {
                EXPECT_LE(word.box.bottom, 260.5) << word.text.toStdString();
            }
        }
    }
    EXPECT_TRUE(hasWordAt(pages[0], "P001", Align::Right, 49, 193));
    // The 14th line is at 193 + 13 x 5 = 258 mm, the last that fits above 260.
    EXPECT_TRUE(hasWordAt(pages[0], "P014", Align::Right, 49, 258));
    EXPECT_TRUE(hasWordAt(pages[1], "P015", Align::Right, 49, 193));
    EXPECT_TRUE(hasWordAt(pages[5], "P071", Align::Right, 49, 193));
    // P080 is the 10th line on page six, at 193 + 9 x 5 = 238 mm, and labour follows at 243.
    EXPECT_TRUE(hasWordAt(pages[5], "P080", Align::Right, 49, 238));
    EXPECT_TRUE(hasWordAt(pages[5], "LABOUR", Align::Left, 55, 243));
    // The total is 80 x 1.00 + 39.00 labour = 119.00.
    EXPECT_TRUE(hasWordAt(pages[5], "119.00", Align::Right, 192, 268.5));
    EXPECT_EQ(countWord(pages[4], "119.00"), 0) << "the total is printed once, on the last page";
    int items = 0;
    for (const auto& page : pages)
        for (const PdfWord& word : page)
            items += word.text.startsWith(QLatin1Char('P')) && word.text.size() == 4 && word.text[1].isDigit();
    EXPECT_EQ(items, 80);
}

} // namespace
} // namespace kelvane::test
