/*
 * Builds the options window over the settings it inherits from OptionsSettings and keeps the two
 * in step. The constructor fills the window from config.ini through FormCreate and then takes the
 * values back with ApplyWindowValues. Each close takes them again, and formShow puts back what can
 * change while the window is hidden. Document windows call FormatAutoReference,
 * AdvanceAutoReference and SelectTemplate directly on the settings. The file is written in full by
 * the destructor, and for a series number at each advance.
 */
#include "config/TOptions.h"

#include "shell/Help.h"
#include "config/FloatKeyFilter.h"
#include "ui_TOptions.h"
#include "widgets/SpinField.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace kelvane {

namespace {

// A single-precision value as a plain decimal number without trailing zeros:
// the shortest text that reads back as the same value (3 shows as "3", 3.1 as
// "3.1", never as 3.09999990463257).
QString plainNumber(float value)
{
    // With no format given, to_chars writes the shortest text that reads back as the same float:
    // 3.1f becomes "3.1", where widening it to double would give 3.0999999046325684.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Reading that text as a double and printing 15 significant digits keeps it short: "3.1" gives
    // 3.1 and then "3.1", and 3.0f gives "3".
    const double shortest = std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
    return QString::number(shortest, 'g', 15);
}

QString templateCaption(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Quote:
        return QStringLiteral("Select Quote Print Template File");
    case DocumentKind::Invoice:
        return QStringLiteral("Select Invoice Print Template File");
    case DocumentKind::PurchaseOrder:
        return QStringLiteral("Select PO Print Template File");
    case DocumentKind::Service:
        return QStringLiteral("Select Service Print Template File");
    }
    // Only reached for a value outside the four enumerators; the caption is then empty.
    return {};
}

} // namespace

TOptions::TOptions(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TOptions>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHandlesF1(true);
    // The window keeps its layout's size hint and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // All six tabs stay in sight: the window grows to the width of the tab row
    // instead of hiding the last tabs behind scroll arrows.
    form_->PageControl->setUsesScrollButtons(false);
    form_->PageControl->setCurrentIndex(0);

    // An empty current file, which SelectTemplate passes for "(none)", opens the chooser in the
    // start folder.
    chooseTemplate = [this](const QString& caption, const QString& currentFile) {
        const QString start = currentFile.isEmpty() ? this->context().startFolder : currentFile;
        return ui().openFileName(caption, start, QStringLiteral("*.ptp"));
    };

    // Only typed keys are filtered; pasted text still reaches these edits and is dealt with by the
    // From functions when the values are taken.
    for (QLineEdit* edit : {form_->edVATRate, form_->edLabourRate, form_->edPrinterTopOffset,
                            form_->edPrinterLeftOffset})
        new FloatKeyFilter(*edit, ui()); // owned by the edit
    arrangeFields();

    connect(form_->bbOk, &QPushButton::clicked, this, &TOptions::bbOkClick);
    connect(form_->bbHelp, &QPushButton::clicked, this, &TOptions::bbHelpClick);
    connect(form_->sbInvoiceTemplate, &QToolButton::clicked, this, &TOptions::sbInvoiceTemplateClick);
    connect(form_->sbQuoteTemplate, &QToolButton::clicked, this, &TOptions::sbQuoteTemplateClick);
    connect(form_->sbPOTemplate, &QToolButton::clicked, this, &TOptions::sbPOTemplateClick);
    connect(form_->sbServiceTemplate, &QToolButton::clicked, this, &TOptions::sbServiceTemplateClick);

    // Each kind has its own slot, and that kind's pre-string, number and digits controls all call
    // it to redraw its sample.
    const std::pair<DocumentKind, void (TOptions::*)()> exampleHandlers[] = {
        {DocumentKind::Invoice, &TOptions::InvoiceAutoRefChange},
        {DocumentKind::Quote, &TOptions::QuoteAutoRefChange},
        {DocumentKind::PurchaseOrder, &TOptions::POAutoRefChange},
        {DocumentKind::Service, &TOptions::ServiceAutoRefChange},
    };
    for (const auto& [kind, handler] : exampleHandlers) {
        const SeriesControls controls = seriesControls(kind);
        connect(controls.preString, &QLineEdit::textChanged, this, handler);
        connect(controls.initialNumber, &QSpinBox::valueChanged, this, handler);
        connect(controls.digits, &QSpinBox::valueChanged, this, handler);
        // Draws the sample once from the controls' present values, since the signals fire only
        // when a value changes.
        autoRefChange(kind);
    }

    // Other windows reach the settings through context().objects; the destructor removes this
    // entry.
    context.objects.set(this);
    // FormCreate runs after every connection is made, so filling the series controls also
    // refreshes their samples.
    FormCreate();
}

