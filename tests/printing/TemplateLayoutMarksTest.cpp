#include "printing/TemplateLayoutMarks.h"

#include "fakes/RecordingPrinter.h"

#include "support/QStringPrinting.h"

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

TEST(TemplateLayoutMarks, LabelsStayOnThePageAndClearOfEachOther)
{
    RecordingPrinter printer; // 600 dpi, 10 dots a character, 20 dots a line
    printer.beginDoc();
    TPositionVariables positions;
    positions.Count = 4;
    positions.Entries[0] = {QStringLiteral("A"), 28.4f, 28.4f};   // dot (600, 600)
    positions.Entries[1] = {QStringLiteral("B"), 28.4f, 28.4f};   // the same point
    positions.Entries[2] = {QStringLiteral("Edge"), 210.0f, 50.0f};
    positions.Entries[3] = {QStringLiteral("Far"), 500.0f, 50.0f};

    MarkTemplateLayout(printer, PrinterOffsets{3, 3}, positions, 0, TFontVariables{});

    ASSERT_EQ(printer.texts.size(), 4u);
    // "A (28.4, 28.4)" is 14 characters: 1 mm (24 dots) right of and above the cross.
    EXPECT_EQ(printer.texts[0].rect, QRect(624, 556, 140, 20));
    EXPECT_EQ(printer.texts[1].rect, QRect(624, 576, 140, 20)); // below the first
    // Right of x = 210 mm there is no room: the label ends left of its cross.
    const QRect& edge = printer.texts[2].rect;
    EXPECT_EQ(edge.right() + 1, MillimetresToPixelsX(printer, PrinterOffsets{3, 3}, 210.0f) - 24);
    EXPECT_EQ(printer.texts[3].text, QStringLiteral("Far lies off the page (500, 50)"));
}

} // namespace
} // namespace kelvane
