/*
 * Tests ProcessTemplateFile, which reads a .ptp template line by line, and the lookups over the
 * position and font tables it fills. Each fixture test writes bytes to layout.ptp and runs them
 * against a recording printer. It then compares the printer's log and drawn texts, both variable
 * tables, the index count and the messages left in tc.ui. Declarations such as PO, LA, IN, PV and
 * FV change state without starting a print job, while a drawing code begins the job first. A line
 * with a bad number is reported with its line number and skipped; a missing file, a bad IN count,
 * a job that cannot begin or an orientation that cannot be set stops the template with one problem
 * message.
 */
#include "printing/TemplateInterpreter.h"

#include "support/TestContext.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvane {
namespace {

class TemplateInterpreter : public ::testing::Test {
protected:
    test::TestContext tc;
    RecordingPrinter& printer = tc.printer;
    TPositionVariables positions;
    TFontVariables fonts;
    // Starts at -5 so the tests can see the interpreter overwrite it; an empty file sets it to 0.
    int indexCount = -5;
    // Path of the file last run, used inside the expected message texts.
    QString file;

    // Each call rewrites the same file, then interprets it into the fixture's tables and index
    // count.
    void run(const QByteArray& contents)
    {
        file = test::writeFile(tc.path(QStringLiteral("layout.ptp")), contents);
        ProcessTemplateFile(tc.context, file, positions, indexCount, fonts);
    }

    QStringList drawnTexts() const
    {
        QStringList texts;
        for (const auto& t : printer.texts)
            texts << t.text;
        return texts;
    }

    // Expected text of a per-line warning: the line number, the two-letter code and the file path.
    QString lineError(int line, const char* code) const
    {
        return QStringLiteral("Error on line %1 at command %2\n\nFile : %3").arg(line).arg(QLatin1String(code), file);
    }

    // Expected text when the whole template is abandoned.
    QString problem() const { return QStringLiteral("Problem with Template File : ") + file; }
};

TEST_F(TemplateInterpreter, DeclarationsAloneDrawNothingAndLeaveTheJobUnbegun)
{
    positions.Count = 3; // left over from an earlier run
    fonts.Count = 2;
    // PO and LA are logged in order but no beginDoc follows, and the leftover counts are replaced
    // by this file's single PV and FV.
    run("PO\nLA\nIN 2\nFV 12 1 Arial, Heading\nPV 10 20 Customer\n");
    EXPECT_EQ(printer.log, (QStringList{QStringLiteral("portrait"), QStringLiteral("landscape")}));
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(indexCount, 2);
    ASSERT_EQ(positions.Count, 1);
    EXPECT_EQ(positions.Entries[0].Name, QStringLiteral("Customer"));
    ASSERT_EQ(fonts.Count, 1);
    EXPECT_TRUE(tc.ui.messages.empty());
}

TEST_F(TemplateInterpreter, EmptyFileResetsTheTablesAndTheIndexCount)
{
    positions.Count = 3;
    fonts.Count = 2;
    run("");
    EXPECT_EQ(positions.Count, 0);
    EXPECT_EQ(fonts.Count, 0);
    EXPECT_EQ(indexCount, 0);
    EXPECT_TRUE(printer.log.isEmpty());
}

struct LineCase {
    const char* contents;
    QStringList texts;
};

// Uses the same fixture and runs once for each LineCase row.
class TemplateLines : public TemplateInterpreter, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TemplateLines, DrawTheTextsOfTheirCommands)
{
    run(GetParam().contents);
    EXPECT_EQ(drawnTexts(), GetParam().texts);
    EXPECT_TRUE(tc.ui.messages.empty());
}

