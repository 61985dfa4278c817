/*
 * Drives the Qt printer's PDF output from end to end. Each test writes a small template, runs it
 * through ProcessTemplateFile against a context built on the printer, closes the job with endDoc,
 * and measures the PDF with the poppler command-line tools. Word boxes from pdftotext check that
 * aligned texts land on their millimetres. For the pen styles, markedAlong rasterises a thin band
 * with pdftoppm and dashWord reduces its dark runs to a pattern of letters. The fixture selects
 * the PDF printer before every test; when no PDF file name is set, beginning a job asks the UI for
 * one, and an unanswered request cancels the job.
 */
#include "ui/QtPrinter.h"

#include "printing/TemplateInterpreter.h"
#include "support/PdfWords.h"
#include "support/TestContext.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kelvane {
namespace {

using test::WordBox;
using test::wordBoxes;

// PDF coordinates are in points of 1/72 inch. Multiplying pdftotext's values by this factor (about
// 0.353) gives millimetres.
constexpr double MillimetresPerPoint = 25.4 / 72.0;

// The darkness along a horizontal band of the PDF's first page at 600 dots per
// inch: for each dot from x1 to x2 mm, whether anything is drawn there within
// half a millimetre of y.
std::vector<bool> markedAlong(const QString& pdf, double x1, double x2, double y, const QString& work)
{
    // Converts millimetres to 600 dpi dots, rounded to the nearest dot. Half a millimetre is
    // lround(11.81) = 12 dots, so the band is 24 rows tall.
    const auto dots = [](double mm) { return int(std::lround(mm * 600 / 25.4)); };
    const int halfBand = dots(0.5);
    QProcess pdftoppm;
    // The crop values -x, -y, -W and -H are in pixels of the 600 dpi raster, so only the band is
    // rendered. With -gray and -singlefile, the image is written to work plus .pgm.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                    QStringLiteral("-x"), QString::number(dots(x1)), QStringLiteral("-y"), QString::number(dots(y) - halfBand),
                    QStringLiteral("-W"), QString::number(dots(x2) - dots(x1)), QStringLiteral("-H"),
                    QString::number(2 * halfBand), pdf, work});
    EXPECT_TRUE(pdftoppm.waitForFinished(60000));
    const QImage band(work + QStringLiteral(".pgm"));
    EXPECT_FALSE(band.isNull());
    // A column counts as marked if any row in the band is darker than 200 out of 255, so a line
    // anywhere within half a millimetre of y marks it.
    std::vector<bool> marked(size_t(band.width()), false);
    for (int x = 0; x < band.width(); ++x)
        for (int row = 0; row < band.height(); ++row)
            if (qGray(band.pixel(x, row)) < 200)
                marked[size_t(x)] = true;
    return marked;
}

// The marks along a line as a word: "L" for a dash, "s" for a dot, one letter
// per mark, the first and last (perhaps cut) marks left out; "-" alone for an
// unbroken line. Gaps shorter than minimumGap make the word "gaps too small".
QString dashWord(const std::vector<bool>& marked, int unit, int minimumGap)
{
    // Run-length encode the columns as (marked, length) pairs.
    std::vector<std::pair<bool, int>> runs;
    for (bool m : marked) {
        if (runs.empty() || runs.back().first != m)
            runs.push_back({m, 0});
        ++runs.back().second;
    }
    // One marked run across the whole band is a solid line. A band with no marks at all yields an
    // empty word, because the loop below has no inner runs to visit.
    if (runs.size() == 1 && runs.front().first)
        return QStringLiteral("-");
    QString word;
    // The first and last runs are skipped because the edges of the band may cut them short.
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const auto [isMark, length] = runs[i];
        if (!isMark && length < minimumGap)
            return QStringLiteral("gaps too small");
        if (isMark)
            word += length > 3 * unit ? u'L' : length < 2 * unit ? u's' : u'?';
    }
    return word;
}