TOptions::~TOptions()
{
    // Every close has already taken the window's values, so this writes those, plus any series
    // advanced or template chosen since.
    WriteConfigFile();
    // Clears the registration only while it still points here, leaving any other registered
    // TOptions in place.
    if (context().objects.get<TOptions>() == this)
        context().objects.set<TOptions>(nullptr);
}

void TOptions::arrangeFields()
{
    // One label column on every tab: every label in the first column of a
    // form as wide as the widest.
    QList<QLabel*> labels;
    // Only labels in column 0 of a grid are gathered; labels elsewhere keep their own widths.
    const auto grids = findChildren<QGridLayout*>();
    for (QGridLayout* grid : grids) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    labels << label;
        // What is left of the width stays empty rather than stretching fields.
        grid->setColumnStretch(grid->columnCount(), 1);
    }
    // Every gathered label gets the widest size hint: hints of 90 and 130 pixels give both labels
    // 130, so the label column is equally wide in every grid.
    int labelWidth = 0;
    for (const QLabel* label : labels)
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QLabel* label : labels)
        label->setMinimumWidth(labelWidth);

    // Numbers and short texts get fields as wide as what they hold.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16;
    // The number edits are as wide as seven zeros in the window's font plus 16 pixels; spin fields
    // and pre-string edits get 16 pixels more.
    for (QLineEdit* edit : {form_->edVATRate, form_->edLabourRate, form_->edPrinterTopOffset,
                            form_->edPrinterLeftOffset})
        edit->setFixedWidth(numberWidth);
    for (SpinField* spin : findChildren<SpinField*>())
        spin->setFixedWidth(numberWidth + 16);
    for (DocumentKind kind : {DocumentKind::Invoice, DocumentKind::Quote, DocumentKind::PurchaseOrder,
                              DocumentKind::Service}) {
        const SeriesControls controls = seriesControls(kind);
        controls.preString->setFixedWidth(numberWidth + 16);
        // The example is the program's own text: shown as text, not as a field.
        controls.example->setReadOnly(true);
        // Taking no focus keeps Tab from stopping on the read-only sample.
        controls.example->setFocusPolicy(Qt::NoFocus);
        controls.example->setFrame(false);
        controls.example->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; font-weight: bold; }"));
    }
}

TOptions::SeriesControls TOptions::seriesControls(DocumentKind kind) const
{
    const ::Ui::TOptions& f = *form_;
    switch (kind) {
    case DocumentKind::Quote:
        return {f.edQuoteAutoRefPreString, f.seQuoteAutoRefInitialNumber, f.seQuoteAutoRefDigits,
                f.edQuoteAutoRefExample, f.cbQuoteAutoReference};
    case DocumentKind::Invoice:
        return {f.edInvoiceAutoRefPreString, f.seInvoiceAutoRefInitialNumber, f.seInvoiceAutoRefDigits,
                f.edInvoiceAutoRefExample, f.cbInvoiceAutoReference};
    case DocumentKind::PurchaseOrder:
        return {f.edPOAutoRefPreString, f.sePOAutoRefInitialNumber, f.sePOAutoRefDigits,
                f.edPOAutoRefExample, f.cbPOAutoReference};
    case DocumentKind::Service:
        break;
    }
    return {f.edServiceAutoRefPreString, f.seServiceAutoRefInitialNumber, f.seServiceAutoRefDigits,
            f.edServiceAutoRefExample, f.cbServiceAutoReference};
}

QLineEdit* TOptions::templateEdit(DocumentKind kind) const
{
    switch (kind) {
    case DocumentKind::Quote:
        return form_->edQuoteTemplate;
    case DocumentKind::Invoice:
        return form_->edInvoiceTemplate;
    case DocumentKind::PurchaseOrder:
        return form_->edPOTemplate;
    case DocumentKind::Service:
        break;
    }
    return form_->edServiceTemplate;
}

// Made afresh on each call from ConfigFileName, so it uses the path that FormCreate sets.
OptionsFile TOptions::optionsFile() const
{
    return OptionsFile(ConfigFileName, context().startFolder);
}