// Each row carries its own comment; the row with 1.5e1, +2E1 and -.5 shows that exponents, a
// leading sign and a missing digit before the point are all read.
INSTANTIATE_TEST_SUITE_P(
    Format, TemplateLines,
    ::testing::Values(
        LineCase{"tl 10 20 Hello", {"Hello"}},                        // codes in either case
        LineCase{"Tl 10 20 Hello\n TL 10 30 Indented", {"Hello"}},   // a leading blank makes a comment
        LineCase{"T\nX\n\n// TL 10 20 no\nTL 10 30 Yes", {"Yes"}},  // one-character, empty and comment lines
        LineCase{"TL 10 20 \t  Hello World  \t ", {"Hello World"}},  // the text trimmed
        LineCase{"TL 10 20 a, b & \"c\"", {"a, b & \"c\""}},          // never quoted or escaped
        LineCase{"TL 10 20", {""}},                                   // an empty text
        LineCase{"TL 10", {""}},                                      // a number missing at the end reads as 0
        LineCase{"TL\t10\t20\tTabs", {"Tabs"}},                       // tabs are blanks
        LineCase{"TL 10 20 One\r\nTL 10 30 Two\r\n", {"One", "Two"}}, // CR LF line ends
        LineCase{"T\rL 10 20 Lone", {"Lone"}},                        // a lone CR is skipped
        LineCase{"TL 10 20 Before\n\x1aTL 10 30 After", {"Before"}},  // Ctrl-Z ends the file
        LineCase{"TL 10 20 \xa3 5", {QStringLiteral("\u00a3 5")}},    // 8-bit text
        LineCase{"TL 10 20 \x80 5 \x93Net\x94", {QStringLiteral("\u20ac 5 \u201cNet\u201d")}}, // Windows-1252
        LineCase{"TL 10 20 \xc2\xa3 5", {QStringLiteral("\u00a3 5")}},// UTF-8 text
        LineCase{"TL 1.5e1 +2E1 Exp\nTL -.5 20 Neg", {"Exp", "Neg"}},
        LineCase{"\xef\xbb\xbfTL 10 20 First\nTL 10 30 Second", {"First", "Second"}}, // a byte-order mark is skipped
        LineCase{"TL 10 20 a\n\xef\xbb\xbfTL 10 30 b", {"a"}}));                     // only at the very start

TEST_F(TemplateInterpreter, PlacesTextsAtTheirPositions)
{
    // TL, TC and TR share one point, and every text rect ends at y dot 402; TL starts at x dot
    // 165, TC spans 149 to 181 and so is centred on 165, and TR ends at 165.
    run("TL 10 20 Left\nTC 10 20 Mid\nTR 10 20 Right");
    // (10, 20) is dot (165, 402) at 600 dpi with 3 mm offsets.
    EXPECT_EQ(printer.log, (QStringList{QStringLiteral("beginDoc"), QStringLiteral("text 165,382,205,402 Left"),
                                        QStringLiteral("text 149,382,181,402 Mid"),
                                        QStringLiteral("text 115,382,165,402 Right")}));
}

TEST_F(TemplateInterpreter, BadNumberReportsItsLineAndLaterLinesStillRun)
{
    run("TI numbers\n"
        "TL 10 20 First\n"
        "TL 10.5 abc Hi\n"
        "TL 10 30 Second\n"
        "PL 1 2 x 4\n"
        "TL 10 40 Third\n");
    EXPECT_EQ(drawnTexts(), (QStringList{"First", "Second", "Third"}));
    EXPECT_EQ(tc.ui.messageTexts(), (QStringList{lineError(3, "TL"), lineError(5, "PL")}));
    EXPECT_EQ(tc.ui.messages[0].kind, MessageKind::Warning);
}

TEST_F(TemplateInterpreter, NumbersRunOnToTheNextLine)
{
    run("PB 10 20\n"
        "30 40\n"
        "tc 10\n"
        "20 Hello\n"
        "TL x 1 Bad\n"
        "PB 10 20 30 40\n");
    ASSERT_EQ(printer.log.size(), 4);
    EXPECT_EQ(printer.log[1], printer.log[3]); // the box from (10, 20) to (30, 40)
    EXPECT_EQ(drawnTexts(), QStringList{"Hello"});
    // QRect bottom() is one less than the edge, so adding 1 gives the y dot for 20, the same 402
    // as in the placement test.
    EXPECT_EQ(printer.texts[0].rect.bottom() + 1, 402);
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{lineError(5, "TL")});
}

TEST_F(TemplateInterpreter, LinesAreCountedAtTheirLineFeedsOnly)
{
    // Line 2 runs on over a lone CR; IN on line 3 takes its number from line 4
    // and the rest of that line is ignored.
    run("TL 10 20 One\r\nTL 10 30 Two\rTL x\r\nIN\n4 TL 10 40 Ignored\nTL q\n");
    EXPECT_EQ(drawnTexts(), (QStringList{"One", "TwoTL x"}));
    EXPECT_EQ(indexCount, 4);
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{lineError(5, "TL")});
}

TEST_F(TemplateInterpreter, BadNumberOnALaterLineSkipsThatLine)
{
    run("TL 10\nzz Skipped too\nTL 10 30 Next\n");
    EXPECT_EQ(drawnTexts(), QStringList{"Next"});
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{lineError(1, "TL")});
}

