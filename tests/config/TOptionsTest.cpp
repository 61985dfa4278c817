/*
 * Tests TOptions, the options window that also holds the settings for the rest of the program.
 * Creating it with the context reads config.ini, registers it among the context's objects and
 * passes the printer offsets to the context; destroying it writes the file back and removes it
 * from the objects. The fixture's start and end stand for program start and program end, and
 * showWindow runs the window modally through the scripted user interface, performing the given
 * steps and then pressing OK. The tests cover defaults, parsing and clamping of numbers, template
 * fallbacks, series ranges, the code page, key filtering in number edits, writing an advanced
 * index at once, and the layout of the window.
 */
#include "config/TOptions.h"

#include "platform/IniFile.h"
#include "support/TestContext.h"
#include "widgets/SpinField.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace kelvane;
using kelvane::test::readFile;
using kelvane::test::writeFile;

namespace {

class TOptionsTest : public ::testing::Test {
protected:
    QString configPath() const { return tc.path("config.ini"); }
    void writeConfig(const QByteArray& contents) { writeFile(configPath(), contents); }
    // Writes a small template file and returns its full path.
    QString touch(const QString& name) { return writeFile(tc.path(name), "PAGE\r\n"); }

    // Program start: the options are created and read the file.
    TOptions& start()
    {
        options = std::make_unique<TOptions>(tc.context);
        return *options;
    }
    // Program end: destroying the options writes the file.
    void end() { options.reset(); }