// Reads the file and fills the window, then takes the window's values (which
// brings the series into their ranges).
void TOptions::FormCreate()
{
    // ConfigFileName has to be set before optionsFile() is first used, which is on the next line.
    ConfigFileName = QDir(context().startFolder).absoluteFilePath(QStringLiteral("config.ini"));
    OptionsSettings& settings = *this;
    // read fills the inherited settings and returns the four number settings as raw text, so the
    // edits show what the file holds, e.g. "17.50", and not a reformatted number.
    const OptionsFile::NumberTexts texts = optionsFile().read(settings);

    form_->edVATRate->setText(texts.VATRate);
    form_->edLabourRate->setText(texts.LabourRate);
    form_->seReportLeftMargin->setValue(PrintMargins.Left);
    form_->seReportRightMargin->setValue(PrintMargins.Right);
    form_->seReportTopMargin->setValue(PrintMargins.Top);
    form_->seReportBottomMargin->setValue(PrintMargins.Bottom);
    form_->cbBackupOnExit->setChecked(BackupOnExit);
    form_->cbBackupOnLogout->setChecked(BackupOnLogout);
    for (DocumentKind kind : AllDocumentKinds) {
        templateEdit(kind)->setText(templateSetting(kind));
        // Setting the series controls fires their signals, which refresh each kind's sample.
        showSeries(kind);
    }
    form_->edPrinterTopOffset->setText(texts.PrinterTopOffset);
    form_->edPrinterLeftOffset->setText(texts.PrinterLeftOffset);

    // Taking the values back parses the number texts, so the settings match what the window shows.
    ApplyWindowValues();
}

void TOptions::showSeries(DocumentKind kind)
{
    const TAutoReference& series = autoReference(kind);
    const SeriesControls controls = seriesControls(kind);
    controls.initialNumber->setValue(series.Index);
    controls.digits->setValue(series.Digits);
    controls.autoReference->setChecked(series.AutoRefOn);
    controls.preString->setText(series.PreString);
}

void TOptions::ApplyWindowValues()
{
    // Any text the From function cannot use gives a default: "abc" and "150" both give 17.5.
    VATRate = OptionsFile::VATRateFrom(form_->edVATRate->text());
    LabourRate = OptionsFile::LabourRateFrom(form_->edLabourRate->text());
    // VATFraction follows the rate: 17.5 gives 0.175.
    VATFraction = VATRate / 100.0;

    POTemplate = form_->edPOTemplate->text();
    QuoteTemplate = form_->edQuoteTemplate->text();
    InvoiceTemplate = form_->edInvoiceTemplate->text();
    ServiceTemplate = form_->edServiceTemplate->text();

    BackupOnLogout = form_->cbBackupOnLogout->isChecked();
    BackupOnExit = form_->cbBackupOnExit->isChecked();

    PrintMargins.Left = form_->seReportLeftMargin->value();
    PrintMargins.Right = form_->seReportRightMargin->value();
    PrintMargins.Top = form_->seReportTopMargin->value();
    PrintMargins.Bottom = form_->seReportBottomMargin->value();

    PrinterTopOffset = OptionsFile::PrinterOffsetFrom(form_->edPrinterTopOffset->text());
    PrinterLeftOffset = OptionsFile::PrinterOffsetFrom(form_->edPrinterLeftOffset->text());
    context().printerOffsets.Top = PrinterTopOffset;
    context().printerOffsets.Left = PrinterLeftOffset;

    for (DocumentKind kind : {DocumentKind::Quote, DocumentKind::Invoice, DocumentKind::Service,
                              DocumentKind::PurchaseOrder}) {
        TAutoReference& series = autoReference(kind);
        const SeriesControls controls = seriesControls(kind);
        series.Index = controls.initialNumber->value();
        series.Digits = controls.digits->value();
        series.AutoRefOn = controls.autoReference->isChecked();
        series.PreString = controls.preString->text();
    }
}

void TOptions::formShow()
{
    // The document windows advance the series and choose templates while the
    // window is hidden; everything else only changes here.
    for (DocumentKind kind : AllDocumentKinds) {
        // Only the number is refreshed; the series' other controls keep what the user last
        // entered.
        seriesControls(kind).initialNumber->setValue(autoReference(kind).Index);
        templateEdit(kind)->setText(templateSetting(kind));
    }
    // Rewriting the offsets from the stored floats shows what their texts were taken as: "3.0"
    // shows "3", "abc" shows "0" and "5000" shows "3".
    form_->edPrinterTopOffset->setText(plainNumber(PrinterTopOffset));
    form_->edPrinterLeftOffset->setText(plainNumber(PrinterLeftOffset));
}

