// The example templates that ship with the program: each runs cleanly and
// declares every name its document's printing looks up.
#include "printing/TemplateDescription.h"
#include "printing/TemplateInterpreter.h"
#include "support/TestContext.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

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
    const QString file = QStringLiteral(KELVANE_EXAMPLES_DIR "/") + QLatin1String(example.file);
    test::TestContext tc;
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = -1;
    ProcessTemplateFile(tc.context, file, positions, indexCount, fonts);

    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
    EXPECT_EQ(ReadTemplateDescription(file), QLatin1String(example.description));
    EXPECT_EQ(indexCount, 0);
    EXPECT_EQ(tc.printer.orientation(), Orientation::Portrait);
    // The data prints in a regular 10 point face.
    EXPECT_EQ(tc.printer.font(), (TFontSetting{QStringLiteral("Arial"), 10, Regular}));
    for (const QString& name : example.positions) {
        TPrintPosition p;
        EXPECT_TRUE(FindPositionVariable(positions, name, p)) << name.toStdString();
        EXPECT_TRUE(IsValidPosition(p)) << name.toStdString();
    }
    for (const QString& name : example.fonts) {
        TFontSetting font;
        EXPECT_TRUE(FindFontVariable(fonts, name, font)) << name.toStdString();
    }
    TPrintPosition spacing;
    FindPositionVariable(positions, QStringLiteral("LineSpacing"), spacing);
    EXPECT_FLOAT_EQ(spacing.Y, 5.0f);
}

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

} // namespace
} // namespace kelvane