class QtPrinterPdf : public ::testing::Test {
protected:
    test::TestContext tc;
    QtPrinter printer{tc.ui};
    // Members initialise in declaration order, so tc and printer exist before the context that
    // refers to them.
    Context context{tc.ui, tc.clock, tc.help, printer, tc.drives, {}, tc.folder(), QString()};

    void SetUp() override
    {
        printer.setCurrentPrinter(printer.pdfPrinterIndex());
        // Tests that change context.printerOffsets after this call still expect their text on the
        // paper's millimetres.
        printer.followOffsets(context.printerOffsets);
    }
};

TEST_F(QtPrinterPdf, OffersThePdfPrinterLast)
{
    const QStringList names = printer.printerNames();
    ASSERT_GE(names.size(), 1);
    EXPECT_EQ(names.last(), QtPrinter::pdfPrinterName());
    EXPECT_EQ(printer.pdfPrinterIndex(), names.size() - 1);
}

TEST_F(QtPrinterPdf, OffersFacesThatHaveAMetricCompatibleStandIn)
{
    // This test needs the sans family installed. Lookups match names without regard to case, as
    // the lower-case query below shows.
    if (QtPrinter::installedFamilyFor(QStringLiteral("Liberation Sans")).isEmpty())
        GTEST_SKIP() << "fonts-liberation is not installed";
    const QStringList faces = printer.fontNames();
    for (const char* face : {"Arial", "Times New Roman", "Courier New"})
        EXPECT_TRUE(faces.contains(QString::fromLatin1(face), Qt::CaseInsensitive)) << face;
    EXPECT_EQ(QtPrinter::installedFamilyFor(QStringLiteral("arial")), QStringLiteral("Liberation Sans"));
    // A face with no installed family is not offered.
    EXPECT_FALSE(faces.contains(QStringLiteral("No Such Face Anywhere"), Qt::CaseInsensitive));
}

TEST_F(QtPrinterPdf, TextsLandWhereTheTemplatePutsThem)
{
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Offsets other than the defaults: positions must still land on the paper's millimetres.
    context.printerOffsets = {4.5f, 7.25f};
    const QString pdf = tc.path(QStringLiteral("out.pdf"));
    printer.setPdfFileName(pdf);
    const QString ptp = test::writeFile(tc.path(QStringLiteral("placement.ptp")),
                                        "SF 12 0 Arial\n"
                                        "TL 30 50 LeftWord\n"
                                        "TC 105 80 CentreWord\n"
                                        "TR 180 110 RightWord\n"
                                        "SF 10 1 Times New Roman\n"
                                        "TL 20.5 200.25 SerifLeft\n"
                                        "TR 195 285 FootRight\n"
                                        "SF 9 2 Courier New\n"
                                        "TC 105 250 MonoCentre\n");
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    ProcessTemplateFile(context, ptp, positions, indexCount, fonts);
    // The template begins the job but leaves it open, so the test closes it with endDoc before
    // reading the file.
    ASSERT_TRUE(printer.printing());
    printer.endDoc();
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();

    const std::map<QString, WordBox> boxes = wordBoxes(pdf);
    struct Expected {
        const char* word;
        char align;
        double x, y;
    };
    for (const Expected& e : {Expected{"LeftWord", 'L', 30, 50}, Expected{"CentreWord", 'C', 105, 80},
                              Expected{"RightWord", 'R', 180, 110}, Expected{"SerifLeft", 'L', 20.5, 200.25},
                              Expected{"FootRight", 'R', 195, 285}, Expected{"MonoCentre", 'C', 105, 250}}) {
        SCOPED_TRACE(e.word);
        const auto found = boxes.find(QString::fromLatin1(e.word));
        ASSERT_NE(found, boxes.end());
        const WordBox& box = found->second;
        // Each word is measured at the edge its alignment fixes: the left edge, the right edge, or
        // the midpoint of the two. Its bottom must sit on y, with 0.5 mm of tolerance.
        const double x = e.align == 'L' ? box.left : e.align == 'R' ? box.right : (box.left + box.right) / 2;
        EXPECT_NEAR(x, e.x, 0.5);
        EXPECT_NEAR(box.bottom, e.y, 0.5);
    }
}

