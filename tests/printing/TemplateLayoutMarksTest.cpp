#include "printing/TemplateLayoutMarks.h"

#include "platform/RecordingPrinter.h"

#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(TemplateLayoutMarks, CrossesEachPositionAndListsFontsLeavingFontAndPenAsTheyWere)
{
    RecordingPrinter printer;
    printer.beginDoc();
    SetPrinterFont(printer, QStringLiteral("Courier New"), 10, Bold);
    printer.setPenWidth(7);
    printer.log.clear();
    TPositionVariables positions;
    positions.Count = 2;
    positions.Entries[0] = {QStringLiteral("Customer"), 28.4f, 28.4f};
    positions.Entries[1] = {QStringLiteral("LineSpacing"), 0, 5};
    TFontVariables fonts;
    fonts.Count = 1;
    fonts.Entries[0] = {QStringLiteral("ReferenceFont"), {QStringLiteral("Arial"), 12, Bold}};

    MarkTemplateLayout(printer, PrinterOffsets{3, 3}, positions, 0, fonts);

    // A cross of 1.5 mm arms (35 dots at 600 dpi) around dot (600, 600).
    EXPECT_TRUE(printer.log.contains(QStringLiteral("moveTo 565,600")));
    EXPECT_TRUE(printer.log.contains(QStringLiteral("lineTo 635,600")));
    EXPECT_TRUE(printer.log.contains(QStringLiteral("moveTo 600,565")));
    QStringList texts;
    for (const auto& t : printer.texts)
        texts << t.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Customer (28.4, 28.4)"), QStringLiteral("LineSpacing: 5 mm"),
                                  QStringLiteral("Font ReferenceFont: Arial 12 pt bold")}));
    EXPECT_EQ(printer.font(), (TFontSetting{QStringLiteral("Courier New"), 10, Bold}));
    EXPECT_EQ(printer.penWidth(), 7);
}

} // namespace
} // namespace kelvane
