// The example templates that ship with the program: each runs cleanly and
// declares every name its document's printing looks up.
#include "printing/PrintGeometry.h"
#include "printing/TemplateDescription.h"
#include "printing/TemplateInterpreter.h"
#include "support/TestContext.h"
#include "ui/QtPrinter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// One shipped template: its file name, the description line its file declares, and the position
// and font variables its document's printing looks up.
struct ExampleTemplate {
    const char* file;
    const char* description;
    QStringList positions;
    QStringList fonts;
};

class ExampleTemplates : public ::testing::TestWithParam<ExampleTemplate> {};

TEST_P(ExampleTemplates, RunCleanlyAndDeclareWhatTheirDocumentNeeds)
{
    const ExampleTemplate& example = GetParam();
    // KELVANE_EXAMPLES_DIR is pasted in front of "/" as a string literal, so it must be defined as
    // a quoted path.
    const QString file = QStringLiteral(KELVANE_EXAMPLES_DIR "/") + QLatin1String(example.file);
    test::TestContext tc;
    TPositionVariables positions;
    TFontVariables fonts;
    // Starts at -1 so the check below proves the template set it to 0.
    int indexCount = -1;
    ProcessTemplateFile(tc.context, file, positions, indexCount, fonts);

    // Any message the template run shows on the test UI counts as a failure.
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
    EXPECT_EQ(ReadTemplateDescription(file), QLatin1String(example.description));
    EXPECT_EQ(indexCount, 0);
    EXPECT_EQ(tc.printer.orientation(), Orientation::Portrait);
    // The data prints in a regular 10 point face.
    EXPECT_EQ(tc.printer.font(), (TFontSetting{QStringLiteral("Arial"), 10, Regular}));
    // Every named position must exist and be a valid position.
    for (const QString& name : example.positions) {
        TPrintPosition p;
        EXPECT_TRUE(FindPositionVariable(positions, name, p)) << name.toStdString();
        EXPECT_TRUE(IsValidPosition(p)) << name.toStdString();
    }
    for (const QString& name : example.fonts) {
        TFontSetting font;
        EXPECT_TRUE(FindFontVariable(fonts, name, font)) << name.toStdString();
    }
    // Every positions list above includes LineSpacing, so only its Y of 5 mm is checked here.
    TPrintPosition spacing;
    FindPositionVariable(positions, QStringLiteral("LineSpacing"), spacing);
    EXPECT_FLOAT_EQ(spacing.Y, 5.0f);
}

// The four shipped templates, each with its description and the names its document needs.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ExampleTemplates,
    ::testing::Values(
        ExampleTemplate{"service.ptp", "Service sheet, A4 portrait",
                        {"LineSpacing", "PartNumber", "Description", "Quantity", "PriceEach", "TotalPrice", "Customer",
                         "VisitAddress", "InvoiceAddress", "Contact", "PhoneNumber", "ReferenceNumber", "OrderNumber",
                         "Machines", "SerialNumbers", "IdealDate", "AgreedDate", "Instructions", "PartsTotal"},
                        {"ReferenceNumber"}},
        ExampleTemplate{"quote.ptp", "Quotation, A4 portrait",
                        {"DescriptionPos", "PartNumberPos", "QuantityPos", "PriceEachPos", "TotalPricePos",
                         "CustomerAddressPos", "LineSpacing", "DiscountPos", "ReferencePos"},
                        {}},
        ExampleTemplate{"invoice.ptp", "Invoice, A4 portrait",
                        {"DescriptionPos", "PartNumberPos", "QuantityPos", "PriceEachPos", "TotalPricePos",
                         "CustomerAddressPos", "LineSpacing", "DiscountPos", "ReferencePos"},
                        {}},
        ExampleTemplate{"purchase_order.ptp", "Purchase order, A4 portrait",
                        {"LineSpacing", "ItemQuantity", "ItemDescription", "ItemPrice", "SupplierAddress",
                         "ContactTelephone", "Destination", "DateRequired", "ReferenceLeft"},
                        {"ReferenceFont"}}));