// Measured and drawn the same way, a tab moves no text off its position.
TEST_F(QtPrinterPdf, TextsWithTabsLandWhereTheTemplatePutsThem)
{
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = tc.path(QStringLiteral("tabs.pdf"));
    printer.setPdfFileName(pdf);
    // Each text holds a tab, so pdftotext reports the two halves as separate words.
    const QString ptp = test::writeFile(tc.path(QStringLiteral("tabs.ptp")), "SF 12 0 Arial\n"
                                                                             "TR 150 50 Right\tEND\n"
                                                                             "TC 105 80 Centre\tMIDDLE\n");
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    ProcessTemplateFile(context, ptp, positions, indexCount, fonts);
    printer.endDoc();
    const std::map<QString, WordBox> boxes = wordBoxes(pdf);
    ASSERT_EQ(boxes.count(QStringLiteral("END")), 1u);
    ASSERT_EQ(boxes.count(QStringLiteral("Centre")), 1u);
    // The right-aligned text's end must still reach 150 mm. The centred text's whole span, from
    // its first word's left edge to its last word's right edge, must centre on 105 mm.
    EXPECT_NEAR(boxes.at(QStringLiteral("END")).right, 150, 0.5);
    EXPECT_NEAR((boxes.at(QStringLiteral("Centre")).left + boxes.at(QStringLiteral("MIDDLE")).right) / 2, 105, 0.5);
}

// A text far longer than a page prints what the page holds, on its one line.
TEST_F(QtPrinterPdf, VeryLongTextsPrintWhatFitsOnTheirOneLine)
{
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = tc.path(QStringLiteral("long.pdf"));
    printer.setPdfFileName(pdf);
    QByteArray words;
    // 60000 repeats of five bytes make each text 300000 bytes long, far wider than the page.
    for (int i = 0; i < 60000; ++i)
        words += "word ";
    const QString ptp = test::writeFile(tc.path(QStringLiteral("long.ptp")), "SF 12 0 Arial\n"
                                                                             "TL 10 50 Start " + words + "\n"
                                                                             "TC 105 80 " + words + "\n"
                                                                             "TR 200 110 " + words + "Finish\n");
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    ProcessTemplateFile(context, ptp, positions, indexCount, fonts);
    printer.endDoc();
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Captures xMin, xMax, yMax and the word text from the HTML that -bbox produces.
    static const QRegularExpression word(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::map<long, int> wordsOnLine; // by the line's bottom in tenths of a mm
    double startLeft = -1, finishRight = -1;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // yMax in points is converted to tenths of a millimetre and rounded, so every word on one
        // printed line falls into one bucket.
        ++wordsOnLine[std::lround(m.captured(3).toDouble() * MillimetresPerPoint * 10)];
        if (m.captured(4) == QStringLiteral("Start"))
            startLeft = m.captured(1).toDouble() * MillimetresPerPoint;
        if (m.captured(4) == QStringLiteral("Finish"))
            finishRight = m.captured(2).toDouble() * MillimetresPerPoint;
    }
    // Exactly three buckets means no text wrapped onto a second line. Fifteen words is a lower
    // bound for a page width of them.
    ASSERT_EQ(wordsOnLine.size(), 3u) << "three lines, one per text";
    for (const auto& [bottom, count] : wordsOnLine)
        EXPECT_GE(count, 15) << "a page width of words on the line at " << bottom / 10.0 << " mm";
    // Start keeps its left edge at 10 mm and Finish keeps its right edge at 200 mm; the overflow
    // is lost at the other end of each line.
    EXPECT_NEAR(startLeft, 10, 0.5);
    EXPECT_NEAR(finishRight, 200, 0.5);
}