TEST_F(TemplateInterpreter, IndexCountIgnoresTheRestOfItsLine)
{
    // Only the first number is taken; the words after it are neither drawn nor reported.
    run("IN 3 records a page\nPV 1 2 Index1\n");
    EXPECT_EQ(indexCount, 3);
    ASSERT_EQ(positions.Count, 1);
    EXPECT_EQ(positions.Entries[0].Name, QStringLiteral("Index1"));
}

TEST_F(TemplateInterpreter, IndexCountThatIsNoNumberStopsTheTemplate)
{
    // IN without a number abandons the rest of the file: the PV named Lost is never added and
    // nothing reaches the printer.
    run("PV 1 2 Kept\nIN three\nPV 3 4 Lost\nTL 10 20 Lost\n");
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{problem()});
    EXPECT_EQ(positions.Count, 1);
    EXPECT_TRUE(printer.log.isEmpty());
}

TEST_F(TemplateInterpreter, ThirtyThirdPositionAndFifthFontAreRefused)
{
    // The file holds 34 PVs and 6 FVs, and each entry past the limit, 2 of each kind, gives its
    // own Warning; P32 is kept but P33 is not, so the position table holds 32 entries, and F4 is
    // kept but F5 is not, so the font table holds 4.
    QByteArray contents;
    for (int i = 1; i <= 34; ++i)
        contents += QByteArray("PV ") + QByteArray::number(i) + " 1 P" + QByteArray::number(i) + "\n";
    for (int i = 1; i <= 6; ++i)
        contents += QByteArray("FV 10 0 Arial, F") + QByteArray::number(i) + "\n";
    run(contents);
    const QString pvs = QStringLiteral("Too many PVs in Template File.");
    const QString fvs = QStringLiteral("Too many FVs in Template File.");
    EXPECT_EQ(tc.ui.messageTexts(), (QStringList{pvs, pvs, fvs, fvs}));
    EXPECT_EQ(tc.ui.messages[0].kind, MessageKind::Warning);
    TPrintPosition p;
    EXPECT_TRUE(FindPositionVariable(positions, QStringLiteral("P32"), p));
    EXPECT_EQ(p, MakePosition(32, 1));
    EXPECT_FALSE(FindPositionVariable(positions, QStringLiteral("P33"), p));
    TFontSetting f;
    EXPECT_TRUE(FindFontVariable(fonts, QStringLiteral("F4"), f));
    EXPECT_FALSE(FindFontVariable(fonts, QStringLiteral("F5"), f));
}

TEST_F(TemplateInterpreter, FontVariableSplitsAtTheFirstComma)
{
    // The face is the text before the first comma and the name is everything after it, both
    // trimmed; style 1 reads as Bold, 2 as Italic and 3 as both; without a comma, both face and
    // name come out empty.
    run("FV 12 1 Arial, Heading\n"
        "FV 8 2  Times New Roman ,  Small Print, x \n"
        "FV 12 3 Arial\n");
    ASSERT_EQ(fonts.Count, 3);
    EXPECT_EQ(fonts.Entries[0].Name, QStringLiteral("Heading"));
    EXPECT_EQ(fonts.Entries[0].Font, (TFontSetting{QStringLiteral("Arial"), 12, Bold}));
    EXPECT_EQ(fonts.Entries[1].Name, QStringLiteral("Small Print, x"));
    EXPECT_EQ(fonts.Entries[1].Font, (TFontSetting{QStringLiteral("Times New Roman"), 8, Italic}));
    EXPECT_EQ(fonts.Entries[2].Name, QString());
    EXPECT_EQ(fonts.Entries[2].Font, (TFontSetting{QString(), 12, Bold | Italic}));
    EXPECT_FALSE(printer.printing());
}

TEST_F(TemplateInterpreter, SetFontTakesUnknownStylesAsRegular)
{
    // Style 7 is not 1, 2 or 3 and falls back to Regular, and the face comes back as Times New
    // Roman despite being written in lower case.
    run("SF 10 7 times new roman\nTL 10 20 x");
    EXPECT_EQ(printer.font(), (TFontSetting{QStringLiteral("Times New Roman"), 10, Regular}));
    EXPECT_TRUE(tc.ui.messages.empty());
}

