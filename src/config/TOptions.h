#pragma once
// Every user-adjustable setting of Kelvane, and the options window that edits
// them. One TOptions exists for the whole run: it reads "config.ini" when it is
// made and writes it back when it is destroyed at the end of the run. Other
// windows read the settings straight from it; the document windows also change
// the template settings and advance the reference series.
//
// A reference number is written to the file the moment it is advanced, so a run
// that ends abnormally never hands out the same number again; every other
// setting reaches the file only at the end of the run. Whenever the window takes
// its values, the printer offsets are also put into context.printerOffsets.
#include "config/DocumentKind.h"
#include "config/OptionsFile.h"
#include "config/OptionsSettings.h"
#include "ui/FormBase.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace Ui {
class TOptions;
}

namespace kelvane {

class SpinField;

// The settings themselves (VATRate, QuoteTemplate, InvoiceAutoRef, ...) are the
// members of OptionsSettings; "config.ini" is read and written through OptionsFile.
class TOptions : public FormBase, public OptionsSettings {
    Q_OBJECT
public:
    // Reads "config.ini" from the start folder (a missing or unreadable file
    // gives the defaults) and takes the window's values. Registers itself in the context.
    explicit TOptions(Context& context, QWidget* parent = nullptr);
    // The end of the run: writes "config.ini" (WriteConfigFile).
    ~TOptions() override;

    // The settings (besides those of OptionsSettings).
    QString ConfigFileName; // full path of "config.ini"

    // The reference to propose for the next document of the kind.
    QString FormatAutoReference(DocumentKind kind);
    // Consumes the kind's number (when its series is on) and writes the new
    // "Index" to "config.ini" at once. Returns false only when the number
    // changed but could not be written; the user has then been told.
    bool AdvanceAutoReference(DocumentKind kind);

    // Let the user choose the template of one document kind; true when a file
    // was chosen, which is then the setting.
    bool SelectQuoteTemplate();
    bool SelectInvoiceTemplate();
    bool SelectPOTemplate();
    bool SelectServiceTemplate();
    bool SelectTemplate(DocumentKind kind);

    // The template chooser: caption and the file to start from (empty for
    // none); the chosen file's path, or nothing when the user cancels. By
    // default a plain file-open dialog for "*.ptp" files; the application sets
    // the template chooser window here.
    std::function<std::optional<QString>(const QString& caption, const QString& currentFile)>
        chooseTemplate;

    // Takes every setting from the window (done at creation and at each close).
    void ApplyWindowValues();

    // Writes every setting to "config.ini" in one all-or-nothing rewrite that
    // keeps the file's other lines; on failure shows "Unable to write to "
    // and the path, and returns false. The destructor calls it.
    bool WriteConfigFile();

protected:
    void formShow() override;
    void formClose() override;
    void helpRequested() override;

private:
    struct SeriesControls {
        QLineEdit* preString;
        SpinField* initialNumber;
        SpinField* digits;
        QLineEdit* example;
        QCheckBox* autoReference;
    };
    SeriesControls seriesControls(DocumentKind kind) const;
    // One label column on every tab, fields sized to what they hold.
    void arrangeFields();
    QLineEdit* templateEdit(DocumentKind kind) const;

    // "config.ini" at ConfigFileName.
    OptionsFile optionsFile() const;
    // Tells the user "Unable to write to " and the path when saved is false.
    bool reportSave(bool saved);

    void FormCreate();
    void showSeries(DocumentKind kind);
    void autoRefChange(DocumentKind kind);
    void templateButtonClick(DocumentKind kind);

    void InvoiceAutoRefChange();
    void QuoteAutoRefChange();
    void POAutoRefChange();
    void ServiceAutoRefChange();
    void sbInvoiceTemplateClick();
    void sbQuoteTemplateClick();
    void sbPOTemplateClick();
    void sbServiceTemplateClick();
    void bbOkClick();
    void bbHelpClick();

    std::unique_ptr<::Ui::TOptions> form_;
};

} // namespace kelvane