// Each pen style has its own pattern that shows on paper, also at a pen one
// dot wide, where dots a dot long would make a line that looks solid.
TEST_F(QtPrinterPdf, PenStylesAreVisiblyDistinctAtAnyWidth)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString pdf = tc.path(QStringLiteral("pens.pdf"));
    printer.setPdfFileName(pdf);
    // Five styles at each of three widths make 15 lines, spaced 10 mm apart from 20 mm down to 160
    // mm.
    const int widths[] = {1, 6, 24};
    QByteArray lines;
    double y = 20;
    for (int width : widths) {
        lines += "LW " + QByteArray::number(width) + "\n";
        for (int style = 0; style <= 4; ++style, y += 10)
            lines += "LS " + QByteArray::number(style) + "\nPL 20 " + QByteArray::number(y) + " 190 "
                     + QByteArray::number(y) + "\n";
    }
    const QString ptp = test::writeFile(tc.path(QStringLiteral("pens.ptp")), lines);
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    ProcessTemplateFile(context, ptp, positions, indexCount, fonts);
    printer.endDoc();
    ASSERT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();

    // Each style's marks repeat its period, from wherever the band begins.
    const QString periods[] = {"-", "L", "s", "Ls", "Lss"};
    y = 20;
    for (int width : widths) {
        // Dots of at least a third of a millimetre (8 dots at 600 dpi), or the pen's width.
        const int unit = std::max(width, 8);
        for (int style = 0; style <= 4; ++style, y += 10) {
            SCOPED_TRACE(QStringLiteral("width %1 style %2").arg(width).arg(style).toStdString());
            // The band runs from 25 to 185 mm, inside the line's 20 to 190 mm, so the line's own
            // ends are not read. Gaps must be at least one unit wide.
            const QString word = dashWord(markedAlong(pdf, 25, 185, y, tc.path(QStringLiteral("band"))), unit, unit);
            if (style == 0)
                EXPECT_EQ(word, "-");
            else
                EXPECT_TRUE(word.size() >= 8 && periods[style].repeated(12).contains(word.left(8))) << word.toStdString();
        }
    }
}

TEST_F(QtPrinterPdf, AsksForTheFileNameAndACancelledChoiceBeginsNoJob)
{
    // With no file name set and no answer queued, the file request is cancelled and beginDoc
    // throws PrintCancelled.
    EXPECT_THROW(printer.beginDoc(), PrintCancelled);
    EXPECT_FALSE(printer.printing());
    const QString pdf = tc.path(QStringLiteral("asked.pdf"));
    tc.ui.fileAnswers.push_back(pdf);
    printer.beginDoc();
    EXPECT_TRUE(printer.printing());
    printer.abortDoc();
    EXPECT_FALSE(printer.printing());
    EXPECT_FALSE(QFile::exists(pdf)); // an aborted PDF leaves no file
    // Both beginDoc calls asked for a file name, one caption each.
    EXPECT_EQ(tc.ui.fileCaptions.size(), 2);
}

// Cancelling the file dialog is the user's choice, not a fault of the template.
TEST_F(QtPrinterPdf, ACancelledFileChoiceCancelsTheTemplateQuietly)
{
    const QString ptp = test::writeFile(tc.path(QStringLiteral("cancel.ptp")), "SF 10 0 Arial\nTL 10 20 Never\n");
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    // No file name is set and no answer is queued, so the file request that the template triggers
    // is cancelled.
    ProcessTemplateFile(context, ptp, positions, indexCount, fonts);
    EXPECT_EQ(tc.ui.fileCaptions.size(), 1) << "the file name was asked for";
    EXPECT_FALSE(printer.printing());
    // The cancellation raises no message.
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
}

TEST_F(QtPrinterPdf, UnknownFaceIsRefusedByTheTemplate)
{
    printer.setPdfFileName(tc.path(QStringLiteral("faces.pdf")));
    const QString ptp = test::writeFile(tc.path(QStringLiteral("faces.ptp")), "SF 10 0 No Such Face Anywhere\n");
    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    ProcessTemplateFile(context, ptp, positions, indexCount, fonts);
    printer.endDoc();
    // The dialog form of the message puts the template path after a blank line.
    EXPECT_EQ(tc.ui.messageTexts(),
              QStringList{QStringLiteral("Invalid font name : No Such Face Anywhere\n\n") + ptp});
}

} // namespace
} // namespace kelvane