TEST_F(TemplateInterpreter, SetFontWithAnUnknownFaceKeepsTheFont)
{
    // Comic Sans is refused with an Information message that names the face and the file, and the
    // Arial 12 Bold set before it stays in use for the drawn text.
    run("SF 12 1 Arial\nSF 20 3 Comic Sans\nTL 10 20 x");
    EXPECT_EQ(printer.font(), (TFontSetting{QStringLiteral("Arial"), 12, Bold}));
    ASSERT_EQ(tc.ui.messages.size(), 1u);
    EXPECT_EQ(tc.ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(tc.ui.messages[0].text, QStringLiteral("Invalid font name : Comic Sans\n\n") + file);
    EXPECT_EQ(printer.texts[0].font.Size, 12);
}

TEST_F(TemplateInterpreter, OrientationAfterDrawingHasNoEffect)
{
    // PO after the first drawing is ignored: the page stays landscape and no portrait entry is
    // logged.
    run("LA\nTL 10 20 x\nPO\n");
    EXPECT_EQ(printer.orientation(), Orientation::Landscape);
    EXPECT_EQ(printer.log.count(QStringLiteral("portrait")), 0);
}

TEST_F(TemplateInterpreter, PenStyleAndWidthTakeEffectInOrder)
{
    // LS and LW are logged before the line that uses them, and LS 9 after that line is logged as
    // style 0.
    run("LS 1\nLW 5\nPL 10 10 20 10\nLS 9\n");
    EXPECT_EQ(printer.log, (QStringList{QStringLiteral("beginDoc"), QStringLiteral("penStyle 1"),
                                        QStringLiteral("penWidth 5"), QStringLiteral("moveTo 165,165"),
                                        QStringLiteral("lineTo 402,165"), QStringLiteral("penStyle 0")}));
}

TEST_F(TemplateInterpreter, DrawingCodeBeginsTheJobEvenWhenItsLineFails)
{
    // The job begins as soon as a drawing code is read, before its numbers are checked.
    run("TL abc\n");
    EXPECT_EQ(printer.log, QStringList{QStringLiteral("beginDoc")});
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{lineError(1, "TL")});
}

TEST_F(TemplateInterpreter, JobThatCannotBeginStopsTheTemplate)
{
    // With beginDoc failing, the template stops at TL with a problem message, and only the PV
    // before it is kept.
    printer.failBeginDoc = true;
    run("PV 1 2 Kept\nTL 10 20 x\nPV 3 4 Lost\n");
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{problem()});
    EXPECT_EQ(positions.Count, 1);
}

TEST_F(TemplateInterpreter, AJobTheUserCancelsStopsTheTemplateQuietly)
{
    // A cancel when the job starts stops the template with no message at all, and nothing is
    // drawn.
    printer.cancelBeginDoc = true;
    run("PV 1 2 Kept\nTL 10 20 x\nPV 3 4 Lost\n");
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(printer.texts.empty());
    EXPECT_EQ(positions.Count, 1);
}

TEST_F(TemplateInterpreter, OrientationThatCannotBeSetStopsTheTemplate)
{
    // A failing PO stops the template before the PV on the next line.
    printer.failOrientation = true;
    run("PO\nPV 3 4 Lost\n");
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{problem()});
    EXPECT_EQ(positions.Count, 0);
}

TEST_F(TemplateInterpreter, MissingFileIsReported)
{
    // The stale count is cleared even though the file cannot be read, and the index count is set
    // to 0.
    positions.Count = 4;
    ProcessTemplateFile(tc.context, tc.path(QStringLiteral("none.ptp")), positions, indexCount, fonts);
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{QStringLiteral("Problem with Template File : ") + tc.path(QStringLiteral("none.ptp"))});
    EXPECT_EQ(positions.Count, 0);
    EXPECT_EQ(indexCount, 0);
}

TEST_F(TemplateInterpreter, DateIsFormattedWithThePattern)
{
    // With no pattern, PD prints both date and time, and the pattern dd/mm/yy gives a two-digit
    // year.
    run("PD 150 20 dd mmmm yyyy\nPD 150 30\nPD 150 40 dd/mm/yy");
    EXPECT_EQ(drawnTexts(), (QStringList{"14 March 2026", "14/03/2026 10:30:00", "14/03/26"}));
}

TEST_F(TemplateInterpreter, PositionsFarOffThePaperAreLineErrors)
{
    // A position far off the paper, a number too large to read and an oversized line width are
    // each line errors, and the line after them is still drawn.
    run("TL 1e30 20 Far\nTL 1e39 20 Overflow\nLW 99999999999\nTL 10 20 Near\n");
    EXPECT_EQ(drawnTexts(), QStringList{"Near"});
    EXPECT_EQ(tc.ui.messageTexts(), (QStringList{lineError(1, "TL"), lineError(2, "TL"), lineError(3, "LW")}));
}

