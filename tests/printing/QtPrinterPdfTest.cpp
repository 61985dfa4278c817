#include "ui/QtPrinter.h"

#include "printing/TemplateInterpreter.h"
#include "support/PdfWords.h"
#include "support/TestContext.h"

#include <QFile>
#include <QStandardPaths>

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kelvane {
namespace {

using test::WordBox;
using test::wordBoxes;

class QtPrinterPdf : public ::testing::Test {
protected:
    test::TestContext tc;
    QtPrinter printer{tc.ui};
    Context context{tc.ui, tc.clock, tc.help, printer, tc.drives, {}, tc.folder(), QString()};

    void SetUp() override
    {
        printer.setCurrentPrinter(printer.pdfPrinterIndex());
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
    if (QtPrinter::installedFamilyFor(QStringLiteral("Liberation Sans")).isEmpty())
        GTEST_SKIP() << "fonts-liberation is not installed";
    const QStringList faces = printer.fontNames();
    for (const char* face : {"Arial", "Times New Roman", "Courier New"})
        EXPECT_TRUE(faces.contains(QString::fromLatin1(face), Qt::CaseInsensitive)) << face;
    EXPECT_EQ(QtPrinter::installedFamilyFor(QStringLiteral("arial")), QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(faces.contains(QStringLiteral("No Such Face Anywhere"), Qt::CaseInsensitive));
}

TEST_F(QtPrinterPdf, TextsLandWhereTheTemplatePutsThem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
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
        const double x = e.align == 'L' ? box.left : e.align == 'R' ? box.right : (box.left + box.right) / 2;
        EXPECT_NEAR(x, e.x, 0.5);
        EXPECT_NEAR(box.bottom, e.y, 0.5);
    }
}

TEST_F(QtPrinterPdf, AsksForTheFileNameAndACancelledChoiceBeginsNoJob)
{
    EXPECT_THROW(printer.beginDoc(), std::exception);
    EXPECT_FALSE(printer.printing());
    const QString pdf = tc.path(QStringLiteral("asked.pdf"));
    tc.ui.fileAnswers.push_back(pdf);
    printer.beginDoc();
    EXPECT_TRUE(printer.printing());
    printer.abortDoc();
    EXPECT_FALSE(printer.printing());
    EXPECT_FALSE(QFile::exists(pdf)); // an aborted PDF leaves no file
    EXPECT_EQ(tc.ui.fileCaptions.size(), 2);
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
    EXPECT_EQ(tc.ui.messageTexts(),
              QStringList{QStringLiteral("Invalid font name : No Such Face Anywhere\n\n") + ptp});
}

} // namespace
} // namespace kelvane
