/*
 * Checks the millimetre-to-dot conversions and the drawing helpers built on them against a
 * recording printer, whose log entries are compared as text. The expected dots follow (millimetres
 * − offset) × dpi / 25.4, with exact halves rounding to the even neighbour. The text, box and line
 * tests share one fixture at 600 dpi with 3 mm offsets, where (28.4, 28.4) mm lands on dot (600,
 * 600). The remaining tests cover stepping a position down a line, which positions count as valid,
 * and saving and restoring a font.
 */
#include "fakes/RecordingPrinter.h"
#include "printing/PrintGeometry.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kelvane {
namespace {

// One conversion: the printer's resolution, the offset used on both axes, the input in millimetres
// and the dot expected on either axis.
struct ConversionCase {
    int dpi;
    float offset;
    float millimetres;
    int dots;
};

class MillimetresToPixels : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(MillimetresToPixels, ConvertsBothAxesRoundingHalvesToEven)
{
    const ConversionCase c = GetParam();
    RecordingPrinter printer;
    printer.resolution = c.dpi;
    // Both offsets take the same value, so one expected dot serves both X and Y.
    const PrinterOffsets offsets{c.offset, c.offset};
    EXPECT_EQ(MillimetresToPixelsX(printer, offsets, c.millimetres), c.dots);
    EXPECT_EQ(MillimetresToPixelsY(printer, offsets, c.millimetres), c.dots);
}

// At 254 dpi one dot is 0.1 mm, so 0.25, 0.75 and 1.25 mm fall exactly on halves and round to the
// even neighbour (2, 8, 12). At 600 dpi with a 3 mm offset, 0 mm is −3 × 600 / 25.4 = −70.87,
// which gives −71.
INSTANTIATE_TEST_SUITE_P(Cases, MillimetresToPixels,
                         ::testing::Values(ConversionCase{600, 3.0f, 28.4f, 600},  // 600 dpi, 3 mm offsets
                                           ConversionCase{300, 0.0f, 12.7f, 150},
                                           ConversionCase{254, 0.0f, 0.25f, 2},    // 2.5 dots
                                           ConversionCase{254, 0.0f, 0.75f, 8},    // 7.5 dots
                                           ConversionCase{254, 0.0f, 1.25f, 12},   // 12.5 dots
                                           ConversionCase{600, 3.0f, 0.0f, -71},   // left of the printable area
                                           ConversionCase{600, 3.0f, -1.0f, -94}));

TEST(MillimetresToPixelsRange, OutsideThe32BitRangeIsAnError)
{
    RecordingPrinter printer;
    const PrinterOffsets offsets{0, 0};
    // 1e8 mm in either direction must raise PrintRangeError rather than wrap around, while 9e4 mm
    // must still convert.
    EXPECT_THROW(MillimetresToPixelsX(printer, offsets, 1e8f), PrintRangeError);
    EXPECT_THROW(MillimetresToPixelsY(printer, offsets, -1e8f), PrintRangeError);
    EXPECT_NO_THROW(MillimetresToPixelsX(printer, offsets, 9e4f));
}

class TextPlacement : public ::testing::Test {
protected:
    RecordingPrinter printer;
    PrinterOffsets offsets{3.0f, 3.0f};
    // (28.4, 28.4) is dot (600, 600) at 600 dpi with 3 mm offsets.
    TPrintPosition at = MakePosition(28.4f, 28.4f);
};

TEST_F(TextPlacement, LeftBeginsAtTheXAndSitsOnTheY)
{
    PrintTextLeft(printer, offsets, at, QStringLiteral("Hello"));
    // The box reads left,top,right,bottom. The text starts at x and its bottom sits on y; the
    // 50-dot width and 20-dot height come from the recording printer's measurements.
    EXPECT_EQ(printer.log, QStringList{QStringLiteral("text 600,580,650,600 Hello")});
}

TEST_F(TextPlacement, CentreUsesHalfTheWidthPlusOneEachSide)
{
    printer.charWidth = 101;
    PrintTextCentre(printer, offsets, at, QStringLiteral("W"));
    // Half of 101 is 50 in integer division. Adding one gives 51 on each side of 600, so the box
    // runs from 549 to 651.
    EXPECT_EQ(printer.log, QStringList{QStringLiteral("text 549,580,651,600 W")});
}

TEST_F(TextPlacement, RightEndsAtTheDotOfX)
{
    PrintTextRight(printer, offsets, MakePosition(200.0f, 28.4f), QStringLiteral("A&B"));
    // 200 mm less the 3 mm offset is 197 mm, which is 4653.5 dots and rounds to 4654. The 30-dot
    // width counts the ampersand as one ordinary character, at the same width per character as
    // "Hello".
    const int right = MillimetresToPixelsX(printer, offsets, 200.0f);
    EXPECT_EQ(right, 4654);
    EXPECT_EQ(printer.log, QStringList{QStringLiteral("text 4624,580,4654,600 A&B")});
}

TEST_F(TextPlacement, TextWhoseEdgeLeavesTheRangeIsAnError)
{
    printer.charWidth = 1 << 30;
    // x is about 1.5e9 dots: its right edge lies beyond the 32-bit range.
    EXPECT_THROW(PrintTextLeft(printer, offsets, MakePosition(6.35e7f, 10), QStringLiteral("W")), PrintRangeError);
    // The range check must fire before anything reaches the printer.
    EXPECT_TRUE(printer.log.isEmpty());
}

// The outline as a set of undirected segments.
std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> segments(const QString& polyline)
{
    QList<std::pair<int, int>> points;
    // section(' ', 1) drops the leading command word; each remaining field is an x,y pair.
    for (const QString& p : polyline.section(' ', 1).split(' ')) {
        const QStringList xy = p.split(',');
        points.append({xy[0].toInt(), xy[1].toInt()});
    }
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> result;
    for (qsizetype i = 1; i < points.size(); ++i)
        result.insert(std::minmax(points[i - 1], points[i]));
    return result;
}

TEST_F(TextPlacement, BoxIsTheSameOutlineWhicheverCornersComeFirst)
{
    const TPrintPosition a = MakePosition(10, 20);
    const TPrintPosition b = MakePosition(30, 40);
    PrintBox(printer, offsets, a, b);
    PrintBox(printer, offsets, b, a);
    PrintBox(printer, offsets, MakePosition(10, 40), MakePosition(30, 20));
    ASSERT_EQ(printer.log.size(), 3);
    // 10, 20, 30 and 40 mm, each less 3 mm, give 165, 402, 638 and 874 dots. The outline closes on
    // its first corner.
    EXPECT_EQ(printer.log[0], QStringLiteral("polyline 165,402 638,402 638,874 165,874 165,402"));
    // The other corner orders may start and turn differently, so only the sets of edges are
    // compared.
    EXPECT_EQ(segments(printer.log[1]), segments(printer.log[0]));
    EXPECT_EQ(segments(printer.log[2]), segments(printer.log[0]));
}

TEST_F(TextPlacement, LineMovesToTheFirstPointAndDrawsToTheSecond)
{
    PrintLine(printer, offsets, MakePosition(28.4f, 28.4f), MakePosition(3.0f, 3.0f));
    // With 3 mm offsets, (3, 3) mm is dot (0, 0).
    EXPECT_EQ(printer.log, (QStringList{QStringLiteral("moveTo 600,600"), QStringLiteral("lineTo 0,0")}));
}

TEST(NextLine, MovesAValidPositionDownByTheSpacingsY)
{
    TPrintPosition position = MakePosition(10, 50);
    // Only the spacing's y is added; the spacing's x of 99 leaves the position's x unchanged.
    NextLine(position, MakePosition(99, 5));
    EXPECT_EQ(position, MakePosition(10, 55));
}

TEST(NextLine, LeavesAnInvalidPositionWhereItIs)
{
    TPrintPosition position = NotFoundPosition;
    NextLine(position, MakePosition(0, 5));
    // Even after a second step, the not-found position stays at (-1, -1) rather than moving down.
    NextLine(position, MakePosition(0, 5));
    EXPECT_EQ(position, MakePosition(-1, -1));
    EXPECT_FALSE(IsValidPosition(position));
    // A y just below zero makes a position invalid, while the origin is valid.
    EXPECT_FALSE(IsValidPosition(MakePosition(0, -0.01f)));
    EXPECT_TRUE(IsValidPosition(MakePosition(0, 0)));
}

TEST(FontSetting, SavedFontComesBackWithItsStyle)
{
    RecordingPrinter printer;
    SetPrinterFont(printer, QStringLiteral("Times New Roman"), 14, Bold | Italic);
    const TFontSetting saved = SaveFontSetting(printer);
    // Applying a different font between the save and the restore checks that the style flags are
    // carried back, not only the name and size.
    ApplyFontSetting(printer, {QStringLiteral("Courier New"), 8, Underline});
    EXPECT_EQ(printer.font(), (TFontSetting{QStringLiteral("Courier New"), 8, Underline}));
    ApplyFontSetting(printer, saved);
    EXPECT_EQ(printer.font(), (TFontSetting{QStringLiteral("Times New Roman"), 14, Bold | Italic}));
}

} // namespace
} // namespace kelvane