TEST_F(TemplateInterpreter, VeryLongLinesKeepTheLineCountRight)
{
    const QByteArray longText(100000, 'x');
    const QByteArray longNumber(100000, '7');
    run("TL 10 20 " + longText + "\n" + "PV 1 2 " + longText + "\n" + "TL " + longNumber + " 1 x\n" + "TL q\n");
    ASSERT_EQ(drawnTexts().size(), 1);
    EXPECT_EQ(drawnTexts()[0].size(), 100000);
    EXPECT_EQ(positions.Entries[0].Name.size(), 100000);
    EXPECT_EQ(tc.ui.messageTexts(), (QStringList{lineError(3, "TL"), lineError(4, "TL")}));
}

TEST_F(TemplateInterpreter, AnyBytesAreReadWithoutHarm)
{
    // A fixed seed makes every run produce the same bytes, so a failure can be repeated.
    std::mt19937 random(20260314);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i) {
            // Mostly template-like bytes, so that commands are reached.
            static const char alphabet[] = "TLCRPBOAINSFWDVtlpb0123456789.-+eE ,\n\r\t\x1a\xff";
            // About one byte in four is fully random, and the rest come from codes, digits,
            // blanks, line ends and the Ctrl-Z byte.
            bytes += (random() % 4 == 0) ? char(random() % 256) : alphabet[random() % (sizeof alphabet - 1)];
        }
        run(bytes);
        // Whatever is read, the counts never exceed the table sizes.
        EXPECT_LE(positions.Count, TPositionVariables::Capacity);
        EXPECT_LE(fonts.Count, TFontVariables::Capacity);
    }
}

TEST(TemplateLookups, NamesMatchWithoutRegardToCase)
{
    TPositionVariables positions;
    // With Count set to 3, Entries[3] is invisible to lookups even though it holds a name.
    positions.Count = 3;
    positions.Entries[0] = {QStringLiteral("LineSpacing"), 0, 5};
    positions.Entries[1] = {QStringLiteral("Customer"), 20, 50};
    positions.Entries[2] = {QStringLiteral("customer"), 99, 99};
    positions.Entries[3] = {QStringLiteral("Stale"), 1, 1};
    TPrintPosition p;
    EXPECT_TRUE(FindPositionVariable(positions, QStringLiteral("lineSPACING"), p));
    EXPECT_EQ(p, MakePosition(0, 5));
    EXPECT_TRUE(FindPositionVariable(positions, QStringLiteral("CUSTOMER"), p));
    EXPECT_EQ(p, MakePosition(20, 50)); // the first declaration wins
    EXPECT_FALSE(FindPositionVariable(positions, QStringLiteral("Stale"), p));
    // A failed lookup sets the result to NotFoundPosition.
    EXPECT_EQ(p, NotFoundPosition);
}

TEST(TemplateLookups, GetTellsOfEachMissingPosition)
{
    ScriptedUi ui;
    TPositionVariables positions;
    // Every miss is reported again and falls back to (0, 0).
    EXPECT_EQ(GetPositionVariable(ui, positions, QStringLiteral("PartNumber")), MakePosition(0, 0));
    EXPECT_EQ(GetPositionVariable(ui, positions, QStringLiteral("PartNumber")), MakePosition(0, 0));
    EXPECT_EQ(ui.messageTexts(), QStringList(2, QStringLiteral("Error could not find PV : PartNumber")));
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
}

TEST(TemplateLookups, MissingFontLeavesTheSettingUntouched)
{
    TFontVariables fonts;
    fonts.Count = 1;
    fonts.Entries[0] = {QStringLiteral("ReferenceFont"), {QStringLiteral("Arial"), 14, Bold}};
    TFontSetting font{QStringLiteral("Courier New"), 9, Italic};
    // A miss leaves the caller's setting as it was, while a hit replaces it whole and matches the
    // name without regard to case.
    EXPECT_FALSE(FindFontVariable(fonts, QStringLiteral("Heading"), font));
    EXPECT_EQ(font, (TFontSetting{QStringLiteral("Courier New"), 9, Italic}));
    EXPECT_TRUE(FindFontVariable(fonts, QStringLiteral("referencefont"), font));
    EXPECT_EQ(font, (TFontSetting{QStringLiteral("Arial"), 14, Bold}));
}

} // namespace
} // namespace kelvane