void TOptions::formClose()
{
    // Every close takes the window's values, whether by OK or by the title bar's close button.
    ApplyWindowValues();
}

void TOptions::helpRequested()
{
    bbHelpClick();
}

void TOptions::bbOkClick()
{
    closeWith(ModalResult::Ok);
}

void TOptions::bbHelpClick()
{
    ShowHelp(context(), QStringLiteral("Options"));
}

QString TOptions::FormatAutoReference(DocumentKind kind)
{
    return kelvane::FormatAutoReference(autoReference(kind));
}

bool TOptions::AdvanceAutoReference(DocumentKind kind)
{
    TAutoReference& series = autoReference(kind);
    // When the series does not advance, nothing is written and the call counts as a success.
    if (!kelvane::AdvanceAutoReference(series))
        return true;
    // The number is given out now: put it in the file at once, leaving every
    // other setting as the file has it.
    return reportSave(optionsFile().writeIndex(kind, series.Index));
}

bool TOptions::SelectTemplate(DocumentKind kind)
{
    QString& setting = templateSetting(kind);
    // "(none)" is passed as empty, so the chooser opens in the start folder and not at a file
    // named "(none)".
    const QString current = setting == NoTemplate ? QString() : setting;
    // With no chooser set, the call behaves as a cancel.
    const std::optional<QString> chosen = chooseTemplate ? chooseTemplate(templateCaption(kind), current)
                                                         : std::nullopt;
    // A cancel or an empty path leaves the setting as it was and returns false.
    if (!chosen || chosen->isEmpty())
        return false;
    // A relative choice is resolved against the start folder and cleaned, so "sub/../quote.ptp"
    // becomes "quote.ptp" in the start folder; an absolute path is only cleaned.
    setting = QDir::cleanPath(QDir(context().startFolder).absoluteFilePath(*chosen));
    return true;
}

bool TOptions::SelectQuoteTemplate()
{
    return SelectTemplate(DocumentKind::Quote);
}

bool TOptions::SelectInvoiceTemplate()
{
    return SelectTemplate(DocumentKind::Invoice);
}

bool TOptions::SelectPOTemplate()
{
    return SelectTemplate(DocumentKind::PurchaseOrder);
}

bool TOptions::SelectServiceTemplate()
{
    return SelectTemplate(DocumentKind::Service);
}

void TOptions::templateButtonClick(DocumentKind kind)
{
    // SelectTemplate has already changed the setting; the edit is updated to match, because the
    // next close takes the templates from the edits.
    if (SelectTemplate(kind))
        templateEdit(kind)->setText(templateSetting(kind));
}

void TOptions::sbInvoiceTemplateClick()
{
    templateButtonClick(DocumentKind::Invoice);
}

void TOptions::sbQuoteTemplateClick()
{
    templateButtonClick(DocumentKind::Quote);
}

void TOptions::sbPOTemplateClick()
{
    templateButtonClick(DocumentKind::PurchaseOrder);
}

void TOptions::sbServiceTemplateClick()
{
    templateButtonClick(DocumentKind::Service);
}

// The sample beside a series: the start text and the initial number with the
// chosen digits, whether or not the series is on.
void TOptions::autoRefChange(DocumentKind kind)
{
    // Built from the controls and not from the stored series, so the sample follows what is typed
    // before the window's values are taken.
    const SeriesControls controls = seriesControls(kind);
    controls.example->setText(controls.preString->text()
                              + ZeroPadded(controls.initialNumber->value(), controls.digits->value()));
}

void TOptions::InvoiceAutoRefChange()
{
    autoRefChange(DocumentKind::Invoice);
}

void TOptions::QuoteAutoRefChange()
{
    autoRefChange(DocumentKind::Quote);
}

void TOptions::POAutoRefChange()
{
    autoRefChange(DocumentKind::PurchaseOrder);
}

void TOptions::ServiceAutoRefChange()
{
    autoRefChange(DocumentKind::Service);
}

// The company name and the report margins are never written.
bool TOptions::WriteConfigFile()
{
    // Writes the inherited settings, so only values already taken from the window reach the file.
    return reportSave(optionsFile().write(*this));
}

bool TOptions::reportSave(bool saved)
{
    if (!saved)
        ui().warning(QStringLiteral("Unable to write to %1").arg(ConfigFileName));
    return saved;
}

} // namespace kelvane