// The texts of the PDF's first page with their extent, one entry per line of
// text (words closer than 1 mm are one text), in millimetres.
struct PrintedText {
    // left and right are the horizontal extent and bottom the lower edge measured from the top of
    // the page, all in millimetres.
    QString text;
    double left, right, bottom;
};

// Runs pdftotext -bbox and reads the word boxes from its HTML on standard output, converting
// points to millimetres at 25.4/72 each. Words on the same line join into one text so a value with
// spaces comes back whole, while separate columns stay apart.
std::vector<PrintedText> printedTexts(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    constexpr double mm = 25.4 / 72.0;
    std::vector<PrintedText> texts;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const PrintedText w{m.captured(4), m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                            m.captured(3).toDouble() * mm};
        // Same line means bottoms within 0.3 mm; e.g. a word ending at 50.0 mm joins a word
        // starting at 50.8 mm, but one starting at 51.5 mm begins a new text.
        if (!texts.empty() && std::abs(texts.back().bottom - w.bottom) < 0.3 && w.left - texts.back().right < 1.0) {
            texts.back().text += u' ' + w.text;
            texts.back().right = w.right;
        } else {
            texts.push_back(w);
        }
    }
    return texts;
}

struct ColumnsCase {
    const char* file;
    // The item line's positions, left to right, with how each is printed.
    std::vector<std::pair<const char*, char>> columns; // 'L' left, 'R' right
};

class ExampleTemplateColumns : public ::testing::TestWithParam<ColumnsCase> {};

// The longest values seen in practice fit their columns at the data's 10 point:
// a part number such as GF-PUMP-15/60-XL, a description of 46 characters, a
// quantity of 999, prices and totals in the tens of thousands.
TEST_P(ExampleTemplateColumns, HoldTheLongestValuesWithoutOverlapping)
{
    // Without pdftotext the PDF cannot be measured, so the test is skipped rather than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::TestContext tc;
    // A real QtPrinter aimed at its PDF printer, so the text lands in a file whose layout can be
    // measured.
    QtPrinter printer(tc.ui);
    printer.setCurrentPrinter(printer.pdfPrinterIndex());
    // The context is built by hand so that it carries the real printer rather than the test
    // context's fake, and the printer is given this context's printerOffsets.
    Context context{tc.ui, tc.clock, tc.help, printer, tc.drives, {}, tc.folder(), QString()};
    printer.followOffsets(context.printerOffsets);
    const QString pdf = tc.path(QStringLiteral("example.pdf"));
    printer.setPdfFileName(pdf);
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    ProcessTemplateFile(context, QStringLiteral(KELVANE_EXAMPLES_DIR "/") + QLatin1String(GetParam().file), positions,
                        indexCount, fonts);
    // Long values in column order: part number, description, quantity, price each, discount,
    // total; the service sheet uses only the first four.
    const QStringList values{"GF-PUMP-15/60-XL", "Thermostatic radiator valve 15mm, white finish", "999",
                             "12345.67", "12.5%", "123456.78"};
    // Guards the 46-character description the test is named for.
    ASSERT_EQ(values[1].size(), 46);
    std::vector<double> rows;
    for (size_t i = 0; i < GetParam().columns.size(); ++i) {
        const auto& [name, align] = GetParam().columns[i];
        TPrintPosition p;
        ASSERT_TRUE(FindPositionVariable(positions, QLatin1String(name), p)) << name;
        if (align == 'L')
            PrintTextLeft(printer, context.printerOffsets, p, values[qsizetype(i)]);
        else
            PrintTextRight(printer, context.printerOffsets, p, values[qsizetype(i)]);
        // Each column's Y is kept to find its text on the right line below.
        rows.push_back(p.Y);
    }
    // endDoc finishes the PDF so pdftotext can read it.
    printer.endDoc();
    ASSERT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();

    // Each value is a text of its own, in order, at least 1 mm from the next.
    const std::vector<PrintedText> texts = printedTexts(pdf);
    const PrintedText* previous = nullptr;
    for (size_t i = 0; i < GetParam().columns.size(); ++i) {
        SCOPED_TRACE(GetParam().columns[i].first);
        // A value is found only as a text of its own within 1.5 mm of its row; had it run into its
        // neighbour it would have merged into a longer text.
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const PrintedText& t) {
            return t.text == values[qsizetype(i)] && std::abs(t.bottom - rows[i]) < 1.5;
        });
        ASSERT_NE(found, texts.end()) << "run into its neighbour";
        // Each value must lie between 16 and 194 mm from the page's left edge.
        EXPECT_GE(found->left, 16.0) << "inside the lines' box";
        EXPECT_LE(found->right, 194.0) << "inside the lines' box";
        if (previous) {
            // Texts are compared in the order of the columns list, each at least 1 mm right of the
            // one before.
            EXPECT_GE(found->left - previous->right, 1.0) << previous->text.toStdString();
        }
        previous = &*found;
    }
}