    template <typename T>
    T* control(const char* name) const
    {
        // Controls are found by object name; a missing one is recorded as a failure naming it, and
        // null is returned.
        T* found = options->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Shows the options window modally, runs the steps, then presses OK.
    void showWindow(const std::function<void()>& steps = {})
    {
        // The handler runs once runModal has shown the "Options" window; clicking OK ends it, and
        // runModal must then return Ok.
        tc.ui.onModal("Options", [&](FormBase&) {
            if (steps)
                steps();
            control<QPushButton>("bbOk")->click();
        });
        EXPECT_EQ(tc.ui.runModal(*options), ModalResult::Ok);
    }
    void setText(const char* edit, const QString& text) { control<QLineEdit>(edit)->setText(text); }

    test::TestContext tc;
    std::unique_ptr<TOptions> options;
};

// The window is as wide as its six tabs: none hides behind scroll arrows.
TEST_F(TOptionsTest, EveryTabIsInSight)
{
    start();
    // Each tab's rectangle has to lie wholly inside the bar's own, which fails for any tab pushed
    // out of sight behind the scroll arrows.
    showWindow([&] {
        const QTabBar* tabs = control<QTabWidget>("PageControl")->tabBar();
        ASSERT_EQ(tabs->count(), 6);
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();
    });
}

TEST_F(TOptionsTest, WithoutFileTakesDefaultsAndWritesTheSectionsAtTheEnd)
{
    TOptions& o = start();
    EXPECT_EQ(tc.context.objects.get<TOptions>(), &o);
    EXPECT_EQ(o.ConfigFileName, tc.path("config.ini"));
    EXPECT_EQ(o.CompanyName, "");
    EXPECT_DOUBLE_EQ(o.VATRate, 17.5);
    EXPECT_DOUBLE_EQ(o.VATFraction, 0.175);
    EXPECT_DOUBLE_EQ(o.LabourRate, 26.0);
    EXPECT_FALSE(o.BackupOnExit);
    EXPECT_FALSE(o.BackupOnLogout);
    EXPECT_EQ(o.PrintMargins, (TPrintMargins{25, 25, 25, 25}));
    EXPECT_FLOAT_EQ(o.PrinterTopOffset, 3.0f);
    // The left printer offset reaches the shared context at creation, before any window is shown.
    EXPECT_FLOAT_EQ(tc.context.printerOffsets.Left, 3.0f);
    for (DocumentKind kind : AllDocumentKinds) {
        EXPECT_EQ(o.templateSetting(kind), "(none)");
        EXPECT_EQ(o.autoReference(kind), TAutoReference{});
    }
    EXPECT_EQ(o.FormatAutoReference(DocumentKind::Invoice), "0001");
    // Creation only reads: a missing file is not made until the options are destroyed.
    EXPECT_FALSE(QFile::exists(configPath()));

    end();
    EXPECT_EQ(tc.context.objects.get<TOptions>(), nullptr);
    // Without a file, each series section gets all five of its keys, sorted, followed by General;
    // no Company or Reports section is written. VATRate has one decimal and the other numbers two.
    const QByteArray series = "AutoRefOn=1\r\nDigits=4\r\nIndex=1\r\nPreString=\"\"\r\nTemplate=(none)\r\n";
    EXPECT_EQ(readFile(configPath()), "[quote]\r\n" + series + "\r\n[service]\r\n" + series
                                          + "\r\n[invoice]\r\n" + series + "\r\n[purchase_order]\r\n" + series
                                          + "\r\n[General]\r\nVATRate=17.5\r\nLabourRate=26.00\r\n"
                                            "BackupOnExit=0\r\nBackupOnLogout=0\r\n"
                                            "PrinterTopOffset=3.00\r\nPrinterLeftOffset=3.00\r\n");
    EXPECT_TRUE(tc.ui.messages.empty());
}

TEST_F(TOptionsTest, NumbersAreReadFromTheirTextsAndWrittenWithFixedDecimals)
{
    // BackupOnLogout=7 counts as on and is written back as "1". The text "none" for the left
    // offset gives 0, the window's fallback, and not the key's default of 3.0.
    writeConfig("[Company]\r\nName=Acme Pumps\r\n"
                "[General]\r\nVATRate=17.25\r\nLabourRate=30.125\r\nBackupOnExit=1\r\nBackupOnLogout=7\r\n"
                "PrinterTopOffset=4.5\r\nPrinterLeftOffset=none\r\n");
    TOptions& o = start();
    EXPECT_EQ(o.CompanyName, "Acme Pumps");
    EXPECT_DOUBLE_EQ(o.VATRate, 17.25);
    EXPECT_DOUBLE_EQ(o.VATFraction, 0.1725);
    EXPECT_DOUBLE_EQ(o.LabourRate, 30.125);
    EXPECT_TRUE(o.BackupOnExit);
    EXPECT_TRUE(o.BackupOnLogout);
    EXPECT_FLOAT_EQ(o.PrinterTopOffset, 4.5f);
    EXPECT_FLOAT_EQ(o.PrinterLeftOffset, 0.0f);
    EXPECT_FLOAT_EQ(tc.context.printerOffsets.Top, 4.5f);
    EXPECT_FLOAT_EQ(tc.context.printerOffsets.Left, 0.0f);

    end();
    IniFile file(configPath());
    // The file gets rounded text, so 17.25 is written as "17.3" and 30.125 as "30.13", and a later
    // start reads those rounded values.
    EXPECT_EQ(file.readString("General", "VATRate", ""), "17.3");
    EXPECT_EQ(file.readString("General", "LabourRate", ""), "30.13");
    EXPECT_EQ(file.readString("General", "PrinterTopOffset", ""), "4.50");
    EXPECT_EQ(file.readString("General", "PrinterLeftOffset", ""), "0.00");
    EXPECT_EQ(file.readString("General", "BackupOnLogout", ""), "1");
    EXPECT_EQ(file.readString("Company", "Name", ""), "Acme Pumps");
}

TEST_F(TOptionsTest, RateTextsThatAreNotNumbersGiveTheirDefaults)
{
    // An empty LabourRate counts as not a number. The VAT edit keeps the raw text "high" while the
    // value itself takes the default.
    writeConfig("[General]\r\nVATRate=high\r\nLabourRate=\r\n");
    TOptions& o = start();
    EXPECT_DOUBLE_EQ(o.VATRate, 17.5);
    EXPECT_DOUBLE_EQ(o.LabourRate, 26.0);
    EXPECT_EQ(control<QLineEdit>("edVATRate")->text(), "high");
}

TEST_F(TOptionsTest, TemplatesFallBackToTheStartFolderOrNone)
{
    // The quote template's absolute path has gone, so quote.ptp in the start folder takes its
    // place. The invoice path has gone and no fallback exists, so it becomes "(none)". The service
    // path is relative and resolves against the test folder. At the end the file receives the
    // resolved paths.
    const QString kept = touch("forms/Service Sheet.ptp");
    const QString quoteFallback = touch("quote.ptp");
    writeConfig("[quote]\r\nTemplate=" + tc.path("gone/old.ptp").toUtf8()
                + "\r\n[invoice]\r\nTemplate=/no/such/invoice.ptp\r\n"
                  "[service]\r\nTemplate=forms/Service Sheet.ptp\r\n"
                  "[purchase_order]\r\nTemplate=(none)\r\n");
    TOptions& o = start();
    EXPECT_EQ(o.QuoteTemplate, quoteFallback);
    EXPECT_EQ(o.InvoiceTemplate, "(none)");
    EXPECT_EQ(o.ServiceTemplate, kept);
    EXPECT_EQ(o.POTemplate, "(none)");
    EXPECT_EQ(control<QLineEdit>("edQuoteTemplate")->text(), quoteFallback);

    end();
    IniFile file(configPath());
    EXPECT_EQ(file.readString("quote", "Template", ""), quoteFallback);
    EXPECT_EQ(file.readString("invoice", "Template", ""), "(none)");
    EXPECT_EQ(file.readString("service", "Template", ""), kept);
}

TEST_F(TOptionsTest, MarginsAreReadButNeverWritten)
{
    // Margins come from the Reports section. Changing one in the window updates the value in
    // memory, but the file keeps its old Reports section, so the next start reads the old margins
    // again.
    const QByteArray reports = "[Reports]\r\nPrintMarginLeft=10\r\nPrintMarginRight=15\r\n"
                               "PrintMarginTop=20\r\nPrintMarginBottom=5\r\n";
    writeConfig(reports);
    TOptions& o = start();
    EXPECT_EQ(o.PrintMargins, (TPrintMargins{10, 15, 20, 5}));
    EXPECT_EQ(control<SpinField>("seReportTopMargin")->value(), 20);

    showWindow([&] { control<SpinField>("seReportLeftMargin")->setValue(40); });
    EXPECT_EQ(o.PrintMargins.Left, 40);

    end();
    EXPECT_TRUE(readFile(configPath()).startsWith(reports));
    EXPECT_EQ(start().PrintMargins, (TPrintMargins{10, 15, 20, 5}));
}

TEST_F(TOptionsTest, SeriesAreBroughtIntoTheirRangesAtCreation)
{
    // Digits 9 is cut to the top of 6 and Index 0 raised to 1. Service's "0x2" is read as 2 digits
    // and 1234567 cut to 999999. Invoice's Digits 0 and Index -4 are raised to 1. Only these
    // corrected values are written back.
    writeConfig("[quote]\r\nDigits=9\r\nIndex=0\r\nAutoRefOn=0\r\nPreString=\"Q-\"\r\n"
                "[service]\r\nDigits=0x2\r\nIndex=1234567\r\n"
                "[invoice]\r\nDigits=0\r\nIndex=-4\r\n");
    TOptions& o = start();
    EXPECT_EQ(o.QuoteAutoRef, (TAutoReference{false, 1, 6, "Q-"}));
    EXPECT_EQ(o.ServiceAutoRef, (TAutoReference{true, 999999, 2, ""}));
    EXPECT_EQ(o.InvoiceAutoRef, (TAutoReference{true, 1, 1, ""}));
    EXPECT_EQ(control<QLineEdit>("edQuoteAutoRefExample")->text(), "Q-000001");

    end();
    IniFile file(configPath());
    EXPECT_EQ(file.readInteger("quote", "Digits", 0), 6);
    EXPECT_EQ(file.readInteger("quote", "Index", 0), 1);
}

TEST_F(TOptionsTest, NumbersTooBigForTheirSettingsAreHeldInRangeAndWrittenSoTheyReadBackTheSame)
{
    // Values too large for an int still clamp to the top of their ranges: Index to 999999, Digits
    // to 6, the margin to 2000. VAT 250 is out of range, and 1e308, 1e39 and inf lie beyond their
    // keys, so each takes its default.
    writeConfig("[invoice]\r\nIndex=99999999999\r\nDigits=99999999999\r\n"
                "[General]\r\nVATRate=250\r\nLabourRate=1e308\r\nPrinterTopOffset=1e39\r\n"
                "PrinterLeftOffset=inf\r\n[Reports]\r\nPrintMarginLeft=99999999999\r\n");
    TOptions& o = start();
    // The series keeps its place at the top of its range instead of starting again.
    EXPECT_EQ(o.InvoiceAutoRef.Index, 999999);
    EXPECT_EQ(o.InvoiceAutoRef.Digits, 6);
    EXPECT_EQ(o.PrintMargins.Left, 2000);
    // Numbers no setting can hold take the key's default.
    EXPECT_DOUBLE_EQ(o.VATRate, 17.5);
    EXPECT_DOUBLE_EQ(o.LabourRate, 26.0);
    EXPECT_FLOAT_EQ(o.PrinterTopOffset, 3.0f);
    EXPECT_FLOAT_EQ(o.PrinterLeftOffset, 3.0f);
    // A typed text is taken the same way when the window closes.
    showWindow([&] { setText("edLabourRate", "99999999999999999999"); });
    EXPECT_DOUBLE_EQ(o.LabourRate, 26.0);
    end();

    const IniFile file(configPath());
    EXPECT_EQ(file.readString("invoice", "Index", ""), "999999");
    EXPECT_EQ(file.readString("General", "LabourRate", ""), "26.00");
    EXPECT_EQ(file.readString("General", "PrinterTopOffset", ""), "3.00");
    EXPECT_EQ(file.readString("General", "PrinterLeftOffset", ""), "3.00");
    const QByteArray written = readFile(configPath());
    // A second start and end has to rewrite exactly the same bytes, which shows that the values
    // written read back to themselves.
    start();
    end();
    EXPECT_EQ(readFile(configPath()), written);
}

TEST_F(TOptionsTest, LinesInTheWindowsCodePageAreKeptAndOwnValuesWrittenInIt)
{
    // The file holds single bytes in the Windows code page. They have to be read as the matching
    // Unicode text and written back as the same bytes, not as UTF-8.
    writeConfig("[Company]\r\nName=M\xfcller & S\xf6hne\r\n[quote]\r\nPreString=\"N\xb0\"\r\n");
    TOptions& o = start();
    EXPECT_EQ(o.CompanyName, QString::fromUtf8("M\xc3\xbcller & S\xc3\xb6hne"));
    EXPECT_EQ(o.QuoteAutoRef.PreString, QString::fromUtf8("N\xc2\xb0"));
    end();
    const QByteArray written = readFile(configPath());
    EXPECT_TRUE(written.startsWith("[Company]\r\nName=M\xfcller & S\xf6hne\r\n[quote]\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("\r\nPreString=\"N\xb0\"\r\n")) << written.constData();
    EXPECT_EQ(start().QuoteAutoRef.PreString, QString::fromUtf8("N\xc2\xb0"));
}

struct KeyCase {
    const char* before;
    char key;
    const char* after;
    bool beeps;
};

class TOptionsKeyTest : public TOptionsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TOptionsKeyTest, NumberEditsTakeDigitsAndOnePoint)
{
    start();
    // All four number edits share the same key handling.
    for (const char* name : {"edVATRate", "edLabourRate", "edPrinterTopOffset", "edPrinterLeftOffset"}) {
        tc.ui.beeps.clear();
        auto* edit = control<QLineEdit>(name);
        edit->setText(GetParam().before);
        // The cursor goes to the end with nothing selected, so the key acts after the existing
        // text.
        edit->end(false);
        QTest::keyClick(edit, GetParam().key);
        EXPECT_EQ(edit->text(), GetParam().after) << name << " '" << GetParam().key << "'";
        EXPECT_EQ(tc.ui.beeps, GetParam().beeps ? std::vector{BeepKind::Exclamation} : std::vector<BeepKind>{})
            << name;
    }
}

// A second point, a letter, a minus sign, a comma or a blank is refused with one exclamation beep
// and leaves the text unchanged. A digit is appended, a first point is accepted, and backspace
// deletes without a beep.
INSTANTIATE_TEST_SUITE_P(Keys, TOptionsKeyTest,
                         ::testing::Values(KeyCase{"17.5", '.', "17.5", true}, KeyCase{"17.5", 'a', "17.5", true},
                                           KeyCase{"17.5", '-', "17.5", true}, KeyCase{"17.5", ',', "17.5", true},
                                           KeyCase{"17.5", ' ', "17.5", true}, KeyCase{"17.5", '0', "17.50", false},
                                           KeyCase{"17", '.', "17.", false}, KeyCase{"17.5", '\b', "17.", false}));

TEST_F(TOptionsTest, InvoiceAdvanceSurvivesClosingTheWindow)
{
    TOptions& o = start();
    // The invoice series starts at 1, so two advances give 3, and the quote series is not touched.
    EXPECT_TRUE(o.AdvanceAutoReference(DocumentKind::Invoice));
    EXPECT_TRUE(o.AdvanceAutoReference(DocumentKind::Invoice));
    EXPECT_EQ(o.InvoiceAutoRef.Index, 3);
    EXPECT_EQ(o.QuoteAutoRef.Index, 1);

    // The window shows the advanced number, and pressing OK keeps it rather than putting back the
    // number the window was built with.
    showWindow([&] { EXPECT_EQ(control<SpinField>("seInvoiceAutoRefInitialNumber")->value(), 3); });
    EXPECT_EQ(o.InvoiceAutoRef.Index, 3);
    EXPECT_EQ(o.FormatAutoReference(DocumentKind::Invoice), "0003");
    end();
    EXPECT_EQ(IniFile(configPath()).readInteger("invoice", "Index", 0), 3);
}

TEST_F(TOptionsTest, CloseBoxTakesTheValuesAndBringsAnAdvancedNumberBackIntoRange)
{
    // Advancing from 999999 gives 1000000, which goes to the file at once. Closing with the close
    // box returns Cancel, yet the typed values are still taken, and the index is brought back to
    // 999999, the spin field's top.
    writeConfig("[invoice]\r\nIndex=999999\r\nDigits=6\r\n");
    TOptions& o = start();
    EXPECT_TRUE(o.AdvanceAutoReference(DocumentKind::Invoice));
    EXPECT_EQ(o.FormatAutoReference(DocumentKind::Invoice), "1000000");
    EXPECT_EQ(IniFile(configPath()).readInteger("invoice", "Index", 0), 1000000);

    tc.ui.onModal("Options", [&](FormBase& form) {
        setText("edLabourRate", "31.5");
        form.close();
    });
    EXPECT_EQ(tc.ui.runModal(*options), ModalResult::Cancel);
    EXPECT_FALSE(options->isOpen());
    EXPECT_DOUBLE_EQ(o.LabourRate, 31.5);
    EXPECT_EQ(o.InvoiceAutoRef.Index, 999999);
}

TEST_F(TOptionsTest, AdvancedIndexIsInTheFileAtOnceAndNothingElseIs)
{
    // After OK the VAT rate in memory is 20, but the file still says 17.5: only an advanced index
    // is written at once. Service has no section, so one holding just Index is appended. Quote is
    // turned off, and advancing it returns true but changes neither the index nor the file.
    writeConfig("; settings\r\n[General]\r\nVATRate=17.5\r\n[invoice]\r\nIndex=41\r\nDigits=4\r\n");
    TOptions& o = start();
    showWindow([&] { setText("edVATRate", "20"); });
    EXPECT_DOUBLE_EQ(o.VATRate, 20.0);

    EXPECT_TRUE(o.AdvanceAutoReference(DocumentKind::Invoice));
    EXPECT_TRUE(o.AdvanceAutoReference(DocumentKind::Service));
    EXPECT_EQ(readFile(configPath()), "; settings\r\n[General]\r\nVATRate=17.5\r\n[invoice]\r\nIndex=42\r\n"
                                      "Digits=4\r\n\r\n[service]\r\nIndex=2\r\n");

    o.QuoteAutoRef.AutoRefOn = false;
    EXPECT_TRUE(o.AdvanceAutoReference(DocumentKind::Quote));
    EXPECT_EQ(o.QuoteAutoRef.Index, 1);
    EXPECT_FALSE(IniFile(configPath()).hasSection("quote"));
}

TEST_F(TOptionsTest, StartTextWithTrailingBlankSurvivesARestart)
{
    start();
    showWindow([&] {
        // The trailing blank in the start text survives because the start text is written in
        // quotes.
        setText("edQuoteAutoRefPreString", "SA ");
        control<SpinField>("seQuoteAutoRefDigits")->setValue(3);
    });
    end();
    EXPECT_EQ(start().FormatAutoReference(DocumentKind::Quote), "SA 001");
}

TEST_F(TOptionsTest, RewriteKeepsCommentsAndUnknownKeys)
{
    // The rewrite keeps comments, blank lines, unknown keys and unknown sections; a known key that
    // is missing, such as LabourRate, is added after the last line of its section.
    writeConfig("; Kelvane configuration\r\n"
                "[General]\r\n"
                "; VAT changes in April\r\n"
                "VATRate=17.5\r\n"
                "Theme=dark\r\n"
                "\r\n"
                "[Extras]\r\n"
                "Colour=blue\r\n");
    start();
    end();
    const QByteArray written = readFile(configPath());
    EXPECT_TRUE(written.startsWith("; Kelvane configuration\r\n[General]\r\n; VAT changes in April\r\n"
                                   "VATRate=17.5\r\nTheme=dark\r\nLabourRate=26.00\r\n"))
        << written.constData();
    EXPECT_TRUE(written.contains("\r\n[Extras]\r\nColour=blue\r\n"));
}

TEST_F(TOptionsTest, UnwritableFileIsReportedAndTheRunStillEnds)
{
    // A folder named config.ini can be neither read nor replaced as a file. Creation then falls
    // back to defaults without a message. Advancing still raises the index in memory to 2 but
    // returns false, and the same message appears twice: once for the advance and once at the end.
    ASSERT_TRUE(QDir(tc.folder()).mkdir("config.ini")); // cannot be read or replaced as a file
    TOptions& o = start();
    EXPECT_EQ(o.InvoiceAutoRef, TAutoReference{});
    EXPECT_TRUE(tc.ui.messages.empty());

    EXPECT_FALSE(o.AdvanceAutoReference(DocumentKind::Invoice));
    EXPECT_EQ(o.InvoiceAutoRef.Index, 2);
    end();
    EXPECT_EQ(tc.ui.messageTexts(), QStringList(2, "Unable to write to " + configPath()));
}

TEST_F(TOptionsTest, TemplateButtonsChooseAndShowTheFile)
{
    // The first chooser starts in the test folder; the second starts at the file already chosen. A
    // cancelled answer (nullopt) leaves the template unchanged, and each caption names its kind.
    const QString chosen = tc.path("Forms/Quote A4.PTP");
    TOptions& o = start();
    tc.ui.fileAnswers.push_back(chosen);
    tc.ui.fileAnswers.push_back(std::nullopt);
    showWindow([&] {
        control<QToolButton>("sbQuoteTemplate")->click();
        control<QToolButton>("sbQuoteTemplate")->click(); // cancelled: no change
    });
    EXPECT_EQ(tc.ui.fileCaptions, QStringList(2, "Select Quote Print Template File"));
    EXPECT_EQ(tc.ui.fileStarts, (QStringList{tc.folder(), chosen}));
    EXPECT_EQ(o.QuoteTemplate, chosen);
    EXPECT_EQ(control<QLineEdit>("edQuoteTemplate")->text(), chosen);
}

TEST_F(TOptionsTest, SelectOperationsUseTheChooserGiven)
{
    TOptions& o = start();
    QStringList asked;
    // chooseTemplate takes the place of the file dialog and receives the caption and the current
    // path. The first call gets an empty path, so "(none)" is not passed on as a path.
    o.chooseTemplate = [&](const QString& caption, const QString& current) -> std::optional<QString> {
        asked << caption + '|' + current;
        return tc.path("po.ptp");
    };
    EXPECT_TRUE(o.SelectPOTemplate());
    EXPECT_TRUE(o.SelectPOTemplate());
    EXPECT_TRUE(o.SelectServiceTemplate());
    EXPECT_TRUE(o.SelectInvoiceTemplate());
    EXPECT_EQ(asked, (QStringList{"Select PO Print Template File|", "Select PO Print Template File|" + tc.path("po.ptp"),
                                  "Select Service Print Template File|", "Select Invoice Print Template File|"}));

    // Chosen while the window is hidden, shown when it opens.
    showWindow([&] { EXPECT_EQ(control<QLineEdit>("edPOTemplate")->text(), tc.path("po.ptp")); });
    EXPECT_EQ(o.POTemplate, tc.path("po.ptp"));
}

TEST_F(TOptionsTest, ExampleShowsStartTextAndPaddedNumberEvenWhenOff)
{
    start();
    // The example changes with every control and still shows when the series is off. Digits acts
    // as a minimum width, so 12 at one digit stays "SA12".
    control<QCheckBox>("cbServiceAutoReference")->setChecked(false);
    setText("edServiceAutoRefPreString", "SA");
    control<SpinField>("seServiceAutoRefDigits")->setValue(4);
    control<SpinField>("seServiceAutoRefInitialNumber")->setValue(12);
    EXPECT_EQ(control<QLineEdit>("edServiceAutoRefExample")->text(), "SA0012");
    control<SpinField>("seServiceAutoRefDigits")->setValue(1);
    EXPECT_EQ(control<QLineEdit>("edServiceAutoRefExample")->text(), "SA12");
}

TEST_F(TOptionsTest, ShowingPutsOffsetsAsPlainNumbers)
{
    // Offsets are shown with trailing zeros dropped: "3.0" shows as "3" and "3.10" as "3.1".
    writeConfig("[General]\r\nPrinterTopOffset=3.0\r\nPrinterLeftOffset=3.10\r\n");
    start();
    showWindow([&] {
        EXPECT_EQ(control<QLineEdit>("edPrinterTopOffset")->text(), "3");
        EXPECT_EQ(control<QLineEdit>("edPrinterLeftOffset")->text(), "3.1");
    });
}

TEST_F(TOptionsTest, HelpButtonAndF1OpenTheOptionsTopic)
{
    start();
    // The Help button and a plain F1 release each open the "Options" topic; Shift+F1 does not,
    // which leaves two keywords.
    showWindow([&] {
        control<QPushButton>("bbHelp")->click();
        QTest::keyRelease(control<QLineEdit>("edVATRate"), Qt::Key_F1);
        QTest::keyRelease(control<QLineEdit>("edVATRate"), Qt::Key_F1, Qt::ShiftModifier);
    });
    EXPECT_EQ(tc.help.keywords, (QStringList{"Options", "Options"}));
}

TEST_F(TOptionsTest, WindowHasItsTabsAndButtons)
{
    start();
    EXPECT_EQ(options->windowTitle(), "Kelvane Options");
    auto* tabs = options->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    EXPECT_EQ(titles, (QStringList{"General", "Invoices", "Quotes", "Reports", "Purchase Orders", "Services"}));
    EXPECT_EQ(control<QPushButton>("bbOk")->text(), "&Ok");
    QStringList buttons;
    // Only Help and OK are push buttons, so the window has no Cancel button.
    for (auto* button : options->findChildren<QPushButton*>())
        buttons << button->objectName();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"bbHelp", "bbOk"}));
    EXPECT_EQ(control<SpinField>("seQuoteAutoRefInitialNumber")->maximum(), 999999);
    // A margin field holds at most four characters, enough for the top margin of 2000.
    EXPECT_EQ(control<SpinField>("seReportLeftMargin")->maxLength(), 4);
    EXPECT_EQ(control<QCheckBox>("cbPOAutoReference")->text(), "Generate PO References Automatically");
}

} // namespace
