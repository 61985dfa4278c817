// The options file object on its own, with no window.
#include "config/OptionsFile.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>

using namespace kelvane;
using kelvane::test::readFile;
using kelvane::test::writeFile;

namespace {

class OptionsFileTest : public ::testing::Test {
protected:
    // Each call builds a new OptionsFile over config.ini, with the test's folder as its second
    // argument.
    OptionsFile file() const { return OptionsFile(tc.path("config.ini"), tc.folder()); }

    test::TestContext tc;
};

TEST_F(OptionsFileTest, WhatIsWrittenReadsBackTheSameExceptTheSettingsNeverWritten)
{
    // Company and Reports sections are already in the file; writing leaves them alone, so reading
    // returns the file's name and left margin, with the three margins it lacks at their default of
    // 25.
    writeFile(tc.path("config.ini"), "[Company]\r\nName=Acme\r\n[Reports]\r\nPrintMarginLeft=10\r\n");
    const QString invoiceTemplate = writeFile(tc.path("forms/invoice A4.ptp"), "PAGE\r\n");
    OptionsSettings written;
    written.CompanyName = "Other"; // never written
    written.PrintMargins = {1, 2, 3, 4}; // never written
    written.VATRate = 20.0;
    written.LabourRate = 31.25;
    written.BackupOnExit = true;
    written.InvoiceTemplate = invoiceTemplate;
    written.QuoteAutoRef = {false, 123, 5, " Q "};
    written.POAutoRef = {true, 999999, 6, "PO"};
    written.PrinterTopOffset = 4.5f;
    written.PrinterLeftOffset = 0.25f;
    ASSERT_TRUE(file().write(written));

    OptionsSettings read;
    const OptionsFile::NumberTexts texts = file().read(read);
    // read also returns the numbers as text, the way they were written: the VAT rate with one
    // decimal, the labour rate and offsets with two.
    EXPECT_EQ(texts.VATRate, "20.0");
    EXPECT_EQ(texts.LabourRate, "31.25");
    EXPECT_EQ(texts.PrinterLeftOffset, "0.25");
    EXPECT_EQ(read.CompanyName, "Acme");
    EXPECT_EQ(read.PrintMargins, (TPrintMargins{10, 25, 25, 25}));
    EXPECT_DOUBLE_EQ(read.VATRate, 20.0);
    // The fraction is the rate divided by 100: 20.0 gives 0.2.
    EXPECT_DOUBLE_EQ(read.VATFraction, 0.2);
    EXPECT_DOUBLE_EQ(read.LabourRate, 31.25);
    EXPECT_TRUE(read.BackupOnExit);
    EXPECT_FALSE(read.BackupOnLogout);
    EXPECT_EQ(read.InvoiceTemplate, invoiceTemplate);
    // A template never set is read back as "(none)".
    EXPECT_EQ(read.QuoteTemplate, "(none)");
    for (DocumentKind kind : AllDocumentKinds)
        EXPECT_EQ(read.autoReference(kind), written.autoReference(kind));
    EXPECT_FLOAT_EQ(read.PrinterTopOffset, 4.5f);
    EXPECT_FLOAT_EQ(read.PrinterLeftOffset, 0.25f);
}

TEST_F(OptionsFileTest, AnIndexIsWrittenAloneIntoTheFileAsItIs)
{
    writeFile(tc.path("config.ini"), "; kept\r\n[invoice]\r\nIndex=7\r\nDigits=2\r\n");
    // writeIndex rewrites only that one key where it stands, keeping the comment line and the
    // order of the keys.
    ASSERT_TRUE(file().writeIndex(DocumentKind::Invoice, 8));
    EXPECT_EQ(readFile(tc.path("config.ini")), "; kept\r\n[invoice]\r\nIndex=8\r\nDigits=2\r\n");
}

struct NumberCase {
    const char* text;
    double vatRate;
    double labourRate;
    float offset;
};

class OptionsNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Not a number: the window's fallback (17.5, 26.0, 0). Out of range or not
// finite: the key's default (17.5, 26.0, 3.0).
TEST_P(OptionsNumberTest, NumbersAreTakenWithinTheirRangesOrAsDefaults)
{
    // Each text goes through all three parsers, so one case shows how the ranges differ.
    const NumberCase& c = GetParam();
    EXPECT_DOUBLE_EQ(OptionsFile::VATRateFrom(c.text), c.vatRate) << c.text;
    EXPECT_DOUBLE_EQ(OptionsFile::LabourRateFrom(c.text), c.labourRate) << c.text;
    EXPECT_FLOAT_EQ(OptionsFile::PrinterOffsetFrom(c.text), c.offset) << c.text;
}

// "-2" is refused as a rate but kept as an offset, so offsets allow negatives. "2000" is a valid
// labour rate but lies beyond the VAT and offset ranges. "1e308" is finite yet out of range.
// "1e999", "inf" and "nan" are not finite. An empty text counts as not a number, and blanks around
// a number are allowed.
INSTANTIATE_TEST_SUITE_P(Texts, OptionsNumberTest,
                         ::testing::Values(NumberCase{"20", 20, 20, 20}, NumberCase{" 4.5 ", 4.5, 4.5, 4.5},
                                           NumberCase{"none", 17.5, 26, 0}, NumberCase{"", 17.5, 26, 0},
                                           NumberCase{"-2", 17.5, 26, -2}, NumberCase{"2000", 17.5, 2000, 3},
                                           NumberCase{"1e39", 17.5, 26, 3}, NumberCase{"1e999", 17.5, 26, 3},
                                           NumberCase{"1e308", 17.5, 26, 3}, NumberCase{"inf", 17.5, 26, 3},
                                           NumberCase{"nan", 17.5, 26, 3}));

} // namespace