// The service sheet has four item columns, invoice and quote six.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ExampleTemplateColumns,
    ::testing::Values(ColumnsCase{"invoice.ptp",
                                  {{"PartNumberPos", 'R'}, {"DescriptionPos", 'L'}, {"QuantityPos", 'R'},
                                   {"PriceEachPos", 'R'}, {"DiscountPos", 'R'}, {"TotalPricePos", 'R'}}},
                      ColumnsCase{"quote.ptp",
                                  {{"PartNumberPos", 'R'}, {"DescriptionPos", 'L'}, {"QuantityPos", 'R'},
                                   {"PriceEachPos", 'R'}, {"DiscountPos", 'R'}, {"TotalPricePos", 'R'}}},
                      ColumnsCase{"service.ptp",
                                  {{"PartNumber", 'R'}, {"Description", 'L'}, {"Quantity", 'R'}, {"PriceEach", 'R'}}}));

// The service sheet's instructions have room for twelve lines above the parts.
TEST(ExampleServiceSheet, InstructionsHaveRoomForTwelveLines)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::TestContext tc;
    QtPrinter printer(tc.ui);
    printer.setCurrentPrinter(printer.pdfPrinterIndex());
    Context context{tc.ui, tc.clock, tc.help, printer, tc.drives, {}, tc.folder(), QString()};
    printer.followOffsets(context.printerOffsets);
    const QString pdf = tc.path(QStringLiteral("service.pdf"));
    printer.setPdfFileName(pdf);
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    ProcessTemplateFile(context, QStringLiteral(KELVANE_EXAMPLES_DIR "/service.ptp"), positions, indexCount, fonts);
    TPrintPosition line, spacing;
    ASSERT_TRUE(FindPositionVariable(positions, QStringLiteral("Instructions"), line));
    ASSERT_TRUE(FindPositionVariable(positions, QStringLiteral("LineSpacing"), spacing));
    // NextLine moves line down by the spacing after each print, so the twelve lines run down from
    // Instructions.
    for (int i = 1; i <= 12; ++i, NextLine(line, spacing))
        PrintTextLeft(printer, context.printerOffsets, line, QStringLiteral("Instruction %1").arg(i));
    printer.endDoc();

    const std::vector<PrintedText> texts = printedTexts(pdf);
    // Gives the bottom of the first text equal to the given one, or -1 when absent, so the two
    // ASSERT_GT checks catch a missing text before distances are compared.
    auto bottomOf = [&](const QString& text) {
        const auto found =
            std::find_if(texts.begin(), texts.end(), [&](const PrintedText& t) { return t.text == text; });
        return found == texts.end() ? -1.0 : found->bottom;
    };
    ASSERT_GT(bottomOf(QStringLiteral("Instruction 12")), 0);
    // Part No. is printed by the template itself as the heading of the parts.
    ASSERT_GT(bottomOf(QStringLiteral("Part No.")), 0);
    // The heading of the parts is in a box of its own below: 5 mm or more apart.
    EXPECT_LE(bottomOf(QStringLiteral("Instruction 12")) + 5, bottomOf(QStringLiteral("Part No.")) - 4);
}

} // namespace
} // namespace kelvane
